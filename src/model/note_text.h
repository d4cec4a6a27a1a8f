#pragma once
#include "notes.h"

#include <string>

namespace tonvera {

/// The names of the marked notes, always from A upwards whatever the root, three characters each.
[[nodiscard]] std::string noteListText(const NoteFlags& keyNotes);

} // namespace tonvera
