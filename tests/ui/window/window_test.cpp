// The main window driven as a user drives it: menu choices, clicks on note buttons, commands.

#include "model/catalogue.h"
#include "ui/column_menu/column_menu.h"
#include "ui/window/fretboard_layout.h"
#include "ui/window/neck_view.h"
#include "ui/window/note_button.h"
#include "ui/window/tform1.h"
#include "ui/window/tform2.h"

#include <QAction>
#include <QDesktopServices>
#include <QLabel>
#include <QMenuBar>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <cmath>
#include <map>
#include <set>

using namespace tonvera;

namespace {

/// Captures the URLs handed to the desktop.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    // Kept in order of arrival, so comparing the whole list also catches a URL opened twice or one
    // opened by mistake.
    QList<QUrl> urls;
public slots:
    // Reached by its name through the string "open" given to QDesktopServices::setUrlHandler, so
    // it has to stay a slot that takes one QUrl; the compiler does not notice a rename.
    void open(const QUrl& url) { urls.append(url); }
};

// The twelve note groups as the fretboard is drawn: the buttons that carry each note.
const std::map<QString, std::set<int>> kGroups = {
    {"A", {9, 25, 30, 40, 56, 71, 77}},  {"A#", {5, 15, 31, 36, 46, 62}},
    {"B", {11, 21, 37, 42, 52, 68, 74}}, {"C", {2, 17, 27, 43, 48, 58}},
    {"C#", {8, 23, 33, 49, 54, 64}},     {"D", {14, 29, 39, 55, 60, 70, 76}},
    {"D#", {4, 20, 35, 45, 61, 66}},     {"E", {10, 26, 41, 51, 67, 72, 73, 78}},
    {"F", {1, 6, 16, 32, 47, 57}},       {"F#", {7, 12, 22, 38, 53, 63}},
    {"G", {13, 18, 28, 44, 59, 69, 75}}, {"G#", {3, 19, 24, 34, 50, 65}},
};

// Where the strings and fret wires lie in the neck picture.
constexpr double kStringYAtNut[6] = {74, 92, 109, 127, 145, 164};
constexpr double kStringYAtRight[6] = {61, 84, 107, 130, 153, 177};
// The index is the fret number. Entry 0 is a filler that keeps the numbering straight: open
// strings are checked against fixed limits and do not read it.
constexpr int kFretWireX[13] = {0, 220, 311, 397, 477, 553, 625, 692, 757, 816, 873, 927, 977};

// Interpolates linearly between the height at the nut and the height at the right edge, because
// the strings spread apart. String 1 falls from 74 to 61, so at x = 200.5 it lies at 74 - 13 * 81
// / 879.5, about 72.8. The string number must be 1 to 6.
double stringYInPicture(int string, double x) {
    const double nutX = 119.5, rightX = 999;
    const double a = kStringYAtNut[string - 1], b = kStringYAtRight[string - 1];
    return a + (b - a) * (x - nutX) / (rightX - nutX);
}

QString text(const QLabel* label) { return label->text(); }

} // namespace

