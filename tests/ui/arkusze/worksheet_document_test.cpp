// The worksheet as the program edits it: each change undoes and redoes to the page it came from,
// a full page refuses a diagram before it is added, files read back to what was written, a bad
// file changes nothing, and unsaved work is kept aside until it is saved or dropped.

#include "diagram_requests.h"
#include "ui/arkusze/autosave.h"
#include "ui/arkusze/worksheet_document.h"

#include "model/catalogue.h"
#include "pipeline/worksheet_file.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tonvera {
namespace {

using test::scale;

/// The work an autosave keeps, when it comes back whole.
std::optional<Worksheet> keptWork(const Autosave& autosave) {
    // Work that is missing, cannot be salvaged or is salvaged only in part comes back as an empty
    // optional. An empty optional equals no worksheet, so a test may write keptWork(a) ==
    // doc.worksheet() without first asking whether anything was kept.
    const std::optional<LeftBehindWork> work = autosave.leftBehind();
    if (!work || !work->salvaged || !work->salvaged->whole()) {
        return std::nullopt;
    }
    return work->salvaged->worksheet;
}

// Three diagrams that differ, so that any change of their order shows.
Worksheet threeDiagrams() {
    Worksheet w;
    w.title = "Lekcja";
    // Scale, place and fret window differ in each item, so comparing whole worksheets also catches
    // two diagrams that changed places. Title and paper stay the same unless a test changes them.
    w.items = {scale("Jońska", 0, FretWindow{0, 4}), scale("Dorycka", 1, FretWindow{5, 9}),
               scale("Lidyjska", 4, FretWindow{7, 11})};
    return w;
}

// The check macros return from the function they stand in. A failure here is recorded and ends
// this helper, but the calling test goes on, so its later checks may fail as well.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // WriteOnly without Append empties a file that is already there, so one path can serve several
    // cases in turn. Without the Text flag the bytes reach the disk unchanged, line ends included.
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

} // namespace

// QtTest calls the private slots as tests, in the order they are declared; a function that is not
// declared here as a slot does not run. The class has no fields: each test builds its own
// documents and, where it needs files, its own temporary folder, so no test leans on what another
// left.
class WorksheetDocumentTest : public QObject {
    Q_OBJECT

private slots:
    void eachChangeUndoesAndRedoes();
    void diagramsPastAPageGoOnTheNext();
    void textThatTheFileCouldNotGiveBackIsRefused();
    void aChangeThatCannotBeDrawnChangesNothing();
    void theChosenDiagramFollowsEveryChange();
    void modifiedFollowsTheUndoStack();
    void savedWorksheetReopensEqual();
    void aBadFileIsRefusedWithItsLineAndChangesNothing();
    void anOversizedFileIsRefusedUnread();
    void autosaveKeepsUnsavedWorkAndDropsItOnSave();
    void autosaveIsDroppedWhenTheWorkIsDiscarded();
    void twoProgramsKeepTheirWorkApart();
    void recoveredWorkGoesBackToItsFile();
    void aDocumentTakenDownWithChangesTellsNoOne();
};

