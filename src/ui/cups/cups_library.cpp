/*
 * Opens libcups at run time, gathers the functions needed for printing in a table, and uses that
 * table to ask the scheduler about a print queue. The first call of cupsLibrary() does the opening
 * and later calls return the same result, so a failure also lasts until the program ends.
 * queueState() needs the table, so its caller must first check which alternative the variant
 * holds.
 */
#include "cups_library.h"

#include "common/shared_library.h"

namespace tonvera {

namespace {

constexpr const char* kCupsLibrary = "libcups.so.2";
constexpr const char* kCupsPackage = "libcups2";

std::variant<CupsLibrary, QString> openCups() {
    // Never closed: Qt's CUPS plugin may hold the same copy.
    SharedLibrary library(kCupsLibrary);
    if (!library.isOpen()) {
        return QStringLiteral("Nie można otworzyć biblioteki %1 (pakiet Debiana %2): %3")
            .arg(QLatin1String(kCupsLibrary), QLatin1String(kCupsPackage),
                 QString::fromLocal8Bit(*library.failure()));
    }
    CupsLibrary c{};
    library.bind("cupsPrintFile", c.printFile);
    library.bind("cupsLastError", c.lastError);
    library.bind("cupsLastErrorString", c.lastErrorString);
    library.bind("cupsDoRequest", c.doRequest);
    library.bind("httpAssembleURIf", c.assembleUri);
    library.bind("ippNewRequest", c.newRequest);
    library.bind("ippAddString", c.addString);
    library.bind("ippAddStrings", c.addStrings);
    library.bind("ippFindAttribute", c.findAttribute);
    library.bind("ippGetInteger", c.getInteger);
    library.bind("ippGetString", c.getString);
    library.bind("ippDelete", c.deleteMessage);
    if (library.failure()) {
        return QStringLiteral("Biblioteka %1 nie ma funkcji potrzebnych do drukowania.")
            .arg(QLatin1String(kCupsLibrary));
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
    // The count 2 must match the number of entries in kWanted.
    cups.addStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 2, nullptr,
                    kWanted);
    // cupsDoRequest() frees the request itself, whatever the outcome, so only the response is
    // deleted below.
    ipp_t* response = cups.doRequest(CUPS_HTTP_DEFAULT, request, "/");
    QueueState state;
    if (response == nullptr) {
        return state;
    }
    if (ipp_attribute_t* a = cups.findAttribute(response, "printer-state", IPP_TAG_ENUM)) {
        state.stopped = cups.getInteger(a, 0) == IPP_PSTATE_STOPPED;
    }
    if (ipp_attribute_t* a = cups.findAttribute(response, "printer-state-message", IPP_TAG_TEXT)) {
        // fromUtf8() copies the text, which belongs to the response and would not outlive
        // deleteMessage().
        state.message = QString::fromUtf8(cups.getString(a, 0, nullptr)).trimmed();
    }
    cups.deleteMessage(response);
    return state;
}

} // namespace tonvera