// Qt Test runs the private slots as tests, with init() before and cleanup() after each one. The
// helpers stand above "private slots:", which keeps them from being run as tests themselves.
class WindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TForm1> form;

    // isVisibleTo(form) asks whether a button would show if the form did, so the answer does not
    // depend on the window being on screen.
    QSet<int> visibleButtons() const {
        QSet<int> shown;
        for (int n = 1; n <= 78; ++n) {
            if (form->SpeedButton(n)->isVisibleTo(form.get())) {
                shown.insert(n);
            }
        }
        return shown;
    }
    // Looks at hidden buttons too. A button can be red and hidden at once, as after a key is
    // chosen with no scale, so this set need not lie within visibleButtons().
    QSet<int> redButtons() const {
        QSet<int> red;
        for (int n = 1; n <= 78; ++n) {
            const QColor c = form->SpeedButton(n)->captionColor();
            if (c == QColor(255, 0, 0)) {
                red.insert(n);
            } else if (c != QColor(0, 0, 0)) {
                // The QCOMPARE and QVERIFY macros return without a value on failure and cannot be
                // used in a function that returns a set, so a third colour ends the whole run
                // here.
                qFatal("caption neither red nor black");
            }
        }
        return red;
    }
    QSet<int> groupOf(const char* note) const {
        // at() throws for a note missing from the table. Names use sharps alone, "A#" and not
        // "Bb".
        const auto& g = kGroups.at(QString::fromLatin1(note));
        return QSet<int>(g.begin(), g.end());
    }
    // No button number stands in two groups, so the sizes add up: C, E and G give 6 + 8 + 7 = 21
    // buttons.
    QSet<int> groupsOf(std::initializer_list<const char*> notes) const {
        QSet<int> all;
        for (const char* n : notes) {
            all.unite(groupOf(n));
        }
        return all;
    }
    // Gives nullptr for a caption the catalogue does not know. The tests use the result at once,
    // so a caption passed here must match the catalogue, Polish letters included.
    QAction* scale(const char* caption) const {
        const auto item = scaleItemByCaption(caption);
        return item ? form->scaleMenuItem(*item) : nullptr;
    }
    // Compares the texts exactly, trailing spaces included. A mismatch marks the running test as
    // failed but returns from this helper alone, so the caller goes on to its next line.
    void expectLabels(const QString& scale, const QString& key, const QString& notes,
                      const QString& steps) {
        QCOMPARE(text(form->Label(1)), scale);
        QCOMPARE(text(form->Label(2)), key);
        QCOMPARE(text(form->Label(4)), notes);
        QCOMPARE(text(form->Label(6)), steps);
    }
    // Counts instead of looking for one checked item, so that a second item left checked by
    // mistake shows up. isChecked() adds 0 or 1.
    int checkedScaleItems() const {
        int n = 0;
        for (int i = 1; i <= 62; ++i) {
            n += form->scaleMenuItem(i)->isChecked();
        }
        return n;
    }
    int checkedKeyItems() const {
        int n = 0;
        for (int i = 1; i <= 12; ++i) {
            n += form->keyMenuItem(i)->isChecked();
        }
        return n;
    }
    // The red buttons are checked apart from the visible ones because hiding a button does not
    // turn its caption black.
    void expectCleared() {
        expectLabels("", "", "", "");
        QCOMPARE(checkedScaleItems(), 0);
        QCOMPARE(checkedKeyItems(), 0);
        QVERIFY(visibleButtons().isEmpty());
        QVERIFY(redButtons().isEmpty());
    }
    // Does nothing unless TONVERA_SCREENSHOTS names a directory. The result of save() is not
    // checked, so a picture that cannot be written does not fail a test.
    void saveShot(const QPixmap& pixmap, const char* name) {
        const QByteArray dir = qgetenv("TONVERA_SCREENSHOTS");
        if (!dir.isEmpty()) {
            pixmap.save(QString::fromLocal8Bit(dir) + "/" + name);
        }
    }

