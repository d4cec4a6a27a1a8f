#pragma once
// A worksheet: a title, its paper, and its items in their order (diagrams each with options of
// their own, paragraphs of text, page breaks), as a teacher keeps it in a file and the
// worksheet program edits it.

#include "diagram_request.h"

#include "output/worksheet_page.h"

#include <string>
#include <variant>
#include <vector>

namespace tonvera {

/// A paragraph across the page: "text: ..." in the file.
struct WorksheetText {
    std::string text; ///< as oneLineText keeps it, never empty

    friend bool operator==(const WorksheetText&, const WorksheetText&) = default;
};

/// A diagram, a paragraph, or "---": the items after it start a new page.
using WorksheetItem = std::variant<DiagramRequest, WorksheetText, PageBreak>;

struct Worksheet {
    std::string title; ///< empty: no title row
    Paper paper = Paper::A4;
    bool landscape = false;
    std::vector<WorksheetItem> items;

    [[nodiscard]] PageSetup setup() const { return {paper, landscape}; }

    friend bool operator==(const Worksheet&, const Worksheet&) = default;
};

/// The diagram that item `index` is, or null for another kind of item or an index out of range.
[[nodiscard]] const DiagramRequest* diagramAt(const Worksheet& worksheet, int index);

/// How many of the items are diagrams.
[[nodiscard]] int diagramCount(const Worksheet& worksheet);

/// Every item on its pages. Throws RequestError when a diagram cannot be drawn.
[[nodiscard]] WorksheetPages layOutWorksheet(const Worksheet& worksheet);

} // namespace tonvera
