// Three-notes-per-string fingerings against patterns worked out by hand: the scale's notes
// listed in rising pitch from the starting note, three to a string, each fret being the note's
// pitch above the lowest open string less the string's own open pitch.

#include "model/catalogue.h"
#include "model/three_per_string.h"
#include "support/note_sets.h"
#include "support/scale_patterns.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tonvera {
namespace {

using namespace test;

using Frets = std::vector<std::vector<int>>; // lowest string first

Frets fretsOf(const ThreePerString& p) {
    Frets frets;
    for (int s = 0; s < p.strings; ++s) {
        const auto& on = p.frets[static_cast<std::size_t>(s)];
        frets.emplace_back(on.begin(), on.end());
    }
    return frets;
}

TEST(ThreePerString, PatternsWorkedOutByHand) {
    struct Case {
        std::string_view scale;
        NoteIndex key;
        int degree;
        std::vector<NoteIndex> tuning;
        Frets frets;
    };
    const std::vector<NoteIndex> standard = {E, A, D, G, B, E};
    const Case cases[] = {
        // G A B | C D E | F# G A | B C D | E F# G | A B C from G on the low E string's third
        // fret: the book's first G major shape, one fret higher on the B and E strings.
        {"Jońska",
         G,
         1,
         standard,
         {{3, 5, 7}, {3, 5, 7}, {4, 5, 7}, {4, 5, 7}, {5, 7, 8}, {5, 7, 8}}},
        // The sixth degree, E, lowest on the open string: the open E minor shape.
        {"Jońska",
         G,
         6,
         standard,
         {{0, 2, 3}, {0, 2, 3}, {0, 2, 4}, {0, 2, 4}, {1, 3, 5}, {2, 3, 5}}},
        // Drop D: E on the low D string's second fret; the A string lies a fifth higher, so
        // the pattern reaches down to open strings.
        {"Eolska",
         E,
         1,
         {D, A, D, G, B, E},
         {{2, 4, 5}, {0, 2, 3}, {0, 2, 4}, {0, 2, 4}, {1, 3, 5}, {2, 3, 5}}},
        // Drop D, D major from the open D: G on the A string would lie two frets below the
        // nut, so the pattern starts an octave up, on the twelfth fret.
        {"Jońska",
         D,
         1,
         {D, A, D, G, B, E},
         {{12, 14, 16}, {10, 12, 14}, {11, 12, 14}, {11, 12, 14}, {12, 14, 15}, {12, 14, 15}}},
        // Seven strings, C major from D (D Dorian): D E F | G A B | C D E | F G A | B C D |
        // E F G | A B C, the low B string's third fret first.
        {"Jońska",
         C,
         2,
         {B, E, A, D, G, B, E},
         {{3, 5, 6}, {3, 5, 7}, {3, 5, 7}, {3, 5, 7}, {4, 5, 7}, {5, 6, 8}, {5, 7, 8}}},
        // Fifths (C G D A E B): each string a fifth above the last pulls the pattern down two
        // frets a string, so it starts an octave up.
        {"Jońska",
         C,
         1,
         {C, G, D, A, E, B},
         {{12, 14, 16}, {10, 12, 14}, {9, 10, 12}, {7, 8, 10}, {5, 7, 8}, {3, 5, 6}}},
        // A four-string bass, A harmonic minor ("Harmonic") from G#: G# A B | C D E | F G# A |
        // B C D.
        {"Harmonic", A, 7, {E, A, D, G}, {{4, 5, 7}, {3, 5, 7}, {3, 6, 7}, {4, 5, 7}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scale) + " in " + std::string(forNote(kNoteNames, c.key)) +
                     " from degree " + std::to_string(c.degree));
        const auto pattern =
            threeNotesPerString(patternNamed(c.scale), c.key, c.degree, c.tuning, 24);
        ASSERT_TRUE(pattern);
        EXPECT_EQ(fretsOf(*pattern), c.frets);
        int lowest = 99, highest = -1;
        for (const auto& on : c.frets) {
            lowest = std::min(lowest, on.front());
            highest = std::max(highest, on.back());
        }
        EXPECT_EQ(pattern->lowestFret(), lowest);
        EXPECT_EQ(pattern->highestFret(), highest);
    }
}

TEST(ThreePerString, NoPatternWhenItDoesNotReachUnderTheHighestFret) {
    // D major from D in drop D needs frets 10 to 16.
    const std::vector<NoteIndex> dropD = {D, A, D, G, B, E};
    EXPECT_FALSE(threeNotesPerString(patternNamed("Jońska"), D, 1, dropD, 15));
    EXPECT_TRUE(threeNotesPerString(patternNamed("Jońska"), D, 1, dropD, 16));
}

// Over the catalogue, for every seven-note scale, key and degree in three tunings: the notes
// rise through the scale one step at a time from the chosen degree, and the start is the lowest
// place from which no fret falls below the nut.
TEST(ThreePerString, EveryPatternWalksTheScaleUpFromItsDegree) {
    const std::vector<std::vector<NoteIndex>> tunings = {
        {E, A, D, G, B, E},
        {D, A, D, G, B, E},
        {Fs, B, E, A, D, G, B, E},
    };
    int sevenNoteScales = 0;
    for (const ScaleEntry& e : kScalesInMenuOrder) {
        const std::vector<int> semitones = semitonesIn(e.pattern);
        if (semitones.size() != 7) {
            continue;
        }
        ++sevenNoteScales;
        for (const std::vector<NoteIndex>& open : tunings) {
            std::vector<int> openPitch = {0};
            for (std::size_t s = 1; s < open.size(); ++s) {
                openPitch.push_back(openPitch.back() + (open[s] - open[s - 1] + 12) % 12);
            }
            for (NoteIndex key = 0; key < kNoteCount; ++key) {
                for (int degree = 1; degree <= 7; ++degree) {
                    SCOPED_TRACE(std::string(e.caption) + " key " + std::to_string(key) +
                                 " degree " + std::to_string(degree) + " on " +
                                 std::to_string(open.size()) + " strings");
                    const auto p = threeNotesPerString(e.pattern, key, degree, open, 24);
                    ASSERT_TRUE(p);
                    ASSERT_EQ(p->strings, static_cast<int>(open.size()));
                    std::vector<int> pitches;
                    for (int s = 0; s < p->strings; ++s) {
                        for (int fret : p->frets[static_cast<std::size_t>(s)]) {
                            EXPECT_GE(fret, 0);
                            EXPECT_LE(fret, 24);
                            pitches.push_back(openPitch[static_cast<std::size_t>(s)] + fret);
                        }
                    }
                    const int first = pitches.front();
                    EXPECT_EQ((open[0] + first - key + 24) % 12, semitones[degree - 1]);
                    for (std::size_t j = 1; j < pitches.size(); ++j) {
                        const int step = (degree - 1 + static_cast<int>(j)) % 7;
                        const int previous = (degree - 2 + static_cast<int>(j)) % 7;
                        EXPECT_EQ(pitches[j] - pitches[j - 1],
                                  (semitones[step] - semitones[previous] + 12) % 12);
                    }
                    // An octave lower, some fret would lie below the nut.
                    if (first >= 12) {
                        bool belowNut = false;
                        for (int s = 0; s < p->strings; ++s) {
                            belowNut |= p->frets[static_cast<std::size_t>(s)][0] < 12;
                        }
                        EXPECT_TRUE(belowNut);
                    }
                }
            }
        }
    }
    EXPECT_EQ(sevenNoteScales, 35) << "7 modes, 5 altered modes and 23 others in the catalogue";
}

TEST(ThreePerString, HoldsOnlyThePatternsPositions) {
    const std::vector<NoteIndex> standard = {E, A, D, G, B, E};
    const auto p = threeNotesPerString(patternNamed("Jońska"), G, 1, standard, 24);
    ASSERT_TRUE(p);
    EXPECT_TRUE(p->holds(0, 3));
    EXPECT_TRUE(p->holds(5, 8));
    EXPECT_FALSE(p->holds(0, 8)) << "C on the low E string belongs to the next string's three";
    EXPECT_FALSE(p->holds(6, 5)) << "no seventh string";
    EXPECT_FALSE(p->holds(-1, 3));
}

} // namespace
} // namespace tonvera
