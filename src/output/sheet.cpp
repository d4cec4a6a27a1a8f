/*
 * Builds the text sheet as a fixed array of lines, then joins such lines into one string with the
 * caller's line ending.
 */
#include "sheet.h"

namespace tonvera {

namespace {
std::string concat(std::string_view a, std::string_view b) {
    std::string s;
    s.reserve(a.size() + b.size());
    s.append(a).append(b);
    return s;
}
} // namespace

SheetLines sheetLines(const SheetLabels& labels, const TabLines& tabLines) {
    // Each header word is padded to 13 characters, so every value starts in one column.
    SheetLines lines = {
        concat("skala:       ", labels.scale),
        concat("tonacja:     ", labels.key),
        concat("interwały:   ", labels.intervals),
        concat("dźwięki:     ", labels.notes),
        std::string(),
        std::string(kFretRuler),
    };
    // Tablature starts at index 6, behind the lines set above, so more than six rows would run
    // past the array's twelve.
    for (std::size_t s = 0; s < tabLines.size(); ++s) {
        lines[6 + s] = concat(kStringNames[s], "  ") + tabLines[s];
    }
    return lines;
}

std::string joinLines(std::span<const std::string> lines, std::string_view lineEnd) {
    std::string text;
    // 80 bytes a line is only a guess; longer lines make the string grow.
    text.reserve(lines.size() * (80 + lineEnd.size()));
    for (const std::string& line : lines) {
        text.append(line).append(lineEnd);
    }
    return text;
}

} // namespace tonvera
