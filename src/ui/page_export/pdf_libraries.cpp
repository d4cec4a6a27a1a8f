/*
 * Opens cairo and librsvg at run time and gathers the functions the export needs into one table of
 * pointers. The first call of pdfLibraries() does the work, and its result, table or error text,
 * is kept until the program ends. A library installed after a failed attempt is therefore found
 * only after a restart.
 */
#include "pdf_libraries.h"

#include <dlfcn.h>

namespace tonvera {

namespace {

// The pointer type comes from the field being filled. Nothing checks it against the library, so
// the field's declared signature must match the real function.
template <class Function> bool bind(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

// dlerror() describes the latest failure and clears it, so this must run once, before any other dl
// call.
QString lastDlError() {
    const char* why = dlerror();
    return why != nullptr ? QString::fromLocal8Bit(why).simplified()
                          : QStringLiteral("nieznany błąd");
}

// Call it right after the failed dlopen(), whose error it picks up.
QString missing(const char* soname, const char* package) {
    return QStringLiteral("Nie można otworzyć biblioteki %1 (pakiet Debiana %2): %3")
        .arg(QLatin1String(soname), QLatin1String(package), lastDlError());
}

std::variant<PdfLibraries, QString> open() {
    // Never closed: cairo and GLib keep global state that must outlive every surface.
    void* cairo = dlopen("libcairo.so.2", RTLD_NOW | RTLD_LOCAL);
    if (cairo == nullptr) {
        return missing("libcairo.so.2", "libcairo2");
    }
    // RTLD_NOW resolves the library's undefined symbols here, so an unusable one fails at this
    // point and not in the middle of a drawing.
    void* rsvg = dlopen("librsvg-2.so.2", RTLD_NOW | RTLD_LOCAL);
    if (rsvg == nullptr) {
        return missing("librsvg-2.so.2", "librsvg2-2");
    }
    PdfLibraries l{};
    // GLib's two functions come with librsvg, which needs them: a handle's look-up also searches
    // the libraries it loaded.
    const bool complete =
        bind(cairo, "cairo_pdf_surface_create_for_stream", l.pdfSurfaceCreateForStream) &&
        bind(cairo, "cairo_pdf_surface_set_metadata", l.pdfSurfaceSetMetadata) &&
        bind(cairo, "cairo_surface_status", l.surfaceStatus) &&
        bind(cairo, "cairo_surface_finish", l.surfaceFinish) &&
        bind(cairo, "cairo_surface_destroy", l.surfaceDestroy) &&
        bind(cairo, "cairo_create", l.create) && bind(cairo, "cairo_status", l.status) &&
        bind(cairo, "cairo_show_page", l.showPage) && bind(cairo, "cairo_destroy", l.destroy) &&
        bind(cairo, "cairo_status_to_string", l.statusToString) &&
        bind(rsvg, "rsvg_handle_new_from_data", l.handleNewFromData) &&
        bind(rsvg, "rsvg_handle_set_dpi", l.handleSetDpi) &&
        bind(rsvg, "rsvg_handle_get_intrinsic_size_in_pixels", l.handleGetIntrinsicSizeInPixels) &&
        bind(rsvg, "rsvg_handle_render_document", l.handleRenderDocument) &&
        bind(rsvg, "g_object_unref", l.objectUnref) && bind(rsvg, "g_error_free", l.errorFree);
    // The && chain stops at the first name not found, so the error text is about that one. If
    // cairo lacks cairo_pdf_surface_set_metadata, no later name is looked up.
    if (!complete) {
        return QStringLiteral("Biblioteki librsvg-2.so.2 i libcairo.so.2 są zbyt stare do "
                              "eksportu PDF (potrzebne librsvg 2.52 i cairo 1.16): %1")
            .arg(lastDlError());
    }
    return l;
}

} // namespace

const std::variant<PdfLibraries, QString>& pdfLibraries() {
    // Initialised once even when several threads make the first call together: the others wait for
    // open() to finish.
    static const std::variant<PdfLibraries, QString> libraries = open();
    return libraries;
}

} // namespace tonvera
