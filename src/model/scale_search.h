#pragma once
// Which scales of the catalogue, in which keys, hold a set of notes: the question a player asks
// of the notes they play over a chord.

#include "notes.h"

#include <cstdint>
#include <vector>

namespace tonvera {

/// Notes as bits by NoteIndex (bit 0 = A), so that "holds" is one AND.
using NoteSet = std::uint16_t;

[[nodiscard]] NoteSet noteSetOf(const NoteFlags& flags);

struct ScaleMatch {
    int item;      ///< the scale item s1..s62
    NoteIndex key; ///< the root
    NoteSet added; ///< the scale's notes that were not asked for
};

/// Every scale and key whose notes include all of `wanted`: those that add the fewest notes
/// first (the exact ones lead), then in menu order, then by key from A. `wanted` must not be
/// empty: every scale would hold it.
[[nodiscard]] std::vector<ScaleMatch> scalesHolding(NoteSet wanted);

} // namespace tonvera
