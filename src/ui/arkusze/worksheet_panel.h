#pragma once
// The panel beside the pages: the worksheet's title and paper, the list of its items (diagrams,
// paragraphs, page breaks) with the buttons that add, duplicate, remove and move them, and the
// chosen item's editor: a scale diagram's or a chord box's, each with the buttons that play it,
// or a paragraph's text. It shows the document and asks it for every change.

#include <QWidget>

#include <vector>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tonvera {

class ChordBoxEditor;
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
    [[nodiscard]] ChordBoxEditor* chordBoxEditor() const { return chordBoxEditor_; }
    [[nodiscard]] QLineEdit* titleEdit() const { return title_; }
    [[nodiscard]] QComboBox* paperBox() const { return paper_; }
    [[nodiscard]] QComboBox* orientationBox() const { return orientation_; }
    [[nodiscard]] QLineEdit* textEdit() const { return text_; }

    /// The buttons follow their commands; those that add a diagram follow whether it can be
    /// drawn, and say beside them why not.
    void followCommands(bool canAdd, bool canDuplicate, const QString& whyNot);

signals:
    /// A change was refused: the reason, for the status bar.
    void refused(const QString& reason);

private:
    void showPage();
    void showSelection();
    /// Shows editor `shown` of `editors_` alone.
    void showEditor(std::size_t shown);

    WorksheetDocument& document_;
    const WindowCommands& commands_;
    QLineEdit* title_ = nullptr;
    QComboBox* paper_ = nullptr;
    QComboBox* orientation_ = nullptr;
    DiagramList* list_ = nullptr;
    QGroupBox* chosen_ = nullptr; ///< around the chosen item's editor, named for its kind
    /// a diagram's, a paragraph's, a page break's note, a chord box's: one shown at a time
    std::vector<QWidget*> editors_;
    DiagramEditor* editor_ = nullptr;
    ChordBoxEditor* chordBoxEditor_ = nullptr;
    QWidget* sound_ = nullptr; ///< Zagraj and Zatrzymaj, under a scale's or a chord's editor
    QLineEdit* text_ = nullptr;
    QLabel* cannotAddNote_ = nullptr; ///< beside the list: why no diagram can be added
    QPushButton* addButton_ = nullptr;
    QPushButton* duplicateButton_ = nullptr;
    QPushButton* removeButton_ = nullptr;
    QPushButton* upButton_ = nullptr;
    QPushButton* downButton_ = nullptr;
    QPushButton* textButton_ = nullptr;
    QPushButton* breakButton_ = nullptr;
    QPushButton* chordsButton_ = nullptr;
    QPushButton* playButton_ = nullptr;
    QPushButton* stopButton_ = nullptr;
};

} // namespace tonvera
