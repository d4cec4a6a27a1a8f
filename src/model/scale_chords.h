#pragma once
// The chords a seven-note scale holds: on each degree its notes stacked in thirds, a triad and
// a seventh chord, spelled as the scale spells them and named as guitar books name them ("Dm7",
// "Bø7"), with the degree's Roman numeral as harmony books write it ("ii7", "viiø7").

#include "catalogue.h"
#include "note_spelling.h"

#include <array>
#include <optional>
#include <string>

namespace tonvera {

/// A stack of thirds on a root: the third, the fifth and the seventh, in semitones above it.
struct ChordStack {
    int third = 4;
    int fifth = 7;
    int seventh = 0; ///< 0 for a triad

    friend bool operator==(const ChordStack&, const ChordStack&) = default;
};

/// The symbol's part after the root: "" (major), "m", "°", "+", "maj7", "7", "m7", "m(maj7)",
/// "ø7", "°7", "+maj7"; a stack none of these names takes the nearest, its differing notes
/// written out ("7b5", "maj7b5", "m(#5)"), and a seventh of nine semitones over a major or minor
/// triad is the sixth chord books write ("6", "m6").
[[nodiscard]] std::string chordSuffix(ChordStack stack);

/// The Roman numeral of `degree` (1..7) with the stack's kind: "I", "ii", "vii°", "III+",
/// "Imaj7", "ii7", "V7", "viiø7", "vii°7", "i(maj7)", "III+maj7".
[[nodiscard]] std::string chordNumeral(int degree, ChordStack stack);

/// One degree's chords.
struct ScaleChord {
    int degree = 1;                   ///< 1..7
    std::array<SpelledNote, 4> notes; ///< root, third, fifth, seventh
    ChordStack triad;                 ///< seventh 0
    ChordStack seventhChord;
};

/// The chords on the seven degrees of the scale `pattern` in `key`, spelled as its diagram
/// spells the scale (from `key`, or from its enharmonic twin where `key` would need a triple
/// accidental); nothing for a scale of another size.
[[nodiscard]] std::optional<std::array<ScaleChord, 7>> scaleChords(ScaleSteps pattern,
                                                                   SpelledNote key);

} // namespace tonvera
