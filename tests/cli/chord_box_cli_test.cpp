// One chord drawn as chord books draw it (--chord-box): read back from the SVG as a script
// would, from its marks, the signs over its strings, its barre and its first fret, the boxes
// every chord book prints.

#include "cli_run.h"
#include "support/svg_reader.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace tonvera {
namespace {

using test::CliResult;
using test::run;

/// What a chord box shows, from the lowest string: "x32010", the fingers "-32-1-", the names
/// of the sounding notes, the barre "1:1..5" (its fret, the strings under it counted from 1 at
/// the highest), and where it starts: "nut" or "5fr".
struct BoxRead {
    // A fret of two digits stands in brackets in tab, so "8(10)(10)988" still reads as six
    // strings. The header is the text of the single "chord" tspan, and stays empty when there is
    // none or more than one.
    std::string tab, fingers, names, barre, start, header;
};

// Gathers the marks into maps keyed by string number, so their order in the SVG does not matter,
// then reads the strings off from the lowest to the highest. `strings` has to match the tuning
// drawn. A contradictory picture is reported with EXPECT, so reading goes on and the caller still
// sees the rest.
BoxRead readBox(const std::string& svg, int strings = 6) {
    std::map<int, std::string> fret, finger, name;
    // The pressed notes go in first: the two loops below check against them before writing, which
    // is how a string marked in two ways is noticed.
    for (const test::SvgTag& mark : test::tagsOfClass(svg, "g", "note")) {
        const int s = test::requiredInt(mark, "data-string");
        fret[s] = test::required(mark, "data-fret");
        finger[s] = test::required(mark, "data-finger");
        name[s] = test::required(mark, "data-name");
    }
    for (const test::SvgTag& open : test::tagsOfClass(svg, "circle", "open")) {
        const int s = test::requiredInt(open, "data-string");
        EXPECT_EQ(fret.count(s), 0u) << "string " << s << " both open and pressed";
        fret[s] = "0";
        finger[s] = "-";
        name[s] = test::required(open, "data-name");
    }
    // A silent string gets neither a finger nor a name; the assembly below has to allow for both
    // gaps.
    for (const test::SvgTag& muted : test::tagsOfClass(svg, "path", "muted")) {
        const int s = test::requiredInt(muted, "data-string");
        EXPECT_EQ(fret.count(s), 0u) << "string " << s << " both silent and sounding";
        fret[s] = "x";
    }
    BoxRead read;
    // String 1 is the highest, so counting down gives the chord-book order, lowest string first.
    for (int s = strings; s >= 1; --s) {
        // Has to come before the lookups below: fret[s] would itself add an empty entry for a
        // missing string and hide the gap.
        EXPECT_EQ(fret.count(s), 1u) << "string " << s << " has neither a mark nor a sign";
        read.tab += fret[s].size() > 1 ? "(" + fret[s] + ")" : fret[s];
        read.fingers += fret[s] == "x" ? "-" : finger[s];
        // Skips silent strings, so "x32010" yields five names, "C E G C E", with no gap for the x.
        if (name.count(s) != 0) {
            read.names += (read.names.empty() ? "" : " ") + name[s];
        }
    }
    const auto barres = test::tagsOfClass(svg, "g", "barre");
    EXPECT_LE(barres.size(), 1u);
    if (!barres.empty()) {
        read.barre = test::required(barres[0], "data-fret") + ":" +
                     test::required(barres[0], "data-strings");
    }
    const auto firstFret = test::tagsOfClass(svg, "text", "first-fret");
    const bool nut = !test::tagsOfClass(svg, "rect", "nut").empty();
    // Fails when both are present and also when neither is; in the latter case start is left
    // empty.
    EXPECT_NE(nut, !firstFret.empty()) << "a box shows the nut or its first fret, not both";
    read.start = nut ? "nut" : firstFret.empty() ? "" : firstFret[0].body;
    const auto header = test::tagsOfClass(svg, "tspan", "chord");
    read.header = header.size() == 1 ? header[0].body : "";
    return read;
}

// Each case runs the command and compares six readings of its picture. For Dm7 in frets 5..8,
// "x57565" with fingers "-13121" puts finger 1 on strings 5, 3 and 1 at fret 5, which is the barre
// "5:1..5".
TEST(ChordBox, TheBoxesOfEveryChordBook) {
    const struct {
        std::vector<std::string_view> args;
        BoxRead box;
    } cases[] = {
        {{"--chord-box", "C"}, {"x32010", "-32-1-", "C E G C E", "", "nut", "C"}},
        {{"--chord-box", "Bb", "--shape", "A"},
         {"x13331", "-12341", "Bb F Bb D F", "1:1..5", "nut", "Bb"}},
        {{"--chord-box", "F", "--shape", "E"},
         {"133211", "134211", "F C F A C F", "1:1..6", "nut", "F"}},
        {{"--chord-box", "Dm7", "--frets", "5..8"},
         {"x57565", "-13121", "D A C F A", "5:1..5", "5fr", "Dm7"}},
        {{"--chord-box", "C", "--shape", "E"},
         {"8(10)(10)988", "134211", "C G C E G C", "8:1..6", "8fr", "C"}},
        // Polish names both ways: B is B flat, and H is read in English names too. The lowest
        // B flat seventh is the shell of root, open third and seventh.
        {{"--chord-box", "B7", "--names", "polish"},
         {"x101xx", "-1-2--", "B D As", "", "nut", "B7"}},
        {{"--chord-box", "B7", "--names", "polish", "--frets", "1..4"},
         {"x13131", "-13141", "B F As D F", "1:1..5", "nut", "B7"}},
        {{"--chord-box", "Hm", "--names", "polish", "--shape", "A"},
         {"x24432", "-13421", "H Fis H D Fis", "2:1..5", "nut", "Hm"}},
        // Left-handed boxes are mirrored, not re-fingered.
        {{"--chord-box", "G", "--left-handed"},
         {"320003", "21---3", "G B D G B G", "", "nut", "G"}},
    };
    for (const auto& c : cases) {
        const CliResult r = run(c.args);
        SCOPED_TRACE(c.box.header + " " + c.box.tab);
        // A failed run ends the whole test here, as there would be no picture to read; the trace
        // names the case.
        ASSERT_EQ(r.status, 0) << r.err;
        const BoxRead read = readBox(r.out);
        EXPECT_EQ(read.tab, c.box.tab);
        EXPECT_EQ(read.fingers, c.box.fingers);
        EXPECT_EQ(read.names, c.box.names);
        EXPECT_EQ(read.barre, c.box.barre);
        EXPECT_EQ(read.start, c.box.start);
        EXPECT_EQ(read.header, c.box.header);
    }
}

// Tunings are given from the lowest string. With the sixth lowered to D, "000232" sounds D A D A D
// Fis, so that string rings open instead of being muted.
TEST(ChordBox, ATuningVoicesOnItsOwnStrings) {
    const CliResult r = run({"--chord-box", "D", "--tuning", "D,A,D,G,B,E"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(readBox(r.out).tab, "000232");
    const CliResult bass = run({"--chord-box", "E", "--tuning", "E,A,D,G"});
    ASSERT_EQ(bass.status, 0) << bass.err;
    // Four strings must be passed here: with the default six, strings 6 and 5 would be reported as
    // having no mark.
    EXPECT_EQ(readBox(bass.out, 4).tab, "0221");
}

// A refusal means status 2, nothing on the standard output and the reason among the errors. Each
// message is only a fragment, so the wording around it may change freely.
TEST(ChordBox, WhatCannotBeDrawnIsRefusedWithTheReason) {
    const struct {
        std::vector<std::string_view> args;
        std::string_view message;
    } cases[] = {
        {{"--chord-box", "X7"}, "--chord-box takes a chord symbol"},
        {{"--chord-box"}, "--chord-box takes a chord symbol"},
        {{"--chord-box", "Csus4"}, "got \"Csus4\""},
        {{"--chord-box", "Cb°7"}, "would need a triple flat or sharp"},
        {{"--chord-box", "C", "--shape", "B"}, "--shape takes C, A, G, E or D, got \"B\""},
        {{"--chord-box", "Cmaj7", "--shape", "E"}, "\"Cmaj7\" is neither"},
        {{"--chord-box", "C", "--shape", "E", "--tuning", "D,A,D,G,B,E"}, "standard tuning"},
        {{"--chord-box", "C", "--shape", "E", "--frets", "5..8"}, "not both"},
        {{"--chord-box", "C", "--frets", "13..16"}, "inside frets 13..16"},
        {{"--chord-box", "C", "--labels", "notes"}, "--labels does not go with --chord-box"},
        {{"--chord-box", "C", "--vertical"}, "--vertical does not go with --chord-box"},
        {{"--chord-box", "C", "G"}, "\"G\" is one word too many"},
        {{"--chord-box", "C", "--svg"}, "--svg does not go with --chord-box"},
        {{"--shape", "E", "--svg", "Jońska", "C"}, "give it with --chord-box"},
        {{"--chord-box", "C", "--page", "a4"}, "put it on a worksheet line"},
    };
    for (const auto& c : cases) {
        // Only EXPECT is used in this loop, so one wrong refusal does not keep the remaining cases
        // from running.
        const CliResult r = run(c.args);
        SCOPED_TRACE(std::string(c.message));
        EXPECT_EQ(r.status, 2);
        EXPECT_TRUE(r.out.empty());
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
}

} // namespace
} // namespace tonvera
