#include "arkusze_window.h"

#include "action_keys.h"
#include "diagram_editor.h"
#include "diagram_list.h"
#include "diagram_text.h"
#include "guarded_command.h"
#include "page_images.h"
#include "page_view.h"
#include "png_resolution_dialog.h"
#include "problem_polish.h"
#include "scale_finder_panel.h"

#include "common/version.h"
#include "model/catalogue.h"
#include "output/paper.h"
#include "pipeline/performance.h"
#include "pipeline/request_error.h"
#include "pipeline/worksheet_file.h"
#include "ui/page_export/page_pdf.h"
#include "ui/page_export/page_print.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QDockWidget>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QSplitter>
#include <QStandardPaths>
#include <QStatusBar>
#include <QUndoStack>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

namespace tonvera {

namespace {

constexpr int kMaxRecentFiles = 8;
constexpr const char* kFullPage = "Strona jest pełna: usuń diagram, zmień progi lub papier.";
constexpr const char* kWhatToDo = "Usuń diagram, zmień progi lub papier.";
constexpr int kStatusMillis = 8000;
const QString kRecentKey = QStringLiteral("recentFiles");
const QString kDocksKey = QStringLiteral("docks");
const QString kExportFolderKey = QStringLiteral("exportFolder");
// The list and editor, the page at a readable size and the finder beside them.
constexpr int kWidthForFinder = 1200;
// However narrow the window, the page keeps room to be read (a sheet some 280 pixels wide):
// the panels beside it give way first, down to a width that still shows what they hold, and
// scroll what no longer fits.
constexpr int kPageMinimumWidth = 280;
constexpr int kPanelMinimumWidth = 200;
const QString kFileFilter = QStringLiteral("Arkusze Tonvera (*.tonvera);;Wszystkie pliki (*)");

QAction* action(QObject* parent, const QString& text, const QKeySequence& keys = {}) {
    auto* a = new QAction(text, parent);
    a->setShortcut(keys);
    return a;
}

QPushButton* button(const QString& text, const QString& accessibleName, QAction* action) {
    auto* b = new QPushButton(text);
    b->setAccessibleName(accessibleName);
    // The style's least width for a button (some 80 pixels) would keep a row of five wider than
    // a narrow window's panel; given room, a button is as wide as the style makes it.
    const QFontMetrics metrics(b->font());
    b->setMinimumWidth(metrics.horizontalAdvance(QString(text).remove(QLatin1Char('&'))) +
                       2 * metrics.height());
    QObject::connect(b, &QPushButton::clicked, action, &QAction::trigger);
    return b;
}

QString playbackFailureText(PlaybackFailure why) {
    switch (why) {
    case PlaybackFailure::noPlayerLibrary:
        return QStringLiteral("brak biblioteki libpulse-simple; zainstaluj pakiet libpulse0.");
    case PlaybackFailure::noSoundFont:
        return QStringLiteral("brak banku brzmień General MIDI; zainstaluj pakiet "
                              "timgm6mb-soundfont lub fluid-soundfont-gm.");
    case PlaybackFailure::badSoundFont:
        return QStringLiteral("syntezator nie może użyć banku brzmień (SoundFont).");
    case PlaybackFailure::noSynthesiser:
        return QStringLiteral("brak syntezatora; zainstaluj pakiet libfluidsynth3.");
    case PlaybackFailure::synthesiser:
        return QStringLiteral("syntezator zawiódł.");
    case PlaybackFailure::noServer:
        return QStringLiteral("brak połączenia z serwerem dźwięku (PulseAudio lub PipeWire).");
    case PlaybackFailure::serverBrokeOff:
        return QStringLiteral("serwer dźwięku przerwał granie.");
    case PlaybackFailure::none:
        break;
    }
    return QStringLiteral("nieznana przyczyna.");
}

/// What a salvaged worksheet leaves out, one line each, in the order of the file.
QString whatIsLeftOut(const SalvagedWorksheet& salvaged) {
    std::vector<std::pair<int, QString>> lines;
    for (const WorksheetFileError& unread : salvaged.unreadLines) {
        lines.emplace_back(unread.line, problemPolish(unread));
    }
    if (!salvaged.titleLeftOut.empty()) {
        lines.emplace_back(salvaged.titleLine,
                           QStringLiteral("tytuł „%1” — bez niego strona mieści więcej diagramów")
                               .arg(QString::fromStdString(salvaged.titleLeftOut)));
    }
    for (const SalvagedWorksheet::LeftOut& left : salvaged.diagramsLeftOut) {
        lines.emplace_back(
            left.line, QStringLiteral("diagram „%1” — nie mieści się na stronie (mieści ich %2)")
                           .arg(diagramCaption(left.diagram))
                           .arg(salvaged.capacity));
    }
    std::stable_sort(lines.begin(), lines.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    QStringList text;
    for (const auto& [line, what] : lines) {
        text << QStringLiteral("• wiersz %1: %2").arg(line).arg(what);
    }
    return text.join(QLatin1Char('\n'));
}

/// A panel's scroll area, which asks for room for its scroll bar too: a panel taller than the
/// window keeps the width its controls were laid out for.
class PanelScroller : public QScrollArea {
public:
    [[nodiscard]] QSize sizeHint() const override {
        return QScrollArea::sizeHint() + QSize(verticalScrollBar()->sizeHint().width(), 0);
    }
};

/// `panel` in a scroll area that may be narrower than the panel: beside the page it gives way.
QScrollArea* panelScroller(QWidget* panel) {
    auto* scroller = new PanelScroller;
    scroller->setWidget(panel);
    scroller->setWidgetResizable(true);
    scroller->setFrameShape(QFrame::NoFrame);
    // Its controls are the Tab stops; the scroll area around them would be one that shows
    // nothing.
    scroller->setFocusPolicy(Qt::NoFocus);
    scroller->setMinimumWidth(kPanelMinimumWidth);
    return scroller;
}

/// The file an export offers: the worksheet's own name with `suffix`, beside its file; a
/// worksheet never saved is "Bez nazwy", in the folder of the last export or in Documents.
QString exportOffered(const QString& worksheetPath, const QString& suffix) {
    if (!worksheetPath.isEmpty()) {
        const QFileInfo file(worksheetPath);
        return file.dir().filePath(file.completeBaseName() + suffix);
    }
    QString folder = QSettings().value(kExportFolderKey).toString();
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    }
    return QDir(folder).filePath(QStringLiteral("Bez nazwy") + suffix);
}

QString withSuffix(QString path, const QString& suffix) {
    if (!path.isEmpty() && QFileInfo(path).suffix().isEmpty()) {
        path += suffix;
    }
    return path;
}

} // namespace

ArkuszeWindow::ArkuszeWindow(QString autosavePath, QWidget* parent)
    : QMainWindow(parent), autosave_(&document_, std::move(autosavePath)) {
    makeActions();
    makeFinder();
    makeMenus();

    page_ = new PageView;
    page_->setMinimumWidth(kPageMinimumWidth);
    auto* splitter = new QSplitter(Qt::Horizontal);
    // The panel is as wide as its controls need where the window has room; the page takes what
    // is left.
    QScrollArea* side = panelScroller(makeSidePanel());
    splitter->addWidget(side);
    splitter->addWidget(page_);
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);
    splitter->setChildrenCollapsible(false);
    setCentralWidget(splitter);
    statusBar();

