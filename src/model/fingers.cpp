#include "fingers.h"

#include <algorithm>

namespace tonvera {

std::optional<std::vector<int>> stringFingers(std::span<const int> frets, int position) {
    if (static_cast<int>(frets.size()) > kFingers) {
        return std::nullopt;
    }
    std::vector<int> fingers(frets.size());
    // From the highest note down: each takes its own fret's finger, or the one below the finger
    // of the note above it when that is lower, so the fingers rise with the frets.
    int above = kFingers + 1;
    for (std::size_t i = frets.size(); i-- > 0;) {
        const int own = std::clamp(frets[i] - position + 1, 1, kFingers);
        fingers[i] = std::min(own, above - 1);
        above = fingers[i];
    }
    // A note below the position: the index finger reaches back for it, and the fingers above
    // move up as far as they must.
    int below = 0;
    for (int& finger : fingers) {
        finger = std::max(finger, below + 1);
        below = finger;
    }
    if (!fingers.empty() && fingers.back() > kFingers) {
        return std::nullopt;
    }
    return fingers;
}

} // namespace tonvera
