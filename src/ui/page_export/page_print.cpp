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
    if (!bind(handle, "cupsPrintFile", c.printFile) ||
        !bind(handle, "cupsLastError", c.lastError) ||
        !bind(handle, "cupsLastErrorString", c.lastErrorString)) {
        return QStringLiteral("Biblioteka libcups.so.2 nie ma funkcji drukowania pliku.");
    }
    return c;
}

const std::variant<Cups, QString>& cups() {
    static const std::variant<Cups, QString> library = openCups();
    return library;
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
    const int job = c.printFile(queue.constData(), QFile::encodeName(pdf).constData(),
                                title.toUtf8().constData(), copies > 1 ? 1 : 0, &copiesOption);
    // CUPS has the file once the job is queued: the temporary copy may go.
    if (job == 0 || c.lastError() >= IPP_STATUS_ERROR_BAD_REQUEST) {
        return QStringLiteral("Drukarka „%1” nie przyjęła wydruku: %2")
            .arg(printer, QString::fromUtf8(c.lastErrorString()).simplified());
    }
    return std::nullopt;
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
