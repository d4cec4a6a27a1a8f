#include "autosave.h"

#include <QDateTime>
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

void Autosave::release() {
    timer_.stop();
    path_.clear();
    lock_.reset();
}

std::optional<LeftBehindWork> Autosave::leftBehind() const {
    if (path_.isEmpty() || !QFileInfo::exists(path_)) {
        return std::nullopt;
    }
    LeftBehindWork work;
    work.salvaged = salvageWorksheetFile(path_, work.unreadable);
    return work;
}

std::variant<QString, FileFailure> Autosave::keepAside() const {
    const QFileInfo autosave(path_);
    // Named for when it was kept, so that a teacher who finds it knows it for what it is; the
    // numbers of the autosave files never take this form.
    const QString stamp =
        QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd-HHmmss"));
    QString copy;
    for (int n = 1;; ++n) {
        copy = autosave.dir().filePath(
            n == 1 ? QStringLiteral("odzyskane-%1.tonvera").arg(stamp)
                   : QStringLiteral("odzyskane-%1-%2.tonvera").arg(stamp).arg(n));
        if (!QFileInfo::exists(copy)) {
            break;
        }
    }
    QFile source(path_);
    if (!source.open(QIODevice::ReadOnly)) {
        return FileFailure{0, source.errorString()};
    }
    const QByteArray bytes = source.readAll();
    QSaveFile target(copy);
    if (source.error() != QFileDevice::NoError || !target.open(QIODevice::WriteOnly) ||
        target.write(bytes) != bytes.size() || !target.commit()) {
        return FileFailure{0, source.error() != QFileDevice::NoError ? source.errorString()
                                                                     : target.errorString()};
    }
    return copy;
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
