#include "worksheet_document.h"

#include "pipeline/request_error.h"
#include "problem_polish.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QUndoCommand>

#include <algorithm>
#include <utility>

namespace tonvera {

namespace {

QString paperText(Paper paper) { return QString::fromUtf8(paperName(paper)); }

} // namespace

CheckedWorksheet checkWorksheet(const Worksheet& worksheet) {
    CheckedWorksheet checked;
    try {
        checked.page = layOutWorksheet(worksheet);
    } catch (const RequestError& e) {
        checked.refusal =
            QStringLiteral("Tego diagramu nie da się narysować. %1").arg(refusalSentence(e));
        return checked;
    }
    if (checked.page.svg.empty()) {
        checked.capacity = checked.page.capacity;
        checked.page = {};
        checked.refusal =
            QStringLiteral("Strona %1 mieści tylko %2.")
                .arg(paperText(worksheet.paper),
                     counted(checked.capacity, QStringLiteral("taki diagram"),
                             QStringLiteral("takie diagramy"), QStringLiteral("takich diagramów")));
        return checked;
    }
    // What the window holds is what Ctrl+S writes and Ctrl+O reads back, so it is written and
    // read here first: a change the file could not give back as it is never taken.
    const std::string text = worksheetText(worksheet);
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
    if (checked.refusal) {
        checked.page = {};
    }
    return checked;
}

Refusal whyNotDrawable(const Worksheet& worksheet) { return checkWorksheet(worksheet).refusal; }

// Every change keeps the page before and after it whole: a page is a few diagrams, and undoing
// by putting the old page back cannot drift from what was there.
class WorksheetCommand : public QUndoCommand {
public:
    WorksheetCommand(WorksheetDocument* document, Worksheet before, Worksheet after,
                     const QString& text, int selectAfter, int selectBefore, int mergeId)
        : QUndoCommand(text), document_(document), before_(std::move(before)),
          after_(std::move(after)), selectAfter_(selectAfter), selectBefore_(selectBefore),
          mergeId_(mergeId) {}

    void undo() override { document_->apply(before_, selectBefore_); }
    void redo() override { document_->apply(after_, selectAfter_); }
    [[nodiscard]] int id() const override { return mergeId_; }

