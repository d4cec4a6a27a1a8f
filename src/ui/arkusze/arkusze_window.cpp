#include "arkusze_window.h"

#include "action_keys.h"
#include "diagram_list.h"
#include "diagram_playback.h"
#include "file_flow.h"
#include "guarded_command.h"
#include "page_output.h"
#include "page_view.h"
#include "panel_scroller.h"
#include "problem_polish.h"
#include "recent_files.h"
#include "recovery_offer.h"
#include "scale_finder_panel.h"
#include "worksheet_panel.h"

#include "common/version.h"
#include "model/catalogue.h"
#include "model/three_per_string.h"
#include "output/paper.h"
#include "pipeline/chord_box.h"
#include "pipeline/diagram_drawing.h"
#include "pipeline/positions.h"
#include "pipeline/request_error.h"

#include <QAction>
#include <QCloseEvent>
#include <QDockWidget>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QScrollArea>
#include <QSettings>
#include <QSplitter>
#include <QStatusBar>
#include <QUndoStack>

#include <utility>

namespace tonvera {

namespace {

constexpr const char* kCannotDraw = "Takiego diagramu nie da się narysować.";
constexpr int kStatusMillis = 8000;
const QString kDocksKey = QStringLiteral("docks");
// The list and editor, the page at a readable size and the finder beside them.
constexpr int kWidthForFinder = 1200;
// However narrow the window, the page keeps room to be read (a sheet some 280 pixels wide):
// the panels beside it give way first.
constexpr int kPageMinimumWidth = 280;

} // namespace

ArkuszeWindow::ArkuszeWindow(QString autosavePath, QWidget* parent)
    : QMainWindow(parent), autosave_(&document_, std::move(autosavePath)), commands_(this) {
    recent_ = new RecentFiles(this);
    files_ = new FileFlow(this, document_, autosave_, *recent_);
    output_ = new PageOutput(this, document_, [this] { return page_->shownPage(); });
    playback_ = new DiagramPlayback(this);
    makeFinder();
    commands_.fillMenuBar(menuBar(), recent_->menu());
    connectCommands();

    panel_ = new WorksheetPanel(document_, commands_);
    page_ = new PageView;
    page_->setMinimumWidth(kPageMinimumWidth);
    auto* splitter = new QSplitter(Qt::Horizontal);
    // The panel is as wide as its controls need where the window has room; the page takes what
    // is left.
    splitter->addWidget(panelScroller(panel_));
    splitter->addWidget(page_);
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);
    splitter->setChildrenCollapsible(false);
    setCentralWidget(splitter);
    statusBar();

    const auto showPage = [this] { page_->setPages(document_.pages()); };
    connect(&document_, &WorksheetDocument::pageChanged, this, showPage);
    connect(commands_[Command::ZoomIn], &QAction::triggered, page_, &PageView::zoomIn);
    connect(commands_[Command::ZoomOut], &QAction::triggered, page_, &PageView::zoomOut);
    connect(commands_[Command::FitPage], &QAction::triggered, page_, &PageView::fitPage);
    connect(&document_, &WorksheetDocument::selectionChanged, this, &ArkuszeWindow::updateActions);
    connect(&document_, &WorksheetDocument::modifiedChanged, this, &ArkuszeWindow::updateTitle);
    connect(&document_, &WorksheetDocument::filePathChanged, this, &ArkuszeWindow::updateTitle);
    connect(files_, &FileFlow::told, this, &ArkuszeWindow::tell);
    connect(output_, &PageOutput::told, this, &ArkuszeWindow::tell);
    connect(panel_, &WorksheetPanel::refused, this, &ArkuszeWindow::tell);
    connect(playback_, &DiagramPlayback::refused, this, &ArkuszeWindow::tell);
    connect(playback_, &DiagramPlayback::stateChanged, this, &ArkuszeWindow::updateActions);

    fitFirstSize();
    showPage();
    updateActions();
    updateTitle();
    // Ctrl+Z and the other keys reach the program's actions from the start; a text field that
    // takes the focus later keeps its own.
    panel_->diagramList()->setFocus();
}

DiagramList* ArkuszeWindow::diagramList() const { return panel_->diagramList(); }
DiagramEditor* ArkuszeWindow::editor() const { return panel_->editor(); }
ChordBoxEditor* ArkuszeWindow::chordBoxEditor() const { return panel_->chordBoxEditor(); }
QLineEdit* ArkuszeWindow::titleEdit() const { return panel_->titleEdit(); }
QComboBox* ArkuszeWindow::paperBox() const { return panel_->paperBox(); }

