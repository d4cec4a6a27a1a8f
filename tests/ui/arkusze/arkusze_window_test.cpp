// The worksheet window driven as a user drives it: its menus, its actions on the list and the
// page, a full page, the title bar, the question about unsaved work and a file it refuses.

#include "diagram_requests.h"
#include "ui/arkusze/arkusze_window.h"
#include "ui/arkusze/chord_box_editor.h"
#include "ui/arkusze/diagram_editor.h"
#include "ui/arkusze/diagram_list.h"
#include "ui/arkusze/diagram_text.h"
#include "ui/arkusze/page_view.h"

#include "message_box_answer.h"

#include "model/catalogue.h"
#include "pipeline/worksheet.h"
#include "pipeline/worksheet_file.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cstdlib>
#include <functional>
#include <memory>

namespace tonvera {
namespace {

QMenu* menuTitled(QMainWindow& window, const QString& title) {
    for (QAction* a : window.menuBar()->actions()) {
        if (a->menu() && a->text().remove(QLatin1Char('&')) == title) {
            return a->menu();
        }
    }
    return nullptr;
}

QAction* itemOf(QMenu* menu, const QString& text) {
    for (QAction* a : menu->actions()) {
        if (a->text() == text) {
            return a;
        }
    }
    return nullptr;
}

using test::scale;

/// Pixels whose colours differ by more than `tolerance`, summed over red, green and blue.
qsizetype pixelsApart(const QImage& a, const QImage& b, int tolerance) {
    qsizetype apart = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            const int distance = std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
                                 std::abs(qBlue(p) - qBlue(q));
            apart += distance > tolerance ? 1 : 0;
        }
    }
    return apart;
}

QStringList rows(const QListWidget* list) {
    QStringList texts;
    for (int i = 0; i < list->count(); ++i) {
        texts << list->item(i)->text();
    }
    return texts;
}

} // namespace

class ArkuszeWindowTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void menusReadAsDesignedWithTheirShortcuts();
    void actionsChangeTheListAndTheyUndo();
    void everyPositionOfTheChosenScaleIsAddedAsOneStep();
    void editorChangesAreUndoSteps();
    void aFullPageGoesOnOnTheNext();
    void textAndPageBreaksAreItemsOfTheList();
    void anAddedDiagramIsDrawnAsTheChosenOne();
    void aDiagramAfterAFingeredOneWithAChordCanBeAdded();
    void theScalesChordsAreAddedAsOneStepAndEditedAsChords();
    void titleBarNamesTheFileAndMarksChanges();
    void closingWithChangesAsks();
    void aRefusedFileIsReportedByLineAndKeepsTheWorksheet();
    void everyControlHasAnAccessibleName();
    void theListHasTheFocusAtStart();
    void leftBehindWorkIsOfferedBack();
    void keysAreNamedInTheDiagramsNaming();
    void scaleCompletionMatchesInsideCaptions();
    void scalesAreNamedAsBooksSpellThem();
    void tuningsChosenOrTyped();
    void thePageZoomsAndFits();
    void thePageShowsItsSvgAndRedrawsOnlyWhatChanged();
    void aDroppedRowLandsWhereItWasDropped();
    void pdfExportWritesThePathChosenWithItsText();
    void playingWithoutASoundServerSaysWhy();

private:
    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<ArkuszeWindow> window_;
};

void ArkuszeWindowTest::init() {
    dir_ = std::make_unique<QTemporaryDir>();
    window_ = std::make_unique<ArkuszeWindow>(dir_->filePath(QStringLiteral("autosave.tonvera")));
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
}

void ArkuszeWindowTest::cleanup() {
    // Nothing asks on the way out: the test's changes are not to be kept.
    window_->document().clear();
    window_.reset();
    dir_.reset();
}

void ArkuszeWindowTest::menusReadAsDesignedWithTheirShortcuts() {
    struct Item {
        const char* menu;
        const char* text;
        QKeySequence keys;
    };
    // Every item of every menu, in order, with the key it is bound to; none where none is.
    const Item items[] = {
        {"Plik", "Nowy", QKeySequence(QStringLiteral("Ctrl+N"))},
        {"Plik", "Otwórz...", QKeySequence(QStringLiteral("Ctrl+O"))},
        {"Plik", "Ostatnie pliki", {}},
        {"Plik", "Zapisz", QKeySequence(QStringLiteral("Ctrl+S"))},
        {"Plik", "Zapisz jako...", QKeySequence(QStringLiteral("Ctrl+Shift+S"))},
        {"Plik", "Eksportuj do PDF...", QKeySequence(QStringLiteral("Ctrl+E"))},
        {"Plik", "Eksportuj do SVG...", {}},
        {"Plik", "Eksportuj do PNG...", {}},
        {"Plik", "Drukuj...", QKeySequence(QStringLiteral("Ctrl+P"))},
        {"Plik", "Zakończ", QKeySequence(QStringLiteral("Ctrl+Q"))},
        {"Edycja", "Cofnij", QKeySequence(QStringLiteral("Ctrl+Z"))},
        {"Edycja", "Ponów", QKeySequence(QStringLiteral("Ctrl+Shift+Z"))},
        {"Edycja", "Dodaj diagram", QKeySequence(QStringLiteral("Ctrl+Shift+N"))},
        {"Edycja", "Powiel", QKeySequence(QStringLiteral("Ctrl+D"))},
        {"Edycja", "Dodaj wszystkie pozycje", {}},
        {"Edycja", "Dodaj akord", QKeySequence(QStringLiteral("Ctrl+Shift+K"))},
        {"Edycja", "Dodaj akordy skali", {}},
        {"Edycja", "Dodaj czterodźwięki skali", {}},
        {"Edycja", "Dodaj tekst", QKeySequence(QStringLiteral("Ctrl+Shift+T"))},
        {"Edycja", "Dodaj nową stronę", QKeySequence(QStringLiteral("Ctrl+Return"))},
        {"Edycja", "Usuń", QKeySequence(QKeySequence::Delete)},
        {"Edycja", "Przesuń w górę", QKeySequence(QStringLiteral("Ctrl+Up"))},
        {"Edycja", "Przesuń w dół", QKeySequence(QStringLiteral("Ctrl+Down"))},
        {"Widok", "Powiększ", QKeySequence(QKeySequence::ZoomIn)},
        {"Widok", "Pomniejsz", QKeySequence(QKeySequence::ZoomOut)},
        {"Widok", "Cała strona", QKeySequence(QStringLiteral("Ctrl+0"))},
        {"Widok", "Znajdź skalę", QKeySequence(QStringLiteral("Ctrl+F"))},
        {"Pomoc", "O programie", {}},
    };
    QStringList listed;
    for (const Item& item : items) {
        QMenu* menu = menuTitled(*window_, QString::fromUtf8(item.menu));
        QVERIFY2(menu != nullptr, item.menu);
        QAction* a = itemOf(menu, QString::fromUtf8(item.text));
        QVERIFY2(a != nullptr, item.text);
        QVERIFY2(a->shortcut() == item.keys,
                 qPrintable(QStringLiteral("%1: %2").arg(QString::fromUtf8(item.text),
                                                         a->shortcut().toString())));
        listed << QStringLiteral("%1/%2").arg(QString::fromUtf8(item.menu),
                                              QString::fromUtf8(item.text));
    }
    // Nothing in the menus that the table above does not name.
    QStringList shown;
    for (QAction* top : window_->menuBar()->actions()) {
        for (QAction* a : top->menu()->actions()) {
            if (!a->isSeparator()) {
                shown << QStringLiteral("%1/%2").arg(top->text().remove(QLatin1Char('&')),
                                                     a->text());
            }
        }
    }
    QCOMPARE(shown, listed);
    // The texts stay as set after the stack has something to undo: no "Cofnij Dodaj diagram".
    window_->action(Command::AddDiagram)->trigger();
    QCOMPARE(window_->action(Command::Undo)->text(), QStringLiteral("Cofnij"));
    QCOMPARE(window_->action(Command::Redo)->text(), QStringLiteral("Ponów"));
    QVERIFY(window_->action(Command::ExportPdf)->isEnabled());
    QVERIFY(window_->action(Command::Print)->isEnabled());
}