    connect(&document_, &WorksheetDocument::pageChanged, this, &ArkuszeWindow::pageChanged);
    connect(&document_, &WorksheetDocument::diagramToSelect, this, &ArkuszeWindow::selectDiagram);
    connect(&document_, &WorksheetDocument::modifiedChanged, this, &ArkuszeWindow::updateTitle);
    connect(&document_, &WorksheetDocument::filePathChanged, this, &ArkuszeWindow::updateTitle);
    connect(list_, &QListWidget::currentRowChanged, this,
            guarded(this, QStringLiteral("Lista diagramów"), [this] { selectionChanged(); }));
    connect(list_, &DiagramList::moveRequested, this, [this](int from, int to) {
        runGuarded(this, QStringLiteral("Przesuń diagram"),
                   [this, from, to] { document_.moveDiagram(from, to); });
    });
    connect(editor_, &DiagramEditor::proposed, this, [this](const DiagramRequest& diagram) {
        runGuarded(this, QStringLiteral("Wybrany diagram"),
                   [this, diagram] { editorProposed(diagram); });
    });
    connect(editor_, &DiagramEditor::refused, this, &ArkuszeWindow::refuse);
    connect(zoomInAction, &QAction::triggered, page_, &PageView::zoomIn);
    connect(zoomOutAction, &QAction::triggered, page_, &PageView::zoomOut);
    connect(fitPageAction, &QAction::triggered, page_, &PageView::fitPage);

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
    pageChanged();
    updateTitle();
    // Ctrl+Z and the other keys reach the program's actions from the start; a text field that
    // takes the focus later keeps its own.
    list_->setFocus();
}

DiagramRequest ArkuszeWindow::newDiagram() const {
    const int row = list_->currentRow();
    DiagramRequest d;
    if (row >= 0 && row < document_.diagramCount()) {
        d = document_.worksheet().diagrams[static_cast<std::size_t>(row)];
    }
    const SpelledNote key = d.scale ? d.scale->key : SpelledNote{0, 0};
    d.scale = ScaleInKey{*scaleItemByCaption("Jońska"), key};
    d.threePerString = 0;
    return d;
}

