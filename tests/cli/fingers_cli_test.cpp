// --labels fingers as a student reads a box: each fretted mark shows the finger that plays it and
// carries it as data-finger; the A minor pentatonic box at the fifth fret is the one in every
// book, and what is no fingering is refused.

#include "cli_run.h"
#include "support/svg_reader.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>

namespace tonvera {
namespace {

using test::CliResult;
using test::run;

TEST(FingersCli, TheFifthPositionPentatonicBoxAsBooksFingerIt) {
    const CliResult r =
        run({"--svg", "--labels", "fingers", "--frets", "5..8", "Pentatoniczna moll", "A"});
    ASSERT_EQ(r.status, 0) << r.err;
    std::map<std::pair<int, int>, std::string> fingers;
    for (const test::SvgTag& mark : test::tagsOfClass(r.out, "g", "note")) {
        const int string = test::requiredInt(mark, "data-string");
        const int fret = test::requiredInt(mark, "data-fret");
        const std::string finger = test::required(mark, "data-finger");
        fingers[{string, fret}] = finger;
        // The mark shows its finger.
        EXPECT_NE(mark.body.find(">" + finger + "</text>"), std::string::npos) << mark.body;
    }
    // Strings 6 to 1: 1-4, 1-3, 1-3, 1-3, 1-4, 1-4.
    const std::map<std::pair<int, int>, std::string> book = {
        {{6, 5}, "1"}, {{6, 8}, "4"}, {{5, 5}, "1"}, {{5, 7}, "3"}, {{4, 5}, "1"}, {{4, 7}, "3"},
        {{3, 5}, "1"}, {{3, 7}, "3"}, {{2, 5}, "1"}, {{2, 8}, "4"}, {{1, 5}, "1"}, {{1, 8}, "4"},
    };
    EXPECT_EQ(fingers, book);
}

TEST(FingersCli, WhatIsNoFingeringIsRefused) {
    test::expectRefusal(run({"--svg", "--labels", "fingers", "Jońska", "C"}),
                        {"--labels fingers is for a fingering"});
    test::expectRefusal(run({"--svg", "--labels", "fingers", "--frets", "5..10", "Jońska", "C"}),
                        {"--labels fingers is for a fingering"});
    test::expectRefusal(
        run({"--svg", "--labels", "fingers", "--frets", "5..9", "Chromatyczna", "C"}),
        {"--labels fingers: string 6 has 5 notes in these frets"});
    const CliResult fingering =
        run({"--svg", "--labels", "fingers", "--three-per-string", "1", "Jońska", "G"});
    ASSERT_EQ(fingering.status, 0) << fingering.err;
    EXPECT_NE(fingering.out.find("data-finger=\"4\""), std::string::npos);
}

} // namespace
} // namespace tonvera