// Runs one table of edits through the same course: change the page, compare it with a page built
// by hand, undo to the start, redo to the change. A new kind of edit needs only a new row.
void WorksheetDocumentTest::eachChangeUndoesAndRedoes() {
    const Worksheet start = threeDiagrams();
    std::vector<DiagramRequest> d;
    for (const WorksheetItem& item : start.items) {
        // std::get throws when an item is not a diagram, so this loop relies on threeDiagrams()
        // holding nothing else.
        d.push_back(std::get<DiagramRequest>(item));
    }
    Worksheet twoPapers = start;
    twoPapers.paper = Paper::Letter;
    Worksheet retitled = start;
    retitled.title = "Skale kościelne";
    // It carries a fret window and no scale of its own, so it cannot be taken for one of the three
    // starting diagrams, and its place in the result shows where it was added.
    const DiagramRequest blank = [] {
        DiagramRequest b;
        b.frets = FretWindow{0, 4};
        return b;
    }();
    DiagramRequest intervals = d[1];
    intervals.labels = MarkLabels::Intervals;
    Worksheet landscape = start;
    landscape.landscape = true;
    Worksheet withText = start;
    // Index 1 is right after the first diagram, which is the one chosen once the work is
    // recovered. New text and page breaks go after the chosen item, as a new diagram does.
    withText.items.insert(withText.items.begin() + 1, WorksheetText{"Zagraj w górę i w dół."});
    Worksheet withBreak = start;
    withBreak.items.insert(withBreak.items.begin() + 1, PageBreak{});
    Worksheet textChanged = withText;
    textChanged.items[1] = WorksheetText{"Zagraj dwa razy."};
    DiagramRequest captioned = d[0];
    captioned.caption = "Pozycja 1";

    // The expected page is given in one of two ways. A row that only touches diagrams lists them
    // and keeps the title and paper of the start; a row about text, a break, the title, the paper
    // or its direction gives the whole page instead.
    struct Case {
        const char* name;
        // The checks inside these functions return only from the function itself, so after a
        // failed one the loop still goes on to compare the page.
        std::function<void(WorksheetDocument&)> change;
        std::vector<DiagramRequest> diagrams;
        Worksheet whole; // when not only the diagrams change
        // The index last sent with diagramToSelect. Changes to the page as a whole, such as paper,
        // title and landscape, are expected to send -1.
        int selected;
    };
    const std::vector<Case> cases = {
        // Added after the chosen one, the first.
        {"add",
         [&](WorksheetDocument& doc) { QVERIFY(doc.addDiagram(blank).wasTaken()); },
         {d[0], blank, d[1], d[2]},
         {},
         1},
        {"add at the end",
         [&](WorksheetDocument& doc) {
             // With nothing chosen there is no item to add after, so the diagram goes to the end:
             // three items stand at 0 to 2 and the new one gets index 3.
             doc.select(-1);
             QVERIFY(doc.addDiagram(blank).wasTaken());
         },
         {d[0], d[1], d[2], blank},
         {},
         3},
        {"add text",
         [](WorksheetDocument& doc) {
             // The blanks at both ends go and the tab becomes one space, so the page holds "Zagraj
             // w górę i w dół.", the same text that withText was built with.
             QVERIFY(doc.addText(QStringLiteral("  Zagraj w górę\ti w dół. ")).wasTaken());
         },
         {},
         withText,
         1},
        {"add a page break",
         [](WorksheetDocument& doc) { QVERIFY(doc.addPageBreak().wasTaken()); },
         {},
         withBreak,
         1},
        {"type a caption",
         [](WorksheetDocument& doc) {
             // A copy is taken, because the document's own diagram is replaced by each change
             // below while this one goes on collecting the typed caption.
             DiagramRequest typing = *doc.selectedDiagram();
             // Four accepted changes must end as one undo step. "Pozycja " with its space at the
             // end is a stage of typing that has to be taken too, or the caption could not grow to
             // "Pozycja 1".
             for (const char* typed : {"P", "Pozycja", "Pozycja ", "Pozycja 1"}) {
                 typing.caption = typed;
                 QVERIFY(doc.changeDiagram(0, typing).wasTaken());
             }
         },
         {captioned, d[1], d[2]},
         {},
         0},
        {"landscape",
         [](WorksheetDocument& doc) { QVERIFY(doc.setLandscape(true).wasTaken()); },
         {},
         landscape,
         -1},
        {"duplicate",
         [](WorksheetDocument& doc) { QVERIFY(doc.duplicateItem(1).wasTaken()); },
         {d[0], d[1], d[1], d[2]},
         {},
         2},
        {"remove", [](WorksheetDocument& doc) { doc.removeItem(0); }, {d[1], d[2]}, {}, 0},
        {"remove last", [](WorksheetDocument& doc) { doc.removeItem(2); }, {d[0], d[1]}, {}, 1},
        {"move up", [](WorksheetDocument& doc) { doc.moveItem(2, 1); }, {d[0], d[2], d[1]}, {}, 1},
        {"move down",
         [](WorksheetDocument& doc) { doc.moveItem(0, 1); },
         {d[1], d[0], d[2]},
         {},
         1},
        {"move to the end",
         [](WorksheetDocument& doc) { doc.moveItem(0, 2); },
         {d[1], d[2], d[0]},
         {},
         2},
        {"change",
         [&](WorksheetDocument& doc) { QVERIFY(doc.changeDiagram(1, intervals).wasTaken()); },
         {d[0], intervals, d[2]},
         {},
         1},
        {"paper",
         [](WorksheetDocument& doc) { QVERIFY(doc.setPaper(Paper::Letter).wasTaken()); },
         {},
         twoPapers,
         -1},
        {"title",
         [](WorksheetDocument& doc) { doc.setTitle(QStringLiteral("Skale kościelne")); },
         {},
         retitled,
         -1},
    };
    for (const Case& c : cases) {
        WorksheetDocument doc;
        // Recovering is itself a step on the undo stack. That is why the count checked below is 2:
        // one step for the recovery and one for the change.
        doc.recover(start);
        // Recovered work counts as unsaved. Marking this point clean makes the start page the
        // saved one, so isModified() must turn true with the change and false again with its undo.
        doc.undoStack()->setClean();
        // Both spies are made after the recovery, so they hold only what the change itself sends
        // out.
        QSignalSpy selected(&doc, &WorksheetDocument::diagramToSelect);
        QSignalSpy changed(&doc, &WorksheetDocument::pageChanged);
        c.change(doc);
        Worksheet expected = start;
        // An empty item list marks a row that gave its diagrams only. A row expecting an empty
        // page could therefore not be written with whole.
        if (c.whole.items.empty()) {
            expected.items.assign(c.diagrams.begin(), c.diagrams.end());
        } else {
            expected = c.whole;
        }
        QVERIFY2(doc.worksheet() == expected, c.name);
        // Typing is one step to undo, whatever number of letters it took.
        QVERIFY2(doc.undoStack()->count() == 2, c.name);
        QVERIFY2(changed.count() >= 1, c.name);
        // A change may send the signal several times, as typing does; what counts is the last
        // value, since that is where the panel ends up.
        QVERIFY2(selected.count() >= 1 && selected.last().at(0).toInt() == c.selected, c.name);
        QVERIFY2(doc.isModified(), c.name);
        // This takes back the change alone. The recovery step stays below it, so the page returns
        // to the start and not to an empty one.
        doc.undoStack()->undo();
        QVERIFY2(doc.worksheet() == start, c.name);
        QVERIFY2(!doc.isModified(), c.name);
        doc.undoStack()->redo();
        QVERIFY2(doc.worksheet() == expected, c.name);
    }
}