void ArkuszeWindowTest::actionsChangeTheListAndTheyUndo() {
    QListWidget* list = window_->diagramList();
    QCOMPARE(list->count(), 0);
    QVERIFY(!window_->action(Command::Duplicate)->isEnabled());
    QVERIFY(!window_->action(Command::Remove)->isEnabled());

    window_->action(Command::AddDiagram)->trigger();
    QCOMPARE(rows(list), QStringList{QStringLiteral("Jońska C — progi 0..12")});
    QCOMPARE(list->currentRow(), 0);
    QVERIFY(window_->document().changeDiagram(0, scale("Dorycka", 1, {5, 9})).wasTaken());
    QCOMPARE(rows(list), QStringList{QStringLiteral("Dorycka D — progi 5..9")});
    window_->action(Command::Duplicate)->trigger();
    QVERIFY(window_->document().changeDiagram(1, scale("Lidyjska", 3, {0, 4})).wasTaken());
    QCOMPARE(rows(list), (QStringList{QStringLiteral("Dorycka D — progi 5..9"),
                                      QStringLiteral("Lidyjska F — progi 0..4")}));
    QCOMPARE(list->currentRow(), 1);

    window_->action(Command::MoveUp)->trigger();
    QCOMPARE(rows(list), (QStringList{QStringLiteral("Lidyjska F — progi 0..4"),
                                      QStringLiteral("Dorycka D — progi 5..9")}));
    QCOMPARE(list->currentRow(), 0);
    QVERIFY(!window_->action(Command::MoveUp)->isEnabled());
    window_->action(Command::MoveDown)->trigger();
    QCOMPARE(list->currentRow(), 1);
    QCOMPARE(list->item(1)->text(), QStringLiteral("Lidyjska F — progi 0..4"));

    // Ctrl+Z with the list focused reaches the window's undo.
    list->setFocus();
    QTest::keySequence(list, QKeySequence(QStringLiteral("Ctrl+Z")));
    QCOMPARE(list->item(0)->text(), QStringLiteral("Lidyjska F — progi 0..4"));
    window_->action(Command::Redo)->trigger();
    QCOMPARE(list->item(1)->text(), QStringLiteral("Lidyjska F — progi 0..4"));

    window_->action(Command::Remove)->trigger();
    QCOMPARE(rows(list), QStringList{QStringLiteral("Dorycka D — progi 5..9")});
    window_->action(Command::Undo)->trigger();
    QCOMPARE(list->count(), 2);
    // Undone all the way, the page is as it started and no longer modified.
    while (window_->action(Command::Undo)->isEnabled()) {
        window_->action(Command::Undo)->trigger();
    }
    QCOMPARE(list->count(), 0);
    QVERIFY(!window_->document().isModified());
}

void ArkuszeWindowTest::everyPositionOfTheChosenScaleIsAddedAsOneStep() {
    WorksheetDocument& doc = window_->document();
    QAction* positions = window_->action(Command::AddPositions);
    QVERIFY(!positions->isEnabled()); // nothing chosen yet
    // A box of A minor pentatonic, upright and for the left hand: its five boxes follow it,
    // drawn as it is drawn, each in the frets of its own box.
    DiagramRequest box = scale("Pentatoniczna moll", 5, {5, 8});
    box.vertical = true;
    box.leftHanded = true;
    box.labels = MarkLabels::Intervals;
    DiagramRequest after = scale("Dorycka", 1, {5, 9});
    QVERIFY(doc.addDiagram(box).wasTaken());
    QVERIFY(doc.addDiagram(after).wasTaken());
    window_->diagramList()->setCurrentRow(0);
    QVERIFY(positions->isEnabled());
    const int steps = doc.undoStack()->count();
    positions->trigger();
    const std::vector<DiagramRequest> diagrams = test::diagramsOf(doc.worksheet());
    QCOMPARE(doc.itemCount(), 7);
    QVERIFY(diagrams[0] == box);
    QVERIFY(diagrams[6] == after);
    const std::pair<int, int> books[] = {{5, 8}, {7, 10}, {9, 13}, {12, 15}, {14, 17}};
    for (int i = 0; i < 5; ++i) {
        const DiagramRequest& p = diagrams[static_cast<std::size_t>(i + 1)];
        QVERIFY(p.scale == box.scale);
        QVERIFY(p.vertical && p.leftHanded && p.labels == MarkLabels::Intervals);
        QVERIFY2(p.frets == FretChoice(FretWindow{books[i].first, books[i].second}),
                 qPrintable(diagramCaption(p)));
    }
    QCOMPARE(window_->diagramList()->currentRow(), 1);
    QCOMPARE(doc.undoStack()->count(), steps + 1);
    window_->action(Command::Undo)->trigger();
    QCOMPARE(doc.itemCount(), 2);

    // A scale of six notes has no positions: told, and nothing changes.
    QVERIFY(doc.changeDiagram(0, scale("Whole Tone", 0)).wasTaken());
    window_->diagramList()->setCurrentRow(0);
    positions->trigger();
    QCOMPARE(doc.itemCount(), 2);
    QVERIFY2(
        window_->statusBar()->currentMessage().startsWith(QStringLiteral("Nie dodano pozycji.")),
        qPrintable(window_->statusBar()->currentMessage()));
}

