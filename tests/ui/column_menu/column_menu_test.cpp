// The column menu in a menu bar "Program", "Skala", "Tonacja", driven by mouse and keyboard
// events the way a user would.

// Mouse events go in through the window system layer, as the platform delivers them: to the
// open popup wherever they land, and without moving the real pointer.
#define QTEST_QPA_MOUSE_HANDLING

#include "column_menu_fixture.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QSignalSpy>
#include <QtTest>

#include <algorithm>

using tonvera::ColumnMenu;
namespace fixture = tonvera::fixture;

namespace {

// Small enough to reason about row by row. The separator of column B stands one row higher
// than those of A and C, so A3, B3 and C3 share a height while B2 sits between A2 and A3.
// Column B ends with a separator before the break and the menu ends with one: neither is drawn.
const QString kLongC4 = "C4, the longest caption";
// A column break adds no action of its own, so these rows become 16 actions: column A takes
// indices 0 to 4, B 5 to 9 and C 10 to 15. The tests below use those indices directly (all[9],
// child(3), child(10)), so adding or removing a row here shifts them.
const QStringList kSmallMenu = {"A1", "A2", "-",  "A3", "A4",    "|", //
                                "B1", "-",  "B2", "B3", "-",     "|", //
                                "C1", "C2", "-",  "C3", kLongC4, "-"};

// One window with its menu bar, built afresh inside each test so that no checked item or open menu
// carries over. The pointers own nothing: the menus and the group belong to Qt parents and go when
// the window member is destroyed.
struct MenuBarWindow {
    QMainWindow window;
    QMenu* program = nullptr;
    ColumnMenu* scales = nullptr;
    QMenu* keys = nullptr;
    QActionGroup* group = nullptr;

    // The order of the addMenu calls is the order in the bar. The tests for Left and Right at the
    // outer columns rely on "Program" standing before the column menu and "Tonacja" after it.
    explicit MenuBarWindow(const QStringList& rows) {
        program = window.menuBar()->addMenu("Program");
        program->addAction("Koniec");
        // The window has to be the parent, because QMenuBar::addMenu(QMenu*) does not take
        // ownership of a menu it is given.
        scales = new ColumnMenu("Skala", &window);
        group = fixture::fill(*scales, rows);
        window.menuBar()->addMenu(scales);
        keys = window.menuBar()->addMenu("Tonacja");
        keys->addAction("C");
        keys->addAction("D");
        // The central widget gives clickOutsideCloses() somewhere to click that belongs to the
        // window but not to the menu.
        window.setCentralWidget(new QLabel("neck"));
        window.resize(700, 300);
        window.move(10, 10);
        window.show();
    }

    QMenuBar* bar() { return window.menuBar(); }

    // Finds an item by its exact caption. Separators cannot be found this way; tests reach them by
    // their position in columns() or actions().
    QAction* item(const QString& caption) const {
        for (QAction* action : scales->actions()) {
            if (action->text() == caption) {
                return action;
            }
        }
        // Ends the whole run, since a mistyped caption is a mistake in the test itself. It also
        // never returns, so the function needs no return value here.
        qFatal("no item %s in the fixture", qPrintable(caption));
    }

    // Opens the menu with a real click on its title. It reports failure as a bool because QVERIFY
    // would return only from this helper and let the test carry on, so callers wrap the call in
    // QVERIFY.
    bool openByClick() {
        if (!QTest::qWaitForWindowExposed(&window)) {
            return false;
        }
        const QRect title = bar()->actionGeometry(scales->menuAction());
        QTest::mouseClick(bar(), Qt::LeftButton, {}, title.center());
        // isVisible() turns true before the platform has put the window on the screen.
        // looksHighlighted() reads screen pixels, so the second wait is needed as well.
        if (!QTest::qWaitFor([this] { return scales->isVisible(); }) ||
            !QTest::qWaitForWindowExposed(scales)) {
            return false;
        }
        // Painted once, so that whatever a test changes afterwards has to be repainted.
        QCoreApplication::processEvents();
        return true;
    }

