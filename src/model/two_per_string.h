#pragma once
// The boxes of a five-note scale, as the pentatonic boxes are taught: each string takes the
// next two notes of the scale in rising pitch, so a box spans a few frets and the five boxes,
// each starting on the next degree of the lowest string, chain up the neck. The tuning is given
// by pitch class only, each string taken to sound 1 to 12 semitones above the one below it.

#include "catalogue.h"
#include "notes.h"
#include "notes_on_strings.h"
#include "tuning.h"

#include <array>
#include <optional>
#include <span>

namespace tonvera {

inline constexpr int kBoxNotesPerString = 2;
inline constexpr int kFiveNoteScale = 5;

using TwoPerString = NotesOnStrings<kBoxNotesPerString>;

/// The box that starts on `degree` (1 = the key) of a five-note `scale` in `key`, at the lowest
/// place of the lowest string from which the whole box lies on frets `lowestFret` to
/// `highestFret`; none when it does not fit there. `openLowToHigh` holds 1 to
/// kMaxTuningStrings open strings; the scale must have five notes.
[[nodiscard]] std::optional<TwoPerString>
twoNotesPerString(ScaleSteps scale, NoteIndex key, int degree,
                  std::span<const NoteIndex> openLowToHigh, int lowestFret, int highestFret);

} // namespace tonvera
