// Every position of a scale in one step: the seven three-notes-per-string fingerings of a
// seven-note scale, the five boxes of a five-note one as guitar books teach them, each read
// from the words a command line or a worksheet line gives, and the scales and options refused.

#include "pipeline/positions.h"

#include "pipeline/diagram_drawing.h"
#include "pipeline/worksheet_file.h"
#include "support/svg_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace tonvera {
namespace {

using Words = std::vector<std::string_view>;
using Why = RequestProblem::Why;

// One line of words can yield several diagrams, so callers take `.at(0)` when they expect a single
// one; on an empty result that throws instead of reading past the end.
std::vector<DiagramRequest> diagramsOf(Words words) { return diagramsFrom(splitWords(words)); }

// Takes its words by value, so the caller's row stays as it was and can be read again, once plain
// and once with the extra option. The words are views: a `std::string` passed here, such as the
// degree number below, must outlive the reading of the result.
Words with(Words words, std::initializer_list<std::string_view> more) {
    words.insert(words.end(), more);
    return words;
}

/// The frets marked on each string of the drawn diagram, the strings numbered from the highest
/// (1) as the drawing numbers them.
std::map<int, std::set<int>> markedFrets(const DiagramRequest& request) {
    // The frets are read back from the finished SVG, not from the request, so what is compared is
    // what a reader of the diagram sees. A string without a mark gets no key at all, which is why
    // callers compare the map's size with the number of strings.
    std::map<int, std::set<int>> frets;
    for (const test::Mark& m : test::marksOf(diagramSvg(request))) {
        frets[m.string].insert(m.fret);
    }
    return frets;
}

// Like the frets above, but by the name written on the mark. A note drawn at two places on a
// string counts once, so diagrams covering different stretches of the neck can be compared.
std::map<int, std::set<std::string>> markedNotes(const DiagramRequest& request) {
    std::map<int, std::set<std::string>> notes;
    for (const test::Mark& m : test::marksOf(diagramSvg(request))) {
        notes[m.string].insert(m.note);
    }
    return notes;
}

// Sets the diagrams of `--positions` against those asked for one degree at a time: index 0 must
// equal `--three-per-string 1`, index 6 must equal `--three-per-string 7`, both as requests and as
// SVG text.
TEST(Positions, ASevenNoteScaleGivesItsSevenFingeringsEachAsDrawnAlone) {
    const Words cases[] = {
        {"Jońska", "G"},
        {"Jońska", "Bb", "--tuning", "D,A,D,G,B,E", "--labels", "intervals", "--left-handed"},
        {"Jońska", "F#", "--tuning", "B,E,A,D,G,B,E", "--vertical"},
        {"Jońska", "Es", "--names", "polish", "--tuning", "D,A,D,G,H,E"},
    };
    for (const Words& words : cases) {
        SCOPED_TRACE(std::string(words[0]) + " " + std::string(words[1]) + " +" +
                     std::to_string(words.size() - 2) + " words");
        // The same words without `--positions`, the measure for the notes gathered from the seven
        // fingerings.
        const DiagramRequest plain = diagramsOf(words).at(0);
        const std::vector<DiagramRequest> positions = diagramsOf(with(words, {"--positions"}));
        // Stops the test here on a wrong count, since the loop below indexes `positions` without a
        // bounds check.
        ASSERT_EQ(positions.size(), 7u);
        std::map<int, std::set<std::string>> together;
        for (int degree = 1; degree <= 7; ++degree) {
            const std::string n = std::to_string(degree);
            const std::vector<DiagramRequest> alone =
                diagramsOf(with(words, {"--three-per-string", n}));
            ASSERT_EQ(alone.size(), 1u);
            const DiagramRequest& position = positions[static_cast<std::size_t>(degree - 1)];
            EXPECT_EQ(position, alone[0]) << "degree " << degree;
            EXPECT_EQ(diagramSvg(position), diagramSvg(alone[0])) << "degree " << degree;
            for (const auto& [string, notes] : markedNotes(position)) {
                // Names are compared, not frets, so a string that repeated a note would show fewer
                // than three here.
                EXPECT_EQ(notes.size(), 3u) << "degree " << degree << ", string " << string;
                // Seven fingerings of three notes put 21 marks on a string; the set keeps the
                // distinct names, which must come to the whole scale.
                together[string].insert(notes.begin(), notes.end());
            }
        }
        // The whole neck from the nut to fret 12 shows every note of the scale on every string.
        EXPECT_EQ(together, markedNotes(plain));
    }
}

/// The five boxes of `words` with --positions, each checked as a box: two notes on every
/// string, box 1 from the root on the lowest string, each next box starting where the one
/// before ends, and together every note of the scale between their ends.
std::vector<std::map<int, std::set<int>>> checkedBoxes(const Words& words) {
    // The words must hold neither `--frets` nor `--two-per-string`: the comparison below clears
    // both from each box and expects this plain request back.
    const DiagramRequest plain = diagramsOf(words).at(0);
    const std::vector<DiagramRequest> positions = diagramsOf(with(words, {"--positions"}));
    // An `ASSERT_EQ` cannot stand in a function that returns a value, so a wrong count is recorded
    // and the checks go on. With no boxes at all, the `at(0)` calls further down throw before
    // `front()` and `back()` are reached.
    EXPECT_EQ(positions.size(), 5u);
    std::vector<std::map<int, std::set<int>>> boxes;
    for (const DiagramRequest& position : positions) {
        // A box may be held as a fret window alone or as a window with its degree. Clearing both
        // fields brings either form back to the plain request, so a difference left over means
        // that another option, such as the tuning or the labels, was lost or changed.
        DiagramRequest otherwise = position;
        otherwise.frets.reset();
        otherwise.twoPerString = 0;
        EXPECT_EQ(otherwise, plain) << "the other options are kept";
        boxes.push_back(markedFrets(position));
    }
    // Strings are numbered from the highest, so the count is also the number of the lowest string:
    // 4 for the tuning E,A,D,G.
    const int strings = tuningOf(plain.tuning).count;
    for (std::size_t k = 0; k < boxes.size(); ++k) {
        SCOPED_TRACE("box " + std::to_string(k + 1));
        // Catches a string left without marks, which would be absent from the map and so passed
        // over by the loop below.
        EXPECT_EQ(static_cast<int>(boxes[k].size()), strings);
        for (const auto& [string, frets] : boxes[k]) {
            EXPECT_EQ(frets.size(), 2u) << "string " << string;
            if (k > 0) {
                // Neighbouring boxes share a fret on each string. In A minor pentatonic the lowest
                // string has 5 and 8 in box 1, then 8 and 10 in box 2. The sets are ordered, so
                // `begin` is the lowest fret and `rbegin` the highest.
                EXPECT_EQ(*frets.begin(), *boxes[k - 1].at(string).rbegin()) << "string " << string;
            }
        }
    }
    // Box 1 starts on the root of the lowest string, at its lowest place: an octave lower, some
    // note of it would lie below the nut.
    const auto marks = test::marksOf(diagramSvg(positions.at(0)));
    // The root need not be the lowest fret of the box. C major pentatonic has its root at fret 8
    // of the lowest string while the box reaches down to fret 7, so the lowest fret is sought over
    // all strings.
    const int rootFret = *boxes.at(0).at(strings).begin();
    int lowest = rootFret;
    for (const auto& [string, frets] : boxes.at(0)) {
        lowest = std::min(lowest, *frets.begin());
    }
    // A box whose lowest fret were 12 or more could move down twelve frets and still lie on the
    // neck, so it would not be at its lowest place.
    EXPECT_LT(lowest, 12);
    EXPECT_TRUE(std::any_of(marks.begin(), marks.end(), [&](const test::Mark& m) {
        return m.string == strings && m.fret == rootFret && m.root;
    }));
    // Together they are every note of the scale on each string between their ends.
    DiagramRequest wholeNeck = plain;
    // The neck is drawn up to fret 24 because boxes climb well past the twelfth: the fifth box of
    // C major pentatonic spans frets 17 to 20.
    wholeNeck.frets = LastFret{24};
    for (const auto& [string, frets] : markedFrets(wholeNeck)) {
        // The ends are taken for each string by itself, as a box does not start at the same fret
        // on every string. On the lowest string of A minor pentatonic they are 5 and 17.
        const int low = *boxes.front().at(string).begin();
        const int high = *boxes.back().at(string).rbegin();
        std::set<int> between;
        std::copy_if(frets.begin(), frets.end(), std::inserter(between, between.end()),
                     [&](int fret) { return fret >= low && fret <= high; });
        std::set<int> together;
        for (const auto& box : boxes) {
            together.insert(box.at(string).begin(), box.at(string).end());
        }
        // Shows that the boxes leave no gap and mark nothing foreign to the scale. Five boxes of
        // two notes with four shared frets make six: 5, 8, 10, 12, 15 and 17 on A minor's lowest
        // string.
        EXPECT_EQ(together, between) << "string " << string;
    }
    return boxes;
}

// The rows vary scale, key, tuning, string count and drawing options; the rules themselves are all
// in `checkedBoxes`, which reports its own failures, so the returned frets are not needed here.
TEST(Positions, AFiveNoteScaleGivesFiveBoxesOfTwoNotesAStringClimbingTheNeck) {
    const Words cases[] = {
        {"Pentatoniczna moll", "A"},
        {"Pentatoniczna moll", "D#"},
        {"Pentatoniczna moll", "F", "--labels", "intervals", "--left-handed"},
        {"Pentatoniczna dur", "C"},
        {"Pentatoniczna dur", "Eb", "--vertical"},
        {"Pentatoniczna dur", "G", "--tuning", "B,E,A,D,G,B,E"},
        {"Pentatoniczna moll", "E", "--tuning", "E,A,D,G"},
        // Where the frets a box spans show more of the scale, it is marked alone.
        {"Pentatoniczna moll", "A", "--tuning", "D,A,D,G,B,E"},
        {"Pentatoniczna dur", "D", "--tuning", "D,A,D,G,B,E", "--vertical"},
        {"Iwato", "E"},
        {"Kumoi", "Bb", "--tuning", "B,E,A,D,G,B,E"},
        {"Japońska", "C#"},
    };
    for (const Words& words : cases) {
        SCOPED_TRACE(std::string(words[0]) + " " + std::string(words[1]));
        (void)checkedBoxes(words);
    }
}

TEST(Positions, TheBoxesAreTheShapesGuitarBooksTeach) {
    struct Case {
        Words words;
        std::vector<FretWindow> windows;
    };
    // Both ends of a window belong to it. The last window of C major, 17 to 20, is A minor's
    // first, 5 to 8, an octave higher.
    const Case cases[] = {
        {{"Pentatoniczna moll", "A"}, {{5, 8}, {7, 10}, {9, 13}, {12, 15}, {14, 17}}},
        {{"Pentatoniczna moll", "E"}, {{0, 3}, {2, 5}, {4, 8}, {7, 10}, {9, 12}}},
        // C major's boxes are A minor's, box 1 from C.
        {{"Pentatoniczna dur", "C"}, {{7, 10}, {9, 13}, {12, 15}, {14, 17}, {17, 20}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.words[0]) + " " + std::string(c.words[1]));
        std::vector<FretWindow> windows;
        for (const DiagramRequest& box : diagramsOf(with(c.words, {"--positions"}))) {
            // Throws, and so fails the test, if a box has no frets set or holds a `LastFret`
            // instead of a window.
            windows.push_back(std::get<FretWindow>(box.frets.value()));
            EXPECT_EQ(box.twoPerString, 0) << "a window alone shows the box";
        }
        EXPECT_EQ(windows, c.windows);
    }
    // Box 3 of A minor: the B string (2) reaches a fret further, its notes a major third above
    // the G string's.
    const auto boxes = checkedBoxes({"Pentatoniczna moll", "A"});
    // In standard tuning A and C lie at frets 10 and 13 of the B string, E and G at 9 and 12 of
    // the G string, D and E at 10 and 12 of the lowest. That makes the window 9 to 13, a fret
    // wider than its neighbours.
    EXPECT_EQ(boxes[2].at(2), (std::set<int>{10, 13}));
    EXPECT_EQ(boxes[2].at(3), (std::set<int>{9, 12}));
    EXPECT_EQ(boxes[2].at(6), (std::set<int>{10, 12}));
}

// Each row is tried twice, as command-line words and as a line of a worksheet. Both ways must
// refuse it for the same reason and with the same wording in the message.
TEST(Positions, OtherScalesAndChosenFretsAreRefusedOnTheirLine) {
    struct Case {
        const char* what;
        Words words;
        Why why;
        std::string mentions;
    };
    const Case cases[] = {
        {"six notes",
         {"Whole Tone", "C", "--positions"},
         Why::NoPositions,
         "\"Whole Tone\" has 6 notes"},
        {"eight notes",
         {"Oktatoniczna", "D", "--positions"},
         Why::NoPositions,
         "\"Oktatoniczna\" has 8 notes"},
        {"twelve notes",
         {"Chromatyczna", "C", "--positions"},
         Why::NoPositions,
         "\"Chromatyczna\" has 12 notes"},
        {"a fret window",
         {"Jońska", "A", "--positions", "--frets", "5..9"},
         Why::PositionsBeside,
         "--positions does not go with --frets"},
        {"the last fret",
         {"Pentatoniczna moll", "A", "--frets", "15", "--positions"},
         Why::PositionsBeside,
         "--positions does not go with --frets"},
        {"one fingering",
         {"Jońska", "A", "--positions", "--three-per-string", "3"},
         Why::PositionsBeside,
         "--positions does not go with --three-per-string"},
        {"a blank neck",
         {"--blank", "--positions"},
         Why::PositionsBeside,
         "--positions does not go with --blank"},
        {"a box beside",
         {"Pentatoniczna moll", "A", "--positions", "--two-per-string", "2"},
         Why::PositionsBeside,
         "--positions does not go with --two-per-string"},
        // Strings an octave apart: each next string's notes lie below the one before's.
        {"boxes off the neck",
         {"Pentatoniczna moll", "A", "--tuning", "E,E,E,E", "--positions"},
         Why::BoxOffTheNeck,
         "box 1 of \"Pentatoniczna moll\" (--two-per-string 1) does not fit"},
        {"a box of seven notes",
         {"Jońska", "A", "--two-per-string", "1"},
         Why::NotFiveNotes,
         "--two-per-string is for five-note scales; \"Jońska\" has 7 notes"},
        {"a box from degree 6",
         {"Pentatoniczna moll", "A", "--two-per-string", "6"},
         Why::BoxDegreeValue,
         "--two-per-string takes the degree to start on, 1 to 5"},
        {"a box outside its frets",
         {"Pentatoniczna moll", "A", "--two-per-string", "1", "--frets", "0..4"},
         Why::BoxOutsideFrets,
         "does not fit within --frets 0..4"},
        {"a box on a blank neck",
         {"--blank", "--two-per-string", "1"},
         Why::OnlyForMarks,
         "--two-per-string is for marks"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            // Drawing stands inside the `try` along with reading, so a refusal at either step
            // counts.
            for (const DiagramRequest& d : diagramsOf(c.words)) {
                (void)drawnDiagram(d);
            }
            ADD_FAILURE() << "drawn";
        } catch (const RequestError& e) {
            EXPECT_EQ(e.problem.why, c.why);
            // Only a part of the message is looked for, so the wording around it may change
            // without touching this table.
            EXPECT_NE(e.message.find(c.mentions), std::string::npos) << e.message;
        }
        std::string line;
        for (std::string_view word : c.words) {
            // A scale name with a space has to be quoted in a worksheet, or it would be split into
            // two words: `"Whole Tone" C --positions`.
            const bool spaced = word.find(' ') != std::string_view::npos;
            line += (line.empty() ? "" : " ") + std::string(spaced ? "\"" : "") +
                    std::string(word) + (spaced ? "\"" : "");
        }
        // The refused line stands between two good ones. Nothing is drawn here, so reading alone
        // has to find the fault, even one that the first half might meet only when drawing.
        try {
            (void)readWorksheet("tonvera-worksheet 1\nJońska A\n" + line + "\nDorycka D\n");
            ADD_FAILURE() << "read";
        } catch (const WorksheetFileError& e) {
            // Lines are counted from 1 with the header included: header, `Jońska A`, then the
            // refused line.
            EXPECT_EQ(e.line, 3);
            EXPECT_EQ(e.problem.why, c.why);
            EXPECT_NE(e.reason.find(c.mentions), std::string::npos) << e.reason;
        }
    }
}

TEST(Positions, ABoxAloneLiesAtItsLowestPlaceOnTheNeckOrWithinItsFrets) {
    struct Case {
        Words words;
        std::map<int, std::set<int>> marked;
    };
    // Degree 4 of A minor pentatonic is E, the open lowest string, so the box alone lies at frets
    // 0 to 3. Within 10..17 the same shape moves up twelve frets, as 0 and 3 become 12 and 15.
    const Case cases[] = {
        {{"Pentatoniczna moll", "A", "--two-per-string", "4"},
         {{1, {0, 3}}, {2, {1, 3}}, {3, {0, 2}}, {4, {0, 2}}, {5, {0, 3}}, {6, {0, 3}}}},
        {{"Pentatoniczna moll", "A", "--two-per-string", "4", "--frets", "10..17"},
         {{1, {12, 15}},
          {2, {13, 15}},
          {3, {12, 14}},
          {4, {12, 14}},
          {5, {12, 15}},
          {6, {12, 15}}}},
        // Drop D: the lowest string's A and C two frets higher than in standard tuning.
        {{"Pentatoniczna moll", "A", "--two-per-string", "1", "--tuning", "D,A,D,G,B,E"},
         {{1, {5, 8}}, {2, {5, 8}}, {3, {5, 7}}, {4, {5, 7}}, {5, {5, 7}}, {6, {7, 10}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.words.size()) + " words");
        EXPECT_EQ(markedFrets(diagramsOf(c.words).at(0)), c.marked);
    }
}

// In this tuning box 1 needs frets 7 and 10 on the lowest string but 5 to 8 on the others, so its
// window is 5 to 10. That window also holds D at fret 10 of the highest string, which is not in
// the box, so the window alone would show too much and the degree must be written with it.
TEST(Positions, BoxesNamedByTheirDegreeAreWrittenInANewerFile) {
    const Worksheet read = readWorksheet(
        "tonvera-worksheet 1\n\"Pentatoniczna moll\" A --tuning D,A,D,G,B,E --positions\n");
    ASSERT_EQ(read.items.size(), 5u);
    EXPECT_EQ(std::get<DiagramRequest>(read.items[0]).twoPerString, 1);
    const std::string text = worksheetText(read);
    EXPECT_TRUE(text.starts_with("tonvera-worksheet 2\n")) << text;
    EXPECT_NE(text.find("--frets 5..10 --tuning D,A,D,G,B,E --two-per-string 1\n"),
              std::string::npos)
        << text;
    // Reading the written text must give equal items, which also shows that a window and a degree
    // are accepted side by side.
    EXPECT_EQ(readWorksheet(text), read);
}

// The counterpart of the test above: in standard tuning the windows alone describe these boxes, so
// the file keeps the header with version 1. `--positions` itself is not written back; the five
// diagrams stand in its place.
TEST(Positions, AWorksheetLineIsReadAsItsDiagramsAndWrittenAsThem) {
    const Worksheet read =
        readWorksheet("tonvera-worksheet 1\n# boxes\n\"Pentatoniczna moll\" A --positions\n");
    const std::vector<DiagramRequest> boxes =
        diagramsOf({"Pentatoniczna moll", "A", "--positions"});
    EXPECT_EQ(read.items, std::vector<WorksheetItem>(boxes.begin(), boxes.end()));
    const std::string text = worksheetText(read);
    EXPECT_TRUE(text.starts_with("tonvera-worksheet 1\n")) << text;
    EXPECT_EQ(text.find("--positions"), std::string::npos) << text;
    // Box 3, the window one fret wider than the others.
    EXPECT_NE(text.find("\"Pentatoniczna moll\" A --frets 9..13\n"), std::string::npos) << text;
    EXPECT_EQ(readWorksheet(text), read);
}

// Every position keeps the line's caption with its own number, and the file gives them back.
TEST(Positions, ACaptionIsNumberedForEachPosition) {
    const Worksheet read = readWorksheet(
        "tonvera-worksheet 2\nJońska G --vertical --positions --caption \"Pozycja\"\n");
    ASSERT_EQ(read.items.size(), 7u);
    for (std::size_t i = 0; i < read.items.size(); ++i) {
        const auto& d = std::get<DiagramRequest>(read.items[i]);
        EXPECT_EQ(d.caption, "Pozycja " + std::to_string(i + 1));
        EXPECT_TRUE(d.vertical);
        // The index counts from 0 and the degrees from 1, so item 0 starts on degree 1 and has the
        // caption "Pozycja 1".
        EXPECT_EQ(d.threePerString, static_cast<int>(i) + 1);
    }
    // Were a caption numbered again on the second reading, "Pozycja 1" would come back changed and
    // the two worksheets would differ.
    EXPECT_EQ(readWorksheet(worksheetText(read)), read);
}

} // namespace
} // namespace tonvera
