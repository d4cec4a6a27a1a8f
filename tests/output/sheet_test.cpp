#include "output/sheet.h"
#include "output/windows_text.h"
#include "support/note_sets.h"

#include <gtest/gtest.h>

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
    const SheetLines expected = {
        "skala:       Jońska",
        "tonacja:     C",
        "interwały:   2 2 1 2 2 2 1 ",
        "dźwięki:     A  B  C  D  E  F  G  ",
        "",
        "     0     1     2     3     4     5     6     7     8     9     10    11    12",
        "E  X||---X-|-----|---X-|-----|---X-|-----|---X-|---X-|-----|---X-|-----|---X-|--",
        "B  X||---X-|-----|---X-|-----|---X-|---X-|-----|---X-|-----|---X-|-----|---X-|--",
        "G  X||-----|---X-|-----|---X-|---X-|-----|---X-|-----|---X-|---X-|-----|---X-|--",
        "D  X||-----|---X-|---X-|-----|---X-|-----|---X-|-----|---X-|---X-|-----|---X-|--",
        "A  X||-----|---X-|---X-|-----|---X-|-----|---X-|---X-|-----|---X-|-----|---X-|--",
        "E  X||---X-|-----|---X-|-----|---X-|-----|---X-|---X-|-----|---X-|-----|---X-|--",
    };
    EXPECT_EQ(lines, expected);

    const std::string bytes = windowsTextFile(lines);
    EXPECT_EQ(bytes.size(), 677u);
    EXPECT_EQ(bytes.substr(0, 21), std::string("skala:       Jo\xF1ska\r\n"));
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

TEST(Cp1250, RefusesWhatItCannotEncodeAndNamesIt) {
    Cp1250Encoder encoder;
    try {
        (void)encoder.encode("ok \xE2\x99\xAA no"); // a musical note sign
        FAIL() << "a character outside the code page was accepted";
    } catch (const EncodingError& e) {
        EXPECT_NE(std::string(e.what()).find("\xE2\x99\xAA"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("byte 3"), std::string::npos) << e.what();
    }
    EXPECT_THROW(encoder.encode("bad \xC5"), EncodingError) << "a cut-off sequence";
    EXPECT_THROW(encoder.encode("bad \xFF x"), EncodingError);
    // The encoder stays usable after a failure.
    EXPECT_EQ(encoder.encode("ąćęłńóśźż ĄĆĘŁŃÓŚŹŻ"),
              "\xB9\xE6\xEA\xB3\xF1\xF3\x9C\x9F\xBF \xA5\xC6\xCA\xA3\xD1\xD3\x8C\x8F\xAF");
    EXPECT_EQ(encoder.encode(""), "");
}

} // namespace
} // namespace tonvera
