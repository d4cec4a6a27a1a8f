#include "sheet_printer.h"

#include "command_errors.h"
#include "desktop_fonts.h"
#include "output/print_layout.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>

namespace tonvera {

void printSheet(QPrinter& printer, const SheetLines& lines) {
    printer.setDocName(QString());
    QPainter painter;
    if (!painter.begin(&printer)) {
        const QString name = printer.outputFileName().isEmpty() ? printer.printerName()
                                                                : printer.outputFileName();
        throw CommandError(QStringLiteral("Nie można rozpocząć drukowania na „%1”.").arg(name));
    }
    painter.setFont(consoleFont(8));
    const QFontMetrics fm = painter.fontMetrics();

    TextDeviceMetrics metrics;
    metrics.textWidth = [&fm](std::string_view text) {
        return fm.horizontalAdvance(
            QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    };
    metrics.textHeight = fm.height();
    metrics.cellHeight = fm.height();

    // The painter's origin is the top-left corner of the printable area.
    const QRect printable = printer.pageLayout().paintRectPixels(printer.resolution());
    const TextDeviceLayout layout =
        layoutTextLines(lines, metrics, printable.width(), printable.height());

    int page = 0;
    for (const PlacedText& piece : layout.pieces) {
        while (page < piece.page) {
            printer.newPage();
            ++page;
        }
        painter.drawText(QPoint(piece.x, piece.y + fm.ascent()),
                         QString::fromUtf8(piece.text.data(),
                                           static_cast<qsizetype>(piece.text.size())));
    }
    painter.end();
}

} // namespace tonvera
