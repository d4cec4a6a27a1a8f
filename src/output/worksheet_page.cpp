#include "worksheet_page.h"

#include "row_flow.h"
#include "svg_writer.h"
#include "text_lines.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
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
    double nameToItems = 5;
    double gap = 2;
    double textFont = 4.2; ///< a paragraph's, about 12 pt
    double textLeading = 1.35;
    double captionFont = 3.5; ///< about 10 pt
    double captionLeading = 1.25;
    double captionGap = 1;        ///< between a diagram and its caption
    double captionNarrowest = 30; ///< a caption under a narrow diagram may be this wide
    double ascent = 0.8;          ///< of the font size, from a line's top to its baseline
    double footFont = 3.5;
    double footFromBottom = 5;
    // A twelve-fret diagram comes out 160 mm wide, its lettering about 7 pt: larger would only
    // take room from the others.
    double largestScale = 0.2;
    // Smaller than this the lettering would not survive a photocopy.
    double smallestText = 6 * 25.4 / 72; ///< 6 pt
    double smallestMark = 4;             ///< a note mark across
    double scaleStep = 1e-4;             ///< what the document writes of a scale
    long coarseSteps = 50;               ///< the scale is searched this many steps at a time first
    double positionStep = 0.1;           ///< what the document writes of a position
};
inline constexpr PageGeometry kPage{};

constexpr std::string_view kSvgEnd = "</svg>\n";
constexpr std::string_view kInk = "#1a1a1a";

double nameBaseline(bool titled) {
    return titled ? kPage.nameBaselineTitled : kPage.nameBaselineUntitled;
}

/// Where a page's items may lie. Positions are written rounded to the nearest step, which moves
/// a box by half a step at most: the area keeps that much inside the margins.
struct ItemsArea {
    double top = 0;
    FlowArea flow;
};

ItemsArea itemsArea(PaperSize paper, bool firstPage, bool titled) {
    const double top = firstPage ? nameBaseline(titled) + kPage.nameToItems : kPage.margin;
    return {.top = top,
            .flow = {.width = paper.width - 2 * kPage.margin - kPage.positionStep,
                     .height = paper.height - kPage.margin - top - kPage.positionStep,
                     .gap = kPage.gap + kPage.positionStep}};
}

/// The least scale that keeps every diagram legible, in the steps the document writes.
long smallestLegibleStep() {
    const double legible = std::max(kPage.smallestText / kDiagramSmallestFont,
                                    kPage.smallestMark / (2 * kDiagramMarkRadius));
    return std::lround(std::ceil(legible / kPage.scaleStep));
}

double stepScale(long step) { return static_cast<double>(step) * kPage.scaleStep; }

/// The scale in four decimals: the writer's one decimal would change the size of everything.
void writeScale(std::string& out, double scale) {
    char buffer[16];
    out.append(
        buffer,
        std::to_chars(buffer, buffer + sizeof buffer, scale, std::chars_format::fixed, 4).ptr);
}

double onPositionStep(double mm) {
    return std::round(mm / kPage.positionStep) * kPage.positionStep;
}

double captionLineHeight() { return kPage.captionFont * kPage.captionLeading; }
double textLineHeight() { return kPage.textFont * kPage.textLeading; }

/// What flows: a diagram with its caption, a paragraph's lines that a page holds, or a break.
struct Unit {
    enum class Kind { Diagram, Text, Break } kind = Kind::Break;
    int item = 0;
    std::size_t drawing = 0;        ///< a diagram's, in the page's drawings
    std::vector<std::string> lines; ///< a paragraph's part
};

/// A diagram with its caption at one scale.
struct MeasuredDiagram {
    FlowSize size;
    double diagramWidth = 0;
    double diagramHeight = 0;
    std::vector<std::string> caption;
};