void ArkuszeWindowTest::editorChangesAreUndoSteps() {
    window_->action(Command::AddDiagram)->trigger();
    DiagramEditor* editor = window_->editor();
    QComboBox* labels = editor->labelsBox();
    labels->setCurrentIndex(1);
    emit labels->activated(1);
    QCOMPARE(diagramAt(window_->document().worksheet(), 0)->labels, MarkLabels::Intervals);
    QVERIFY(window_->diagramList()->item(0)->text().contains(QStringLiteral("interwały")));

    // A scale typed by a teacher's name.
    QLineEdit* typed = editor->scaleBox()->lineEdit();
    typed->setText(QStringLiteral("harmoniczna moll"));
    emit typed->editingFinished();
    const auto& diagram = *diagramAt(window_->document().worksheet(), 0);
    QVERIFY(diagram.scale.has_value());
    QCOMPARE(diagram.scale->scaleItem, *findScaleItem("harmoniczna moll"));

    // A name that is no scale changes nothing and says why.
    const Worksheet before = window_->document().worksheet();
    typed->setText(QStringLiteral("Niemaskali"));
    emit typed->editingFinished();
    QVERIFY(window_->document().worksheet() == before);
    QVERIFY(window_->statusBar()->currentMessage().contains(QStringLiteral("Niemaskali")));

    // A fingering that does not fit the frets is refused, and the editor shows the page's.
    QComboBox* mode = editor->fretModeBox();
    mode->setCurrentIndex(2);
    editor->firstFretBox()->setValue(0);
    editor->lastFretBox()->setValue(3);
    emit mode->activated(2);
    const Worksheet narrow = window_->document().worksheet();
    QCOMPARE(diagramAt(narrow, 0)->frets, (std::optional<FretChoice>{FretWindow{0, 3}}));
    const int steps = window_->document().undoStack()->count();
    editor->threePerStringBox()->setCurrentIndex(1);
    emit editor->threePerStringBox()->activated(1);
    QVERIFY(window_->document().worksheet() == narrow);
    QCOMPARE(window_->document().undoStack()->count(), steps);
    QCOMPARE(editor->threePerStringBox()->currentIndex(), 0);
    QVERIFY(!window_->statusBar()->currentMessage().isEmpty());

    // The frets, then the scale, come off one step each.
    window_->action(Command::Undo)->trigger();
    QCOMPARE(diagramAt(window_->document().worksheet(), 0)->frets, std::nullopt);
    QCOMPARE(diagramAt(window_->document().worksheet(), 0)->scale->scaleItem,
             *findScaleItem("harmoniczna moll"));
    window_->action(Command::Undo)->trigger();
    QCOMPARE(diagramAt(window_->document().worksheet(), 0)->scale->scaleItem,
             *findScaleItem("Jońska"));
    QCOMPARE(editor->labelsBox()->currentIndex(), 1);
}

void ArkuszeWindowTest::aFullPageGoesOnOnTheNext() {
    QAbstractButton* add = nullptr;
    for (auto* b : window_->findChildren<QAbstractButton*>()) {
        if (b->accessibleName() == QStringLiteral("Dodaj diagram")) {
            add = b;
        }
    }
    QVERIFY(add != nullptr);
    // Four whole necks fill an A4 page: the fifth starts the next, which the view shows under it.
    for (int i = 0; i < 5; ++i) {
        QVERIFY(add->isEnabled());
        QTest::mouseClick(add, Qt::LeftButton);
    }
    QCOMPARE(window_->diagramList()->count(), 5);
    QCOMPARE(window_->document().pages().pages.size(), 2u);
    QCOMPARE(window_->pageView()->pageCount(), 2);
    QVERIFY(window_->pageView()->widget()->height() > 2 * window_->pageView()->widget()->width());
    window_->action(Command::Undo)->trigger();
    QCOMPARE(window_->pageView()->pageCount(), 1);
}

void ArkuszeWindowTest::textAndPageBreaksAreItemsOfTheList() {
    WorksheetDocument& doc = window_->document();
    window_->action(Command::AddDiagram)->trigger();
    window_->action(Command::AddText)->trigger();
    // The new paragraph waits in its field, its placeholder chosen: typing replaces it.
    QLineEdit* text = window_->findChild<QLineEdit*>();
    for (auto* field : window_->findChildren<QLineEdit*>()) {
        if (field->accessibleName() == QStringLiteral("Tekst akapitu")) {
            text = field;
        }
    }
    QVERIFY(text->isVisible());
    QVERIFY(text->hasSelectedText());
    QTest::keyClicks(text, QStringLiteral("Zagraj gamy dwa razy"));
    QCOMPARE(std::get<WorksheetText>(doc.worksheet().items.at(1)).text,
             std::string("Zagraj gamy dwa razy"));
    QCOMPARE(window_->diagramList()->item(1)->text(),
             QStringLiteral("Tekst: Zagraj gamy dwa razy"));
    // Emptied, the paragraph stays as it was, and says why.
    text->selectAll();
    QTest::keyClick(text, Qt::Key_Backspace);
    QCOMPARE(std::get<WorksheetText>(doc.worksheet().items.at(1)).text,
             std::string("Zagraj gamy dwa razy"));
    QVERIFY(window_->statusBar()->currentMessage().contains(QStringLiteral("pusty")));
    emit text->editingFinished();
    QCOMPARE(text->text(), QStringLiteral("Zagraj gamy dwa razy"));

    window_->action(Command::AddPageBreak)->trigger();
    QCOMPARE(window_->diagramList()->item(2)->text(), QStringLiteral("— nowa strona —"));
    window_->action(Command::AddDiagram)->trigger();
    QCOMPARE(doc.pages().pages.size(), 2u);
    QCOMPARE(window_->pageView()->pageCount(), 2);
    // Each a step of its own to undo: the diagram, the break, the typing, the paragraph.
    for (int items : {3, 2, 2, 1}) {
        window_->action(Command::Undo)->trigger();
        QCOMPARE(doc.itemCount(), items);
    }
    QCOMPARE(doc.pages().pages.size(), 1u);
}

