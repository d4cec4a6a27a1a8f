/*
 * Has all the pages drawn into one PDF in memory, then saves the bytes through a QSaveFile. A
 * failure at either stage comes back as a line of Polish for the user, and an empty optional means
 * the file is in place.
 */
#include "page_pdf.h"

#include "pdf/pdf_pages.h"

#include <QSaveFile>

#include <string>

namespace tonvera {

namespace {

// Library messages may span several lines; simplified() turns each run of whitespace, line breaks
// included, into one space.
QString text(const std::string& s) { return QString::fromLocal8Bit(s).simplified(); }

/// `p` as the window says it, one line.
QString polish(const PdfProblem& p) {
    switch (p.why) {
    case PdfProblem::Why::LibraryMissing:
        return QStringLiteral("Nie można otworzyć biblioteki %1 (pakiet Debiana %2): %3")
            .arg(text(p.library), text(p.package), text(p.detail));
    case PdfProblem::Why::LibrariesTooOld:
        return QStringLiteral("Biblioteki librsvg-2.so.2 i libcairo.so.2 są zbyt stare do "
                              "eksportu PDF (potrzebne librsvg 2.52 i cairo 1.16): %1")
            .arg(text(p.detail));
    case PdfProblem::Why::PageUnreadable:
        return QStringLiteral("Nie można odczytać strony: %1").arg(text(p.detail));
    case PdfProblem::Why::PageWithoutSize:
        return QStringLiteral("Strona nie podaje swojej szerokości i wysokości.");
    case PdfProblem::Why::PageNotDrawn:
        return QStringLiteral("Nie można narysować strony: %1").arg(text(p.detail));
    case PdfProblem::Why::PdfNotMade:
        // Shares the general sentence after the switch, which also covers a value outside the
        // enumeration. With no default label, the compiler can warn when a new reason has no case.
        break;
    }
    return QStringLiteral("Nie można utworzyć PDF: %1").arg(text(p.detail));
}

} // namespace

std::optional<QString> writePdf(std::span<const std::string_view> pages, const QString& path) {
    const auto pdf = pdfOfPages(pages);
    // The target has not been touched yet, so a page that cannot be drawn leaves an existing file
    // as it was.
    if (const PdfProblem* why = std::get_if<PdfProblem>(&pdf)) {
        return polish(*why);
    }
    const std::string& bytes = std::get<std::string>(pdf);
    QSaveFile file(path);
    // Reads errorString() only when called, so it reports the step that has just failed.
    const auto failed = [&] {
        return QStringLiteral("Nie można zapisać pliku „%1”: %2").arg(path, file.errorString());
    };
    if (!file.open(QIODevice::WriteOnly)) {
        return failed();
    }
    // A short write counts as a failure and skips commit(). The data goes to a temporary file
    // until then, so leaving without a commit discards it and keeps the old file.
    if (file.write(bytes.data(), qint64(bytes.size())) != qint64(bytes.size()) || !file.commit()) {
        return failed();
    }
    return std::nullopt;
}

} // namespace tonvera
