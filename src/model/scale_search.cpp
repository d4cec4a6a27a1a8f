#include "scale_search.h"

#include "catalogue.h"
#include "transpose.h"

#include <algorithm>
#include <bit>

namespace tonvera {

PitchClassSet noteSetOf(const NoteFlags& flags) {
    PitchClassSet set = 0;
    for (NoteIndex n = 0; n < kNoteCount; ++n) {
        if (forNote(flags, n) != 0) {
            set = static_cast<PitchClassSet>(set | (1u << n));
        }
    }
    return set;
}

std::vector<ScaleMatch> scalesHolding(PitchClassSet wanted) {
    std::vector<ScaleMatch> matches;
    // Menu order first and keys from A within each scale, so that a stable sort by the number
    // of added notes leaves the ties in catalogue order.
    for (const ScaleEntry& scale : kScalesInMenuOrder) {
        const NoteFlags pattern = toFlags(scale.pattern);
        for (NoteIndex key = 0; key < kNoteCount; ++key) {
            const PitchClassSet notes = noteSetOf(transpose(pattern, key));
            if ((notes & wanted) == wanted) {
                matches.push_back({scale.item, key, static_cast<PitchClassSet>(notes & ~wanted)});
            }
        }
    }
    std::stable_sort(matches.begin(), matches.end(), [](const ScaleMatch& a, const ScaleMatch& b) {
        return std::popcount(a.added) < std::popcount(b.added);
    });
    return matches;
}

} // namespace tonvera