void ArkuszeWindowTest::anAddedDiagramIsDrawnAsTheChosenOne() {
    WorksheetDocument& doc = window_->document();
    const DiagramRequest box = scale("Dorycka", 1, {5, 9});
    for (int i = 0; i < 3; ++i) {
        QVERIFY(doc.addDiagram(box).wasTaken());
    }
    const int last = doc.itemCount() - 1;
    window_->diagramList()->setCurrentRow(last);
    QVERIFY(doc.canAdd(window_->newDiagram()));
    window_->action(Command::AddDiagram)->trigger();
    QCOMPARE(window_->diagramList()->item(last + 1)->text(),
             QStringLiteral("Jońska D — progi 5..9"));
    QCOMPARE(window_->diagramList()->currentRow(), last + 1);
}

// Fingers and a chord shown inside the scale were the chosen diagram's own: a diagram added after
// a fingered one with a chord is drawable, and the window keeps offering to add one.
void ArkuszeWindowTest::aDiagramAfterAFingeredOneWithAChordCanBeAdded() {
    WorksheetDocument& doc = window_->document();
    DiagramRequest fingered = scale("Jońska", 4);
    fingered.threePerString = 1;
    fingered.labels = MarkLabels::Fingers;
    fingered.chord = ChordChoice{2, true};
    QVERIFY(doc.addDiagram(fingered).wasTaken());
    window_->diagramList()->setCurrentRow(0);
    QVERIFY(doc.canAdd(window_->newDiagram()));
    QVERIFY(window_->action(Command::AddDiagram)->isEnabled());
    window_->action(Command::AddDiagram)->trigger();
    QCOMPARE(doc.itemCount(), 2);
    const DiagramRequest* added = diagramAt(doc.worksheet(), 1);
    QVERIFY(added != nullptr);
    QCOMPARE(added->labels, MarkLabels::Notes);
    QVERIFY(!added->chord.has_value());
    // In a window of a position, the fingers stay.
    DiagramRequest box = scale("Dorycka", 1, {5, 9});
    box.labels = MarkLabels::Fingers;
    QVERIFY(doc.changeDiagram(1, box).wasTaken());
    window_->diagramList()->setCurrentRow(1);
    QCOMPARE(window_->newDiagram().labels, MarkLabels::Fingers);
}

