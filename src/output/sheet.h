#pragma once
// The scale sheet: four header lines taken from the window's labels, an empty line, the fret
// ruler and the tablature behind the string names. The export and the printout share it.

#include "model/sheet_labels.h"
#include "tablature.h"

#include <array>
#include <span>
#include <string>
#include <string_view>

namespace tonvera {

inline constexpr int kSheetLineCount = 12;
using SheetLines = std::array<std::string, kSheetLineCount>;

inline constexpr std::string_view kFretRuler =
    "     0     1     2     3     4     5     6     7     8     9     10    11    12";

[[nodiscard]] SheetLines sheetLines(const SheetLabels& labels, const TabLines& tabLines);

/// The lines joined, each followed by `lineEnd` (the last one too).
[[nodiscard]] std::string joinLines(std::span<const std::string> lines, std::string_view lineEnd);

} // namespace tonvera
