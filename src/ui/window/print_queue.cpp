#include "print_queue.h"

#include "command_errors.h"

#include <cups/cups.h>
#include <dlfcn.h>

#include <memory>
#include <optional>

namespace tonvera {

namespace {

/// libcups, opened the first time a job is checked rather than linked. Linked, it and the
/// twenty-odd libraries it needs (GnuTLS, Kerberos, Avahi) were loaded and set up at every start,
/// which cost about a sixth of a bare Qt window's whole start, for the rare moment something is
/// printed. By then Qt's CUPS plugin has loaded libcups, so this opens that same copy, and its
/// last answer, kept per thread, is the one Qt's job left.
struct Cups {
    decltype(&::cupsLastError) lastError;
    decltype(&::cupsLastErrorString) lastErrorString;
    decltype(&::cupsDoRequest) doRequest;
    decltype(&::httpAssembleURIf) assembleUri;
    decltype(&::ippNewRequest) newRequest;
    decltype(&::ippAddString) addString;
    decltype(&::ippAddStrings) addStrings;
    decltype(&::ippFindAttribute) findAttribute;
    decltype(&::ippGetInteger) getInteger;
    decltype(&::ippGetString) getString;
    decltype(&::ippDelete) deleteMessage;
};

template <class Function> bool bind(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

/// Nothing when libcups cannot be opened: then Qt had no CUPS to hand a job to either.
std::optional<Cups> openCups() {
    // Never closed: Qt's plugin keeps using it.
    void* handle = dlopen("libcups.so.2", RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        return std::nullopt;
    }
    Cups c{};
    const bool complete =
        bind(handle, "cupsLastError", c.lastError) &&
        bind(handle, "cupsLastErrorString", c.lastErrorString) &&
        bind(handle, "cupsDoRequest", c.doRequest) &&
        bind(handle, "httpAssembleURIf", c.assembleUri) &&
        bind(handle, "ippNewRequest", c.newRequest) && bind(handle, "ippAddString", c.addString) &&
        bind(handle, "ippAddStrings", c.addStrings) &&
        bind(handle, "ippFindAttribute", c.findAttribute) &&
        bind(handle, "ippGetInteger", c.getInteger) && bind(handle, "ippGetString", c.getString) &&
        bind(handle, "ippDelete", c.deleteMessage);
    return complete ? std::optional<Cups>(c) : std::nullopt;
}

const Cups* cups() {
    static const std::optional<Cups> library = openCups();
    return library ? &*library : nullptr;
}

struct IppDeleter {
    void operator()(ipp_t* ipp) const { cups()->deleteMessage(ipp); }
};
using IppMessage = std::unique_ptr<ipp_t, IppDeleter>;

struct QueueState {
    bool stopped = false;
    QString message; ///< what the administrator or the driver said about it, if anything
};

/// The queue's state as the scheduler reports it now; a queue it cannot tell about counts as
/// running, since the job itself was accepted.
QueueState queueState(const Cups& cups, const QByteArray& queue) {
    char uri[HTTP_MAX_URI];
    cups.assembleUri(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", 0,
                     "/printers/%s", queue.constData());
    ipp_t* request = cups.newRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    cups.addString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    static const char* const kWanted[] = {"printer-state", "printer-state-message"};
    cups.addStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 2, nullptr,
                    kWanted);
    const IppMessage response(cups.doRequest(CUPS_HTTP_DEFAULT, request, "/"));
    QueueState state;
    if (!response) {
        return state;
    }
    if (ipp_attribute_t* a = cups.findAttribute(response.get(), "printer-state", IPP_TAG_ENUM)) {
        state.stopped = cups.getInteger(a, 0) == IPP_PSTATE_STOPPED;
    }
    if (ipp_attribute_t* a =
            cups.findAttribute(response.get(), "printer-state-message", IPP_TAG_TEXT)) {
        state.message = QString::fromUtf8(cups.getString(a, 0, nullptr)).trimmed();
    }
    return state;
}

} // namespace

void checkJobQueued(const QString& printer) {
    const Cups* library = cups();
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