void WorksheetDocumentTest::diagramsPastAPageGoOnTheNext() {
    WorksheetDocument doc;
    // No fret window is given here, unlike in threeDiagrams(). Five diagrams of this size no
    // longer fit one page, so the fifth add is what the page count of 2 depends on.
    const DiagramRequest twelveFrets = scale("Jońska", 0);
    for (int i = 0; i < 5; ++i) {
        QVERIFY(doc.canAdd(twelveFrets));
        QVERIFY(doc.addDiagram(twelveFrets).wasTaken());
    }
    QCOMPARE(doc.itemCount(), 5);
    QCOMPARE(doc.pages().pages.size(), 2u);
    QVERIFY(doc.duplicateItem(0).wasTaken());
    QCOMPARE(doc.itemCount(), 6);
    // A diagram that cannot be drawn is never offered.
    DiagramRequest triad = scale("Dur", 0);
    // Three notes on a string need a scale of seven notes, and "Dur" has three. canAdd() and
    // addDiagram() must agree on this, and the count stays at 6 after the refusal.
    triad.threePerString = 1;
    QVERIFY(!doc.canAdd(triad));
    QVERIFY(doc.addDiagram(triad).wasRefused());
    QCOMPARE(doc.itemCount(), 6);
}

void WorksheetDocumentTest::textThatTheFileCouldNotGiveBackIsRefused() {
    WorksheetDocument doc;
    doc.recover(threeDiagrams());
    // A null string and one of blanks only are treated alike: once the blanks are dropped nothing
    // is left that could be written as a line of text.
    for (const QString& empty : {QString(), QStringLiteral("  \t\n ")}) {
        QVERIFY(doc.addText(empty).wasRefused());
    }
    QVERIFY(doc.addText(QStringLiteral("Zagraj")).wasTaken());
    // Counted after the accepted text, so the comparison below shows that the refused change put
    // nothing on the undo stack.
    const int steps = doc.undoStack()->count();
    // The text stands at index 1 because the first diagram was chosen when it was added.
    const EditResult emptied = doc.changeText(1, QString());
    QVERIFY(emptied.wasRefused());
    QVERIFY2(emptied.reason().contains(QStringLiteral("pusty")), qPrintable(emptied.reason()));
    QCOMPARE(doc.undoStack()->count(), steps);
    QVERIFY(doc.changeText(0, QStringLiteral("x")).wasRefused()) /* a diagram is no text */;
    // A line break pasted into it is kept as the file keeps it.
    QVERIFY(doc.changeText(1, QStringLiteral("Zagraj\ndwa razy")).wasTaken());
    QCOMPARE(std::get<WorksheetText>(doc.worksheet().items[1]).text,
             std::string("Zagraj dwa razy"));
}

