#include "print_queue.h"

#include "command_errors.h"

#include <cups/cups.h>

#include <memory>

namespace tonvera {

namespace {

struct IppDeleter {
    void operator()(ipp_t* ipp) const { ippDelete(ipp); }
};
using IppMessage = std::unique_ptr<ipp_t, IppDeleter>;

struct QueueState {
    bool stopped = false;
    QString message; ///< what the administrator or the driver said about it, if anything
};

/// The queue's state as the scheduler reports it now; a queue it cannot tell about counts as
/// running, since the job itself was accepted.
QueueState queueState(const QByteArray& queue) {
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", 0,
                     "/printers/%s", queue.constData());
    ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    static const char* const kWanted[] = {"printer-state", "printer-state-message"};
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 2, nullptr,
                  kWanted);
    const IppMessage response(cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/"));
    QueueState state;
    if (!response) {
        return state;
    }
    if (ipp_attribute_t* a = ippFindAttribute(response.get(), "printer-state", IPP_TAG_ENUM)) {
        state.stopped = ippGetInteger(a, 0) == IPP_PSTATE_STOPPED;
    }
    if (ipp_attribute_t* a =
            ippFindAttribute(response.get(), "printer-state-message", IPP_TAG_TEXT)) {
        state.message = QString::fromUtf8(ippGetString(a, 0, nullptr)).trimmed();
    }
    return state;
}

} // namespace

void checkJobQueued(const QString& printer) {
    // Read before anything else talks to CUPS on this thread and replaces the answer.
    const ipp_status_t answer = cupsLastError();
    const QString reason = QString::fromUtf8(cupsLastErrorString());
    // A printer name may carry an instance ("queue/instance"); the queue is the part before it.
    const QueueState state = queueState(printer.section(QLatin1Char('/'), 0, 0).toUtf8());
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
