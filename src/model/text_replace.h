#pragma once
#include <string>
#include <string_view>

namespace tonvera {

/// Replaces the leftmost exact occurrence of `pattern` in `text`, if there is one.
/// The step text and the tablature are defined as chains of such single replacements.
inline void replaceFirst(std::string& text, std::string_view pattern, std::string_view replacement) {
    if (const auto at = text.find(pattern); at != std::string::npos) {
        text.replace(at, pattern.size(), replacement);
    }
}

} // namespace tonvera
