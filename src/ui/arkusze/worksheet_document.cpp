/*
 * Holds the worksheet being edited and turns edits into steps that can be undone. An edit copies
 * worksheet_, changes the copy and gives it to push, which has checkWorksheet draw it and try it
 * through the file format before a WorksheetCommand goes on the stack; the stack runs redo at
 * once, and apply puts the new page in place. clear and open replace the page through reset, which
 * drops the history. Both ways pass through showChange, which settles the selection and tells the
 * listeners. Whether the worksheet is modified is read from the stack's clean mark.
 */
#include "worksheet_document.h"

#include "pipeline/diagram_drawing.h"
#include "pipeline/one_line_text.h"
#include "pipeline/request_error.h"
#include "problem_polish.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QUndoCommand>

#include <algorithm>
#include <utility>

namespace tonvera {

namespace {} // namespace

// Draws first, then writes and reads back in memory; the first step that fails gives the refusal.
// An error of another type than the two caught here goes on to the caller.
CheckedWorksheet checkWorksheet(const Worksheet& worksheet) {
    CheckedWorksheet checked;
    try {
        checked.pages = layOutWorksheet(worksheet);
    } catch (const RequestError& e) {
        checked.refusal =
            QStringLiteral("Tego diagramu nie da się narysować. %1").arg(refusalSentence(e));
        return checked;
    }
    // What the window holds is what Ctrl+S writes and Ctrl+O reads back, so it is written and
    // read here first: a change the file could not give back as it is never taken.
    const std::string text = worksheetText(worksheet);
    // The same limit the reader in worksheet_disk.cpp keeps: a text of exactly kMaxWorksheetBytes
    // passes, one byte more is refused.
    if (text.size() > kMaxWorksheetBytes) {
        checked.refusal = QStringLiteral("Arkusz byłby za duży, by go zapisać (ponad %1 bajtów).")
                              .arg(kMaxWorksheetBytes);
    } else {
        try {
            if (parseWorksheet(text) != worksheet) {
                checked.refusal = QStringLiteral(
                    "Tej zmiany nie dałoby się zapisać tak, by arkusz otworzył się taki sam.");
            }
        } catch (const WorksheetFileError& e) {
            checked.refusal =
                QStringLiteral("Tej zmiany nie dałoby się zapisać: wiersz %1 pliku byłby "
                               "odrzucony (%2).")
                    .arg(e.line)
                    .arg(problemPolish(e));
        }
    }
    // The pages were drawn before the file check could refuse, so they are dropped here to keep
    // the promise that a refusal comes with none.
    if (checked.refusal) {
        checked.pages = {};
    }
    return checked;
}

Refusal whyNotDrawable(const Worksheet& worksheet) { return checkWorksheet(worksheet).refusal; }

// Every change keeps the worksheet before and after it whole: a worksheet is a few items, and
// undoing by putting the old page back cannot drift from what was there.
class WorksheetCommand : public QUndoCommand {
public:
    WorksheetCommand(WorksheetDocument* document, Worksheet before, Worksheet after,
                     const QString& text, int selectAfter, int selectBefore, int mergeId)
        : QUndoCommand(text), document_(document), before_(std::move(before)),
          after_(std::move(after)), selectAfter_(selectAfter), selectBefore_(selectBefore),
          mergeId_(mergeId) {}

    void undo() override { document_->apply(before_, selectBefore_); }
    // QUndoStack::push calls this too, so a new change reaches the document here and nowhere else.
    void redo() override { document_->apply(after_, selectAfter_); }
    [[nodiscard]] int id() const override { return mergeId_; }