void WorksheetDocumentTest::aChangeThatCannotBeDrawnChangesNothing() {
    WorksheetDocument doc;
    doc.recover(threeDiagrams());
    // A copy of the page, which serves two ends: the refused changes are compared with it, and the
    // requests below are built from its first diagram.
    const Worksheet before = doc.worksheet();
    const int steps = doc.undoStack()->count();

    // Each refusal is told in the window's Polish, never in the command line's option words.
    DiagramRequest tooNarrow = *diagramAt(before, 0);
    // The value is the degree the fingering starts from, which the message repeats as "od 1.
    // stopnia". Started there, the scale reaches beyond frets 0..3.
    tooNarrow.threePerString = 1;
    tooNarrow.frets = FretWindow{0, 3};
    DiagramRequest pentatonic = scale("Pentatoniczna dur", 0);
    pentatonic.threePerString = 2;
    DiagramRequest triad = scale("Dur", 0);
    triad.threePerString = 1;
    DiagramRequest twoFrets = *diagramAt(before, 0);
    // Frets 0..1 are two frets, while a window must span at least four, as 0..3 does.
    twoFrets.frets = FretWindow{0, 1};
    DiagramRequest backwards = *diagramAt(before, 0);
    backwards.frets = FretWindow{9, 5};
    // The middle of the first message names the frets the fingering lies on, so only the start and
    // the end are compared. A row that leaves ends empty checks the start alone, as every string
    // ends with an empty one.
    const struct {
        DiagramRequest change;
        QString starts;
        QString ends;
    } cases[] = {
        {tooNarrow,
         QStringLiteral("Tego diagramu nie da się narysować. Palcowanie „Jońska” od 1. stopnia "
                        "leży na progach "),
         QStringLiteral(", poza wybranymi progami 0..3.")},
        {pentatonic,
         QStringLiteral("Tego diagramu nie da się narysować. Trzy dźwięki na strunie są tylko dla "
                        "skal siedmiodźwiękowych; „Pentatoniczna dur” ma 5 dźwięków."),
         {}},
        {triad, QStringLiteral("Tego diagramu nie da się narysować. Trzy dźwięki na strunie"),
         QStringLiteral("„Dur” ma 3 dźwięki.")},
        // The editor's spin boxes reach windows that no file line could give back.
        {twoFrets,
         QStringLiteral("Tego diagramu nie da się narysować. Zakres progów „0..1” musi obejmować "
                        "co najmniej 4 progi"),
         {}},
        {backwards, QStringLiteral("Tego diagramu nie da się narysować. Zakres progów „9..5”"), {}},
    };
    for (const auto& c : cases) {
        // One document serves all rows, which works only because each refusal leaves it as it was;
        // a change that slipped through would also upset the rows after it.
        const EditResult changed = doc.changeDiagram(0, c.change);
        QVERIFY(changed.wasRefused());
        const QString why = changed.reason();
        QVERIFY2(why.startsWith(c.starts) && why.endsWith(c.ends), qPrintable(why));
        QVERIFY2(!why.contains(QStringLiteral("--")), qPrintable(why));
        QVERIFY(doc.worksheet() == before);
        QCOMPARE(doc.undoStack()->count(), steps);
    }
}