void ArkuszeWindow::makeActions() {
    newAction = action(this, QStringLiteral("Nowy"), QKeySequence::New);
    openAction = action(this, QStringLiteral("Otwórz..."), QKeySequence::Open);
    saveAction = action(this, QStringLiteral("Zapisz"), QKeySequence::Save);
    saveAsAction = action(this, QStringLiteral("Zapisz jako..."),
                          QKeySequence(QStringLiteral("Ctrl+Shift+S")));
    exportPdfAction =
        action(this, QStringLiteral("Eksportuj do PDF..."), QKeySequence(QStringLiteral("Ctrl+E")));
    exportSvgAction = action(this, QStringLiteral("Eksportuj do SVG..."));
    exportPngAction = action(this, QStringLiteral("Eksportuj do PNG..."));
    printAction = action(this, QStringLiteral("Drukuj..."), QKeySequence::Print);
    quitAction = action(this, QStringLiteral("Zakończ"), QKeySequence(QStringLiteral("Ctrl+Q")));
    // The stack's own actions would take Qt's texts ("Cofnij Dodaj diagram"); the menu says
    // just what the key does.
    undoAction = action(this, QStringLiteral("Cofnij"), QKeySequence::Undo);
    redoAction =
        action(this, QStringLiteral("Ponów"), QKeySequence(QStringLiteral("Ctrl+Shift+Z")));
    addDiagramAction =
        action(this, QStringLiteral("Dodaj diagram"), QKeySequence(QStringLiteral("Ctrl+Shift+N")));
    duplicateDiagramAction =
        action(this, QStringLiteral("Powiel diagram"), QKeySequence(QStringLiteral("Ctrl+D")));
    removeDiagramAction = action(this, QStringLiteral("Usuń diagram"), QKeySequence::Delete);
    moveUpAction =
        action(this, QStringLiteral("Przesuń w górę"), QKeySequence(QStringLiteral("Ctrl+Up")));
    moveDownAction =
        action(this, QStringLiteral("Przesuń w dół"), QKeySequence(QStringLiteral("Ctrl+Down")));
    zoomInAction = action(this, QStringLiteral("Powiększ"), QKeySequence::ZoomIn);
    zoomOutAction = action(this, QStringLiteral("Pomniejsz"), QKeySequence::ZoomOut);
    fitPageAction =
        action(this, QStringLiteral("Cała strona"), QKeySequence(QStringLiteral("Ctrl+0")));
    aboutAction = action(this, QStringLiteral("O programie"));
    playAction = action(this, QStringLiteral("Zagraj"));
    stopAction = action(this, QStringLiteral("Zatrzymaj"));
    // The end is told on the player's thread; the window hears of it on its own.
    player_ = std::make_unique<ScalePlayer>([this](const PlaybackStatus& status) {
        QMetaObject::invokeMethod(
            this, [this, status] { playbackEnded(status); }, Qt::QueuedConnection);
    });

    QUndoStack* stack = document_.undoStack();
    undoAction->setEnabled(stack->canUndo());
    redoAction->setEnabled(stack->canRedo());
    connect(stack, &QUndoStack::canUndoChanged, undoAction, &QAction::setEnabled);
    connect(stack, &QUndoStack::canRedoChanged, redoAction, &QAction::setEnabled);
    // Every command runs guarded: one that fails is told, and the work stays.
    const auto command = [this](QAction* action, auto run) {
        connect(action, &QAction::triggered, this, guarded(this, action->text(), run));
    };
    command(undoAction, [stack] { stack->undo(); });
    command(redoAction, [stack] { stack->redo(); });
    command(newAction, [this] { newWorksheet(); });
    command(openAction, [this] { chooseAndOpen(); });
    command(saveAction, [this] { save(); });
    command(saveAsAction, [this] { saveAs(); });
    command(exportSvgAction, [this] { exportSvg(); });
    command(exportPngAction, [this] { exportPng(); });
    command(exportPdfAction, [this] { exportPdf(); });
    command(printAction, [this] { print(); });
    command(quitAction, [this] { close(); });
    command(addDiagramAction, [this] { addDiagram(); });
    command(duplicateDiagramAction, [this] { duplicateDiagram(); });
    command(removeDiagramAction, [this] { removeDiagram(); });
    command(moveUpAction, [this] { moveSelected(-1); });
    command(moveDownAction, [this] { moveSelected(1); });
    command(aboutAction, [this] { about(); });
    command(playAction, [this] { play(); });
    command(stopAction, [this] {
        player_->stop();
        updateActions();
    });
    new ActionKeysFirst(this);
}

