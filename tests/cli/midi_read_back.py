"""tonvera-sheet --midi read back by mido, an independent MIDI reader: one track, a General MIDI
guitar programme, the tempo asked for, and the notes of scale_runs, one a beat, none
overlapping the next.
Usage: midi_read_back.py TONVERA_SHEET"""

import io
import subprocess
import sys

import mido

from scale_runs import scale_run

sheet = sys.argv[1]
failures = []

# (options, scale, key, tuning for the expectation, tempo in beats a minute)
CASES = [
    ([], "Dorycka", "D", "E,A,D,G,B,E", 100),
    (["--tempo", "70"], "Pentatoniczna moll", "A", "E,A,D,G,B,E", 70),
    (["--tempo=300"], "Dur", "E", "E,A,D,G,B,E", 300),
    (["--tempo", "20"], "Dur", "D#", "E,A,D,G,B,E", 20),
    (["--tuning", "D,A,D,G,B,E"], "Jońska", "D", "D,A,D,G,B,E", 100),
    (["--tuning", "B,E,A,D,G,B,E"], "Pentatoniczna moll", "C", "B,E,A,D,G,B,E", 100),
    (["--tuning", "E,A,D,G"], "Dur", "G", "E,A,D,G", 100),
    (["--tuning", "F#,B,E,A,D,G,B,E"], "Harmonic", "A", "F#,B,E,A,D,G,B,E", 100),
    (["--tuning", "A#,D#,G#,C#,F#,A#"], "Whole Tone", "C", "A#,D#,G#,C#,F#,A#", 100),
    (["--tempo", "137"], "Chromatyczna", "G#", "E,A,D,G,B,E", 137),
]

for options, scale, key, tuning, tempo in CASES:
    name = " ".join(options + [scale, key])
    done = subprocess.run([sheet, "--midi"] + options + ["--", scale, key],
                          capture_output=True, check=False)
    if done.returncode != 0 or done.stderr:
        failures.append(f"{name}: status {done.returncode}, {done.stderr!r}")
        continue
    midi = mido.MidiFile(file=io.BytesIO(done.stdout))
    if midi.type != 0 or len(midi.tracks) != 1:
        failures.append(f"{name}: type {midi.type} with {len(midi.tracks)} tracks, not one track")
        continue

    now = 0
    programs, tempos, sounding, notes = [], [], {}, []
    for message in midi.tracks[0]:
        now += message.time
        if message.type == "program_change":
            programs.append(message.program)
        elif message.type == "set_tempo":
            tempos.append(message.tempo)
        elif message.type == "note_on" and message.velocity > 0:
            if sounding:
                failures.append(f"{name}: {message.note} starts while {sounding} still sounds")
            sounding[message.note] = now
            notes.append((message.note, now))
        elif message.type in ("note_off", "note_on"):
            start = sounding.pop(message.note, None)
            if start is None or now <= start:
                failures.append(f"{name}: note {message.note} ends at {now} unstarted")

    if sounding:
        failures.append(f"{name}: notes left sounding: {sounding}")
    if len(programs) != 1 or not 24 <= programs[0] <= 31:
        failures.append(f"{name}: programmes {programs}, not one guitar programme (24-31)")
    # A MIDI tempo is microseconds a quarter note.
    if tempos != [round(60_000_000 / tempo)]:
        failures.append(f"{name}: tempos {tempos}, not {round(60_000_000 / tempo)}")
    expected = scale_run(scale, key, tuning)
    if [n for n, _ in notes] != expected:
        failures.append(f"{name}: notes {[n for n, _ in notes]}, not {expected}")
    beats = [t / midi.ticks_per_beat for _, t in notes]
    if beats != list(range(len(notes))):
        failures.append(f"{name}: notes start on beats {beats}, not one a beat")
    # The file lasts the notes' beats: a player that loops it keeps the beat.
    if abs(midi.length - len(expected) * 60 / tempo) > 1e-3:
        failures.append(f"{name}: lasts {midi.length} s, not {len(expected) * 60 / tempo} s")

# A fingering is played as it lies: G major, three notes a string from G on the low E string
# (frets 3 5 7, 3 5 7, 4 5 7, 4 5 7, 5 7 8, 5 7 8 over E2 A2 D3 G3 B3 E4), up and back down.
FINGERING_UP = [43, 45, 47, 48, 50, 52, 54, 55, 57, 59, 60, 62, 64, 66, 67, 69, 71, 72]
done = subprocess.run([sheet, "--midi", "--three-per-string", "1", "Jońska", "G"],
                      capture_output=True, check=False)
played = [m.note for m in mido.MidiFile(file=io.BytesIO(done.stdout)).tracks[0]
          if m.type == "note_on" and m.velocity > 0] if done.returncode == 0 else None
if played != FINGERING_UP + FINGERING_UP[-2::-1]:
    failures.append(f"--three-per-string 1 Jońska G: status {done.returncode}, notes {played}")


def note_spans(stdout):
    """Each note's (pitch, start tick, end tick), in the order they start."""
    now, sounding, spans = 0, {}, []
    for message in mido.MidiFile(file=io.BytesIO(stdout)).tracks[0]:
        now += message.time
        if message.type == "note_on" and message.velocity > 0:
            sounding[message.note] = now
        elif message.type in ("note_off", "note_on") and message.note in sounding:
            spans.append((message.note, sounding.pop(message.note), now))
    return sorted(spans, key=lambda span: span[1])


# A chord box strummed from its lowest string up and held: open C (x32010) is C3 E3 G3 C4 E4,
# each string a sixteenth of a beat after the one below, all ringing to the fourth beat.
CHORDS = [
    (["--chord-box", "C"], [48, 52, 55, 60, 64]),
    (["--chord-box", "F", "--shape", "E"], [41, 48, 53, 57, 60, 65]),
    (["--chord-box", "Dm7", "--frets", "5..8"], [50, 57, 60, 65, 69]),
    (["--chord-box", "Hm", "--names", "polish"], [47, 50, 59, 62, 66]),  # x20432
]
for options, pitches in CHORDS:
    done = subprocess.run([sheet, "--midi"] + options, capture_output=True, check=False)
    spans = note_spans(done.stdout) if done.returncode == 0 else []
    expected = [(p, 30 * i, 1920) for i, p in enumerate(pitches)]
    if spans != expected:
        failures.append(f"{' '.join(options)}: status {done.returncode} {done.stderr!r}, "
                        f"notes {spans}, not {expected}")

# A chord shown inside a scale is played as an arpeggio of its tones, root to root and back:
# Dm7 in C major from D3 (fret 10 on the low E string), one a beat.
done = subprocess.run([sheet, "--midi", "--chord", "27", "Jońska", "C"], capture_output=True,
                      check=False)
spans = note_spans(done.stdout) if done.returncode == 0 else []
arpeggio = [50, 53, 57, 60, 62, 60, 57, 53, 50]
if [(p, s) for p, s, _ in spans] != [(p, 480 * i) for i, p in enumerate(arpeggio)]:
    failures.append(f"--chord 27 Jońska C: status {done.returncode}, notes {spans}")

for failure in failures:
    print("FAIL:", failure)
if not failures:
    print(f"all {len(CASES) + len(CHORDS) + 2} MIDI files read back as expected")
sys.exit(1 if failures else 0)
