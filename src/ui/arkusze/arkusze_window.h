#pragma once
// The worksheet program's window: the panel with the list of diagrams and the editor of the
// chosen one on the left, the page as it will print in the middle, "Znajdź skalę" beside it,
// the menus above, messages below. Each job is a room of its own; the window joins them.

#include "autosave.h"
#include "window_commands.h"
#include "worksheet_document.h"

#include <QMainWindow>

class QComboBox;
class QLineEdit;

namespace tonvera {

class ChordBoxEditor;
class DiagramEditor;
class DiagramList;
class DiagramPlayback;
class FileFlow;
class PageOutput;
class PageView;
class RecentFiles;
class ScaleFinderPanel;
class WorksheetPanel;

class ArkuszeWindow : public QMainWindow {
    Q_OBJECT

public:
    explicit ArkuszeWindow(QString autosavePath = Autosave::defaultPath(),
                           QWidget* parent = nullptr);

    [[nodiscard]] WorksheetDocument& document() { return document_; }
    [[nodiscard]] Autosave& autosave() { return autosave_; }
    /// The command's action, as the menus, the buttons and the keys trigger it.
    [[nodiscard]] QAction* action(Command command) const { return commands_[command]; }
    [[nodiscard]] DiagramList* diagramList() const;
    [[nodiscard]] DiagramEditor* editor() const;
    [[nodiscard]] ChordBoxEditor* chordBoxEditor() const;
    [[nodiscard]] QLineEdit* titleEdit() const;
    [[nodiscard]] QComboBox* paperBox() const;
    [[nodiscard]] PageView* pageView() const { return page_; }
    [[nodiscard]] ScaleFinderPanel* finder() const { return finder_; }

    /// The page as a PDF at `path`, its text kept as text; a failure is reported to the user.
    bool exportPdfTo(const QString& path);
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
    void connectCommands();
    void makeFinder();
    void fitFirstSize();

    void addDiagram(DiagramRequest diagram, const QString& refusedAs);
    /// "Dodaj wszystkie pozycje": the positions of the chosen diagram's scale after it.
    void addPositions();
    /// A chord box after the chosen item: the chord the chosen scale shows, else its first, else
    /// C.
    void addChord();
    /// The seven chord boxes of the chosen scale diagram's position, one step of undo.
    void addScaleChords(bool sevenths);
    /// A paragraph after the chosen item, its field ready for what it says.
    void addText();
    void moveSelected(int by);
    void updateActions();
    void updateTitle();
    /// A line in the status bar, for a while: what was done, or why it was not.
    void tell(const QString& message);
    void about();

    WorksheetDocument document_;
    Autosave autosave_;
    WindowCommands commands_;
    RecentFiles* recent_ = nullptr;
    FileFlow* files_ = nullptr;
    PageOutput* output_ = nullptr;
    DiagramPlayback* playback_ = nullptr;
    WorksheetPanel* panel_ = nullptr;
    PageView* page_ = nullptr;
    ScaleFinderPanel* finder_ = nullptr;
};

} // namespace tonvera
