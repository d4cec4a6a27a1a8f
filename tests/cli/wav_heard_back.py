"""tonvera-sheet --wav heard back: Python's wave module reads the format and the length, and
aubio (aubio-tools), an independent onset and pitch detector, hears the notes; they must be
those of scale_runs, in order. The detector may hear a note an octave off, never another note.
Usage: wav_heard_back.py TONVERA_SHEET SOUNDFONT"""

import os
import subprocess
import sys
import tempfile
import wave

from heard_notes import notes_heard
from scale_runs import scale_run

sheet, soundfont = sys.argv[1:3]
failures = []
if not os.path.isfile(soundfont):
    print(f"FAIL: {soundfont} is not installed (tools/install-deps installs it)")
    sys.exit(1)


# (options, scale, key, tuning for the expectation, tempo)
CASES = [
    ([], "Dorycka", "D", "E,A,D,G,B,E", 100),
    (["--tempo", "160", "--tuning", "D,A,D,G,B,E"], "Pentatoniczna moll", "G", "D,A,D,G,B,E",
     160),
    (["--tempo", "200"], "Harmonic", "C", "E,A,D,G,B,E", 200),
]

with tempfile.TemporaryDirectory() as scratch:
    for options, scale, key, tuning, tempo in CASES:
        name = " ".join(options + [scale, key])
        path = os.path.join(scratch, "scale.wav")
        with open(path, "wb") as out:
            done = subprocess.run([sheet, "--wav", "--soundfont", soundfont] + options +
                                  ["--", scale, key], stdout=out,
                                  stderr=subprocess.PIPE, check=False)
        if done.returncode != 0 or done.stderr:
            failures.append(f"{name}: status {done.returncode}, {done.stderr!r}")
            continue

        expected = scale_run(scale, key, tuning)
        with wave.open(path) as w:
            form = (w.getframerate(), w.getsampwidth(), w.getnchannels())
            seconds = w.getnframes() / w.getframerate()
        if form != (44100, 2, 2):
            failures.append(f"{name}: rate, bytes a sample, channels {form}, not 44100 2 2")
        # The notes' beats and a little more for the last one to die away.
        beats = len(expected) * 60 / tempo
        if not beats < seconds <= beats + 2:
            failures.append(f"{name}: {seconds:.2f} s for {beats:.2f} s of notes")

        notes = notes_heard(path)
        if len(notes) != len(expected) or any(
                n is None or (n - e) % 12 != 0 or abs(n - e) > 12
                for n, e in zip(notes, expected)):
            failures.append(f"{name}: heard {notes}, played {expected}")

for failure in failures:
    print("FAIL:", failure)
if not failures:
    print(f"all {len(CASES)} WAV files played with {soundfont} heard back as expected")
sys.exit(1 if failures else 0)
