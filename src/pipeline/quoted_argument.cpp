#include "quoted_argument.h"

#include "output/utf8.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <utility>

namespace tonvera {

namespace {

/// Characters that move the cursor, end the line, or reorder what follows them on screen.
bool mustBeEscaped(char32_t code) {
    return code < 0x20 || (code >= 0x7F && code <= 0x9F) || code == 0x061C || code == 0x200E ||
           code == 0x200F || code == 0x2028 || code == 0x2029 ||
           (code >= 0x202A && code <= 0x202E) || (code >= 0x2066 && code <= 0x2069);
}

/// `value` as `digits` lower-case hexadecimal digits after `prefix`.
std::string hexEscape(std::string_view prefix, char32_t value, std::size_t digits) {
    std::array<char, 8> hex{};
    const auto end =
        std::to_chars(hex.data(), hex.data() + hex.size(), static_cast<std::uint32_t>(value), 16)
            .ptr;
    const std::string number(hex.data(), end);
    const std::string padding(number.size() < digits ? digits - number.size() : 0, '0');
    return std::string(prefix) + padding + number;
}

/// What a message shows for one character: the character itself, or its escape, which takes
/// as many columns as it has letters.
struct Shown {
    std::string text;
    std::size_t columns;
};

Shown escaped(std::string text) {
    const std::size_t columns = text.size();
    return {std::move(text), columns};
}

Shown shown(std::string_view typed, const Utf8Character& c, std::size_t at) {
    if (!c.wellFormed || (mustBeEscaped(c.code) && c.code < 0x80)) {
        return escaped(hexEscape("\\x", c.code, 2));
    }
    if (c.code == '\\' || c.code == '"') {
        return escaped(std::string{'\\', static_cast<char>(c.code)});
    }
    if (mustBeEscaped(c.code)) {
        return escaped(hexEscape("\\u", c.code, 4));
    }
    return {std::string(typed.substr(at, c.length)), 1};
}

} // namespace

std::string shownArgument(std::string_view typed, std::size_t maxShown) {
    std::string text;
    std::size_t characters = 0;
    for (std::size_t at = 0; at < typed.size();) {
        // Read strictly: the bytes of what is not a character are escaped rather than passed on
        // to the terminal.
        const Utf8Character c = utf8CharacterAt(typed, at);
        const Shown piece = shown(typed, c, at);
        if (characters + piece.columns > maxShown) {
            text += "…";
            break;
        }
        text += piece.text;
        characters += piece.columns;
        at += c.length;
    }
    return text;
}

std::string quotedArgument(std::string_view typed, std::size_t maxShown) {
    return '"' + shownArgument(typed, maxShown) + '"';
}

} // namespace tonvera
