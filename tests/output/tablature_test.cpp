#include "output/tablature.h"
#include "support/note_sets.h"

#include <gtest/gtest.h>

namespace tonvera {
namespace {

using namespace test;

TEST(Tablature, WorkedExamples) {
    struct Case {
        const char* name;
        NoteFlags keyNotes;
        TabLines expected;
    };
    // A string without marks and one with all of them, shared by the last two cases, where the six
    // strings look alike.
    const std::string none =
        "-||-----|-----|-----|-----|-----|-----|-----|-----|-----|-----|-----|-----|--";
    const std::string all =
        "X||---X-|---X-|---X-|---X-|---X-|---X-|---X-|---X-|---X-|---X-|---X-|---X-|--";
    const Case cases[] = {
        {"naturals (C major / A minor)",
         notes({C, D, E, F, G, A, B}),
         {"X||---X-|-----|---X-|-----|---X-|-----|---X-|---X-|-----|---X-|-----|---X-|--",
          "X||---X-|-----|---X-|-----|---X-|---X-|-----|---X-|-----|---X-|-----|---X-|--",
          "X||-----|---X-|-----|---X-|---X-|-----|---X-|-----|---X-|---X-|-----|---X-|--",
          "X||-----|---X-|---X-|-----|---X-|-----|---X-|-----|---X-|---X-|-----|---X-|--",
          "X||-----|---X-|---X-|-----|---X-|-----|---X-|---X-|-----|---X-|-----|---X-|--",
          "X||---X-|-----|---X-|-----|---X-|-----|---X-|---X-|-----|---X-|-----|---X-|--"}},
        {"A minor pentatonic",
         notes({A, C, D, E, G}),
         {"X||-----|-----|---X-|-----|---X-|-----|-----|---X-|-----|---X-|-----|---X-|--",
          "-||---X-|-----|---X-|-----|---X-|-----|-----|---X-|-----|---X-|-----|-----|--",
          "X||-----|---X-|-----|-----|---X-|-----|---X-|-----|---X-|-----|-----|---X-|--",
          "X||-----|---X-|-----|-----|---X-|-----|---X-|-----|-----|---X-|-----|---X-|--",
          "X||-----|-----|---X-|-----|---X-|-----|---X-|-----|-----|---X-|-----|---X-|--",
          "X||-----|-----|---X-|-----|---X-|-----|-----|---X-|-----|---X-|-----|---X-|--"}},
        {"nothing", NoteFlags{}, {none, none, none, none, none, none}},
        {"everything",
         notes({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}),
         {all, all, all, all, all, all}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(buildTabLines(c.keyNotes), c.expected);
    }
}

// The fret of the single X on each string when only E is marked.
TEST(Tablature, SingleNoteLandsOnItsFrets) {
    const TabLines lines = buildTabLines(notes({E}));
    // From the thin E down to the thick one: E is the open note of the outer strings and comes
    // back at 12, and it is fret 5 on B, 9 on G, 2 on D and 7 on A.
    const std::vector<std::vector<int>> frets = {{0, 12}, {5}, {9}, {2}, {7}, {0, 12}};
    for (std::size_t s = 0; s < lines.size(); ++s) {
        std::vector<int> marked;
        for (int k = 0; k <= 12; ++k) {
            if (lines[s][static_cast<std::size_t>(6 * k)] == 'X') {
                marked.push_back(k);
            }
        }
        EXPECT_EQ(marked, frets[s]) << "string " << s;
        // The line may hold nothing but marks, dashes and bars, so a note's letter standing
        // anywhere in it fails.
        EXPECT_EQ(lines[s].find_first_not_of("X-|"), std::string::npos) << "no letter is left";
    }
}

TEST(Tablature, ShapeHoldsForEveryNoteSet) {
    // All 4096 note sets: 77 characters, thin and thick E alike, fret 12 repeats fret 0, each
    // mark agrees with the note at its fret.
    for (unsigned bits = 0; bits < 4096; ++bits) {
        NoteFlags k{};
        for (int n = 0; n < 12; ++n) {
            // Bit n of the counter is the flag of note n: 5, binary 101, marks notes 0 and 2.
            k[static_cast<std::size_t>(n)] = static_cast<std::uint8_t>((bits >> n) & 1u);
        }
        const TabLines lines = buildTabLines(k);
        // ASSERT rather than EXPECT: the first wrong set ends the test, where a fault common to
        // many sets would otherwise print thousands of messages.
        ASSERT_EQ(lines[0], lines[5]);
        for (int s = 0; s < kStringCount; ++s) {
            const std::string& line = lines[static_cast<std::size_t>(s)];
            // Comes before the indexing below, which reaches column 72.
            ASSERT_EQ(line.size(), kTabLineLength);
            // Twelve frets up is the same note an octave higher, so columns 0 and 72 agree.
            ASSERT_EQ(line[0], line[72]);
            for (int f = 0; f <= 12; ++f) {
                // noteAt counts strings from 1 and the lines are indexed from 0, hence s + 1.
                const char want = k[static_cast<std::size_t>(noteAt(s + 1, f))] ? 'X' : '-';
                ASSERT_EQ(line[static_cast<std::size_t>(6 * f)], want)
                    << bits << " " << s << " " << f;
            }
        }
    }
}

} // namespace
} // namespace tonvera
