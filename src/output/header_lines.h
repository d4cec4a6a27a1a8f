#pragma once
// A diagram's header set into lines of a width: an upright neck is too narrow for the header's
// two rows. Text is measured without its font, by an estimate that errs wide.

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tonvera {

/// A run of header text: a grey caption, or a bold value that a script may find by its class.
struct HeaderRun {
    std::string text;
    bool value = false;
    std::string_view cls;
};
/// One line of an upright diagram's header, which the narrow neck makes wrap.
struct HeaderLine {
    std::vector<HeaderRun> runs;
    double font = 0;
    double baseline = 0; ///< the drawing's to set
    double width = 0;    ///< as estimated
};

/// A label of an upright header: its caption, then its value in one run or, for a name that
/// may break between its words, a run a word.
using HeaderPart = std::vector<HeaderRun>;

/// A text's advance in ems, taking each kind of character at about its widest in DejaVu Sans
/// Bold: a narrow drawing has no room to spare for a guess that runs short, and a row of
/// capitals and sharps ("C# D# F#") runs a quarter wider than the mean letter.
[[nodiscard]] double carefulEms(std::string_view text);

/// Sets `parts` into lines of at most `room`: as many labels on a line as it holds; a label
/// that no line holds on lines of its own, broken between its runs; a run that no line holds
/// in a smaller font.
void fillLines(std::vector<HeaderLine>& lines, std::span<const HeaderPart> parts, double font,
               double room);

} // namespace tonvera
