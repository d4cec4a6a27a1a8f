#pragma once
// The six-line text tablature: "X" at every fret whose note is marked, "-" elsewhere.

#include "model/notes.h"

#include <array>
#include <string>
#include <string_view>

namespace tonvera {

/// One line a string, thin E (0) to thick E (5), 77 characters each.
using TabLines = std::array<std::string, kStringCount>;
inline constexpr std::size_t kTabLineLength = 77;

/// The letter that stands for each note in the templates; sharps get letters no note name uses.
inline constexpr std::array<char, kNoteCount> kTabNoteLetters = {'A', 'Q', 'B', 'C', 'V', 'D',
                                                                 'S', 'E', 'F', 'R', 'G', 'T'};

// clang-format off
inline constexpr std::array<std::string_view, kStringCount> kTabTemplates = {
    "E||---F-|---R-|---G-|---T-|---A-|---Q-|---B-|---C-|---V-|---D-|---S-|---E-|--",
    "B||---C-|---V-|---D-|---S-|---E-|---F-|---R-|---G-|---T-|---A-|---Q-|---B-|--",
    "G||---T-|---A-|---Q-|---B-|---C-|---V-|---D-|---S-|---E-|---F-|---R-|---G-|--",
    "D||---S-|---E-|---F-|---R-|---G-|---T-|---A-|---Q-|---B-|---C-|---V-|---D-|--",
    "A||---Q-|---B-|---C-|---V-|---D-|---S-|---E-|---F-|---R-|---G-|---T-|---A-|--",
    "E||---F-|---R-|---G-|---T-|---A-|---Q-|---B-|---C-|---V-|---D-|---S-|---E-|--",
};
// clang-format on

/// Fills the templates from `keyNotes`: every note's letter becomes "X" or "-".
[[nodiscard]] TabLines buildTabLines(const NoteFlags& keyNotes);

} // namespace tonvera
