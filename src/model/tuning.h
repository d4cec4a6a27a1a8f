#pragma once
// The open strings of a fretted instrument, as a player names a tuning: from the lowest string.

#include "notes.h"

#include <array>
#include <span>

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

/// How many semitones each of the open strings `lowToHigh` sounds above the lowest, each the
/// first pitch of its name above the one below.
[[nodiscard]] constexpr std::array<int, kMaxTuningStrings>
openAboveLowest(std::span<const NoteIndex> lowToHigh) {
    std::array<int, kMaxTuningStrings> above{};
    for (std::size_t s = 1; s < lowToHigh.size(); ++s) {
        const int up = (lowToHigh[s] - lowToHigh[s - 1] + kNoteCount) % kNoteCount;
        above[s] = above[s - 1] + (up == 0 ? kNoteCount : up);
    }
    return above;
}

/// The same for the strings of `tuning`.
[[nodiscard]] constexpr std::array<int, kMaxTuningStrings> openAboveLowest(const Tuning& tuning) {
    return openAboveLowest(std::span<const NoteIndex>(tuning.lowToHigh.data(),
                                                      static_cast<std::size_t>(tuning.count)));
}

} // namespace tonvera
