// The upright neck against the lying one: the same marks, turned as chord charts are drawn,
// and nothing of it, lettering included, outside its own box.

#include "output/svg_diagram.h"
#include "support/note_sets.h"
#include "support/svg_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace tonvera {
namespace {

using test::Mark;
using test::marksOf;
using test::tagsOfClass;
using test::viewBoxSize;

struct Kind {
    std::string name;
    DiagramContent content;
    DiagramOptions options;
};

/// Every kind of diagram, lying; each test draws it upright too.
std::vector<Kind> kinds() {
    using namespace test;
    const DiagramContent dorian{
        {.scale = "Dorycka", .key = "A", .intervals = "2 1 2 2 2 1 2", .notes = "A B C D E F# G"},
        notes({A, B, C, D, E, Fs, G}),
        SpelledNote{5, 0}};
    const DiagramContent pentatonic{
        {.scale = "Pentatoniczna moll", .key = "F#", .intervals = "3 2 2 3 2", .notes = ""},
        notes({Fs, A, B, Cs, E}),
        SpelledNote{3, 1}};
    std::vector<Kind> all;
    all.push_back({"scale", dorian, {}});
    DiagramOptions window;
    window.firstFret = 5;
    window.lastFret = 9;
    all.push_back({"window above fret 0", pentatonic, window});
    DiagramOptions open;
    open.firstFret = 0;
    open.lastFret = 4;
    open.labels = MarkLabels::Intervals;
    all.push_back({"window from the nut", dorian, open});
    // A fingering's positions alone: G major, three notes a string, in frets 2 to 7.
    DiagramOptions fingering;
    fingering.firstFret = 2;
    fingering.lastFret = 7;
    fingering.onlyAt = StringFrets{(1u << 3) | (1u << 5) | (1u << 7),
                                   (1u << 3) | (1u << 5),
                                   (1u << 2) | (1u << 4) | (1u << 5),
                                   (1u << 2) | (1u << 4),
                                   (1u << 3) | (1u << 5),
                                   (1u << 2) | (1u << 3)};
    all.push_back({"three per string",
                   {{.scale = "Jońska", .key = "G", .intervals = "2 2 1 2 2 2 1"},
                    notes({G, A, B, C, D, E, Fs}),
                    SpelledNote{4, 0}},
                   fingering});
    DiagramOptions blank;
    blank.blank = true;
    blank.tuning = {{E, A, D, G}, 4};
    blank.lastFret = 15;
    all.push_back({"blank", {}, blank});
    DiagramOptions left;
    left.leftHanded = true;
    left.lastFret = kMaxDiagramFret;
    left.tuning = {{Fs, B, E, A, D, G, B, E}, 8};
    all.push_back({"left-handed, 8 strings, 24 frets", dorian, left});
    DiagramOptions leftWindow = window;
    leftWindow.leftHanded = true;
    all.push_back({"left-handed window", pentatonic, leftWindow});
    return all;
}

DiagramOptions upright(DiagramOptions o) {
    o.vertical = true;
    return o;
}

/// What a reader learns of a mark, its place aside.
auto facts(const Mark& m) {
    return std::tuple(m.string, m.fret, m.note, m.name, m.interval, m.root, m.label);
}

// Every kind keeps its marks, names and red keys, only turned: a lower string to the left (to
// the right left-handed), a higher fret further down.
TEST(UprightDiagram, HasTheMarksOfTheLyingOneTurned) {
    for (const Kind& k : kinds()) {
        SCOPED_TRACE(k.name);
        const auto lying = marksOf(svgDiagram(k.content, k.options));
        const auto standing = marksOf(svgDiagram(k.content, upright(k.options)));
        std::set<decltype(facts(lying[0]))> a, b;
        for (const Mark& m : lying) {
            a.insert(facts(m));
        }
        for (const Mark& m : standing) {
            b.insert(facts(m));
        }
        EXPECT_EQ(a, b);
        EXPECT_EQ(lying.size(), standing.size());
        EXPECT_EQ(k.options.blank, standing.empty());
        for (const Mark& m : standing) {
            for (const Mark& other : standing) {
                if (m.string > other.string) {
                    EXPECT_EQ(m.x < other.x, !k.options.leftHanded)
                        << "string " << m.string << " beside " << other.string;
                }
                if (m.fret > other.fret) {
                    EXPECT_GT(m.y, other.y) << "fret " << m.fret << " under " << other.fret;
                }
            }
        }
    }
}

/// Where the marks of each string (or of each fret) lie, in x or in y: all of one on a line.
std::map<int, double> linesOf(const std::vector<Mark>& marks, bool byString, bool inX) {
    std::map<int, double> at;
    for (const Mark& m : marks) {
        const int key = byString ? m.string : m.fret;
        const double v = inX ? m.x : m.y;
        const auto [line, added] = at.emplace(key, v);
        EXPECT_NEAR(line->second, v, 0.05) << (byString ? "string " : "fret ") << key;
    }
    return at;
}

double markRadius(const std::string& svg) {
    const std::string body = tagsOfClass(svg, "g", "note").at(0).body;
    return std::stod(body.substr(body.find("r=\"") + 3));
}

// The lowest string on the left (right-handed) or on the right (left-handed), the frets going
// down the page from the nut, spaced as the lying neck spaces them, the marks as large.
TEST(UprightDiagram, StandsAsAChordChartOfTheSameSize) {
    using namespace test;
    for (bool leftHanded : {false, true}) {
        SCOPED_TRACE(leftHanded ? "left-handed" : "right-handed");
        DiagramOptions o;
        o.leftHanded = leftHanded;
        o.tuning = {{Fs, B, E, A, D, G, B, E}, 8};
        o.lastFret = kMaxDiagramFret;
        NoteFlags every{};
        every.fill(1);
        const DiagramContent chromatic{
            {.scale = "Chromatyczna", .key = "C"}, every, SpelledNote{0, 0}};
        const std::string lyingSvg = svgDiagram(chromatic, o);
        const std::string svg = svgDiagram(chromatic, upright(o));
        const auto lyingStrings = linesOf(marksOf(lyingSvg), true, false);
        const auto lyingFrets = linesOf(marksOf(lyingSvg), false, true);
        const auto strings = linesOf(marksOf(svg), true, true);
        const auto frets = linesOf(marksOf(svg), false, false);
        ASSERT_EQ(strings.size(), 8u);
        ASSERT_EQ(frets.size(), 25u);

        for (int s = 1; s < 8; ++s) { // string 8 is the lowest
            const double lower = strings.at(s + 1);
            const double higher = strings.at(s);
            EXPECT_EQ(lower > higher, leftHanded) << "string " << s + 1;
            EXPECT_NEAR(std::abs(lower - higher),
                        std::abs(lyingStrings.at(s + 1) - lyingStrings.at(s)), 0.15);
        }
        for (int f = 0; f < kMaxDiagramFret; ++f) {
            EXPECT_GT(frets.at(f + 1), frets.at(f)) << "fret " << f + 1;
            EXPECT_NEAR(frets.at(f + 1) - frets.at(f),
                        std::abs(lyingFrets.at(f + 1) - lyingFrets.at(f)), 0.15)
                << "fret " << f + 1;
        }
        EXPECT_EQ(markRadius(svg), markRadius(lyingSvg));
        // Upright the drawing is tall and narrow.
        const auto size = viewBoxSize(svg);
        EXPECT_GT(size.height, 2 * size.width);
    }
}

/// What an element covers of the drawing, as far as it can be told without the font.
struct Extent {
    std::string what;
    double left, top, right, bottom;
};

/// A text's estimated advance in ems, from DejaVu Sans Bold's advances: its capitals and the
/// sharp are wide, its digits and small letters less so.
double estimatedEms(const std::string& text) {
    double ems = 0;
    for (char c : text) {
        if ((static_cast<unsigned char>(c) & 0xC0) == 0x80) {
            continue; // inside a UTF-8 character
        }
        if (c == ' ') {
            ems += 0.35;
        } else if (c == 'm' || c == 'M' || c == 'W') {
            ems += 1.0;
        } else if ((c >= 'A' && c <= 'Z') || c == '#') {
            ems += 0.78;
        } else if (c >= '0' && c <= '9') {
            ems += 0.7;
        } else {
            ems += 0.66;
        }
    }
    return ems;
}

double number(const std::map<std::string, std::string>& attributes, const std::string& name,
              double otherwise = 0) {
    const auto it = attributes.find(name);
    return it == attributes.end() ? otherwise : std::stod(it->second);
}

/// Every element drawn, in the drawing's coordinates: the groups' translations and their
/// lettering (font size, anchor) passed down to what they hold.
std::vector<Extent> extentsOf(const std::string& svg) {
    static const std::regex tag(R"(<(/?)([a-z]+)((?:\s+[\w:-]+="[^"]*")*)\s*(/?)>)");
    static const std::regex attribute(R"re(([\w:-]+)="([^"]*)")re");
    struct Scope {
        double dx = 0, dy = 0, font = 16;
        std::string anchor = "start";
    };
    std::vector<Scope> scopes{Scope{}};
    std::vector<Extent> extents;
    std::string openText; // the text element being read, its letters gathered
    std::map<std::string, std::string> textAttributes;
    std::size_t textFrom = 0;
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), tag); it != std::sregex_iterator();
         ++it) {
        const std::smatch& m = *it;
        const bool closing = m[1].length() > 0;
        const bool empty = m[4].length() > 0;
        const std::string name = m[2];
        std::map<std::string, std::string> a;
        const std::string list = m[3];
        for (auto at = std::sregex_iterator(list.begin(), list.end(), attribute);
             at != std::sregex_iterator(); ++at) {
            a[(*at)[1]] = (*at)[2];
        }
        const Scope& in = scopes.back();
        if (name == "text" && !closing) {
            textAttributes = a;
            textFrom = static_cast<std::size_t>(m.position(0) + m.length(0));
        }
        if (name == "text" && closing) {
            const std::string inner =
                svg.substr(textFrom, static_cast<std::size_t>(m.position(0)) - textFrom);
            const std::string letters = std::regex_replace(inner, std::regex("<[^>]*>"), "");
            const double font = number(textAttributes, "font-size", in.font);
            const std::string anchor = textAttributes.count("text-anchor") != 0
                                           ? textAttributes.at("text-anchor")
                                           : in.anchor;
            const double x = in.dx + number(textAttributes, "x");
            const double y = in.dy + number(textAttributes, "y");
            const double width = estimatedEms(letters) * font;
            const double left = anchor == "middle" ? x - width / 2
                                : anchor == "end"  ? x - width
                                                   : x;
            // Capitals and accents above the baseline, descenders below.
            extents.push_back(
                {"text \"" + letters + "\"", left, y - 0.95 * font, left + width, y + 0.25 * font});
            continue;
        }
        if (closing) {
            if (name == "g") {
                scopes.pop_back();
            }
            continue;
        }
        if (name == "g") {
            Scope next = in;
            double tx = 0, ty = 0;
            if (a.count("transform") != 0 &&
                std::sscanf(a.at("transform").c_str(), "translate(%lf %lf)", &tx, &ty) == 2) {
                next.dx += tx;
                next.dy += ty;
            }
            next.font = number(a, "font-size", in.font);
            if (a.count("text-anchor") != 0) {
                next.anchor = a.at("text-anchor");
            }
            if (!empty) {
                scopes.push_back(next);
            }
        } else if (name == "rect" && a.count("x") != 0) {
            const double x = in.dx + number(a, "x"), y = in.dy + number(a, "y");
            extents.push_back(
                {"rect " + a["class"], x, y, x + number(a, "width"), y + number(a, "height")});
        } else if (name == "circle") {
            const double x = in.dx + number(a, "cx"), y = in.dy + number(a, "cy");
            const double r = number(a, "r") + number(a, "stroke-width", 1.5) / 2;
            extents.push_back({"circle", x - r, y - r, x + r, y + r});
        } else if (name == "line") {
            const double x1 = in.dx + number(a, "x1"), x2 = in.dx + number(a, "x2");
            const double y1 = in.dy + number(a, "y1"), y2 = in.dy + number(a, "y2");
            extents.push_back(
                {"line", std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)});
        } else if (name == "path") {
            // Fret wires: M x y, then H x (upright) or V y (lying).
            std::istringstream d(a.at("d"));
            double x = 0, y = 0;
            for (char c; d >> c;) {
                if (c == 'M') {
                    d >> x >> y;
                } else if (c == 'H' || c == 'V') {
                    double to = 0;
                    d >> to;
                    const double half = number(a, "stroke-width") / 2;
                    const double x2 = c == 'H' ? to : x, y2 = c == 'V' ? to : y;
                    extents.push_back({"fret wire", std::min(x, x2) - half, std::min(y, y2),
                                       std::max(x, x2) + half, std::max(y, y2)});
                }
            }
        }
    }
    return extents;
}

