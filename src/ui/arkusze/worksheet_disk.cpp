#include "worksheet_disk.h"

#include "problem_polish.h"

#include <QFile>
#include <QSaveFile>

#include <string>
#include <string_view>

namespace tonvera {

namespace {

/// The bytes of a worksheet file, refused past the size no worksheet reaches.
std::optional<QByteArray> worksheetBytes(const QString& path, FileFailure& failure) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        failure = {0, file.errorString()};
        return std::nullopt;
    }
    // Read one byte past the cap: a file that fills it is too large, whatever its size claims
    // (a pipe or /proc file tells none).
    QByteArray bytes = file.read(static_cast<qint64>(kMaxWorksheetBytes) + 1);
    if (file.error() != QFileDevice::NoError) {
        failure = {0, file.errorString()};
        return std::nullopt;
    }
    if (static_cast<std::size_t>(bytes.size()) > kMaxWorksheetBytes) {
        failure = {0, QStringLiteral("Plik jest za duży jak na arkusz (ponad %1 bajtów).")
                          .arg(kMaxWorksheetBytes)};
        return std::nullopt;
    }
    return bytes;
}

} // namespace

namespace {

/// What `read` makes of the worksheet file at `path`, or nothing with `failure` saying why.
template <typename Read>
auto readFileWith(const QString& path, FileFailure& failure, Read read)
    -> std::optional<decltype(read(std::string_view()))> {
    const std::optional<QByteArray> bytes = worksheetBytes(path, failure);
    if (!bytes) {
        return std::nullopt;
    }
    try {
        return read(std::string_view(bytes->constData(), static_cast<std::size_t>(bytes->size())));
    } catch (const WorksheetFileError& e) {
        failure = {e.line, problemPolish(e)};
        return std::nullopt;
    }
}

} // namespace

std::optional<Worksheet> readWorksheetFile(const QString& path, FileFailure& failure) {
    return readFileWith(path, failure, [](std::string_view text) { return readWorksheet(text); });
}

std::optional<SalvagedWorksheet> salvageWorksheetFile(const QString& path, FileFailure& failure) {
    return readFileWith(path, failure,
                        [](std::string_view text) { return salvageWorksheet(text); });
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
