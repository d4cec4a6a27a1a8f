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

struct Worksheet {
    std::string svg;  ///< empty when the diagrams do not fit
    int capacity = 0; ///< how many diagrams of these sizes the page holds
};

/// The page with `diagrams`, when it holds them all; an empty title leaves the title row out,
/// and a title takes a row of the page.
[[nodiscard]] Worksheet a4Worksheet(std::string_view title, std::span<const PageDiagram> diagrams);

} // namespace tonvera