void ArkuszeWindow::fitFirstSize() {
    // A comfortable first size, but never more than the screen holds: at twice the density a
    // small screen would otherwise leave the window's edges out of reach.
    QSize size(1280, 800);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        size = size.boundedTo(screen->availableSize() * 9 / 10);
    }
    resize(size);
    // Beside the list and the editor the finder would leave a small window no room for the
    // page; there it waits for Ctrl+F. What the user chose last time counts before either.
    auto* finderDock = findChild<QDockWidget*>(QStringLiteral("findScale"));
    if (size.width() < kWidthForFinder) {
        finderDock->hide();
    }
    restoreState(QSettings().value(kDocksKey).toByteArray());
    // Kept open from a larger screen, or a lower density, the finder never makes the window
    // open larger than the size above; where even the narrowest panels would not fit, it waits
    // for Ctrl+F.
    if (minimumSizeHint().width() > size.width()) {
        finderDock->hide();
    }
}

DiagramRequest ArkuszeWindow::newDiagram() const {
    // Drawn as the diagram the new one follows: the chosen one, or, when a paragraph or a page
    // break is chosen, the last diagram above it.
    DiagramRequest d;
    for (int row = document_.selected(); row >= 0; --row) {
        if (const DiagramRequest* above = diagramAt(document_.worksheet(), row)) {
            d = *above;
            break;
        }
    }
    const SpelledNote key = d.scale ? d.scale->key : SpelledNote{0, 0};
    d.scale = ScaleInKey{*scaleItemByCaption("Jońska"), key};
    // A new diagram takes the chosen one's look (frets, tuning, hand), not its fingering, its
    // chord or its caption, which were that diagram's own.
    d.threePerString = 0;
    d.twoPerString = 0;
    d.chord.reset();
    d.chordBox.reset();
    d.caption.clear();
    // Fingers are a fingering's: without one the new diagram names its notes.
    if (d.labels == MarkLabels::Fingers && !document_.canAdd(d)) {
        d.labels = MarkLabels::Notes;
    }
    return d;
}

void ArkuszeWindow::connectCommands() {
    QUndoStack* stack = document_.undoStack();
    QAction* undo = commands_[Command::Undo];
    QAction* redo = commands_[Command::Redo];
    undo->setEnabled(stack->canUndo());
    redo->setEnabled(stack->canRedo());
    connect(stack, &QUndoStack::canUndoChanged, undo, &QAction::setEnabled);
    connect(stack, &QUndoStack::canRedoChanged, redo, &QAction::setEnabled);
    // Every command runs guarded: one that fails is told, and the work stays.
    const auto command = [this](Command c, auto run) {
        QAction* action = commands_[c];
        connect(action, &QAction::triggered, this, guarded(this, action->text(), run));
    };
    command(Command::Undo, [stack] { stack->undo(); });
    command(Command::Redo, [stack] { stack->redo(); });
    command(Command::New, [this] { files_->newWorksheet(); });
    command(Command::Open, [this] { files_->chooseAndOpen(); });
    command(Command::Save, [this] { files_->save(); });
    command(Command::SaveAs, [this] { files_->saveAs(); });
    command(Command::ExportSvg, [this] { output_->exportSvg(); });
    command(Command::ExportPng, [this] { output_->exportPng(); });
    command(Command::ExportPdf, [this] { output_->exportPdf(); });
    command(Command::Print, [this] { output_->print(); });
    command(Command::Quit, [this] { close(); });
    command(Command::AddDiagram,
            [this] { addDiagram(newDiagram(), QStringLiteral("Nie dodano diagramu.")); });
    command(Command::Duplicate, [this] {
        if (document_.selected() < 0) {
            return;
        }
        if (const EditResult result = document_.duplicateItem(document_.selected());
            result.wasRefused()) {
            tell(QStringLiteral("Nie powielono. %1").arg(result.reason()));
        }
    });
    command(Command::AddPositions, [this] { addPositions(); });
    command(Command::AddChord, [this] { addChord(); });
    command(Command::AddScaleChords, [this] { addScaleChords(false); });
    command(Command::AddScaleSevenths, [this] { addScaleChords(true); });
    command(Command::AddText, [this] { addText(); });
    command(Command::AddPageBreak, [this] {
        if (const EditResult result = document_.addPageBreak(); result.wasRefused()) {
            tell(QStringLiteral("Nie dodano nowej strony. %1").arg(result.reason()));
        }
    });
    command(Command::Remove, [this] {
        if (commands_[Command::Remove]->isEnabled()) {
            document_.removeItem(document_.selected());
        }
    });
    command(Command::MoveUp, [this] { moveSelected(-1); });
    command(Command::MoveDown, [this] { moveSelected(1); });
    command(Command::About, [this] { about(); });
    command(Command::Play, [this] {
        if (const DiagramRequest* chosen = document_.selectedDiagram()) {
            playback_->play(*chosen);
        }
    });
    command(Command::Stop, [this] { playback_->stop(); });
    connect(recent_, &RecentFiles::openRequested, this, [this](const QString& path) {
        runGuarded(this, QStringLiteral("Ostatnie pliki"), [this, path] { openFile(path); });
    });
    new ActionKeysFirst(this);
}

