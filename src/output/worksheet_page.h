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

/// One diagram of the page as a document of its own, the page's size, with where it lies on
/// the page, so that a view can draw it apart from the others and keep the rest as it was.
struct PagePart {
    std::string svg; ///< the page's SVG with this diagram alone on it
    double x = 0;    ///< its box on the page, in millimetres
    double y = 0;
    double width = 0;
    double height = 0;
};

struct WorksheetPage {
    std::string svg;                ///< the whole page; empty when the diagrams do not fit
    int capacity = 0;               ///< how many of the diagrams, from the first, the page holds
    std::string frame;              ///< the page's SVG around the diagrams: title, name line
    std::vector<PagePart> diagrams; ///< one for each diagram, in the page's order
};

/// The page with `diagrams`, when it holds them all; an empty title leaves the title row out.
/// The diagrams flow in rows in their order, all at one scale: the largest up to that of a
/// twelve-fret neck 160 mm wide, and never so small that lettering falls under 6 pt or a note
/// mark under 4 mm. When that smallest scale does not hold them all, the page is refused and
/// `capacity` says how many of them it holds.
[[nodiscard]] WorksheetPage worksheetPage(Paper paper, std::string_view title,
                                          std::span<const PageDiagram> diagrams);

} // namespace tonvera
