// A diagram's lettering at one size or larger, however narrow the neck and however long its
// header: a page shrinks diagrams only down to where that size is still legible, so a header
// set smaller to fit a small box would come out too small to read.

#include "output/svg_diagram.h"
#include "support/note_sets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace tonvera {
namespace {

/// The smallest font-size in `svg`, leaving out the marks: a name of three letters ("F##") is
/// set smaller to stay inside its mark.
double smallestLettering(const std::string& svg) {
    std::string rest;
    constexpr std::string_view kNote = "<g class=\"note";
    std::size_t from = 0;
    for (std::size_t at = svg.find(kNote); at != std::string::npos; at = svg.find(kNote, from)) {
        rest += svg.substr(from, at - from);
        from = svg.find("</g>", at) + 4;
    }
    rest += svg.substr(from);
    double smallest = 1e9;
    constexpr std::string_view kFont = "font-size=\"";
    for (std::size_t at = rest.find(kFont); at != std::string::npos;
         at = rest.find(kFont, at + 1)) {
        smallest = std::min(smallest, std::stod(rest.substr(at + kFont.size())));
    }
    return smallest;
}

TEST(DiagramLettering, NoHeaderIsSetSmallerThanTheRestOfTheLettering) {
    using namespace test;
    // C# Lydian spells its notes with an E# and an F##: the longest header of a mode.
    const DiagramContent lydian{{.scale = "Lidyjska",
                                 .key = "C#",
                                 .intervals = "2 2 2 1 2 2 1",
                                 .notes = "C# D# F G G# A# C"},
                                notes({Cs, Ds, F, G, Gs, As, C}),
                                SpelledNote{0, 1}};
    const DiagramContent pentatonic{
        {.scale = "Pentatoniczna moll", .key = "Eb", .intervals = "3 2 2 3 2", .notes = ""},
        notes({Ds, Fs, Gs, As, Cs}),
        SpelledNote{2, -1}};
    DiagramOptions box;
    box.firstFret = 5;
    box.lastFret = 8;
    DiagramOptions fourStrings = box;
    fourStrings.tuning = {{test::E, test::A, test::D, test::G}, 4};
    DiagramOptions upright = fourStrings;
    upright.vertical = true;
    DiagramOptions uprightWhole = upright;
    uprightWhole.firstFret = 0;
    uprightWhole.lastFret = kMinDiagramFret;
    const struct {
        const char* what;
        const DiagramContent& content;
        DiagramOptions options;
    } cases[] = {
        {"a box", lydian, box},
        {"a box of intervals", pentatonic,
         [&] {
             DiagramOptions o = box;
             o.labels = MarkLabels::Intervals;
             return o;
         }()},
        {"a box on four strings", lydian, fourStrings},
        {"upright on four strings", lydian, upright},
        {"a whole upright neck on four strings", lydian, uprightWhole},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string svg = svgDiagram(c.content, c.options);
        EXPECT_GE(smallestLettering(svg), kDiagramSmallestFont);
        // The header is still whole: every label, and the notes for scripts to find.
        for (const char* text : {"stopnie: ", "interwały: ", "dźwięki: ", "class=\"notes\""}) {
            EXPECT_NE(svg.find(text), std::string::npos) << text;
        }
    }
}

} // namespace
} // namespace tonvera
