#pragma once
// Typed names in Unicode normal form C, as far as the catalogue's letters need it.

#include <string>
#include <string_view>

namespace tonvera {

/// `utf8` with every Polish letter typed as a base letter and a combining mark (n + U+0301)
/// replaced by its precomposed letter (ń), as NFC has it. Everything else is kept as typed.
[[nodiscard]] std::string composePolishLetters(std::string_view utf8);

} // namespace tonvera
