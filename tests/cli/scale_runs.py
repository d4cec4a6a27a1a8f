"""The notes a guitarist plays for a scale, worked out from theory: the steps of each scale in
semitones as books give them, MIDI note numbers (E2 = 40 is the open low E string), and the
octave assumed for the lowest string of other tunings."""

# Steps between neighbouring notes, from the root to its octave.
STEPS = {
    "Dorycka": [2, 1, 2, 2, 2, 1, 2],
    "Jońska": [2, 2, 1, 2, 2, 2, 1],
    "Pentatoniczna moll": [3, 2, 2, 3, 2],
    "Dur": [4, 3, 5],
    "Whole Tone": [2, 2, 2, 2, 2, 2],
    "Harmonic": [2, 1, 2, 2, 1, 3, 1],
    "Chromatyczna": [1] * 12,
}

# MIDI pitch classes: C = 0.
PITCH_CLASS = {"C": 0, "C#": 1, "D": 2, "D#": 3, "E": 4, "F": 5, "F#": 6, "G": 7, "G#": 8,
               "A": 9, "A#": 10, "B": 11}

# The lowest open string of the usual instrument with that many strings: bass E1, five-string
# bass B0, guitar E2, seven-string B1, eight-string F#1.
USUAL_LOWEST = {4: 28, 5: 23, 6: 40, 7: 35, 8: 30}


def lowest_open_string(tuning):
    """The open lowest string in the octave nearest the usual one (the lower on a tritone)."""
    strings = tuning.split(",")
    usual = USUAL_LOWEST[len(strings)]
    candidates = [p for p in range(usual - 12, usual + 13) if p % 12 == PITCH_CLASS[strings[0]]]
    return min(candidates, key=lambda p: (abs(p - usual), p))


def scale_run(scale, key, tuning="E,A,D,G,B,E"):
    """Up from the root's lowest place on the lowest string to the octave, and back down."""
    open_string = lowest_open_string(tuning)
    root = open_string + (PITCH_CLASS[key] - open_string) % 12
    up = [root]
    for step in STEPS[scale]:
        up.append(up[-1] + step)
    assert up[-1] == root + 12, scale
    return up + up[-2::-1]
