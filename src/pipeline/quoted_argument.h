#pragma once
// Whatever a user typed may be echoed in an error message: a terminal must never act on it,
// and the message must stay one line a person can read.

#include <cstddef>
#include <string>
#include <string_view>

namespace tonvera {

/// How many characters of a typed argument a message shows before it cuts it short with "…".
inline constexpr std::size_t kMaxShownCharacters = 40;

/// `typed` between double quotes, safe to print: control characters, line and paragraph
/// separators and direction overrides as `\x1b` or `\u202e`, bytes that are not UTF-8 as
/// `\xff`, a backslash or quote inside as `\\` or `\"`, and at most `maxShown` characters
/// of it. Any other UTF-8, Polish letters included, stays as typed.
[[nodiscard]] std::string quotedArgument(std::string_view typed,
                                         std::size_t maxShown = kMaxShownCharacters);

/// `typed` as quotedArgument shows it, without the double quotes around it: for a message that
/// quotes in its own language's way („…”).
[[nodiscard]] std::string shownArgument(std::string_view typed,
                                        std::size_t maxShown = kMaxShownCharacters);

} // namespace tonvera
