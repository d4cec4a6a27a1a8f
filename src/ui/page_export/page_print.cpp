#include "page_print.h"

#include "page_pdf.h"

#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>

#include <cups/cups.h>
#include <dlfcn.h>

namespace tonvera {

namespace {

/// libcups, opened when a page is first printed, as the scale window opens it: linked, it and
/// the libraries it needs (GnuTLS, Kerberos, Avahi) would be set up at every start.
struct Cups {
    decltype(&::cupsPrintFile) printFile;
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

std::variant<Cups, QString> openCups() {
    // Never closed: Qt's CUPS plugin may hold the same copy.
    void* handle = dlopen("libcups.so.2", RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        const char* why = dlerror();
        return QStringLiteral("Nie można otworzyć biblioteki libcups.so.2 (pakiet Debiana "
                              "libcups2): %1")
            .arg(QString::fromLocal8Bit(why != nullptr ? why : "nieznany błąd").simplified());
    }
    Cups c{};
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

const std::variant<Cups, QString>& cups() {
    static const std::variant<Cups, QString> library = openCups();
    return library;
}

/// Why `queue` only holds its jobs, or nothing when it prints or the scheduler cannot tell.
std::optional<QString> queueStopped(const Cups& c, const QByteArray& queue,
                                    const QString& printer) {
    char uri[HTTP_MAX_URI];
    c.assembleUri(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", 0,
                  "/printers/%s", queue.constData());
    ipp_t* request = c.newRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    c.addString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    static const char* const kWanted[] = {"printer-state", "printer-state-message"};
    c.addStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 2, nullptr,
                 kWanted);
    ipp_t* response = c.doRequest(CUPS_HTTP_DEFAULT, request, "/");
    if (response == nullptr) {
        return std::nullopt;
    }
    std::optional<QString> reason;
    ipp_attribute_t* state = c.findAttribute(response, "printer-state", IPP_TAG_ENUM);
    if (state != nullptr && c.getInteger(state, 0) == IPP_PSTATE_STOPPED) {
        reason = QStringLiteral("Drukarka „%1” jest zatrzymana: wydruk czeka w jej kolejce i "
                                "zostanie wydrukowany dopiero po jej wznowieniu.")
                     .arg(printer);
        // The administrator's word says why, and for how long.
        if (ipp_attribute_t* m = c.findAttribute(response, "printer-state-message", IPP_TAG_TEXT)) {
            const QString message = QString::fromUtf8(c.getString(m, 0, nullptr)).simplified();
            if (!message.isEmpty()) {
                *reason += QLatin1Char(' ') + message;
            }
        }
    }
    c.deleteMessage(response);
    return reason;
}

std::optional<QString> printOnQueue(std::string_view svg, const QString& printer, int copies,
                                    const QString& title) {
    if (printer.isEmpty()) {
        return QStringLiteral("Nie wybrano drukarki.");
    }
    const auto& library = cups();
    if (const QString* reason = std::get_if<QString>(&library)) {
        return *reason;
    }
    const Cups& c = std::get<Cups>(library);
    QTemporaryDir dir;
    if (!dir.isValid()) {
        return QStringLiteral("Nie można utworzyć pliku tymczasowego wydruku: %1")
            .arg(dir.errorString());
    }
    const QString pdf = dir.filePath(QStringLiteral("page.pdf"));
    if (std::optional<QString> reason = writePdf(svg, pdf)) {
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

std::optional<QString> printPage(std::string_view svg, const QPrinter& printer,
                                 const QString& title) {
    if (printer.outputFormat() == QPrinter::PdfFormat) {
        if (printer.outputFileName().isEmpty()) {
            return QStringLiteral("Nie podano pliku, do którego drukować.");
        }
        return writePdf(svg, printer.outputFileName());
    }
    return printOnQueue(svg, printer.printerName(), printer.copyCount(), title);
}

} // namespace tonvera
