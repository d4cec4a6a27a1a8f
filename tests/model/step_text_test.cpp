#include "model/catalogue.h"
#include "model/step_text.h"
#include "model/text_replace.h"

#include <gtest/gtest.h>

namespace tonvera {
namespace {

struct StepCase {
    const char* scale;
    const char* expected;
};

TEST(StepText, LabelTextOfDocumentedScales) {
    const StepCase cases[] = {
        {"Dur", "4 3 5 "},
        {"Moll", "3 4 5 "},
        {"Jońska", "2 2 1 2 2 2 1 "},
        {"Eolska", "2 1 2 2 1 2 2 "},
        {"Pentatoniczna moll", "3 2 2 3 2 "},
        {"Pentatoniczna bluesowa", "3 2 1 1 3 2 "},
        {"Heksatoniczna", "1 3 1 3 1 3 "},
        {"Whole Tone", "2 2 2 2 2 2 "},
        {"Pelog", "1 2 3 4 1 1 "},
        {"Chińska", "4 2 1 4 1 "},
        {"Oktatoniczna", "1 3 1 1 1 2 2 1 "},
        {"Nonatoniczna", "2 1 1 2 1 1 1 2 1 "},
        {"Ichikosucho", "2 2 1 1 1 2 2 1 "},
        {"Chromatyczna", "1 1 1 1 1 1 1 1 1 1 1 1 "},
    };
    for (const StepCase& c : cases) {
        const auto item = scaleItemByCaption(c.scale);
        ASSERT_TRUE(item) << c.scale;
        EXPECT_EQ(stepText(toFlags(scaleItem(*item).pattern)), c.expected) << c.scale;
    }
}

TEST(StepText, AllZeroPatternGivesEmptyText) { EXPECT_EQ(stepText(NoteFlags{}), ""); }

TEST(StepText, ChainIsAppliedFirstOccurrenceOnly) {
    // The chain relies on single leftmost replacements, repeated a fixed number of times.
    std::string s = "a0b0c0";
    replaceFirst(s, "0", "[x]");
    EXPECT_EQ(s, "a[x]b0c0");
    replaceFirst(s, "zz", "y");
    EXPECT_EQ(s, "a[x]b0c0");
    std::string empty;
    replaceFirst(empty, "0", "1");
    EXPECT_EQ(empty, "");
}

TEST(StepText, EveryRunLengthOfSemitonesGivesThatManyOnes) {
    // Members 0..m-1 a semitone apart, then one jump of 13 - m to the octave. Steps of ten or
    // more are left out: the chain writes their digits as flags that later lines rewrite.
    for (int m = 4; m <= 12; ++m) {
        NoteFlags flags{};
        for (int i = 0; i < m; ++i) {
            flags[static_cast<std::size_t>(i)] = 1;
        }
        std::string expected;
        for (int i = 0; i < m - 1; ++i) {
            expected += "1 ";
        }
        expected += std::to_string(13 - m) + " ";
        EXPECT_EQ(stepText(flags), expected) << "run of " << m;
    }
}

} // namespace
} // namespace tonvera
