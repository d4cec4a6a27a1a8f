#pragma once
#include <string>
#include <string_view>

namespace tonvera {

/// Leftmost exact occurrence of a non-empty `pattern`. The texts here are a few dozen characters
/// long, where a plain loop beats the library's search, which calls out to memchr and memcmp
/// for every candidate position.
inline std::size_t findFirst(std::string_view text, std::string_view pattern) {
    if (pattern.empty() || pattern.size() > text.size()) {
        return pattern.empty() ? 0 : std::string::npos;
    }
    const std::size_t last = text.size() - pattern.size();
    for (std::size_t i = 0; i <= last; ++i) {
        std::size_t k = 0;
        while (k < pattern.size() && text[i + k] == pattern[k]) {
            ++k;
        }
        if (k == pattern.size()) {
            return i;
        }
    }
    return std::string::npos;
}

/// Replaces the leftmost exact occurrence of `pattern` in `text`, if there is one, and tells
/// whether there was. The step text is defined as a chain of such single replacements (the
/// tablature, with the same result, is built from a table of marks).
inline bool replaceFirst(std::string& text, std::string_view pattern,
                         std::string_view replacement) {
    const auto at = findFirst(text, pattern);
    if (at == std::string::npos) {
        return false;
    }
    text.replace(at, pattern.size(), replacement);
    return true;
}

/// Applies replaceFirst up to `times` times. Once the pattern is missing, further applications
/// could change nothing, so they are skipped.
inline void replaceFirstRepeatedly(std::string& text, std::string_view pattern,
                                   std::string_view replacement, int times) {
    for (int i = 0; i < times && replaceFirst(text, pattern, replacement); ++i) {
    }
}

} // namespace tonvera
