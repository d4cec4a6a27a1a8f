// The worksheet's items flowed as text runs on pages: in their order, each whole on its page
// and apart from the others, every diagram at one scale that keeps it legible, a page break
// honoured, the title and the name line on the first page alone and every page numbered.

#include "pipeline/worksheet.h"
#include "pipeline/worksheet_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <random>
#include <sstream>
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
    svg = svg.substr(0, svg.find("<g class=\"caption\""));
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

/// Where each part lies, which page it is on, and the scale of the diagrams.
struct PlacedPart {
    std::size_t page = 0;
    const PagePart* part = nullptr;
};

bool isDiagram(const PagePart& part) {
    return part.svg.find("<g class=\"diagram\"") != std::string::npos;
}

/// The pages well laid: every part inside its page's margins (below the name line on the
/// first), apart from the others on its page, in the items' order; every diagram at one legible
/// scale; every item placed, a paragraph's lines all of them; the title and the name line on
/// the first page alone; each page numbered when there are several. Returns the scale.
double expectWellLaidPages(const WorksheetPages& laid, const Worksheet& worksheet) {
    const PaperSize paper = pageSize(worksheet.setup());
    EXPECT_EQ(laid.size.width, paper.width);
    EXPECT_FALSE(laid.pages.empty());
    std::vector<PlacedPart> placed;
    const std::size_t count = laid.pages.size();
    for (std::size_t p = 0; p < count; ++p) {
        SCOPED_TRACE("page " + std::to_string(p + 1));
        const WorksheetPage& page = laid.pages[p];
        const bool named = page.frame.find("Imię i nazwisko") != std::string::npos;
        EXPECT_EQ(named, p == 0) << "the name line on the first page alone";
        EXPECT_EQ(page.frame.find("class=\"title\"") != std::string::npos,
                  p == 0 && !worksheet.title.empty());
        const std::string number =
            ">" + std::to_string(p + 1) + "/" + std::to_string(count) + "</text>";
        EXPECT_EQ(page.frame.find(number) != std::string::npos, count > 1) << number;
        const double top = p == 0 ? numberAfter(page.frame, "<line x1=\"52\" y1=\"") : kMarginMm;
        for (std::size_t i = 0; i < page.parts.size(); ++i) {
            const PagePart& d = page.parts[i];
            EXPECT_GE(d.x, kMarginMm - kTolerance);
            EXPECT_LE(d.x + d.width, paper.width - kMarginMm + kTolerance);
            EXPECT_GE(d.y, top - kTolerance);
            EXPECT_LE(d.y + d.height, paper.height - kMarginMm + kTolerance);
            for (std::size_t j = 0; j < i; ++j) {
                const PagePart& e = page.parts[j];
                const bool apart = d.x >= e.x + e.width || e.x >= d.x + d.width ||
                                   d.y >= e.y + e.height || e.y >= d.y + d.height;
                EXPECT_TRUE(apart) << "part " << i + 1 << " over part " << j + 1;
            }
            if (i > 0) {
                // Reading order: beside the one before in its row, or in a row below it.
                const PagePart& before = page.parts[i - 1];
                const bool besideIt = d.y == before.y && d.x >= before.x + before.width;
                const bool below = d.y >= before.y + before.height;
                EXPECT_TRUE(besideIt || below) << "out of order";
            }
            placed.push_back({p, &d});
        }
    }
    // Every item in its order, a diagram once, a paragraph's lines in one or more parts.
    int lastItem = -1;
    for (const PlacedPart& p : placed) {
        EXPECT_GE(p.part->item, lastItem) << "items in the file's order";
        const auto item = static_cast<std::size_t>(p.part->item);
        if (std::holds_alternative<DiagramRequest>(worksheet.items[item])) {
            EXPECT_GT(p.part->item, lastItem) << "a diagram is placed once";
            EXPECT_TRUE(isDiagram(*p.part));
        }
        lastItem = p.part->item;
    }
    for (std::size_t i = 0; i < worksheet.items.size(); ++i) {
        const auto partsOf = std::count_if(placed.begin(), placed.end(), [i](const PlacedPart& p) {
            return p.part->item == static_cast<int>(i);
        });
        if (std::holds_alternative<PageBreak>(worksheet.items[i])) {
            EXPECT_EQ(partsOf, 0);
            // The items after a break start on a later page than those before it.
            const auto before =
                std::find_if(placed.rbegin(), placed.rend(), [i](const PlacedPart& p) {
                    return p.part->item < static_cast<int>(i);
                });
            const auto after = std::find_if(placed.begin(), placed.end(), [i](const PlacedPart& p) {
                return p.part->item > static_cast<int>(i);
            });
            if (before != placed.rend() && after != placed.end()) {
                EXPECT_GT(after->page, before->page) << "page break after item " << i;
            }
        } else {
            EXPECT_GE(partsOf, 1) << "item " << i << " placed";
        }
        if (const auto* text = std::get_if<WorksheetText>(&worksheet.items[i])) {
            // Every word of the paragraph, in its order, over its parts.
            std::string drawn;
            for (const PlacedPart& p : placed) {
                if (p.part->item != static_cast<int>(i)) {
                    continue;
                }
                for (std::size_t at = p.part->svg.find("<text "); at != std::string::npos;
                     at = p.part->svg.find("<text ", at + 1)) {
                    const std::size_t from = p.part->svg.find('>', at) + 1;
                    drawn +=
                        p.part->svg.substr(from, p.part->svg.find("</text>", from) - from) + ' ';
                }
            }
            std::string words;
            std::istringstream in(text->text);
            for (std::string w; in >> w;) {
                words += w + ' ';
            }
            EXPECT_EQ(drawn, words);
        }
    }
    // One legible scale for every diagram on every page.
    double scale = 0;
    bool tooLongToRead = false;
    for (const PlacedPart& p : placed) {
        if (!isDiagram(*p.part)) {
            continue;
        }
        const DrawnPart drawn = drawnPart(*p.part);
        if (scale == 0) {
            scale = drawn.scale;
        }
        EXPECT_EQ(drawn.scale, scale) << "one scale for the whole worksheet";
        EXPECT_NEAR(drawn.scale, laid.scale, 5e-5);
        EXPECT_LE(drawn.scale, kLargestScale);
        const double legible = std::max(kSmallestTextMm / drawn.smallestFont,
                                        drawn.smallestMarkRadius < 1e9
                                            ? kSmallestMarkMm / (2 * drawn.smallestMarkRadius)
                                            : 0.0);
        tooLongToRead = tooLongToRead || drawn.scale < legible - kTolerance;
    }
    if (tooLongToRead) {
        // Only a diagram too large for the paper at the least legible scale may make it smaller:
        // then one of them fills the page's width or height.
        bool fills = false;
        for (const PlacedPart& p : placed) {
            fills = fills || p.part->width > paper.width - 2 * kMarginMm - 1 ||
                    p.part->height > paper.height - 2 * kMarginMm - 15;
        }
        EXPECT_TRUE(fills) << "smaller than legible only where the paper is too small";
    }
    // Captions and paragraphs are set no smaller than the diagrams' lettering may be.
    for (const WorksheetPage& page : laid.pages) {
        for (const std::string_view kind :
             {"<g class=\"caption\" font-size=\"", "<g class=\"text\" font-size=\""}) {
            for (std::size_t at = page.svg.find(kind); at != std::string::npos;
                 at = page.svg.find(kind, at + 1)) {
                EXPECT_GE(numberAfter(page.svg, kind, at), kSmallestTextMm);
            }
        }
    }
    return scale;
}