    // Where the user points at an item, in the menu's coordinates.
    QPoint centreOf(const QString& caption) const {
        return scales->itemGeometry(item(caption)).center();
    }
};

// Turns a column into captions with "-" for separators, so that a whole column can be compared
// with a row list in one check.
QStringList captions(const QList<QAction*>& column) {
    QStringList result;
    for (const QAction* action : column) {
        result << (action->isSeparator() ? fixture::kSeparator : action->text());
    }
    return result;
}

// True when the style's highlight is on the item as the screen shows it. (QWidget::grab() would
// paint the menu afresh and so miss a highlight that moved without a repaint.)
bool looksHighlighted(ColumnMenu& menu, const QAction* action) {
    // Lets a repaint that the menu has already requested reach the screen. A change for which no
    // repaint was requested stays invisible here, and that is what the check is meant to catch.
    QCoreApplication::processEvents();
    const QImage picture = menu.screen()->grabWindow(menu.winId()).toImage();
    const QRect rect = menu.itemGeometry(action);
    const QPoint probe(rect.left() + 4, rect.center().y()); // left of the check mark column
    // Compares a single pixel for exact equality, so it depends on a style that fills the
    // highlighted row with the plain palette colour at that spot.
    return picture.pixelColor(probe) == menu.palette().color(QPalette::Highlight);
}

} // namespace

// QtTest runs every private slot as a test, except cleanup(), which follows each of them, and the
// _data slots, which supply rows. A test with a _data partner runs once for each row and reads it
// with QFETCH.
class ColumnMenuTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup();

    void itemsStandInColumnsWithoutBarsAtBreaksOrEnd();
    void columnsStandSideBySideWithoutOverlap();
    void fullMenuOpensUnderItsTitleAndFitsItsTallestColumn();
    void assistiveToolsFindItemsWhereTheyAreDrawn();

    void clickChoosesOnlyItems_data();
    void clickChoosesOnlyItems();
    void dragFromTitleChoosesOnRelease();
    void clickOutsideCloses();
    void hoverHighlightsTheItemUnderThePointer();

    void arrowKeysMoveWithinAndAcrossColumns_data();
    void arrowKeysMoveWithinAndAcrossColumns();
    void arrowKeysAtOuterColumnsOpenTheNeighbouringMenu_data();
    void arrowKeysAtOuterColumnsOpenTheNeighbouringMenu();
    void keyboardOpeningHighlightsTheFirstItem();
    void keysChooseTheHighlightedItem_data();
    void keysChooseTheHighlightedItem();
    void escapeGoesBackToTheMenuBar();

    void choosingTheCheckedItemUnchecksIt();
};

// Runs after every test row, also after one that a failed check ended early, so a popup left open
// cannot swallow the next test's mouse events. It loops because popups can be stacked, and closing
// the top one makes the next one active.
void ColumnMenuTest::cleanup() {
    while (QWidget* popup = QApplication::activePopupWidget()) {
        popup->close();
    }
}

