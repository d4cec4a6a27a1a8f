/*
 * Drives ScaleCycle against a headless window and checks what the user would see after menu
 * clicks, note buttons, clearing and the all-notes view. A menu click only changes the checked
 * item; sklecenie then works out the scale's pattern, its notes in the chosen key and the label
 * texts, and passes them to the window. The tests compare both ends: the cycle's own state and the
 * labels, shown notes and red note held by the window. The last test runs the whole catalogue
 * through every key.
 */
#include "headless/headless_window.h"
#include "model/catalogue.h"
#include "model/scale_cycle.h"
#include "model/step_text.h"
#include "support/note_sets.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace tonvera {
namespace {

/// Records the order in which the cycle reaches the window.
class RecordingWindow : public HeadlessWindow {
public:
    // Each override below logs its name and then forwards to HeadlessWindow, so the labels and
    // shown notes stay testable alongside the order of calls.
    std::vector<std::string> calls;
    void setScaleLabel(std::string_view t) override {
        calls.emplace_back("Label1");
        HeadlessWindow::setScaleLabel(t);
    }
    void setKeyLabel(std::string_view t) override {
        calls.emplace_back("Label2");
        HeadlessWindow::setKeyLabel(t);
    }
    void setNotesLabel(std::string_view t) override {
        calls.emplace_back("Label4");
        HeadlessWindow::setNotesLabel(t);
    }
    void setIntervalsLabel(std::string_view t) override {
        calls.emplace_back("Label6");
        HeadlessWindow::setIntervalsLabel(t);
    }
    void Obraz(const NoteFlags& k) override {
        calls.emplace_back("Obraz");
        HeadlessWindow::Obraz(k);
    }
    void Kolor(std::string_view k) override {
        calls.emplace_back("Kolor");
        HeadlessWindow::Kolor(k);
    }
};

using namespace test;

// The window is declared before the cycle because members are built in that order and the cycle is
// constructed from it.
class Cycle : public ::testing::Test {
protected:
    RecordingWindow window;
    ScaleCycle cycle{window};

