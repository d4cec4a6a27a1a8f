#pragma once
// A page drawn as SVG, written as a PDF whose text stays text: Qt's SVG renderer turns every
// letter into outlines, which a reader cannot search or copy and a screen reader cannot read.
// librsvg draws the page into a cairo PDF instead, as rsvg-convert does. Both libraries are
// opened the first time a page is written, so a program that never exports pays nothing for
// them at start-up.

#include <QString>

#include <optional>
#include <span>
#include <string_view>

namespace tonvera {

/// Writes `pages` as one PDF at `path`, a PDF page for each SVG, exactly the size its width
/// and height give, its drawing vector and its text real text. The file is replaced only when
/// the whole PDF was written. Answers nothing on success, otherwise one line saying why nothing
/// was written, naming the Debian package when librsvg or cairo is missing.
[[nodiscard]] std::optional<QString> writePdf(std::span<const std::string_view> pages,
                                              const QString& path);

/// Writes the one page `svg` as writePdf does pages.
[[nodiscard]] inline std::optional<QString> writePdf(std::string_view svg, const QString& path) {
    return writePdf(std::span(&svg, 1), path);
}

} // namespace tonvera