// Works on a menu that has never been shown: the split into columns and the empty geometry of
// hidden separators must not depend on opening it first.
void ColumnMenuTest::itemsStandInColumnsWithoutBarsAtBreaksOrEnd() {
    MenuBarWindow w(kSmallMenu);
    const QList<QList<QAction*>> columns = w.scales->columns();
    QCOMPARE(columns.size(), 3);
    QCOMPARE(captions(columns[0]), QStringList({"A1", "A2", "-", "A3", "A4"}));
    QCOMPARE(captions(columns[1]), QStringList({"B1", "-", "B2", "B3"}));
    QCOMPARE(captions(columns[2]), QStringList({"C1", "C2", "-", "C3", kLongC4}));

    // The hidden separators have no place on the screen either.
    const QList<QAction*> all = w.scales->actions();
    // Index 9 is the separator after B3: five rows of column A, then B1, its separator, B2 and B3
    // come before it.
    QVERIFY(all[9]->isSeparator() && all.last()->isSeparator());
    QVERIFY(w.scales->itemGeometry(all[9]).isEmpty());     // before the second break
    QVERIFY(w.scales->itemGeometry(all.last()).isEmpty()); // trailing

    // Assistive tools see every item, in menu order.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(w.scales);
    QVERIFY(accessible);
    // Hidden separators count as children too, which keeps child indices equal to indices in
    // actions().
    QCOMPARE(accessible->childCount(), all.size());
    QCOMPARE(accessible->child(3)->text(QAccessible::Name), QString("A3"));
    QCOMPARE(accessible->child(10)->text(QAccessible::Name), QString("C1"));
}

void ColumnMenuTest::columnsStandSideBySideWithoutOverlap() {
    MenuBarWindow w(kSmallMenu);
    QVERIFY(w.openByClick());
    const QList<QList<QAction*>> columns = w.scales->columns();
    QList<QRect> shown;
    // Starts at -1 so that a first column beginning at x = 0 would still pass the strict
    // comparison.
    int previousRight = -1;
    for (const QList<QAction*>& column : columns) {
        const QRect head = w.scales->itemGeometry(column.first());
        QCOMPARE(head.top(), w.scales->itemGeometry(columns[0].first()).top()); // top-aligned
        QVERIFY2(head.left() > previousRight, "columns run left to right");
        int y = head.top();
        for (const QAction* action : column) {
            const QRect rect = w.scales->itemGeometry(action);
            QCOMPARE(rect.left(), head.left());
            QCOMPARE(rect.width(), head.width());
            QCOMPARE(rect.top(), y); // stacked without gaps
            // QRect::bottom() is the last row inside the rectangle. An item with top 4 and height
            // 20 has bottom 23, so the next one must start at 24.
            y = rect.bottom() + 1;
            QVERIFY(w.scales->rect().contains(rect));
            if (!action->isSeparator()) {
                // The comparison is strict because a row needs room beside its caption, for the
                // check mark among other things.
                QVERIFY2(w.scales->fontMetrics().horizontalAdvance(action->text()) < rect.width(),
                         qPrintable(action->text()));
            }
            // Compares the rectangle with those already accepted from this and earlier columns, so
            // every pair is checked once.
            for (const QRect& other : std::as_const(shown)) {
                QVERIFY(!rect.intersects(other));
            }
            shown << rect;
            // itemAt() must be the inverse of itemGeometry(), for visible separators as well as
            // for items.
            QCOMPARE(w.scales->itemAt(rect.center()), action);
        }
        // The first item's right edge stands for the whole column, because the loop has just shown
        // that its rows share one left edge and one width.
        previousRight = head.right();
    }
    // Each column is as wide as its own widest item, so the long caption widens only its own.
    const int widthA = w.scales->itemGeometry(columns[0].first()).width();
    const int widthC = w.scales->itemGeometry(columns[2].first()).width();
    QVERIFY(widthC > widthA);
}

