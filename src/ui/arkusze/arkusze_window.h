#pragma once
// The worksheet program's window: the list of diagrams and the editor of the chosen one on the
// left, the page as it will print in the middle, the menus above, messages below.

#include "autosave.h"
#include "diagram_list.h"
#include "worksheet_document.h"

#include "sound/player.h"

#include <QMainWindow>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;

namespace tonvera {

class DiagramEditor;
class PageView;
class ScaleFinderPanel;

class ArkuszeWindow : public QMainWindow {
    Q_OBJECT

public:
    explicit ArkuszeWindow(QString autosavePath = Autosave::defaultPath(),
                           QWidget* parent = nullptr);

    [[nodiscard]] WorksheetDocument& document() { return document_; }
    [[nodiscard]] Autosave& autosave() { return autosave_; }
    [[nodiscard]] DiagramList* diagramList() const { return list_; }
    [[nodiscard]] DiagramEditor* editor() const { return editor_; }
    [[nodiscard]] PageView* pageView() const { return page_; }
    [[nodiscard]] ScaleFinderPanel* finder() const { return finder_; }
    [[nodiscard]] QLineEdit* titleEdit() const { return title_; }
    /// The page as a PDF at `path`, its text kept as text; a failure is reported to the user.
    bool exportPdfTo(const QString& path);
    [[nodiscard]] QComboBox* paperBox() const { return paper_; }

    /// Opens `path` in place of the worksheet, after asking about unsaved work; a refused file
    /// is reported in a message box naming its line. True when it was opened.
    bool openFile(const QString& path);
    /// When an earlier run left unsaved work behind, asks whether to take it back.
    void offerRecovery();

    /// The diagram "Dodaj diagram" adds: a major scale drawn as the chosen diagram is drawn
    /// (its frets, tuning, names, hand), so that a page of boxes gets another box.
    [[nodiscard]] DiagramRequest newDiagram() const;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void makeActions();
    void makeMenus();
    QWidget* makeSidePanel();
    void makeFinder();

    /// Asks what to do with unsaved changes; true when the caller may go on.
    bool settleUnsaved();
    bool save();
    bool saveAs();
    void newWorksheet();
    void chooseAndOpen();
    void exportSvg();
    void exportPng();
    void exportPdf();
    /// Tells that `path` was written, and keeps its folder for the next worksheet's exports.
    void exported(const QString& path);
    void print();
    void about();

    void addDiagram();
    void addFound(const ScaleInKey& scale);
    void duplicateDiagram();
    void removeDiagram();
    void moveSelected(int by);
    void editorProposed(const DiagramRequest& diagram);

    void pageChanged();
    void selectDiagram(int index);
    void selectionChanged();
    void updateTitle();
    void updateActions();
    void play();
    void playbackEnded(const PlaybackStatus& status);
    void refuse(const QString& reason);
    void rememberRecent(const QString& path);
    void fillRecentMenu();
    void reportFileFailure(const QString& what, const QString& path, const FileFailure& failure);

    WorksheetDocument document_;
    Autosave autosave_;
    PageView* page_ = nullptr;
    ScaleFinderPanel* finder_ = nullptr;
    DiagramList* list_ = nullptr;
    DiagramEditor* editor_ = nullptr;
    QLineEdit* title_ = nullptr;
    QComboBox* paper_ = nullptr;
    QMenu* recentMenu_ = nullptr;
    QLabel* fullNote_ = nullptr; ///< beside the list: why nothing more can be added
    QPushButton* addButton_ = nullptr;
    QPushButton* duplicateButton_ = nullptr;
    QPushButton* removeButton_ = nullptr;
    QPushButton* upButton_ = nullptr;
    QPushButton* downButton_ = nullptr;
    QPushButton* playButton_ = nullptr;
    QPushButton* stopButton_ = nullptr;
    std::unique_ptr<ScalePlayer> player_;
    std::uint64_t lastPlay_ = 0; ///< the serial of the last play(); older ends are not shown

public:
    // The window's commands, named as the menus name them; tests trigger them as a user does.
    QAction* newAction = nullptr;
    QAction* openAction = nullptr;
    QAction* saveAction = nullptr;
    QAction* saveAsAction = nullptr;
    QAction* exportPdfAction = nullptr;
    QAction* exportSvgAction = nullptr;
    QAction* exportPngAction = nullptr;
    QAction* printAction = nullptr;
    QAction* quitAction = nullptr;
    QAction* undoAction = nullptr;
    QAction* redoAction = nullptr;
    QAction* addDiagramAction = nullptr;
    QAction* duplicateDiagramAction = nullptr;
    QAction* removeDiagramAction = nullptr;
    QAction* moveUpAction = nullptr;
    QAction* moveDownAction = nullptr;
    QAction* zoomInAction = nullptr;
    QAction* zoomOutAction = nullptr;
    QAction* fitPageAction = nullptr;
    QAction* findScaleAction = nullptr; ///< shows and hides the "Znajdź skalę" panel
    QAction* aboutAction = nullptr;
    QAction* playAction = nullptr;
    QAction* stopAction = nullptr;
};

} // namespace tonvera
