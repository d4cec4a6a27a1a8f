#pragma once
// The papers a worksheet is printed on, in one table: how a file's "paper:" line and --page
// type each one, how messages and menus name it, and its size. Every reader and writer of a
// paper takes it from here.

#include "common/ascii_case.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace tonvera {

enum class Paper { A4, Letter };

/// A sheet of paper in millimetres, upright.
struct PaperSize {
    double width;
    double height;
};

struct PaperRow {
    Paper paper;
    std::string_view word; ///< as files and command lines type it, whatever its case: "a4"
    std::string_view name; ///< as messages and menus name it: "A4"
    PaperSize size;
};

/// In the order of `Paper`, the order in which a menu offers them.
inline constexpr std::array<PaperRow, 2> kPapers = {{
    {Paper::A4, "a4", "A4", {210, 297}},
    {Paper::Letter, "letter", "Letter", {215.9, 279.4}},
}};

constexpr bool papersInOrder() {
    for (std::size_t i = 0; i < kPapers.size(); ++i) {
        if (static_cast<std::size_t>(kPapers[i].paper) != i) {
            return false;
        }
    }
    return true;
}
static_assert(papersInOrder(), "kPapers lists each paper at its own place");

[[nodiscard]] constexpr const PaperRow& paperRow(Paper paper) {
    return kPapers[static_cast<std::size_t>(paper)];
}

[[nodiscard]] constexpr PaperSize paperSize(Paper paper) { return paperRow(paper).size; }

/// "A4" or "Letter", as messages and menus name the paper.
[[nodiscard]] constexpr std::string_view paperName(Paper paper) { return paperRow(paper).name; }

/// "landscape" after a paper's word: the sheet turned on its side.
inline constexpr std::string_view kLandscapeWord = "landscape";

/// The paper and which way up it is printed.
struct PageSetup {
    Paper paper = Paper::A4;
    bool landscape = false;

    friend bool operator==(const PageSetup&, const PageSetup&) = default;
};

/// The sheet as it is printed: on its side, its width and height change places.
[[nodiscard]] constexpr PaperSize pageSize(PageSetup setup) {
    const PaperSize upright = paperSize(setup.paper);
    return setup.landscape ? PaperSize{upright.height, upright.width} : upright;
}

/// The paper whose word `typed` is, whatever its case, or nothing.
[[nodiscard]] constexpr std::optional<Paper> paperFromWord(std::string_view typed) {
    for (const PaperRow& row : kPapers) {
        if (equalIgnoringAsciiCase(typed, row.word)) {
            return row.paper;
        }
    }
    return std::nullopt;
}

} // namespace tonvera