void ColumnMenuTest::fullMenuOpensUnderItsTitleAndFitsItsTallestColumn() {
    MenuBarWindow w(fixture::fullScaleMenu());
    QVERIFY(w.openByClick());
    const QList<QList<QAction*>> columns = w.scales->columns();
    QCOMPARE(columns.size(), 3);
    QCOMPARE(columns[0].first()->text(), QString("Dur"));
    QCOMPARE(columns[1].first()->text(), QString("Whole Tone"));
    QCOMPARE(columns[2].first()->text(), QString("Arabska"));
    // Counts real items only. The first column has 23 of them plus three separators.
    const auto itemCount = [](const QList<QAction*>& column) {
        return std::count_if(column.begin(), column.end(),
                             [](const QAction* a) { return !a->isSeparator(); });
    };
    QCOMPARE(itemCount(columns[0]), 23);
    QCOMPARE(itemCount(columns[1]), 20);
    QCOMPARE(itemCount(columns[2]), 19);

    // Right under its title, even though its 62 items stacked in one column would not fit on
    // the screen (a plain QMenu then jumps to the top of the screen).
    const QRect title = w.bar()->actionGeometry(w.scales->menuAction());
    // The extra pixel is needed because bottomLeft() still lies inside the title; the menu starts
    // on the row below it.
    const QPoint underTitle = w.bar()->mapToGlobal(title.bottomLeft()) + QPoint(0, 1);
    QCOMPARE(w.scales->geometry().topLeft(), underTitle);

    // As tall as the first (tallest) column: about 23 rows, nothing cut off, no empty band.
    const QRect lastOfTallest = w.scales->itemGeometry(columns[0].last());
    QVERIFY(w.scales->rect().contains(lastOfTallest));
    // The difference is 1 when the item ends on the menu's last pixel row, so this allows up to
    // three rows of frame or margin below it.
    QVERIFY(w.scales->height() - lastOfTallest.bottom() <= 4);
    const int rowHeight = w.scales->itemGeometry(columns[0].first()).height();
    // The lower bound holds 23 items, and the upper one leaves less than two row heights for the
    // three separators and the frame. With rows 20 pixels high, the height must lie strictly
    // between 460 and 500.
    QVERIFY(w.scales->height() > 23 * rowHeight);
    QVERIFY(w.scales->height() < 25 * rowHeight);
    // Three columns side by side: the last ends near the right edge.
    const QRect lastColumn = w.scales->itemGeometry(columns[2].first());
    // The same allowance as at the bottom: at most three pixel columns to the right of the last
    // item.
    QVERIFY(w.scales->width() - lastColumn.right() <= 4);
}

void ColumnMenuTest::assistiveToolsFindItemsWhereTheyAreDrawn() {
    MenuBarWindow w(fixture::fullScaleMenu());
    QVERIFY(w.openByClick());
    QAccessibleInterface* menu = QAccessible::queryAccessibleInterface(w.scales);
    QVERIFY(menu);
    const QRect onScreen = w.scales->geometry();
    for (const QList<QAction*>& column : w.scales->columns()) {
        for (QAction* action : column) {
            // Accessible children are numbered by position in actions(), not by row within a
            // column, so the index has to be looked up there.
            QAccessibleInterface* item =
                menu->child(static_cast<int>(w.scales->actions().indexOf(action)));
            QVERIFY(item);
            // Where the screen shows it, which the tests above check for its column.
            const QRect drawn = w.scales->itemGeometry(action).translated(onScreen.topLeft());
            QCOMPARE(item->rect(), drawn);
            QVERIFY(onScreen.contains(item->rect()));
            if (!action->isSeparator()) {
                // childAt() takes screen coordinates, which is why the rectangle was moved by the
                // menu's top left corner.
                QAccessibleInterface* hit = menu->childAt(drawn.center().x(), drawn.center().y());
                QVERIFY(hit);
                QCOMPARE(hit->object(), action);
                QVERIFY(!item->state().invisible);
            }
        }
    }
    // The trailing separator is not drawn, so it is not there to be seen either.
    QAccessibleInterface* trailing = menu->child(static_cast<int>(w.scales->actions().size()) - 1);
    // The last action is the separator that ends fullScaleMenu(). It keeps its place among the
    // children but has an empty rectangle.
    QVERIFY(trailing->rect().isEmpty());
    QVERIFY(trailing->state().invisible);
    // Across the columns at one height: three different items.
    const QPoint firstRow = w.scales->itemGeometry(w.item("Dur")).center();
    QCOMPARE(menu->childAt(onScreen.left() + firstRow.x(), onScreen.top() + firstRow.y())
                 ->text(QAccessible::Name),
             QString("Dur"));
    const QRect third = w.scales->itemGeometry(w.item("Arabska"));
    // Takes x from the third column but y from "Dur". A lookup that went by height alone would
    // return "Dur" again.
    QCOMPARE(menu->childAt(onScreen.left() + third.center().x(), onScreen.top() + firstRow.y())
                 ->text(QAccessible::Name),
             QString("Arabska"));
}