Worksheet worksheetOf(const std::string& title, Paper paper, const std::vector<std::string>& lines,
                      bool landscape = false) {
    std::string text = "tonvera-worksheet 2\n";
    if (!title.empty()) {
        text += "title: " + title + "\n";
    }
    text += paper == Paper::A4 ? "paper: a4" : "paper: letter";
    text += landscape ? " landscape\n" : "\n";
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
    if (chance(30)) {
        constexpr const char* kCaptions[] = {
            "Pozycja 1", "ćwiczenie 3", "\"Zagraj w górę i w dół, potem od drugiego stopnia\"",
            "Wszystkie dźwięki skali na całym gryfie, od progu zerowego"};
        line += std::string(" --caption \"") + pick(kCaptions) + "\"";
    }
    return line;
}

/// A diagram that draws: a fingering lies on the neck in some tunings only.
std::string drawableDiagram(std::mt19937& random) {
    for (;;) {
        const std::string line = randomDiagram(random);
        try {
            (void)readWorksheet("tonvera-worksheet 2\n" + line + "\n");
            return line;
        } catch (const WorksheetFileError&) {
        }
    }
}

/// Any item: mostly diagrams, some paragraphs of a few words to many lines, some page breaks.
std::string randomItem(std::mt19937& random) {
    const int kind = std::uniform_int_distribution<int>(1, 100)(random);
    if (kind <= 8) {
        return "---";
    }
    if (kind <= 22) {
        constexpr const char* kWords[] = {
            "Zagraj",     "każdą",   "pozycję",  "w",       "górę",
            "i",          "dół,",    "metronom", "60",      "uderzeń",
            "na",         "minutę.", "Nazwij",   "dźwięki", "Wiśniewski-Żółkiewska",
            "(Ćwiczenie)"};
        const int words = std::uniform_int_distribution<int>(1, kind <= 10 ? 900 : 40)(random);
        std::string line = "text:";
        for (int w = 0; w < words; ++w) {
            line += ' ';
            line += kWords[std::uniform_int_distribution<std::size_t>(0, std::size(kWords) -
                                                                             1)(random)];
        }
        return line;
    }
    return drawableDiagram(random);
}

