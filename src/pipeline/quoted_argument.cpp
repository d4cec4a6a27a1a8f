#include "quoted_argument.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <utility>

namespace tonvera {

namespace {

/// One character of a UTF-8 text, or one byte that does not start a well-formed character.
struct Character {
    std::size_t length; ///< in bytes
    char32_t code;
    bool wellFormed;
};

bool isContinuation(unsigned char byte, unsigned char low = 0x80, unsigned char high = 0xBF) {
    return byte >= low && byte <= high;
}

/// Reads strictly: overlong forms, surrogates and code points above U+10FFFF are not
/// characters, so their bytes are escaped rather than passed on to the terminal.
Character characterAt(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) {
        return at + i < text.size() ? static_cast<unsigned char>(text[at + i]) : 0;
    };
    const unsigned char lead = byte(0);
    const Character malformed{1, lead, false};
    if (lead < 0x80) {
        return {1, lead, true};
    }
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF; // the range the second byte must be in
    char32_t code = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0F;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return malformed;
    }
    if (!isContinuation(byte(1), low, high)) {
        return malformed;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if (!isContinuation(byte(i))) {
            return malformed;
        }
        code = (code << 6) | (byte(i) & 0x3F);
    }
    return {length, code, true};
}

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

Shown shown(std::string_view typed, const Character& c, std::size_t at) {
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
        const Character c = characterAt(typed, at);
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
