/*
 * Checks the program's scale catalogue against a second list written out by hand as steps between
 * neighbouring members. Each row's step text is parsed into numbers and folded into a bit pattern,
 * which is compared with the entry at the same place in the menu order and with the entry found by
 * item number. The other tests go over the table by item and the menu rows: printed names, how
 * many members the scales have, which scales share a pattern, and how rows fall into columns. The
 * tests share only the constant list and the two step helpers, so they can run in any order.
 */
#include "model/catalogue.h"
#include "model/step_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <map>
#include <numeric>
#include <set>
#include <sstream>
#include <vector>

namespace tonvera {
namespace {

// An independent transcription of the scale list: menu position, item number, caption and
// the steps from each member to the next. The patterns in the program are checked against
// the steps, which are written down separately from the semitone lists.
struct Expected {
    // The number the scale is looked up by, unrelated to its place in the list: the first row is
    // item 51.
    int item;
    // Compared letter for letter with the menu's caption, so the menu's own misspellings have to
    // be kept here.
    const char* caption;
    // Semitones from each member to the next, the last step leading back to the root an octave up,
    // so a row adds up to 12.
    const char* steps;
};
// clang-format off
const std::vector<Expected> kMenuOrder = {
    {51, "Dur", "4 3 5"}, {52, "Moll", "3 4 5"},
    {1, "Jońska", "2 2 1 2 2 2 1"}, {2, "Dorycka", "2 1 2 2 2 1 2"},
    {3, "Frygijska", "1 2 2 2 1 2 2"}, {4, "Lidyjska", "2 2 2 1 2 2 1"},
    {5, "Miksolidyjska", "2 2 1 2 2 1 2"}, {6, "Eolska", "2 1 2 2 1 2 2"},
    {7, "Lokrycka", "1 2 2 1 2 2 2"},
    {28, "Lidyjska zwiększona", "2 2 2 2 1 2 1"}, {33, "Lidyjska zmniejszona", "2 1 3 1 1 2 2"},
    {32, "Lidyjska moll", "2 2 2 1 1 2 2"}, {34, "Lokrycka dur", "2 2 1 1 2 2 2"},
    {31, "Lokrycka super", "1 2 1 2 2 2 2"},
    {8, "Pentatoniczna dur", "2 2 3 2 3"}, {9, "Pentatoniczna moll", "3 2 2 3 2"},
    {10, "Pentatoniczna bluesowa", "3 2 1 1 3 2"}, {11, "Pentatoniczna neutralna", "2 3 2 3 2"},
    {12, "Heksatoniczna", "1 3 1 3 1 3"}, {46, "Heptatoniczna", "1 3 1 1 2 2 2"},
    {13, "Oktatoniczna", "1 3 1 1 1 2 2 1"}, {14, "Nonatoniczna", "2 1 1 2 1 1 1 2 1"},
    {15, "Chromatyczna", "1 1 1 1 1 1 1 1 1 1 1 1"},
    {22, "Whole Tone", "2 2 2 2 2 2"}, {27, "Whole Tone Leading", "2 2 2 2 1 1 2"},
    {23, "Whole Tone Diminished", "1 2 1 2 2 2 2"},
    {20, "Whole Tone Half Diminished", "1 2 1 2 1 2 1 2"},
    {21, "Whole Tone Augmented", "2 1 2 1 2 1 2 1"},
    {48, "Auxiliary Augmented", "2 2 2 2 2 2"}, {49, "Auxiliary Diminished", "2 1 2 1 2 1 2 1"},
    {50, "Auxiliary Diminished Blues", "1 2 1 2 1 2 1 2"},
    {62, "Harmonic", "2 1 2 2 1 3 1"}, {25, "Double Harmonic", "1 3 1 2 1 3 1"},
    {24, "Blues", "3 2 1 1 3 2"}, {26, "Enigmatic", "1 3 2 2 2 1 1"},
    {60, "Iwato", "1 4 1 4 2"}, {61, "Ichikosucho", "2 2 1 1 1 2 2 1"},
    {43, "Kumoi", "2 1 4 2 3"}, {35, "Overtone", "2 2 2 1 2 1 2"},
    {29, "Pelog", "1 2 3 4 1 1"}, {30, "Prometheus", "2 2 2 3 1 2"},
    {58, "Purvi Theta", "1 3 2 1 1 3 1"}, {59, "Todi Theta", "1 2 3 1 1 3 1"},
    {56, "Arabska", "2 2 1 1 2 2 2"}, {47, "Bizantyjska", "1 3 1 2 1 3 1"},
    {36, "Chińska", "4 2 1 4 1"}, {18, "Cygańska", "1 3 1 2 1 2 2"},
    {37, "Egipska", "2 3 2 3 2"}, {38, "Etiopska 1", "2 1 2 2 1 2 2"},
    {39, "Etiopska 2", "2 2 1 2 2 2 1"}, {40, "Hawaiska", "2 1 2 2 2 2 1"},
    {54, "Hinduska", "2 2 1 2 1 2 2"}, {42, "Japońska", "1 4 2 1 4"},
    {57, "Mahomatańska", "2 1 2 2 1 3 1"}, {55, "Mongolska", "2 2 3 2 3"},
    {16, "Neopolitańska dur", "1 2 2 2 2 2 1"}, {17, "Neolopitańska moll", "1 2 2 2 1 2 1 1"},
    {44, "Orientalna", "1 3 1 1 3 1 2"}, {41, "Węgierska", "3 1 2 1 2 1 2"},
    {45, "Perska", "1 3 1 1 2 3 1"}, {19, "Rzymska", "2 1 3 1 2 1 2"},
    {53, "Żydowska", "1 3 1 2 1 2 2"},
};
// clang-format on

std::vector<int> parseSteps(const std::string& text) {
    // Reading stops at the end of the text or at the first thing that is not a number. A mistyped
    // row therefore comes out short, and the sum of 12 checked by the caller shows it.
    std::istringstream in(text);
    std::vector<int> steps;
    for (int s; in >> s;) {
        steps.push_back(s);
    }
    return steps;
}

// Bit n stands for the member n semitones above the root. "4 3 5" sets bits 0, 4 and 7, which is 1
// + 16 + 128 = 145.
ScaleSteps patternFromSteps(const std::vector<int>& steps) {
    ScaleSteps bits = 0;
    int at = 0;
    for (int s : steps) {
        // The bit is set before moving on, so the root gets bit 0 and the last step, which only
        // closes the octave at 12, sets nothing.
        bits = static_cast<ScaleSteps>(bits | (1u << at));
        at += s;
    }
    return bits;
}

TEST(Catalogue, EveryEntryInMenuOrderMatchesItsStepsAndStepText) {
    // The loop indexes both tables with the same i, so a difference in length has to end the test
    // here.
    ASSERT_EQ(kMenuOrder.size(), static_cast<std::size_t>(kScaleCount));
    for (std::size_t i = 0; i < kMenuOrder.size(); ++i) {
        const Expected& want = kMenuOrder[i];
        const ScaleEntry& got = kScalesInMenuOrder[i];
        SCOPED_TRACE(want.caption);
        EXPECT_EQ(got.item, want.item);
        EXPECT_EQ(got.caption, want.caption);
        // Menu positions count from 1, the index from 0.
        EXPECT_EQ(got.menuPosition, static_cast<int>(i + 1));
        const std::vector<int> steps = parseSteps(want.steps);
        // This checks the transcription rather than the program: a mistyped step would otherwise
        // look like a wrong pattern.
        EXPECT_EQ(std::accumulate(steps.begin(), steps.end(), 0), 12);
        EXPECT_EQ(got.pattern, patternFromSteps(steps));
        EXPECT_TRUE(got.pattern & 1u) << "the root belongs to every scale";
        // Each step starts at one member, so there are as many bits as steps: "4 3 5" has three of
        // each.
        EXPECT_EQ(std::popcount(got.pattern), static_cast<int>(steps.size()));
        // The step text puts a space after every step, the last one too, hence the one added here.
        EXPECT_EQ(stepText(toFlags(got.pattern)), std::string(want.steps) + " ");
        // Looked up by its item number, the scale is the same one the menu shows at this place.
        EXPECT_EQ(scaleItem(want.item).item, want.item);
        EXPECT_EQ(scaleItem(want.item).caption, want.caption);
        EXPECT_EQ(scaleItem(want.item).pattern, patternFromSteps(steps));
    }
}

// Captions stay as the menu has them, and only the printed name is corrected. The map is keyed by
// item number, and an entry not in it must print its caption unchanged.
TEST(Catalogue, PrintKeepsEveryCaptionButTheThreeTheMenuMisspells) {
    const std::map<int, std::string_view> respelt = {
        {57, "Mahometańska"}, {16, "Neapolitańska dur"}, {17, "Neapolitańska moll"}};
    for (const ScaleEntry& e : kScalesByItem) {
        SCOPED_TRACE(e.caption);
        const auto correction = respelt.find(e.item);
        EXPECT_EQ(e.printedName, correction == respelt.end() ? e.caption : correction->second);
    }
}

// Groups the entries by number of members. Comparing whole maps also rejects a size that is not
// listed; the counts 2 + 9 + 7 + 35 + 7 + 1 + 1 add up to 62 entries.
TEST(Catalogue, MemberCountsAreAsDocumented) {
    std::map<int, int> entriesWithMembers;
    for (const ScaleEntry& e : kScalesByItem) {
        ++entriesWithMembers[std::popcount(e.pattern)];
    }
    const std::map<int, int> expected = {{3, 2}, {5, 9}, {6, 7}, {7, 35}, {8, 7}, {9, 1}, {12, 1}};
    EXPECT_EQ(entriesWithMembers, expected);
}

// Two names for the same notes are both kept, each with its own item number. Merging such a pair
// would lose a caption from the menu.
TEST(Catalogue, SharedPatternsStaySeparateEntries) {
    const std::vector<std::pair<const char*, const char*>> twins = {
        {"Jońska", "Etiopska 2"},
        {"Eolska", "Etiopska 1"},
        {"Pentatoniczna dur", "Mongolska"},
        {"Pentatoniczna bluesowa", "Blues"},
        {"Pentatoniczna neutralna", "Egipska"},
        {"Cygańska", "Żydowska"},
        {"Whole Tone Half Diminished", "Auxiliary Diminished Blues"},
        {"Whole Tone Augmented", "Auxiliary Diminished"},
        {"Whole Tone", "Auxiliary Augmented"},
        {"Whole Tone Diminished", "Lokrycka super"},
        {"Double Harmonic", "Bizantyjska"},
        {"Lokrycka dur", "Arabska"},
        {"Harmonic", "Mahomatańska"},
    };
    std::set<ScaleSteps> sharedPatterns;
    for (const auto& [a, b] : twins) {
        const auto itemA = scaleItemByCaption(a);
        const auto itemB = scaleItemByCaption(b);
        // Both captions must be found before the optionals are read below.
        ASSERT_TRUE(itemA && itemB) << a << " / " << b;
        EXPECT_NE(*itemA, *itemB);
        EXPECT_EQ(scaleItem(*itemA).pattern, scaleItem(*itemB).pattern) << a << " / " << b;
        // Remembered so that the count below knows which patterns may appear twice.
        sharedPatterns.insert(scaleItem(*itemA).pattern);
    }
    // No other two entries share a pattern.
    std::map<ScaleSteps, int> uses;
    for (const ScaleEntry& e : kScalesByItem) {
        ++uses[e.pattern];
    }
    for (const auto& [pattern, count] : uses) {
        // Strict both ways: a third entry with a twin's pattern fails as surely as an unlisted
        // pair. The 13 pairs leave 62 - 13 = 49 different patterns.
        EXPECT_EQ(count, sharedPatterns.contains(pattern) ? 2 : 1) << "pattern " << pattern;
    }
}

// Rebuilds the menu as lists of text, so that bars and column breaks can be checked by their place
// among the scales.
TEST(Catalogue, MenuHasThreeColumnsAndSeparatorsInPlace) {
    // The rows as the menu lays them out: scales by caption, "|" for a bar, "||" for a column
    // break.
    std::vector<std::vector<std::string>> columns(1);
    std::vector<int> separatorNames;
    for (const MenuRow& row : kScaleMenu) {
        switch (row.kind) {
        case MenuRowKind::Scale:
            columns.back().emplace_back(row.caption);
            break;
        case MenuRowKind::Separator:
            columns.back().emplace_back("|");
            // Collected across all columns in row order, because the separators' numbers do not
            // follow their order in the menu.
            separatorNames.push_back(row.number);
            break;
        case MenuRowKind::ColumnBreak:
            // The list starts with one empty column, so each break opens the next: two breaks give
            // three columns.
            columns.emplace_back();
            break;
        }
    }
    ASSERT_EQ(columns.size(), 3u);
    const auto scalesIn = [](const std::vector<std::string>& c) {
        return std::count_if(c.begin(), c.end(), [](const std::string& s) { return s != "|"; });
    };
    // Bars are left out of these counts, and 23 + 20 + 19 covers all 62 scales.
    EXPECT_EQ(scalesIn(columns[0]), 23);
    EXPECT_EQ(scalesIn(columns[1]), 20);
    EXPECT_EQ(scalesIn(columns[2]), 19);
    EXPECT_EQ(columns[0].front(), "Dur");
    EXPECT_EQ(columns[1].front(), "Whole Tone");
    EXPECT_EQ(columns[2].front(), "Arabska");
    // Indexes count bars as well as scales: two scales, a bar and seven scales put the next bar at
    // 10.
    EXPECT_EQ(columns[0][2], "|");  // after "Moll"
    EXPECT_EQ(columns[0][10], "|"); // after "Lokrycka"
    EXPECT_EQ(columns[0][16], "|"); // after "Lokrycka super"
    EXPECT_EQ(columns[1][5], "|");  // after "Whole Tone Augmented"
    EXPECT_EQ(columns[1][9], "|");  // after "Auxiliary Diminished Blues"
    EXPECT_EQ(columns[1][12], "|"); // after "Double Harmonic"
    EXPECT_EQ(columns[2].back(), "|") << "the trailing separator";
    EXPECT_EQ(separatorNames, (std::vector<int>{5, 4, 7, 1, 10, 9, 6}));
}

} // namespace
} // namespace tonvera
