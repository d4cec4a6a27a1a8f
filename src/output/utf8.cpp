/*
 * Decodes UTF-8 strictly, one character per call: the lead byte fixes the length and the range its
 * second byte must lie in. The whole-text check steps through with the same decoder and stops at
 * the first malformed byte.
 */
#include "utf8.h"

namespace tonvera {

namespace {

bool isContinuation(unsigned char byte, unsigned char low = 0x80, unsigned char high = 0xBF) {
    return byte >= low && byte <= high;
}

} // namespace

Utf8Character utf8CharacterAt(std::string_view text, std::size_t at) {
    // Past the end this reads as 0, which is no continuation byte, so a sequence cut short fails
    // the range checks.
    const auto byte = [&](std::size_t i) {
        return at + i < text.size() ? static_cast<unsigned char>(text[at + i]) : 0;
    };
    const unsigned char lead = byte(0);
    const Utf8Character malformed{1, lead, false};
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
        // After E0 a second byte below A0 would be overlong; after ED one above 9F would give a
        // surrogate.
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
        // Each byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
        code = (code << 6) | (byte(i) & 0x3F);
    }
    return {length, code, true};
}

bool isUtf8(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        const Utf8Character c = utf8CharacterAt(text, at);
        if (!c.wellFormed) {
            return false;
        }
        at += c.length;
    }
    return true;
}

} // namespace tonvera
