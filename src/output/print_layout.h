#pragma once
// How the printer's text device places lines on pages, in device units. The measuring is the
// caller's (a font on a printer); the placing is here, so it can be checked with made-up
// metrics.

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tonvera {

struct TextDeviceMetrics {
    /// Width of a UTF-8 text in the device's font.
    std::function<int(std::string_view)> textWidth;
    int textHeight = 0; ///< height of a drawn piece of text
    int cellHeight = 0; ///< character cell height: the advance of a line with nothing on it
};

struct PlacedText {
    int page = 0; ///< 0-based
    int x = 0;    ///< top-left corner of the text
    int y = 0;
    std::string text;
};

struct TextDeviceLayout {
    int pageCount = 0;
    std::vector<PlacedText> pieces;
};

/// Places each line, followed by a line break, from the top-left corner of the printable area:
/// a line with text advances by the text height plus 2, an empty line by the cell height; text
/// wider than the room to the right edge is cut after the last character that fits and goes on
/// on the next line; a page ends when the next line would come within twice the last line's
/// height of the bottom.
[[nodiscard]] TextDeviceLayout layoutTextLines(std::span<const std::string> lines,
                                               const TextDeviceMetrics& metrics, int pageWidth,
                                               int pageHeight);

} // namespace tonvera
