#include "headless/headless_window.h"
#include "model/scale_cycle.h"
#include "support/note_sets.h"

#include <gtest/gtest.h>

namespace tonvera {
namespace {

// The menus' radio items as a user meets them: a click checks an item and unchecks its
// sibling; a click on the checked item leaves the group with none.
TEST(RadioGroup, BehavesLikeTheMenusRadioItems) {
    RadioGroup group;
    EXPECT_FALSE(group.checked().has_value());
    group.userClick(3);
    EXPECT_EQ(group.checked(), 3);
    group.userClick(7);
    EXPECT_EQ(group.checked(), 7);
    EXPECT_FALSE(group.isChecked(3));
    group.setChecked(3, false); // unchecking another item leaves the checked one alone
    EXPECT_EQ(group.checked(), 7);
    group.userClick(7);
    EXPECT_FALSE(group.checked().has_value());
}

// The sheet's header lines are scale, key, intervals, notes; the window's labels are numbered
// 1, 2, 6, 4. Crossing two of them would put the steps where the notes belong.
TEST(HeadlessWindow, HandsEachLabelToItsPlaceInTheSheet) {
    using namespace test;
    HeadlessWindow window;
    ScaleCycle cycle(window);
    window.scaleItems.userClick(2); // Dorycka
    cycle.sklecenie();
    window.keyItems.userClick(C);
    cycle.sklecenie();
    const SheetLabels labels = window.sheetLabels();
    EXPECT_EQ(labels.scale, "Dorycka");
    EXPECT_EQ(labels.key, "C");
    EXPECT_EQ(labels.intervals, "2 1 2 2 2 1 2 ");
    EXPECT_EQ(labels.notes, "A  A# C  D  D# F  G  ");
    EXPECT_EQ(window.redNote, C);
    EXPECT_EQ(window.shownNotes, notes({C, D, Ds, F, G, A, As}));
}

} // namespace
} // namespace tonvera