MeasuredDiagram measured(const DiagramSize& diagram, std::string_view caption, double scale,
                         double areaWidth) {
    MeasuredDiagram m{.size = {},
                      .diagramWidth = diagram.width * scale,
                      .diagramHeight = diagram.height * scale,
                      .caption = {}};
    m.size = {m.diagramWidth, m.diagramHeight};
    if (caption.empty()) {
        return m;
    }
    const double room = std::min(areaWidth, std::max(m.diagramWidth, kPage.captionNarrowest));
    m.caption = wrappedLines(caption, kPage.captionFont, room);
    for (const std::string& line : m.caption) {
        m.size.width = std::max(m.size.width, textWidthAtMost(line, kPage.captionFont));
    }
    m.size.width = std::min(m.size.width, areaWidth);
    m.size.height += kPage.captionGap + captionLineHeight() * static_cast<double>(m.caption.size());
    return m;
}

/// The units laid out on pages, each placed unit's index with its box.
using Placed = std::vector<std::pair<std::size_t, FlowBox>>;

class Layout {
public:
    Layout(PaperSize paper, bool titled, std::span<const PageItem> items,
           std::span<const DiagramSize> sizes)
        : paper_(paper), titled_(titled), items_(items), sizes_(sizes) {
        const FlowArea rest = itemsArea(paper, false, titled).flow;
        const auto linesPerPage = std::max<std::size_t>(
            1, static_cast<std::size_t>(std::floor((rest.height + 1e-9) / textLineHeight())));
        std::size_t drawing = 0;
        for (std::size_t i = 0; i < items.size(); ++i) {
            const int item = static_cast<int>(i);
            if (std::holds_alternative<PageDiagram>(items[i])) {
                units_.push_back(
                    {.kind = Unit::Kind::Diagram, .item = item, .drawing = drawing++, .lines = {}});
            } else if (const auto* text = std::get_if<PageParagraph>(&items[i])) {
                const std::vector<std::string> lines =
                    wrappedLines(text->text, kPage.textFont, rest.width);
                for (std::size_t from = 0; from < lines.size(); from += linesPerPage) {
                    const auto end =
                        static_cast<std::ptrdiff_t>(std::min(lines.size(), from + linesPerPage));
                    units_.push_back({.kind = Unit::Kind::Text,
                                      .item = item,
                                      .drawing = 0,
                                      .lines = {lines.begin() + static_cast<std::ptrdiff_t>(from),
                                                lines.begin() + end}});
                }
            } else {
                units_.push_back(
                    {.kind = Unit::Kind::Break, .item = item, .drawing = 0, .lines = {}});
            }
        }
    }

    [[nodiscard]] const std::vector<Unit>& units() const { return units_; }

    [[nodiscard]] std::string_view caption(const Unit& unit) const {
        return std::get<PageDiagram>(items_[static_cast<std::size_t>(unit.item)]).caption;
    }

    [[nodiscard]] MeasuredDiagram measuredAt(const Unit& unit, double scale) const {
        return measured(sizes_[unit.drawing], caption(unit), scale, areaWidth());
    }

    [[nodiscard]] double areaWidth() const { return itemsArea(paper_, false, titled_).flow.width; }

    /// The largest scale at which every diagram with its caption fits an empty page.
    [[nodiscard]] long fittingStep() const {
        long step = std::numeric_limits<long>::max();
        const FlowArea rest = itemsArea(paper_, false, titled_).flow;
        for (const Unit& unit : units_) {
            if (unit.kind != Unit::Kind::Diagram) {
                continue;
            }
            const DiagramSize& s = sizes_[unit.drawing];
            // The caption is at its tallest when it wraps at its narrowest.
            const MeasuredDiagram narrowest = measured({0, 0}, caption(unit), 0, rest.width);
            const double height = rest.height - narrowest.size.height;
            if (s.width > 0) {
                step = std::min(
                    step, static_cast<long>(std::floor(rest.width / s.width / kPage.scaleStep)));
            }
            if (s.height > 0 && height > 0) {
                step = std::min(step,
                                static_cast<long>(std::floor(height / s.height / kPage.scaleStep)));
            }
        }
        return std::max(step, 1L);
    }

    /// The least scale of the search: the legible one, or less where a diagram would not fit
    /// an empty page at it.
    [[nodiscard]] long smallestStep() const {
        return std::min(smallestLegibleStep(), fittingStep());
    }

    /// The largest scale of the search: nothing larger than a page, nor than kPage allows.
    [[nodiscard]] long largestStep() const {
        return std::min(std::lround(kPage.largestScale / kPage.scaleStep), fittingStep());
    }

