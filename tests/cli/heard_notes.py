"""The notes aubio (aubio-tools), an independent onset and pitch detector, hears in a WAV file."""

import statistics
import subprocess


def aubio(tool, path, *options):
    """The lines of numbers that an aubio tool prints for the file."""
    done = subprocess.run([tool, *options, "-i", path], capture_output=True, text=True,
                          check=True)
    return [[float(x) for x in line.split()] for line in done.stdout.splitlines()]


def notes_heard(path):
    """One MIDI note for each onset aubioonset hears: the median pitch aubiopitch hears from
    just after that onset to just before the next. (aubionotes, which does both at once, drops
    notes below A#2 in aubio 0.4.9 though aubiopitch hears them clearly.)"""
    onsets = [line[0] for line in aubio("aubioonset", path)]
    pitches = aubio("aubiopitch", path, "-u", "midi")
    heard = []
    for i, start in enumerate(onsets):
        end = onsets[i + 1] if i + 1 < len(onsets) else start + 1
        voiced = [p for t, p in pitches if start + 0.05 <= t < end - 0.02 and p > 0]
        heard.append(round(statistics.median(voiced)) if voiced else None)
    return heard
