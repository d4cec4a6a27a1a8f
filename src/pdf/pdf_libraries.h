#pragma once
// librsvg and cairo, opened on demand: linked, they and the libraries they need (Pango,
// HarfBuzz, FreeType, gdk-pixbuf …) would be loaded and set up at every start of the program,
// for the rare moment a page is exported. Only their headers are used at build time.

#include "pdf_problem.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <librsvg/rsvg.h>

#include <variant>

namespace tonvera {

/// The few functions the export calls, held by value once opened.
struct PdfLibraries {
    decltype(&::cairo_pdf_surface_create_for_stream) pdfSurfaceCreateForStream;
    decltype(&::cairo_pdf_surface_set_metadata) pdfSurfaceSetMetadata;
    decltype(&::cairo_pdf_surface_set_size) pdfSurfaceSetSize;
    decltype(&::cairo_surface_status) surfaceStatus;
    decltype(&::cairo_surface_finish) surfaceFinish;
    decltype(&::cairo_surface_destroy) surfaceDestroy;
    decltype(&::cairo_create) create;
    decltype(&::cairo_status) status;
    decltype(&::cairo_show_page) showPage;
    decltype(&::cairo_destroy) destroy;
    decltype(&::cairo_status_to_string) statusToString;
    decltype(&::rsvg_handle_new_from_data) handleNewFromData;
    decltype(&::rsvg_handle_set_dpi) handleSetDpi;
    decltype(&::rsvg_handle_get_intrinsic_size_in_pixels) handleGetIntrinsicSizeInPixels;
    decltype(&::rsvg_handle_render_document) handleRenderDocument;
    decltype(&::g_object_unref) objectUnref;
    decltype(&::g_error_free) errorFree;
};

/// The libraries, opened the first time this is asked and kept open; or why they cannot be,
/// naming the Debian package that holds the one missing.
[[nodiscard]] const std::variant<PdfLibraries, PdfProblem>& pdfLibraries();

} // namespace tonvera