// "separator of B" and "under B3" are not captions but names for places, which the test turns into
// positions itself.
void ColumnMenuTest::clickChoosesOnlyItems_data() {
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("chooses");
    QTest::newRow("item in the first column") << "A2" << true;
    QTest::newRow("item in the last column") << kLongC4 << true;
    QTest::newRow("separator") << "separator of B" << false;
    QTest::newRow("empty space under a short column") << "under B3" << false;
}

void ColumnMenuTest::clickChoosesOnlyItems() {
    QFETCH(QString, target);
    QFETCH(bool, chooses);
    MenuBarWindow w(kSmallMenu);
    QVERIFY(w.openByClick());
    QSignalSpy menuTriggered(w.scales, &QMenu::triggered);

    QPoint pos;
    if (target == "separator of B") {
        // Column 1, row 1 is the separator between B1 and B2.
        pos = w.scales->itemGeometry(w.scales->columns()[1][1]).center();
    } else if (target == "under B3") {
        // One row height below the centre of B3. Column B has one item fewer than its neighbours,
        // so this point is inside the menu but on no item; the next check confirms that.
        pos = w.centreOf("B3") + QPoint(0, w.scales->itemGeometry(w.item("B3")).height());
        QCOMPARE(w.scales->itemAt(pos), nullptr);
    } else {
        pos = w.centreOf(target);
    }
    // A user's pointer reaches the item before the button goes down, so the menu gets the move
    // first.
    QTest::mouseMove(w.scales, pos);
    QTest::mouseClick(w.scales, Qt::LeftButton, {}, pos);

    if (chooses) {
        QCOMPARE(menuTriggered.size(), 1);
        QCOMPARE(menuTriggered[0][0].value<QAction*>(), w.item(target));
        QVERIFY(w.item(target)->isChecked());
        QVERIFY(QTest::qWaitFor([&] { return !w.scales->isVisible(); }));
        QCOMPARE(w.bar()->activeAction(), nullptr); // the bar is no longer active either
    } else {
        // There is no event to wait for when nothing should happen, so this gives a mistaken
        // choice or closing time to show itself.
        QTest::qWait(50);
        QCOMPARE(menuTriggered.size(), 0);
        QVERIFY(w.scales->isVisible());
        QCOMPARE(w.group->checkedAction(), nullptr);
    }
}

// Press on the title, drag and release over an item, all in one gesture. openByClick() would not
// do here, because it releases the button on the title.
void ColumnMenuTest::dragFromTitleChoosesOnRelease() {
    MenuBarWindow w(kSmallMenu);
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    QSignalSpy triggered(w.item("B2"), &QAction::triggered);
    const QRect title = w.bar()->actionGeometry(w.scales->menuAction());
    QTest::mousePress(w.bar(), Qt::LeftButton, {}, title.center());
    QVERIFY(QTest::qWaitFor([&] { return w.scales->isVisible(); }));
    // Enters the menu on B1 and then crosses the separator to B2, so the highlight has to follow
    // the pointer while the button is held.
    QTest::mouseMove(w.scales, w.centreOf("B1"));
    QTest::mouseMove(w.scales, w.centreOf("B2"));
    QCOMPARE(w.scales->activeAction(), w.item("B2"));
    QTest::mouseRelease(w.scales, Qt::LeftButton, {}, w.centreOf("B2"));
    QCOMPARE(triggered.size(), 1);
    QVERIFY(QTest::qWaitFor([&] { return !w.scales->isVisible(); }));
}