// D Dorian's box at frets 5..8 with Dm7 shown inside it, then the seven chords of that position
// in one step, each a chord box edited by its own editor and heard.
void ArkuszeWindowTest::theScalesChordsAreAddedAsOneStepAndEditedAsChords() {
    WorksheetDocument& doc = window_->document();
    QAction* sevenths = window_->action(Command::AddScaleSevenths);
    QAction* triads = window_->action(Command::AddScaleChords);
    DiagramRequest box = scale("Dorycka", 1, {5, 8});
    box.chord = ChordChoice{1, true};
    QVERIFY(doc.addDiagram(scale("Pentatoniczna moll", 5)).wasTaken());
    QVERIFY(doc.addDiagram(box).wasTaken());
    // A scale of five notes stacks no chords on its degrees.
    window_->diagramList()->setCurrentRow(0);
    QVERIFY(!triads->isEnabled() && !sevenths->isEnabled());
    window_->diagramList()->setCurrentRow(1);
    QVERIFY(triads->isEnabled() && sevenths->isEnabled());
    const int steps = doc.undoStack()->count();
    sevenths->trigger();
    QCOMPARE(doc.itemCount(), 9);
    QCOMPARE(doc.undoStack()->count(), steps + 1);
    const QStringList shown = rows(window_->diagramList());
    QCOMPARE(shown.mid(2, 7),
             (QStringList{QStringLiteral("Akord Dm7 — progi 5..8 — „i7”"),
                          QStringLiteral("Akord Em7 — progi 5..8 — „ii7”"),
                          QStringLiteral("Akord Fmaj7 — progi 5..8 — „IIImaj7”"),
                          QStringLiteral("Akord G7 — progi 5..8 — „IV7”"),
                          QStringLiteral("Akord Am7 — progi 5..8 — „v7”"),
                          QStringLiteral("Akord Bø7 — progi 5..8 — „viø7”"),
                          QStringLiteral("Akord Cmaj7 — progi 5..8 — „VIImaj7”")}));

    // The first chord chosen: its own editor, and it can be heard.
    window_->diagramList()->setCurrentRow(2);
    ChordBoxEditor* editor = window_->chordBoxEditor();
    QVERIFY(editor->isVisibleTo(window_.get()));
    QVERIFY(!window_->editor()->isVisibleTo(window_.get()));
    QCOMPARE(editor->chordEdit()->text(), QStringLiteral("Dm7"));
    QVERIFY(window_->action(Command::Play)->isEnabled());
    // Its buttons stand right under its short editor, not under the room a scale's would take.
    QPushButton* play = nullptr;
    for (QPushButton* b : window_->findChildren<QPushButton*>()) {
        play = b->accessibleName() == QStringLiteral("Zagraj wybrany diagram") ? b : play;
    }
    QVERIFY(play != nullptr && play->isVisibleTo(window_.get()));
    QApplication::processEvents();
    const int gap = play->mapTo(window_.get(), QPoint(0, 0)).y() -
                    editor->mapTo(window_.get(), QPoint(0, editor->height())).y();
    QVERIFY2(gap >= 0 && gap < 3 * play->height(), qPrintable(QString::number(gap)));

    // A chord typed as books write it, one step; a symbol that names nothing changes nothing.
    editor->chordEdit()->setText(QStringLiteral("G7"));
    emit editor->chordEdit()->editingFinished();
    QCOMPARE(QString::fromStdString(diagramWords(*diagramAt(doc.worksheet(), 2))),
             QStringLiteral("--chord-box G7 --frets 5..8 --caption i7"));
    const Worksheet typed = doc.worksheet();
    editor->chordEdit()->setText(QStringLiteral("Gsus"));
    emit editor->chordEdit()->editingFinished();
    QVERIFY(doc.worksheet() == typed);
    QVERIFY2(window_->statusBar()->currentMessage().contains(QStringLiteral("Gsus")),
             qPrintable(window_->statusBar()->currentMessage()));
    QCOMPARE(editor->chordEdit()->text(), QStringLiteral("G7"));
    // A CAGED shape is a triad's: refused for G7, and the editor shows the page's choice again.
    editor->placeBox()->setCurrentIndex(5); // kształt E
    emit editor->placeBox()->activated(5);
    QVERIFY(doc.worksheet() == typed);
    QCOMPARE(editor->placeBox()->currentIndex(), 1);
    // Moved up the neck by its first fret, the window keeps four frets.
    editor->firstFretBox()->setValue(9);
    QCOMPARE(QString::fromStdString(diagramWords(*diagramAt(doc.worksheet(), 2))),
             QStringLiteral("--chord-box G7 --frets 9..12 --caption i7"));
    QCOMPARE(editor->lastFretBox()->value(), 12);
    editor->chordEdit()->setText(QStringLiteral("G"));
    emit editor->chordEdit()->editingFinished();
    editor->placeBox()->setCurrentIndex(5);
    emit editor->placeBox()->activated(5);
    QCOMPARE(QString::fromStdString(diagramWords(*diagramAt(doc.worksheet(), 2))),
             QStringLiteral("--chord-box G --shape E --caption i7"));
    for (int step = 0; step < 4; ++step) {
        window_->action(Command::Undo)->trigger();
    }
    QCOMPARE(QString::fromStdString(diagramWords(*diagramAt(doc.worksheet(), 2))),
             QStringLiteral("--chord-box Dm7 --frets 5..8 --caption i7"));
    QCOMPARE(editor->chordEdit()->text(), QStringLiteral("Dm7"));

    // "Dodaj akord" after the scale adds the chord the scale shows; "Dodaj" after a chord box
    // adds a scale again.
    window_->diagramList()->setCurrentRow(1);
    window_->action(Command::AddChord)->trigger();
    QCOMPARE(QString::fromStdString(diagramWords(*diagramAt(doc.worksheet(), 2))),
             QStringLiteral("--chord-box Dm7"));
    window_->action(Command::AddDiagram)->trigger();
    const DiagramRequest* added = diagramAt(doc.worksheet(), 3);
    QVERIFY(added != nullptr && added->scale.has_value() && !added->chordBox.has_value());

    // The whole step comes off at once, and the saved file reads back the same.
    QVERIFY(readWorksheet(worksheetText(doc.worksheet())) == doc.worksheet());
    window_->action(Command::Undo)->trigger();
    window_->action(Command::Undo)->trigger();
    window_->action(Command::Undo)->trigger();
    QCOMPARE(doc.itemCount(), 2);
}

void ArkuszeWindowTest::titleBarNamesTheFileAndMarksChanges() {
    QCOMPARE(window_->windowTitle(), QStringLiteral("Bez nazwy[*] — Tonvera Arkusze"));
    QVERIFY(!window_->isWindowModified());
    window_->action(Command::AddDiagram)->trigger();
    QVERIFY(window_->isWindowModified());
    const QString path = dir_->filePath(QStringLiteral("lekcja.tonvera"));
    QVERIFY(!window_->document().saveAs(path));
    QCOMPARE(window_->windowTitle(), QStringLiteral("lekcja.tonvera[*] — Tonvera Arkusze"));
    QVERIFY(!window_->isWindowModified());
    window_->titleEdit()->setFocus();
    QTest::keyClicks(window_->titleEdit(), QStringLiteral("Skale"));
    QCOMPARE(window_->document().worksheet().title, std::string("Skale"));
    QVERIFY(window_->isWindowModified());
    // The field keeps its own Ctrl+Z: it undoes the typing, not the window's last step.
    QTest::keySequence(window_->titleEdit(), QKeySequence(QStringLiteral("Ctrl+Z")));
    QCOMPARE(window_->titleEdit()->text(), QString());
    QCOMPARE(window_->document().worksheet().title, std::string());
    QCOMPARE(window_->diagramList()->count(), 1);
}

void ArkuszeWindowTest::closingWithChangesAsks() {
    window_->action(Command::AddDiagram)->trigger();
    struct Case {
        const char* click;
        bool closed;
    };
    for (const Case& c : {Case{"Anuluj", false}, Case{"Odrzuć", true}}) {
        const auto answer = answerNextBox(QString::fromUtf8(c.click));
        const bool closed = window_->close();
        QVERIFY2(answer->seen, c.click);
        QCOMPARE(answer->buttons.size(), 3);
        QVERIFY(answer->buttons.contains(QStringLiteral("Zapisz")));
        QVERIFY(answer->buttons.contains(QStringLiteral("Odrzuć")));
        QVERIFY(answer->buttons.contains(QStringLiteral("Anuluj")));
        QCOMPARE(closed, c.closed);
        QCOMPARE(window_->isVisible(), !c.closed);
    }
    // Dropped work is not kept for the next start.
    QVERIFY(!window_->autosave().leftBehind().has_value());
}

