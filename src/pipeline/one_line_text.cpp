#include "one_line_text.h"

namespace tonvera {

namespace {

constexpr std::string_view kSpaces = " \t";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string_view trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(kSpaces);
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(kSpaces) - first + 1);
}

} // namespace

std::string oneLineText(std::string_view typed) {
    std::string text(typed);
    // The reader refuses control characters and trims a line's ends: what it would not give
    // back is never kept.
    for (char& c : text) {
        if (static_cast<unsigned char>(c) < 0x20 || c == '\x7f') {
            c = ' ';
        }
    }
    // A byte order mark pasted at the start is invisible, and UTF-8 readers (Qt's among them)
    // drop it there: a text starting with one would not come back the same.
    std::string_view kept = trimmed(text);
    while (kept.starts_with(kByteOrderMark)) {
        kept = trimmed(kept.substr(kByteOrderMark.size()));
    }
    return std::string(kept);
}

} // namespace tonvera