void ColumnMenuTest::clickOutsideCloses() {
    MenuBarWindow w(kSmallMenu);
    QVERIFY(w.openByClick());
    QSignalSpy menuTriggered(w.scales, &QMenu::triggered);
    QWidget* central = w.window.centralWidget();
    const QPoint farRight(central->width() - 5, central->height() - 5);
    // Guards the test's own setup: if the menu covered this point, the click would land in the
    // menu and prove nothing about clicking outside.
    QVERIFY(!w.scales->geometry().contains(central->mapToGlobal(farRight)));
    QTest::mouseClick(central, Qt::LeftButton, {}, farRight);
    QVERIFY(QTest::qWaitFor([&] { return !w.scales->isVisible(); }));
    QCOMPARE(menuTriggered.size(), 0);
}

void ColumnMenuTest::hoverHighlightsTheItemUnderThePointer() {
    MenuBarWindow w(kSmallMenu);
    QVERIFY(w.openByClick());
    QTest::mouseMove(w.scales, w.centreOf("A2"));
    QCOMPARE(w.scales->activeAction(), w.item("A2"));
    QVERIFY(looksHighlighted(*w.scales, w.item("A2")));
    QVERIFY(!looksHighlighted(*w.scales, w.item("C2"))); // same row, another column

    QTest::mouseMove(w.scales, w.centreOf("C2"));
    QCOMPARE(w.scales->activeAction(), w.item("C2"));
    QVERIFY(looksHighlighted(*w.scales, w.item("C2")));
    QVERIFY(!looksHighlighted(*w.scales, w.item("A2")));

    // Over a separator nothing is highlighted, and neither when the pointer leaves the menu.
    QTest::mouseMove(w.scales, w.scales->itemGeometry(w.scales->columns()[2][2]).center());
    QCOMPARE(w.scales->activeAction(), nullptr);
    QVERIFY(!looksHighlighted(*w.scales, w.item("C2")));
    QTest::mouseMove(w.scales, w.centreOf("C3"));
    QVERIFY(looksHighlighted(*w.scales, w.item("C3")));
    // The point is 20 pixels beyond the right edge but at the height of C3, so only the horizontal
    // position says that the pointer has left.
    QTest::mouseMove(w.scales, QPoint(w.scales->width() + 20, w.centreOf("C3").y()));
    QCOMPARE(w.scales->activeAction(), nullptr);
    QVERIFY(!looksHighlighted(*w.scales, w.item("C3")));
}

// Sideways moves go to the item nearest in height. Take rows of 20 and separators of 8 pixels: the
// centre of A2 is at 30, those of B1 and B2 are at 10 and 38, so Right goes to B2. A4 is centred
// at 78, below all of column B, and the nearest there is B3 at 58.
void ColumnMenuTest::arrowKeysMoveWithinAndAcrossColumns_data() {
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("expected");
    QTest::newRow("down over a separator") << "A2" << int(Qt::Key_Down) << "A3";
    QTest::newRow("up over a separator") << "A3" << int(Qt::Key_Up) << "A2";
    QTest::newRow("down from the bottom stays in the column") << "A4" << int(Qt::Key_Down) << "A1";
    QTest::newRow("up from the top stays in the column") << "B1" << int(Qt::Key_Up) << "B3";
    QTest::newRow("down at a column break wraps") << "B3" << int(Qt::Key_Down) << "B1";
    QTest::newRow("tab moves down") << "C2" << int(Qt::Key_Tab) << "C3";
    QTest::newRow("right keeps the height") << "A3" << int(Qt::Key_Right) << "B3";
    QTest::newRow("right from the top row") << "A1" << int(Qt::Key_Right) << "B1";
    QTest::newRow("right to the nearest row") << "A2" << int(Qt::Key_Right) << "B2";
    QTest::newRow("right below a shorter column's end") << "A4" << int(Qt::Key_Right) << "B3";
    QTest::newRow("left keeps the height") << "C3" << int(Qt::Key_Left) << "B3";
    QTest::newRow("left to the nearest row") << "B2" << int(Qt::Key_Left) << "A2";
    // Home and End are QMenu's own: the first and the last item of the whole menu.
    QTest::newRow("home") << "C3" << int(Qt::Key_Home) << "A1";
    // The last action is the undrawn trailing separator, so End has to stop at the item before it.
    QTest::newRow("end") << "A2" << int(Qt::Key_End) << kLongC4;
}

