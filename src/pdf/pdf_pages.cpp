/*
 * Turns SVG pages into one PDF held in a string. pdfOfPages() takes its functions from
 * pdfLibraries(), then reads, measures and draws page after page onto a single cairo surface,
 * whose output appendToString() collects. The surface is made at the first page, because it needs
 * that page's size, and finished after the last. The first failure ends the run with a PdfProblem
 * and no partial PDF; pdfProblemInEnglish() puts such a problem into words.
 */
#include "pdf_pages.h"

#include "pdf_libraries.h"

#include <memory>

namespace tonvera {

namespace {

/// The PDF as cairo writes it, kept in memory until it is whole: only then may a file be touched.
cairo_status_t appendToString(void* closure, const unsigned char* data, unsigned int length) {
    // The closure is the string whose address pdfOfPages() gave to the surface; cairo delivers the
    // PDF in pieces, so each is added at the end.
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

// Takes over `error` and frees it, so the caller must not use it afterwards. The message is copied
// first, because it belongs to the error.
std::string glibReason(const PdfLibraries& l, GError* error) {
    if (error == nullptr) {
        return "unknown error";
    }
    std::string reason = error->message;
    l.errorFree(error);
    // librsvg's parse errors end in a line break; a reason is one line.
    while (!reason.empty() && (reason.back() == '\n' || reason.back() == ' ')) {
        reason.pop_back();
    }
    // Breaks inside the message become spaces: "a\nb\n" ends as "a b".
    for (char& c : reason) {
        if (c == '\n') {
            c = ' ';
        }
    }
    return reason;
}

PdfProblem problem(PdfProblem::Why why, std::string detail, int page) {
    return {.why = why, .library = {}, .package = {}, .detail = std::move(detail), .page = page};
}

// Page 0 means the failure is not tied to one page, so its wording gets no page number.
PdfProblem cairoProblem(const PdfLibraries& l, cairo_status_t status) {
    return problem(PdfProblem::Why::PdfNotMade, l.statusToString(status), 0);
}

// The deleter carries the function table because g_object_unref is known only through it. The
// table lives in pdfLibraries()'s static, so the pointer outlasts every handle.
struct HandleUnref {
    const PdfLibraries* l;
    void operator()(RsvgHandle* h) const { l->objectUnref(h); }
};
using Handle = std::unique_ptr<RsvgHandle, HandleUnref>;

} // namespace

std::variant<std::string, PdfProblem> pdfOfPages(std::span<const std::string_view> pages) {
    const auto& libraries = pdfLibraries();
    if (const PdfProblem* why = std::get_if<PdfProblem>(&libraries)) {
        return *why;
    }
    const PdfLibraries& l = std::get<PdfLibraries>(libraries);

    // Declared before the surface, and so destroyed after it: on an early return, destroying the
    // surface may still write into this string.
    std::string pdf;
    const auto destroySurface = [&l](cairo_surface_t* s) { l.surfaceDestroy(s); };
    std::unique_ptr<cairo_surface_t, decltype(destroySurface)> surface(nullptr, destroySurface);
    for (std::size_t i = 0; i < pages.size(); ++i) {
        const int number = static_cast<int>(i) + 1;
        // GLib wants an error pointer that is null on entry. Each page starts with a fresh one,
        // and a call that sets it leads to a return.
        GError* error = nullptr;
        const std::string_view svg = pages[i];
        const Handle handle(l.handleNewFromData(reinterpret_cast<const guint8*>(svg.data()),
                                                gsize(svg.size()), &error),
                            HandleUnref{&l});
        if (!handle) {
            return problem(PdfProblem::Why::PageUnreadable, glibReason(l, error), number);
        }
        // At 72 dots per inch librsvg's pixels are PDF points: 210 mm come out as 595.276 pt.
        l.handleSetDpi(handle.get(), 72.0);
        double width = 0;
        double height = 0;
        // A size of zero or less is refused together with a missing one, before it can become the
        // size of a PDF page.
        if (!l.handleGetIntrinsicSizeInPixels(handle.get(), &width, &height) || width <= 0 ||
            height <= 0) {
            return problem(PdfProblem::Why::PageWithoutSize, {}, number);
        }
        if (!surface) {
            surface.reset(l.pdfSurfaceCreateForStream(appendToString, &pdf, width, height));
            if (const cairo_status_t s = l.surfaceStatus(surface.get());
                s != CAIRO_STATUS_SUCCESS) {
                return cairoProblem(l, s);
            }
            l.pdfSurfaceSetMetadata(surface.get(), CAIRO_PDF_METADATA_CREATOR, "Tonvera");
        } else {
            // Each page keeps its own paper: a landscape page after a portrait one.
            l.pdfSurfaceSetSize(surface.get(), width, height);
        }
        cairo_t* cr = l.create(surface.get());
        const RsvgRectangle viewport{0, 0, width, height};
        // The result is only noted here, so that the context is destroyed on every path before a
        // return.
        const bool drawn = l.handleRenderDocument(handle.get(), cr, &viewport, &error) != FALSE;
        // Ends the PDF page. The next page's size may be set only once this one is closed and
        // nothing is drawn on its successor.
        l.showPage(cr);
        const cairo_status_t drawing = l.status(cr);
        l.destroy(cr);
        // Asked before cairo's status, so that a failed drawing is reported with librsvg's reason
        // and the page's number.
        if (!drawn) {
            return problem(PdfProblem::Why::PageNotDrawn, glibReason(l, error), number);
        }
        if (drawing != CAIRO_STATUS_SUCCESS) {
            return cairoProblem(l, drawing);
        }
    }
    // Only an empty `pages` leaves no surface, since each page that passes the loop has made or
    // reused one.
    if (!surface) {
        return problem(PdfProblem::Why::PageWithoutSize, {}, 0);
    }
    // Only finishing writes the fonts and the trailer, so only now does the stream hold a PDF.
    l.surfaceFinish(surface.get());
    // Asked again because finishing writes output too, and can fail after every page was drawn
    // well.
    if (const cairo_status_t s = l.surfaceStatus(surface.get()); s != CAIRO_STATUS_SUCCESS) {
        return cairoProblem(l, s);
    }
    return pdf;
}

// A problem of the third page starts with "page 3: "; page 0 adds nothing.
std::string pdfProblemInEnglish(const PdfProblem& p) {
    const std::string page = p.page > 0 ? "page " + std::to_string(p.page) + ": " : "";
    switch (p.why) {
    case PdfProblem::Why::LibraryMissing:
        return "cannot open " + p.library + " (Debian package " + p.package + "): " + p.detail;
    case PdfProblem::Why::LibrariesTooOld:
        return "librsvg-2.so.2 and libcairo.so.2 are too old to make a PDF (librsvg 2.52 and "
               "cairo 1.16 are needed): " +
               p.detail;
    case PdfProblem::Why::PageUnreadable:
        return page + "cannot read the page: " + p.detail;
    case PdfProblem::Why::PageWithoutSize:
        return page + "the page gives no width and height";
    case PdfProblem::Why::PageNotDrawn:
        return page + "cannot draw the page: " + p.detail;
    case PdfProblem::Why::PdfNotMade:
        return "cannot make the PDF: " + p.detail;
    }
    // Every reason returns above; only a value outside the enum comes here.
    return "cannot make the PDF";
}

} // namespace tonvera