    // Clicks as a user does, so choosing the scale that is already checked unchecks it. The ASSERT
    // leaves only this helper when the caption is unknown; the calling test goes on.
    void chooseScale(const char* caption) {
        const auto item = scaleItemByCaption(caption);
        ASSERT_TRUE(item) << caption;
        window.scaleItems.userClick(*item);
        cycle.sklecenie();
    }
    void chooseKey(NoteIndex key) {
        window.keyItems.userClick(key);
        cycle.sklecenie();
    }
    void expectLabels(const std::string& scale, const std::string& key, const std::string& notes,
                      const std::string& steps) {
        EXPECT_EQ(window.label1, scale);
        EXPECT_EQ(window.label2, key);
        EXPECT_EQ(window.label4, notes);
        EXPECT_EQ(window.label6, steps);
    }
    // Looks at the menus, the cycle's state and the window separately, since a name or pattern can
    // outlive its checked item. The red note is left to the caller.
    void expectEmptyStart() {
        EXPECT_FALSE(window.scaleItems.checked());
        EXPECT_FALSE(window.keyItems.checked());
        EXPECT_EQ(cycle.state().ScalePattern, NoteFlags{});
        EXPECT_EQ(cycle.state().KeyNotes, NoteFlags{});
        EXPECT_EQ(cycle.state().ScaleName, "");
        EXPECT_EQ(cycle.state().KeyName, "");
        expectLabels("", "", "", "");
        EXPECT_EQ(window.shownNotes, NoteFlags{});
    }
};

// Comparing the whole list also proves that each step ran once. No key is chosen here, yet the key
// label and the colouring are still reached.
TEST_F(Cycle, StepsRunInTheirFixedOrder) {
    chooseScale("Dur");
    EXPECT_EQ(window.calls,
              (std::vector<std::string>{"Label4", "Label6", "Obraz", "Label1", "Label2", "Kolor"}));
}

// The expected text runs from A upwards, not from the root, with each name padded to three
// characters: Dur on G# has the notes G#, C and D#, and reads "C  D# G# ".
TEST_F(Cycle, ScaleAndKeyFillEverything) {
    struct Case {
        const char* scale;
        NoteIndex key;
        NoteFlags keyNotes;
        const char* notesText;
    };
    const Case cases[] = {
        {"Dur", C, notes({C, E, G}), "C  E  G  "},
        {"Moll", A, notes({A, C, E}), "A  C  E  "},
        {"Japońska", Fs, notes({B, Cs, D, Fs, G}), "B  C# D  F# G  "},
        {"Jońska", C, notes({A, B, C, D, E, F, G}), "A  B  C  D  E  F  G  "},
        {"Pentatoniczna moll", E, notes({A, B, D, E, G}), "A  B  D  E  G  "},
        {"Dur", Gs, notes({C, Ds, Gs}), "C  D# G# "},
        {"Chromatyczna", Ds, notes({A, As, B, C, Cs, D, Ds, E, F, Fs, G, Gs}),
         "A  A# B  C  C# D  D# E  F  F# G  G# "},
        {"Dorycka", C, notes({A, As, C, D, Ds, F, G}), "A  A# C  D  D# F  G  "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale);
        chooseScale(c.scale);
        chooseKey(c.key);
        EXPECT_EQ(cycle.state().KeyNotes, c.keyNotes);
        EXPECT_EQ(cycle.state().KeyName, kNoteNames[static_cast<std::size_t>(c.key)]);
        EXPECT_EQ(window.label4, c.notesText);
        EXPECT_EQ(window.label1, c.scale);
        EXPECT_EQ(window.shownNotes, c.keyNotes);
        EXPECT_EQ(window.redNote, c.key);
        // Starts the next row with nothing checked; a row that repeated a scale or key still
        // checked would switch it off instead of choosing it.
        cycle.Czy1Click();
    }
}

// ScalePattern holds semitones above the root, so its 0 means the root in whatever key, while
// KeyNotes holds actual keys. The steps close the octave: 0 to 4, 4 to 7 and 7 to 12 give "4 3 5
// ".
TEST_F(Cycle, DurInCKeepsPatternAndRotation) {
    chooseScale("Dur");
    chooseKey(C);
    EXPECT_EQ(cycle.state().ScalePattern, notes({0, 4, 7}));
    expectLabels("Dur", "C", "C  E  G  ", "4 3 5 ");
}

TEST_F(Cycle, KeyBeforeScaleShowsOnlyTheKeyThenEverything) {
    chooseKey(D);
    expectLabels("", "D", "", "");
    EXPECT_EQ(window.shownNotes, NoteFlags{});
    EXPECT_EQ(window.redNote, D) << "the key's hidden group is red";
    chooseScale("Moll");
    expectLabels("Moll", "D", "A  D  F  ", "3 4 5 ");
    EXPECT_EQ(window.shownNotes, notes({D, F, A}));
}

// The steps depend on the pattern alone, so they appear without a key, while notes and the red
// note need one.
TEST_F(Cycle, ScaleBeforeKeyShowsNameAndStepsButNoNotes) {
    chooseScale("Jońska");
    expectLabels("Jońska", "", "", "2 2 1 2 2 2 1 ");
    EXPECT_EQ(window.shownNotes, NoteFlags{});
    EXPECT_EQ(window.redNote, std::nullopt);
}

// Unchecking does not forget the scale: the key chosen afterwards is still filled with Dur, giving
// D, F# and A.
TEST_F(Cycle, SecondClickOnTheScaleUnchecksItAndKeepsTheLastScale) {
    chooseScale("Dur");
    chooseKey(C);
    chooseScale("Dur");
    EXPECT_FALSE(window.scaleItems.checked());
    expectLabels("Dur", "C", "C  E  G  ", "4 3 5 ");
    EXPECT_EQ(window.shownNotes, notes({C, E, G}));
    chooseKey(D);
    expectLabels("Dur", "D", "A  D  F# ", "4 3 5 ");
}

// Unlike an unchecked scale, an unchecked key takes its notes away at once; only its name stays in
// the label.
TEST_F(Cycle, SecondClickOnTheKeyHidesTheNotesButKeepsTheKeyName) {
    chooseScale("Dur");
    chooseKey(C);
    chooseKey(C);
    EXPECT_FALSE(window.keyItems.checked());
    expectLabels("Dur", "C", "", "4 3 5 ");
    EXPECT_EQ(cycle.state().KeyNotes, NoteFlags{});
    EXPECT_EQ(window.shownNotes, NoteFlags{});
}

TEST_F(Cycle, OtherScaleReplacesThePatternWhole) {
    chooseScale("Jońska");
    chooseKey(C);
    chooseScale("Dur");
    EXPECT_EQ(window.scaleItems.checked(), scaleItemByCaption("Dur"));
    EXPECT_EQ(cycle.state().ScalePattern, notes({0, 4, 7}));
    chooseScale("Whole Tone");
    // A copy, so the comparison below is with the earlier pattern. Both scales consist of the same
    // semitones, and only ScaleName tells them apart.
    const NoteFlags pattern = cycle.state().ScalePattern;
    chooseScale("Auxiliary Augmented");
    EXPECT_EQ(cycle.state().ScalePattern, pattern);
    EXPECT_EQ(cycle.state().ScaleName, "Auxiliary Augmented");
}

// The button's handler runs the cycle itself, so no sklecenie call follows it here.
TEST_F(Cycle, NoteButtonReRootsTheScale) {
    chooseScale("Dur");
    chooseKey(C);
    cycle.SpeedButton75Click(); // a G button
    EXPECT_EQ(window.keyItems.checked(), G);
    EXPECT_EQ(window.scaleItems.checked(), scaleItemByCaption("Dur"));
    expectLabels("Dur", "G", "B  D  G  ", "4 3 5 ");
    EXPECT_EQ(window.redNote, G);
    // The key that already is the key: nothing changes, the item stays checked.
    cycle.SpeedButton75Click();
    EXPECT_EQ(window.keyItems.checked(), G);
    expectLabels("Dur", "G", "B  D  G  ", "4 3 5 ");
}

// The handler table is indexed by note, so entry n has to select key n; a swapped pair would show
// up in both the menu and the label.
TEST_F(Cycle, HandlersAreBoundToTheirNotes) {
    chooseScale("Chromatyczna");
    for (NoteIndex n = 0; n < kNoteCount; ++n) {
        (cycle.*kNoteButtonHandlers[static_cast<std::size_t>(n)])();
        EXPECT_EQ(window.keyItems.checked(), n);
        EXPECT_EQ(window.label2, kNoteNames[static_cast<std::size_t>(n)]);
    }
}

// The states run one after another on the same window, each starting from what the previous clear
// left behind.
TEST_F(Cycle, ClearFromAnyStateEmptiesEverything) {
    expectEmptyStart();
    const std::vector<std::function<void()>> states = {
        [] {},
        [&] { chooseScale("Dur"); },
        [&] { chooseKey(B); },
        [&] {
            chooseScale("Perska");
            chooseKey(Fs);
        },
        [&] { cycle.Wszystkiedwiki1Click(); },
        [&] {
            // Two clicks each leave both menus unchecked while the scale and key names remain, so
            // a clear that only reset the menus would fail here.
            chooseScale("Dur");
            chooseScale("Dur");
            chooseKey(E);
            chooseKey(E);
        },
    };
    for (std::size_t i = 0; i < states.size(); ++i) {
        SCOPED_TRACE(i);
        states[i]();
        cycle.Czy1Click();
        expectEmptyStart();
        EXPECT_EQ(window.redNote, std::nullopt) << "all buttons black";
    }
}

TEST_F(Cycle, AllNotesShowsEveryButtonBlackWithEmptyLabels) {
    chooseScale("Dur");
    chooseKey(C);
    // Drops the calls made while choosing, so the last entry below belongs to the all-notes
    // command. A cycle run after it would replace the full set with the notes of an empty scale.
    window.calls.clear();
    cycle.Wszystkiedwiki1Click();
    EXPECT_EQ(window.calls.back(), "Obraz") << "no cycle, labels or colours after the marking";
    EXPECT_EQ(cycle.state().KeyNotes, notes({A, As, B, C, Cs, D, Ds, E, F, Fs, G, Gs}));
    EXPECT_EQ(window.shownNotes, cycle.state().KeyNotes);
    EXPECT_EQ(window.redNote, std::nullopt);
    expectLabels("", "", "", "");
    EXPECT_FALSE(window.scaleItems.checked());
    EXPECT_FALSE(window.keyItems.checked());

    // The next cycle ends the view: no scale, so the clicked key alone shows.
    cycle.SpeedButton2Click();
    EXPECT_EQ(window.shownNotes, NoteFlags{});
    expectLabels("", "C", "", "");
    EXPECT_EQ(window.redNote, C);
}

TEST(CycleOverTheCatalogue, EveryScaleGivesTheSameStepTextInEveryKeyAndWithoutKey) {
    for (const ScaleEntry& e : kScalesByItem) {
        // A fresh window for each scale means its click always checks the item. The keys in the
        // inner loop differ from one to the next, so none of those clicks unchecks either.
        HeadlessWindow window;
        ScaleCycle cycle(window);
        window.scaleItems.userClick(e.item);
        cycle.sklecenie();
        const std::string withoutKey = window.label6;
        EXPECT_EQ(withoutKey, stepText(toFlags(e.pattern))) << e.caption;
        for (NoteIndex key = 0; key < kNoteCount; ++key) {
            window.keyItems.userClick(key);
            cycle.sklecenie();
            EXPECT_EQ(window.label6, withoutKey) << e.caption << " in " << key;
            EXPECT_EQ(window.label1, e.caption);
        }
    }
}

} // namespace
} // namespace tonvera
