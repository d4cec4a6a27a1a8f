/*
 * Draws necks with svgDiagram and reads the SVG text back, so that what is checked is mostly the
 * geometry of the picture: marks against wires, nut, inlays and each other. Radii and stroke
 * widths are taken from the drawing itself, so the checks are about how parts relate and not about
 * fixed sizes. The price is a tie to the way the SVG is written: class names, the order of some
 * attributes and the letters in the wires' path. A change of markup can break these tests while
 * the picture stays the same.
 */
#include "output/svg_diagram.h"
#include "support/note_sets.h"
#include "support/svg_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <regex>
#include <set>
#include <sstream>

namespace tonvera {
namespace {

using test::fretNumbers;
using test::Inlay;
using test::inlayFrets;
using test::inlaysOf;
using test::marksOf;
using test::tagsOfClass;

NoteFlags allNotes() {
    NoteFlags f;
    f.fill(1);
    return f;
}

TEST(SvgDiagram, IsOneStandaloneDocumentWithItsTextEscapedAndUtf8Kept) {
    const std::string svg = svgDiagram(
        {.scale = "Tom & Jerry <b> Żółć", .key = "C", .intervals = "2 \"1\" 2", .notes = "A"},
        allNotes(), {});
    EXPECT_TRUE(svg.starts_with("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg "));
    EXPECT_TRUE(svg.ends_with("</svg>\n"));
    EXPECT_NE(svg.find("xmlns=\"http://www.w3.org/2000/svg\""), std::string::npos);
    EXPECT_NE(svg.find("viewBox=\"0 0 "), std::string::npos);
    EXPECT_NE(svg.find("Tom &amp; Jerry &lt;b&gt;"), std::string::npos);
    EXPECT_EQ(svg.find("<b>"), std::string::npos);
    EXPECT_NE(svg.find("2 &quot;1&quot; 2"), std::string::npos);
    EXPECT_NE(svg.find("\xC5\xBB\xC3\xB3\xC5\x82\xC4\x87"), std::string::npos) << "Żółć as UTF-8";
    // Nothing that a renderer would fetch from elsewhere.
    for (const char* outside : {"href", "url(", "@import", "<image", "<script"}) {
        EXPECT_EQ(svg.find(outside), std::string::npos) << outside;
    }
}

TEST(SvgDiagram, InlaysFollowTheFretsShown) {
    const std::vector<std::pair<int, std::vector<int>>> cases = {
        {12, {3, 5, 7, 9, 12, 12}},
        {17, {3, 5, 7, 9, 12, 12, 15, 17}},
        {24, {3, 5, 7, 9, 12, 12, 15, 17, 19, 21, 24, 24}},
    };
    for (const auto& [lastFret, expected] : cases) {
        DiagramOptions o;
        o.lastFret = lastFret;
        // Labels are given but no note is marked, so no mark can push an inlay out. A fret with
        // two dots is listed twice.
        std::vector<int> frets = inlayFrets(svgDiagram({.scale = "Dur", .key = "C"}, {}, o));
        std::sort(frets.begin(), frets.end());
        EXPECT_EQ(frets, expected) << "last fret " << lastFret;
    }
}

// Every note shown on eight strings and 24 frets, the tightest a diagram gets: no mark may
// touch a fret wire, the nut or a mark on the next string, or the print becomes unreadable.
TEST(SvgDiagram, MarksClearTheWiresTheNutAndEachOther) {
    for (bool leftHanded : {false, true}) {
        DiagramOptions o;
        o.leftHanded = leftHanded;
        o.lastFret = kMaxDiagramFret;
        using namespace test;
        o.tuning = {{Ds, Gs, Cs, Fs, B, E, Gs, Cs}, 8};
        const std::string svg = svgDiagram({.scale = "Chromatyczna", .key = "E"}, allNotes(), o);
        const auto marks = marksOf(svg);
        // Eight strings at frets 0 to 24. Without this count an empty list would let the loops
        // below pass with nothing compared.
        ASSERT_EQ(marks.size(), 8u * 25u);

        const auto wires = tagsOfClass(svg, "path", "fret-wires");
        ASSERT_EQ(wires.size(), 1u);
        std::vector<double> wireX;
        std::istringstream path(wires[0].attributes.at("d"));
        // Each wire is written as "M x y V bottom". The loop reads one such group a turn and ends
        // when no further M follows; only x matters, since the wires run straight down.
        for (char m; path >> m && m == 'M';) {
            double x, y, bottom;
            char v;
            path >> x >> y >> v >> bottom;
            wireX.push_back(x);
        }
        // One wire for each of frets 1 to 24; the nut stands where a wire for fret 0 would be.
        ASSERT_EQ(wireX.size(), 24u);
        // A stroke lies half on each side of its path, so a wire reaches this far from its x.
        const double wireHalf = std::stod(wires[0].attributes.at("stroke-width")) / 2;
        const auto nut = tagsOfClass(svg, "rect", "nut");
        ASSERT_EQ(nut.size(), 1u);
        const double nutFrom = std::stod(nut[0].attributes.at("x"));
        const double nutTo = nutFrom + std::stod(nut[0].attributes.at("width"));

        const auto circle = tagsOfClass(svg, "g", "note")[0].body;
        // The radius comes from the first note's circle and is used for every mark. Text that is
        // not a number gives 0 here, which the next check stops.
        const double r = std::atof(circle.substr(circle.find("r=\"") + 3).c_str());
        ASSERT_GT(r, 8) << "marks big enough to read";
        for (const auto& m : marks) {
            for (double x : wireX) {
                EXPECT_GT(std::abs(m.x - x), r + wireHalf)
                    << "string " << m.string << " fret " << m.fret;
            }
            // Open strings lie on one side of the nut and fretted notes on the other, and a
            // left-handed neck swaps the sides, so either side will do.
            EXPECT_TRUE(m.x + r < nutFrom || m.x - r > nutTo) << "fret " << m.fret;
            for (const auto& other : marks) {
                if (other.fret == m.fret && other.string == m.string + 1) {
                    // The difference is signed: besides the gap it checks that the next string
                    // number lies lower on the page, for both hands.
                    EXPECT_GT(other.y - m.y, 2 * r);
                }
            }
        }
    }
}

// Tunings of 4 to 8 strings, lowest first.
const std::vector<Tuning> kTunings = [] {
    using namespace test;
    return std::vector<Tuning>{
        {{E, A, D, G}, 4},          {{B, E, A, D, G}, 5},           {{E, A, D, G, B, E}, 6},
        {{B, E, A, D, G, B, E}, 7}, {{Fs, B, E, A, D, G, B, E}, 8},
    };
}();

double neckMiddle(const std::string& svg) {
    // The wood is the first rect after the neck's group opens.
    const std::size_t neck = svg.find("<g class=\"neck\">");
    const std::size_t wood = neck == std::string::npos ? neck : svg.find("<rect", neck);
    double y = 0, height = 0;
    // The starred conversions skip x and width without storing or counting them, so success is 2,
    // for y and height. The attributes must come in the order x, y, width, height. Throwing ends
    // the test with an error, where a middle of 0 would give misleading differences.
    if (wood == std::string::npos ||
        std::sscanf(svg.c_str() + wood,
                    "<rect x=\"%*[^\"]\" y=\"%lf\" width=\"%*[^\"]\" height=\"%lf\"", &y,
                    &height) != 2 ||
        height <= 0) {
        throw test::UnreadableSvg("no neck's wood with a height");
    }
    return y + height / 2;
}

TEST(SvgDiagram, InlaysSitOnTheNecksCentreForEveryStringCount) {
    for (const Tuning& tuning : kTunings) {
        for (bool leftHanded : {false, true}) {
            DiagramOptions o;
            o.tuning = tuning;
            o.leftHanded = leftHanded;
            o.lastFret = kMaxDiagramFret;
            // With no marks drawn, no inlay is left out because of one, and all of them can be
            // measured.
            o.blank = true;
            const std::string svg = svgDiagram({}, {}, o);
            const double middle = neckMiddle(svg);
            SCOPED_TRACE(std::to_string(tuning.count) + " strings, middle " +
                         std::to_string(middle));
            std::map<int, std::vector<double>> byFret;
            for (const Inlay& inlay : inlaysOf(svg)) {
                byFret[inlay.fret].push_back(inlay.y);
            }
            ASSERT_EQ(byFret.size(), 10u) << "3 5 7 9 12 15 17 19 21 24";
            for (const auto& [fret, ys] : byFret) {
                // Frets 12 and 24 carry two dots placed evenly about the centre, so their average
                // is compared; a single dot must lie on the centre itself.
                if (fret % 12 == 0) {
                    ASSERT_EQ(ys.size(), 2u) << fret;
                    EXPECT_NEAR((ys[0] + ys[1]) / 2, middle, 0.05) << fret;
                    EXPECT_GT(std::abs(ys[0] - ys[1]), 40) << "two dots well apart";
                } else {
                    ASSERT_EQ(ys.size(), 1u) << fret;
                    EXPECT_NEAR(ys[0], middle, 0.05) << fret;
                }
            }
        }
    }
}

// An inlay in part under a mark shows as a sliver beside it. Every inlay drawn lies either
// wholly under a mark's fill or clear of the mark and its outline.
TEST(SvgDiagram, NoInlayShowsAsASliverBesideAMark) {
    using namespace test;
    const std::vector<std::pair<std::string, NoteFlags>> scales = {
        {"every note", allNotes()},
        {"E minor pentatonic", notes({E, G, A, B, D})},
        {"C major triad", notes({C, E, G})},
    };
    for (const Tuning& tuning : kTunings) {
        for (const auto& [name, marked] : scales) {
            DiagramOptions o;
            o.tuning = tuning;
            o.lastFret = kMaxDiagramFret;
            const std::string svg = svgDiagram({.scale = "S", .key = "E"}, marked, o);
            SCOPED_TRACE(name + " on " + std::to_string(tuning.count) + " strings");
            const auto marks = marksOf(svg);
            const auto first = tagsOfClass(svg, "g", "note");
            ASSERT_FALSE(first.empty());
            const std::string& body = first[0].body;
            const double markR = std::atof(body.substr(body.find("r=\"") + 3).c_str());
            const double outline =
                std::stod(tagsOfClass(svg, "g", "marks")[0].attributes.at("stroke-width"));
            int shown = 0;
            for (const Inlay& inlay : inlaysOf(svg)) {
                ++shown;
                for (const auto& m : marks) {
                    // Marks at other frets lie at another x and cannot cover this inlay.
                    if (std::abs(m.x - inlay.x) > 0.05) {
                        continue;
                    }
                    const double apart = std::abs(m.y - inlay.y);
                    // For example, a mark of radius 10 with an outline 2 wide and an inlay of
                    // radius 4: up to 6 apart the inlay is hidden, from 15 on it is clear, and
                    // anything between would show as a sliver. Only half the outline counts, as
                    // the other half lies inside the radius.
                    const bool under = apart + inlay.r <= markR;
                    const bool clear = apart >= markR + outline / 2 + inlay.r;
                    EXPECT_TRUE(under || clear)
                        << "inlay at fret " << inlay.fret << ", mark on string " << m.string << ", "
                        << apart << " apart";
                }
            }
            if (name == "C major triad") {
                // Leaving out every inlay would also pass the check above, so the sparsest scale
                // must show at least one. The fuller scales may show none.
                EXPECT_GT(shown, 0) << "a sparse scale leaves room for inlays";
            }
        }
    }
}

// Frets 5 to 9 as a box: the frets' numbers, no nut, the first fret named beside the neck,
// marks only there; frets 0 to 4 keep the nut and the open strings.
TEST(SvgDiagram, AWindowDrawsItsFretsAlone) {
    struct Case {
        int first, last;
        bool nut;
        std::vector<int> inlays;
        int wires; // the wire before the first fret counts when there is no nut
    };
    // Frets 5 to 9 have five wires and the one before them makes 6. Frets 0 to 4 begin at the nut,
    // which leaves the 4 wires of frets 1 to 4. Starting at fret 1 already means no nut.
    const Case cases[] = {
        {5, 9, false, {5, 7, 9}, 6},
        {0, 4, true, {3}, 4},
        {1, 4, false, {3}, 5},
        {12, 15, false, {12, 12, 15}, 5},
        {21, 24, false, {21, 24, 24}, 5},
    };
    for (const Case& c : cases) {
        for (bool leftHanded : {false, true}) {
            SCOPED_TRACE(std::to_string(c.first) + ".." + std::to_string(c.last) +
                         (leftHanded ? " left-handed" : ""));
            DiagramOptions o;
            o.firstFret = c.first;
            o.lastFret = c.last;
            o.leftHanded = leftHanded;
            const std::string svg =
                svgDiagram({.scale = "Chromatyczna", .key = "A"}, allNotes(), o);

            std::set<int> frets;
            for (const auto& m : marksOf(svg)) {
                frets.insert(m.fret);
            }
            std::set<int> window;
            for (int f = c.first; f <= c.last; ++f) {
                window.insert(f);
            }
            EXPECT_EQ(frets, window);
            // The set above merges the strings, so the count checks that all six are marked at
            // each fret: 30 marks for frets 5 to 9.
            EXPECT_EQ(marksOf(svg).size(), 6u * window.size());

            std::vector<int> inlays = inlayFrets(svg);
            std::sort(inlays.begin(), inlays.end());
            // Every note is marked, so the dots that only a mark would cover in part are gone:
            // look at them on the empty neck.
            o.blank = true;
            std::vector<int> blankInlays = inlayFrets(svgDiagram({}, {}, o));
            std::sort(blankInlays.begin(), blankInlays.end());
            EXPECT_EQ(blankInlays, c.inlays);
            // Both lists must be sorted for this. Repeats count, so two dots shown at fret 12 need
            // two on the blank neck.
            EXPECT_TRUE(std::includes(blankInlays.begin(), blankInlays.end(), inlays.begin(),
                                      inlays.end()));

            EXPECT_EQ(tagsOfClass(svg, "rect", "nut").size(), c.nut ? 1u : 0u);
            const auto firstFret = tagsOfClass(svg, "text", "first-fret");
            if (c.nut) {
                EXPECT_TRUE(firstFret.empty());
            } else {
                ASSERT_EQ(firstFret.size(), 1u);
                EXPECT_EQ(firstFret[0].body, std::to_string(c.first) + "fr");
                // Under the first fret's marks.
                const double x = std::stod(firstFret[0].attributes.at("x"));
                for (const auto& m : marksOf(svg)) {
                    if (m.fret == c.first) {
                        EXPECT_NEAR(m.x, x, 0.11);
                    }
                }
            }
            const std::string wires = tagsOfClass(svg, "path", "fret-wires")[0].attributes["d"];
            // Each wire starts with its own M in the one shared path, so counting the letter
            // counts the wires.
            EXPECT_EQ(std::count(wires.begin(), wires.end(), 'M'), c.wires);

            // The fret numbers above the neck are the window's, in order along it.
            EXPECT_EQ(fretNumbers(svg), std::vector<int>(window.begin(), window.end()));
        }
    }
}

TEST(SvgDiagram, ABlankNeckHasNoHeaderAndNoMarks) {
    DiagramOptions o;
    o.blank = true;
    o.tuning = kTunings[1];
    // Labels and notes are passed on purpose: a blank neck must ignore them.
    const std::string svg = svgDiagram({.scale = "Dorycka", .key = "A"}, allNotes(), o);
    EXPECT_TRUE(marksOf(svg).empty());
    for (const char* text : {"skala", "Dorycka", "tonacja", "interwały", "<title>"}) {
        EXPECT_EQ(svg.find(text), std::string::npos) << text;
    }
    EXPECT_EQ(tagsOfClass(svg, "rect", "nut").size(), 1u);
    // Five strings, named from the top: G D A E B.
    std::vector<std::string> names;
    const std::size_t from =
        svg.find("font-weight=\"bold\" text-anchor=\"middle\" fill=\"#555555\"");
    ASSERT_NE(from, std::string::npos);
    const std::string column = svg.substr(from, svg.find("</g>", from) - from);
    std::smatch name;
    // Each turn goes on from the end of the last match. The match holds iterators into column,
    // which therefore has to outlive the loop.
    for (auto it = column.cbegin();
         std::regex_search(it, column.cend(), name, std::regex(">([A-G]#?)</text>"));
         it = name.suffix().first) {
        names.push_back(name[1]);
    }
    // The tuning lists the lowest string first, B E A D G, and the drawing has the lowest at the
    // bottom, so the names come out reversed.
    EXPECT_EQ(names, (std::vector<std::string>{"G", "D", "A", "E", "B"}));
    // The neck moves up into the header's room: the drawing is less tall than a scale's.
    DiagramOptions withMarks = o;
    withMarks.blank = false;
    // The two sets of options differ in blank alone, so the difference in height comes from that.
    EXPECT_LT(diagramSize({}, {}, o).height, diagramSize({}, {}, withMarks).height);
}

} // namespace
} // namespace tonvera
