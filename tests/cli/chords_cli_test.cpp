// tonvera-sheet --chords as a player reads it: one degree a line, six fields separated by tabs,
// the chords spelled as the scale is, in English or Polish names, and a scale without seven
// notes refused with the reason.

#include "cli_run.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tonvera {
namespace {

using test::CliResult;
using test::run;

// The whole output is compared as one string, which pins the field order, the closing newline and
// the absence of extra rows. The fields run: degree, numeral, triad, its notes, seventh chord, its
// notes. Degree 5 of C stacks thirds from G: G B D is the chord G, and F on top makes it G7.
TEST(ChordsCli, OneLineADegreeAsTheExampleReads) {
    const CliResult ionian = run({"--chords", "Jońska", "C"});
    ASSERT_EQ(ionian.status, 0) << ionian.err;
    EXPECT_EQ(ionian.out, "1\tI\tC\tC E G\tCmaj7\tC E G B\n"
                          "2\tii\tDm\tD F A\tDm7\tD F A C\n"
                          "3\tiii\tEm\tE G B\tEm7\tE G B D\n"
                          "4\tIV\tF\tF A C\tFmaj7\tF A C E\n"
                          "5\tV\tG\tG B D\tG7\tG B D F\n"
                          "6\tvi\tAm\tA C E\tAm7\tA C E G\n"
                          "7\tvii°\tB°\tB D F\tBø7\tB D F A\n");
    // Success must also be silent: a warning printed beside a correct table fails here.
    EXPECT_EQ(ionian.err, "");
}

// Each case lists only some rows of its table, so the degrees not listed are left unchecked. The
// last two cases use flat keys without --names: the fourth degree of Gb must come out as Cb, not
// as B.
TEST(ChordsCli, PolishNamesAreWrittenAndReadAsTheDiagramsUseThem) {
    const struct {
        std::vector<std::string_view> args;
        std::vector<std::string> lines;
    } cases[] = {
        {{"--chords", "--names", "polish", "Jońska", "C"},
         {"3\tiii\tEm\tE G H\tEm7\tE G H D", "7\tvii°\tH°\tH D F\tHø7\tH D F A"}},
        // B is B flat in Polish names, and its chords are named so.
        {{"--chords", "--names", "polish", "Miksolidyjska", "C"},
         {"1\tI\tC\tC E G\tC7\tC E G B", "7\tVII\tB\tB D F\tBmaj7\tB D F A"}},
        {{"--chords", "--names", "polish", "Eolska", "Fis"},
         {"1\ti\tFism\tFis A Cis\tFism7\tFis A Cis E"}},
        {{"--chords", "Jońska", "Db"}, {"2\tii\tEbm\tEb Gb Bb\tEbm7\tEb Gb Bb Db"}},
        {{"--chords", "Jońska", "Gb"}, {"4\tIV\tCb\tCb Eb Gb\tCbmaj7\tCb Eb Gb Bb"}},
    };
    for (const auto& c : cases) {
        const CliResult r = run(c.args);
        ASSERT_EQ(r.status, 0) << r.err;
        for (const std::string& line : c.lines) {
            // The added newline ties the match to the end of a row, so a row with a further note
            // after the expected ones does not count.
            EXPECT_NE(r.out.find(line + "\n"), std::string::npos) << line << "\n" << r.out;
        }
    }
}

// A mention is a part of the message, not the whole of it; expectRefusal also checks the exit
// status, the empty standard output and the single line.
TEST(ChordsCli, WhatItCannotAnswerIsRefusedInOneLine) {
    const struct {
        std::vector<std::string_view> args;
        std::string mention;
    } cases[] = {
        {{"--chords", "Blues", "C"},
         "--chords is for seven-note scales, whose degrees each stack a triad; \"Blues\" has 6 "
         "notes"},
        {{"--chords", "Pentatoniczna moll", "A"}, "\"Pentatoniczna moll\" has 5 notes"},
        {{"--chords", "Jońska"}, "missing the key after \"Jońska\""},
        {{"--chords", "--svg", "Jońska", "C"}, "--chords takes only a SCALE, a KEY and --names"},
        {{"--chords", "--cp1250", "Jońska", "C"}, "got \"--cp1250\""},
        {{"--chords", "Jońska", "Cx"}, "unknown key \"Cx\""},
        {{"--page", "a4", "--chords", "Jońska", "C"}, "--chords does not go with --page"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mention);
        test::expectRefusal(run(c.args), {c.mention});
    }
}

} // namespace
} // namespace tonvera
