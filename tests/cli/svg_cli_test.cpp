// The neck diagram as a user gets it from the command line, checked against notes worked out
// here from first principles: a string's open note plus the fret, against the scale's
// intervals above the key.

#include "cli/sheet_cli.h"
#include "cli_run.h"
#include "note_oracle.h"
#include "support/svg_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <sstream>
#include <tuple>
#include <vector>

namespace tonvera {
namespace {

using test::CliResult;
using test::Mark;
using test::marksOf;
using test::positionsOf;
using test::run;
using test::scalePositions;

// The expected positions come from arithmetic, not from the program's own tables. For Dorycka in A
// the lowest string is an open E, 7 semitones above A, and 7 is in the set, so fret 0 carries a
// mark. Fret 1 is 8 semitones above and stays empty, fret 2 is 9 and is marked. The cases vary the
// string count, the neck length and the hand, so a rule that holds just for six strings and twelve
// frets fails here.
TEST(SvgCli, MarksEveryPositionOfTheScaleOnEveryStringOfTheTuning) {
    struct Case {
        std::vector<std::string_view> options;
        std::string_view scale, key;
        std::string_view tuning; // lowest string first
        // Must repeat the --frets value of the options. Where a case gives no --frets it is 12, so
        // those cases also fix the length of the default neck.
        int lastFret;
        std::set<int> intervals; // semitones above the key
    };
    // The tuning is written twice, once as an option for the program and once for the oracle, and
    // the two must agree; a case without --tuning states standard tuning. The chromatic case
    // expects a mark at each fret of each string, 8 strings times 21 frets (0 to 20), 168 in all,
    // so one skipped position shows. The lower-case case gives the oracle the same notes in
    // capitals.
    const Case cases[] = {
        {{}, "Dorycka", "A", "E,A,D,G,B,E", 12, {0, 2, 3, 5, 7, 9, 10}},
        {{"--frets", "24", "--tuning", "B,E,A,D,G,B,E"},
         "Pentatoniczna moll",
         "E",
         "B,E,A,D,G,B,E",
         24,
         {0, 3, 5, 7, 10}},
        {{"--left-handed", "--tuning=D,A,D,G,A,D", "--frets=17"},
         "Japońska",
         "F#",
         "D,A,D,G,A,D",
         17,
         {0, 1, 5, 7, 8}},
        {{"--tuning", "E,A,D,G"}, "Dur", "C", "E,A,D,G", 12, {0, 4, 7}},
        {{"--tuning", "F#,B,E,A,D,G,B,E", "--frets", "20"},
         "Chromatyczna",
         "G#",
         "F#,B,E,A,D,G,B,E",
         20,
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
        {{"--labels", "intervals", "--tuning", "D,G,D,G,B,D"},
         "Węgierska",
         "D#",
         "D,G,D,G,B,D",
         12,
         {0, 3, 4, 6, 7, 9, 10}},
        {{"--tuning", "d,a,d,g,b,e"}, "moll", "a", "D,A,D,G,B,E", 12, {0, 3, 7}},
        {{"--tuning", "B,E,A,D,G", "--frets", "13"},
         "Lokrycka",
         "B",
         "B,E,A,D,G",
         13,
         {0, 1, 3, 5, 6, 8, 10}},
    };
    for (const Case& c : cases) {
        std::vector<std::string_view> args = {"--svg"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        args.insert(args.end(), {c.scale, c.key});
        const CliResult r = run(args);
        SCOPED_TRACE(std::string(c.scale) + " in " + std::string(c.key) + ", " +
                     std::string(c.tuning));
        ASSERT_EQ(r.status, 0) << r.err;
        // Whole sets are compared, so a mark outside the scale fails the case just as a missing
        // one does.
        EXPECT_EQ(positionsOf(marksOf(r.out)),
                  scalePositions(c.tuning, c.key, c.intervals, 0, c.lastFret));
    }
}

// Two runs that differ only in --left-handed are compared mark by mark. The right-handed drawing
// serves as the reference, so this test says how the two relate; whether the marks are on the
// correct frets is left to the test above.
TEST(SvgCli, LeftHandedIsTheMirrorImageWithUprightText) {
    const CliResult right = run({"--svg", "--frets", "15", "Dorycka", "A"});
    const CliResult left = run({"--svg", "--frets", "15", "--left-handed", "Dorycka", "A"});
    ASSERT_EQ(right.status, 0);
    ASSERT_EQ(left.status, 0);
    const double width = test::viewBoxSize(right.out).width;
    // Two zero widths would be equal as well and prove nothing, so a real width is required before
    // it is used to mirror coordinates.
    ASSERT_GT(width, 0);
    EXPECT_EQ(test::viewBoxSize(left.out).width, width);

    // Keyed by string and fret, so that marks are paired by their place on the neck and not by the
    // order in which the two drawings list them.
    std::map<std::pair<int, int>, Mark> rightMarks;
    for (const Mark& m : marksOf(right.out)) {
        rightMarks[{m.string, m.fret}] = m;
    }
    const std::vector<Mark> leftMarks = marksOf(left.out);
    // The equal count catches a mark dropped from the left-handed neck. The reverse, a mark at a
    // place the right-handed neck does not have, makes at() throw below.
    ASSERT_EQ(leftMarks.size(), rightMarks.size());
    for (const Mark& m : leftMarks) {
        const Mark& r = rightMarks.at({m.string, m.fret});
        // A mirrored mark sits at the width minus its old x: in a drawing 700 wide, x = 100
        // becomes 600. The tolerance allows for small differences in the written coordinates. The
        // height has none, since mirroring left to right leaves it alone.
        EXPECT_NEAR(m.x, width - r.x, 0.11) << "string " << m.string << " fret " << m.fret;
        EXPECT_EQ(m.y, r.y);
        EXPECT_EQ(m.label, r.label);
    }
    // Fret 0 at the right edge of a left-handed neck, at the left of a right-handed one.
    for (const auto& [marks, openAtRight] :
         {std::pair(marksOf(right.out), false), std::pair(leftMarks, true)}) {
        // Each open-string mark is compared with the fretted marks of every string, not just its
        // own, so the whole fret 0 column has to lie on the expected side of the neck.
        for (const Mark& open : marks) {
            for (const Mark& other : marks) {
                if (open.fret == 0 && other.fret > 0) {
                    EXPECT_EQ(open.x > other.x, openAtRight);
                }
            }
        }
    }
    // Mirrored by coordinates, not by a transform that would mirror the lettering too.
    EXPECT_EQ(left.out.find("scale("), std::string::npos);
    EXPECT_EQ(left.out.find("matrix("), std::string::npos);
}

// The label depends on the scale and not on the distance alone. Six semitones above the key is #4
// in Lidyjska (B over F) and in Chromatyczna (F# over C), but b5 in Pentatoniczna bluesowa (A#
// over E).
TEST(SvgCli, IntervalLabelsNameEachNoteFromTheKey) {
    struct Case {
        std::string_view scale, key;
        // Keys are the sharp names found in a mark's note field, whatever spelling the diagram
        // shows, because the lookups below go through m.note.
        std::map<std::string, std::string> labels; // note -> interval
    };
    const Case cases[] = {
        {"Dorycka",
         "A",
         {{"A", "1"}, {"B", "2"}, {"C", "b3"}, {"D", "4"}, {"E", "5"}, {"F#", "6"}, {"G", "b7"}}},
        {"Lidyjska",
         "F",
         {{"F", "1"}, {"G", "2"}, {"A", "3"}, {"B", "#4"}, {"C", "5"}, {"D", "6"}, {"E", "7"}}},
        {"Pentatoniczna bluesowa",
         "E",
         {{"E", "1"}, {"G", "b3"}, {"A", "4"}, {"A#", "b5"}, {"B", "5"}, {"D", "b7"}}},
        {"Chromatyczna",
         "C",
         {{"C", "1"},
          {"C#", "b2"},
          {"D", "2"},
          {"D#", "b3"},
          {"E", "3"},
          {"F", "4"},
          {"F#", "#4"},
          {"G", "5"},
          {"G#", "b6"},
          {"A", "6"},
          {"A#", "b7"},
          {"B", "7"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale);
        const CliResult r = run({"--svg", "--labels", "intervals", c.scale, c.key});
        ASSERT_EQ(r.status, 0) << r.err;
        std::map<std::string, std::string> seen;
        for (const Mark& m : marksOf(r.out)) {
            // A note recurs at many frets and overwrites its entry here, so each mark is checked
            // on its own as well. A note foreign to the scale makes at() throw; a scale note that
            // was never drawn shows up when seen is compared with the full table after the loop.
            seen[m.note] = m.label;
            EXPECT_EQ(m.label, c.labels.at(m.note)) << m.note;
            EXPECT_EQ(m.interval, m.label) << m.note;
        }
        EXPECT_EQ(seen, c.labels);
        // The default shows the spelled note names, with the interval still in the data.
        for (const Mark& m : marksOf(run({"--svg", c.scale, c.key}).out)) {
            EXPECT_EQ(m.label, m.name);
            EXPECT_EQ(m.interval, c.labels.at(m.note)) << m.note;
        }
    }
}

// The scale is typed without its Polish letter and the key in lower case, yet the header must show
// both in their proper form. The step row counts semitones between neighbours: C# to D is 1, D to
// E# is 3, and so on to 2 from B back to C#, which adds up to 12. Its trailing space is part of
// the expected text. The angle brackets tie a value to the whole content of its element, so a
// longer text containing it does not match.
TEST(SvgCli, HeaderShowsTheWindowsLabels) {
    const CliResult r = run({"--svg", "zydowska", "c#"});
    ASSERT_EQ(r.status, 0);
    // C# Phrygian dominant: C# D E# F# G# A B, the formula 1 b2 3 4 5 b6 b7.
    for (const char* text :
         {">Żydowska<", ">C#<", ">1 3 1 2 1 2 2 <", ">C# D E# F# G# A B<", ">1 b2 3 4 5 b6 b7<",
          "skala:", "tonacja:", "interwały:", "dźwięki:", "stopnie:"}) {
        EXPECT_NE(r.out.find(text), std::string::npos) << text;
    }
}

// The mentions are fragments of the message, enough to show that it names the option and quotes
// the value as typed. Diagram options without --svg are refused too, rather than silently ignored.
TEST(SvgCli, WrongDiagramOptionsExitWithOneLineNamingTheValue) {
    struct Case {
        std::vector<std::string_view> args;
        std::vector<std::string> mentions;
    };
    // Values sit just past the limits where there are limits: 11 and 25 around 12 to 24 frets, 9
    // strings above the maximum of 8. Near misses must not be read generously: "15x" is not 15,
    // and "note" is not "notes". An option that comes last has no value to quote, so its message
    // has to say what it takes.
    const Case cases[] = {
        {{"--svg", "--frets", "11", "Dur", "C"}, {"--frets", "\"11\"", "12 to 24"}},
        {{"--svg", "--frets", "25", "Dur", "C"}, {"--frets", "\"25\""}},
        {{"--svg", "--frets", "x", "Dur", "C"}, {"--frets", "\"x\""}},
        {{"--svg", "--frets", "15x", "Dur", "C"}, {"\"15x\""}},
        {{"--svg", "--frets=", "Dur", "C"}, {"--frets", "\"\""}},
        {{"--svg", "Dur", "C", "--frets"}, {"--frets", "12 to 24"}},
        {{"--svg", "--labels", "foo", "Dur", "C"}, {"--labels", "\"foo\"", "intervals"}},
        {{"--svg", "--labels", "note", "Dur", "C"}, {"\"note\""}},
        {{"--svg", "Dur", "C", "--labels"}, {"--labels", "notes, intervals or fingers"}},
        {{"--svg", "--tuning", "E,A", "Dur", "C"}, {"\"E,A\"", "2 strings", "4 to 8"}},
        {{"--svg", "--tuning", "E", "Dur", "C"}, {"1 string;"}},
        {{"--svg", "--tuning", "E,A,D,G,B,Hes", "Dur", "C"}, {"unknown note \"Hes\""}},
        {{"--svg", "--tuning", "Ebb,A,D,G,B,E", "Dur", "C"}, {"unknown note \"Ebb\""}},
        {{"--svg", "--tuning", "E,A,D,G,B,E,A,D,G", "Dur", "C"}, {"9 strings"}},
        {{"--svg", "--tuning", "E,,D,G,B,E", "Dur", "C"}, {"without a note"}},
        {{"--svg", "--tuning", "E,A,D,G,B,E,", "Dur", "C"}, {"without a note"}},
        {{"--svg", "--tuning", "", "Dur", "C"}, {"--tuning \"\"", "without a note"}},
        {{"--svg", "Dur", "C", "--tuning"}, {"--tuning", "lowest"}},
        {{"--tuning", "D,A,D,G,B,E", "Dur", "C"}, {"--tuning", "needs --svg", "standard tuning"}},
        {{"--left-handed", "Dur", "C"}, {"--left-handed", "needs --svg"}},
        {{"--vertical", "Dur", "C"}, {"--vertical", "needs --svg"}},
        {{"--frets", "24", "Dur", "C"}, {"--frets", "needs --svg"}},
        {{"--labels", "intervals", "Dur", "C"}, {"--labels", "needs --svg"}},
        {{"--svg", "--cp1250", "Dur", "C"}, {"--cp1250", "UTF-8"}},
        {{"--svg", "--positions", "Jońska", "C"}, {"--positions", "--page a4", "--worksheet"}},
        {{"--positions", "Pentatoniczna moll", "A"}, {"--positions", "--page a4", "--worksheet"}},
        {{"--blank", "--positions"}, {"--positions does not go with --blank"}},
        {{"--page", "a4", "--positions", "Jońska", "A", "--frets", "5..9"},
         {"--positions does not go with --frets"}},
        {{"--svg", "Dur"}, {"missing the key"}},
        {{"--svg", "Dur", "Fis"}, {"unknown key \"Fis\""}},
    };
    for (const Case& c : cases) {
        test::expectRefusal(run(c.args), c.mentions);
    }
}

// The second run puts an option between the scale and the key, so the plain words must be
// collected in order wherever options stand among them. It also uses the = form for each value.
// The first run's status is asserted, so equal output cannot come from two refusals.
TEST(SvgCli, OptionsCombineInAnyOrderAndEitherSpelling) {
    const CliResult a = run({"--svg", "--left-handed", "--labels", "intervals", "--frets", "15",
                             "--tuning", "D,A,D,G,B,E", "Dorycka", "A"});
    const CliResult b = run({"Dorycka", "--tuning=D,A,D,G,B,E", "--frets=15", "A", "--svg",
                             "--labels=intervals", "--left-handed"});
    ASSERT_EQ(a.status, 0) << a.err;
    EXPECT_EQ(a.out, b.out);
}

} // namespace
} // namespace tonvera