    /// The units on pages at `scale`.
    [[nodiscard]] std::vector<Placed> pagesAt(double scale) const {
        std::vector<FlowSize> sizes;
        sizes.reserve(units_.size());
        const double width = areaWidth();
        for (const Unit& unit : units_) {
            switch (unit.kind) {
            case Unit::Kind::Diagram:
                sizes.push_back(measuredAt(unit, scale).size);
                break;
            case Unit::Kind::Text:
                sizes.push_back({width, textLineHeight() * static_cast<double>(unit.lines.size())});
                break;
            case Unit::Kind::Break:
                sizes.push_back({});
                break;
            }
        }
        std::vector<Placed> pages(1);
        std::size_t next = 0;
        while (next < units_.size()) {
            if (units_[next].kind == Unit::Kind::Break) {
                // A break on a page that holds nothing yet would only leave it blank.
                if (!pages.back().empty()) {
                    pages.emplace_back();
                }
                ++next;
                continue;
            }
            std::size_t end = next;
            while (end < units_.size() && units_[end].kind != Unit::Kind::Break) {
                ++end;
            }
            const FlowArea area = itemsArea(paper_, pages.size() == 1, titled_).flow;
            std::vector<FlowBox> boxes =
                flowIntoRows(std::span(sizes).subspan(next, end - next), area);
            if (boxes.empty()) {
                if (!pages.back().empty() || pages.size() == 1) {
                    pages.emplace_back(); // it fits an empty page below no title
                    continue;
                }
                // Nothing the scale allows is larger than an empty page; should it ever be,
                // the item is still drawn rather than lost.
                boxes.push_back(
                    {.x = 0, .y = 0, .width = sizes[next].width, .height = sizes[next].height});
            }
            for (const FlowBox& box : boxes) {
                pages.back().emplace_back(next++, box);
            }
            if (next < end) {
                pages.emplace_back();
            }
        }
        if (pages.size() > 1 && pages.back().empty()) {
            pages.pop_back(); // a break after the last item
        }
        return pages;
    }

private:
    PaperSize paper_;
    bool titled_;
    std::span<const PageItem> items_;
    std::span<const DiagramSize> sizes_;
    std::vector<Unit> units_;
};

/// The largest scale, down to `smallest`, that lays the units on no more pages than `smallest`
/// does; a coarse search first, then step by step within the last coarse step.
std::pair<long, std::vector<Placed>> chosenScale(const Layout& layout) {
    const long smallest = layout.smallestStep();
    const long largest = std::max(smallest, layout.largestStep());
    std::vector<Placed> found = layout.pagesAt(stepScale(smallest));
    const std::size_t pageCount = found.size();
    long coarse = smallest;
    for (long step = largest; step > smallest; step -= kPage.coarseSteps) {
        if (std::vector<Placed> pages = layout.pagesAt(stepScale(step));
            pages.size() <= pageCount) {
            coarse = step;
            found = std::move(pages);
            break;
        }
    }
    for (long step = std::min(largest, coarse + kPage.coarseSteps - 1); step > coarse; --step) {
        std::vector<Placed> pages = layout.pagesAt(stepScale(step));
        if (pages.size() <= pageCount) {
            return {step, std::move(pages)};
        }
    }
    return {coarse, std::move(found)};
}

void writeLines(SvgWriter& w, const std::vector<std::string>& lines, double x, double top,
                double lineHeight, double font) {
    for (std::size_t k = 0; k < lines.size(); ++k) {
        w << "<text x=\"" << x << "\" y=\""
          << top + lineHeight * static_cast<double>(k) + font * kPage.ascent << "\">";
        w.escaped(lines[k]) << "</text>";
    }
}

} // namespace

