#include "autosave.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>
#include <QStandardPaths>

#include <utility>

namespace tonvera {

namespace {

/// More windows than anyone keeps open at once; past them, work is not kept aside.
constexpr int kAutosaveFiles = 32;

/// autosave.tonvera, then autosave-2.tonvera, autosave-3.tonvera …
QString numbered(const QString& firstPath, int number) {
    if (number == 1) {
        return firstPath;
    }
    const QFileInfo first(firstPath);
    return first.dir().filePath(
        QStringLiteral("%1-%2.%3").arg(first.completeBaseName()).arg(number).arg(first.suffix()));
}

} // namespace

Autosave::Autosave(WorksheetDocument* document, const QString& firstPath,
                   std::chrono::milliseconds delay, QObject* parent)
    : QObject(parent), document_(document) {
    takeFile(firstPath);
    timer_.setSingleShot(true);
    timer_.setInterval(delay);
    connect(&timer_, &QTimer::timeout, this, &Autosave::writeNow);
    connect(document_, &WorksheetDocument::pageChanged, this, &Autosave::documentChanged);
    connect(document_, &WorksheetDocument::modifiedChanged, this, &Autosave::documentChanged);
}

Autosave::~Autosave() = default;

void Autosave::takeFile(const QString& firstPath) {
    QDir().mkpath(QFileInfo(firstPath).absolutePath());
    for (int number = 1; number <= kAutosaveFiles; ++number) {
        const QString path = numbered(firstPath, number);
        const bool leftBehind = QFileInfo::exists(path);
        if (lock_ != nullptr && !leftBehind) {
            continue; // a free file is taken already: only work left behind may be better
        }
        auto lock = std::make_unique<QLockFile>(path + QStringLiteral(".lock"));
        // Held for as long as the program runs: only a lock whose process is gone is stale.
        lock->setStaleLockTime(0);
        if (!lock->tryLock(0)) {
            continue;
        }
        if (lock_ == nullptr || leftBehind) {
            path_ = path;
            lock_ = std::move(lock);
        }
        if (leftBehind) {
            return;
        }
    }
}

QString Autosave::defaultPath() {
    // Not the application's data folder: that moved with the organisation's name, and work an
    // earlier version left behind would be lost. Where it has always been.
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/tonvera-arkusze/autosave.tonvera");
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
    if (path_.isEmpty()) {
        return;
    }
    if (!document_->isModified()) {
        discard();
        return;
    }
    // A failed write leaves the last copy kept; the user's own save reports its own errors.
    (void)writeWorksheetFile(path_, document_->worksheet());
    const QString file = document_->filePath();
    if (file.isEmpty()) {
        QFile::remove(filePathNote());
    } else {
        QSaveFile note(filePathNote());
        if (note.open(QIODevice::WriteOnly)) {
            note.write(file.toUtf8());
            (void)note.commit();
        }
    }
}

void Autosave::discard() {
    timer_.stop();
    if (!path_.isEmpty()) {
        QFile::remove(path_);
        QFile::remove(filePathNote());
    }
}

std::optional<Worksheet> Autosave::leftBehind() const {
    if (path_.isEmpty() || !QFileInfo::exists(path_)) {
        return std::nullopt;
    }
    FileFailure failure;
    return readWorksheetFile(path_, failure);
}

QString Autosave::leftBehindFile() const {
    QFile note(filePathNote());
    if (path_.isEmpty() || !note.open(QIODevice::ReadOnly)) {
        return {};
    }
    // A path, not a file's contents: anything longer was not written here.
    return QString::fromUtf8(note.read(4096));
}

} // namespace tonvera
