#pragma once
#include "notes.h"

#include <string>

namespace tonvera {

/// The names of the marked notes, always from A upwards whatever the root, three characters each.
std::string noteListText(const NoteFlags& keyNotes);

/// The scale pattern rotated so that its root lands on `key`.
NoteFlags transpose(const NoteFlags& scalePattern, NoteIndex key);

} // namespace tonvera