WorksheetPages worksheetPages(PageSetup setup, std::string_view title,
                              std::span<const PageItem> items) {
    const PaperSize size = pageSize(setup);
    std::vector<DiagramDrawing> drawings;
    std::vector<DiagramSize> sizes;
    for (const PageItem& item : items) {
        if (const auto* d = std::get_if<PageDiagram>(&item)) {
            drawings.emplace_back(d->content, d->options);
            sizes.push_back(drawings.back().size());
        }
    }
    const bool titled = !title.empty();
    const Layout layout(size, titled, items, sizes);
    auto [step, placed] = chosenScale(layout);
    const double scale = stepScale(step);

    WorksheetPages result{.size = size, .scale = scale, .pages = {}};
    for (std::size_t p = 0; p < placed.size(); ++p) {
        std::string out;
        SvgWriter w(out);
        w << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
          << "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" << size.width
          << "mm\" height=\"" << size.height << "mm\" viewBox=\"0 0 " << size.width << ' '
          << size.height << "\" font-family=\"" << kDiagramFonts << "\">\n";
        const std::size_t bodyOffset = out.size();
        w << "<title>";
        w.escaped(titled ? title : "Arkusz") << "</title>\n";
        w << "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n";
        const bool first = p == 0;
        if (first && titled) {
            w << "<text class=\"title\" x=\"" << size.width / 2 << "\" y=\"" << kPage.titleBaseline
              << "\" font-size=\"" << kPage.titleFont
              << "\" font-weight=\"bold\" text-anchor=\"middle\" fill=\"" << kInk << "\">";
            w.escaped(title) << "</text>\n";
        }
        if (first) {
            const double nameY = nameBaseline(titled);
            w << "<g class=\"student\"><text x=\"" << kPage.margin << "\" y=\"" << nameY
              << "\" font-size=\"" << kPage.nameFont
              << "\" fill=\"#555555\">Imię i nazwisko:</text><line x1=\"" << kPage.nameLineFrom
              << "\" y1=\"" << nameY + 0.5 << "\" x2=\"" << size.width - kPage.margin << "\" y2=\""
              << nameY + 0.5 << "\" stroke=\"#555555\" stroke-width=\"0.3\"/></g>\n";
        }
        if (placed.size() > 1) {
            w << "<text class=\"page-number\" x=\"" << size.width / 2 << "\" y=\""
              << size.height - kPage.footFromBottom << "\" font-size=\"" << kPage.footFont
              << "\" text-anchor=\"middle\" fill=\"#555555\">" << static_cast<int>(p + 1) << '/'
              << static_cast<int>(placed.size()) << "</text>\n";
        }
        WorksheetPage page;
        page.frame = out;
        page.frame += kSvgEnd;
        // The area keeps half a position step inside the margins on every side.
        const ItemsArea area = itemsArea(size, first, titled);
        const double left = kPage.margin + kPage.positionStep / 2;
        const double top = area.top + kPage.positionStep / 2;
        for (const auto& [index, box] : placed[p]) {
            const Unit& unit = layout.units()[index];
            const double x = onPositionStep(left + box.x);
            const double y = onPositionStep(top + box.y);
            const std::size_t groupStart = out.size();
            if (unit.kind == Unit::Kind::Diagram) {
                const MeasuredDiagram m = layout.measuredAt(unit, scale);
                w << "<g class=\"diagram\" transform=\"translate("
                  << onPositionStep(x + (box.width - m.diagramWidth) / 2) << ' ' << y << ") scale(";
                writeScale(out, scale);
                w << ")\">\n";
                drawings[unit.drawing].appendTo(out);
                w << "</g>\n";
                if (!m.caption.empty()) {
                    w << "<g class=\"caption\" font-size=\"" << kPage.captionFont
                      << "\" text-anchor=\"middle\" fill=\"" << kInk << "\">";
                    writeLines(w, m.caption, x + box.width / 2,
                               y + m.diagramHeight + kPage.captionGap, captionLineHeight(),
                               kPage.captionFont);
                    w << "</g>\n";
                }
            } else {
                w << "<g class=\"text\" font-size=\"" << kPage.textFont << "\" fill=\"" << kInk
                  << "\">";
                writeLines(w, unit.lines, x, y, textLineHeight(), kPage.textFont);
                w << "</g>\n";
            }
            const std::string_view group = std::string_view(out).substr(groupStart);
            page.parts.push_back({.svg = out.substr(0, bodyOffset).append(group).append(kSvgEnd),
                                  .x = x,
                                  .y = y,
                                  .width = box.width,
                                  .height = box.height,
                                  .item = unit.item});
        }
        w << kSvgEnd;
        page.svg = std::move(out);
        result.pages.push_back(std::move(page));
    }
    return result;
}

} // namespace tonvera