void WorksheetDocumentTest::theChosenDiagramFollowsEveryChange() {
    // What the commands act on is the document's: each change leaves a diagram chosen that
    // still stands, and tells the panel which.
    struct Case {
        const char* name;
        int chosenBefore;
        std::function<void(WorksheetDocument&)> change;
        int chosenAfter;
    };
    const Case cases[] = {
        {"the last removed", 2, [](WorksheetDocument& doc) { doc.removeItem(2); }, 1},
        {"the middle removed: the next is chosen", 1,
         [](WorksheetDocument& doc) { doc.removeItem(1); }, 1},
        {"moved", 0, [](WorksheetDocument& doc) { doc.moveItem(0, 2); }, 2},
        {"duplicated", 1, [](WorksheetDocument& doc) { (void)doc.duplicateItem(1); }, 2},
        {"the paper", 2, [](WorksheetDocument& doc) { (void)doc.setPaper(Paper::Letter); }, 2},
        {"undone to fewer", 2,
         [](WorksheetDocument& doc) {
             (void)doc.addDiagram(*diagramAt(threeDiagrams(), 0));
             // The added diagram becomes index 3 of four. Undoing the add leaves indexes 0 to 2,
             // so the choice has to fall back to 2, the last one that still stands.
             doc.select(3);
             doc.undoStack()->undo();
         },
         2},
        {"out of range", 1, [](WorksheetDocument& doc) { doc.select(7); }, -1},
        {"emptied", 1, [](WorksheetDocument& doc) { doc.clear(); }, -1},
    };
    for (const Case& c : cases) {
        WorksheetDocument doc;
        doc.recover(threeDiagrams());
        // Chosen before the spy is made, so that this choice is not counted as news from the
        // change.
        doc.select(c.chosenBefore);
        QSignalSpy told(&doc, &WorksheetDocument::selectionChanged);
        c.change(doc);
        QVERIFY2(doc.selected() == c.chosenAfter, c.name);
        // The signal is expected even where the number stays the same. Removing the middle diagram
        // goes from 1 to 1, yet another diagram now stands there, and the panel has to show it.
        QVERIFY2(told.count() >= 1 && told.last().at(0).toInt() == c.chosenAfter, c.name);
        const DiagramRequest* chosen = doc.selectedDiagram();
        QVERIFY2((chosen != nullptr) == (c.chosenAfter >= 0), c.name);
        if (chosen != nullptr) {
            // These are pointers, not values: the chosen diagram must be the very object in the
            // document's page. An equal copy would fail here.
            QVERIFY2(chosen == diagramAt(doc.worksheet(), c.chosenAfter), c.name);
        }
    }
}

void WorksheetDocumentTest::modifiedFollowsTheUndoStack() {
    WorksheetDocument doc;
    QSignalSpy modified(&doc, &WorksheetDocument::modifiedChanged);
    QVERIFY(!doc.isModified());
    QVERIFY(doc.addDiagram(scale("Jońska", 0)).wasTaken());
    QVERIFY(doc.isModified());
    QCOMPARE(modified.last().at(0).toBool(), true);
    doc.undoStack()->undo();
    QVERIFY(!doc.isModified());
    QCOMPARE(modified.last().at(0).toBool(), false);
    // Typing a title is one step, however many letters it takes.
    doc.setTitle(QStringLiteral("S"));
    doc.setTitle(QStringLiteral("Sk"));
    doc.setTitle(QStringLiteral("Skale"));
    QCOMPARE(doc.undoStack()->count(), 1);
    doc.undoStack()->undo();
    QCOMPARE(doc.worksheet().title, std::string());
}

