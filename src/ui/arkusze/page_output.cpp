/*
 * Takes the document's laid-out pages out of the program, as picture files, a PDF or a print. Each
 * export first gathers the user's answers and gives up without writing when one is cancelled. The
 * picture exports share `choosePages` and `writePictures` and differ only in the function that
 * writes one page. A finished export stores its folder in the settings, where the next unsaved
 * worksheet's export finds it, and emits `told`. Failures are shown in a dialog over the window
 * instead. Page indexes count from 0 inside and from 1 in whatever the user reads.
 */
#include "page_output.h"

#include "file_flow.h"
#include "file_names.h"
#include "page_images.h"
#include "png_resolution_dialog.h"
#include "problem_polish.h"
#include "worksheet_document.h"

#include "ui/page_export/page_pdf.h"
#include "ui/page_export/page_print.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>

#include <algorithm>
#include <numeric>

namespace tonvera {

namespace {

const QString kExportFolderKey = QStringLiteral("exportFolder");

/// The file an export offers: the worksheet's own name with `suffix`, beside its file; a
/// worksheet never saved is "Bez nazwy", in the folder of the last export or in Documents.
QString exportOffered(const QString& worksheetPath, const QString& suffix) {
    if (!worksheetPath.isEmpty()) {
        const QFileInfo file(worksheetPath);
        // Only the last extension is replaced: a worksheet "lekcja.v2.abc" offers "lekcja.v2.pdf".
        return file.dir().filePath(file.completeBaseName() + suffix);
    }
    QString folder = QSettings().value(kExportFolderKey).toString();
    // A remembered folder that has since been deleted, or sits on a drive no longer there, gives
    // way to Documents.
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    }
    return QDir(folder).filePath(QStringLiteral("Bez nazwy") + suffix);
}

/// NAME-N.svg for page N (from 1) of a picture export at `path` (NAME.svg).
QString numberedPath(const QString& path, int page) {
    // `page` is the index from 0, so index 0 of "lekcja.svg" becomes "lekcja-1.svg" in the same
    // folder.
    const QFileInfo file(path);
    return file.dir().filePath(
        QStringLiteral("%1-%2.%3").arg(file.completeBaseName()).arg(page + 1).arg(file.suffix()));
}

// The views point into `pages` and copy no text, so they hold only while the document keeps these
// pages unchanged.
std::vector<std::string_view> allPages(const WorksheetPages& pages) {
    std::vector<std::string_view> svgs;
    for (const WorksheetPage& page : pages.pages) {
        svgs.emplace_back(page.svg);
    }
    return svgs;
}

} // namespace

// The window is the QObject parent and deletes this object with itself. The document is held by
// reference and must outlive it. `shownPage` is kept as a function and called at each picture
// export, so the answer is current.
PageOutput::PageOutput(QWidget* window, const WorksheetDocument& document,
                       std::function<int()> shownPage)
    : QObject(window), window_(window), document_(document), shownPage_(std::move(shownPage)) {}

QString PageOutput::chooseFile(const QString& title, const QString& suffix,
                               const QString& filter) const {
    return withSuffix(QFileDialog::getSaveFileName(
                          window_, title, exportOffered(document_.filePath(), suffix), filter),
                      suffix);
}

std::optional<std::vector<int>> PageOutput::choosePages(const QString& title) const {
    const auto count = static_cast<int>(document_.pages().pages.size());
    // Read once, before the question opens, so that the page named in the text, the one on the
    // button and the one returned are the same.
    const int shown = std::clamp(shownPage_(), 0, count - 1);
    if (count == 1) {
        return std::vector<int>{0};
    }
    QMessageBox box(QMessageBox::Question, title,
                    QStringLiteral("Arkusz ma %1. Eksportować stronę %2, którą widać, czy "
                                   "wszystkie strony, każdą do osobnego pliku?")
                        .arg(counted(count, QStringLiteral("stronę"), QStringLiteral("strony"),
                                     QStringLiteral("stron")))
                        .arg(shown + 1),
                    QMessageBox::Cancel, window_);
    box.setInformativeText(QStringLiteral("Wszystkie strony dostaną numer po nazwie pliku: "
                                          "„lekcja-1”, „lekcja-2” …"));
    box.button(QMessageBox::Cancel)->setText(QStringLiteral("Anuluj"));
    QPushButton* one =
        box.addButton(QStringLiteral("Strona %1").arg(shown + 1), QMessageBox::AcceptRole);
    QPushButton* all = box.addButton(QStringLiteral("Wszystkie strony"), QMessageBox::AcceptRole);
    box.setDefaultButton(one);
    box.exec();
    // Both added buttons have the accept role, so the button clicked tells them apart, not the
    // result of exec. Anuluj, or closing the box, matches neither and ends as a cancel.
    if (box.clickedButton() == one) {
        return std::vector<int>{shown};
    }
    if (box.clickedButton() != all) {
        return std::nullopt;
    }
    std::vector<int> every(static_cast<std::size_t>(count));
    // Three pages give 0, 1, 2.
    std::iota(every.begin(), every.end(), 0);
    return every;
}