void ArkuszeWindow::makeMenus() {
    QMenu* file = menuBar()->addMenu(QStringLiteral("&Plik"));
    file->addAction(newAction);
    file->addAction(openAction);
    recentMenu_ = file->addMenu(QStringLiteral("Ostatnie pliki"));
    connect(recentMenu_, &QMenu::aboutToShow, this, &ArkuszeWindow::fillRecentMenu);
    fillRecentMenu();
    file->addSeparator();
    file->addAction(saveAction);
    file->addAction(saveAsAction);
    file->addSeparator();
    file->addAction(exportPdfAction);
    file->addAction(exportSvgAction);
    file->addAction(exportPngAction);
    file->addAction(printAction);
    file->addSeparator();
    file->addAction(quitAction);

    QMenu* edit = menuBar()->addMenu(QStringLiteral("&Edycja"));
    edit->addAction(undoAction);
    edit->addAction(redoAction);
    edit->addSeparator();
    edit->addAction(addDiagramAction);
    edit->addAction(duplicateDiagramAction);
    edit->addAction(removeDiagramAction);
    edit->addAction(moveUpAction);
    edit->addAction(moveDownAction);

    QMenu* view = menuBar()->addMenu(QStringLiteral("&Widok"));
    view->addAction(zoomInAction);
    view->addAction(zoomOutAction);
    view->addAction(fitPageAction);
    view->addSeparator();
    view->addAction(findScaleAction);

    QMenu* help = menuBar()->addMenu(QStringLiteral("P&omoc"));
    help->addAction(aboutAction);
}

void ArkuszeWindow::makeFinder() {
    finder_ = new ScaleFinderPanel;
    auto* dock = new QDockWidget(QStringLiteral("Znajdź skalę"), this);
    dock->setObjectName(QStringLiteral("findScale"));
    dock->setWidget(panelScroller(finder_));
    dock->setAccessibleName(QStringLiteral("Znajdź skalę"));
    addDockWidget(Qt::RightDockWidgetArea, dock);
    // The dock's own action keeps the menu's tick true however the panel was closed.
    findScaleAction = dock->toggleViewAction();
    findScaleAction->setText(QStringLiteral("Znajdź skalę"));
    findScaleAction->setShortcut(QKeySequence::Find);
    connect(findScaleAction, &QAction::triggered, this, [this](bool shown) {
        if (shown) {
            finder_->notesEdit()->setFocus();
        }
    });
    connect(finder_, &ScaleFinderPanel::chosen, this, [this](const ScaleInKey& scale) {
        runGuarded(this, QStringLiteral("Znajdź skalę"), [this, scale] { addFound(scale); });
    });
}

QWidget* ArkuszeWindow::makeSidePanel() {
    auto* panel = new QWidget;
    auto* layout = new QVBoxLayout(panel);

    auto* sheet = new QGroupBox(QStringLiteral("Arkusz"));
    auto* sheetForm = new QFormLayout(sheet);
    title_ = new QLineEdit;
    title_->setAccessibleName(QStringLiteral("Tytuł arkusza"));
    title_->setPlaceholderText(QStringLiteral("bez tytułu"));
    paper_ = new QComboBox;
    // Each item carries its paper, so that no index stands for one.
    for (const PaperRow& row : kPapers) {
        paper_->addItem(QString::fromUtf8(row.name), static_cast<int>(row.paper));
    }
    paper_->setAccessibleName(QStringLiteral("Papier"));
    sheetForm->addRow(QStringLiteral("&Tytuł:"), title_);
    sheetForm->addRow(QStringLiteral("P&apier:"), paper_);
    layout->addWidget(sheet);
    // textChanged, not textEdited: the field's own Ctrl+Z changes the text without an edit,
    // and the page must follow it. Text set from the page is the page's already.
    connect(title_, &QLineEdit::textChanged, this, [this](const QString& text) {
        runGuarded(this, QStringLiteral("Tytuł"), [this, text] {
            if (const Refusal why = document_.setTitle(text)) {
                // Refused where it is typed: the field goes back to the title the page has.
                refuse(*why);
                title_->setText(QString::fromStdString(document_.worksheet().title));
            }
        });
    });
    connect(paper_, &QComboBox::activated, this, [this](int index) {
        runGuarded(this, QStringLiteral("Papier"), [this, index] {
            if (const Refusal why =
                    document_.setPaper(static_cast<Paper>(paper_->itemData(index).toInt()))) {
                refuse(*why);
                pageChanged();
            }
        });
    });

    auto* diagrams = new QGroupBox(QStringLiteral("Diagramy"));
    auto* diagramsLayout = new QVBoxLayout(diagrams);
    list_ = new DiagramList;
    list_->setAccessibleName(QStringLiteral("Lista diagramów"));
    diagramsLayout->addWidget(list_);
    auto* buttons = new QHBoxLayout;
    addButton_ =
        button(QStringLiteral("&Dodaj"), QStringLiteral("Dodaj diagram"), addDiagramAction);
    duplicateButton_ =
        button(QStringLiteral("Po&wiel"), QStringLiteral("Powiel diagram"), duplicateDiagramAction);
    removeButton_ =
        button(QStringLiteral("&Usuń"), QStringLiteral("Usuń diagram"), removeDiagramAction);
    upButton_ = button(QStringLiteral("W &górę"), QStringLiteral("Przesuń w górę"), moveUpAction);
    downButton_ = button(QStringLiteral("W d&ół"), QStringLiteral("Przesuń w dół"), moveDownAction);
    for (QPushButton* b : {addButton_, duplicateButton_, removeButton_, upButton_, downButton_}) {
        buttons->addWidget(b);
    }
    diagramsLayout->addLayout(buttons);
    // Said where the teacher looks, not only in a tooltip: a full page takes no more diagrams.
    fullNote_ = new QLabel;
    fullNote_->setWordWrap(true);
    fullNote_->hide();
    diagramsLayout->addWidget(fullNote_);
    layout->addWidget(diagrams, 1);

    auto* diagram = new QGroupBox(QStringLiteral("Wybrany diagram"));
    auto* diagramLayout = new QVBoxLayout(diagram);
    editor_ = new DiagramEditor;
    diagramLayout->addWidget(editor_);
    auto* sound = new QHBoxLayout;
    playButton_ = button(QStringLiteral("&Zagraj"), QStringLiteral("Zagraj skalę"), playAction);
    stopButton_ =
        button(QStringLiteral("Za&trzymaj"), QStringLiteral("Zatrzymaj granie"), stopAction);
    sound->addWidget(playButton_);
    sound->addWidget(stopButton_);
    sound->addStretch();
    diagramLayout->addLayout(sound);
    layout->addWidget(diagram);
    return panel;
}

