/*
 * Finds and counts the diagrams among a worksheet's mixed items, and lays all the items out by
 * turning each, in order, into its page counterpart for worksheetPages.
 */
#include "worksheet.h"

#include "diagram_drawing.h"

#include <algorithm>

namespace tonvera {

const DiagramRequest* diagramAt(const Worksheet& worksheet, int index) {
    // Negative indexes are refused before the cast below could turn them into huge ones.
    if (index < 0 || index >= static_cast<int>(worksheet.items.size())) {
        return nullptr;
    }
    return std::get_if<DiagramRequest>(&worksheet.items[static_cast<std::size_t>(index)]);
}

int diagramCount(const Worksheet& worksheet) {
    return static_cast<int>(
        std::count_if(worksheet.items.begin(), worksheet.items.end(), [](const WorksheetItem& i) {
            return std::holds_alternative<DiagramRequest>(i);
        }));
}

WorksheetPages layOutWorksheet(const Worksheet& worksheet) {
    std::vector<PageItem> items;
    items.reserve(worksheet.items.size());
    for (const WorksheetItem& item : worksheet.items) {
        if (const auto* diagram = std::get_if<DiagramRequest>(&item)) {
            PageDiagram drawn = drawnDiagram(*diagram);
            // The request's caption replaces whatever the drawing came with, even when it is
            // empty.
            drawn.caption = diagram->caption;
            items.emplace_back(std::move(drawn));
        } else if (const auto* text = std::get_if<WorksheetText>(&item)) {
            items.emplace_back(PageParagraph{text->text});
        } else {
            // The variant has three alternatives, so only a page break is left.
            items.emplace_back(PageBreak{});
        }
    }
    return worksheetPages(worksheet.setup(), worksheet.title, items);
}

} // namespace tonvera
