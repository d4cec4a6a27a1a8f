#pragma once
// A page written out as a picture: its SVG exactly as tonvera-sheet draws it, or a PNG
// rendered from it at the resolution asked for. The pages as a PDF, and printed, are
// ui/page_export's.

#include "output/paper.h"

#include <QString>

#include <optional>
#include <string_view>

namespace tonvera {

/// Writes the page `svg` to `path`, whole or not at all. The reason on failure.
[[nodiscard]] std::optional<QString> writeSvgFile(const QString& path, std::string_view svg);

/// Renders the page `svg`, `size` millimetres, on white at `dpi` dots per inch into a PNG
/// file at `path`.
[[nodiscard]] std::optional<QString> writePngFile(const QString& path, std::string_view svg,
                                                  PaperSize size, int dpi);

} // namespace tonvera
