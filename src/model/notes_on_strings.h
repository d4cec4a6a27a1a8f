#pragma once
// A fingering with the same number of notes on every string, each string's in rising pitch: a
// box of two a string, or three notes per string. Where it lies on the neck is the same
// question for both.

#include "tuning.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace tonvera {

template <int NotesPerString> struct NotesOnStrings {
    /// The frets of each string, the lowest-sounding string first, each in rising pitch.
    std::array<std::array<int, NotesPerString>, kMaxTuningStrings> frets{};
    int strings = 0;

    [[nodiscard]] int lowestFret() const {
        int lowest = frets[0][0];
        for (int s = 0; s < strings; ++s) {
            lowest = std::min(lowest, frets[static_cast<std::size_t>(s)][0]);
        }
        return lowest;
    }

    [[nodiscard]] int highestFret() const {
        int highest = frets[0][NotesPerString - 1];
        for (int s = 0; s < strings; ++s) {
            highest = std::max(highest, frets[static_cast<std::size_t>(s)][NotesPerString - 1]);
        }
        return highest;
    }
};

} // namespace tonvera
