#include "worksheet_page.h"

#include "svg_writer.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <utility>
#include <vector>

namespace tonvera {

namespace {

// Millimetres, the page's origin at its top-left.
struct PageGeometry {
    double margin = 10;
    double titleFont = 7;
    double titleBaseline = 19;
    double nameFont = 4.2;
    double nameBaselineTitled = 31;
    double nameBaselineUntitled = 17;
    double nameLineFrom = 52; ///< the line to write on starts past the caption
    double nameToDiagrams = 5;
    double gap = 2;
    // A twelve-fret diagram comes out 160 mm wide and four of them fit under a title; its
    // lettering is then about 7 pt, as small as print should go.
    double largestScale = 0.2;
    // Diagrams are put side by side only down to this: mark letters of 5 pt.
    double smallestScale = 0.15;
};
inline constexpr PageGeometry kPage{};

constexpr std::string_view kSvgEnd = "</svg>\n";

double nameBaseline(bool titled) {
    return titled ? kPage.nameBaselineTitled : kPage.nameBaselineUntitled;
}

double diagramsTop(bool titled) { return nameBaseline(titled) + kPage.nameToDiagrams; }

/// The scale in four decimals: the writer's one decimal would change the size of everything.
void writeScale(std::string& out, double scale) {
    char buffer[16];
    out.append(
        buffer,
        std::to_chars(buffer, buffer + sizeof buffer, scale, std::chars_format::fixed, 4).ptr);
}

/// Diagrams share one scale and equal cells, filled row by row.
struct PagePlan {
    double scale = 0; ///< millimetres per diagram unit
    int columns = 0;
    int rows = 0;
    double cellWidth = 0; ///< millimetres
    double cellHeight = 0;

    [[nodiscard]] int capacity() const { return columns * rows; }
};

/// The plan at the largest scale that holds all the diagrams, or, when none does, the plan
/// that holds the most.
PagePlan planPage(PaperSize paper, std::span<const DiagramDrawing> drawings, bool titled) {
    double widest = 1;
    double tallest = 1;
    for (const DiagramDrawing& d : drawings) {
        const DiagramSize s = d.size();
        widest = std::max(widest, s.width);
        tallest = std::max(tallest, s.height);
    }
    const double contentWidth = paper.width - 2 * kPage.margin;
    const double contentHeight = paper.height - kPage.margin - diagramsTop(titled);
    const int wanted = static_cast<int>(drawings.size());
    PagePlan best;
    // Side by side the diagrams get smaller: one more column only while they stay readable.
    for (int columns = 1;; ++columns) {
        PagePlan plan;
        const double across = (contentWidth - (columns - 1) * kPage.gap) / (columns * widest);
        // Rounded down to what the document writes, so that a cell never grows past the page.
        plan.scale = std::floor(std::min(kPage.largestScale, across) * 1e4) / 1e4;
        if (columns > 1 && plan.scale < kPage.smallestScale) {
            return best;
        }
        plan.cellWidth = widest * plan.scale;
        plan.cellHeight = tallest * plan.scale;
        plan.columns = columns;
        plan.rows = static_cast<int>((contentHeight + kPage.gap) / (plan.cellHeight + kPage.gap));
        if (plan.capacity() > best.capacity()) {
            best = plan;
        }
        if (best.capacity() >= wanted) {
            return best;
        }
    }
}

} // namespace

WorksheetPage worksheetPage(Paper paper, std::string_view title,
                            std::span<const PageDiagram> diagrams) {
    const PaperSize size = paperSize(paper);
    std::vector<DiagramDrawing> drawings;
    drawings.reserve(diagrams.size());
    for (const PageDiagram& d : diagrams) {
        drawings.emplace_back(d.content, d.options);
    }
    const bool titled = !title.empty();
    const PagePlan plan = planPage(size, drawings, titled);
    if (static_cast<int>(diagrams.size()) > plan.capacity()) {
        return {.svg = {}, .capacity = plan.capacity(), .frame = {}, .diagrams = {}};
    }

    std::string out;
    out.reserve(1024 + diagrams.size() * 16384);
    SvgWriter w(out);
    w << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      << "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" << size.width
      << "mm\" height=\"" << size.height << "mm\" viewBox=\"0 0 " << size.width << ' '
      << size.height << "\" font-family=\"" << kDiagramFonts << "\">\n";
    const std::size_t bodyOffset = out.size();
    std::vector<PagePart> parts;
    parts.reserve(diagrams.size());
    w << "<title>";
    w.escaped(titled ? title : "Arkusz") << "</title>\n";
    w << "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n";
    if (titled) {
        w << "<text class=\"title\" x=\"" << size.width / 2 << "\" y=\"" << kPage.titleBaseline
          << "\" font-size=\"" << kPage.titleFont
          << "\" font-weight=\"bold\" text-anchor=\"middle\" fill=\"#1a1a1a\">";
        w.escaped(title) << "</text>\n";
    }
    const double nameY = nameBaseline(titled);
    w << "<g class=\"student\"><text x=\"" << kPage.margin << "\" y=\"" << nameY
      << "\" font-size=\"" << kPage.nameFont
      << "\" fill=\"#555555\">Imię i nazwisko:</text><line x1=\"" << kPage.nameLineFrom
      << "\" y1=\"" << nameY + 0.5 << "\" x2=\"" << size.width - kPage.margin << "\" y2=\""
      << nameY + 0.5 << "\" stroke=\"#555555\" stroke-width=\"0.3\"/></g>\n";

    std::string frame = out;
    const int used = std::min(plan.columns, static_cast<int>(diagrams.size()));
    const double rowWidth = used * plan.cellWidth + (used - 1) * kPage.gap;
    const double left = (size.width - rowWidth) / 2;
    for (std::size_t i = 0; i < diagrams.size(); ++i) {
        const int column = static_cast<int>(i) % plan.columns;
        const int row = static_cast<int>(i) / plan.columns;
        const double x = left + column * (plan.cellWidth + kPage.gap) +
                         (plan.cellWidth - drawings[i].size().width * plan.scale) / 2;
        const double y = diagramsTop(titled) + row * (plan.cellHeight + kPage.gap);
        const std::size_t groupStart = out.size();
        w << "<g class=\"diagram\" transform=\"translate(" << x << ' ' << y << ") scale(";
        writeScale(out, plan.scale);
        w << ")\">\n";
        drawings[i].appendTo(out);
        w << "</g>\n";
        const std::string_view group = std::string_view(out).substr(groupStart);
        parts.push_back({.svg = out.substr(0, bodyOffset).append(group).append(kSvgEnd),
                         .x = x,
                         .y = y,
                         .width = drawings[i].size().width * plan.scale,
                         .height = drawings[i].size().height * plan.scale});
    }
    w << kSvgEnd;
    frame += kSvgEnd;
    return {.svg = std::move(out),
            .capacity = plan.capacity(),
            .frame = std::move(frame),
            .diagrams = std::move(parts)};
}

} // namespace tonvera
