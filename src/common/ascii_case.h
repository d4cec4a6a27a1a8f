#pragma once
// Letter case of the ASCII letters alone. Words that are typed (option values, a file's keys,
// note and scale names) are read whatever their case, and every byte of a UTF-8 letter stays
// as it is, which the C library's tolower, following the locale, does not promise.

#include <string>
#include <string_view>

namespace tonvera {

[[nodiscard]] constexpr char asciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

[[nodiscard]] inline std::string asciiLowerCase(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        c = asciiLower(c);
    }
    return lower;
}

[[nodiscard]] constexpr bool equalIgnoringAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (asciiLower(a[i]) != asciiLower(b[i])) {
            return false;
        }
    }
    return true;
}

} // namespace tonvera
