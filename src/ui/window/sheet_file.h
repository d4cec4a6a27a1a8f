#pragma once
#include <QByteArray>
#include <QString>

namespace tonvera {

/// Writes `bytes` as the whole content of the file `path`. A regular file is replaced only once
/// every byte has reached the disk, so a failure leaves an existing file as it was and no
/// temporary file behind. A pipe or a device is written to directly; a named pipe that nobody
/// reads fails at once rather than waiting for a reader. Throws CommandError naming the file
/// and the system's reason.
void writeSheetFile(const QString& path, const QByteArray& bytes);

/// Ends the export command: the file `path` could not be written, for `reason`.
[[noreturn]] void failSavingSheet(const QString& path, const QString& reason);

} // namespace tonvera
