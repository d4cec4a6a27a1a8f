#include "page_print.h"

#include "page_pdf.h"

#include "ui/cups/cups_library.h"

#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>

namespace tonvera {

namespace {

/// Why `queue` only holds its jobs, or nothing when it prints or the scheduler cannot tell.
std::optional<QString> queueStopped(const CupsLibrary& c, const QByteArray& queue,
                                    const QString& printer) {
    const QueueState state = queueState(c, queue);
    if (!state.stopped) {
        return std::nullopt;
    }
    QString reason = QStringLiteral("Drukarka „%1” jest zatrzymana: wydruk czeka w jej kolejce i "
                                    "zostanie wydrukowany dopiero po jej wznowieniu.")
                         .arg(printer);
    // The administrator's word says why, and for how long.
    const QString message = state.message.simplified();
    if (!message.isEmpty()) {
        reason += QLatin1Char(' ') + message;
    }
    return reason;
}

std::optional<QString> printOnQueue(std::span<const std::string_view> pages, const QString& printer,
                                    int copies, const QString& title) {
    if (printer.isEmpty()) {
        return QStringLiteral("Nie wybrano drukarki.");
    }
    const auto& library = cupsLibrary();
    if (const QString* reason = std::get_if<QString>(&library)) {
        return *reason;
    }
    const CupsLibrary& c = std::get<CupsLibrary>(library);
    QTemporaryDir dir;
    if (!dir.isValid()) {
        return QStringLiteral("Nie można utworzyć pliku tymczasowego wydruku: %1")
            .arg(dir.errorString());
    }
    const QString pdf = dir.filePath(QStringLiteral("page.pdf"));
    if (std::optional<QString> reason = writePdf(pages, pdf)) {
        return reason;
    }
    // The scheduler knows queues only; an instance ("queue/instance") is the client's options.
    const QByteArray queue = printer.section(QLatin1Char('/'), 0, 0).toUtf8();
    const QByteArray copiesText = QByteArray::number(copies);
    cups_option_t copiesOption{const_cast<char*>("copies"), const_cast<char*>(copiesText.data())};
    // cupsPrintFile has sent the file once it answers, so the temporary copy may go after.
    const int job = c.printFile(queue.constData(), QFile::encodeName(pdf).constData(),
                                title.toUtf8().constData(), copies > 1 ? 1 : 0, &copiesOption);
    // Read before anything else talks to CUPS on this thread and replaces the answer.
    if (job == 0 || c.lastError() >= IPP_STATUS_ERROR_BAD_REQUEST) {
        return QStringLiteral("Drukarka „%1” nie przyjęła wydruku: %2")
            .arg(printer, QString::fromUtf8(c.lastErrorString()).simplified());
    }
    // A stopped queue takes the job and only holds it: the user would wait for a page that
    // does not come.
    return queueStopped(c, queue, printer);
}

} // namespace

std::optional<QString> printPages(std::span<const std::string_view> pages, const QPrinter& printer,
                                  const QString& title) {
    if (printer.outputFormat() == QPrinter::PdfFormat) {
        if (printer.outputFileName().isEmpty()) {
            return QStringLiteral("Nie podano pliku, do którego drukować.");
        }
        return writePdf(pages, printer.outputFileName());
    }
    return printOnQueue(pages, printer.printerName(), printer.copyCount(), title);
}

} // namespace tonvera