void ColumnMenuTest::arrowKeysMoveWithinAndAcrossColumns() {
    QFETCH(QString, start);
    QFETCH(int, key);
    QFETCH(QString, expected);
    MenuBarWindow w(kSmallMenu);
    QVERIFY(w.openByClick());
    // Sets the starting point without the mouse, so that no pointer position competes with the
    // key.
    w.scales->setActiveAction(w.item(start));
    QVERIFY(looksHighlighted(*w.scales, w.item(start))); // QMenu's API shows in the columns too
    QTest::keyClick(w.scales, Qt::Key(key));
    QCOMPARE(w.scales->activeAction(), w.item(expected));
    QVERIFY(w.scales->isVisible());
    QVERIFY(looksHighlighted(*w.scales, w.item(expected)));
    // This means something because the start item was seen highlighted before the key press: the
    // highlight has moved, not merely appeared elsewhere.
    QVERIFY(!looksHighlighted(*w.scales, w.item(start)));
}

void ColumnMenuTest::arrowKeysAtOuterColumnsOpenTheNeighbouringMenu_data() {
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("opened");
    QTest::newRow("left from the first column") << "A3" << int(Qt::Key_Left) << "Program";
    QTest::newRow("right from the last column") << "C1" << int(Qt::Key_Right) << "Tonacja";
    QTest::newRow("right from the last column's bottom")
        << kLongC4 << int(Qt::Key_Right) << "Tonacja";
}

void ColumnMenuTest::arrowKeysAtOuterColumnsOpenTheNeighbouringMenu() {
    QFETCH(QString, start);
    QFETCH(int, key);
    QFETCH(QString, opened);
    MenuBarWindow w(kSmallMenu);
    QVERIFY(w.openByClick());
    w.scales->setActiveAction(w.item(start));
    QTest::keyClick(w.scales, Qt::Key(key));
    // Any name other than "Program" selects the "Tonacja" menu, so a new row for a third menu
    // would need its own case here.
    QMenu* neighbour = opened == "Program" ? w.program : w.keys;
    QVERIFY(QTest::qWaitFor([&] { return neighbour->isVisible(); }));
    QVERIFY(!w.scales->isVisible());
    QCOMPARE(w.bar()->activeAction(), neighbour->menuAction());
}

// Goes from the menu to "Tonacja" and back by keys. The highlight must then be on A1, not on C1,
// which was active when the menu was left.
void ColumnMenuTest::keyboardOpeningHighlightsTheFirstItem() {
    // Coming back from "Tonacja" with Left opens this menu from the keyboard.
    MenuBarWindow w(kSmallMenu);
    QVERIFY(w.openByClick());
    w.scales->setActiveAction(w.item("C1"));
    QTest::keyClick(w.scales, Qt::Key_Right);
    QVERIFY(QTest::qWaitFor([&] { return w.keys->isVisible(); }));
    QTest::keyClick(w.keys, Qt::Key_Left);
    QVERIFY(QTest::qWaitFor([&] { return w.scales->isVisible(); }));
    // This opening does not go through openByClick(), so the wait that the screen check depends on
    // is repeated here.
    QVERIFY(QTest::qWaitForWindowExposed(w.scales));
    QCOMPARE(w.scales->activeAction(), w.item("A1"));
    QVERIFY(looksHighlighted(*w.scales, w.item("A1")));
}

