#pragma once
// Why a PDF was not made, as facts: each program words them in its own language (tonvera-sheet
// in English, the worksheet window in Polish).

#include <string>

namespace tonvera {

struct PdfProblem {
    enum class Why {
        LibraryMissing,  ///< `library` (Debian package `package`) would not open: `detail`
        LibrariesTooOld, ///< a function the export needs is missing: `detail`
        PageUnreadable,  ///< librsvg did not read a page: `detail`
        PageWithoutSize, ///< a page gives no width and height
        PageNotDrawn,    ///< librsvg did not draw a page: `detail`
        PdfNotMade,      ///< cairo failed: `detail`
    };
    Why why = Why::PdfNotMade;
    std::string library;
    std::string package;
    std::string detail;
    int page = 0; ///< counted from 1, for the reasons of one page
};

/// `problem` as tonvera-sheet says it, one line without a full stop.
[[nodiscard]] std::string pdfProblemInEnglish(const PdfProblem& problem);

} // namespace tonvera