TEST(WorksheetFlow, AnyMixOfItemsIsLaidOutWellOnPages) {
    std::mt19937 random(20261218);
    int severalPages = 0;
    for (int sheet = 0; sheet < 200; ++sheet) {
        const int count = std::uniform_int_distribution<int>(1, 30)(random);
        std::vector<std::string> lines;
        for (int i = 0; i < count; ++i) {
            lines.push_back(randomItem(random));
        }
        const std::string title = random() % 2 == 0 ? "Ćwiczenia" : "";
        const Paper paper = random() % 2 == 0 ? Paper::A4 : Paper::Letter;
        const bool landscape = random() % 4 == 0;
        const Worksheet worksheet = worksheetOf(title, paper, lines, landscape);
        std::string trace =
            title + (paper == Paper::A4 ? " A4" : " Letter") + (landscape ? " landscape:" : ":");
        for (const std::string& line : lines) {
            trace += "\n  " + line.substr(0, 80);
        }
        SCOPED_TRACE(trace);
        const WorksheetPages laid = layOutWorksheet(worksheet);
        severalPages += laid.pages.size() > 1 ? 1 : 0;
        expectWellLaidPages(laid, worksheet);
    }
    EXPECT_GT(severalPages, 40) << "pages were put to the test";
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
         {"\"Pentatoniczna moll\" A --positions", "\"Pentatoniczna moll\" A --frets 0..12"}},
        {"the seven fingerings of a major scale, upright", sevenPositions},
        {"the seven positions of a major scale, upright, with captions",
         {"Jońska G --vertical --positions --caption Pozycja"}},
        {"eight boxes",
         {"Dorycka A --frets 5..9", "Jońska C --frets 7..10", "Lidyjska F --frets 0..4",
          "Miksolidyjska D --frets 9..13", "Dorycka A --frets 5..9", "Jońska C --frets 7..10",
          "Lidyjska F --frets 0..4", "Miksolidyjska D --frets 9..13"}},
    };
    for (const auto& lesson : lessons) {
        for (const std::string title : {"Lekcja", ""}) {
            SCOPED_TRACE(std::string(lesson.what) + (title.empty() ? "" : ", with a title"));
            const Worksheet worksheet = worksheetOf(title, Paper::A4, lesson.lines);
            const WorksheetPages laid = layOutWorksheet(worksheet);
            EXPECT_EQ(laid.pages.size(), 1U);
            const double scale = expectWellLaidPages(laid, worksheet);
            EXPECT_GE(scale * 12, kSmallestTextMm - kTolerance) << "legible";
        }
    }
}

TEST(WorksheetFlow, SmallDiagramsAreDrawnLargeAndSideBySide) {
    const Worksheet boxes = worksheetOf(
        "Lekcja", Paper::A4, {"Dorycka A --frets 5..9", "\"Pentatoniczna moll\" A --frets 5..8"});
    const WorksheetPages laid = layOutWorksheet(boxes);
    ASSERT_EQ(laid.pages.size(), 1U);
    const std::vector<PagePart>& parts = laid.pages[0].parts;
    ASSERT_EQ(parts.size(), 2U);
    EXPECT_EQ(expectWellLaidPages(laid, boxes), kLargestScale);
    EXPECT_EQ(parts[0].y, parts[1].y) << "one row";
    // The row is centred.
    const PaperSize a4 = paperSize(Paper::A4);
    EXPECT_NEAR(parts[0].x, a4.width - parts[1].x - parts[1].width, 0.1);
}

TEST(WorksheetFlow, ABreakAtTheStartOrTwiceLeavesNoBlankPage) {
    const Worksheet worksheet = worksheetOf(
        "", Paper::A4,
        {"---", "Dorycka A --frets 5..9", "---", "---", "Jońska C --frets 7..10", "---"});
    const WorksheetPages laid = layOutWorksheet(worksheet);
    ASSERT_EQ(laid.pages.size(), 2U);
    EXPECT_EQ(laid.pages[0].parts.size(), 1U);
    EXPECT_EQ(laid.pages[1].parts.size(), 1U);
    expectWellLaidPages(laid, worksheet);
}

TEST(WorksheetFlow, LandscapeTurnsThePaper) {
    const Worksheet worksheet = worksheetOf("", Paper::Letter, {"Dorycka A"}, true);
    const WorksheetPages laid = layOutWorksheet(worksheet);
    EXPECT_GT(laid.size.width, laid.size.height);
    EXPECT_NE(laid.pages[0].svg.find("width=\"279.4mm\" height=\"215.9mm\""), std::string::npos);
    expectWellLaidPages(laid, worksheet);
}

} // namespace
} // namespace tonvera
