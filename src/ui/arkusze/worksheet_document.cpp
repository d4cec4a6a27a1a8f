#include "worksheet_document.h"

#include "pipeline/worksheet_file.h"
#include "problem_polish.h"

#include <QFile>
#include <QSaveFile>
#include <QUndoCommand>

#include <utility>

namespace tonvera {

namespace {

// Polish counts its nouns in three forms: 1 diagram, 2-4 diagramy, 5 diagramów (but 22
// diagramy, 12 diagramów).
QString diagramsCounted(int count) {
    const int ones = count % 10;
    const int tens = count % 100;
    if (count == 1) {
        return QStringLiteral("1 taki diagram");
    }
    if (ones >= 2 && ones <= 4 && (tens < 12 || tens > 14)) {
        return QStringLiteral("%1 takie diagramy").arg(count);
    }
    return QStringLiteral("%1 takich diagramów").arg(count);
}

QString paperText(Paper paper) { return QString::fromUtf8(paperName(paper)); }

} // namespace

Refusal whyNotDrawable(const Worksheet& worksheet) {
    try {
        const int capacity = worksheetCapacity(worksheet);
        if (capacity < static_cast<int>(worksheet.diagrams.size())) {
            return QStringLiteral("Strona %1 mieści tylko %2.")
                .arg(paperText(worksheet.paper), diagramsCounted(capacity));
        }
    } catch (const RequestError&) {
        return QStringLiteral("Tego diagramu nie da się narysować. %1").arg(refusalBeingHandled());
    }
    return std::nullopt;
}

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

WorksheetDocument::WorksheetDocument(QObject* parent) : QObject(parent) {
    connect(&undo_, &QUndoStack::cleanChanged, this,
            [this](bool clean) { emit modifiedChanged(!clean); });
}

WorksheetDocument::~WorksheetDocument() {
    // The stack clears itself as it goes and tells of it: whoever listens would read a document
    // half taken down.
    undo_.blockSignals(true);
}

bool WorksheetDocument::canAdd(const DiagramRequest& candidate) const {
    return !whyNotAdd(candidate).has_value();
}

Refusal WorksheetDocument::whyNotAdd(const DiagramRequest& candidate) const {
    Worksheet after = worksheet_;
    after.diagrams.push_back(candidate);
    return whyNotDrawable(after);
}

Refusal WorksheetDocument::addDiagram(const DiagramRequest& diagram) {
    Worksheet after = worksheet_;
    after.diagrams.push_back(diagram);
    return push(after, QStringLiteral("Dodaj diagram"), diagramCount(), diagramCount() - 1);
}

Refusal WorksheetDocument::duplicateDiagram(int index) {
    if (index < 0 || index >= diagramCount()) {
        return QStringLiteral("Nie wybrano diagramu.");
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

Refusal WorksheetDocument::changeDiagram(int index, const DiagramRequest& diagram) {
    if (index < 0 || index >= diagramCount()) {
        return QStringLiteral("Nie wybrano diagramu.");
    }
    if (worksheet_.diagrams[static_cast<std::size_t>(index)] == diagram) {
        return std::nullopt;
    }
    Worksheet after = worksheet_;
    after.diagrams[static_cast<std::size_t>(index)] = diagram;
    return push(after, QStringLiteral("Zmień diagram"), index, index);
}

void WorksheetDocument::setTitle(const QString& title) {
    const std::string text = title.toStdString();
    if (text == worksheet_.title) {
        return;
    }
    Worksheet after = worksheet_;
    after.title = text;
    push(after, QStringLiteral("Zmień tytuł"), -1, -1, kTitleMergeId);
}

Refusal WorksheetDocument::setPaper(Paper paper) {
    if (paper == worksheet_.paper) {
        return std::nullopt;
    }
    Worksheet after = worksheet_;
    after.paper = paper;
    return push(after, QStringLiteral("Zmień papier"), -1, -1);
}

Refusal WorksheetDocument::push(const Worksheet& after, const QString& text, int selectAfter,
                                int selectBefore, int mergeId) {
    // A title alone never makes a page undrawable: the title row is there or not whatever it
    // says, so typing is not checked letter by letter.
    if (mergeId != kTitleMergeId) {
        if (Refusal why = whyNotDrawable(after)) {
            return why;
        }
    }
    undo_.push(
        new WorksheetCommand(this, worksheet_, after, text, selectAfter, selectBefore, mergeId));
    return std::nullopt;
}

void WorksheetDocument::apply(const Worksheet& worksheet, int select) {
    worksheet_ = worksheet;
    emit pageChanged();
    emit diagramToSelect(select);
}

void WorksheetDocument::reset(const Worksheet& worksheet, const QString& path) {
    undo_.clear();
    worksheet_ = worksheet;
    setFilePath(path);
    emit pageChanged();
    emit diagramToSelect(worksheet_.diagrams.empty() ? -1 : 0);
    emit modifiedChanged(false);
}

void WorksheetDocument::setFilePath(const QString& path) {
    if (path != filePath_) {
        filePath_ = path;
        emit filePathChanged(filePath_);
    }
}

void WorksheetDocument::clear() { reset(Worksheet{}, QString()); }

std::optional<FileFailure> WorksheetDocument::open(const QString& path) {
    FileFailure failure;
    const std::optional<Worksheet> read = readWorksheetFile(path, failure);
    if (!read) {
        return failure;
    }
    reset(*read, path);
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

void WorksheetDocument::recover(const Worksheet& worksheet, const QString& filePath) {
    reset(Worksheet{}, filePath);
    push(worksheet, QStringLiteral("Przywróć pracę"), worksheet.diagrams.empty() ? -1 : 0, -1);
}

std::optional<Worksheet> readWorksheetFile(const QString& path, FileFailure& failure) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        failure = {0, file.errorString()};
        return std::nullopt;
    }
    // Read one byte past the cap: a file that fills it is too large, whatever its size claims
    // (a pipe or /proc file tells none).
    const QByteArray bytes = file.read(static_cast<qint64>(kMaxWorksheetBytes) + 1);
    if (file.error() != QFileDevice::NoError) {
        failure = {0, file.errorString()};
        return std::nullopt;
    }
    if (static_cast<std::size_t>(bytes.size()) > kMaxWorksheetBytes) {
        failure = {0, QStringLiteral("Plik jest za duży jak na arkusz (ponad %1 bajtów).")
                          .arg(kMaxWorksheetBytes)};
        return std::nullopt;
    }
    try {
        return readWorksheet(std::string_view(bytes.constData(), bytes.size()));
    } catch (const WorksheetFileError& e) {
        failure = {e.line, problemPolish(e)};
        return std::nullopt;
    }
}

std::optional<FileFailure> writeWorksheetFile(const QString& path, const Worksheet& worksheet) {
    const std::string text = worksheetText(worksheet);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return FileFailure{0, file.errorString()};
    }
    if (file.write(text.data(), static_cast<qint64>(text.size())) !=
            static_cast<qint64>(text.size()) ||
        !file.commit()) {
        return FileFailure{0, file.errorString()};
    }
    return std::nullopt;
}

} // namespace tonvera
