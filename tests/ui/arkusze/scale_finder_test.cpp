// "Znajdź skalę" as a player uses it: notes clicked or typed, in English or Polish names; the
// answers are tonvera-sheet --find's, in its order, with keys and added notes written as books
// write them; a click puts the answer on the page, as one step to undo, never past a full page.

#include "ui/arkusze/arkusze_window.h"
#include "ui/arkusze/diagram_list.h"
#include "ui/arkusze/scale_finder_panel.h"

#include "model/catalogue.h"
#include "model/note_spelling.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <QUndoStack>

#include <memory>

namespace tonvera {
namespace {

NoteNaming namingOf(const char* name) {
    return QByteArray(name) == "polish" ? NoteNaming::Polish : NoteNaming::English;
}

NoteIndex pitchNamed(const QString& name, NoteNaming naming) {
    const auto note = parseNoteName(name.toStdString(), naming);
    return note ? pitchOf(*note) : -1;
}

/// The pitches a list of names means, in their order.
QList<NoteIndex> pitchesNamed(const QString& names, NoteNaming naming) {
    QList<NoteIndex> pitches;
    for (const QString& name : names.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        pitches << pitchNamed(name, naming);
    }
    return pitches;
}

QTreeWidgetItem* rowFor(QTreeWidget* results, const QString& caption, const QString& key) {
    for (int i = 0; i < results->topLevelItemCount(); ++i) {
        QTreeWidgetItem* row = results->topLevelItem(i);
        if (row->text(0) == caption && row->text(1) == key) {
            return row;
        }
    }
    return nullptr;
}

void clickRow(QTreeWidget* results, QTreeWidgetItem* row) {
    results->scrollToItem(row);
    QTest::mouseClick(results->viewport(), Qt::LeftButton, {},
                      results->visualItemRect(row).center());
}

} // namespace

class ScaleFinderTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void answersAreThoseOfTheCommandLineInItsOrder_data();
    void answersAreThoseOfTheCommandLineInItsOrder();
    void clickedAndTypedNotesAgree();
    void anUnknownNameIsToldAndAnswersNothing();
    void answersNameTheScalesAsBooksSpellThem();
    void aClickAddsTheAnswerAsOneStep();
    void enterOnAnAnswerAddsItToo();
    void everyAnswerClickedGoesOnThePages();
    void theMenuShowsAndHidesThePanel();

private:
    ScaleFinderPanel* finder() const { return window_->finder(); }

    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<ArkuszeWindow> window_;
};

void ScaleFinderTest::init() {
    dir_ = std::make_unique<QTemporaryDir>();
    window_ = std::make_unique<ArkuszeWindow>(dir_->filePath(QStringLiteral("autosave.tonvera")));
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    // The test's screen is small: the panel starts hidden, and Ctrl+F shows it.
    if (!finder()->isVisible()) {
        window_->action(Command::FindScale)->trigger();
    }
    QVERIFY(finder()->isVisible());
}

void ScaleFinderTest::cleanup() {
    window_->document().clear();
    window_.reset();
    dir_.reset();
}

void ScaleFinderTest::answersAreThoseOfTheCommandLineInItsOrder_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("names");
    QTest::newRow("a triad") << "C E G"
                             << "english";
    QTest::newRow("a seventh chord") << "D F A C"
                                     << "english";
    QTest::newRow("flats") << "Bb Eb"
                           << "english";
    QTest::newRow("Polish, with H") << "C E G H"
                                    << "polish";
    QTest::newRow("Polish sharps") << "Cis Fis"
                                   << "polish";
    QTest::newRow("one note") << "A"
                              << "english";
}

