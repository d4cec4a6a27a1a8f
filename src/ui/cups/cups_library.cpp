#include "cups_library.h"

#include <dlfcn.h>

namespace tonvera {

namespace {

template <class Function> bool bind(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

std::variant<CupsLibrary, QString> openCups() {
    // Never closed: Qt's CUPS plugin may hold the same copy.
    void* handle = dlopen("libcups.so.2", RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        const char* why = dlerror();
        return QStringLiteral("Nie można otworzyć biblioteki libcups.so.2 (pakiet Debiana "
                              "libcups2): %1")
            .arg(QString::fromLocal8Bit(why != nullptr ? why : "nieznany błąd").simplified());
    }
    CupsLibrary c{};
    const bool complete =
        bind(handle, "cupsPrintFile", c.printFile) && bind(handle, "cupsLastError", c.lastError) &&
        bind(handle, "cupsLastErrorString", c.lastErrorString) &&
        bind(handle, "cupsDoRequest", c.doRequest) &&
        bind(handle, "httpAssembleURIf", c.assembleUri) &&
        bind(handle, "ippNewRequest", c.newRequest) && bind(handle, "ippAddString", c.addString) &&
        bind(handle, "ippAddStrings", c.addStrings) &&
        bind(handle, "ippFindAttribute", c.findAttribute) &&
        bind(handle, "ippGetInteger", c.getInteger) && bind(handle, "ippGetString", c.getString) &&
        bind(handle, "ippDelete", c.deleteMessage);
    if (!complete) {
        return QStringLiteral("Biblioteka libcups.so.2 nie ma funkcji potrzebnych do drukowania.");
    }
    return c;
}

} // namespace

const std::variant<CupsLibrary, QString>& cupsLibrary() {
    static const std::variant<CupsLibrary, QString> library = openCups();
    return library;
}

QueueState queueState(const CupsLibrary& cups, const QByteArray& queue) {
    char uri[HTTP_MAX_URI];
    cups.assembleUri(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", 0,
                     "/printers/%s", queue.constData());
    ipp_t* request = cups.newRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    cups.addString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    static const char* const kWanted[] = {"printer-state", "printer-state-message"};
    cups.addStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 2, nullptr,
                    kWanted);
    ipp_t* response = cups.doRequest(CUPS_HTTP_DEFAULT, request, "/");
    QueueState state;
    if (response == nullptr) {
        return state;
    }
    if (ipp_attribute_t* a = cups.findAttribute(response, "printer-state", IPP_TAG_ENUM)) {
        state.stopped = cups.getInteger(a, 0) == IPP_PSTATE_STOPPED;
    }
    if (ipp_attribute_t* a = cups.findAttribute(response, "printer-state-message", IPP_TAG_TEXT)) {
        state.message = QString::fromUtf8(cups.getString(a, 0, nullptr)).trimmed();
    }
    cups.deleteMessage(response);
    return state;
}

} // namespace tonvera