void WorksheetDocumentTest::savedWorksheetReopensEqual() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("lekcja.tonvera"));
    WorksheetDocument doc;
    doc.recover(threeDiagrams());
    QVERIFY(doc.setPaper(Paper::Letter).wasTaken());
    QVERIFY(doc.isModified());
    QSignalSpy pathChanged(&doc, &WorksheetDocument::filePathChanged);
    // File operations return an error, or an empty optional when they succeed, so the "!" here
    // reads as "no failure".
    QVERIFY(!doc.saveAs(path));
    QVERIFY(!doc.isModified());
    QCOMPARE(doc.filePath(), path);
    QCOMPARE(pathChanged.count(), 1);

    WorksheetDocument reopened;
    QVERIFY(!reopened.open(path));
    QVERIFY(reopened.worksheet() == doc.worksheet());
    QCOMPARE(reopened.filePath(), path);
    QVERIFY(!reopened.isModified());
    // Opening leaves no steps behind, so undo cannot lead back to the page that was there before
    // the file.
    QCOMPARE(reopened.undoStack()->count(), 0);

    // Saving again writes to the same file what the page now holds.
    reopened.removeItem(0);
    QVERIFY(!reopened.save());
    WorksheetDocument third;
    QVERIFY(!third.open(path));
    QCOMPARE(third.itemCount(), 2);

    // A folder that is not there is an error, and the document stays unsaved.
    doc.removeItem(0);
    const auto failure = doc.saveAs(dir.filePath(QStringLiteral("brak/lekcja.tonvera")));
    QVERIFY(failure.has_value());
    QCOMPARE(failure->line, 0);
    QVERIFY(doc.isModified());
    QCOMPARE(doc.filePath(), path);
}

void WorksheetDocumentTest::aBadFileIsRefusedWithItsLineAndChangesNothing() {
    QTemporaryDir dir;
    const QString good = dir.filePath(QStringLiteral("dobry.tonvera"));
    QVERIFY(!writeWorksheetFile(good, threeDiagrams()));
    WorksheetDocument doc;
    QVERIFY(!doc.open(good));
    doc.removeItem(1); // an unsaved change that must survive the failed open
    const Worksheet before = doc.worksheet();

    struct Case {
        const char* name;
        // Raw bytes as they go to disk. The escapes \xc5\x84 are the letter ń in UTF-8, and the
        // "s" after them ends the second escape because it is no hex digit.
        QByteArray bytes;
        int line;
    };
    const std::vector<Case> cases = {
        {"unknown scale", "tonvera-worksheet 1\nJo\xc5\x84ska A\nNiemaTakiej A\n", 3},
        {"not a worksheet", "hello\n", 1},
        {"unknown paper", "tonvera-worksheet 1\ntitle: x\npaper: a5\n", 3},
        {"caption without a diagram", "tonvera-worksheet 2\nJo\xc5\x84ska A\n--caption x\n", 3},
    };
    for (const Case& c : cases) {
        const QString bad = dir.filePath(QStringLiteral("zly.tonvera"));
        writeFile(bad, c.bytes);
        // The same document meets each bad file in turn, so page, path, modified mark and the one
        // undo step must survive every attempt and not just the first.
        const auto failure = doc.open(bad);
        QVERIFY2(failure.has_value(), c.name);
        QVERIFY2(failure->line == c.line,
                 qPrintable(QStringLiteral("%1: line %2").arg(c.name).arg(failure->line)));
        QVERIFY2(!failure->reason.isEmpty(), c.name);
        QVERIFY2(doc.worksheet() == before, c.name);
        QVERIFY2(doc.filePath() == good, c.name);
        QVERIFY2(doc.isModified(), c.name);
        QVERIFY2(doc.undoStack()->count() == 1, c.name);
    }
    const auto missing = doc.open(dir.filePath(QStringLiteral("nie-ma.tonvera")));
    QVERIFY(missing.has_value());
    QCOMPARE(missing->line, 0);
    QVERIFY(doc.worksheet() == before);
}

void WorksheetDocumentTest::anOversizedFileIsRefusedUnread() {
    QTemporaryDir dir;
    const QString big = dir.filePath(QStringLiteral("duzy.tonvera"));
    QByteArray bytes = "tonvera-worksheet 1\n";
    bytes.append(QByteArray(static_cast<qsizetype>(kMaxWorksheetBytes), '#'));
    writeFile(big, bytes);
    WorksheetDocument doc;
    const auto failure = doc.open(big);
    QVERIFY(failure.has_value());
    QCOMPARE(failure->line, 0);
    QCOMPARE(doc.itemCount(), 0);
}

