#pragma once
// The scale's steps in semitones ("2 2 1 2 2 2 1 " for the major mode), as the intervals
// label and the sheet show them.

#include "notes.h"

#include <array>
#include <string>
#include <string_view>

namespace tonvera {

struct ReplacementLine {
    std::string_view pattern;
    std::string_view replacement;
    int applications;
};

// A run of k zeros between two members becomes the step k + 1, a run of m ones becomes m - 1
// placeholder steps "j"; longer runs go first so that no run is split. The placeholders are
// turned into "1" only at the end, after the leftover single flags have been deleted.
// clang-format off
inline constexpr std::array<ReplacementLine, 27> kStepReplacementChain = {{
    {"0000000000000", "", 1},
    {"00000000000", " 12 ", 1},
    {"0000000000", " 11 ", 1},
    {"000000000", " 10 ", 1},
    {"00000000", " 9 ", 2},
    {"0000000", " 8 ", 2},
    {"000000", " 7 ", 3},
    {"00000", " 6 ", 4},
    {"0000", " 5 ", 5},
    {"000", " 4 ", 6},
    {"00", " 3 ", 6},
    {"0", " 2 ", 6},
    {"1111111111111", " j j j j j j j j j j j j ", 1},
    {"111111111111", " j j j j j j j j j j j ", 1},
    {"11111111111", " j j j j j j j j j j ", 1},
    {"1111111111", " j j j j j j j j j ", 2},
    {"111111111", " j j j j j j j j ", 2},
    {"11111111", " j j j j j j j ", 3},
    {"1111111", " j j j j j j ", 4},
    {"111111", " j j j j j ", 5},
    {"11111", " j j j j ", 6},
    {"1111", " j j j ", 6},
    {"111", " j j ", 6},
    {"11", " j ", 6},
    {"1", "", 13},
    {"  ", " ", 13},
    {"j", "1", 13},
}};
// clang-format on

/// The step text of a scale pattern; empty for the all-zero pattern.
[[nodiscard]] std::string stepText(const StepFlags& scalePattern);

} // namespace tonvera
