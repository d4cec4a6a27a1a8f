// What an error message shows of a typed argument, byte for byte.

#include "pipeline/quoted_argument.h"

#include <gtest/gtest.h>

#include <string>

namespace tonvera {
namespace {

TEST(QuotedArgument, EscapesWhatATerminalWouldActOnAndKeepsReadableUtf8) {
    struct Case {
        std::string typed;
        std::string shown;
    };
    const Case cases[] = {
        {"", R"("")"},
        {"Jońska", R"("Jońska")"},
        {"ZAŻÓŁĆ gęślą jaźń", R"("ZAŻÓŁĆ gęślą jaźń")"},
        {"\xF0\x9F\x8E\xB8", "\"\xF0\x9F\x8E\xB8\""}, // a four-byte character
        {"Dur\x1b[2J", R"("Dur\x1b[2J")"},
        {"a\tb\nc\rd", R"("a\x09b\x0ac\x0dd")"},
        {"\x7f", R"("\x7f")"},
        {"\xC2\x85", R"("\u0085")"},     // NEL ends a line on some terminals
        {"\xE2\x80\xA8", R"("\u2028")"}, // line separator
        {"ab\xE2\x80\xAE"
         "cd",
         R"("ab\u202ecd")"}, // right-to-left override
        {"a\"b\\c", R"("a\"b\\c")"},
        {"Jo\xFFska", R"("Jo\xffska")"},
        {"Jo\xC5", R"("Jo\xc5")"}, // cut off in the middle of "ń"
        {"\xC5"
         "a",
         R"("\xc5a")"},                                // lead byte without continuation
        {"\x84", R"("\x84")"},                         // a continuation byte alone
        {"\xC0\xAF", R"("\xc0\xaf")"},                 // overlong "/"
        {"\xE0\x80\xAF", R"("\xe0\x80\xaf")"},         // overlong "/" again
        {"\xED\xA0\x80", R"("\xed\xa0\x80")"},         // a surrogate
        {"\xF4\x90\x80\x80", R"("\xf4\x90\x80\x80")"}, // above U+10FFFF
        {"\xF8\x88\x80\x80\x80", R"("\xf8\x88\x80\x80\x80")"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(quotedArgument(c.typed), c.shown);
    }
}

TEST(QuotedArgument, CutsALongArgumentShortAfterAFixedNumberOfCharacters) {
    const std::string forty(kMaxShownCharacters, 'a');
    struct Case {
        std::string typed;
        std::string shown;
    };
    std::string fortyPolish;
    for (std::size_t i = 0; i < kMaxShownCharacters; ++i) {
        fortyPolish += "ż";
    }
    const Case cases[] = {
        {forty, "\"" + forty + "\""},
        {forty + "b", "\"" + forty + "…\""},
        {std::string(100000, 'a'), "\"" + forty + "…\""},
        // Characters are counted, not bytes.
        {fortyPolish + "ż", "\"" + fortyPolish + "…\""},
        // An escape takes as much room as it prints, and is never cut in half.
        {std::string(9, 'a') + std::string(20, '\xFF'),
         "\"" + std::string(9, 'a') + R"(\xff\xff\xff\xff\xff\xff\xff)" + "…\""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(quotedArgument(c.typed), c.shown);
    }
}

} // namespace
} // namespace tonvera