void ArkuszeWindowTest::aRefusedFileIsReportedByLineAndKeepsTheWorksheet() {
    const QString good = dir_->filePath(QStringLiteral("dobry.tonvera"));
    Worksheet w;
    w.title = "Dobry";
    w.items = {scale("Dorycka", 1, {5, 9})};
    QVERIFY(!writeWorksheetFile(good, w));
    QVERIFY(window_->openFile(good));
    const QString bad = dir_->filePath(QStringLiteral("zly.tonvera"));
    {
        QFile file(bad);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("tonvera-worksheet 1\ntitle: x\nDorycka D\nNiemaTakiej A\n");
    }
    const auto answer = answerNextBox(QStringLiteral("OK"));
    QVERIFY(!window_->openFile(bad));
    QVERIFY(answer->seen);
    QVERIFY2(answer->text.contains(QStringLiteral("Wiersz 4: nieznana skala „NiemaTakiej”")),
             qPrintable(answer->text));
    QVERIFY(window_->document().worksheet() == w);
    QCOMPARE(window_->document().filePath(), good);
    QCOMPARE(window_->titleEdit()->text(), QStringLiteral("Dobry"));
    QCOMPARE(window_->windowTitle(), QStringLiteral("dobry.tonvera[*] — Tonvera Arkusze"));
}

void ArkuszeWindowTest::everyControlHasAnAccessibleName() {
    window_->action(Command::AddDiagram)->trigger();
    // The scale finder's too, which a small screen opens hidden.
    if (!window_->action(Command::FindScale)->isChecked()) {
        window_->action(Command::FindScale)->trigger();
    }
    for (QWidget* w : window_->findChildren<QWidget*>()) {
        const bool control = qobject_cast<QAbstractButton*>(w) || qobject_cast<QComboBox*>(w) ||
                             qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractSpinBox*>(w) ||
                             qobject_cast<QAbstractItemView*>(w);
        // A combo box's own line edit is named through its box, a list's header through its list.
        if (!control || qobject_cast<QComboBox*>(w->parentWidget()) ||
            qobject_cast<QAbstractItemView*>(w->parentWidget()) ||
            qobject_cast<QAbstractSpinBox*>(w->parentWidget()) || !w->isVisibleTo(window_.get())) {
            continue;
        }
        QVERIFY2(!w->accessibleName().isEmpty(),
                 qPrintable(QStringLiteral("%1 %2").arg(
                     QString::fromUtf8(w->metaObject()->className()), w->objectName())));
    }
}

void ArkuszeWindowTest::theListHasTheFocusAtStart() {
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(window_->diagramList()));
}

void ArkuszeWindowTest::leftBehindWorkIsOfferedBack() {
    // A clean start asks nothing.
    const auto none = answerNextBox(QStringLiteral("Przywróć"));
    window_->offerRecovery();
    QTest::qWait(100);
    QVERIFY(!none->seen);
    delete none->timer; // or it would answer the boxes below

    Worksheet kept;
    kept.title = "Niezapisana";
    kept.items = {scale("Dorycka", 1, {5, 9})};
    // The next run starts once this one has ended: a program still running keeps its own.
    const QString path = window_->autosave().path();
    window_.reset();
    for (const char* answer : {"Odrzuć", "Przywróć"}) {
        QVERIFY(!writeWorksheetFile(path, kept));
        ArkuszeWindow next(path);
        QCOMPARE(next.autosave().path(), path);
        const auto box = answerNextBox(QString::fromUtf8(answer));
        next.offerRecovery();
        QVERIFY2(box->seen, answer);
        QVERIFY(box->buttons.contains(QStringLiteral("Przywróć")));
        if (std::string_view(answer) == "Przywróć") {
            QVERIFY(next.document().worksheet() == kept);
            QVERIFY(next.document().isModified());
            QVERIFY(next.isWindowModified());
        } else {
            QCOMPARE(next.document().itemCount(), 0);
            QVERIFY(!QFile::exists(path));
        }
        next.document().clear();
    }
    window_ = std::make_unique<ArkuszeWindow>(path);
}

void ArkuszeWindowTest::keysAreNamedInTheDiagramsNaming() {
    window_->action(Command::AddDiagram)->trigger();
    QComboBox* keys = window_->editor()->keyBox();
    QVERIFY(keys->findText(QStringLiteral("Bb")) >= 0);
    QVERIFY(keys->findText(QStringLiteral("H")) < 0);
    QComboBox* naming = window_->editor()->namingBox();
    naming->setCurrentIndex(1);
    emit naming->activated(1);
    QCOMPARE(diagramAt(window_->document().worksheet(), 0)->naming, NoteNaming::Polish);
    for (const char* name : {"C", "Cis", "Des", "H", "B", "Fis"}) {
        QVERIFY2(keys->findText(QString::fromUtf8(name)) >= 0, name);
    }
    QVERIFY(keys->findText(QStringLiteral("Bb")) < 0);
}

void ArkuszeWindowTest::tuningsChosenOrTyped() {
    window_->action(Command::AddDiagram)->trigger();
    DiagramEditor* editor = window_->editor();
    QComboBox* tuning = editor->tuningBox();
    const auto tuningNow = [this] { return diagramAt(window_->document().worksheet(), 0)->tuning; };
    const auto typed = [](const char* strings) {
        TuningProblem why;
        return findTuning(strings, NoteNaming::English, why);
    };
    struct Preset {
        const char* name;
        const char* strings;
    };
    for (const Preset& p : {Preset{"drop D", "D,A,D,G,B,E"}, Preset{"DADGAD", "D,A,D,G,A,D"},
                            Preset{"7 strun", "B,E,A,D,G,B,E"}, Preset{"bas (", "E,A,D,G"},
                            Preset{"bas 5", "B,E,A,D,G"}}) {
        const int index = tuning->findText(QString::fromUtf8(p.name), Qt::MatchStartsWith);
        QVERIFY2(index > 0, p.name);
        tuning->setCurrentIndex(index);
        emit tuning->activated(index);
        QVERIFY2(tuningNow() == typed(p.strings), p.name);
    }
    tuning->setCurrentIndex(0);
    emit tuning->activated(0);
    QVERIFY(!tuningNow().has_value());

    // Typed: read in the diagram's names; a mistake changes nothing and says what is wrong.
    const int own = tuning->count() - 1;
    tuning->setCurrentIndex(own);
    emit tuning->activated(own);
    QVERIFY(!tuningNow().has_value());
    QVERIFY(editor->tuningEdit()->isEnabled());
    editor->tuningEdit()->setText(QStringLiteral("D,G,D,G,B,D"));
    emit editor->tuningEdit()->editingFinished();
    QVERIFY(tuningNow() == typed("D,G,D,G,B,D"));
    QVERIFY(window_->diagramList()->item(0)->text().contains(QStringLiteral("D,G,D,G,B,D")));
    const Worksheet before = window_->document().worksheet();
    // A mistyped tuning is refused with its reason in Polish, and the field shows the page's.
    const struct {
        const char* typed;
        const char* told;
    } mistakes[] = {
        {"D,G,X", "Nie da się odczytać stroju: nieznany dźwięk „X”."},
        {"D,,G,D,B,E", "Nie da się odczytać stroju: jedna ze strun nie ma dźwięku"},
        {"D,G,B", "Nie da się odczytać stroju: podano 3 struny, a strój ma od 4 do 8 strun."},
        {"E,A,D,G,B,E,A,D,G", "Nie da się odczytać stroju: podano 9 strun, a strój"},
    };
    for (const auto& m : mistakes) {
        editor->tuningEdit()->setText(QString::fromUtf8(m.typed));
        emit editor->tuningEdit()->editingFinished();
        QVERIFY(window_->document().worksheet() == before);
        QVERIFY2(window_->statusBar()->currentMessage().startsWith(QString::fromUtf8(m.told)),
                 qPrintable(window_->statusBar()->currentMessage()));
        QCOMPARE(editor->tuningEdit()->text(), QStringLiteral("D,G,D,G,B,D"));
    }
}

