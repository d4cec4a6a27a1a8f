#include "unicode_compose.h"

#include <array>

namespace tonvera {

namespace {

struct Composition {
    std::string_view decomposed;
    std::string_view composed;
};

// Normal form C composes far more than this, but the captions and aliases hold only ASCII and
// the Polish letters, and a decomposed letter of any other alphabet matches no name either
// way. ICU (libicu) would bring a 30 MB data library for these sixteen pairs. Ł and ł have no
// decomposition in Unicode, so they are always typed whole.
// clang-format off
constexpr std::array<Composition, 16> kPolishCompositions = {{
    {"a\u0328", "\u0105"}, {"A\u0328", "\u0104"},  // ą Ą: ogonek
    {"e\u0328", "\u0119"}, {"E\u0328", "\u0118"},  // ę Ę
    {"c\u0301", "\u0107"}, {"C\u0301", "\u0106"},  // ć Ć: acute
    {"n\u0301", "\u0144"}, {"N\u0301", "\u0143"},  // ń Ń
    {"o\u0301", "\u00F3"}, {"O\u0301", "\u00D3"},  // ó Ó
    {"s\u0301", "\u015B"}, {"S\u0301", "\u015A"},  // ś Ś
    {"z\u0301", "\u017A"}, {"Z\u0301", "\u0179"},  // ź Ź
    {"z\u0307", "\u017C"}, {"Z\u0307", "\u017B"},  // ż Ż: dot above
}};
// clang-format on

} // namespace

std::string composePolishLetters(std::string_view utf8) {
    std::string composed;
    composed.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        const std::string_view rest = utf8.substr(i);
        bool replaced = false;
        for (const Composition& c : kPolishCompositions) {
            if (rest.starts_with(c.decomposed)) {
                composed += c.composed;
                i += c.decomposed.size();
                replaced = true;
                break;
            }
        }
        if (!replaced) {
            composed += utf8[i++];
        }
    }
    return composed;
}

} // namespace tonvera
