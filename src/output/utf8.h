#pragma once
// UTF-8 as the programs read it: cut at character boundaries for a layout, and read strictly
// where bytes come from outside (a file, a command line).

#include <algorithm>
#include <string_view>

namespace tonvera {

/// Length in bytes of the UTF-8 character that starts at `at`, as far as the text goes.
inline std::size_t utf8CharacterLength(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t length = 1;
    if (lead >= 0xF0) {
        length = 4;
    } else if (lead >= 0xE0) {
        length = 3;
    } else if (lead >= 0xC0) {
        length = 2;
    }
    return std::min(length, text.size() - at);
}

/// How many characters `text` holds, as utf8CharacterLength cuts them.
inline std::size_t utf8CharacterCount(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t at = 0; at < text.size(); at += utf8CharacterLength(text, at)) {
        ++count;
    }
    return count;
}

/// One character of a UTF-8 text, or one byte that does not start a well-formed character.
struct Utf8Character {
    std::size_t length; ///< in bytes; 1 for a byte that starts none
    char32_t code;      ///< the byte itself when it starts none
    bool wellFormed;
};

/// The character that starts at `at`, read strictly: overlong forms, surrogates, code points
/// above U+10FFFF and a sequence cut short are no characters.
[[nodiscard]] Utf8Character utf8CharacterAt(std::string_view text, std::size_t at);

/// Whether `text` is well-formed UTF-8 throughout, as utf8CharacterAt reads it.
[[nodiscard]] bool isUtf8(std::string_view text);

} // namespace tonvera
