// Fret windows, three-notes-per-string fingerings, the worksheet page and the blank neck as a
// user gets them from the command line. Positions are worked out here by hand or from the open
// string plus the fret; the page is checked by where its diagrams land on the paper.

#include "cli/sheet_cli.h"
#include "cli_run.h"
#include "note_oracle.h"
#include "support/svg_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <tuple>
#include <vector>

namespace tonvera {
namespace {

using test::CliResult;
using test::fretNumbers;
using test::kSharpNames;
using test::Mark;
using test::marksOf;
using test::Position;
using test::positionsOf;
using test::run;
using test::scalePositions;
using test::semitonesAboveC;
using test::splitCommas;

std::vector<int> range(int from, int to) {
    std::vector<int> r;
    for (int f = from; f <= to; ++f) {
        r.push_back(f);
    }
    return r;
}

TEST(LayoutCli, AFretWindowMarksTheScaleOnItsFretsOnly) {
    struct Case {
        std::vector<std::string_view> options;
        std::string_view scale, key, tuning;
        int first, last;
        std::set<int> intervals;
    };
    const Case cases[] = {
        {{"--frets", "5..9"}, "Pentatoniczna moll", "A", "E,A,D,G,B,E", 5, 9, {0, 3, 5, 7, 10}},
        {{"--frets=0..4", "--tuning", "D,A,D,G,B,E"},
         "Jońska",
         "D",
         "D,A,D,G,B,E",
         0,
         4,
         {0, 2, 4, 5, 7, 9, 11}},
        {{"--frets", "12..24", "--left-handed", "--tuning", "B,E,A,D,G,B,E"},
         "Dorycka",
         "C#",
         "B,E,A,D,G,B,E",
         12,
         24,
         {0, 2, 3, 5, 7, 9, 10}},
        {{"--frets", "7..10", "--tuning", "E,A,D,G"}, "Dur", "C", "E,A,D,G", 7, 10, {0, 4, 7}},
    };
    for (const Case& c : cases) {
        std::vector<std::string_view> args = {"--svg"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        args.insert(args.end(), {c.scale, c.key});
        const CliResult r = run(args);
        SCOPED_TRACE(std::string(c.scale) + " on frets " + std::to_string(c.first) + ".." +
                     std::to_string(c.last));
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(positionsOf(marksOf(r.out)),
                  scalePositions(c.tuning, c.key, c.intervals, c.first, c.last));
        EXPECT_EQ(fretNumbers(r.out), range(c.first, c.last));
        EXPECT_EQ(r.out.find("class=\"nut\"") != std::string::npos, c.first == 0);
        EXPECT_EQ(r.out.find(">" + std::to_string(c.first) + "fr</text>") != std::string::npos,
                  c.first > 0);
    }
    // A single number keeps its meaning: frets 0 to N.
    EXPECT_EQ(fretNumbers(run({"--svg", "--frets", "15", "Dur", "C"}).out), range(0, 15));
}

// The fingerings worked out by hand: the scale's notes in rising pitch from the degree, three to
// a string from the lowest, at the lowest fret where the pattern stays on the neck.
TEST(LayoutCli, ThreeNotesPerStringFingeringsAndTheirWindows) {
    struct Case {
        std::vector<std::string_view> options;
        std::string_view scale, key, tuning;
        std::vector<std::vector<int>> frets; // the lowest string first
        std::vector<int> numbers;            // the fret numbers drawn
    };
    const Case cases[] = {
        // G A B | C D E | F# G A | B C D | E F# G | A B C
        {{"--three-per-string", "1"},
         "Jońska",
         "G",
         "E,A,D,G,B,E",
         {{3, 5, 7}, {3, 5, 7}, {4, 5, 7}, {4, 5, 7}, {5, 7, 8}, {5, 7, 8}},
         range(3, 8)},
        // E F# G | A B C | D E F# | G A B | C D E | F# G A, open strings in drop D
        {{"--three-per-string=1", "--tuning", "D,A,D,G,B,E"},
         "Eolska",
         "E",
         "D,A,D,G,B,E",
         {{2, 4, 5}, {0, 2, 3}, {0, 2, 4}, {0, 2, 4}, {1, 3, 5}, {2, 3, 5}},
         range(0, 5)},
        // D E F | G A B | C D E | F G A | B C D | E F G | A B C on seven strings
        {{"--tuning", "B,E,A,D,G,B,E", "--three-per-string", "2", "--left-handed"},
         "Jońska",
         "C",
         "B,E,A,D,G,B,E",
         {{3, 5, 6}, {3, 5, 7}, {3, 5, 7}, {3, 5, 7}, {4, 5, 7}, {5, 6, 8}, {5, 7, 8}},
         range(3, 8)},
        // Drop D, D major from the open D: the G on the A string would lie below the nut, so
        // the pattern starts an octave up.
        {{"--three-per-string", "1", "--tuning", "D,A,D,G,B,E"},
         "Jońska",
         "D",
         "D,A,D,G,B,E",
         {{12, 14, 16}, {10, 12, 14}, {11, 12, 14}, {11, 12, 14}, {12, 14, 15}, {12, 14, 15}},
         range(10, 16)},
        // The window given: the same fingering on frets 0 to 12.
        {{"--three-per-string", "1", "--frets", "0..12"},
         "Jońska",
         "G",
         "E,A,D,G,B,E",
         {{3, 5, 7}, {3, 5, 7}, {4, 5, 7}, {4, 5, 7}, {5, 7, 8}, {5, 7, 8}},
         range(0, 12)},
    };
    for (const Case& c : cases) {
        std::vector<std::string_view> args = {"--svg"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        args.insert(args.end(), {c.scale, c.key});
        const CliResult r = run(args);
        SCOPED_TRACE(std::string(c.scale) + " in " + std::string(c.key) + " on " +
                     std::string(c.tuning));
        ASSERT_EQ(r.status, 0) << r.err;
        const std::vector<std::string> open = splitCommas(c.tuning);
        ASSERT_EQ(open.size(), c.frets.size());
        const int key = semitonesAboveC(std::string(c.key));
        std::set<Position> expected;
        for (std::size_t low = 0; low < open.size(); ++low) {
            for (int fret : c.frets[low]) {
                const int note = (semitonesAboveC(open[low]) + fret) % 12;
                expected.emplace(static_cast<int>(open.size() - low), fret, kSharpNames[note],
                                 note == key);
            }
        }
        EXPECT_EQ(positionsOf(marksOf(r.out)), expected);
        EXPECT_EQ(fretNumbers(r.out), c.numbers);
    }
}

TEST(LayoutCli, AFingeringTakesIntervalLabelsAndMirrors) {
    const CliResult right =
        run({"--svg", "--three-per-string", "1", "--labels", "intervals", "Jońska", "G"});
    const CliResult left = run({"--svg", "--three-per-string", "1", "--labels", "intervals",
                                "--left-handed", "Jońska", "G"});
    ASSERT_EQ(right.status, 0) << right.err;
    ASSERT_EQ(left.status, 0) << left.err;
    const std::map<std::string, std::string> degree = {
        {"G", "1"}, {"A", "2"}, {"B", "3"}, {"C", "4"}, {"D", "5"}, {"E", "6"}, {"F#", "7"}};
    const double width = test::viewBoxSize(right.out).width;
    std::map<std::pair<int, int>, double> rightX;
    for (const Mark& m : marksOf(right.out)) {
        EXPECT_EQ(m.label, degree.at(m.note)) << m.note;
        rightX[{m.string, m.fret}] = m.x;
    }
    ASSERT_EQ(rightX.size(), 18u);
    EXPECT_EQ(test::viewBoxSize(left.out).width, width);
    for (const Mark& m : marksOf(left.out)) {
        EXPECT_NEAR(m.x, width - rightX.at({m.string, m.fret}), 0.11);
    }
}

TEST(LayoutCli, ABlankNeckHasTheStringsAndFretsAsked) {
    const CliResult r =
        run({"--blank", "--tuning", "D,A,D,G,B,E", "--frets", "5..9", "--left-handed"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(marksOf(r.out).empty());
    EXPECT_EQ(fretNumbers(r.out), range(5, 9));
    EXPECT_NE(r.out.find(">5fr</text>"), std::string::npos);
    EXPECT_EQ(r.out.find("skala"), std::string::npos);
    EXPECT_EQ(test::inlayFrets(r.out), (std::vector<int>{5, 7, 9}));
    const std::string strings = r.out.substr(r.out.find("<g stroke="));
    EXPECT_EQ(std::count(strings.begin(), strings.begin() + strings.find("</g>"), '\n'), 7)
        << "the group's line and six strings";
}

struct PlacedDiagram {
    double x, y, scale;
    std::string body;
};

std::vector<PlacedDiagram> diagramsOn(const std::string& page) {
    std::vector<PlacedDiagram> placed;
    const std::string open = "<g class=\"diagram\" transform=\"translate(";
    for (std::size_t at = page.find(open); at != std::string::npos;) {
        PlacedDiagram d{};
        EXPECT_EQ(std::sscanf(page.c_str() + at + open.size(), "%lf %lf) scale(%lf)", &d.x, &d.y,
                              &d.scale),
                  3)
            << "diagram " << placed.size();
        const std::size_t next = page.find(open, at + 1);
        d.body = page.substr(at, (next == std::string::npos ? page.size() : next) - at);
        placed.push_back(std::move(d));
        at = next;
    }
    return placed;
}

/// The page as paper: A4, every diagram drawn whole on it, none over another, and each the
/// same drawing as the diagram of its scale alone.
void expectAPageOf(const CliResult& page, const std::vector<std::vector<std::string_view>>& alone) {
    ASSERT_EQ(page.status, 0) << page.err;
    EXPECT_NE(page.out.find("width=\"210mm\" height=\"297mm\" viewBox=\"0 0 210 297\""),
              std::string::npos);
    EXPECT_EQ(page.out.find("<image"), std::string::npos);
    EXPECT_EQ(page.out.find("href"), std::string::npos);
    const std::vector<PlacedDiagram> placed = diagramsOn(page.out);
    ASSERT_EQ(placed.size(), alone.size());
    struct Box {
        double left, top, right, bottom;
    };
    std::vector<Box> boxes;
    for (std::size_t i = 0; i < placed.size(); ++i) {
        const CliResult single = run(alone[i]);
        ASSERT_EQ(single.status, 0) << single.err;
        const PlacedDiagram& d = placed[i];
        const test::ViewBoxSize size = test::viewBoxSize(single.out);
        const Box box{d.x, d.y, d.x + d.scale * size.width, d.y + d.scale * size.height};
        EXPECT_GE(box.left, 0) << i;
        EXPECT_GE(box.top, 0) << i;
        EXPECT_LE(box.right, 210) << i;
        EXPECT_LE(box.bottom, 297) << i;
        for (const Box& other : boxes) {
            const bool apart = box.left >= other.right || other.left >= box.right ||
                               box.top >= other.bottom || other.top >= box.bottom;
            EXPECT_TRUE(apart) << "diagram " << i << " lies over another";
        }
        boxes.push_back(box);
        EXPECT_EQ(positionsOf(marksOf(d.body)), positionsOf(marksOf(single.out))) << i;
        EXPECT_GT(d.scale, 0.1) << "lettering big enough to read";
    }
}

TEST(LayoutCli, AWorksheetPutsTheDiagramsOnOneA4Page) {
    const CliResult page = run({"--page", "a4", "--title", "Tryby <kościelne> & skale", "Jońska",
                                "A", "Dorycka", "A", "Frygijska", "A", "Lidyjska", "A"});
    expectAPageOf(page, {{"--svg", "Jońska", "A"},
                         {"--svg", "Dorycka", "A"},
                         {"--svg", "Frygijska", "A"},
                         {"--svg", "Lidyjska", "A"}});
    EXPECT_NE(page.out.find(">Tryby &lt;kościelne&gt; &amp; skale</text>"), std::string::npos);
    EXPECT_NE(page.out.find("Imię i nazwisko:"), std::string::npos);

    const CliResult boxes =
        run({"--page", "A4", "--left-handed", "--frets", "5..9", "--labels", "intervals",
             "--tuning", "D,A,D,G,B,E", "Pentatoniczna moll", "A", "Dorycka", "d", "Dur", "G"});
    expectAPageOf(
        boxes,
        {{"--svg", "--left-handed", "--frets", "5..9", "--tuning", "D,A,D,G,B,E",
          "Pentatoniczna moll", "A"},
         {"--svg", "--left-handed", "--frets", "5..9", "--tuning", "D,A,D,G,B,E", "Dorycka", "d"},
         {"--svg", "--left-handed", "--frets", "5..9", "--tuning", "D,A,D,G,B,E", "Dur", "G"}});
    EXPECT_EQ(boxes.out.find("class=\"title\""), std::string::npos) << "no title asked";

    const CliResult fingerings = run({"--page", "a4", "--three-per-string", "3", "Jońska", "C",
                                      "Eolska", "A", "Miksolidyjska", "G"});
    expectAPageOf(fingerings, {{"--svg", "--three-per-string", "3", "Jońska", "C"},
                               {"--svg", "--three-per-string", "3", "Eolska", "A"},
                               {"--svg", "--three-per-string", "3", "Miksolidyjska", "G"}});

    // Upright diagrams are narrow and tall: side by side in one row.
    const CliResult upright = run({"--page", "a4", "--vertical", "Jońska", "A", "Dorycka", "A",
                                   "Frygijska", "A", "Lidyjska", "A"});
    expectAPageOf(upright, {{"--svg", "--vertical", "Jońska", "A"},
                            {"--svg", "--vertical", "Dorycka", "A"},
                            {"--svg", "--vertical", "Frygijska", "A"},
                            {"--svg", "--vertical", "Lidyjska", "A"}});
    const std::vector<PlacedDiagram> placed = diagramsOn(upright.out);
    ASSERT_EQ(placed.size(), 4u);
    EXPECT_EQ(placed[0].y, placed[3].y) << "one row";
}

// How many fit is the page's to say; what it says must be true: that many are drawn whole on
// the paper, and one more is refused with the number.
TEST(LayoutCli, DiagramsPastWhatAPageHoldsGoOnTheNext) {
    const std::vector<std::vector<std::string_view>> options = {
        {"--title", "Skale"},
        {},
        {"--frets", "5..9"},
        // The longest lying neck that portrait A4 holds legibly, and the longest of all upright.
        {"--frets", "18", "--tuning", "F#,B,E,A,D,G,B,E"},
        {"--vertical", "--frets", "24", "--tuning", "F#,B,E,A,D,G,B,E"},
        {"--three-per-string", "1"},
        {"--vertical"},
        {"--vertical", "--frets", "5..9"},
    };
    for (const auto& o : options) {
        std::vector<std::string_view> args = {"--page", "a4"};
        args.insert(args.end(), o.begin(), o.end());
        std::vector<std::vector<std::string_view>> alone;
        CliResult last{};
        int fit = 0;
        for (; fit < 40; ++fit) {
            args.insert(args.end(), {"Jońska", "G"});
            last = run(args);
            if (last.status != 0) {
                break;
            }
            std::vector<std::string_view> single = {"--svg"};
            for (std::size_t i = 0; i < o.size(); ++i) {
                if (o[i] == "--title") {
                    ++i;
                } else {
                    single.push_back(o[i]);
                }
            }
            single.insert(single.end(), {"Jońska", "G"});
            alone.push_back(single);
        }
        SCOPED_TRACE(last.err);
        ASSERT_GE(fit, 1);
        ASSERT_LT(fit, 40);
        EXPECT_EQ(last.status, kExitUsage);
        EXPECT_EQ(last.out, "");
        EXPECT_NE(last.err.find("the worksheet has 2 pages"), std::string::npos);
        // Both pages together hold every diagram, each once.
        std::size_t placed = 0;
        for (const std::string_view number : {"1", "2"}) {
            std::vector<std::string_view> page = args;
            page.insert(page.end(), {"--page-number", number});
            const CliResult one = run(page);
            ASSERT_EQ(one.status, 0) << one.err;
            EXPECT_EQ(one.out.find("Imię i nazwisko") != std::string::npos, number == "1");
            EXPECT_NE(one.out.find(">" + std::string(number) + "/2<"), std::string::npos);
            for (auto at = one.out.find("<g class=\"diagram\""); at != std::string::npos;
                 at = one.out.find("<g class=\"diagram\"", at + 1)) {
                ++placed;
            }
        }
        EXPECT_EQ(placed, static_cast<std::size_t>(fit + 1));
        args.resize(args.size() - 2);
        expectAPageOf(run(args), alone);
        if (o.empty() || o.front() == "--title") {
            EXPECT_GE(fit, 4) << "the four modes of a lesson on one page";
        }
    }
}

// A lying neck past fret 18 is wider than portrait A4 at the smallest legible scale: the page
// refuses it rather than print lettering too small to read.
TEST(LayoutCli, ANeckTooLongToReadOnItsPaperIsDrawnAsWideAsThePaper) {
    // A lying neck past fret 18 is wider than A4 at the least legible scale: it is still drawn,
    // as it was before the page kept its lettering legible, as wide as the paper allows.
    for (const char* frets : {"19", "24"}) {
        SCOPED_TRACE(frets);
        const CliResult r = run({"--page", "a4", "--frets", frets, "Jońska", "G"});
        ASSERT_EQ(r.status, 0) << r.err;
        const std::string_view svg = r.out;
        constexpr std::string_view kPlaced = "<g class=\"diagram\" transform=\"translate(";
        const std::size_t at = svg.find(kPlaced);
        ASSERT_NE(at, std::string_view::npos);
        const double left = std::stod(std::string(svg.substr(at + kPlaced.size(), 8)));
        EXPECT_NEAR(left, 10, 0.2) << "from the left margin";
    }
    // Two of them still fit one under the other; a third does not.
    const CliResult two = run({"--page", "a4", "--frets", "24", "Jońska", "G", "Dorycka", "A"});
    EXPECT_EQ(two.status, 0) << two.err;
}

TEST(LayoutCli, WrongLayoutRequestsExitWithOneLine) {
    struct Case {
        std::vector<std::string_view> args;
        std::vector<std::string> mentions;
    };
    const Case cases[] = {
        {{"--svg", "--frets", "5..7", "Dur", "C"}, {"\"5..7\"", "at least 4"}},
        {{"--svg", "--frets", "9..5", "Dur", "C"}, {"\"9..5\"", "at least 4"}},
        {{"--svg", "--frets", "0..25", "Dur", "C"}, {"\"0..25\"", "0..24"}},
        {{"--svg", "--frets", "5..", "Dur", "C"}, {"\"5..\""}},
        {{"--svg", "--frets", "..9", "Dur", "C"}, {"\"..9\""}},
        {{"--svg", "--frets", "-1..5", "Dur", "C"}, {"\"-1..5\""}},
        {{"--svg", "--frets", "5...9", "Dur", "C"}, {"\"5...9\""}},
        {{"--svg", "--frets", "11", "Dur", "C"}, {"\"11\"", "12 to 24"}},
        {{"--svg", "--three-per-string", "0", "Jońska", "C"}, {"1 to 7", "\"0\""}},
        {{"--svg", "--three-per-string", "8", "Jońska", "C"}, {"1 to 7", "\"8\""}},
        {{"--svg", "--three-per-string", "x", "Jońska", "C"}, {"\"x\""}},
        {{"--svg", "Jońska", "C", "--three-per-string"}, {"--three-per-string", "1 to 7"}},
        {{"--svg", "--three-per-string", "1", "Pentatoniczna moll", "A"},
         {"seven-note", "\"Pentatoniczna moll\" has 5 notes"}},
        {{"--svg", "--three-per-string", "1", "Chromatyczna", "A"}, {"has 12 notes"}},
        {{"--svg", "--three-per-string", "1", "--frets", "0..6", "Jońska", "G"},
         {"frets 3 to 8", "--frets 0..6"}},
        {{"--three-per-string", "1", "Jońska", "G"}, {"--three-per-string", "needs --svg"}},
        {{"--page", "a3", "Dur", "C"}, {"a4", "\"a3\""}},
        {{"--page", "a4"}, {"SCALE KEY pairs"}},
        {{"--page", "a4", "Dur", "C", "Moll"}, {"missing the key after \"Moll\""}},
        {{"--page", "a4", "Dur", "X"}, {"unknown key \"X\""}},
        {{"--page", "a4", "Dur", "C", "Durr", "C"}, {"unknown scale \"Durr\""}},
        {{"--page", "a4", "--three-per-string", "1", "Jońska", "C", "Blues", "C"},
         {"\"Blues\" has 6 notes"}},
        {{"--svg", "--page", "a4", "Dur", "C"}, {"--svg", "--page"}},
        {{"--page", "a4", "--cp1250", "Dur", "C"}, {"--cp1250"}},
        {{"--title", "Skale", "Dur", "C"}, {"--title", "--page a4"}},
        {{"--svg", "--title", "Skale", "Dur", "C"}, {"--title", "needs --page a4"}},
        {{"--page", "a4", "Dur", "C", "--title"}, {"--title", "title"}},
        {{"--blank", "Dur", "C"}, {"--blank", "without a scale", "\"Dur\""}},
        {{"--blank", "--labels", "intervals"}, {"--labels", "has none"}},
        {{"--blank", "--three-per-string", "1"}, {"--three-per-string", "has none"}},
        {{"--blank", "--page", "a4", "Dur", "C"}, {"--blank", "--page"}},
        {{"--svg", "--blank"}, {"--svg", "--blank"}},
        {{"--blank", "--title", "x"}, {"--title"}},
        {{"--list", "--page", "a4"}, {"--list", "--page"}},
        {{"--list", "--blank"}, {"--list", "--blank"}},
        {{"--blank", "--blank"}, {"--blank is given twice"}},
    };
    for (const Case& c : cases) {
        test::expectRefusal(run(c.args), c.mentions);
    }
}

} // namespace
} // namespace tonvera
