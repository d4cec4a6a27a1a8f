#pragma once
// The three-notes-per-string fingering of a seven-note scale: each string takes the next three
// notes of the scale in rising pitch, so every string has the same number of notes and the
// pattern moves across the neck in one position. The tuning is given by pitch class only; each
// string is taken to sound 1 to 12 semitones above the one below it, as a list from the
// lowest string up means.

#include "catalogue.h"
#include "notes.h"
#include "notes_on_strings.h"
#include "tuning.h"

#include <array>
#include <bit>
#include <optional>
#include <span>

namespace tonvera {

inline constexpr int kNotesPerString = 3;
inline constexpr int kSevenNoteScale = 7;
/// A fingering starts on one of the scale's degrees: 1 (the key) to this.
inline constexpr int kMaxStartDegree = kSevenNoteScale;

struct ThreePerString : NotesOnStrings<kNotesPerString> {
    /// How many semitones each open string sounds above the lowest one.
    std::array<int, kMaxTuningStrings> openAboveLowest{};

    /// `stringFromLow` counts from 0 at the lowest string.
    [[nodiscard]] bool holds(int stringFromLow, int fret) const;
};

[[nodiscard]] constexpr int noteCount(ScaleSteps scale) { return std::popcount(scale); }

/// The pattern that starts on `degree` (1 = the key) of a seven-note `scale` in `key`, at the
/// lowest fret of the lowest string from which the whole pattern lies on frets 0 to
/// `highestFret`; none when it does not fit there. `openLowToHigh` holds 1 to
/// kMaxTuningStrings open strings; the scale must have seven notes.
[[nodiscard]] std::optional<ThreePerString>
threeNotesPerString(ScaleSteps scale, NoteIndex key, int degree,
                    std::span<const NoteIndex> openLowToHigh, int highestFret);

} // namespace tonvera
