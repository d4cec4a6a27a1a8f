#include "page_output.h"

#include "file_flow.h"
#include "file_names.h"
#include "page_images.h"
#include "png_resolution_dialog.h"
#include "worksheet_document.h"

#include "ui/page_export/page_pdf.h"
#include "ui/page_export/page_print.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QSettings>
#include <QStandardPaths>

namespace tonvera {

namespace {

const QString kExportFolderKey = QStringLiteral("exportFolder");

/// The file an export offers: the worksheet's own name with `suffix`, beside its file; a
/// worksheet never saved is "Bez nazwy", in the folder of the last export or in Documents.
QString exportOffered(const QString& worksheetPath, const QString& suffix) {
    if (!worksheetPath.isEmpty()) {
        const QFileInfo file(worksheetPath);
        return file.dir().filePath(file.completeBaseName() + suffix);
    }
    QString folder = QSettings().value(kExportFolderKey).toString();
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    }
    return QDir(folder).filePath(QStringLiteral("Bez nazwy") + suffix);
}

} // namespace

PageOutput::PageOutput(QWidget* window, const WorksheetDocument& document)
    : QObject(window), window_(window), document_(document) {}

QString PageOutput::chooseFile(const QString& title, const QString& suffix,
                               const QString& filter) const {
    return withSuffix(QFileDialog::getSaveFileName(
                          window_, title, exportOffered(document_.filePath(), suffix), filter),
                      suffix);
}

void PageOutput::exportSvg() {
    const QString path = chooseFile(QStringLiteral("Eksportuj do SVG"), QStringLiteral(".svg"),
                                    QStringLiteral("Obraz SVG (*.svg)"));
    if (path.isEmpty()) {
        return;
    }
    if (const auto why = writeSvgFile(path, document_.worksheet())) {
        showFileFailure(window_, QStringLiteral("zapisać"), path, FileFailure{0, *why});
        return;
    }
    exported(path);
}

void PageOutput::exportPng() {
    const std::optional<int> dpi = askPngResolution(window_);
    if (!dpi) {
        return;
    }
    const QString path = chooseFile(QStringLiteral("Eksportuj do PNG"), QStringLiteral(".png"),
                                    QStringLiteral("Obraz PNG (*.png)"));
    if (path.isEmpty()) {
        return;
    }
    if (const auto why = writePngFile(path, document_.worksheet(), *dpi)) {
        showFileFailure(window_, QStringLiteral("zapisać"), path, FileFailure{0, *why});
        return;
    }
    exported(path);
}

void PageOutput::exportPdf() {
    const QString path = chooseFile(QStringLiteral("Eksportuj do PDF"), QStringLiteral(".pdf"),
                                    QStringLiteral("Dokument PDF (*.pdf)"));
    if (!path.isEmpty()) {
        exportPdfTo(path);
    }
}

bool PageOutput::exportPdfTo(const QString& path) {
    if (const auto why = writePdf(document_.page().svg, path)) {
        showFileFailure(window_, QStringLiteral("zapisać"), path, FileFailure{0, *why});
        return false;
    }
    exported(path);
    return true;
}

void PageOutput::exported(const QString& path) {
    QSettings().setValue(kExportFolderKey, QFileInfo(path).absolutePath());
    emit told(QStringLiteral("Wyeksportowano do „%1”.").arg(QFileInfo(path).fileName()));
}

void PageOutput::print() {
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(document_.displayName() + QStringLiteral(" — Tonvera Arkusze"));
    QPrintDialog dialog(&printer, window_);
    dialog.setWindowTitle(QStringLiteral("Drukuj"));
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    if (const auto why = printPage(document_.page().svg, printer, printer.docName())) {
        QMessageBox::warning(window_, QStringLiteral("Drukuj"),
                             QStringLiteral("Nie udało się wydrukować arkusza: %1").arg(*why));
    }
}

} // namespace tonvera
