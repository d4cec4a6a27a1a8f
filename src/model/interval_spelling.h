#pragma once
// Interval names as theory books write a scale's formula ("1 2 b3 4 5 6 b7"), and the notes of
// a scale spelled from its root. The window names every semitone one fixed way; a formula
// names each note by the scale degree it plays, so Lydian has #4 and never b5.

#include "catalogue.h"
#include "note_spelling.h"

#include <array>
#include <optional>
#include <string>

namespace tonvera {

struct SpelledInterval {
    int degree = 1;     ///< 1..7, counted in letters from the root
    int alteration = 0; ///< semitones from the major scale's degree: -1 = b, +1 = #, -2 = bb

    friend constexpr bool operator==(const SpelledInterval&, const SpelledInterval&) = default;
};

/// Semitones above the root of each degree of the major scale, degree 1 first.
inline constexpr std::array<int, kLetterCount> kMajorDegrees = {0, 2, 4, 5, 7, 9, 11};

/// Each semitone above the root that belongs to the scale, named; the others empty.
using ScaleFormula = std::array<std::optional<SpelledInterval>, kNoteCount>;

/// The formula of a scale pattern (semitone 0 must be set). Seven-note scales use each degree
/// once; other sizes follow the conventions written down at the rule in the .cpp.
[[nodiscard]] ScaleFormula scaleFormula(ScaleSteps pattern);

/// "1", "b3", "#4", "bb7" (ASCII accidentals before the degree).
[[nodiscard]] std::string intervalName(SpelledInterval interval);

/// The formula's names in rising order, separated by single spaces.
[[nodiscard]] std::string formulaText(const ScaleFormula& formula);

/// The note `interval` (that many semitones) above `root`. When the letter of its degree would
/// need more than a double accidental (a diminished seventh above Cb), the note is named with at
/// most one accidental instead: flats when the root has a flat, sharps otherwise.
[[nodiscard]] SpelledNote noteAbove(SpelledNote root, SpelledInterval interval, int semitones);

/// The key a scale's notes are spelled from: `typed` whenever each note of `formula` takes its
/// degree's letter above it with at most a double accidental. Otherwise, as books respell such
/// a key rather than write a triple accidental or a letter twice, the key of the same sound on
/// another letter that needs none, with the fewest accidentals in its name and then in the
/// scale: Enigmatic in A# is spelled from Bb, the altered scale in Fb from E. `typed` again
/// when no key will do.
[[nodiscard]] SpelledNote spellingKey(SpelledNote typed, const ScaleFormula& formula);

} // namespace tonvera
