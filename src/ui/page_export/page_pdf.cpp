#include "page_pdf.h"

#include "pdf_libraries.h"

#include <QSaveFile>

#include <memory>
#include <string>

namespace tonvera {

namespace {

/// The PDF as cairo writes it, kept in memory until it is whole: only then is the file touched.
cairo_status_t appendToString(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

QString glibReason(const PdfLibraries& l, GError* error) {
    if (error == nullptr) {
        return QStringLiteral("nieznany błąd");
    }
    // librsvg's parse errors end in a line break; a reason is one line.
    const QString reason = QString::fromUtf8(error->message).simplified();
    l.errorFree(error);
    return reason;
}

QString cairoReason(const PdfLibraries& l, cairo_status_t status) {
    return QString::fromUtf8(l.statusToString(status));
}

/// The PDF of `svg`, or why it cannot be made.
std::variant<std::string, QString> renderPdf(const PdfLibraries& l, std::string_view svg) {
    GError* error = nullptr;
    RsvgHandle* raw =
        l.handleNewFromData(reinterpret_cast<const guint8*>(svg.data()), gsize(svg.size()), &error);
    if (raw == nullptr) {
        return QStringLiteral("Nie można odczytać strony: %1").arg(glibReason(l, error));
    }
    const auto unref = [&l](RsvgHandle* h) { l.objectUnref(h); };
    const std::unique_ptr<RsvgHandle, decltype(unref)> handle(raw, unref);
    // At 72 dots per inch librsvg's pixels are PDF points: 210 mm come out as 595.276 pt.
    l.handleSetDpi(handle.get(), 72.0);
    double width = 0;
    double height = 0;
    if (!l.handleGetIntrinsicSizeInPixels(handle.get(), &width, &height) || width <= 0 ||
        height <= 0) {
        return QStringLiteral("Strona nie podaje swojej szerokości i wysokości.");
    }

    std::string pdf;
    cairo_surface_t* surface = l.pdfSurfaceCreateForStream(appendToString, &pdf, width, height);
    const auto destroySurface = [&l](cairo_surface_t* s) { l.surfaceDestroy(s); };
    const std::unique_ptr<cairo_surface_t, decltype(destroySurface)> owned(surface, destroySurface);
    if (const cairo_status_t s = l.surfaceStatus(surface); s != CAIRO_STATUS_SUCCESS) {
        return QStringLiteral("Nie można utworzyć PDF: %1").arg(cairoReason(l, s));
    }
    l.pdfSurfaceSetMetadata(surface, CAIRO_PDF_METADATA_CREATOR, "Tonvera");
    cairo_t* cr = l.create(surface);
    const RsvgRectangle viewport{0, 0, width, height};
    const bool drawn = l.handleRenderDocument(handle.get(), cr, &viewport, &error) != FALSE;
    l.showPage(cr);
    const cairo_status_t drawing = l.status(cr);
    l.destroy(cr);
    if (!drawn) {
        return QStringLiteral("Nie można narysować strony: %1").arg(glibReason(l, error));
    }
    // Only finishing writes the fonts and the trailer, so only now does the stream hold a PDF.
    l.surfaceFinish(surface);
    if (const cairo_status_t s =
            drawing != CAIRO_STATUS_SUCCESS ? drawing : l.surfaceStatus(surface);
        s != CAIRO_STATUS_SUCCESS) {
        return QStringLiteral("Nie można utworzyć PDF: %1").arg(cairoReason(l, s));
    }
    return pdf;
}

} // namespace

std::optional<QString> writePdf(std::string_view svg, const QString& path) {
    const auto& libraries = pdfLibraries();
    if (const QString* reason = std::get_if<QString>(&libraries)) {
        return *reason;
    }
    const auto pdf = renderPdf(std::get<PdfLibraries>(libraries), svg);
    if (const QString* reason = std::get_if<QString>(&pdf)) {
        return *reason;
    }
    const std::string& bytes = std::get<std::string>(pdf);
    QSaveFile file(path);
    const auto failed = [&] {
        return QStringLiteral("Nie można zapisać pliku „%1”: %2").arg(path, file.errorString());
    };
    if (!file.open(QIODevice::WriteOnly)) {
        return failed();
    }
    if (file.write(bytes.data(), qint64(bytes.size())) != qint64(bytes.size()) || !file.commit()) {
        return failed();
    }
    return std::nullopt;
}

} // namespace tonvera