void ScaleFinderTest::answersAreThoseOfTheCommandLineInItsOrder() {
    QFETCH(QString, typed);
    QFETCH(QString, names);
    const NoteNaming naming = namingOf(names.toUtf8().constData());
    finder()->namingBox()->setCurrentIndex(naming == NoteNaming::Polish ? 1 : 0);
    QTest::keyClicks(finder()->notesEdit(), typed);

    QProcess sheet;
    sheet.start(QStringLiteral(TONVERA_SHEET),
                QStringList{QStringLiteral("--find"), QStringLiteral("--names"), names} +
                    typed.split(QLatin1Char(' ')));
    QVERIFY(sheet.waitForFinished(10000));
    QCOMPARE(sheet.exitCode(), 0);
    const QStringList lines = QString::fromUtf8(sheet.readAllStandardOutput())
                                  .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QVERIFY(!lines.isEmpty());

    QTreeWidget* results = finder()->results();
    QCOMPARE(results->topLevelItemCount(), lines.size());
    for (int i = 0; i < lines.size(); ++i) {
        // caption, key (sharp English names), "exactly these notes" or "adds" and the notes
        const QStringList fields = lines[i].split(QLatin1Char('\t'));
        QCOMPARE(fields.size(), 3);
        const QTreeWidgetItem* row = results->topLevelItem(i);
        QCOMPARE(row->text(0), fields[0]);
        QCOMPARE(pitchNamed(row->text(1), naming), pitchNamed(fields[1], NoteNaming::English));
        if (fields[2] == QStringLiteral("exactly these notes")) {
            QCOMPARE(row->text(2), QStringLiteral("nic: dokładnie te dźwięki"));
        } else {
            QVERIFY(fields[2].startsWith(QStringLiteral("adds ")));
            QCOMPARE(pitchesNamed(row->text(2), naming), pitchesNamed(fields[2].mid(5), naming));
        }
    }
}

void ScaleFinderTest::clickedAndTypedNotesAgree() {
    // Clicked on the row of twelve: the field names them from C up.
    finder()->noteButton(pitchNamed(QStringLiteral("G"), NoteNaming::English))->click();
    finder()->noteButton(pitchNamed(QStringLiteral("C"), NoteNaming::English))->click();
    finder()->noteButton(pitchNamed(QStringLiteral("F#"), NoteNaming::English))->click();
    QCOMPARE(finder()->notesEdit()->text(), QStringLiteral("C F# G"));
    QVERIFY(finder()->results()->topLevelItemCount() > 0);
    // Polish names rename the buttons and the field alike.
    finder()->namingBox()->setCurrentIndex(1);
    QCOMPARE(finder()->notesEdit()->text(), QStringLiteral("C Fis G"));
    QCOMPARE(finder()->noteButton(pitchNamed(QStringLiteral("A#"), NoteNaming::English))->text(),
             QStringLiteral("Ais"));

    // Typed: the buttons follow; a name only English has is read among Polish names, and one
    // both languages have follows the chosen names (Polish B is B flat).
    finder()->notesEdit()->clear();
    QTest::keyClicks(finder()->notesEdit(), QStringLiteral("D, F# B"));
    for (NoteIndex note = 0; note < kNoteCount; ++note) {
        const bool wanted = note == pitchNamed(QStringLiteral("D"), NoteNaming::English) ||
                            note == pitchNamed(QStringLiteral("F#"), NoteNaming::English) ||
                            note == pitchNamed(QStringLiteral("Bb"), NoteNaming::English);
        QCOMPARE(finder()->noteButton(note)->isChecked(), wanted);
    }
    QVERIFY(finder()->results()->topLevelItemCount() > 0);
}

void ScaleFinderTest::anUnknownNameIsToldAndAnswersNothing() {
    QTest::keyClicks(finder()->notesEdit(), QStringLiteral("C X"));
    QCOMPARE(finder()->results()->topLevelItemCount(), 0);
    QVERIFY2(finder()->hint()->text().contains(QStringLiteral("„X”")),
             qPrintable(finder()->hint()->text()));
    // Mended, the answers come back.
    QTest::keyClick(finder()->notesEdit(), Qt::Key_Backspace);
    QTest::keyClicks(finder()->notesEdit(), QStringLiteral("E"));
    QVERIFY(finder()->results()->topLevelItemCount() > 0);
    QVERIFY(!finder()->hint()->text().contains(QStringLiteral("„X”")));
}

void ScaleFinderTest::answersNameTheScalesAsBooksSpellThem() {
    // Notes each of the three scales that the scale window's menu misspells holds in C.
    struct Respelt {
        QString printed, misspelt, notes;
    };
    const Respelt respelt[] = {
        {QStringLiteral("Neapolitańska moll"), QStringLiteral("Neolopitańska moll"),
         QStringLiteral("C Db Eb F G Ab Bb B")},
        {QStringLiteral("Neapolitańska dur"), QStringLiteral("Neopolitańska dur"),
         QStringLiteral("C Db Eb F G A B")},
        {QStringLiteral("Mahometańska"), QStringLiteral("Mahomatańska"),
         QStringLiteral("C D Eb F G Ab B")},
    };
    QTreeWidget* results = finder()->results();
    for (const Respelt& r : respelt) {
        finder()->notesEdit()->clear();
        QTest::keyClicks(finder()->notesEdit(), r.notes);
        QVERIFY2(rowFor(results, r.printed, QStringLiteral("C")) != nullptr, qPrintable(r.printed));
        for (int i = 0; i < results->topLevelItemCount(); ++i) {
            QVERIFY2(results->topLevelItem(i)->text(0) != r.misspelt, qPrintable(r.misspelt));
        }
    }
}