void ArkuszeWindowTest::scaleCompletionMatchesInsideCaptions() {
    QCompleter* completer = window_->editor()->scaleBox()->completer();
    QVERIFY(completer != nullptr);
    completer->setCompletionPrefix(QStringLiteral("MOLL"));
    QStringList found;
    for (int row = 0; row < completer->completionCount(); ++row) {
        completer->setCurrentRow(row);
        found << completer->currentCompletion();
    }
    QVERIFY2(found.contains(QStringLiteral("Pentatoniczna moll")), qPrintable(found.join(u',')));
    for (const QString& caption : found) {
        QVERIFY2(caption.contains(QStringLiteral("moll"), Qt::CaseInsensitive),
                 qPrintable(caption));
    }
}

void ArkuszeWindowTest::scalesAreNamedAsBooksSpellThem() {
    // The scale window's menu spells three names otherwise: the editor and the list name them
    // as books do, and the menu's spelling typed still finds the scale.
    const std::pair<const char*, QString> respelt[] = {
        {"Neolopitańska moll", QStringLiteral("Neapolitańska moll")},
        {"Neopolitańska dur", QStringLiteral("Neapolitańska dur")},
        {"Mahomatańska", QStringLiteral("Mahometańska")},
    };
    QComboBox* scales = window_->editor()->scaleBox();
    QStringList offered;
    for (int i = 0; i < scales->count(); ++i) {
        offered << scales->itemText(i);
    }
    window_->action(Command::AddDiagram)->trigger();
    QLineEdit* typed = scales->lineEdit();
    for (const auto& [caption, printed] : respelt) {
        QVERIFY2(offered.contains(printed), qPrintable(printed));
        QVERIFY2(!offered.contains(QString::fromUtf8(caption)), caption);
        typed->setText(QString::fromUtf8(caption));
        emit typed->editingFinished();
        QCOMPARE(diagramAt(window_->document().worksheet(), 0)->scale->scaleItem,
                 *scaleItemByCaption(caption));
        QCOMPARE(scales->currentText(), printed);
        const QString row = window_->diagramList()->item(0)->text();
        QVERIFY2(row.startsWith(printed + QLatin1Char(' ')), qPrintable(row));
    }
}

void ArkuszeWindowTest::thePageZoomsAndFits() {
    PageView* page = window_->pageView();
    QVERIFY(page->fitsPage());
    const QSize fitted = page->widget()->size();
    // Fitted, the whole page is in sight.
    QVERIFY(fitted.width() <= page->viewport()->width());
    QVERIFY(fitted.height() <= page->viewport()->height());
    QTest::keySequence(window_.get(), QKeySequence::ZoomIn);
    QVERIFY(!page->fitsPage());
    QVERIFY(page->widget()->width() > fitted.width());
    QTest::keySequence(window_.get(), QKeySequence::ZoomOut);
    QTest::keySequence(window_.get(), QKeySequence::ZoomOut);
    QVERIFY(page->widget()->width() < fitted.width());
    window_->action(Command::FitPage)->trigger();
    QCOMPARE(page->widget()->size(), fitted);
    // A larger window fits a larger page (wider too: on a small screen the window opens narrow,
    // and the page is then held by its width).
    window_->resize(window_->width() + 400, window_->height() + 200);
    QTRY_VERIFY(page->widget()->height() > fitted.height());
}