void ArkuszeWindow::pageChanged() {
    const Worksheet& worksheet = document_.worksheet();
    const int row = list_->currentRow();
    {
        const QSignalBlocker block(list_);
        list_->clear();
        for (const DiagramRequest& d : worksheet.diagrams) {
            list_->addItem(diagramCaption(d));
        }
        list_->setCurrentRow(std::min(row, list_->count() - 1));
    }
    // The field keeps what is being typed (a space before the next word) while it means the
    // title the page has.
    if (worksheetTitle(title_->text().toStdString()) != worksheet.title) {
        title_->setText(QString::fromStdString(worksheet.title));
    }
    paper_->setCurrentIndex(paper_->findData(static_cast<int>(worksheet.paper)));
    page_->setPage(document_.page(), paperSize(worksheet.paper));
    selectionChanged();
}

void ArkuszeWindow::selectDiagram(int index) {
    if (index >= 0 && index < list_->count()) {
        list_->setCurrentRow(index);
    }
}

void ArkuszeWindow::selectionChanged() {
    const int row = list_->currentRow();
    editor_->setEnabled(row >= 0);
    if (row >= 0) {
        editor_->showDiagram(document_.worksheet().diagrams[static_cast<std::size_t>(row)]);
    }
    updateActions();
}

void ArkuszeWindow::updateActions() {
    const int row = list_->currentRow();
    const bool selected = row >= 0;
    // A full page greys the buttons that would add and says why beside them; the keys stay on,
    // so that Ctrl+Shift+N on a full page is answered, not ignored.
    const bool canAdd = document_.canAdd(newDiagram());
    const bool canDuplicate =
        selected && document_.canAdd(document_.worksheet().diagrams[static_cast<std::size_t>(row)]);
    duplicateDiagramAction->setEnabled(selected);
    removeDiagramAction->setEnabled(selected);
    playAction->setEnabled(selected &&
                           document_.worksheet().diagrams[static_cast<std::size_t>(row)].scale);
    stopAction->setEnabled(player_->status().state == PlaybackState::playing);
    moveUpAction->setEnabled(selected && row > 0);
    moveDownAction->setEnabled(selected && row < list_->count() - 1);
    for (auto [b, a] : {std::pair{addButton_, addDiagramAction},
                        std::pair{duplicateButton_, duplicateDiagramAction},
                        std::pair{removeButton_, removeDiagramAction},
                        std::pair{upButton_, moveUpAction}, std::pair{downButton_, moveDownAction},
                        std::pair{playButton_, playAction}, std::pair{stopButton_, stopAction}}) {
        b->setEnabled(a->isEnabled());
    }
    addButton_->setEnabled(canAdd);
    duplicateButton_->setEnabled(canDuplicate);
    const QString full = canAdd ? QString() : QString::fromUtf8(kFullPage);
    addDiagramAction->setStatusTip(full);
    addButton_->setToolTip(full);
    fullNote_->setText(full);
    fullNote_->setVisible(!canAdd);
    finder_->allowAdding(canAdd, full);
}

void ArkuszeWindow::updateTitle() {
    setWindowTitle(document_.displayName() + QStringLiteral("[*] — Tonvera Arkusze"));
    setWindowModified(document_.isModified());
}