void ScaleFinderTest::aClickAddsTheAnswerAsOneStep() {
    WorksheetDocument& doc = window_->document();
    DiagramRequest box;
    box.scale = ScaleInKey{*scaleItemByCaption("Dorycka"), SpelledNote{1, 0}};
    box.frets = FretWindow{5, 9};
    box.naming = NoteNaming::Polish;
    QVERIFY(doc.addDiagram(box).wasTaken());
    window_->diagramList()->setCurrentRow(0);
    const int steps = doc.undoStack()->count();

    QTest::keyClicks(finder()->notesEdit(), QStringLiteral("D F A C"));
    // Bb major, never A# major, and its added notes spelled from Bb.
    QTreeWidgetItem* major =
        rowFor(finder()->results(), QStringLiteral("Jońska"), QStringLiteral("Bb"));
    QVERIFY(major);
    QCOMPARE(major->text(2), QStringLiteral("Bb Eb G"));
    clickRow(finder()->results(), major);

    QCOMPARE(doc.itemCount(), 2);
    const DiagramRequest& added = *diagramAt(doc.worksheet(), 1);
    QCOMPARE(added.scale->scaleItem, *scaleItemByCaption("Jońska"));
    QCOMPARE(added.scale->key, (SpelledNote{6, -1}));
    // Drawn as the chosen diagram is: its frets and its names.
    QCOMPARE(fretsDrawn(*added.frets).first, 5);
    QCOMPARE(added.naming, NoteNaming::Polish);
    QCOMPARE(window_->diagramList()->currentRow(), 1);
    QCOMPARE(doc.undoStack()->count(), steps + 1);
    doc.undoStack()->undo();
    QCOMPARE(doc.itemCount(), 1);
}

void ScaleFinderTest::enterOnAnAnswerAddsItToo() {
    QTest::keyClicks(finder()->notesEdit(), QStringLiteral("C E G"));
    QTreeWidget* results = finder()->results();
    results->setFocus();
    results->setCurrentItem(results->topLevelItem(0));
    QTest::keyClick(results, Qt::Key_Return);
    QCOMPARE(window_->document().itemCount(), 1);
    QCOMPARE(diagramAt(window_->document().worksheet(), 0)->scale->scaleItem,
             *scaleItemByCaption(results->topLevelItem(0)->text(0).toStdString()));
}

void ScaleFinderTest::everyAnswerClickedGoesOnThePages() {
    QTest::keyClicks(finder()->notesEdit(), QStringLiteral("C E G"));
    QTreeWidget* results = finder()->results();
    // More whole necks than one page holds: the worksheet goes on on a second page.
    for (int i = 0; i < 6; ++i) {
        clickRow(results, results->topLevelItem(i));
    }
    QCOMPARE(window_->document().itemCount(), 6);
    QVERIFY(window_->document().pages().pages.size() >= 2);
    QVERIFY2(!finder()->hint()->text().contains(QStringLiteral("pełna")),
             qPrintable(finder()->hint()->text()));
}

void ScaleFinderTest::theMenuShowsAndHidesThePanel() {
    // A window too narrow for the list, the page and the panel opens without the panel (as on
    // the test's small screen); a wide one with it.
    {
        ArkuszeWindow fresh(dir_->filePath(QStringLiteral("fresh.tonvera")));
        fresh.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fresh));
        QCOMPARE(fresh.finder()->isVisible(), fresh.width() >= 1200);
    }
    window_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    QVERIFY(finder()->isVisible());
    QCOMPARE(window_->action(Command::FindScale)->shortcut(),
             QKeySequence(QStringLiteral("Ctrl+F")));
    window_->action(Command::FindScale)->trigger();
    QVERIFY(!finder()->isVisible());
    window_->action(Command::FindScale)->trigger();
    QVERIFY(finder()->isVisible());
    // Shown by the key, it is ready for notes.
    QTRY_VERIFY(finder()->notesEdit()->hasFocus());
}

} // namespace tonvera

QTEST_MAIN(tonvera::ScaleFinderTest)
#include "scale_finder_test.moc"