void ArkuszeWindowTest::thePageShowsItsSvgAndRedrawsOnlyWhatChanged() {
    WorksheetDocument& doc = window_->document();
    doc.setTitle(QStringLiteral("Skale kościelne"));
    for (const char* caption : {"Jońska", "Dorycka", "Frygijska", "Lidyjska"}) {
        QVERIFY(doc.addDiagram(scale(caption, 1, {5, 9})).wasTaken());
    }
    PageView* page = window_->pageView();
    QWidget* canvas = page->widget();
    const auto shown = [canvas] {
        return canvas->grab().toImage().convertToFormat(QImage::Format_RGB32);
    };

    // The view, drawn in parts, shows what the whole page's SVG draws. Letters drawn on a clear
    // picture are shaded a little apart from letters drawn on white; a part cut short or put in
    // the wrong place differs by far more.
    for (int i = 0; i < 8; ++i) {
        window_->action(Command::ZoomIn)->trigger();
    }
    // Shown first at once, the page is then kept in parts, and shown from them.
    const int before = page->partsDrawn();
    (void)shown();
    QCoreApplication::processEvents();
    QCOMPARE(page->partsDrawn(), before + 5);
    const QImage seen = shown();
    QCOMPARE(page->partsDrawn(), before + 5);
    const std::string svg = layOutWorksheet(doc.worksheet()).pages.at(0).svg;
    QSvgRenderer whole(QByteArray(svg.data(), static_cast<qsizetype>(svg.size())));
    QImage expected(seen.size(), QImage::Format_RGB32);
    expected.fill(Qt::white);
    {
        QPainter painter(&expected);
        painter.setRenderHint(QPainter::Antialiasing);
        whole.render(&painter, QRectF(0, 0, 210 * page->zoom(), 297 * page->zoom()));
    }
    const qsizetype differing = pixelsApart(seen, expected, 96);
    QVERIFY2(differing * 1000 < seen.width() * seen.height(),
             qPrintable(QStringLiteral("%1 of %2x%3 pixels differ")
                            .arg(differing)
                            .arg(seen.width())
                            .arg(seen.height())));

    // A change to one diagram that leaves its size draws that diagram again, and nothing else.
    int drawn = page->partsDrawn();
    window_->diagramList()->setCurrentRow(2);
    QComboBox* keys = window_->editor()->keyBox();
    keys->setCurrentIndex(keys->findText(QStringLiteral("E")));
    emit keys->activated(keys->currentIndex());
    QCOMPARE(diagramAt(doc.worksheet(), 2)->scale->key, (SpelledNote{2, 0}));
    canvas->repaint();
    QCOMPARE(page->partsDrawn(), drawn + 1);
    // A letter of the title: the page around the diagrams only.
    drawn = page->partsDrawn();
    QTest::keyClick(window_->titleEdit(), Qt::Key_A);
    canvas->repaint();
    QCOMPARE(page->partsDrawn(), drawn + 1);
    // Undone, the same: the title goes back, the diagrams stay as they are.
    drawn = page->partsDrawn();
    window_->action(Command::Undo)->trigger();
    canvas->repaint();
    QCOMPARE(page->partsDrawn(), drawn + 1);
    // Another zoom draws everything afresh.
    drawn = page->partsDrawn();
    window_->action(Command::ZoomIn)->trigger();
    canvas->repaint();
    QCoreApplication::processEvents();
    QCOMPARE(page->partsDrawn(), drawn + 5);
}

void ArkuszeWindowTest::aDroppedRowLandsWhereItWasDropped() {
    using S = DropSide;
    struct Case {
        int from;
        int target;
        DropSide side;
        int to;
    };
    // Four rows. Moving down, "above row 2" is just before it; moving up, "below row 0" just
    // after it; on a row, the row's place; below every row, the end.
    const Case cases[] = {
        {0, 2, S::Above, 1}, {0, 2, S::Below, 2}, {0, 2, S::On, 2},  {3, 0, S::Above, 0},
        {3, 0, S::Below, 1}, {3, 1, S::On, 1},    {1, -1, S::On, 3}, {2, 2, S::Above, 2},
    };
    for (const Case& c : cases) {
        QCOMPARE(rowAfterDrop(c.from, c.target, c.side, 4), c.to);
    }
    // And the move it asks for is one undo step of the page.
    WorksheetDocument& doc = window_->document();
    const std::vector<DiagramRequest> start = {
        scale("Jońska", 0, {0, 4}), scale("Dorycka", 1, {5, 9}), scale("Lidyjska", 3, {0, 4})};
    for (const DiagramRequest& d : start) {
        QVERIFY(doc.addDiagram(d).wasTaken());
    }
    emit window_->diagramList()->moveRequested(0, 2);
    QVERIFY((test::diagramsOf(doc.worksheet()) == std::vector{start[1], start[2], start[0]}));
    QCOMPARE(window_->diagramList()->currentRow(), 2);
    window_->action(Command::Undo)->trigger();
    QVERIFY(test::diagramsOf(doc.worksheet()) == start);
}

// The menu's PDF export as the file dialog hands it a path: the file lands at exactly that path,
// and its text is text that pdftotext reads.
void ArkuszeWindowTest::pdfExportWritesThePathChosenWithItsText() {
    window_->document().setTitle(QStringLiteral("Lekcja żółwia"));
    const QString path = dir_->filePath(QStringLiteral("lekcja.pdf"));
    QVERIFY(window_->exportPdfTo(path));
    QVERIFY2(QFileInfo::exists(path), qPrintable(path));
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    QVERIFY(text.waitForFinished(30000));
    const QString words = QString::fromUtf8(text.readAllStandardOutput());
    QVERIFY2(words.contains(QStringLiteral("Lekcja żółwia")), qPrintable(words));
    QVERIFY2(words.contains(QStringLiteral("Imię i nazwisko:")), qPrintable(words));
}

} // namespace tonvera

namespace tonvera {

// No sound server to play through: the user is told why, and the buttons are as before.
void ArkuszeWindowTest::playingWithoutASoundServerSaysWhy() {
    QFile config(dir_->filePath(QStringLiteral("client.conf")));
    QVERIFY(config.open(QIODevice::WriteOnly));
    config.write("autospawn = no\n");
    config.close();
    qputenv("PULSE_CLIENTCONFIG", config.fileName().toLocal8Bit());
    qputenv("PULSE_SERVER",
            dir_->filePath(QStringLiteral("no-server")).prepend("unix:").toLocal8Bit());
    window_->document().clear();
    window_->action(Command::AddDiagram)->trigger();
    QVERIFY(window_->action(Command::Play)->isEnabled());
    QVERIFY(!window_->action(Command::Stop)->isEnabled());
    const auto answer = answerNextBox(QStringLiteral("OK"));
    window_->action(Command::Play)->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(answer->seen, 20000);
    QVERIFY2(answer->text.contains(QStringLiteral("Nie można zagrać skali:")),
             qPrintable(answer->text));
    QCOMPARE(answer->text, QStringLiteral("Nie można zagrać skali: brak połączenia z serwerem "
                                          "dźwięku (PulseAudio lub PipeWire)."));
    QVERIFY(window_->action(Command::Play)->isEnabled());
    QVERIFY(!window_->action(Command::Stop)->isEnabled());
    qunsetenv("PULSE_SERVER");
    qunsetenv("PULSE_CLIENTCONFIG");
}

} // namespace tonvera

QTEST_MAIN(tonvera::ArkuszeWindowTest)
#include "arkusze_window_test.moc"
