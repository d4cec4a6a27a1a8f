/*
 * Opens cairo and librsvg at run time and fills one table with the addresses of their functions.
 * pdfLibraries() runs open() on its first call and hands out the same result from then on. open()
 * needs both libraries before it looks up a single function, so a library that does not open and a
 * function that is not found give different reasons.
 */
#include "pdf_libraries.h"

#include "common/shared_library.h"

namespace tonvera {

namespace {

// Call it only for a library that is not open: the failure text is dereferenced without a check.
PdfProblem notOpened(const SharedLibrary& library, const char* package) {
    return {.why = PdfProblem::Why::LibraryMissing,
            .library = library.soname(),
            .package = package,
            .detail = *library.failure(),
            .page = 0};
}

std::variant<PdfLibraries, PdfProblem> open() {
    // Never closed: cairo and GLib keep global state that must outlive every surface.
    SharedLibrary cairo("libcairo.so.2");
    if (!cairo.isOpen()) {
        return notOpened(cairo, "libcairo2");
    }
    SharedLibrary rsvg("librsvg-2.so.2");
    if (!rsvg.isOpen()) {
        return notOpened(rsvg, "librsvg2-2");
    }
    PdfLibraries l{};
    cairo.bind("cairo_pdf_surface_create_for_stream", l.pdfSurfaceCreateForStream);
    cairo.bind("cairo_pdf_surface_set_metadata", l.pdfSurfaceSetMetadata);
    cairo.bind("cairo_pdf_surface_set_size", l.pdfSurfaceSetSize);
    cairo.bind("cairo_surface_status", l.surfaceStatus);
    cairo.bind("cairo_surface_finish", l.surfaceFinish);
    cairo.bind("cairo_surface_destroy", l.surfaceDestroy);
    cairo.bind("cairo_create", l.create);
    cairo.bind("cairo_status", l.status);
    cairo.bind("cairo_show_page", l.showPage);
    cairo.bind("cairo_destroy", l.destroy);
    cairo.bind("cairo_status_to_string", l.statusToString);
    rsvg.bind("rsvg_handle_new_from_data", l.handleNewFromData);
    rsvg.bind("rsvg_handle_set_dpi", l.handleSetDpi);
    rsvg.bind("rsvg_handle_get_intrinsic_size_in_pixels", l.handleGetIntrinsicSizeInPixels);
    rsvg.bind("rsvg_handle_render_document", l.handleRenderDocument);
    // GLib's two functions come with librsvg, which needs them: a handle's look-up also searches
    // the libraries it loaded.
    rsvg.bind("g_object_unref", l.objectUnref);
    rsvg.bind("g_error_free", l.errorFree);
    // The bind calls above are not checked one by one; a failure shows up here, before the table
    // is handed out. When both libraries have one, cairo's is reported.
    if (const auto& why = cairo.failure() ? cairo.failure() : rsvg.failure()) {
        return PdfProblem{.why = PdfProblem::Why::LibrariesTooOld,
                          .library = {},
                          .package = {},
                          .detail = *why,
                          .page = 0};
    }
    return l;
}

} // namespace

const std::variant<PdfLibraries, PdfProblem>& pdfLibraries() {
    // The static is set once, even with several threads asking at the same time. A failure is kept
    // like a success, so a package installed while the program runs is noticed only at its next
    // start.
    static const std::variant<PdfLibraries, PdfProblem> libraries = open();
    return libraries;
}

} // namespace tonvera