void ArkuszeWindow::makeFinder() {
    finder_ = new ScaleFinderPanel;
    auto* dock = new QDockWidget(QStringLiteral("Znajdź skalę"), this);
    dock->setObjectName(QStringLiteral("findScale"));
    dock->setWidget(panelScroller(finder_));
    dock->setAccessibleName(QStringLiteral("Znajdź skalę"));
    addDockWidget(Qt::RightDockWidgetArea, dock);
    // The dock's own action keeps the menu's tick true however the panel was closed.
    commands_.adopt(Command::FindScale, dock->toggleViewAction());
    connect(commands_[Command::FindScale], &QAction::triggered, this, [this](bool shown) {
        if (shown) {
            finder_->notesEdit()->setFocus();
        }
    });
    connect(finder_, &ScaleFinderPanel::chosen, this, [this](const ScaleInKey& scale) {
        runGuarded(this, QStringLiteral("Znajdź skalę"), [this, scale] {
            DiagramRequest diagram = newDiagram();
            diagram.scale = scale;
            addDiagram(diagram, QStringLiteral("Nie dodano diagramu."));
        });
    });
}

void ArkuszeWindow::addDiagram(DiagramRequest diagram, const QString& refusedAs) {
    if (const EditResult result = document_.addDiagram(diagram); result.wasRefused()) {
        tell(QStringLiteral("%1 %2").arg(refusedAs, result.reason()));
    }
}

void ArkuszeWindow::addText() {
    if (const EditResult result = document_.addText(QStringLiteral("Nowy akapit"));
        result.wasRefused()) {
        tell(QStringLiteral("Nie dodano tekstu. %1").arg(result.reason()));
        return;
    }
    // The new paragraph is there to be written: what is typed replaces its placeholder.
    QLineEdit* field = panel_->textEdit();
    field->setFocus();
    field->selectAll();
}

void ArkuszeWindow::addPositions() {
    const DiagramRequest* chosen = document_.selectedDiagram();
    if (chosen == nullptr || !chosen->scale) {
        tell(QStringLiteral("Wybierz diagram skali: jej pozycje dodaje się do niego."));
        return;
    }
    // The positions of the chosen diagram's scale, drawn as it is drawn: its own frets or
    // fingering give way to each position's.
    DiagramRequest scale = *chosen;
    scale.frets.reset();
    scale.threePerString = 0;
    scale.twoPerString = 0;
    std::vector<DiagramRequest> positions;
    try {
        positions = positionsOf(scale);
    } catch (const RequestError& e) {
        tell(QStringLiteral("Nie dodano pozycji. %1").arg(refusalSentence(e)));
        return;
    }
    if (const EditResult result = document_.insertDiagrams(
            document_.selected(), positions, QStringLiteral("Dodaj wszystkie pozycje"));
        result.wasRefused()) {
        tell(QStringLiteral("Nie dodano pozycji (%1). %2")
                 .arg(positions.size())
                 .arg(result.reason()));
    }
}

void ArkuszeWindow::addChord() {
    DiagramRequest box;
    box.chordBox = ChordBoxChoice{*parseChordSymbol("C", NoteNaming::English), std::nullopt};
    for (int row = document_.selected(); row >= 0; --row) {
        const DiagramRequest* above = diagramAt(document_.worksheet(), row);
        if (above == nullptr) {
            continue;
        }
        box.naming = above->naming;
        box.leftHanded = above->leftHanded;
        box.tuning = above->tuning;
        if (above->chordBox) {
            box.chordBox = above->chordBox;
        } else if (above->scale) {
            try {
                const auto chords = chordsOfScale(*above->scale, OptionId::Chords);
                const ChordChoice shown = above->chord.value_or(ChordChoice{1, false});
                const ScaleChord& chord = chords[static_cast<std::size_t>(shown.degree - 1)];
                box.chordBox->chord = {chord.notes[0],
                                       shown.seventh ? chord.seventhChord : chord.triad};
            } catch (const RequestError&) {
                // A scale of another size has no chords of its own: C it is.
            }
        }
        break;
    }
    addDiagram(box, QStringLiteral("Nie dodano akordu."));
}

