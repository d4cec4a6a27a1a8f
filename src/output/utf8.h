#pragma once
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

} // namespace tonvera
