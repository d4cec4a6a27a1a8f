#pragma once
// A worksheet a teacher hands out: several neck diagrams on one A4 or US Letter page, a title
// and a line for the student's name, as one SVG document measured in millimetres. Everything is
// drawn as vector shapes and text, so a PDF made from it prints sharp at any size.

#include "paper.h"
#include "sheet.h"
#include "svg_diagram.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tonvera {

struct PageDiagram {
    DiagramContent content;
    DiagramOptions options;
};

/// Where one diagram lies in the page's SVG text and on the page, so that a view can draw it
/// apart from the others and keep the rest as it was.
struct DiagramPlace {
    std::size_t offset = 0; ///< of its group in `svg`, from "<g class=\"diagram\"" ...
    std::size_t length = 0; ///< ... to the end of the group's line
    double x = 0;           ///< its box on the page, in millimetres
    double y = 0;
    double width = 0;
    double height = 0;
};

struct WorksheetPage {
    std::string svg;                  ///< empty when the diagrams do not fit
    int capacity = 0;                 ///< how many diagrams of these sizes the page holds
    std::size_t bodyOffset = 0;       ///< where the page's content starts, after the <svg> tag
    std::vector<DiagramPlace> places; ///< one for each diagram, in the page's order
};

/// The page with `diagrams`, when it holds them all; an empty title leaves the title row out,
/// and a title takes a row of the page.
[[nodiscard]] WorksheetPage worksheetPage(Paper paper, std::string_view title,
                                          std::span<const PageDiagram> diagrams);

} // namespace tonvera