    // Typing a title or a text letter by letter is one change to undo, not one per letter.
    bool mergeWith(const QUndoCommand* other) override {
        // The stack asks for a merge only between commands with the same id, and the ids other
        // than -1 are given to WorksheetCommands alone, which the cast relies on.
        const auto* next = static_cast<const WorksheetCommand*>(other);
        if (next->selectAfter_ != selectAfter_) {
            return false; // another text
        }
        // before_ stays that of the first letter: after "A", "Ab" and "Abc" typed as a title, one
        // undo goes back to the title before "A".
        after_ = next->after_;
        selectAfter_ = next->selectAfter_;
        return true;
    }

private:
    WorksheetDocument* document_;
    Worksheet before_;
    Worksheet after_;
    int selectAfter_;
    int selectBefore_;
    int mergeId_;
};

namespace {
// Different numbers keep kinds of typing apart: a caption typed straight after a title starts a
// step of its own. push's default of -1 means a command is never merged.
constexpr int kTitleMergeId = 1;
constexpr int kTextMergeId = 2;
constexpr int kCaptionMergeId = 3;

QString nothingChosen() { return QStringLiteral("Nie wybrano elementu arkusza."); }
} // namespace

// worksheet_ is declared before pages_, so the empty worksheet already exists when its pages are
// drawn here. Changing the order of those members would break this.
WorksheetDocument::WorksheetDocument(QObject* parent)
    : QObject(parent), pages_(checkWorksheet(worksheet_).pages) {
    connect(&undo_, &QUndoStack::cleanChanged, this,
            [this](bool clean) { emit modifiedChanged(!clean); });
}

WorksheetDocument::~WorksheetDocument() {
    // The stack clears itself as it goes and tells of it: whoever listens would read a document
    // half taken down.
    undo_.blockSignals(true);
}

bool WorksheetDocument::canAdd(const DiagramRequest& candidate) const {
    // A plain search compares whole requests, so the same diagram asked for again is not drawn
    // again. showChange empties the list after a change.
    const auto known = std::find_if(addable_.begin(), addable_.end(),
                                    [&candidate](const auto& a) { return a.first == candidate; });
    if (known != addable_.end()) {
        return known->second;
    }
    // Pages grow as they are needed: a diagram may be added whenever it can be drawn, and one
    // the editor made reads back from the file as it is.
    bool draws = false;
    try {
        (void)drawnDiagram(candidate);
        draws = true;
    } catch (const RequestError&) {
        draws = false;
    }
    addable_.emplace_back(candidate, draws);
    return draws;
}

const DiagramRequest* WorksheetDocument::selectedDiagram() const {
    return diagramAt(worksheet_, selected_);
}

const WorksheetText* WorksheetDocument::selectedText() const {
    if (selected_ < 0 || selected_ >= itemCount()) {
        return nullptr;
    }
    // Null when the item is of another kind. The pointer leads into worksheet_, so it must not be
    // kept past the next change, which replaces the items.
    return std::get_if<WorksheetText>(&worksheet_.items[static_cast<std::size_t>(selected_)]);
}

void WorksheetDocument::select(int index) {
    const int chosen = index >= 0 && index < itemCount() ? index : -1;
    if (chosen != selected_) {
        selected_ = chosen;
        emit selectionChanged(selected_);
    }
}

EditResult WorksheetDocument::addDiagram(const DiagramRequest& diagram) {
    return insertItems(selected_, {diagram}, QStringLiteral("Dodaj diagram"));
}

EditResult WorksheetDocument::insertDiagrams(int index, const std::vector<DiagramRequest>& diagrams,
                                             const QString& what) {
    return insertItems(index, std::vector<WorksheetItem>(diagrams.begin(), diagrams.end()), what);
}

EditResult WorksheetDocument::addText(const QString& text) {
    std::string kept = oneLineText(text.toStdString());
    if (kept.empty()) {
        return EditResult::refused(QStringLiteral("Tekst nie może być pusty."));
    }
    return insertItems(selected_, {WorksheetText{std::move(kept)}}, QStringLiteral("Dodaj tekst"));
}

EditResult WorksheetDocument::addPageBreak() {
    return insertItems(selected_, {PageBreak{}}, QStringLiteral("Dodaj nową stronę"));
}

EditResult WorksheetDocument::insertItems(int index, const std::vector<WorksheetItem>& items,
                                          const QString& what) {
    // Adding nothing counts as taken but leaves no step on the undo stack.
    if (items.empty()) {
        return EditResult::taken();
    }
    // With three items, index 0 inserts at 1, while -1 or 3 inserts at 3, the end. The first new
    // item stands at `at` and is chosen; undo goes back to the item chosen before.
    const int at = index >= 0 && index < itemCount() ? index + 1 : itemCount();
    Worksheet after = worksheet_;
    after.items.insert(after.items.begin() + at, items.begin(), items.end());
    return push(after, what, at, selected_);
}

EditResult WorksheetDocument::duplicateItem(int index) {
    if (index < 0 || index >= itemCount()) {
        return EditResult::refused(nothingChosen());
    }
    Worksheet after = worksheet_;
    after.items.insert(after.items.begin() + index + 1,
                       worksheet_.items[static_cast<std::size_t>(index)]);
    // The copy stands right after its original and is chosen; undo chooses the original again.
    return push(after, QStringLiteral("Powiel"), index + 1, index);
}

void WorksheetDocument::removeItem(int index) {
    if (index < 0 || index >= itemCount()) {
        return;
    }
    Worksheet after = worksheet_;
    after.items.erase(after.items.begin() + index);
    // The item that moves into the gap is chosen, or the new last one: removing index 2 of three
    // gives min(2, 1) = 1, and removing the only item gives -1. Undo chooses the item brought
    // back.
    const int next = std::min(index, static_cast<int>(after.items.size()) - 1);
    push(after, QStringLiteral("Usuń"), next, index);
}

void WorksheetDocument::moveItem(int from, int to) {
    if (from < 0 || from >= itemCount() || to < 0 || to >= itemCount() || from == to) {
        return;
    }
    Worksheet after = worksheet_;
    WorksheetItem moved = after.items[static_cast<std::size_t>(from)];
    // `to` is the place in the finished list, so it needs no correction after the erase: moving 1
    // to 3 in A B C D leaves A C D, and inserting at 3 gives A C D B.
    after.items.erase(after.items.begin() + from);
    after.items.insert(after.items.begin() + to, std::move(moved));
    push(after, QStringLiteral("Przesuń"), to, from);
}

EditResult WorksheetDocument::changeDiagram(int index, const DiagramRequest& proposed) {
    // The caption as the file keeps it: typed spaces at its ends change nothing saved.
    DiagramRequest diagram = proposed;
    diagram.caption = oneLineText(diagram.caption);
    const DiagramRequest* now = diagramAt(worksheet_, index);
    if (now == nullptr) {
        return EditResult::refused(QStringLiteral("Nie wybrano diagramu."));
    }
    // Compared after the caption is tidied, so a space typed at its end makes no undo step and
    // does not mark the worksheet modified.
    if (*now == diagram) {
        return EditResult::taken();
    }
    Worksheet after = worksheet_;
    after.items[static_cast<std::size_t>(index)] = diagram;
    // A caption typed letter by letter is one step, as a title is.
    DiagramRequest uncaptioned = diagram;
    uncaptioned.caption = now->caption;
    // With the old caption put back, equality means that nothing but the caption changed. Such
    // changes merge while they follow one another on the same item; a change of anything else is a
    // step of its own.
    if (uncaptioned == *now) {
        return push(after, QStringLiteral("Zmień podpis"), index, index, kCaptionMergeId);
    }
    return push(after, QStringLiteral("Zmień diagram"), index, index);
}

EditResult WorksheetDocument::changeText(int index, const QString& text) {
    if (index < 0 || index >= itemCount() ||
        !std::holds_alternative<WorksheetText>(worksheet_.items[static_cast<std::size_t>(index)])) {
        return EditResult::refused(QStringLiteral("Nie wybrano tekstu."));
    }
    std::string kept = oneLineText(text.toStdString());
    if (kept.empty()) {
        return EditResult::refused(
            QStringLiteral("Tekst nie może być pusty; aby go usunąć, użyj „Usuń”."));
    }
    // std::get cannot throw here, since the check at the top has made sure the item is a
    // WorksheetText.
    if (std::get<WorksheetText>(worksheet_.items[static_cast<std::size_t>(index)]).text == kept) {
        return EditResult::taken();
    }
    Worksheet after = worksheet_;
    after.items[static_cast<std::size_t>(index)] = WorksheetText{std::move(kept)};
    return push(after, QStringLiteral("Zmień tekst"), index, index, kTextMergeId);
}

EditResult WorksheetDocument::setTitle(const QString& title) {
    std::string text = worksheetTitle(title.toStdString());
    if (text == worksheet_.title) {
        return EditResult::taken();
    }
    Worksheet after = worksheet_;
    after.title = std::move(text);
    // A title belongs to no item, so -1 is passed both ways and the selection stays. As mergeWith
    // compares these numbers, titles typed in a row all merge.
    return push(after, QStringLiteral("Zmień tytuł"), -1, -1, kTitleMergeId);
}

EditResult WorksheetDocument::setPaper(Paper paper) {
    if (paper == worksheet_.paper) {
        return EditResult::taken();
    }
    Worksheet after = worksheet_;
    after.paper = paper;
    // No merge id, so each change of paper is undone separately.
    return push(after, QStringLiteral("Zmień papier"), -1, -1);
}

EditResult WorksheetDocument::setLandscape(bool landscape) {
    if (landscape == worksheet_.landscape) {
        return EditResult::taken();
    }
    Worksheet after = worksheet_;
    after.landscape = landscape;
    return push(after,
                landscape ? QStringLiteral("Papier poziomo") : QStringLiteral("Papier pionowo"), -1,
                -1);
}

// The one way an edit reaches the stack. A refusal returns before anything is touched, so the
// page, the history and the selection stay as they were.
EditResult WorksheetDocument::push(const Worksheet& after, const QString& text, int selectAfter,
                                   int selectBefore, int mergeId) {
    CheckedWorksheet checked = checkWorksheet(after);
    if (checked.refusal) {
        return EditResult::refused(*checked.refusal);
    }
    // Must be set before undo_.push, which runs redo and so apply before it returns; apply then
    // takes these pages instead of drawing them a second time.
    checkedNext_.emplace(after, std::move(checked.pages));
    undo_.push(
        new WorksheetCommand(this, worksheet_, after, text, selectAfter, selectBefore, mergeId));
    // Nothing drawn for this change may linger for a later undo or redo, which draws its own
    // pages.
    checkedNext_.reset();
    return EditResult::taken();
}

void WorksheetDocument::apply(const Worksheet& worksheet, int select) {
    // The page is drawn before anything changes: should drawing fail, the document stays whole.
    WorksheetPages pages;
    // The worksheets are compared because apply also serves undo and redo, for which no pages are
    // waiting.
    if (checkedNext_ && checkedNext_->first == worksheet) {
        pages = std::move(checkedNext_->second);
        checkedNext_.reset();
    } else {
        pages = layOutWorksheet(worksheet);
    }
    worksheet_ = worksheet;
    pages_ = std::move(pages);
    showChange(select);
}

// A `select` in range wins. With -1 the old choice stays but is cut to the list: if 3 was chosen
// and three items are left, it becomes 2, and on an empty page -1.
void WorksheetDocument::showChange(int select) {
    addable_.clear();
    // The chosen diagram stays chosen where it still stands; an edit may choose another.
    selected_ = select >= 0 && select < itemCount() ? select : std::min(selected_, itemCount() - 1);
    // worksheet_, pages_ and selected_ are all settled by now, so a listener may read the document
    // from any of these signals. The page is told first, so that a list is refilled before an item
    // in it is chosen.
    emit pageChanged();
    emit diagramToSelect(select);
    emit selectionChanged(selected_);
}

void WorksheetDocument::reset(const Worksheet& worksheet, WorksheetPages pages,
                              const QString& path) {
    // The old steps hold whole worksheets of the page being replaced; undoing one later would
    // bring that page back under the new file's name.
    undo_.clear();
    worksheet_ = worksheet;
    pages_ = std::move(pages);
    setFilePath(path);
    showChange(worksheet_.items.empty() ? -1 : 0);
    // Sent outright, because a stack that was clean before clear() does not report a change.
    emit modifiedChanged(false);
}

void WorksheetDocument::setFilePath(const QString& path) {
    if (path != filePath_) {
        filePath_ = path;
        emit filePathChanged(filePath_);
    }
}

QString WorksheetDocument::displayName() const {
    return filePath_.isEmpty() ? QStringLiteral("Bez nazwy") : QFileInfo(filePath_).fileName();
}

void WorksheetDocument::clear() {
    reset(Worksheet{}, checkWorksheet(Worksheet{}).pages, QString());
}

std::optional<FileFailure> WorksheetDocument::open(const QString& path) {
    FileFailure failure;
    const std::optional<Worksheet> read = readWorksheetFile(path, failure);
    if (!read) {
        return failure;
    }
    CheckedWorksheet checked = checkWorksheet(*read);
    if (checked.refusal) {
        return FileFailure{0, *checked.refusal};
    }
    reset(*read, std::move(checked.pages), path);
    return std::nullopt;
}

std::optional<FileFailure> WorksheetDocument::save() {
    if (filePath_.isEmpty()) {
        return FileFailure{0, QStringLiteral("Arkusz nie ma jeszcze pliku.")};
    }
    return saveAs(filePath_);
}

std::optional<FileFailure> WorksheetDocument::saveAs(const QString& path) {
    if (auto failure = writeWorksheetFile(path, worksheet_)) {
        return failure;
    }
    // Reached only once the file is written: after a failed write the document keeps its old path
    // and stays modified. setClean marks the present step as the saved one, so undoing back to it
    // later counts as unmodified again.
    setFilePath(path);
    undo_.setClean();
    return std::nullopt;
}

EditResult WorksheetDocument::recover(const Worksheet& worksheet, const QString& filePath) {
    // Checked before the file is named: work refused must not leave an empty page that Ctrl+S
    // would write over the file it came from.
    if (Refusal why = whyNotDrawable(worksheet)) {
        return EditResult::refused(*why);
    }
    // Clears the history and the path, so the path is set after it.
    clear();
    setFilePath(filePath);
    // Pushed as a step rather than put in place by reset, so the stack is no longer clean and the
    // work shows as unsaved. Undoing it gives the empty page.
    return push(worksheet, QStringLiteral("Przywróć pracę"), worksheet.items.empty() ? -1 : 0, -1);
}

} // namespace tonvera