void ArkuszeWindow::refuse(const QString& reason) {
    statusBar()->showMessage(reason, kStatusMillis);
}

void ArkuszeWindow::addDiagram() {
    if (const Refusal why = document_.addDiagram(newDiagram())) {
        refuse(
            QStringLiteral("Nie dodano diagramu. %1 %2").arg(*why, QString::fromUtf8(kWhatToDo)));
    }
}

void ArkuszeWindow::addFound(const ScaleInKey& scale) {
    DiagramRequest diagram = newDiagram();
    diagram.scale = scale;
    if (const Refusal why = document_.addDiagram(diagram)) {
        refuse(
            QStringLiteral("Nie dodano diagramu. %1 %2").arg(*why, QString::fromUtf8(kWhatToDo)));
    }
}

void ArkuszeWindow::duplicateDiagram() {
    if (list_->currentRow() < 0) {
        return;
    }
    if (const Refusal why = document_.duplicateDiagram(list_->currentRow())) {
        refuse(QStringLiteral("Nie powielono diagramu. %1 %2")
                   .arg(*why, QString::fromUtf8(kWhatToDo)));
    }
}

void ArkuszeWindow::removeDiagram() {
    if (removeDiagramAction->isEnabled()) {
        document_.removeDiagram(list_->currentRow());
    }
}

void ArkuszeWindow::moveSelected(int by) {
    const int row = list_->currentRow();
    if (row >= 0) {
        document_.moveDiagram(row, row + by);
    }
}

void ArkuszeWindow::editorProposed(const DiagramRequest& diagram) {
    const int row = list_->currentRow();
    if (const Refusal why = document_.changeDiagram(row, diagram)) {
        refuse(*why);
        // The editor goes back to what the page holds.
        selectionChanged();
    }
}

bool ArkuszeWindow::settleUnsaved() {
    if (!document_.isModified()) {
        return true;
    }
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Tonvera Arkusze"),
                    QStringLiteral("Arkusz „%1” ma niezapisane zmiany. Zapisać je?")
                        .arg(document_.displayName()),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, this);
    box.button(QMessageBox::Save)->setText(QStringLiteral("Zapisz"));
    box.button(QMessageBox::Discard)->setText(QStringLiteral("Odrzuć"));
    box.button(QMessageBox::Cancel)->setText(QStringLiteral("Anuluj"));
    box.setDefaultButton(QMessageBox::Save);
    switch (box.exec()) {
    case QMessageBox::Save:
        return save();
    case QMessageBox::Discard:
        autosave_.discard();
        return true;
    default:
        return false;
    }
}

bool ArkuszeWindow::save() {
    if (document_.filePath().isEmpty()) {
        return saveAs();
    }
    if (const auto failure = document_.save()) {
        reportFileFailure(QStringLiteral("zapisać"), document_.filePath(), *failure);
        return false;
    }
    rememberRecent(document_.filePath());
    statusBar()->showMessage(QStringLiteral("Zapisano."), kStatusMillis);
    return true;
}

bool ArkuszeWindow::saveAs() {
    const QString path =
        withSuffix(QFileDialog::getSaveFileName(this, QStringLiteral("Zapisz arkusz"),
                                                document_.filePath(), kFileFilter),
                   QString::fromUtf8(kWorksheetSuffix));
    if (path.isEmpty()) {
        return false;
    }
    if (const auto failure = document_.saveAs(path)) {
        reportFileFailure(QStringLiteral("zapisać"), path, *failure);
        return false;
    }
    rememberRecent(path);
    statusBar()->showMessage(QStringLiteral("Zapisano."), kStatusMillis);
    return true;
}

void ArkuszeWindow::newWorksheet() {
    if (settleUnsaved()) {
        document_.clear();
    }
}

void ArkuszeWindow::chooseAndOpen() {
    const QString path =
        QFileDialog::getOpenFileName(this, QStringLiteral("Otwórz arkusz"), QString(), kFileFilter);
    if (!path.isEmpty()) {
        openFile(path);
    }
}

bool ArkuszeWindow::openFile(const QString& path) {
    if (!settleUnsaved()) {
        return false;
    }
    if (const auto failure = document_.open(path)) {
        reportFileFailure(QStringLiteral("otworzyć"), path, *failure);
        return false;
    }
    rememberRecent(path);
    return true;
}

void ArkuszeWindow::reportFileFailure(const QString& what, const QString& path,
                                      const FileFailure& failure) {
    QString text =
        QStringLiteral("Nie udało się %1 pliku „%2”.").arg(what, QFileInfo(path).fileName());
    if (failure.line > 0) {
        text += QStringLiteral("\nWiersz %1: %2").arg(failure.line).arg(failure.reason);
    } else {
        text += QLatin1Char('\n') + failure.reason;
    }
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Tonvera Arkusze"), text, QMessageBox::Ok,
                    this);
    box.exec();
}

