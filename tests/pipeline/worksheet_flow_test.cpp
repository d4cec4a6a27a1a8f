// The worksheet page's diagrams in rows, as text runs on a page: in their order, each whole on
// the paper and apart from the others, all at one scale that keeps them legible, or the page
// refused with how many of them it holds.

#include "pipeline/worksheet.h"
#include "pipeline/worksheet_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <random>
#include <string>
#include <vector>

namespace tonvera {
namespace {

constexpr double kSmallestTextMm = 6 * 25.4 / 72;
constexpr double kSmallestMarkMm = 4;
constexpr double kLargestScale = 0.2;
constexpr double kMarginMm = 10;
constexpr double kTolerance = 1e-6;

double numberAfter(std::string_view text, std::string_view label, std::size_t from = 0) {
    const std::size_t at = text.find(label, from);
    EXPECT_NE(at, std::string_view::npos) << label;
    if (at == std::string_view::npos) {
        return 0;
    }
    double value = 0;
    const char* begin = text.data() + at + label.size();
    std::from_chars(begin, text.data() + text.size(), value);
    return value;
}

/// What a diagram of the page draws, read back from its own document.
struct DrawnPart {
    double scale = 0;
    double smallestFont = 1e9; ///< in the diagram's units; a mark's name is set apart
    double smallestMarkRadius = 1e9;
};

DrawnPart drawnPart(const PagePart& part) {
    std::string_view svg = part.svg;
    svg = svg.substr(svg.find("<g class=\"diagram\""));
    DrawnPart drawn{.scale = numberAfter(svg, ") scale(")};
    // A mark's name of three letters ("Fis", "F##") is set smaller to stay inside its mark:
    // the mark is what must stay large enough.
    std::string rest;
    constexpr std::string_view kNote = "<g class=\"note";
    std::size_t from = 0;
    for (std::size_t at = svg.find(kNote); at != std::string_view::npos;
         at = svg.find(kNote, from)) {
        rest += svg.substr(from, at - from);
        from = svg.find("</g>", at) + 4;
        drawn.smallestMarkRadius =
            std::min(drawn.smallestMarkRadius, numberAfter(svg, "<circle r=\"", at));
    }
    rest += svg.substr(from);
    constexpr std::string_view kFont = "font-size=\"";
    for (std::size_t at = rest.find(kFont); at != std::string::npos;
         at = rest.find(kFont, at + 1)) {
        drawn.smallestFont = std::min(drawn.smallestFont, numberAfter(rest, kFont, at));
    }
    return drawn;
}

/// The page's diagrams in reading order, apart, inside the margins and under the name line,
/// at one legible scale; returns that scale.
double expectAWellLaidPage(const WorksheetPage& page, const Worksheet& worksheet) {
    const PaperSize paper = paperSize(worksheet.paper);
    const double nameLine = numberAfter(page.frame, "<line x1=\"52\" y1=\"");
    EXPECT_GT(nameLine, 0);
    EXPECT_EQ(page.diagrams.size(), worksheet.diagrams.size());
    EXPECT_EQ(page.capacity, static_cast<int>(worksheet.diagrams.size()));
    // A diagram wider than the paper at the least legible scale (a lying neck past fret 18 on
    // A4) is drawn as wide as the paper lets it; the page's scale is then that one, and it is
    // the legibility of such a page alone that gives way.
    const double contentWidth = paper.width - 2 * kMarginMm;
    bool tooLongToRead = false;
    double widestFits = kLargestScale;
    for (const PagePart& d : page.diagrams) {
        const DrawnPart drawn = drawnPart(d);
        const double ownWidth = d.width / drawn.scale;
        const double legible = std::max(kSmallestTextMm / drawn.smallestFont,
                                        drawn.smallestMarkRadius < 1e9
                                            ? kSmallestMarkMm / (2 * drawn.smallestMarkRadius)
                                            : 0.0);
        if (ownWidth * legible > contentWidth + kTolerance) {
            tooLongToRead = true;
        }
        widestFits = std::min(widestFits, contentWidth / ownWidth);
    }
    double scale = 0;
    for (std::size_t i = 0; i < page.diagrams.size(); ++i) {
        SCOPED_TRACE("diagram " + std::to_string(i + 1));
        const PagePart& d = page.diagrams[i];
        const DrawnPart drawn = drawnPart(d);
        if (i == 0) {
            scale = drawn.scale;
        }
        EXPECT_EQ(drawn.scale, scale) << "one scale for the whole page";
        EXPECT_LE(drawn.scale, kLargestScale);
        if (!tooLongToRead) {
            EXPECT_GE(drawn.smallestFont * drawn.scale, kSmallestTextMm - kTolerance);
            if (drawn.smallestMarkRadius < 1e9) {
                EXPECT_GE(2 * drawn.smallestMarkRadius * drawn.scale, kSmallestMarkMm - kTolerance);
            }
        }
        EXPECT_GE(d.x, kMarginMm - kTolerance);
        EXPECT_LE(d.x + d.width, paper.width - kMarginMm + kTolerance);
        EXPECT_GT(d.y, nameLine);
        EXPECT_LE(d.y + d.height, paper.height - kMarginMm + kTolerance);
        for (std::size_t j = 0; j < i; ++j) {
            const PagePart& e = page.diagrams[j];
            const bool apart = d.x >= e.x + e.width || e.x >= d.x + d.width ||
                               d.y >= e.y + e.height || e.y >= d.y + d.height;
            EXPECT_TRUE(apart) << "over diagram " << j + 1;
        }
        if (i > 0) {
            // Reading order: beside the one before in its row, or in a row below it.
            const PagePart& before = page.diagrams[i - 1];
            const bool besideIt = d.y == before.y && d.x >= before.x + before.width;
            const bool below = d.y >= before.y + before.height;
            EXPECT_TRUE(besideIt || below) << "out of order";
        }
    }
    if (tooLongToRead) {
        EXPECT_NEAR(scale, widestFits, 2e-3) << "as large as the paper's width lets it";
    }
    return scale;
}

Worksheet worksheetOf(const std::string& title, Paper paper,
                      const std::vector<std::string>& lines) {
    std::string text = "tonvera-worksheet 2\n";
    if (!title.empty()) {
        text += "title: " + title + "\n";
    }
    text += paper == Paper::A4 ? "paper: a4\n" : "paper: letter\n";
    for (const std::string& line : lines) {
        text += line + "\n";
    }
    return parseWorksheet(text);
}

/// A diagram of any kind the page takes, as a line of the worksheet file.
std::string randomDiagram(std::mt19937& random) {
    const auto pick = [&](const auto& from) {
        return from[std::uniform_int_distribution<std::size_t>(0, std::size(from) - 1)(random)];
    };
    const auto chance = [&](int percent) {
        return std::uniform_int_distribution<int>(1, 100)(random) <= percent;
    };
    constexpr const char* kModes[] = {"Jońska",   "Dorycka",       "Frygijska",
                                      "Lidyjska", "Miksolidyjska", "Eolska"};
    constexpr const char* kOthers[] = {"\"Pentatoniczna moll\"", "Blues", "Dur"};
    constexpr const char* kKeys[] = {"C", "G", "D", "A", "E", "F", "Bb", "Eb", "F#", "C#"};
    constexpr const char* kTunings[] = {"E,A,D,G",     "B,E,A,D,G",     "E,A,D,G,B,E",
                                        "D,A,D,G,B,E", "B,E,A,D,G,B,E", "F#,B,E,A,D,G,B,E"};
    std::string line;
    const int kind = std::uniform_int_distribution<int>(0, 3)(random);
    if (kind == 0) {
        line = "--blank";
    } else {
        line = std::string(kind == 1 ? pick(kOthers) : pick(kModes)) + " " + pick(kKeys);
    }
    if (kind == 1 || kind == 0) {
        const int first = std::uniform_int_distribution<int>(0, 15)(random);
        const int last = first + std::uniform_int_distribution<int>(3, 6)(random);
        line += " --frets " + std::to_string(first) + ".." + std::to_string(last);
    } else if (kind == 2) {
        line += " --frets " + std::to_string(std::uniform_int_distribution<int>(12, 24)(random));
    } else {
        line += " --three-per-string " +
                std::to_string(std::uniform_int_distribution<int>(1, 7)(random));
    }
    if (chance(30)) {
        line += std::string(" --tuning ") + pick(kTunings);
    }
    if (chance(30)) {
        line += " --vertical";
    }
    if (chance(20)) {
        line += " --left-handed";
    }
    if (kind != 0 && chance(20)) {
        line += " --labels intervals";
    }
    return line;
}

/// A diagram that draws: a fingering lies on the neck in some tunings only.
std::string drawableDiagram(std::mt19937& random) {
    for (;;) {
        const std::string line = randomDiagram(random);
        try {
            (void)layOutWorksheet(worksheetOf("", Paper::A4, {line}));
            return line;
        } catch (const RequestError&) {
        }
    }
}

TEST(WorksheetFlow, AnyMixOfDiagramsIsLaidOutWellOrRefusedWithHowManyFit) {
    std::mt19937 random(20261218);
    int placed = 0;
    int refused = 0;
    for (int sheet = 0; sheet < 300; ++sheet) {
        const int count = std::uniform_int_distribution<int>(1, 12)(random);
        std::vector<std::string> lines;
        for (int i = 0; i < count; ++i) {
            lines.push_back(drawableDiagram(random));
        }
        const std::string title = random() % 2 == 0 ? "Ćwiczenia" : "";
        const Paper paper = random() % 2 == 0 ? Paper::A4 : Paper::Letter;
        const Worksheet worksheet = worksheetOf(title, paper, lines);
        std::string trace = title + (paper == Paper::A4 ? " A4:" : " Letter:");
        for (const std::string& line : lines) {
            trace += "\n  " + line;
        }
        SCOPED_TRACE(trace);
        const WorksheetPage page = layOutWorksheet(worksheet);
        if (!page.svg.empty()) {
            ++placed;
            expectAWellLaidPage(page, worksheet);
            continue;
        }
        ++refused;
        ASSERT_GE(page.capacity, 0);
        ASSERT_LT(page.capacity, count);
        EXPECT_TRUE(page.diagrams.empty());
        // The diagrams the page is said to hold make a page, and one more does not.
        Worksheet held = worksheet;
        held.diagrams.resize(static_cast<std::size_t>(page.capacity));
        if (page.capacity > 0) {
            expectAWellLaidPage(layOutWorksheet(held), held);
        }
        held.diagrams.push_back(worksheet.diagrams[static_cast<std::size_t>(page.capacity)]);
        const WorksheetPage overfull = layOutWorksheet(held);
        EXPECT_TRUE(overfull.svg.empty());
        EXPECT_EQ(overfull.capacity, page.capacity);
    }
    // Both answers were put to the test.
    EXPECT_GT(placed, 50);
    EXPECT_GT(refused, 50);
}

TEST(WorksheetFlow, LessonsThatFitOneA4PageLegibly) {
    std::vector<std::string> sevenPositions;
    for (int degree = 1; degree <= 7; ++degree) {
        sevenPositions.push_back("Jońska G --vertical --three-per-string " +
                                 std::to_string(degree));
    }
    const struct {
        const char* what;
        std::vector<std::string> lines;
    } lessons[] = {
        {"four kinds of diagram",
         {"Dorycka A --frets 5..9", "Jońska G --three-per-string 1",
          "\"Pentatoniczna moll\" A --frets 0..12", "--blank --frets 0..4"}},
        {"the five boxes of a pentatonic scale and its whole neck",
         {"\"Pentatoniczna moll\" A --frets 4..8", "\"Pentatoniczna moll\" A --frets 7..10",
          "\"Pentatoniczna moll\" A --frets 9..13", "\"Pentatoniczna moll\" A --frets 12..15",
          "\"Pentatoniczna moll\" A --frets 14..17", "\"Pentatoniczna moll\" A --frets 0..12"}},
        {"the seven fingerings of a major scale, upright", sevenPositions},
        {"boxes alone",
         {"Dorycka A --frets 5..9", "Jońska C --frets 7..10", "Lidyjska F --frets 0..4",
          "Miksolidyjska D --frets 9..13"}},
    };
    for (const auto& lesson : lessons) {
        for (const std::string title : {"Lekcja", ""}) {
            SCOPED_TRACE(std::string(lesson.what) + (title.empty() ? "" : ", with a title"));
            const Worksheet worksheet = worksheetOf(title, Paper::A4, lesson.lines);
            const WorksheetPage page = layOutWorksheet(worksheet);
            ASSERT_FALSE(page.svg.empty()) << "holds " << page.capacity;
            expectAWellLaidPage(page, worksheet);
        }
    }
}

TEST(WorksheetFlow, SmallDiagramsAreDrawnLargeAndSideBySide) {
    const Worksheet boxes = worksheetOf(
        "Lekcja", Paper::A4, {"Dorycka A --frets 5..9", "\"Pentatoniczna moll\" A --frets 5..8"});
    const WorksheetPage page = layOutWorksheet(boxes);
    ASSERT_EQ(page.diagrams.size(), 2U);
    EXPECT_EQ(expectAWellLaidPage(page, boxes), kLargestScale);
    EXPECT_EQ(page.diagrams[0].y, page.diagrams[1].y) << "one row";
    // The row is centred.
    const PaperSize a4 = paperSize(Paper::A4);
    const double leftOver = page.diagrams[0].x;
    const double rightOver = a4.width - page.diagrams[1].x - page.diagrams[1].width;
    EXPECT_NEAR(leftOver, rightOver, 0.1);
}

} // namespace
} // namespace tonvera
