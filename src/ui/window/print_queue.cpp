#include "print_queue.h"

#include "command_errors.h"

#include "ui/cups/cups_library.h"

namespace tonvera {

void checkJobQueued(const QString& printer) {
    // Without libcups Qt had no CUPS to hand a job to either.
    const auto* library = std::get_if<CupsLibrary>(&cupsLibrary());
    if (library == nullptr) {
        return;
    }
    // Read before anything else talks to CUPS on this thread and replaces the answer.
    const ipp_status_t answer = library->lastError();
    const QString reason = QString::fromUtf8(library->lastErrorString());
    // A printer name may carry an instance ("queue/instance"); the queue is the part before it.
    const QueueState state = queueState(*library, printer.section(QLatin1Char('/'), 0, 0).toUtf8());
    if (answer >= IPP_STATUS_ERROR_BAD_REQUEST) {
        QString text = QStringLiteral("Nie można wydrukować skali na drukarce „%1”.\n\n%2")
                           .arg(printer, reason);
        // The administrator's word on a queue that refuses jobs says why, and for how long.
        if (!state.message.isEmpty()) {
            text += QStringLiteral("\n") + state.message;
        }
        throw CommandError(text);
    }
    if (state.stopped) {
        QString text = QStringLiteral("Drukarka „%1” jest zatrzymana: wydruk czeka w jej kolejce "
                                      "i zostanie wydrukowany dopiero po jej wznowieniu.")
                           .arg(printer);
        if (!state.message.isEmpty()) {
            text += QStringLiteral("\n\n") + state.message;
        }
        throw CommandError(text);
    }
}

} // namespace tonvera
