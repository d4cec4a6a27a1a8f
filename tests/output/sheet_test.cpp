/*
 * Checks the text sheet in two stages: sheetLines joins the label texts and the tab lines into
 * lines of UTF-8, and windowsTextFile turns those into the bytes of a CP1250 file with CRLF line
 * ends. Byte counts are checked after the conversion, where a Polish letter takes one byte instead
 * of two.
 */
#include "output/sheet.h"
#include "output/windows_text.h"
#include "support/expected_sheets.h"
#include "support/note_sets.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tonvera {
namespace {

using namespace test;

NoteFlags naturals() { return notes({A, B, C, D, E, F, G}); }

TEST(Sheet, IonianInCLineByLine) {
    const SheetLines lines = sheetLines({.scale = "Jońska",
                                         .key = "C",
                                         .intervals = "2 2 1 2 2 2 1 ",
                                         .notes = "A  B  C  D  E  F  G  "},
                                        buildTabLines(naturals()));
    SheetLines expected;
    std::copy(test::kIonianInCSheet.begin(), test::kIonianInCSheet.end(), expected.begin());
    EXPECT_EQ(lines, expected);

    const std::string bytes = windowsTextFile(lines);
    // The 635 bytes of a sheet with empty labels, plus 6 + 1 + 14 + 21 for the four label texts.
    EXPECT_EQ(bytes.size(), 677u);
    EXPECT_EQ(bytes.substr(0, 21), std::string("skala:       Jo\xF1ska\r\n"));
    // The first line takes 13 + 6 + 2 = 21 bytes and the second 13 + 1 + 2 = 16, so the third
    // header starts at 37.
    EXPECT_EQ(bytes.find("interwa\xB3y:"), 21u + 16u);
    EXPECT_NE(bytes.find("d\x9Fwi\xEAki:"), std::string::npos);
    EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
    EXPECT_NE(bytes.substr(0, 3), "\xEF\xBB\xBF") << "no byte-order mark";
}

TEST(Sheet, EmptyLabelsGiveBareHeadersAnd635Bytes) {
    const SheetLines lines = sheetLines({}, buildTabLines(NoteFlags{}));
    EXPECT_EQ(lines[0], "skala:       ");
    EXPECT_EQ(lines[1], "tonacja:     ");
    EXPECT_EQ(lines[2], "interwały:   ");
    EXPECT_EQ(lines[3], "dźwięki:     ");
    EXPECT_EQ(windowsTextFile(lines).size(), 635u);
}

TEST(Sheet, ColumnsOfMarksAndRulerLineUp) {
    const SheetLines lines = sheetLines({}, buildTabLines(naturals()));
    EXPECT_EQ(lines[5].size(), 79u);
    for (std::size_t s = 6; s < 12; ++s) {
        ASSERT_EQ(lines[s].size(), 80u);
        for (std::size_t k = 0; k <= 12; ++k) {
            // Three characters stand before the tab line, so fret k's mark is at 6k + 3 and its
            // number starts two columns further: 75 and 77 for fret 12.
            const char mark = lines[s][6 * k + 3];
            EXPECT_TRUE(mark == 'X' || mark == '-') << "line " << s << " fret " << k;
            EXPECT_EQ(lines[5].substr(6 * k + 5, std::to_string(k).size()), std::to_string(k));
        }
    }
    EXPECT_EQ(lines[6], lines[11]);
}

TEST(Sheet, LabelTextsAreKeptAsTheyStand) {
    const SheetLines lines = sheetLines(
        {.scale = " Węgierska ", .key = "G#", .intervals = "3 1 ", .notes = "  "}, TabLines{});
    EXPECT_EQ(lines[0], "skala:        Węgierska ");
    EXPECT_EQ(lines[3], "dźwięki:       ");
    EXPECT_EQ(toCp1250(lines[0]), "skala:        W\xEAgierska ");
    EXPECT_EQ(toCp1250("Żydowska"), "\xAFydowska");
}

} // namespace
} // namespace tonvera
