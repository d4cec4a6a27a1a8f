#include "worksheet.h"

#include "diagram_drawing.h"

namespace tonvera {

namespace {

std::vector<PageDiagram> drawnDiagrams(const Worksheet& worksheet) {
    std::vector<PageDiagram> drawn;
    drawn.reserve(worksheet.diagrams.size());
    for (const DiagramRequest& request : worksheet.diagrams) {
        drawn.push_back(drawnDiagram(request));
    }
    return drawn;
}

} // namespace

std::string pageHolds(Paper paper, int capacity) {
    return (paper == Paper::A4 ? "an " : "a ") + std::string(paperName(paper)) + " page holds " +
           std::to_string(capacity) + " of these diagrams";
}

WorksheetPage layOutWorksheet(const Worksheet& worksheet) {
    return worksheetPage(worksheet.paper, worksheet.title, drawnDiagrams(worksheet));
}

WorksheetPage worksheetDrawing(const Worksheet& worksheet) {
    WorksheetPage page = layOutWorksheet(worksheet);
    if (page.svg.empty()) {
        throw requestError({.why = RequestProblem::Why::PageOverfull,
                            .paper = worksheet.paper,
                            .capacity = page.capacity,
                            .diagrams = static_cast<int>(worksheet.diagrams.size())});
    }
    return page;
}

std::string worksheetSvg(const Worksheet& worksheet) {
    return std::move(worksheetDrawing(worksheet).svg);
}

int worksheetCapacity(const Worksheet& worksheet) { return layOutWorksheet(worksheet).capacity; }

} // namespace tonvera
