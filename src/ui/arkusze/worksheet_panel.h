#pragma once
// The panel beside the page: the worksheet's title and paper, the list of its diagrams with the
// buttons that add, duplicate, remove and move them, and the chosen diagram's editor with the
// buttons that play it. It shows the document and asks it for every change.

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tonvera {

class DiagramEditor;
class DiagramList;
class WindowCommands;
class WorksheetDocument;

class WorksheetPanel : public QWidget {
    Q_OBJECT

public:
    WorksheetPanel(WorksheetDocument& document, const WindowCommands& commands);

    [[nodiscard]] DiagramList* diagramList() const { return list_; }
    [[nodiscard]] DiagramEditor* editor() const { return editor_; }
    [[nodiscard]] QLineEdit* titleEdit() const { return title_; }
    [[nodiscard]] QComboBox* paperBox() const { return paper_; }

    /// The buttons follow their commands; those that add follow whether the page holds another
    /// diagram, and a full page says so beside them.
    void followCommands(bool canAdd, bool canDuplicate, const QString& whyNot);

signals:
    /// A change was refused: the reason, for the status bar.
    void refused(const QString& reason);

private:
    void showPage();
    void showSelection();

    WorksheetDocument& document_;
    const WindowCommands& commands_;
    QLineEdit* title_ = nullptr;
    QComboBox* paper_ = nullptr;
    DiagramList* list_ = nullptr;
    DiagramEditor* editor_ = nullptr;
    QLabel* fullNote_ = nullptr; ///< beside the list: why nothing more can be added
    QPushButton* addButton_ = nullptr;
    QPushButton* duplicateButton_ = nullptr;
    QPushButton* removeButton_ = nullptr;
    QPushButton* upButton_ = nullptr;
    QPushButton* downButton_ = nullptr;
    QPushButton* playButton_ = nullptr;
    QPushButton* stopButton_ = nullptr;
};

} // namespace tonvera
