#pragma once
#include "notes.h"

namespace tonvera {

/// The scale pattern (by semitone above the root) rotated into the key: the notes, by NoteIndex,
/// of the scale whose root is `key`.
[[nodiscard]] NoteFlags transpose(const StepFlags& scalePattern, NoteIndex key);

} // namespace tonvera
