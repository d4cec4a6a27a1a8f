#pragma once
// Which scales of the catalogue, in which keys, hold a set of notes: the question a player asks
// of the notes they play over a chord.

#include "notes.h"

#include <cstdint>
#include <vector>

namespace tonvera {

/// The flags as a set, so that "holds" is one AND.
[[nodiscard]] PitchClassSet noteSetOf(const NoteFlags& flags);

struct ScaleMatch {
    int item;            ///< the scale item s1..s62
    NoteIndex key;       ///< the root
    PitchClassSet added; ///< the scale's notes that were not asked for
};

/// Every scale and key whose notes include all of `wanted`: those that add the fewest notes
/// first (the exact ones lead), then in menu order, then by key from A. `wanted` must not be
/// empty: every scale would hold it.
[[nodiscard]] std::vector<ScaleMatch> scalesHolding(PitchClassSet wanted);

} // namespace tonvera
