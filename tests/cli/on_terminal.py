"""tonvera-sheet run with a terminal (a pseudo-terminal) as standard output: --midi and --wav
refuse with one line on standard error and write nothing to the terminal; text still goes there.
Usage: on_terminal.py TONVERA_SHEET"""

import os
import pty
import select
import subprocess
import sys

sheet = sys.argv[1]
failures = []


def run_on_terminal(args):
    leader, follower = pty.openpty()
    try:
        done = subprocess.run([sheet, *args], stdout=follower, stderr=subprocess.PIPE,
                              stdin=subprocess.DEVNULL, check=False, timeout=60)
        shown = b""
        while select.select([leader], [], [], 0.2)[0]:
            chunk = os.read(leader, 65536)
            if not chunk:
                break
            shown += chunk
        return done.returncode, done.stderr.decode(), shown
    finally:
        os.close(follower)
        os.close(leader)


for args in (["--midi", "Dorycka", "D"], ["--wav", "--tempo", "90", "Dorycka", "D"]):
    status, err, shown = run_on_terminal(args)
    if status != 2 or err.count("\n") != 1 or "terminal" not in err or shown:
        failures.append(f"{args}: status {status}, error {err!r}, {len(shown)} bytes shown")

status, err, shown = run_on_terminal(["Dorycka", "D"])
if status != 0 or err or b"Dorycka" not in shown:
    failures.append(f"the text sheet on a terminal: status {status}, error {err!r}")

for failure in failures:
    print("FAIL:", failure)
sys.exit(1 if failures else 0)
