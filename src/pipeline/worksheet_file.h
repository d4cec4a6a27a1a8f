#pragma once
// The worksheet file (.tonvera): UTF-8 text that a teacher can keep, mail and edit by hand.
//
//     tonvera-worksheet 2
//     title: Skale kościelne
//     paper: a4 landscape
//     # one line per item, diagrams in the command line's own words
//     Jońska A --frets 5..9 --labels intervals --caption "Pozycja 5"
//     text: Zagraj każdą pozycję w górę i w dół, 60 uderzeń na minutę.
//     ---
//     "Pentatoniczna moll" A --names polish --positions
//     --blank --frets 0..4
//
// The first line names the format and its version. "title:" and "paper:" (a4 or letter,
// either followed by "landscape") may follow, once each; every other line that is not empty
// and does not start with "#" is an item: "text:" a paragraph, "---" a new page, any other a
// diagram, a scale and a key with the options of --svg, or --blank with its own. A line with
// --positions is read as the diagrams of its positions (positions.h), and written as them.

#include "worksheet.h"

#include <string>
#include <string_view>
#include <vector>

namespace tonvera {

inline constexpr std::string_view kWorksheetMagic = "tonvera-worksheet";
/// The newest version this program reads: 2 added upright diagrams (--vertical), the boxes of
/// two notes per string (--two-per-string), captions, paragraphs, page breaks and landscape.
inline constexpr int kWorksheetVersion = 2;
inline constexpr std::string_view kWorksheetSuffix = ".tonvera";
inline constexpr std::string_view kTitleKey = "title:";
inline constexpr std::string_view kPaperKey = "paper:";
inline constexpr std::string_view kTextKey = "text:";
inline constexpr std::string_view kPageBreakLine = "---";
/// A page of items is a few hundred bytes; anything this large is not a worksheet, and is
/// refused before it is read whole.
inline constexpr std::size_t kMaxWorksheetBytes = 1 << 20;

/// Why a worksheet file was refused, and on which line (counted from 1).
struct WorksheetFileError {
    int line = 0;
    std::string reason;       ///< as tonvera-sheet says it
    RequestProblem problem{}; ///< the same as facts, for a program to say in its own words
};

/// The worksheet in `text`, whole and checked: every diagram can be drawn. Throws
/// WorksheetFileError for the first line that is wrong; nothing is half-read.
[[nodiscard]] Worksheet readWorksheet(std::string_view text);

/// The worksheet in `text`, every line read but nothing drawn: whether its diagrams draw is the
/// caller's to know. Throws WorksheetFileError for the first line that is wrong.
[[nodiscard]] Worksheet parseWorksheet(std::string_view text);

/// What could be taken from a worksheet file that does not read whole, and what could not.
struct SalvagedWorksheet {
    Worksheet worksheet; ///< every diagram drawable
    /// Lines that do not read, or diagrams that do not draw, in the order of the file.
    std::vector<WorksheetFileError> unreadLines;

    [[nodiscard]] bool whole() const { return unreadLines.empty(); }
};

/// As much of the worksheet in `text` as can be drawn: lines that do not read, and diagrams
/// that do not draw, are left out. Throws WorksheetFileError only when the first line is wrong
/// (not a worksheet, or one of a newer version), since then no line can be trusted.
[[nodiscard]] SalvagedWorksheet salvageWorksheet(std::string_view text);

/// The title as the file keeps it, and so as a worksheet holds it (oneLineText).
[[nodiscard]] std::string worksheetTitle(std::string_view typed);

/// The version `worksheet` is written as: the oldest that holds everything it uses, so that a
/// worksheet that uses nothing of version 2 still opens in a program that reads version 1 alone.
[[nodiscard]] int worksheetVersion(const Worksheet& worksheet);

/// The file that readWorksheet reads back to `worksheet`, its title as worksheetTitle keeps it.
[[nodiscard]] std::string worksheetText(const Worksheet& worksheet);

/// The words of one line as a shell would split them for the command line: spaces and tabs
/// between words; double quotes keep spaces, and a backslash inside them keeps a quote or a
/// backslash. Throws RequestError for an unclosed quote.
[[nodiscard]] std::vector<std::string> lineWords(std::string_view line);

} // namespace tonvera
