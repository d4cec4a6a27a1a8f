#include "output/svg_diagram.h"
#include "support/svg_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>

namespace tonvera {
namespace {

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
        std::vector<int> frets;
        for (auto& inlay :
             tagsOfClass(svgDiagram({.scale = "Dur", .key = "C"}, {}, o), "circle", "inlay")) {
            frets.push_back(std::stoi(inlay.attributes["data-fret"]));
        }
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
        o.tuning = {{6, 11, 4, 9, 2, 7, 11, 4}, 8};
        const std::string svg = svgDiagram({.scale = "Chromatyczna", .key = "E"}, allNotes(), o);
        const auto marks = marksOf(svg);
        ASSERT_EQ(marks.size(), 8u * 25u);

        const auto wires = tagsOfClass(svg, "path", "fret-wires");
        ASSERT_EQ(wires.size(), 1u);
        std::vector<double> wireX;
        std::istringstream path(wires[0].attributes.at("d"));
        for (char m; path >> m && m == 'M';) {
            double x, y, bottom;
            char v;
            path >> x >> y >> v >> bottom;
            wireX.push_back(x);
        }
        ASSERT_EQ(wireX.size(), 24u);
        const double wireHalf = std::stod(wires[0].attributes.at("stroke-width")) / 2;
        const auto nut = tagsOfClass(svg, "rect", "nut");
        ASSERT_EQ(nut.size(), 1u);
        const double nutFrom = std::stod(nut[0].attributes.at("x"));
        const double nutTo = nutFrom + std::stod(nut[0].attributes.at("width"));

        const auto circle = tagsOfClass(svg, "g", "note")[0].body;
        const double r = std::atof(circle.substr(circle.find("r=\"") + 3).c_str());
        ASSERT_GT(r, 8) << "marks big enough to read";
        for (const auto& m : marks) {
            for (double x : wireX) {
                EXPECT_GT(std::abs(m.x - x), r + wireHalf)
                    << "string " << m.string << " fret " << m.fret;
            }
            EXPECT_TRUE(m.x + r < nutFrom || m.x - r > nutTo) << "fret " << m.fret;
            for (const auto& other : marks) {
                if (other.fret == m.fret && other.string == m.string + 1) {
                    EXPECT_GT(other.y - m.y, 2 * r);
                }
            }
        }
    }
}

} // namespace
} // namespace tonvera
