#pragma once
// A worksheet: a title, a paper size and diagrams each with options of its own, as a teacher
// keeps it in a file and the worksheet program edits it.

#include "diagram_request.h"

#include "output/worksheet_page.h"

#include <string>
#include <vector>

namespace tonvera {

struct Worksheet {
    std::string title; ///< empty: no title row
    Paper paper = Paper::A4;
    std::vector<DiagramRequest> diagrams;

    friend bool operator==(const Worksheet&, const Worksheet&) = default;
};

/// "an A4 page holds 4 of these diagrams": what a message says of a full page.
[[nodiscard]] std::string pageHolds(Paper paper, int capacity);

/// The page as an SVG document. Throws RequestError when a diagram cannot be drawn, or the page
/// does not hold them all ("an A4 page holds 4 of these diagrams, got 5").
[[nodiscard]] std::string worksheetSvg(const Worksheet& worksheet);

/// The same page with where each diagram lies in it, for a view that redraws only what changed.
/// Throws as worksheetSvg does.
[[nodiscard]] WorksheetPage worksheetDrawing(const Worksheet& worksheet);

/// The page laid out once: its SVG is empty when it does not hold every diagram, and its
/// capacity says how many it would. Throws RequestError only for a diagram that cannot be drawn.
[[nodiscard]] WorksheetPage layOutWorksheet(const Worksheet& worksheet);

/// How many diagrams like these the page holds: a diagram may be added while this is more
/// than their number. Throws RequestError as worksheetSvg does for a diagram.
[[nodiscard]] int worksheetCapacity(const Worksheet& worksheet);

} // namespace tonvera