void PageOutput::writePictures(
    const QString& path, const std::vector<int>& pages,
    const std::function<std::optional<QString>(const QString&, int)>& write) {
    // It is the number of pages chosen that counts, not the worksheet's: one page picked out of
    // five goes to `path` itself, under the name typed.
    const bool numbered = pages.size() > 1;
    QStringList existing;
    if (numbered) {
        for (const int page : pages) {
            if (QFileInfo::exists(numberedPath(path, page))) {
                existing << QFileInfo(numberedPath(path, page)).fileName();
            }
        }
    }
    // The save dialog asked about the name typed; the numbered files beside it are asked
    // about here, before any is replaced.
    if (!existing.isEmpty()) {
        QMessageBox box(QMessageBox::Question, QStringLiteral("Eksport"),
                        QStringLiteral("Te pliki już istnieją: %1. Zastąpić je?")
                            .arg(existing.join(QStringLiteral(", "))),
                        QMessageBox::Yes | QMessageBox::Cancel, window_);
        box.button(QMessageBox::Yes)->setText(QStringLiteral("Zastąp"));
        box.button(QMessageBox::Cancel)->setText(QStringLiteral("Anuluj"));
        // Enter pressed without reading keeps the old files. Nothing has been written at this
        // point, so cancelling here leaves the folder untouched.
        box.setDefaultButton(QMessageBox::Cancel);
        if (box.exec() != QMessageBox::Yes) {
            return;
        }
    }
    // Pages are written in order, and those written before a failure stay on disk. After a failure
    // neither the folder is remembered nor success told.
    for (const int page : pages) {
        const QString target = numbered ? numberedPath(path, page) : path;
        if (const auto why = write(target, page)) {
            showFileFailure(window_, QStringLiteral("zapisać"), target, FileFailure{0, *why});
            return;
        }
    }
    if (numbered) {
        // The numbered case does the work of `exported` itself because its message names a range:
        // three pages of "lekcja.svg" are told as "lekcja-1.svg" … "lekcja-3.svg".
        QSettings().setValue(kExportFolderKey, QFileInfo(path).absolutePath());
        emit told(QStringLiteral("Wyeksportowano %1 do „%2” … „%3”.")
                      .arg(counted(static_cast<int>(pages.size()), QStringLiteral("stronę"),
                                   QStringLiteral("strony"), QStringLiteral("stron")),
                           QFileInfo(numberedPath(path, pages.front())).fileName(),
                           QFileInfo(numberedPath(path, pages.back())).fileName()));
    } else {
        exported(path);
    }
}

void PageOutput::exportSvg() {
    const QString title = QStringLiteral("Eksportuj do SVG");
    // The pages are settled before the file name, since the question says how names will be
    // numbered.
    const std::optional<std::vector<int>> pages = choosePages(title);
    if (!pages) {
        return;
    }
    const QString path =
        chooseFile(title, QStringLiteral(".svg"), QStringLiteral("Obraz SVG (*.svg)"));
    if (path.isEmpty()) {
        return;
    }
    const WorksheetPages& laid = document_.pages();
    // `laid` is captured by reference, which is enough because `writePictures` calls the function
    // only before it returns.
    writePictures(path, *pages, [&laid](const QString& target, int page) {
        return writeSvgFile(target, laid.pages[static_cast<std::size_t>(page)].svg);
    });
}

void PageOutput::exportPng() {
    // The resolution comes first, then the pages, then the file. It applies to every page of the
    // export.
    const std::optional<int> dpi = askPngResolution(window_);
    if (!dpi) {
        return;
    }
    const QString title = QStringLiteral("Eksportuj do PNG");
    const std::optional<std::vector<int>> pages = choosePages(title);
    if (!pages) {
        return;
    }
    const QString path =
        chooseFile(title, QStringLiteral(".png"), QStringLiteral("Obraz PNG (*.png)"));
    if (path.isEmpty()) {
        return;
    }
    const WorksheetPages& laid = document_.pages();
    writePictures(path, *pages, [&laid, dpi](const QString& target, int page) {
        return writePngFile(target, laid.pages[static_cast<std::size_t>(page)].svg, laid.size,
                            *dpi);
    });
}

void PageOutput::exportPdf() {
    const QString path = chooseFile(QStringLiteral("Eksportuj do PDF"), QStringLiteral(".pdf"),
                                    QStringLiteral("Dokument PDF (*.pdf)"));
    if (!path.isEmpty()) {
        exportPdfTo(path);
    }
}

// Asks nothing, so it also serves a caller that already has a path; `exportPdf` adds only the
// dialog. False means the failure has already been shown, and a caller need not report it again.
bool PageOutput::exportPdfTo(const QString& path) {
    const std::vector<std::string_view> pages = allPages(document_.pages());
    if (const auto why = writePdf(pages, path)) {
        showFileFailure(window_, QStringLiteral("zapisać"), path, FileFailure{0, *why});
        return false;
    }
    exported(path);
    return true;
}

void PageOutput::exported(const QString& path) {
    // Read back by `exportOffered` only for a worksheet without a file of its own; a saved one
    // always offers its own folder.
    QSettings().setValue(kExportFolderKey, QFileInfo(path).absolutePath());
    emit told(QStringLiteral("Wyeksportowano do „%1”.").arg(QFileInfo(path).fileName()));
}

void PageOutput::print() {
    QPrinter printer(QPrinter::HighResolution);
    // Set before the dialog opens, and handed on to `printPages` as the job's name.
    printer.setDocName(document_.displayName() + QStringLiteral(" — Tonvera Arkusze"));
    QPrintDialog dialog(&printer, window_);
    dialog.setWindowTitle(QStringLiteral("Drukuj"));
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    // Collected only after the user accepts. The dialog has by then put its choices into
    // `printer`, which `printPages` draws on. Success is silent here: unlike an export, a print
    // emits no `told`.
    const std::vector<std::string_view> pages = allPages(document_.pages());
    if (const auto why = printPages(pages, printer, printer.docName())) {
        QMessageBox::warning(window_, QStringLiteral("Drukuj"),
                             QStringLiteral("Nie udało się wydrukować arkusza: %1").arg(*why));
    }
}

} // namespace tonvera