private slots:
    // Gives every test a window of its own, so no checked item or label text passes from one test
    // to the next. Waiting for exposure matters to the tests that click on the window or read its
    // pixels.
    void init() {
        form = std::make_unique<TForm1>();
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    }
    // Qt Test calls this after a failed test as well, so the old window is gone before init()
    // builds the next.
    void cleanup() { form.reset(); }

    void startsEmptyAtItsDesignedSize() {
        QCOMPARE(form->windowTitle(), QStringLiteral("Tonvera"));
        QCOMPARE(form->centralWidget()->size(), QSize(992, 279));
        // Equal minimum and maximum sizes are what keep the user from resizing the window.
        QCOMPARE(form->minimumSize(), form->maximumSize());
        // The menu bar's height depends on the style and font, so it is read from the bar, while
        // the 279 pixels below it are fixed.
        QCOMPARE(form->height(), form->menuBar()->height() + 279);
        QCOMPARE(form->pos(), QPoint(13, 180));
        expectCleared();
        // The widget's corner at (-1, 56) is the offset between picture and client coordinates
        // that buttonsFollowTheNeck() works with.
        QCOMPARE(form->Image1->geometry(), QRect(-1, 56, 993, 217));
        QCOMPARE(form->Image1->picture().size(), QSize(1000, 220));
        QCOMPARE(text(form->Label(7)), QStringLiteral("skala:"));
        QCOMPARE(text(form->Label(8)), QStringLiteral("tonacja:"));
        QCOMPARE(text(form->Label(5)), QStringLiteral("interwały:"));
        QCOMPARE(text(form->Label(3)), QStringLiteral("dźwięki:"));
        QVERIFY(!text(form->Label(9)).isEmpty());
    }

    void labelsStandWhereDesigned() {
        struct Place {
            int label, left, top, width, height;
        };
        for (const Place p : {Place{1, 120, 8, 297, 24}, Place{2, 120, 40, 305, 24},
                              Place{6, 632, 8, 353, 24}, Place{4, 632, 40, 345, 24}}) {
            QCOMPARE(form->Label(p.label)->geometry(), QRect(p.left, p.top, p.width, p.height));
        }
        // Caption labels are right-aligned on their designed right edge.
        for (const auto& [label, right] :
             std::map<int, int>{{7, 105}, {8, 104}, {5, 616}, {3, 617}}) {
            // QRect::right() is left + width - 1, the last pixel inside, so one is added to get
            // the designed edge. Checking the right edge leaves the width free to vary with the
            // text.
            QCOMPARE(form->Label(label)->geometry().right() + 1, right);
            QVERIFY(form->Label(label)->alignment() & Qt::AlignRight);
        }
        QCOMPARE(form->Label(9)->pos(), QPoint(920, 256));
        QCOMPARE(form->Label(1)->font().pixelSize(), 19);
        QVERIFY(form->Label(1)->font().bold());
        QCOMPARE(form->Label(9)->font().pixelSize(), 13);

        // A long name leaves the label at its size: the label does not grow.
        scale("Whole Tone Half Diminished")->trigger();
        QCOMPARE(form->Label(1)->width(), 297);
        QCOMPARE(text(form->Label(1)), QStringLiteral("Whole Tone Half Diminished"));
    }

    void everyResultTextFitsItsLabel() {
        // Every scale in every key, chosen as a user chooses them, gives every text the four
        // result labels can show: the names, the step texts, the 744 note lists and the keys.
        QStringList cut;
        const auto expectFits = [&cut](const QLabel* label) {
            const QString shown = label->text().trimmed(); // trailing spaces show nothing
            const QFontMetrics metrics(label->font());
            const int room = label->contentsRect().width();
            // The advance is how far the pen moves, while the bounding rectangle covers the ink,
            // which can reach past the advance. With 297 pixels of room the last inked column may
            // be 296.
            if (metrics.horizontalAdvance(shown) > room ||
                metrics.boundingRect(shown).right() >= room) {
                cut << label->objectName() + ": " + shown;
            }
        };
        for (const MenuRow& row : kScaleMenu) {
            if (row.kind != MenuRowKind::Scale) {
                continue;
            }
            // Triggering an item that is already checked would uncheck it, so it is triggered only
            // when unchecked. The key loop takes the same care.
            if (!form->scaleMenuItem(row.number)->isChecked()) {
                form->scaleMenuItem(row.number)->trigger();
            }
            expectFits(form->Label(1));
            expectFits(form->Label(6));
            for (int key = 1; key <= 12; ++key) {
                if (!form->keyMenuItem(key)->isChecked()) {
                    form->keyMenuItem(key)->trigger();
                }
                expectFits(form->Label(2));
                expectFits(form->Label(4));
            }
        }
        // A key name stays the same under every scale, so one that is too wide would otherwise be
        // listed 62 times.
        cut.removeDuplicates();
        // The failures are gathered first and reported together, so one run names every text that
        // is cut.
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("\n"))));
    }

    // Ties three things together for each button: the note it carries, the string and fret the
    // catalogue gives it, and the place where it stands on the picture. Moving a button or
    // changing its catalogue entry alone makes this fail.
    void buttonsFollowTheNeck() {
        for (int n = 1; n <= kNoteButtonCount; ++n) {
            NoteButton* b = form->SpeedButton(n);
            const NoteButtonPlace& place = numbered(kNoteButtons, n);
            QCOMPARE(b->objectName(), QStringLiteral("SpeedButton%1").arg(n));
            QCOMPARE(b->size(), QSize(20, 16));
            QCOMPARE(b->focusPolicy(), Qt::NoFocus);
            QVERIFY(!b->isCheckable());
            QCOMPARE(b->font().pixelSize(), 11);
            QVERIFY(b->font().bold());
            QVERIFY(kGroups.at(b->text()).contains(n));
            QVERIFY(b->accessibleName().startsWith(b->text() + ","));
            QVERIFY(b->accessibleName().contains(QStringLiteral("próg %1").arg(place.fret)));

            // On its string, within 3 pixels, in picture coordinates.
            const QRect r = b->geometry();
            // Pixel centres: the picture is drawn at client (x - 1, y + 56).
            const double centreX = r.left() + (r.width() - 1) / 2.0 + 1;
            // Button 1 stands at (190, 121) and is 20 by 16, so its centre is 190 + 9.5 + 1 =
            // 200.5 across and 121 + 7.5 - 56 = 72.5 down, against a string height of about 72.8.
            const double centreY = r.top() + (r.height() - 1) / 2.0 - 56;
            QVERIFY2(std::abs(centreY - stringYInPicture(place.string, centreX)) <= 3.0,
                     qPrintable(QStringLiteral("button %1 off its string").arg(n)));
            // An open string has no wire to its right to measure from, so its button is held
            // between two fixed columns instead. Button 73, at x = 86, covers picture columns 87
            // to 106.
            if (place.fret == 0) {
                QVERIFY(r.left() + 1 > 42 && r.right() + 1 < 117); // between letters and nut
            } else {
                // Just left of the fret wire, where a finger presses: 7 to 11 pixels from the
                // wire's centre to the button's right edge, less the picture's one-pixel shift.
                const int gap = (kFretWireX[place.fret] - 1) - (r.right() + 1);
                // For button 1 at fret 1 the wire is at 220 - 1 = 219 and the button's right edge
                // at 209 + 1 = 210, which gives a gap of 9.
                QVERIFY2(gap >= 6 && gap <= 11, qPrintable(QStringLiteral("button %1").arg(n)));
            }
            QVERIFY(QRect(-1, 56, 1000, 220).contains(r));
        }
        // Compares each pair once. Where two buttons overlapped, the upper one would take clicks
        // meant for the lower.
        for (int a = 1; a <= kNoteButtonCount; ++a) {
            for (int b = a + 1; b <= kNoteButtonCount; ++b) {
                QVERIFY(
                    !form->SpeedButton(a)->geometry().intersects(form->SpeedButton(b)->geometry()));
            }
        }
        // A few buttons as designed: where they stand, and which string and fret they sit on.
        struct Designed {
            int number;
            QPoint pos;
            int string;
            int fret;
            const char* note;
        };
        const Designed designed[] = {
            {1, {190, 121}, 1, 1, "F"},   {24, {446, 217}, 6, 4, "G#"}, {37, {663, 116}, 1, 7, "B"},
            {72, {950, 225}, 6, 12, "E"}, {73, {86, 122}, 1, 0, "E"},   {78, {86, 213}, 6, 0, "E"},
        };
        for (const Designed& d : designed) {
            const NoteButtonPlace& place = numbered(kNoteButtons, d.number);
            QCOMPARE(form->SpeedButton(d.number)->pos(), d.pos);
            QCOMPARE(place.string, d.string);
            QCOMPARE(place.fret, d.fret);
            QCOMPARE(form->SpeedButton(d.number)->text(), QString::fromLatin1(d.note));
        }
    }

    void durInCShowsTheTriadWithRedRoots() {
        scale("Dur")->trigger();
        form->keyMenuItem(4)->trigger();
        // The steps are semitones counted from the root and close the octave: C to E is 4, E to G
        // is 3, G back to C is 5, together 12.
        expectLabels("Dur", "C", "C  E  G  ", "4 3 5 ");
        QCOMPARE(visibleButtons(), groupsOf({"C", "E", "G"}));
        QCOMPARE(visibleButtons().size(), 21);
        QCOMPARE(redButtons(), groupOf("C"));

        // On screen: every C caption has red pixels, no E or G caption has.
        const QImage shot = form->grab().toImage();
        saveShot(QPixmap::fromImage(shot), "window-dur-c.png");
        // Button geometry is relative to the central widget, but the grabbed image starts at the
        // window's own corner, above the menu bar. This offset joins the two.
        const QPoint client = form->centralWidget()->mapTo(form.get(), QPoint(0, 0));
        const auto redPixels = [&](int n) {
            const QRect r = form->SpeedButton(n)->geometry().translated(client);
            int count = 0;
            for (int y = r.top(); y <= r.bottom(); ++y) {
                for (int x = r.left(); x <= r.right(); ++x) {
                    // On a dense screen the image has more pixels than the window has units, so
                    // the position is scaled: at a ratio of 2, x = 10 reads column 20. Multiplying
                    // before dividing keeps the integer result exact.
                    const QColor c = shot.pixelColor(x * shot.width() / form->width(),
                                                     y * shot.height() / form->height());
                    // The limits leave room for edge pixels that antialiasing has blended with the
                    // button face.
                    count += c.red() > 180 && c.green() < 90 && c.blue() < 90;
                }
            }
            return count;
        };
        for (int n : groupOf("C")) {
            QVERIFY2(redPixels(n) > 5, qPrintable(QString::number(n)));
        }
        for (int n : groupsOf({"E", "G"})) {
            QCOMPARE(redPixels(n), 0);
        }
    }

    void notesStayReadableUnderADarkScheme() {
        // Breeze Dark's window and button faces, as a KDE desktop hands them to Qt.
        const QPalette light = QApplication::palette();
        QPalette dark(QColor(0x31, 0x36, 0x3b), QColor(0x2a, 0x2e, 0x32));
        dark.setColor(QPalette::ButtonText, QColor(0xfc, 0xfc, 0xfc));
        dark.setColor(QPalette::WindowText, QColor(0xfc, 0xfc, 0xfc));
        QApplication::setPalette(dark);
        // A failed check returns early, so the palette is put back by a guard; otherwise the tests
        // that follow would run in dark colours.
        const auto restore = qScopeGuard([&] { QApplication::setPalette(light); });
        // Replaces the window from init() with one built after the palette change, so its
        // constructor already meets the dark colours.
        form = std::make_unique<TForm1>();
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));

        scale("Dur")->trigger();
        form->keyMenuItem(4)->trigger();
        const QImage shot = form->grab().toImage();
        saveShot(QPixmap::fromImage(shot), "window-dark-dur-c.png");
        // The loops below read the image with window coordinates unscaled, which is right only at
        // this size.
        QCOMPARE(shot.size(), form->size()); // one image pixel per window pixel
        const QPoint client = form->centralWidget()->mapTo(form.get(), QPoint(0, 0));
        const QColor red(255, 0, 0), black(0, 0, 0);
        for (int n : visibleButtons()) {
            const QRect r = form->SpeedButton(n)->geometry().translated(client);
            // The face left of the centred caption; the caption's fully covered pixels.
            const QColor face = shot.pixelColor(r.left() + 3, r.center().y());
            const QColor caption = redButtons().contains(n) ? red : black;
            bool captionSeen = false;
            // Three pixels are left out on every side to keep the button's border from counting as
            // caption, which leaves 14 by 10 pixels to search.
            for (int y = r.top() + 3; y <= r.bottom() - 3; ++y) {
                for (int x = r.left() + 3; x <= r.right() - 3; ++x) {
                    captionSeen = captionSeen || shot.pixelColor(x, y) == caption;
                }
            }
            const QString where = QStringLiteral("button %1, face %2").arg(n).arg(face.name());
            QVERIFY2(captionSeen, qPrintable(where));
            // Pure red on pure white reaches a contrast of only about 4.0, so red captions cannot
            // be held to the 4.5 asked of black ones.
            QVERIFY2(contrastRatio(caption, face) >= (caption == black ? 4.5 : 3.0),
                     qPrintable(where));
        }
    }

    // One long walk through the menu states. Each step starts from what the last one left behind,
    // so the order of the steps is part of the test.
    void stateTableSituations() {
        // A key before any scale: only the key name.
        form->keyMenuItem(6)->trigger();
        expectLabels("", "D", "", "");
        QVERIFY(visibleButtons().isEmpty());
        scale("Moll")->trigger();
        // The notes are listed in the order of the key menu, from A upwards, not from the root.
        // The steps do count from the root: D to F is 3, F to A is 4, A to D is 5.
        expectLabels("Moll", "D", "A  D  F  ", "3 4 5 ");

        // The checked scale again: unchecked, nothing changes; another key shows the last scale.
        scale("Moll")->trigger();
        QCOMPARE(checkedScaleItems(), 0);
        expectLabels("Moll", "D", "A  D  F  ", "3 4 5 ");
        QCOMPARE(visibleButtons(), groupsOf({"A", "D", "F"}));
        form->keyMenuItem(1)->trigger();
        expectLabels("Moll", "A", "A  C  E  ", "3 4 5 ");

        // The checked key again: notes and buttons vanish, the key name stays.
        form->keyMenuItem(1)->trigger();
        QCOMPARE(checkedKeyItems(), 0);
        expectLabels("Moll", "A", "", "3 4 5 ");
        QVERIFY(visibleButtons().isEmpty());

        // Choosing "Dur" unchecks "Moll".
        scale("Moll")->trigger();
        scale("Dur")->trigger();
        QVERIFY(scale("Dur")->isChecked() && !scale("Moll")->isChecked());

        // A scale before any key after a clear: name and steps, no notes.
        form->Czy1->trigger();
        expectCleared();
        scale("Japońska")->trigger();
        expectLabels("Japońska", "", "", "1 4 2 1 4 ");
        form->keyMenuItem(10)->trigger();
        // From the root F# the steps 1 4 2 1 4 give G, B, C#, D and F# again; the label sorts the
        // same five notes from A upwards.
        expectLabels("Japońska", "F#", "B  C# D  F# G  ", "1 4 2 1 4 ");
        QCOMPARE(redButtons(), groupOf("F#"));
    }

    void noteButtonReRootsTheScale() {
        scale("Dur")->trigger();
        form->keyMenuItem(4)->trigger();
        QTest::mouseClick(form->SpeedButton(13), Qt::LeftButton); // G on the thin E string
        // Key items are numbered in semitones from A = 1, so C is 4 and G is 11.
        QVERIFY(form->keyMenuItem(11)->isChecked());
        QCOMPARE(checkedKeyItems(), 1);
        expectLabels("Dur", "G", "B  D  G  ", "4 3 5 ");
        QCOMPARE(redButtons(), groupOf("G"));
        // The same note again changes nothing.
        QTest::mouseClick(form->SpeedButton(75), Qt::LeftButton);
        // This differs from the menu, where choosing the checked key again unchecks it: button 75
        // is also a G, and the key stays checked.
        QVERIFY(form->keyMenuItem(11)->isChecked());
        expectLabels("Dur", "G", "B  D  G  ", "4 3 5 ");
        // A press dragged off the button is no click.
        QTest::mousePress(form->SpeedButton(44), Qt::LeftButton);
        QTest::mouseRelease(form->SpeedButton(44), Qt::LeftButton, {}, QPoint(-30, -30));
        QVERIFY(form->keyMenuItem(11)->isChecked());
    }

    void clearAndAllNotes() {
        scale("Perska")->trigger();
        form->keyMenuItem(2)->trigger();
        form->Wszystkiedwiki1->trigger();
        expectLabels("", "", "", "");
        QCOMPARE(visibleButtons().size(), 78);
        // With every note shown there is no key, so no caption may stay red from the Perska scale
        // before it.
        QVERIFY(redButtons().isEmpty());
        QCOMPARE(checkedScaleItems(), 0);
        QCOMPARE(checkedKeyItems(), 0);
        saveShot(form->grab(), "window-all-notes.png");

        // The next click hides everything and shows only that key.
        QTest::mouseClick(form->SpeedButton(9), Qt::LeftButton); // an A
        // With no scale chosen there is nothing to show, yet the captions of the A buttons do turn
        // red while hidden, as the check on redButtons() below confirms.
        QVERIFY(visibleButtons().isEmpty());
        expectLabels("", "A", "", "");
        QCOMPARE(redButtons(), groupOf("A"));

        form->Czy1->trigger();
        expectCleared();
    }

    void menusCarryTheirAccessKeys() {
        QStringList titles;
        for (QAction* a : form->menuBar()->actions()) {
            titles << a->text();
        }
        QCOMPARE(titles, (QStringList{"&Program", "&Skala", "&Tonacja"}));
        QStringList program;
        for (QAction* a : form->Plik1->actions()) {
            program << (a->isSeparator() ? QStringLiteral("|") : a->text());
        }
        QCOMPARE(program,
                 (QStringList{"&Czyść", "&Eskport skali do pliku txt", "&Drukuj skalę",
                              "&Wszystkie dźwięki", "|", "&O programie...", "|", "&Koniec"}));
        QStringList keys;
        for (int i = 1; i <= 12; ++i) {
            keys << form->keyMenuItem(i)->text();
        }
        // Sharps have no access key because their letter belongs to the natural note. With each
        // letter used once, Qt chooses the item at once; a shared letter would just move the
        // highlight.
        QCOMPARE(keys, (QStringList{"&A", "A#", "&B", "&C", "C#", "&D", "D#", "&E", "&F", "F#",
                                    "&G", "G#"}));
        for (int i = 1; i <= 62; ++i) {
            QVERIFY(!form->scaleMenuItem(i)->text().contains('&'));
            QVERIFY(form->scaleMenuItem(i)->shortcut().isEmpty());
        }

        // Opening "Tonacja" and pressing A chooses A.
        form->tonacjamenu->popup(form->mapToGlobal(QPoint(100, 20)));
        // popup() returns while the menu is open, unlike exec(), which is what lets the test go on
        // and press a key.
        QVERIFY(QTest::qWaitForWindowExposed(form->tonacjamenu));
        QTest::keyClick(form->tonacjamenu, Qt::Key_A);
        QTRY_VERIFY(!form->tonacjamenu->isVisible());
        QVERIFY(form->keyMenuItem(1)->isChecked());
        QCOMPARE(text(form->Label(2)), QStringLiteral("A"));
    }

    void scaleMenuHasThreeColumns() {
        const QList<QList<QAction*>> columns = form->skalamenu->columns();
        QCOMPARE(columns.size(), 3);
        QCOMPARE(columns[0].first()->text(), QStringLiteral("Dur"));
        QCOMPARE(columns[1].first()->text(), QStringLiteral("Whole Tone"));
        QCOMPARE(columns[2].first()->text(), QStringLiteral("Arabska"));
        QCOMPARE(columns[2].last()->text(), QStringLiteral("Żydowska"));
        // Separators are actions too and have to be left out, so that the three counts add up to
        // the 62 scales: 23 + 20 + 19.
        const auto scalesIn = [](const QList<QAction*>& c) {
            return std::count_if(c.begin(), c.end(), [](QAction* a) { return !a->isSeparator(); });
        };
        QCOMPARE(scalesIn(columns[0]), 23);
        QCOMPARE(scalesIn(columns[1]), 20);
        QCOMPARE(scalesIn(columns[2]), 19);

        // Open from the menu bar, move across the columns with the keyboard and choose.
        QMenuBar* bar = form->menuBar();
        QTest::mouseClick(bar, Qt::LeftButton, {},
                          bar->actionGeometry(form->skalamenu->menuAction()).center());
        QVERIFY(QTest::qWaitForWindowExposed(form->skalamenu));
        // The menu must open below the bar without covering it; one pixel of overlap is allowed.
        QVERIFY(form->skalamenu->geometry().top() >=
                form->mapToGlobal(QPoint(0, bar->height())).y() - 1);
        saveShot(form->skalamenu->grab(), "menu-skala.png");
        QTest::keyClick(form->skalamenu, Qt::Key_Down); // first item of column 1
        QTest::keyClick(form->skalamenu, Qt::Key_Right);
        QTest::keyClick(form->skalamenu, Qt::Key_Right);
        // Down lands on the first item of column 1, and each Right moves one column over, so two
        // of them reach the top of column 3.
        QCOMPARE(form->skalamenu->activeAction(), scale("Arabska"));
        QTest::keyClick(form->skalamenu, Qt::Key_Return);
        QTRY_VERIFY(!form->skalamenu->isVisible());
        QVERIFY(scale("Arabska")->isChecked());
        QCOMPARE(text(form->Label(1)), QStringLiteral("Arabska"));
    }

    void aboutDialogIsModalAndReused() {
        // A local object with the form as its parent. It is destroyed when the test returns,
        // before cleanup() deletes the form, so the form does not delete it a second time.
        TForm2 about(form.get());
        form->setAboutDialog(&about);
        UrlCatcher catcher;
        // The handler holds for the whole process, so a click on the address reaches the catcher
        // instead of starting a mail program, until it is unset at the end.
        QDesktopServices::setUrlHandler(QStringLiteral("mailto"), &catcher, "open");

        // The command returns while the dialog is open: a screen reader's action on the menu
        // item waits for it, and a nested event loop would hold it until the dialog closed.
        const auto closeAtEnd = qScopeGuard([&] { about.close(); });
        form->Oprogramie1->trigger();
        QVERIFY(about.isVisible());
        QVERIFY(about.isModal());
        QCOMPARE(QApplication::activeModalWidget(), &about);
        // The main window takes no input meanwhile.
        QCOMPARE(about.windowModality(), Qt::ApplicationModal);
        QCOMPARE(about.windowTitle(), QStringLiteral("O programie..."));
        QCOMPARE(about.frameGeometry().size(), QSize(281, 168));
        QCOMPARE(about.frameGeometry().topLeft(), QPoint(379, 264));
        QCOMPARE(about.Label(1)->text(), QStringLiteral("Tonvera"));
        QCOMPARE(about.Label(1)->font().pixelSize(), 32);
        QCOMPARE(about.Label(3)->text(), QString::fromLatin1(kContactAddress));
        QVERIFY(about.Label(3)->font().underline());
        QCOMPARE(about.Label(3)->cursor().shape(), Qt::PointingHandCursor);
        QCOMPARE(about.Label(3)->palette().color(QPalette::WindowText), QColor(0, 0, 255));
        QCOMPARE(about.Label(4)->pos(), QPoint(24, 104));
        QCOMPARE(about.Label(5)->pos(), QPoint(32, 120));
        for (int i = 1; i <= 5; ++i) {
            QVERIFY(about.Label(i)->geometry().right() < about.width());
        }
        saveShot(about.grab(), "about.png");
        QTest::mouseClick(about.Label(3), Qt::LeftButton);
        QCOMPARE(catcher.urls,
                 (QList<QUrl>{QUrl("mailto:" + QString::fromLatin1(kContactAddress))}));
        QVERIFY(about.isVisible());                        // the dialog stays open
        QTest::mouseClick(about.Label(2), Qt::LeftButton); // any other label does nothing
        QCOMPARE(catcher.urls.size(), 1);
        about.close();
        QVERIFY(!about.isVisible());
        QCOMPARE(QApplication::activeModalWidget(), nullptr);

        // Shown again: the same dialog, where the user left it.
        about.move(400, 300);
        // The designed position applies to the first showing only; a later one must not move the
        // dialog back to (379, 264).
        form->Oprogramie1->trigger();
        QVERIFY(about.isVisible());
        QCOMPARE(about.pos(), QPoint(400, 300));
        QDesktopServices::unsetUrlHandler(QStringLiteral("mailto"));
    }

    void koniecClosesTheWindow() {
        scale("Dur")->trigger();
        form->Koniec1->trigger();
        // Closing must hide the window without deleting it: the unique_ptr still owns the form,
        // and cleanup() deletes it afterwards.
        QVERIFY(!form->isVisible());
    }
};

// Creates the QApplication and runs the tests. The classes with Q_OBJECT are defined in this
// source file, so the generated moc code has to be included after them.
QTEST_MAIN(WindowTest)
#include "window_test.moc"