void ArkuszeWindow::offerRecovery() {
    const std::optional<LeftBehindWork> kept = autosave_.leftBehind();
    if (!kept) {
        return;
    }
    const QString file = autosave_.leftBehindFile();
    const QString whose = file.isEmpty()
                              ? QStringLiteral("w arkuszu")
                              : QStringLiteral("w arkuszu „%1”").arg(QFileInfo(file).fileName());
    // Work that cannot come back whole is first kept whole in a file of its own, so that no
    // answer, nor a crash while it is asked, loses any of it.
    QString keptAside;
    if (!kept->salvaged || !kept->salvaged->whole()) {
        const auto copy = autosave_.keepAside();
        keptAside =
            std::holds_alternative<QString>(copy)
                ? QStringLiteral("Całą pracę zachowano w pliku:\n%1").arg(std::get<QString>(copy))
                : QStringLiteral("Nie udało się zachować jej kopii (%1); zostaje w "
                                 "pliku:\n%2")
                      .arg(std::get<FileFailure>(copy).reason, autosave_.path());
        if (!std::holds_alternative<QString>(copy)) {
            // The autosave is the only copy left: this run keeps its hands off it.
            QMessageBox box(QMessageBox::Warning, QStringLiteral("Tonvera Arkusze"),
                            QStringLiteral("Poprzednio nie zapisano zmian %1.").arg(whose),
                            QMessageBox::Ok, this);
            box.setInformativeText(keptAside);
            box.exec();
            autosave_.release();
            if (!kept->salvaged) {
                return;
            }
        }
    }
    if (!kept->salvaged) {
        QMessageBox box(QMessageBox::Warning, QStringLiteral("Tonvera Arkusze"),
                        QStringLiteral("Poprzednio nie zapisano zmian %1, ale tej pracy nie da "
                                       "się przywrócić: %2")
                            .arg(whose, kept->unreadable.reason),
                        QMessageBox::Ok, this);
        box.setInformativeText(keptAside);
        box.exec();
        autosave_.discard();
        return;
    }
    const SalvagedWorksheet& salvaged = *kept->salvaged;
    QMessageBox box(QMessageBox::Question, QStringLiteral("Tonvera Arkusze"),
                    QStringLiteral("Poprzednio nie zapisano zmian %1. Przywrócić je?").arg(whose),
                    QMessageBox::Yes | QMessageBox::Discard, this);
    if (!salvaged.whole()) {
        box.setInformativeText(QStringLiteral("Nie wszystko da się przywrócić:\n%1\n\n%2")
                                   .arg(whatIsLeftOut(salvaged), keptAside));
    }
    box.button(QMessageBox::Yes)->setText(QStringLiteral("Przywróć"));
    box.button(QMessageBox::Discard)->setText(QStringLiteral("Odrzuć"));
    box.setDefaultButton(QMessageBox::Yes);
    if (box.exec() != QMessageBox::Yes) {
        autosave_.discard();
        return;
    }
    if (const Refusal why = document_.recover(salvaged.worksheet, file)) {
        // Nothing the salvage keeps should be refused; if it is, the work still stays on disk.
        QMessageBox refused(QMessageBox::Warning, QStringLiteral("Tonvera Arkusze"),
                            QStringLiteral("Nie udało się przywrócić pracy: %1").arg(*why),
                            QMessageBox::Ok, this);
        refused.setInformativeText(
            keptAside.isEmpty() ? QStringLiteral("Zostaje w pliku:\n%1").arg(autosave_.path())
                                : keptAside);
        refused.exec();
        autosave_.release();
    }
}

void ArkuszeWindow::exportSvg() {
    const QString path = withSuffix(
        QFileDialog::getSaveFileName(this, QStringLiteral("Eksportuj do SVG"),
                                     exportOffered(document_.filePath(), QStringLiteral(".svg")),
                                     QStringLiteral("Obraz SVG (*.svg)")),
        QStringLiteral(".svg"));
    if (path.isEmpty()) {
        return;
    }
    if (const auto why = writeSvgFile(path, document_.worksheet())) {
        reportFileFailure(QStringLiteral("zapisać"), path, FileFailure{0, *why});
        return;
    }
    exported(path);
}

void ArkuszeWindow::exportPng() {
    const std::optional<int> dpi = askPngResolution(this);
    if (!dpi) {
        return;
    }
    const QString path = withSuffix(
        QFileDialog::getSaveFileName(this, QStringLiteral("Eksportuj do PNG"),
                                     exportOffered(document_.filePath(), QStringLiteral(".png")),
                                     QStringLiteral("Obraz PNG (*.png)")),
        QStringLiteral(".png"));
    if (path.isEmpty()) {
        return;
    }
    if (const auto why = writePngFile(path, document_.worksheet(), *dpi)) {
        reportFileFailure(QStringLiteral("zapisać"), path, FileFailure{0, *why});
        return;
    }
    exported(path);
}

