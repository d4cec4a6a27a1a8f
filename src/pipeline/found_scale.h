#pragma once
// A scale found from notes, told as a player reads it: the key as a score would write it, and
// the notes the player would have to add, counted up from the root.

#include "model/note_spelling.h"
#include "model/scale_search.h"

#include <vector>

namespace tonvera {

/// The root of `match` named as books name that key for that scale: of its sharp and its flat
/// name, the one whose scale needs fewer accidentals (A# major is written Bb major, G# minor
/// stays G# minor); the sharp name, as the search names it, on a tie (F# major).
[[nodiscard]] SpelledNote writtenKey(const ScaleMatch& match);

/// The scale's notes that were not asked for, in rising order from the root.
[[nodiscard]] std::vector<NoteIndex> addedNotes(const ScaleMatch& match);

/// The same notes as the scale spells them from its written key: Bb major over D F A C adds
/// Bb Eb G, never A# D# G.
[[nodiscard]] std::vector<SpelledNote> addedNotesWritten(const ScaleMatch& match);

} // namespace tonvera
