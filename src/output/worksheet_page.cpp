#include "worksheet_page.h"

#include "row_flow.h"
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
    // A twelve-fret diagram comes out 160 mm wide, its lettering about 7 pt: larger would only
    // take room from the others.
    double largestScale = 0.2;
    // Smaller than this the lettering would not survive a photocopy.
    double smallestText = 6 * 25.4 / 72; ///< 6 pt
    double smallestMark = 4;             ///< a note mark across
    double scaleStep = 1e-4;             ///< what the document writes of a scale
    double positionStep = 0.1;           ///< what the document writes of a position
};
inline constexpr PageGeometry kPage{};

constexpr std::string_view kSvgEnd = "</svg>\n";

double nameBaseline(bool titled) {
    return titled ? kPage.nameBaselineTitled : kPage.nameBaselineUntitled;
}

double diagramsTop(bool titled) { return nameBaseline(titled) + kPage.nameToDiagrams; }

/// The least scale that keeps every diagram legible, in the steps the document writes.
double smallestScale() {
    const double legible = std::max(kPage.smallestText / kDiagramSmallestFont,
                                    kPage.smallestMark / (2 * kDiagramMarkRadius));
    return std::ceil(legible / kPage.scaleStep) * kPage.scaleStep;
}

/// The scale in four decimals: the writer's one decimal would change the size of everything.
void writeScale(std::string& out, double scale) {
    char buffer[16];
    out.append(
        buffer,
        std::to_chars(buffer, buffer + sizeof buffer, scale, std::chars_format::fixed, 4).ptr);
}

/// The diagrams flowed in rows at one scale, the largest that places them all.
struct PagePlan {
    double scale = 0;           ///< millimetres per diagram unit
    std::vector<FlowBox> boxes; ///< on the page, one for each diagram placed
};

/// Where the diagrams may lie. Positions are written rounded to the nearest step, which moves
/// a box by half a step at most: the area keeps that much inside the margins.
FlowArea diagramsArea(PaperSize paper, bool titled) {
    return {.width = paper.width - 2 * kPage.margin - kPage.positionStep,
            .height = paper.height - kPage.margin - diagramsTop(titled) - kPage.positionStep,
            .gap = kPage.gap + kPage.positionStep};
}

std::vector<FlowBox> flowAt(double scale, std::span<const DiagramSize> sizes, FlowArea area) {
    std::vector<FlowSize> scaled;
    scaled.reserve(sizes.size());
    for (const DiagramSize& s : sizes) {
        scaled.push_back({.width = s.width * scale, .height = s.height * scale});
    }
    return flowIntoRows(scaled, area);
}

/// The plan at the largest scale that places all the diagrams, or, when even the smallest does
/// not, the diagrams it does place.
PagePlan planPage(PaperSize paper, std::span<const DiagramSize> sizes, bool titled) {
    const FlowArea area = diagramsArea(paper, titled);
    long smallest = std::lround(smallestScale() / kPage.scaleStep);
    // A neck too long to be read at the least legible scale on this paper (a lying neck past
    // fret 18 on A4) is still drawn, as large as the paper's width lets it: a worksheet that
    // printed it before prints it still, only smaller than the page's other rules would have it.
    double widest = 0;
    for (const DiagramSize& s : sizes) {
        widest = std::max(widest, s.width);
    }
    if (widest > 0) {
        smallest = std::min(smallest,
                            static_cast<long>(std::floor(area.width / widest / kPage.scaleStep)));
    }
    for (long step = std::lround(kPage.largestScale / kPage.scaleStep); step >= smallest; --step) {
        const double scale = static_cast<double>(step) * kPage.scaleStep;
        std::vector<FlowBox> boxes = flowAt(scale, sizes, area);
        if (boxes.size() == sizes.size() || step == smallest) {
            return {.scale = scale, .boxes = std::move(boxes)};
        }
    }
    return {};
}

double onPositionStep(double mm) {
    return std::round(mm / kPage.positionStep) * kPage.positionStep;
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
    std::vector<DiagramSize> sizes;
    sizes.reserve(drawings.size());
    for (const DiagramDrawing& d : drawings) {
        sizes.push_back(d.size());
    }
    const bool titled = !title.empty();
    const PagePlan plan = planPage(size, sizes, titled);
    if (plan.boxes.size() < diagrams.size()) {
        // How many of them, from the first, make a page: the one after is the one refused.
        std::size_t held = 0;
        while (held + 1 < sizes.size() &&
               planPage(size, std::span(sizes).first(held + 1), titled).boxes.size() == held + 1) {
            ++held;
        }
        return {.svg = {}, .capacity = static_cast<int>(held), .frame = {}, .diagrams = {}};
    }
    const int capacity = static_cast<int>(plan.boxes.size());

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
    // The area keeps half a position step inside the margins on every side.
    const double left = kPage.margin + kPage.positionStep / 2;
    const double top = diagramsTop(titled) + kPage.positionStep / 2;
    for (std::size_t i = 0; i < diagrams.size(); ++i) {
        const FlowBox& box = plan.boxes[i];
        const double x = onPositionStep(left + box.x);
        const double y = onPositionStep(top + box.y);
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
                         .width = box.width,
                         .height = box.height});
    }
    w << kSvgEnd;
    frame += kSvgEnd;
    return {.svg = std::move(out),
            .capacity = capacity,
            .frame = std::move(frame),
            .diagrams = std::move(parts)};
}

} // namespace tonvera
