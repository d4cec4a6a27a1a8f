#pragma once
// A worksheet file on disk: read whole, refused past the size no worksheet reaches, its reasons
// in Polish with the line they are on, and written whole or not at all.

#include "pipeline/worksheet.h"
#include "pipeline/worksheet_file.h"

#include <QString>

#include <optional>

namespace tonvera {

/// Why a file was not opened or written. `line` counts from 1 for a line of the file that is
/// wrong, and is 0 when the file itself could not be read or written.
struct FileFailure {
    int line = 0;
    QString reason;
};

/// Reads the worksheet file at `path`; nothing when it cannot be read or is refused, with
/// `failure` saying why.
[[nodiscard]] std::optional<Worksheet> readWorksheetFile(const QString& path, FileFailure& failure);
/// Reads as much of the worksheet at `path` as can be drawn (salvageWorksheet); nothing when the
/// file cannot be read at all, with `failure` saying why.
[[nodiscard]] std::optional<SalvagedWorksheet> salvageWorksheetFile(const QString& path,
                                                                    FileFailure& failure);
/// Writes `worksheet` to `path` through QSaveFile.
[[nodiscard]] std::optional<FileFailure> writeWorksheetFile(const QString& path,
                                                            const Worksheet& worksheet);

} // namespace tonvera
