#pragma once
// The one clock of the start-up benchmarks: a parent and its children read the same monotonic
// clock, so a child's moment and its parent's spawn can be subtracted.

#include <chrono>

namespace bench {

inline long long nowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace bench
