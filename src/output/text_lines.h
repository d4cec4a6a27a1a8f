#pragma once
// Text set on a page in lines that must not run past its edge. The page is drawn by other
// programs (Qt, librsvg), which measure with the font they find; here text is measured by an
// upper bound of its width in DejaVu Sans, the first of the page's fonts, so a line wrapped by
// it is never wider than it was given room for.

#include <string>
#include <string_view>
#include <vector>

namespace tonvera {

/// At least as wide as `text` (UTF-8) comes out set at `fontSize`, in the units of `fontSize`.
[[nodiscard]] double textWidthAtMost(std::string_view text, double fontSize);

/// `text` in lines at most `width` wide: broken between words, a word too long for a line of
/// its own broken between its letters; runs of spaces set as one. Empty text gives no line.
[[nodiscard]] std::vector<std::string> wrappedLines(std::string_view text, double fontSize,
                                                    double width);

} // namespace tonvera
