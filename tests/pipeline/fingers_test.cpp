// Fingers for scale boxes and three-notes-per-string fingerings, as teachers finger a position:
// one finger a fret within four frets from the position's first, the first or the fourth finger
// reaching out for a fifth, the fingers rising with the frets on each string, and none on an
// open string.

#include "model/catalogue.h"
#include "model/fingers.h"
#include "pipeline/diagram_drawing.h"
#include "pipeline/positions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tonvera {
namespace {

TEST(Fingers, OneStringAsATeacherFingersIt) {
    const struct {
        std::vector<int> frets;
        int position;
        std::vector<int> fingers;
    } cases[] = {
        {{5, 7, 8}, 5, {1, 3, 4}},       // a major scale's string in the fifth position
        {{5, 7}, 5, {1, 3}},             // a pentatonic box
        {{5, 7, 9}, 5, {1, 3, 4}},       // the fourth finger reaching out for a fifth fret
        {{4, 5, 7}, 5, {1, 2, 3}},       // the first finger reaching back below the position
        {{8, 9}, 5, {3, 4}},             // fret 9 past the position: the fourth, fret 8 below it
        {{1, 2, 3, 4}, 1, {1, 2, 3, 4}}, // the first position, a finger a fret
        {{}, 5, {}},
    };
    for (const auto& c : cases) {
        const auto fingers = stringFingers(c.frets, c.position);
        ASSERT_TRUE(fingers.has_value());
        EXPECT_EQ(*fingers, c.fingers) << c.frets.size() << " notes from " << c.position;
    }
    EXPECT_FALSE(stringFingers(std::vector<int>{5, 6, 7, 8, 9}, 5).has_value())
        << "five notes, four fingers";
}

/// Checks the fingers of one drawn fingering; returns how many fretted marks it fingers.
int expectFingeredAsTaught(const DiagramRequest& request) {
    const PageDiagram drawn = drawnDiagram(request);
    const DiagramOptions& o = drawn.options;
    EXPECT_TRUE(o.fingers.has_value());
    if (!o.fingers) {
        return 0;
    }
    int fingered = 0;
    int lowest = kMaxDiagramFret;
    for (const auto& string : *o.fingers) {
        for (int f = 1; f <= kMaxDiagramFret; ++f) {
            if (string[static_cast<std::size_t>(f)] != 0) {
                lowest = std::min(lowest, f);
            }
        }
    }
    for (int s = 0; s < o.tuning.count; ++s) {
        const auto& string = (*o.fingers)[static_cast<std::size_t>(s)];
        EXPECT_EQ(string[0], 0) << "an open string has no finger";
        std::vector<int> frets;
        for (int f = 1; f <= kMaxDiagramFret; ++f) {
            if (string[static_cast<std::size_t>(f)] != 0) {
                frets.push_back(f);
            }
        }
        int last = 0;
        for (const int f : frets) {
            const int finger = string[static_cast<std::size_t>(f)];
            EXPECT_GE(finger, 1);
            EXPECT_LE(finger, 4);
            EXPECT_GT(finger, last) << "the fingers rise with the frets on string " << s;
            last = finger;
            ++fingered;
        }
        if (frets.empty()) {
            continue;
        }
        // Within four frets from the position's first, a finger a fret; the top note a fret
        // past them is the fourth finger's reach.
        const int position = request.threePerString != 0 ? frets.front()
                             : request.twoPerString != 0 ? lowest
                                                         : std::max(o.firstFret, 1);
        const bool reaches = frets.back() - position >= 4;
        if (frets.back() - position == 4) {
            EXPECT_EQ(string[static_cast<std::size_t>(frets.back())], 4)
                << "the reach for a fifth fret";
        }
        for (const int f : frets) {
            if (!reaches && f >= position) {
                EXPECT_EQ(string[static_cast<std::size_t>(f)], f - position + 1)
                    << "one finger a fret, fret " << f;
            }
        }
    }
    return fingered;
}

// Every box of every five-note scale, every three-notes-per-string fingering of every seven-note
// scale, in every key, in three tunings.
TEST(Fingers, EveryBoxAndEveryFingeringIsFingeredAsTaught) {
    const std::vector<std::optional<TypedTuning>> tunings = [] {
        std::vector<std::optional<TypedTuning>> t{std::nullopt};
        for (const char* typed : {"D,A,D,G,B,E", "B,E,A,D,G,B,E"}) {
            TuningProblem why;
            t.push_back(findTuning(typed, NoteNaming::English, why));
        }
        return t;
    }();
    int diagrams = 0;
    for (const ScaleEntry& scale : kScalesInMenuOrder) {
        const int notes = noteCount(scale.pattern);
        if (notes != 5 && notes != kSevenNoteScale) {
            continue;
        }
        for (int key = 0; key < kNoteCount; ++key) {
            for (const auto& tuning : tunings) {
                DiagramRequest request;
                request.scale = ScaleInKey{scale.item, sharpSpelling(key)};
                request.tuning = tuning;
                request.labels = MarkLabels::Fingers;
                std::vector<DiagramRequest> positions;
                try {
                    positions = positionsOf(request);
                } catch (const RequestError&) {
                    continue; // a box off the neck in this tuning
                }
                for (const DiagramRequest& position : positions) {
                    SCOPED_TRACE(std::string(scale.caption) + " in " +
                                 std::string(forNote(kNoteNames, key)) + ": " +
                                 diagramWords(position));
                    try {
                        EXPECT_GT(expectFingeredAsTaught(position), 0);
                        ++diagrams;
                    } catch (const RequestError& e) {
                        // Only a string with more notes than fingers may refuse.
                        EXPECT_EQ(e.problem.why, RequestProblem::Why::FingersTooManyNotes)
                            << e.message;
                    }
                }
            }
        }
    }
    EXPECT_GT(diagrams, 2000);
}

TEST(Fingers, OnlyAFingeringIsFingered) {
    DiagramRequest wholeNeck;
    wholeNeck.scale = ScaleInKey{*scaleItemByCaption("Jońska"), SpelledNote{0, 0}};
    wholeNeck.labels = MarkLabels::Fingers;
    try {
        (void)drawnDiagram(wholeNeck);
        ADD_FAILURE() << "a whole neck fingered";
    } catch (const RequestError& e) {
        EXPECT_EQ(e.problem.why, RequestProblem::Why::FingersWithoutFingering);
    }
    DiagramRequest box = wholeNeck;
    box.frets = FretWindow{5, 9};
    EXPECT_GT(expectFingeredAsTaught(box), 0);
    box.frets = FretWindow{5, 10};
    EXPECT_THROW((void)drawnDiagram(box), RequestError) << "six frets are no position";
    box.frets = FretWindow{0, 4};
    EXPECT_GT(expectFingeredAsTaught(box), 0);
}

} // namespace
} // namespace tonvera
