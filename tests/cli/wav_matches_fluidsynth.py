"""tonvera-sheet --wav holds the samples that the fluidsynth program renders from tonvera-sheet
--midi with the synthesiser's settings (44.1 kHz, gain 1.5, chorus off, reverb on): the same
notes, struck as hard, at the same frames, on the same guitar, with nothing of the SoundFont
left out. The synthesiser reads only the guitar's samples; this shows that the sound is whole.

The two differ only in how floating point becomes 16 bits (tonvera-sheet dithers, the fluidsynth
program scales for libsndfile), a few steps in 32768, and in where they start: fluidsynth's MIDI
player begins one 64-frame block later. Its player counts whole milliseconds, so at some tempos
a note starts a block apart from tonvera-sheet's (inaudible, but no longer sample for sample);
the tempos here are ones where every note falls on the same block.
Usage: wav_matches_fluidsynth.py TONVERA_SHEET SOUNDFONT"""

import os
import subprocess
import sys
import tempfile
import wave

import numpy

sheet, soundfont = sys.argv[1:3]
failures = []
if not os.path.isfile(soundfont):
    print(f"FAIL: {soundfont} is not installed (tools/install-deps installs it)")
    sys.exit(1)

PLAYER_START = 64  # frames: the block fluidsynth's player waits before the first note
MOST_APART = 32  # steps of 32768 any one sample may differ
MOST_NOISE = 1e-3  # the difference's RMS against the music's, -60 dB

CASES = [
    ["Dorycka", "D"],
    ["Chromatyczna", "G#"],
    ["--tuning", "B,E,A,D,G,B,E", "Pentatoniczna moll", "C"],
    ["--three-per-string", "1", "Jońska", "G"],
    ["--tempo", "150", "Dorycka", "D"],
]


def frames(path):
    with wave.open(path) as w:
        if (w.getframerate(), w.getsampwidth(), w.getnchannels()) != (44100, 2, 2):
            raise ValueError(f"{path} is not 44.1 kHz 16-bit stereo")
        data = w.readframes(w.getnframes())
    return numpy.frombuffer(data, dtype="<i2").astype(numpy.float64).reshape(-1, 2)


with tempfile.TemporaryDirectory() as scratch:
    midi, ours, theirs = (os.path.join(scratch, name) for name in ("s.mid", "s.wav", "f.wav"))
    for args in CASES:
        name = " ".join(args)
        with open(midi, "wb") as out:
            subprocess.run([sheet, "--midi", *args], stdout=out, check=True)
        with open(ours, "wb") as out:
            done = subprocess.run([sheet, "--wav", "--soundfont", soundfont, *args], stdout=out,
                                  stderr=subprocess.PIPE, check=False)
        if done.returncode != 0 or done.stderr:
            failures.append(f"{name}: status {done.returncode}, {done.stderr!r}")
            continue
        subprocess.run(["fluidsynth", "-ni", "-q", "-F", theirs, "-T", "wav", "-O", "s16",
                        "-r", "44100", "-g", "1.5", "-o", "synth.chorus.active=0",
                        "-o", "synth.reverb.active=1", soundfont, midi],
                       stdout=subprocess.DEVNULL, check=True)
        a, b = frames(ours), frames(theirs)
        # fluidsynth plays on until every voice is silent; tonvera-sheet stops a second after the
        # last beat.
        if len(b) < len(a) + PLAYER_START:
            failures.append(f"{name}: fluidsynth rendered {len(b)} frames, we {len(a)}")
            continue
        difference = a - b[PLAYER_START:PLAYER_START + len(a)]
        apart = numpy.abs(difference).max()
        noise = numpy.sqrt(numpy.mean(difference**2) / numpy.mean(a**2))
        if apart > MOST_APART or noise > MOST_NOISE:
            first = int(numpy.argmax(numpy.abs(difference).max(axis=1) > MOST_APART))
            failures.append(f"{name}: samples up to {apart:.0f} apart, noise {noise:.1e} of "
                            f"the music, first at frame {first}")

for failure in failures:
    print("FAIL:", failure)
if not failures:
    print(f"all {len(CASES)} WAV files played with {soundfont} hold fluidsynth's samples")
sys.exit(1 if failures else 0)
