#pragma once
// A worksheet a teacher hands out: neck diagrams with their captions and paragraphs of text,
// flowed over as many A4 or US Letter pages as they need, a title and a line for the student's
// name on the first, as SVG documents measured in millimetres. Everything is drawn as vector
// shapes and text, so a PDF made from them prints sharp at any size.

#include "paper.h"
#include "sheet.h"
#include "svg_diagram.h"

#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tonvera {

struct PageDiagram {
    DiagramContent content;
    DiagramOptions options;
    std::string caption; ///< a short line under it; empty: none
};

/// A paragraph across the page's width, wrapped.
struct PageParagraph {
    std::string text;
};

/// The items after it start on a new page.
struct PageBreak {
    friend bool operator==(const PageBreak&, const PageBreak&) = default;
};

using PageItem = std::variant<PageDiagram, PageParagraph, PageBreak>;

/// One item of the page, or the part of a paragraph that a page holds, as a document of its
/// own, the page's size, with where it lies on the page, so that a view can draw it apart from
/// the others and keep the rest as it was.
struct PagePart {
    std::string svg; ///< the page's SVG with this part alone on it
    double x = 0;    ///< its box on the page, in millimetres
    double y = 0;
    double width = 0;
    double height = 0;
    int item = 0; ///< the item it draws, counted from 0 in the worksheet's order

    friend bool operator==(const PagePart&, const PagePart&) = default;
};

struct WorksheetPage {
    std::string svg;             ///< the whole page
    std::string frame;           ///< the page's SVG around its items: title, name line, number
    std::vector<PagePart> parts; ///< in the page's order

    friend bool operator==(const WorksheetPage&, const WorksheetPage&) = default;
};

struct WorksheetPages {
    PaperSize size;                   ///< of every page, in millimetres, as it is printed
    double scale = 0;                 ///< millimetres per unit of every diagram
    std::vector<WorksheetPage> pages; ///< at least one
};

/// Every item on pages of `setup`; an empty title leaves the title row out. The items flow in
/// rows in their order, a paragraph alone across its row, and go on on a next page when one is
/// full or a PageBreak says so. Every diagram is drawn at one scale, the largest that keeps the
/// fewest pages, up to that of a twelve-fret neck 160 mm wide, and never so small that lettering
/// falls under 6 pt or a note mark under 4 mm, unless the paper is too small for a diagram at
/// that size: then as large as the paper holds it. With more than one page each page's foot
/// reads "1/3".
[[nodiscard]] WorksheetPages worksheetPages(PageSetup setup, std::string_view title,
                                            std::span<const PageItem> items);

} // namespace tonvera