std::vector<Extent> outside(const std::string& svg) {
    const auto size = viewBoxSize(svg);
    std::vector<Extent> out;
    for (const Extent& e : extentsOf(svg)) {
        if (e.left < 0 || e.top < 0 || e.right > size.width || e.bottom > size.height) {
            out.push_back(e);
        }
    }
    return out;
}

std::string described(const std::vector<Extent>& extents) {
    std::string text;
    for (const Extent& e : extents) {
        text += e.what + " [" + std::to_string(e.left) + ", " + std::to_string(e.top) + " .. " +
                std::to_string(e.right) + ", " + std::to_string(e.bottom) + "]\n";
    }
    return text;
}

// Long names on the narrowest necks: the header wraps, a value too long for any line gets
// smaller, and no letter runs off the drawing, whose size is the one a page plans with.
TEST(UprightDiagram, DrawsNothingOutsideItsBox) {
    using namespace test;
    std::vector<Kind> all = kinds();
    DiagramOptions bass;
    bass.tuning = {{E, A, D, G}, 4};
    bass.firstFret = 0;
    bass.lastFret = 4;
    const DiagramContent neapolitan{{.scale = "Neapolitańska moll",
                                     .key = "B",
                                     .intervals = "1 2 2 2 1 3 1",
                                     .notes = "B C D E F# G A#"},
                                    notes({B, C, D, E, Fs, G, As}),
                                    SpelledNote{0, -1}}; // Cb, spelled from B
    all.push_back({"a long name on a bass", neapolitan, bass});
    NoteFlags every{};
    every.fill(1);
    DiagramOptions bassWindow = bass;
    bassWindow.firstFret = 21;
    bassWindow.lastFret = 24;
    bassWindow.leftHanded = true;
    all.push_back({"every note named on a bass",
                   {{.scale = "Chromatyczna",
                     .key = "A#",
                     .intervals = "1 1 1 1 1 1 1 1 1 1 1 1",
                     .notes = "A# B C C# D D# E F F# G G# A"},
                    every,
                    SpelledNote{5, 1}},
                   bassWindow});
    DiagramContent anyText = neapolitan;
    anyText.labels.scale = "Bardzo długa nazwa skali, której nikt nie wymyślił";
    anyText.root.reset(); // the window's texts as they are
    anyText.labels.notes = "C Cis D Dis E F Fis G Gis A B H C Cis D Dis E F Fis G Gis A B H";
    all.push_back({"texts typed at length", anyText, bass});

    for (const Kind& k : all) {
        SCOPED_TRACE(k.name);
        for (bool standing : {false, true}) {
            DiagramOptions o = k.options;
            o.vertical = standing;
            const std::string svg = svgDiagram(k.content, o);
            if (standing) {
                EXPECT_TRUE(outside(svg).empty()) << described(outside(svg));
            }
            const auto box = viewBoxSize(svg);
            const DiagramSize planned = diagramSize(k.content, o);
            EXPECT_NEAR(planned.width, box.width, 0.05);
            EXPECT_NEAR(planned.height, box.height, 0.05);
            const DiagramDrawing drawing(k.content, o);
            EXPECT_NEAR(drawing.size().width, box.width, 0.05);
            EXPECT_NEAR(drawing.size().height, box.height, 0.05);
        }
        const std::string svg = svgDiagram(k.content, upright(k.options));
        // The lettering stays upright: nothing is turned.
        EXPECT_EQ(svg.find("rotate"), std::string::npos);
        EXPECT_EQ(svg.find("matrix"), std::string::npos);
    }
}

// The nut at the top: the open strings' marks above it, every fretted one below.
TEST(UprightDiagram, TheNutIsAtTheTop) {
    for (const Kind& k : kinds()) {
        SCOPED_TRACE(k.name);
        const std::string svg = svgDiagram(k.content, upright(k.options));
        const auto nut = tagsOfClass(svg, "rect", "nut");
        ASSERT_EQ(nut.size(), k.options.firstFret == 0 ? 1u : 0u);
        if (nut.empty()) {
            continue;
        }
        const double top = std::stod(nut[0].attributes.at("y"));
        const double bottom = top + std::stod(nut[0].attributes.at("height"));
        EXPECT_LT(bottom - top, std::stod(nut[0].attributes.at("width"))) << "lying across";
        for (const Mark& m : marksOf(svg)) {
            if (m.fret == 0) {
                EXPECT_LT(m.y + 12, top) << "string " << m.string;
            } else {
                EXPECT_GT(m.y - 12, bottom) << "string " << m.string << " fret " << m.fret;
            }
        }
    }
}

} // namespace
} // namespace tonvera
