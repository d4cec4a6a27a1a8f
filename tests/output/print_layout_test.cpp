/*
 * Checks where layoutTextLines puts the pieces of a list of lines: page, x and y. A device with
 * fixed measures stands in for a real one in each test, so the expected positions can be worked
 * out by hand. With it a line of text moves y on by 14 and an empty one by 12, and the literal
 * numbers below rest on these two steps.
 */
#include "output/print_layout.h"

#include <gtest/gtest.h>

#include <vector>

namespace tonvera {
namespace {

/// Ten units a character (not a byte), text 12 high, the same cell height.
TextDeviceMetrics monospaced() {
    TextDeviceMetrics m;
    m.textWidth = [](std::string_view s) {
        int chars = 0;
        for (unsigned char c : s) {
            // UTF-8 continuation bytes have the form 10xxxxxx, so the mask leaves 0x80 for them
            // and they add nothing: "ź" is two bytes but one character, 10 units.
            chars += (c & 0xC0) != 0x80;
        }
        return 10 * chars;
    };
    m.textHeight = 12;
    m.cellHeight = 12;
    return m;
}

struct Expect {
    int page, x, y;
    std::string text;
};

void expectPieces(const TextDeviceLayout& layout, const std::vector<Expect>& expected) {
    // A wrong count leaves this helper at once, so the loop cannot index past the shorter list;
    // the calling test still goes on.
    ASSERT_EQ(layout.pieces.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(layout.pieces[i].page, expected[i].page);
        EXPECT_EQ(layout.pieces[i].x, expected[i].x);
        EXPECT_EQ(layout.pieces[i].y, expected[i].y);
        EXPECT_EQ(layout.pieces[i].text, expected[i].text);
    }
}

TEST(TextDevice, EmptyLineAdvancesTwoUnitsLessThanTextLine) {
    const std::vector<std::string> lines = {"one", "two", "", "four"};
    const TextDeviceLayout layout = layoutTextLines(lines, monospaced(), 1000, 1000);
    // The empty line starts at 28 and adds 12, so "four" lands at 40, not 42.
    expectPieces(layout, {{0, 0, 0, "one"}, {0, 0, 14, "two"}, {0, 0, 40, "four"}});
    EXPECT_EQ(layout.pageCount, 1);
}

TEST(TextDevice, TooWideLineIsCutAfterTheLastFittingCharacter) {
    struct Case {
        int pageWidth;
        std::string line;
        std::vector<Expect> pieces;
    };
    // A piece exactly as wide as the page fits: five characters are 50 wide, so 55 and 50 cut
    // alike, while 49 leaves room for four.
    const std::vector<Case> cases = {
        {55, "abcdefghij", {{0, 0, 0, "abcde"}, {0, 0, 14, "fghij"}}},
        {50, "abcdefghij", {{0, 0, 0, "abcde"}, {0, 0, 14, "fghij"}}},
        {49, "abcdefghij", {{0, 0, 0, "abcd"}, {0, 0, 14, "efgh"}, {0, 0, 28, "ij"}}},
        // Cut between characters, never inside one.
        {35, "dźwięki", {{0, 0, 0, "dźw"}, {0, 0, 14, "ięk"}, {0, 0, 28, "i"}}},
        // A page narrower than a character still moves on, one character a line.
        {5, "ab", {{0, 0, 0, "a"}, {0, 0, 14, "b"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pageWidth);
        const std::vector<std::string> lines = {c.line, "n"};
        std::vector<Expect> expected = c.pieces;
        // The line after a cut one starts 14 under its last piece, so the extra pieces push down
        // what follows.
        expected.push_back({0, 0, expected.back().y + 14, "n"});
        expectPieces(layoutTextLines(lines, monospaced(), c.pageWidth, 1000), expected);
    }
}

TEST(TextDevice, PageEndsWhenTheNextLineComesWithinTwiceTheLineHeightOfTheBottom) {
    // Page 50 high, lines 14: after the second line y = 28 > 50 - 2 * 14.
    const std::vector<std::string> lines = {"a", "b", "c", "d", "e"};
    const TextDeviceLayout layout = layoutTextLines(lines, monospaced(), 100, 50);
    expectPieces(
        layout, {{0, 0, 0, "a"}, {0, 0, 14, "b"}, {1, 0, 0, "c"}, {1, 0, 14, "d"}, {2, 0, 0, "e"}});
    EXPECT_EQ(layout.pageCount, 3);

    // An empty line counts as 0 high: it breaks the page only past the bottom itself.
    const std::vector<std::string> withGap = {"a", "", "", "", "b"};
    // After "a" y is 14, and the three empty lines bring it to 26, 38 and 50. As 50 is not past
    // 50, "b" stays on page 0.
    expectPieces(layoutTextLines(withGap, monospaced(), 100, 50),
                 {{0, 0, 0, "a"}, {0, 0, 50, "b"}});
}

TEST(TextDevice, NoBlankPageAfterTheLastLine) {
    const std::vector<std::string> lines = {"a", "b"};
    const TextDeviceLayout layout = layoutTextLines(lines, monospaced(), 100, 50);
    // After "b" y is 28, past the limit of 22, but a new page is counted only when another line
    // needs it. No lines at all still count as one page.
    EXPECT_EQ(layout.pageCount, 1);
    EXPECT_EQ(layoutTextLines({}, monospaced(), 100, 50).pageCount, 1);
}

TEST(TextDevice, CarriageReturnDrawsAndMovesNothing) {
    const std::vector<std::string> lines = {"ab\rc"};
    expectPieces(layoutTextLines(lines, monospaced(), 1000, 1000), {{0, 0, 0, "abc"}});
}

} // namespace
} // namespace tonvera
