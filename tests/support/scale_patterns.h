#pragma once
// A scale's pattern as the tests name and read it: by its menu caption, and as the semitones
// above the root that it holds.

#include "model/catalogue.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

namespace tonvera::test {

/// The pattern of the scale with this menu caption; a caption the catalogue lacks fails the
/// test and gives no notes.
inline ScaleSteps patternNamed(std::string_view caption) {
    const auto item = scaleItemByCaption(caption);
    EXPECT_TRUE(item) << caption;
    return item ? scaleItem(*item).pattern : ScaleSteps{0};
}

/// The semitones above the root, rising from 0, that `pattern` holds.
inline std::vector<int> semitonesIn(ScaleSteps pattern) {
    std::vector<int> semitones;
    for (int s = 0; s < kNoteCount; ++s) {
        if ((pattern >> s) & 1u) {
            semitones.push_back(s);
        }
    }
    return semitones;
}

} // namespace tonvera::test