    // Typing a title letter by letter is one change to undo, not one per letter.
    bool mergeWith(const QUndoCommand* other) override {
        const auto* next = static_cast<const WorksheetCommand*>(other);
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
constexpr int kTitleMergeId = 1;
}

WorksheetDocument::WorksheetDocument(QObject* parent)
    : QObject(parent), page_(checkWorksheet(worksheet_).page) {
    connect(&undo_, &QUndoStack::cleanChanged, this,
            [this](bool clean) { emit modifiedChanged(!clean); });
}

WorksheetDocument::~WorksheetDocument() {
    // The stack clears itself as it goes and tells of it: whoever listens would read a document
    // half taken down.
    undo_.blockSignals(true);
}

bool WorksheetDocument::canAdd(const DiagramRequest& candidate) const {
    const auto known = std::find_if(addable_.begin(), addable_.end(),
                                    [&candidate](const auto& a) { return a.first == candidate; });
    if (known != addable_.end()) {
        return known->second;
    }
    Worksheet after = worksheet_;
    after.diagrams.push_back(candidate);
    // The page's layout alone answers: a diagram the editor made reads back from the file as it
    // is, and an addition refused later for its text is still told.
    bool holds = false;
    try {
        holds = !layOutWorksheet(after).svg.empty();
    } catch (const RequestError&) {
        holds = false;
    }
    addable_.emplace_back(candidate, holds);
    return holds;
}

const DiagramRequest* WorksheetDocument::selectedDiagram() const {
    if (selected_ < 0 || selected_ >= diagramCount()) {
        return nullptr;
    }
    return &worksheet_.diagrams[static_cast<std::size_t>(selected_)];
}

void WorksheetDocument::select(int index) {
    const int chosen = index >= 0 && index < diagramCount() ? index : -1;
    if (chosen != selected_) {
        selected_ = chosen;
        emit selectionChanged(selected_);
    }
}

EditResult WorksheetDocument::addDiagram(const DiagramRequest& diagram) {
    Worksheet after = worksheet_;
    after.diagrams.push_back(diagram);
    return push(after, QStringLiteral("Dodaj diagram"), diagramCount(), diagramCount() - 1);
}

EditResult WorksheetDocument::insertDiagrams(int index, const std::vector<DiagramRequest>& diagrams,
                                             const QString& what) {
    if (diagrams.empty()) {
        return EditResult::taken();
    }
    const int at = index >= 0 && index < diagramCount() ? index + 1 : diagramCount();
    Worksheet after = worksheet_;
    after.diagrams.insert(after.diagrams.begin() + at, diagrams.begin(), diagrams.end());
    return push(after, what, at, index);
}

EditResult WorksheetDocument::duplicateDiagram(int index) {
    if (index < 0 || index >= diagramCount()) {
        return EditResult::refused(QStringLiteral("Nie wybrano diagramu."));
    }
    Worksheet after = worksheet_;
    after.diagrams.insert(after.diagrams.begin() + index + 1,
                          worksheet_.diagrams[static_cast<std::size_t>(index)]);
    return push(after, QStringLiteral("Powiel diagram"), index + 1, index);
}

void WorksheetDocument::removeDiagram(int index) {
    if (index < 0 || index >= diagramCount()) {
        return;
    }
    Worksheet after = worksheet_;
    after.diagrams.erase(after.diagrams.begin() + index);
    const int next = std::min(index, static_cast<int>(after.diagrams.size()) - 1);
    push(after, QStringLiteral("Usuń diagram"), next, index);
}

void WorksheetDocument::moveDiagram(int from, int to) {
    if (from < 0 || from >= diagramCount() || to < 0 || to >= diagramCount() || from == to) {
        return;
    }
    Worksheet after = worksheet_;
    DiagramRequest moved = after.diagrams[static_cast<std::size_t>(from)];
    after.diagrams.erase(after.diagrams.begin() + from);
    after.diagrams.insert(after.diagrams.begin() + to, std::move(moved));
    push(after, QStringLiteral("Przesuń diagram"), to, from);
}

EditResult WorksheetDocument::changeDiagram(int index, const DiagramRequest& diagram) {
    if (index < 0 || index >= diagramCount()) {
        return EditResult::refused(QStringLiteral("Nie wybrano diagramu."));
    }
    if (worksheet_.diagrams[static_cast<std::size_t>(index)] == diagram) {
        return EditResult::taken();
    }
    Worksheet after = worksheet_;
    after.diagrams[static_cast<std::size_t>(index)] = diagram;
    return push(after, QStringLiteral("Zmień diagram"), index, index);
}

EditResult WorksheetDocument::setTitle(const QString& title) {
    std::string text = worksheetTitle(title.toStdString());
    if (text == worksheet_.title) {
        return EditResult::taken();
    }
    Worksheet after = worksheet_;
    after.title = std::move(text);
    EditResult result = push(after, QStringLiteral("Zmień tytuł"), -1, -1, kTitleMergeId);
    if (result.wasRefused() && worksheet_.title.empty()) {
        // The page held everything before: the title's own row is what does not fit.
        return EditResult::refused(
            QStringLiteral("Tytuł zajmuje wiersz strony. %1 Aby dodać tytuł, usuń diagram, "
                           "zmień progi lub papier.")
                .arg(result.reason()));
    }
    return result;
}

EditResult WorksheetDocument::setPaper(Paper paper) {
    if (paper == worksheet_.paper) {
        return EditResult::taken();
    }
    Worksheet after = worksheet_;
    after.paper = paper;
    return push(after, QStringLiteral("Zmień papier"), -1, -1);
}

EditResult WorksheetDocument::push(const Worksheet& after, const QString& text, int selectAfter,
                                   int selectBefore, int mergeId) {
    CheckedWorksheet checked = checkWorksheet(after);
    if (checked.refusal) {
        return EditResult::refused(*checked.refusal);
    }
    checkedNext_.emplace(after, std::move(checked.page));
    undo_.push(
        new WorksheetCommand(this, worksheet_, after, text, selectAfter, selectBefore, mergeId));
    checkedNext_.reset();
    return EditResult::taken();
}

void WorksheetDocument::apply(const Worksheet& worksheet, int select) {
    // The page is drawn before anything changes: should drawing fail, the document stays whole.
    WorksheetPage page;
    if (checkedNext_ && checkedNext_->first == worksheet) {
        page = std::move(checkedNext_->second);
        checkedNext_.reset();
    } else {
        page = worksheetDrawing(worksheet);
    }
    worksheet_ = worksheet;
    page_ = std::move(page);
    showChange(select);
}

void WorksheetDocument::showChange(int select) {
    addable_.clear();
    // The chosen diagram stays chosen where it still stands; an edit may choose another.
    selected_ =
        select >= 0 && select < diagramCount() ? select : std::min(selected_, diagramCount() - 1);
    emit pageChanged();
    emit diagramToSelect(select);
    emit selectionChanged(selected_);
}

void WorksheetDocument::reset(const Worksheet& worksheet, WorksheetPage page, const QString& path) {
    undo_.clear();
    worksheet_ = worksheet;
    page_ = std::move(page);
    setFilePath(path);
    showChange(worksheet_.diagrams.empty() ? -1 : 0);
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

void WorksheetDocument::clear() { reset(Worksheet{}, checkWorksheet(Worksheet{}).page, QString()); }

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
    reset(*read, std::move(checked.page), path);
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
    clear();
    setFilePath(filePath);
    return push(worksheet, QStringLiteral("Przywróć pracę"), worksheet.diagrams.empty() ? -1 : 0,
                -1);
}

} // namespace tonvera
