"""The shared objects tonvera-sheet loads, as the dynamic loader reports them (LD_DEBUG=files):
every task but --wav loads the C and C++ runtime alone, and no sound library (libfluidsynth and
the sixty it brings: GLib, PulseAudio, JACK, SDL2, libsndfile, X11 ...); --wav still opens the
synthesiser, which shows that the loader's report sees a library opened at run time.
Usage: loaded_libraries.py TONVERA_SHEET"""

import glob
import os
import re
import subprocess
import sys
import tempfile

sheet = sys.argv[1]
failures = []

# What any C++ program loads: the C and C++ runtime, and in the sanitizer build the sanitizers'.
RUNTIME = re.compile(r"(libc|libm|libstdc\+\+|libgcc_s|libasan|libubsan)\.so(\.\d+)*")
# glibc's iconv opens the module of a character set (CP1250.so for --cp1250) from its gconv folder.
CHARACTER_SET = re.compile(r".*/gconv/[A-Z0-9-]+\.so")

TASKS = [
    ["Dorycka", "A"],
    ["--cp1250", "Dorycka", "A"],
    ["--svg", "Dorycka", "A"],
    ["--page", "a4", "Jońska", "A", "Dorycka", "A"],
    ["--worksheet", os.path.join(os.path.dirname(__file__), "..", "..", "docs", "lekcja.tonvera")],
    ["--blank"],
    ["--find", "C", "E", "G"],
    ["--midi", "Dorycka", "D"],
]


def loaded(args):
    """The status and the names of the shared objects the loader mapped for the run."""
    with tempfile.TemporaryDirectory() as scratch:
        report = os.path.join(scratch, "ld")
        env = dict(os.environ, LD_DEBUG="files", LD_DEBUG_OUTPUT=report)
        done = subprocess.run([sheet, *args], env=env, stdout=subprocess.DEVNULL,
                              stderr=subprocess.PIPE, check=False, timeout=120)
        names = set()
        # One report file per process: LD_DEBUG_OUTPUT gets the process id appended.
        for path in glob.glob(report + ".*"):
            with open(path, encoding="utf-8", errors="replace") as f:
                names.update(re.findall(r"file=(\S+) \[\d+\];\s+generating link map", f.read()))
        return done.returncode, done.stderr.decode(errors="replace"), names


for args in TASKS:
    status, err, names = loaded(args)
    if status != 0:
        failures.append(f"{' '.join(args)}: status {status}, {err!r}")
    elif not names:
        failures.append(f"{' '.join(args)}: the loader reported nothing loaded")
    unexpected = sorted(n for n in names if not RUNTIME.fullmatch(os.path.basename(n))
                        and not CHARACTER_SET.fullmatch(n))
    if unexpected:
        failures.append(f"{' '.join(args)} loads {', '.join(unexpected)}")

status, err, names = loaded(["--wav", "Dorycka", "D"])
if status != 0:
    failures.append(f"--wav: status {status}, {err!r}")
elif not any(os.path.basename(n).startswith("libfluidsynth.so") for n in names):
    failures.append(f"--wav rendered without the loader reporting libfluidsynth: {sorted(names)}")

for failure in failures:
    print("FAIL:", failure)
if not failures:
    print(f"{len(TASKS)} tasks load the runtime alone; --wav opens libfluidsynth")
sys.exit(1 if failures else 0)