void ArkuszeWindow::exportPdf() {
    const QString path = withSuffix(
        QFileDialog::getSaveFileName(this, QStringLiteral("Eksportuj do PDF"),
                                     exportOffered(document_.filePath(), QStringLiteral(".pdf")),
                                     QStringLiteral("Dokument PDF (*.pdf)")),
        QStringLiteral(".pdf"));
    if (!path.isEmpty()) {
        exportPdfTo(path);
    }
}

bool ArkuszeWindow::exportPdfTo(const QString& path) {
    if (const auto why = writePdf(document_.page().svg, path)) {
        reportFileFailure(QStringLiteral("zapisać"), path, FileFailure{0, *why});
        return false;
    }
    exported(path);
    return true;
}

void ArkuszeWindow::exported(const QString& path) {
    QSettings().setValue(kExportFolderKey, QFileInfo(path).absolutePath());
    statusBar()->showMessage(
        QStringLiteral("Wyeksportowano do „%1”.").arg(QFileInfo(path).fileName()), kStatusMillis);
}

void ArkuszeWindow::print() {
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(document_.displayName() + QStringLiteral(" — Tonvera Arkusze"));
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(QStringLiteral("Drukuj"));
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    if (const auto why = printPage(document_.page().svg, printer, printer.docName())) {
        QMessageBox::warning(this, QStringLiteral("Drukuj"),
                             QStringLiteral("Nie udało się wydrukować arkusza: %1").arg(*why));
    }
}

void ArkuszeWindow::play() {
    const int row = list_->currentRow();
    if (row < 0) {
        return;
    }
    const DiagramRequest& d = document_.worksheet().diagrams[static_cast<std::size_t>(row)];
    if (!d.scale) {
        return;
    }
    std::vector<int> notes;
    try {
        notes = notesToPlay({.scale = *d.scale,
                             .tuning = d.tuning,
                             .threePerString = d.threePerString,
                             .tempo = kDefaultTempo});
    } catch (const RequestError&) {
        refuse(refusalBeingHandled());
        return;
    }
    const PlaybackStatus status =
        player_->play(guitarPerformance(notes, kDefaultTempo),
                      soundFontPath(std::nullopt, std::getenv(kSoundFontVariable.data())));
    lastPlay_ = status.serial;
    if (status.state == PlaybackState::failed) {
        playbackEnded(status);
        return;
    }
    updateActions();
}

void ArkuszeWindow::playbackEnded(const PlaybackStatus& status) {
    if (status.serial != lastPlay_) {
        return;
    }
    updateActions();
    if (status.state == PlaybackState::failed) {
        QMessageBox box(
            QMessageBox::Warning, QStringLiteral("Zagraj"),
            QStringLiteral("Nie można zagrać skali: %1").arg(playbackFailureText(status.why)),
            QMessageBox::Ok, this);
        // The system's own words, for whoever looks into it.
        box.setDetailedText(QString::fromStdString(status.failure));
        box.exec();
    }
}

void ArkuszeWindow::about() {
    QMessageBox::about(this, QStringLiteral("O programie"),
                       QStringLiteral("<b>Tonvera Arkusze</b> %1<br>Arkusze skal na gryfie gitary: "
                                      "diagramy do druku dla nauczycieli i uczniów.")
                           .arg(QString::fromLatin1(kVersion)));
}

void ArkuszeWindow::rememberRecent(const QString& path) {
    QSettings settings;
    QStringList recent = settings.value(kRecentKey).toStringList();
    const QString absolute = QFileInfo(path).absoluteFilePath();
    recent.removeAll(absolute);
    recent.prepend(absolute);
    while (recent.size() > kMaxRecentFiles) {
        recent.removeLast();
    }
    settings.setValue(kRecentKey, recent);
    fillRecentMenu();
}

void ArkuszeWindow::fillRecentMenu() {
    recentMenu_->clear();
    const QStringList recent = QSettings().value(kRecentKey).toStringList();
    for (const QString& path : recent) {
        QAction* a = recentMenu_->addAction(QFileInfo(path).fileName());
        a->setToolTip(path);
        connect(a, &QAction::triggered, this, [this, path] { openFile(path); });
    }
    recentMenu_->setEnabled(!recent.isEmpty());
}

void ArkuszeWindow::closeEvent(QCloseEvent* event) {
    if (settleUnsaved()) {
        // Whether the "Znajdź skalę" panel was open, and where, is the user's to keep.
        QSettings().setValue(kDocksKey, saveState());
        event->accept();
    } else {
        event->ignore();
    }
}

} // namespace tonvera