void ColumnMenuTest::keysChooseTheHighlightedItem_data() {
    QTest::addColumn<int>("key");
    QTest::newRow("Return") << int(Qt::Key_Return);
    QTest::newRow("Enter") << int(Qt::Key_Enter);
    QTest::newRow("Space") << int(Qt::Key_Space);
}

void ColumnMenuTest::keysChooseTheHighlightedItem() {
    QFETCH(int, key);
    MenuBarWindow w(kSmallMenu);
    QVERIFY(w.openByClick());
    QSignalSpy chosen(w.item("B2"), &QAction::triggered);
    QSignalSpy menuTriggered(w.scales, &QMenu::triggered);
    // Starts one item above the target, so the key under test chooses an item reached by keyboard,
    // across a separator.
    w.scales->setActiveAction(w.item("B1"));
    QTest::keyClick(w.scales, Qt::Key_Down);
    QTest::keyClick(w.scales, Qt::Key(key));
    // Exactly one signal from the item and one from the menu: a key handled twice would check the
    // item and uncheck it again.
    QCOMPARE(chosen.size(), 1);
    QCOMPARE(menuTriggered.size(), 1);
    QVERIFY(w.item("B2")->isChecked());
    QVERIFY(QTest::qWaitFor([&] { return !w.scales->isVisible(); }));
    QCOMPARE(w.bar()->activeAction(), nullptr);
}

void ColumnMenuTest::escapeGoesBackToTheMenuBar() {
    MenuBarWindow w(kSmallMenu);
    QVERIFY(w.openByClick());
    QSignalSpy menuTriggered(w.scales, &QMenu::triggered);
    w.scales->setActiveAction(w.item("B2"));
    QTest::keyClick(w.scales, Qt::Key_Escape);
    QVERIFY(QTest::qWaitFor([&] { return !w.scales->isVisible(); }));
    QCOMPARE(menuTriggered.size(), 0);
    // Unlike after a choice, where the bar ends up with no active action, Escape closes just the
    // menu and leaves the bar active for further keys.
    QCOMPARE(w.bar()->activeAction(), w.scales->menuAction()); // the title stays highlighted
}

void ColumnMenuTest::choosingTheCheckedItemUnchecksIt() {
    MenuBarWindow w(kSmallMenu);
    // setChecked() does not emit triggered(), so this preparation could not be mistaken for a
    // user's choice.
    w.item("B2")->setChecked(true);
    QSignalSpy toggled(w.item("B2"), &QAction::triggered);

    QVERIFY(w.openByClick());
    QTest::mouseMove(w.scales, w.centreOf("B2"));
    QTest::mouseClick(w.scales, Qt::LeftButton, {}, w.centreOf("B2"));
    QCOMPARE(toggled.size(), 1);
    // The argument of triggered() is the state after the choice. It is false because the group is
    // ExclusiveOptional; a plainly exclusive group would keep the item checked.
    QCOMPARE(toggled[0][0].toBool(), false);
    QCOMPARE(w.group->checkedAction(), nullptr);

    // Choosing another item checks it alone.
    QVERIFY(QTest::qWaitFor([&] { return !w.scales->isVisible(); }));
    // The first choice has to have closed the menu by now, since a click meant for the title would
    // otherwise go to the open popup.
    QVERIFY(w.openByClick());
    w.scales->setActiveAction(w.item("C3"));
    QTest::keyClick(w.scales, Qt::Key_Return);
    QCOMPARE(w.group->checkedAction(), w.item("C3"));
    // Still one: choosing C3 must not trigger B2 again, which was already unchecked.
    QCOMPARE(toggled.size(), 1);
}

// Supplies a main() with a QApplication, which widgets need. The .moc file is included below it
// because the Q_OBJECT class is defined in this source file rather than in a header.
QTEST_MAIN(ColumnMenuTest)
#include "column_menu_test.moc"
