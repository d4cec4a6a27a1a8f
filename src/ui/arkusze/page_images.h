#pragma once
// The page written out as a picture: the SVG exactly as tonvera-sheet draws it, or a PNG
// rendered from it at the resolution asked for. The page as a PDF, and printed, is
// ui/page_export's.

#include "pipeline/worksheet.h"

#include <QString>

#include <optional>

namespace tonvera {

/// Writes worksheetSvg(worksheet) to `path`, whole or not at all. The reason on failure.
[[nodiscard]] std::optional<QString> writeSvgFile(const QString& path, const Worksheet& worksheet);

/// Renders the page on white at `dpi` dots per inch into a PNG file at `path`.
[[nodiscard]] std::optional<QString> writePngFile(const QString& path, const Worksheet& worksheet,
                                                  int dpi);

} // namespace tonvera