void ArkuszeWindow::addScaleChords(bool sevenths) {
    const DiagramRequest* chosen = document_.selectedDiagram();
    if (chosen == nullptr || !chosen->scale) {
        tell(QStringLiteral("Wybierz diagram skali: jej akordy dodaje się po nim."));
        return;
    }
    std::vector<DiagramRequest> boxes;
    try {
        boxes = scaleChordBoxes(*chosen, sevenths);
    } catch (const RequestError& e) {
        tell(QStringLiteral("Nie dodano akordów. %1").arg(refusalSentence(e)));
        return;
    }
    const QString step = sevenths ? QStringLiteral("Dodaj czterodźwięki skali")
                                  : QStringLiteral("Dodaj akordy skali");
    if (const EditResult result = document_.insertDiagrams(document_.selected(), boxes, step);
        result.wasRefused()) {
        tell(QStringLiteral("Nie dodano akordów. %1").arg(result.reason()));
    }
}

void ArkuszeWindow::moveSelected(int by) {
    const int row = document_.selected();
    if (row >= 0) {
        document_.moveItem(row, row + by);
    }
}

void ArkuszeWindow::updateActions() {
    const DiagramRequest* chosen = document_.selectedDiagram();
    const int row = document_.selected();
    // A diagram that cannot be drawn greys the buttons that would add it and says why beside
    // them; the keys stay on, so that Ctrl+Shift+N is answered, not ignored.
    const bool canAdd = document_.canAdd(newDiagram());
    const bool canDuplicate = row >= 0;
    commands_[Command::Duplicate]->setEnabled(row >= 0);
    commands_[Command::Remove]->setEnabled(row >= 0);
    commands_[Command::AddPositions]->setEnabled(chosen != nullptr && chosen->scale.has_value());
    // Only a seven-note scale stacks a chord on each degree.
    const bool hasChords =
        chosen != nullptr && chosen->scale &&
        noteCount(scaleItem(chosen->scale->scaleItem).pattern) == kSevenNoteScale;
    commands_[Command::AddScaleChords]->setEnabled(hasChords);
    commands_[Command::AddScaleSevenths]->setEnabled(hasChords);
    commands_[Command::Play]->setEnabled(DiagramPlayback::canPlay(chosen));
    commands_[Command::Stop]->setEnabled(playback_->isPlaying());
    commands_[Command::MoveUp]->setEnabled(row > 0);
    commands_[Command::MoveDown]->setEnabled(row >= 0 && row < document_.itemCount() - 1);
    const QString full = canAdd ? QString() : QString::fromUtf8(kCannotDraw);
    commands_[Command::AddDiagram]->setStatusTip(full);
    panel_->followCommands(canAdd, canDuplicate, full);
    finder_->allowAdding(canAdd, full);
}

void ArkuszeWindow::updateTitle() {
    setWindowTitle(document_.displayName() + QStringLiteral("[*] — Tonvera Arkusze"));
    setWindowModified(document_.isModified());
}

void ArkuszeWindow::tell(const QString& message) {
    statusBar()->showMessage(message, kStatusMillis);
}

bool ArkuszeWindow::exportPdfTo(const QString& path) { return output_->exportPdfTo(path); }

bool ArkuszeWindow::openFile(const QString& path) { return files_->openFile(path); }

void ArkuszeWindow::offerRecovery() { tonvera::offerRecovery(this, autosave_, document_); }

void ArkuszeWindow::about() {
    QMessageBox::about(this, QStringLiteral("O programie"),
                       QStringLiteral("<b>Tonvera Arkusze</b> %1<br>Arkusze skal na gryfie gitary: "
                                      "diagramy do druku dla nauczycieli i uczniów.")
                           .arg(QString::fromLatin1(kVersion)));
}

void ArkuszeWindow::closeEvent(QCloseEvent* event) {
    if (files_->settleUnsaved()) {
        // Whether the "Znajdź skalę" panel was open, and where, is the user's to keep.
        QSettings().setValue(kDocksKey, saveState());
        event->accept();
    } else {
        event->ignore();
    }
}

} // namespace tonvera
