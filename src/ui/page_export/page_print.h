#pragma once
// Printing a page drawn as SVG without losing its text: Qt's print engine would paint the page
// through its SVG renderer and send outlines. The page goes out as the PDF of page_pdf.h
// instead: into the file when the printer prints to a PDF file, or to CUPS as the job itself.

#include <QString>

#include <optional>
#include <span>
#include <string_view>

class QPrinter;

namespace tonvera {

/// Prints `pages` (SVG, one a page) on `printer` as a print dialog left it: to its output file when
/// its output format is PDF, otherwise as a job named `title` on its CUPS queue, with its number of
/// copies. Answers nothing once the file is written or a queue that prints has accepted the
/// job; otherwise one line saying why nothing was printed, or that the job waits on a stopped
/// queue.
[[nodiscard]] std::optional<QString> printPages(std::span<const std::string_view> pages,
                                                const QPrinter& printer, const QString& title);

/// Prints the one page `svg` as printPages does pages.
[[nodiscard]] inline std::optional<QString> printPage(std::string_view svg, const QPrinter& printer,
                                                      const QString& title) {
    return printPages(std::span(&svg, 1), printer, title);
}

} // namespace tonvera
