#pragma once
// A worksheet a teacher hands out: several neck diagrams on one A4 page, a title and a line
// for the student's name, as one SVG document measured in millimetres. Everything is drawn as
// vector shapes and text, so a PDF made from it prints sharp at any size.

#include "sheet.h"
#include "svg_diagram.h"

#include <span>
#include <string>
#include <string_view>

namespace tonvera {

struct PageDiagram {
    SheetLabels labels; ///< views: their texts outlive the page's drawing
    NoteFlags keyNotes{};
    DiagramOptions options;
};

/// Diagrams share one scale and equal cells, filled row by row.
struct PagePlan {
    double scale = 0; ///< millimetres per diagram unit
    int columns = 0;
    int rows = 0;
    double cellWidth = 0; ///< millimetres
    double cellHeight = 0;

    [[nodiscard]] int capacity() const { return columns * rows; }
};

/// The plan at the largest scale that holds all the diagrams of these sizes, or, when none
/// does, the plan that holds the most. A title takes a row of the page.
[[nodiscard]] PagePlan planA4Page(std::span<const DiagramSize> sizes, bool titled);

/// The page with `diagrams`, at most as many as their plan's capacity; an empty title leaves
/// the title row out.
[[nodiscard]] std::string a4Worksheet(std::string_view title,
                                      std::span<const PageDiagram> diagrams);

} // namespace tonvera
