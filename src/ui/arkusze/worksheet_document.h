#pragma once
// The worksheet being edited: the page, its file, and every change as a step of the undo stack,
// so that the list, the editor and the menus all change the same page the same way.

#include "pipeline/worksheet.h"
#include "pipeline/worksheet_file.h"
#include "worksheet_disk.h"

#include <QObject>
#include <QString>
#include <QUndoStack>

#include <optional>
#include <utility>
#include <vector>

namespace tonvera {

/// Why something may not be done, in words for the status bar; nothing when it may.
using Refusal = std::optional<QString>;

/// What became of a change asked of the document: taken, or refused with the reason in words
/// for the status bar.
class EditResult {
public:
    [[nodiscard]] static EditResult taken() { return EditResult(std::nullopt); }
    [[nodiscard]] static EditResult refused(QString reason) {
        return EditResult(std::move(reason));
    }

    [[nodiscard]] bool wasTaken() const { return !reason_; }
    [[nodiscard]] bool wasRefused() const { return reason_.has_value(); }
    /// Why it was refused; empty when it was taken.
    [[nodiscard]] QString reason() const { return reason_.value_or(QString()); }

private:
    explicit EditResult(std::optional<QString> reason) : reason_(std::move(reason)) {}
    std::optional<QString> reason_;
};

/// `worksheet` as the document may hold it: its pages drawn, or why it may not be held — a
/// diagram that cannot be drawn, or a worksheet that its file would not give back as it is.
struct CheckedWorksheet {
    WorksheetPages pages; ///< none when refused
    Refusal refusal;
};
[[nodiscard]] CheckedWorksheet checkWorksheet(const Worksheet& worksheet);

/// Why `worksheet` cannot be held as it stands, or nothing when it can.
[[nodiscard]] Refusal whyNotDrawable(const Worksheet& worksheet);

class WorksheetDocument : public QObject {
    Q_OBJECT

public:
    explicit WorksheetDocument(QObject* parent = nullptr);
    ~WorksheetDocument() override;

    [[nodiscard]] const Worksheet& worksheet() const { return worksheet_; }
    /// The worksheet's pages as they print, drawn once for each change.
    [[nodiscard]] const WorksheetPages& pages() const { return pages_; }
    /// Diagrams, paragraphs and page breaks, in the worksheet's order.
    [[nodiscard]] int itemCount() const { return static_cast<int>(worksheet_.items.size()); }
    [[nodiscard]] QUndoStack* undoStack() { return &undo_; }

    /// The item the user works on, which the editor shows and the commands act on; -1 when
    /// none is.
    [[nodiscard]] int selected() const { return selected_; }
    /// The chosen item when it is a diagram, or nothing.
    [[nodiscard]] const DiagramRequest* selectedDiagram() const;
    /// The chosen item when it is a paragraph, or nothing.
    [[nodiscard]] const WorksheetText* selectedText() const;
    /// Chooses the item at `index` (-1: none); out of range chooses none.
    void select(int index);

    /// Whether `candidate` could be added: the window asks before it offers to add, so that
    /// nothing is refused after the user has chosen. Asked again only after a change.
    [[nodiscard]] bool canAdd(const DiagramRequest& candidate) const;

    /// Adds after the chosen item (at the end when none is), and chooses what it added.
    EditResult addDiagram(const DiagramRequest& diagram);
    EditResult addText(const QString& text);
    EditResult addPageBreak();
    /// Puts `diagrams` after the item at `index` (at the end when none is), as one step named
    /// `what`; the first of them is chosen.
    EditResult insertDiagrams(int index, const std::vector<DiagramRequest>& diagrams,
                              const QString& what);
    EditResult duplicateItem(int index);
    void removeItem(int index);
    /// Moves the item at `from` so that it stands at `to` afterwards.
    void moveItem(int from, int to);
    EditResult changeDiagram(int index, const DiagramRequest& diagram);
    /// Takes `text` as the file keeps it (oneLineText); an empty text is refused, since the
    /// file would not give it back. Typing is one step of undo.
    EditResult changeText(int index, const QString& text);
    /// Takes `title` as the file keeps it (worksheetTitle): typed spaces at its ends, or a line
    /// break pasted in, change nothing that is saved.
    EditResult setTitle(const QString& title);
    EditResult setPaper(Paper paper);
    EditResult setLandscape(bool landscape);

    [[nodiscard]] bool isModified() const { return !undo_.isClean(); }
    /// Empty for a worksheet never saved.
    [[nodiscard]] QString filePath() const { return filePath_; }
    /// How the user knows the worksheet: its file's name, or "Bez nazwy" before it has one. The
    /// title bar, the questions and the print job all name it so.
    [[nodiscard]] QString displayName() const;

    /// An empty worksheet with no file; the undo history goes with the old one.
    void clear();
    /// Reads `path` in place of this worksheet, checked as every change is. On a failure nothing
    /// changes.
    std::optional<FileFailure> open(const QString& path);
    /// Writes the worksheet to its file, whole or not at all.
    std::optional<FileFailure> save();
    std::optional<FileFailure> saveAs(const QString& path);
    /// Takes `worksheet` (work kept by the autosave) as an unsaved change of an empty one,
    /// saved, when it is saved, to `filePath` (the file it was opened from), if it had one.
    /// Refused, as any change, when it could not be held; then the document is empty.
    EditResult recover(const Worksheet& worksheet, const QString& filePath = {});

signals:
    /// The pages look different: redraw them, refill the list.
    void pageChanged();
    /// After an edit, or its undo, the item the user would look at next (-1: none); the
    /// selection follows it.
    void diagramToSelect(int index);
    /// The chosen item is another one, or the one chosen was changed: show it.
    void selectionChanged(int index);
    void modifiedChanged(bool modified);
    void filePathChanged(const QString& path);

private:
    friend class WorksheetCommand;
    void apply(const Worksheet& worksheet, int select);
    /// Tells of a new page, with `select` chosen (-1: the choice stays where it can).
    void showChange(int select);
    EditResult insertItems(int index, const std::vector<WorksheetItem>& items, const QString& what);
    EditResult push(const Worksheet& after, const QString& text, int selectAfter, int selectBefore,
                    int mergeId = -1);
    void reset(const Worksheet& worksheet, WorksheetPages pages, const QString& path);
    void setFilePath(const QString& path);

    Worksheet worksheet_;
    WorksheetPages pages_;
    /// The pages `push` drew while checking, for the command it pushes to show without drawing
    /// them again.
    std::optional<std::pair<Worksheet, WorksheetPages>> checkedNext_;
    QUndoStack undo_;
    QString filePath_;
    int selected_ = -1;
    /// canAdd's answers for the worksheet as it stands: the menus ask on every refresh.
    mutable std::vector<std::pair<DiagramRequest, bool>> addable_;
};

} // namespace tonvera
