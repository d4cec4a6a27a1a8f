#include "sheet_file.h"

#include "command_errors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace tonvera {

namespace {

/// Writes everything or reports why not. The file is unbuffered: a buffered QSaveFile flushes
/// only at commit(), where a short write goes unnoticed and a cut-off file would be renamed
/// over the old one. A short write is followed by another, which then tells the reason.
bool writeAll(QFileDevice& file, const QByteArray& bytes, QString& reason) {
    qint64 done = 0;
    while (done < bytes.size()) {
        const qint64 written = file.write(bytes.constData() + done, bytes.size() - done);
        if (written <= 0) {
            reason = file.errorString();
            return false;
        }
        done += written;
    }
    return true;
}

/// A device or a pipe cannot be replaced by renaming a new file over it; it is written to.
/// It is opened without waiting: a named pipe that nobody reads would otherwise hold the
/// window until a reader came, and fails at once instead (ENXIO). Once open, the writes
/// wait again, so a slow reader still gets every byte.
void writeDirectly(const QString& path, const QByteArray& bytes) {
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        failSavingSheet(path, qt_error_string(errno));
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) < 0) {
        const int error = errno;
        ::close(fd);
        failSavingSheet(path, qt_error_string(error));
    }
    QFile file;
    if (!file.open(fd, QIODevice::WriteOnly | QIODevice::Unbuffered,
                   QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        failSavingSheet(path, file.errorString());
    }
    QString reason;
    if (!writeAll(file, bytes, reason)) {
        failSavingSheet(path, reason);
    }
}

} // namespace

void failSavingSheet(const QString& path, const QString& reason) {
    throw CommandError(QStringLiteral("Nie można zapisać pliku „%1”.\n\n%2")
                           .arg(QDir::toNativeSeparators(path), reason));
}

void writeSheetFile(const QString& path, const QByteArray& bytes) {
    const QFileInfo target(path);
    if (target.exists() && !target.isDir() && !target.isFile()) {
        writeDirectly(path, bytes);
        return;
    }
    QSaveFile file(path);
    // A writable file in a folder where no new file may be created is still the user's to
    // overwrite; only then is it written in place.
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        failSavingSheet(path, file.errorString());
    }
    QString reason;
    if (!writeAll(file, bytes, reason)) {
        file.cancelWriting();
        file.commit(); // discards the temporary file
        failSavingSheet(path, reason);
    }
    if (!file.commit()) {
        failSavingSheet(path, file.errorString());
    }
}

} // namespace tonvera