void WorksheetDocumentTest::autosaveKeepsUnsavedWorkAndDropsItOnSave() {
    QTemporaryDir dir;
    // The folder "kept" does not exist yet, so the autosave has to make it before it can write.
    const QString kept = dir.filePath(QStringLiteral("kept/autosave.tonvera"));
    WorksheetDocument doc;
    // Held by pointer so that the test can end the autosave while the document lives on, which
    // stands in for a program that stops. The short delay keeps the waiting brief.
    auto autosave = std::make_unique<Autosave>(&doc, kept, std::chrono::milliseconds(50));
    QCOMPARE(autosave->path(), kept);
    QVERIFY(!keptWork(*autosave));

    QVERIFY(doc.addDiagram(scale("Dorycka", 1, FretWindow{5, 9})).wasTaken());
    // The write comes after a delay, so the check runs the event loop and tries again until the
    // file is there or the time is up. A plain check would look too early.
    QTRY_VERIFY(QFile::exists(kept));
    QVERIFY(keptWork(*autosave) == doc.worksheet());

    // A later change is kept too.
    doc.setTitle(QStringLiteral("Nowy tytuł"));
    // The file already exists from the first change, so only its content can show that the later
    // one was written.
    QTRY_VERIFY(keptWork(*autosave) == doc.worksheet());

    // The program ends without a word (its lock goes with it); the next run finds the work and
    // takes it back as unsaved.
    autosave.reset();
    {
        // The new autosave needs a document to watch, and this one is empty and unchanged.
        // Starting beside it must not drop the work left behind. The block ends that autosave, so
        // the path is free for the next one.
        WorksheetDocument other;
        const Autosave nextRun(&other, kept);
        QCOMPARE(nextRun.path(), kept);
        WorksheetDocument recovered;
        recovered.recover(*keptWork(nextRun));
        QVERIFY(recovered.worksheet() == doc.worksheet());
        QVERIFY(recovered.isModified());
    }
    autosave = std::make_unique<Autosave>(&doc, kept, std::chrono::milliseconds(50));

    QVERIFY(!doc.saveAs(dir.filePath(QStringLiteral("lekcja.tonvera"))));
    // Checked without waiting: the kept file must be gone by the time saveAs() returns. The undo
    // below is held to the same.
    QVERIFY(!QFile::exists(kept));
    QVERIFY(!keptWork(*autosave));

    // Undoing back to what is saved leaves nothing to keep.
    doc.removeItem(0);
    QTRY_VERIFY(QFile::exists(kept));
    doc.undoStack()->undo();
    QVERIFY(!QFile::exists(kept));
}

void WorksheetDocumentTest::autosaveIsDroppedWhenTheWorkIsDiscarded() {
    QTemporaryDir dir;
    const QString kept = dir.filePath(QStringLiteral("autosave.tonvera"));
    WorksheetDocument doc;
    Autosave autosave(&doc, kept, std::chrono::milliseconds(50));
    QVERIFY(doc.addDiagram(scale("Jońska", 0)).wasTaken());
    QTRY_VERIFY(QFile::exists(kept));
    doc.clear();
    QVERIFY(!QFile::exists(kept));
    // Nothing more is written for a clean document, however long one waits.
    QTest::qWait(150);
    QVERIFY(!QFile::exists(kept));
}

void WorksheetDocumentTest::twoProgramsKeepTheirWorkApart() {
    QTemporaryDir dir;
    const QString first = dir.filePath(QStringLiteral("autosave.tonvera"));
    const QString second = dir.filePath(QStringLiteral("autosave-2.tonvera"));
    WorksheetDocument one;
    WorksheetDocument two;
    Autosave keepsOne(&one, first, std::chrono::milliseconds(50));
    // Both ask for the same path. The first one holds it, so this one moves on to the numbered
    // name beside it.
    auto keepsTwo = std::make_unique<Autosave>(&two, first, std::chrono::milliseconds(50));
    QCOMPARE(keepsOne.path(), first);
    QCOMPARE(keepsTwo->path(), second);

    QVERIFY(one.addDiagram(scale("Jońska", 0)).wasTaken());
    QVERIFY(two.addDiagram(scale("Dorycka", 1, FretWindow{5, 9})).wasTaken());
    QTRY_VERIFY(QFile::exists(first) && QFile::exists(second));
    // The one still running offers nothing of the other's: its work is not left behind.
    QVERIFY(keptWork(keepsOne) == one.worksheet());
    QVERIFY(keptWork(*keepsTwo) == two.worksheet());

    // One saves: the other's work stays kept.
    QVERIFY(!one.saveAs(dir.filePath(QStringLiteral("lekcja.tonvera"))));
    QVERIFY(!QFile::exists(first));
    QVERIFY(QFile::exists(second));

    // The second ends unannounced while the first runs on: a third start takes the work it
    // left behind rather than the free first file.
    keepsTwo.reset();
    QVERIFY(one.addDiagram(scale("Eolska", 0)).wasTaken());
    WorksheetDocument three;
    // It asks for the first path as well, but keepsOne still runs there, so it settles on the
    // second. Document two outlives its autosave here only to be compared with the work found.
    const Autosave keepsThree(&three, first, std::chrono::milliseconds(50));
    QCOMPARE(keepsThree.path(), second);
    QVERIFY(keptWork(keepsThree) == two.worksheet());
}

