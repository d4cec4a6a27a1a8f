#include "autosave.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <utility>

namespace tonvera {

Autosave::Autosave(WorksheetDocument* document, QString path, std::chrono::milliseconds delay,
                   QObject* parent)
    : QObject(parent), document_(document), path_(std::move(path)) {
    timer_.setSingleShot(true);
    timer_.setInterval(delay);
    connect(&timer_, &QTimer::timeout, this, &Autosave::writeNow);
    connect(document_, &WorksheetDocument::pageChanged, this, &Autosave::documentChanged);
    connect(document_, &WorksheetDocument::modifiedChanged, this, &Autosave::documentChanged);
}

QString Autosave::defaultPath() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
           QStringLiteral("/autosave.tonvera");
}

void Autosave::documentChanged() {
    if (!document_->isModified()) {
        discard();
        return;
    }
    // Not restarted by every change: a teacher who keeps editing still has the work kept
    // within the delay of the first change not yet kept.
    if (!timer_.isActive()) {
        timer_.start();
    }
}

void Autosave::writeNow() {
    timer_.stop();
    if (!document_->isModified()) {
        discard();
        return;
    }
    QDir().mkpath(QFileInfo(path_).absolutePath());
    // A failed write leaves the last copy kept; the user's own save reports its own errors.
    (void)writeWorksheetFile(path_, document_->worksheet());
}

void Autosave::discard() {
    timer_.stop();
    QFile::remove(path_);
}

std::optional<Worksheet> Autosave::leftBehind() const {
    if (!QFileInfo::exists(path_)) {
        return std::nullopt;
    }
    FileFailure failure;
    return readWorksheetFile(path_, failure);
}

} // namespace tonvera
