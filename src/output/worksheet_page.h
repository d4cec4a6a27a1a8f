#pragma once
// A worksheet a teacher hands out: several neck diagrams on one A4 or US Letter page, a title
// and a line for the student's name, as one SVG document measured in millimetres. Everything is
// drawn as vector shapes and text, so a PDF made from it prints sharp at any size.

#include "sheet.h"
#include "svg_diagram.h"

#include <span>
#include <string>
#include <string_view>

namespace tonvera {

enum class Paper { A4, Letter };

/// A sheet of paper in millimetres, upright.
struct PaperSize {
    double width;
    double height;
};

[[nodiscard]] constexpr PaperSize paperSize(Paper paper) {
    return paper == Paper::Letter ? PaperSize{215.9, 279.4} : PaperSize{210, 297};
}

struct PageDiagram {
    DiagramContent content;
    DiagramOptions options;
};

struct WorksheetPage {
    std::string svg;  ///< empty when the diagrams do not fit
    int capacity = 0; ///< how many diagrams of these sizes the page holds
};

/// The page with `diagrams`, when it holds them all; an empty title leaves the title row out,
/// and a title takes a row of the page.
[[nodiscard]] WorksheetPage worksheetPage(Paper paper, std::string_view title,
                                          std::span<const PageDiagram> diagrams);

} // namespace tonvera