void WorksheetDocumentTest::recoveredWorkGoesBackToItsFile() {
    QTemporaryDir dir;
    const QString kept = dir.filePath(QStringLiteral("autosave.tonvera"));
    // A name with a space at its end, which must come back as it is.
    const QString lesson = dir.filePath(QStringLiteral("lekcja 1 .tonvera "));
    WorksheetDocument doc;
    auto autosave = std::make_unique<Autosave>(&doc, kept, std::chrono::milliseconds(50));
    QVERIFY(doc.addDiagram(scale("Jońska", 0)).wasTaken());
    QVERIFY(!doc.saveAs(lesson));
    QVERIFY(doc.addDiagram(scale("Dorycka", 1, FretWindow{5, 9})).wasTaken());
    QTRY_VERIFY(QFile::exists(kept));
    // The file at lesson holds one diagram and this page two. The comparison after the next save
    // therefore shows that the recovered page was written, not that the old file was read again.
    const Worksheet unsaved = doc.worksheet();
    autosave.reset(); // the program dies

    {
        WorksheetDocument next;
        const Autosave nextRun(&next, kept);
        QCOMPARE(nextRun.leftBehindFile(), lesson);
        // The path goes in with the work, so that save() below needs no name. The page still
        // counts as modified, since the file holds the older state.
        next.recover(*keptWork(nextRun), nextRun.leftBehindFile());
        QVERIFY(next.isModified());
        QCOMPARE(next.filePath(), lesson);
        QVERIFY(!next.save());
        WorksheetDocument reopened;
        QVERIFY(!reopened.open(lesson));
        QVERIFY(reopened.worksheet() == unsaved);
    }

    // Work that never had a file comes back without one.
    WorksheetDocument fresh;
    auto keepsFresh = std::make_unique<Autosave>(&fresh, kept, std::chrono::milliseconds(50));
    QVERIFY(fresh.addDiagram(scale("Eolska", 0)).wasTaken());
    QTRY_VERIFY(QFile::exists(kept));
    keepsFresh.reset();
    const Autosave third(&fresh, kept);
    QCOMPARE(third.leftBehindFile(), QString());
}

void WorksheetDocumentTest::aDocumentTakenDownWithChangesTellsNoOne() {
    // A window that closes with changes it was told to drop takes its document down with an
    // undo stack that is not clean; the stack's last word must not reach the window.
    QObject listener;
    int told = 0;
    auto doc = std::make_unique<WorksheetDocument>();
    QVERIFY(doc->addDiagram(scale("Jońska", 0)).wasTaken());
    // Connected after the change, so the signal the change itself sent is not counted. The counter
    // and the listener are declared before the document and outlive it, so a signal sent while it
    // is taken down would still be counted.
    QObject::connect(doc.get(), &WorksheetDocument::modifiedChanged, &listener, [&] { ++told; });
    doc.reset();
    QCOMPARE(told, 0);
}

} // namespace tonvera

// Makes the main function that runs the slots, and needs the full name because it stands outside
// the namespace. The .moc file is included after it because a Q_OBJECT class defined in a source
// file has its generated code compiled along with that file.
QTEST_MAIN(tonvera::WorksheetDocumentTest)
#include "worksheet_document_test.moc"
