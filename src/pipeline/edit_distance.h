#pragma once
// How far a mistyped word is from the word meant, for the suggestions of a message.

#include <cstddef>
#include <string_view>

namespace tonvera {

/// The fewest letters (bytes) to insert, delete or change to turn `a` into `b`.
[[nodiscard]] std::size_t editDistance(std::string_view a, std::string_view b);

} // namespace tonvera
