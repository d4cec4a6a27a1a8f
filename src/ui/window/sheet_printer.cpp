#include "sheet_printer.h"

#include "command_errors.h"
#include "desktop_fonts.h"
#include "output/print_layout.h"
#include "print_queue.h"
#include "sheet_file.h"

#include <QBuffer>
#include <QFontMetrics>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

namespace tonvera {

namespace {

/// Starts painting on `device`, or ends the command naming `destination`.
void beginOn(QPainter& painter, QPagedPaintDevice& device, const QString& destination) {
    if (!painter.begin(&device)) {
        throw CommandError(
            QStringLiteral("Nie można rozpocząć drukowania na „%1”.").arg(destination));
    }
}

/// Draws the sheet on the pages of `device`, whose printable area is `printable` (in the
/// device's pixels); the painter's origin is the top-left corner of that area. A page that
/// cannot be started ends the command naming `destination`.
void drawSheet(QPainter& painter, QPagedPaintDevice& device, const QRect& printable,
               const SheetLines& lines, const QString& destination) {
    painter.setFont(consoleFont(8));
    const QFontMetrics fm = painter.fontMetrics();

    TextDeviceMetrics metrics;
    metrics.textWidth = [&fm](std::string_view text) {
        return fm.horizontalAdvance(
            QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    };
    metrics.textHeight = fm.height();
    metrics.cellHeight = fm.height();

    const TextDeviceLayout layout =
        layoutTextLines(lines, metrics, printable.width(), printable.height());

    int page = 0;
    for (const PlacedText& piece : layout.pieces) {
        while (page < piece.page) {
            if (!device.newPage()) {
                throw CommandError(
                    QStringLiteral("Nie można rozpocząć nowej strony wydruku na „%1”.")
                        .arg(destination));
            }
            ++page;
        }
        painter.drawText(
            QPoint(piece.x, piece.y + fm.ascent()),
            QString::fromUtf8(piece.text.data(), static_cast<qsizetype>(piece.text.size())));
    }
}

/// A printout to a file is the user's file, written like the exported sheet: the PDF is made
/// in memory with the printer's page set-up and reaches the file only as a whole, so a full
/// disk or a file that cannot be written ends in the error box and leaves an older file as
/// it was. QPrinter would write the file itself and keep quiet about a failed write.
void printSheetToFile(const QPrinter& printer, const SheetLines& lines) {
    const QString path = printer.outputFileName();
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&pdf);
        writer.setPdfVersion(printer.pdfVersion());
        writer.setCreator(printer.creator());
        writer.setTitle(printer.docName());
        writer.setResolution(printer.resolution());
        writer.setPageLayout(printer.pageLayout());
        QPainter painter;
        beginOn(painter, writer, path);
        drawSheet(painter, writer, printer.pageLayout().paintRectPixels(printer.resolution()),
                  lines, path);
        if (!painter.end()) {
            failSavingSheet(path, QStringLiteral("Nie można dokończyć dokumentu PDF."));
        }
    }
    writeSheetFile(path, pdf.data());
}

} // namespace

void printSheet(QPrinter& printer, const SheetLines& lines) {
    printer.setDocName(QString());
    if (!printer.outputFileName().isEmpty()) {
        printSheetToFile(printer, lines);
        return;
    }
    const QString name = printer.printerName();
    QPainter painter;
    beginOn(painter, printer, name);
    try {
        drawSheet(painter, printer, printer.pageLayout().paintRectPixels(printer.resolution()),
                  lines, name);
    } catch (...) {
        // Half a sheet is not handed to the printer.
        printer.abort();
        throw;
    }
    // Ending the painter hands the job to the print system.
    if (!painter.end() || printer.printerState() == QPrinter::Error ||
        printer.printerState() == QPrinter::Aborted) {
        throw CommandError(QStringLiteral("Nie można dokończyć drukowania na „%1”.").arg(name));
    }
    if (printer.outputFormat() == QPrinter::NativeFormat) {
        checkJobQueued(name);
    }
}

} // namespace tonvera
