#pragma once
// The open strings of a fretted instrument, as a player names a tuning: from the lowest string.

#include "notes.h"

#include <array>

namespace tonvera {

inline constexpr int kMinTuningStrings = 4;
inline constexpr int kMaxTuningStrings = 8;

/// The open strings from the lowest-sounding to the highest.
struct Tuning {
    std::array<NoteIndex, kMaxTuningStrings> lowToHigh{};
    int count = 0;

    friend bool operator==(const Tuning&, const Tuning&) = default;
};

/// E A D G B E: the window's six strings, read from the thick one up.
constexpr Tuning standardTuning() {
    Tuning t;
    for (int s = 0; s < kStringCount; ++s) {
        t.lowToHigh[static_cast<std::size_t>(s)] = numbered(kOpenStringNotes, kStringCount - s);
    }
    t.count = kStringCount;
    return t;
}

} // namespace tonvera
