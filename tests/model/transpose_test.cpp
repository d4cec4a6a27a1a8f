/*
 * Checks that transposing a pattern of semitones above a root marks exactly the notes it lands on
 * in a given key.
 */
#include "model/note_text.h"
#include "model/transpose.h"
#include "support/note_sets.h"

#include <gtest/gtest.h>

namespace tonvera {
namespace {

using namespace test;

TEST(Transpose, ScalesLandOnTheNotesAMusicianNames) {
    struct Case {
        const char* what;
        NoteFlags pattern; // by semitone above the root
        NoteIndex key;
        NoteFlags expected;
    };
    const Case cases[] = {
        {"major triad on A, the first note", notes({0, 4, 7}), A, notes({A, Cs, E})},
        {"major triad on C", notes({0, 4, 7}), C, notes({C, E, G})},
        {"major triad on G#, wrapping past A", notes({0, 4, 7}), Gs, notes({Gs, C, Ds})},
        {"Dorian on D: the white keys", notes({0, 2, 3, 5, 7, 9, 10}), D,
         notes({D, E, F, G, A, B, C})},
        {"minor pentatonic on E", notes({0, 3, 5, 7, 10}), E, notes({E, G, A, B, D})},
        {"nothing stays nothing", NoteFlags{}, F, NoteFlags{}},
    };
    for (const Case& c : cases) {
        // Notes count up from A as 0, so G# is 11 and its triad's 0, 4 and 7 give 11, 15 and 18,
        // wrapping to 11, 3 and 6: G#, C and D#.
        EXPECT_EQ(transpose(c.pattern, c.key), c.expected) << c.what;
    }
    EXPECT_EQ(noteListText(NoteFlags{}), "");
}

} // namespace
} // namespace tonvera
