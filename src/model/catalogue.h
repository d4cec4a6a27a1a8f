#pragma once
// The 62 scales, in the order and with the separators and column breaks of the "Skala" menu.
// This table is the only copy of the catalogue: the model, the menu and the command-line tool
// all read it.
//
// The menu keeps three captions as first designed, though books spell those names otherwise;
// whatever is printed (a diagram, a page, a worksheet file) names the scale as books do.

#include "notes.h"

#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string_view>

namespace tonvera {

constexpr ScaleSteps semitones(std::initializer_list<int> members) {
    ScaleSteps bits = 0;
    for (int m : members) {
        bits = static_cast<ScaleSteps>(bits | (1u << m));
    }
    return bits;
}

[[nodiscard]] constexpr StepFlags toFlags(ScaleSteps bits) {
    StepFlags flags{};
    for (std::size_t i = 0; i < flags.size(); ++i) {
        flags[i] = static_cast<std::uint8_t>((bits >> i) & 1u);
    }
    return flags;
}

enum class MenuRowKind : std::uint8_t {
    Scale,       ///< a scale item s<number>
    Separator,   ///< a separator bar N<number>
    ColumnBreak, ///< the next item starts a new column, without a bar
};

struct MenuRow {
    MenuRowKind kind;
    int number;               ///< the N of s<N> or N<N>; 0 for a column break
    std::string_view caption; ///< UTF-8; empty for separators and breaks
    ScaleSteps pattern;
    std::string_view bookSpelling{}; ///< where the caption misspells the name; else empty
};

namespace detail {
constexpr MenuRow scale(int n, std::string_view caption, std::initializer_list<int> members) {
    return {MenuRowKind::Scale, n, caption, semitones(members)};
}
constexpr MenuRow misspeltScale(int n, std::string_view caption, std::string_view bookSpelling,
                                std::initializer_list<int> members) {
    return {MenuRowKind::Scale, n, caption, semitones(members), bookSpelling};
}
constexpr MenuRow separator(int n) { return {MenuRowKind::Separator, n, {}, 0}; }
constexpr MenuRow columnBreak() { return {MenuRowKind::ColumnBreak, 0, {}, 0}; }
} // namespace detail

// clang-format off
inline constexpr std::array kScaleMenu = {
    detail::scale(51, "Dur", {0, 4, 7}),
    detail::scale(52, "Moll", {0, 3, 7}),
    detail::separator(5),
    detail::scale(1, "Jońska", {0, 2, 4, 5, 7, 9, 11}),
    detail::scale(2, "Dorycka", {0, 2, 3, 5, 7, 9, 10}),
    detail::scale(3, "Frygijska", {0, 1, 3, 5, 7, 8, 10}),
    detail::scale(4, "Lidyjska", {0, 2, 4, 6, 7, 9, 11}),
    detail::scale(5, "Miksolidyjska", {0, 2, 4, 5, 7, 9, 10}),
    detail::scale(6, "Eolska", {0, 2, 3, 5, 7, 8, 10}),
    detail::scale(7, "Lokrycka", {0, 1, 3, 5, 6, 8, 10}),
    detail::separator(4),
    detail::scale(28, "Lidyjska zwiększona", {0, 2, 4, 6, 8, 9, 11}),
    detail::scale(33, "Lidyjska zmniejszona", {0, 2, 3, 6, 7, 8, 10}),
    detail::scale(32, "Lidyjska moll", {0, 2, 4, 6, 7, 8, 10}),
    detail::scale(34, "Lokrycka dur", {0, 2, 4, 5, 6, 8, 10}),
    detail::scale(31, "Lokrycka super", {0, 1, 3, 4, 6, 8, 10}),
    detail::separator(7),
    detail::scale(8, "Pentatoniczna dur", {0, 2, 4, 7, 9}),
    detail::scale(9, "Pentatoniczna moll", {0, 3, 5, 7, 10}),
    detail::scale(10, "Pentatoniczna bluesowa", {0, 3, 5, 6, 7, 10}),
    detail::scale(11, "Pentatoniczna neutralna", {0, 2, 5, 7, 10}),
    detail::scale(12, "Heksatoniczna", {0, 1, 4, 5, 8, 9}),
    detail::scale(46, "Heptatoniczna", {0, 1, 4, 5, 6, 8, 10}),
    detail::scale(13, "Oktatoniczna", {0, 1, 4, 5, 6, 7, 9, 11}),
    detail::scale(14, "Nonatoniczna", {0, 2, 3, 4, 6, 7, 8, 9, 11}),
    detail::scale(15, "Chromatyczna", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}),
    detail::columnBreak(),
    detail::scale(22, "Whole Tone", {0, 2, 4, 6, 8, 10}),
    detail::scale(27, "Whole Tone Leading", {0, 2, 4, 6, 8, 9, 10}),
    detail::scale(23, "Whole Tone Diminished", {0, 1, 3, 4, 6, 8, 10}),
    detail::scale(20, "Whole Tone Half Diminished", {0, 1, 3, 4, 6, 7, 9, 10}),
    detail::scale(21, "Whole Tone Augmented", {0, 2, 3, 5, 6, 8, 9, 11}),
    detail::separator(1),
    detail::scale(48, "Auxiliary Augmented", {0, 2, 4, 6, 8, 10}),
    detail::scale(49, "Auxiliary Diminished", {0, 2, 3, 5, 6, 8, 9, 11}),
    detail::scale(50, "Auxiliary Diminished Blues", {0, 1, 3, 4, 6, 7, 9, 10}),
    detail::separator(10),
    detail::scale(62, "Harmonic", {0, 2, 3, 5, 7, 8, 11}),
    detail::scale(25, "Double Harmonic", {0, 1, 4, 5, 7, 8, 11}),
    detail::separator(9),
    detail::scale(24, "Blues", {0, 3, 5, 6, 7, 10}),
    detail::scale(26, "Enigmatic", {0, 1, 4, 6, 8, 10, 11}),
    detail::scale(60, "Iwato", {0, 1, 5, 6, 10}),
    detail::scale(61, "Ichikosucho", {0, 2, 4, 5, 6, 7, 9, 11}),
    detail::scale(43, "Kumoi", {0, 2, 3, 7, 9}),
    detail::scale(35, "Overtone", {0, 2, 4, 6, 7, 9, 10}),
    detail::scale(29, "Pelog", {0, 1, 3, 6, 10, 11}),
    detail::scale(30, "Prometheus", {0, 2, 4, 6, 9, 10}),
    detail::scale(58, "Purvi Theta", {0, 1, 4, 6, 7, 8, 11}),
    detail::scale(59, "Todi Theta", {0, 1, 3, 6, 7, 8, 11}),
    detail::columnBreak(),
    detail::scale(56, "Arabska", {0, 2, 4, 5, 6, 8, 10}),
    detail::scale(47, "Bizantyjska", {0, 1, 4, 5, 7, 8, 11}),
    detail::scale(36, "Chińska", {0, 4, 6, 7, 11}),
    detail::scale(18, "Cygańska", {0, 1, 4, 5, 7, 8, 10}),
    detail::scale(37, "Egipska", {0, 2, 5, 7, 10}),
    detail::scale(38, "Etiopska 1", {0, 2, 3, 5, 7, 8, 10}),
    detail::scale(39, "Etiopska 2", {0, 2, 4, 5, 7, 9, 11}),
    detail::scale(40, "Hawaiska", {0, 2, 3, 5, 7, 9, 11}),
    detail::scale(54, "Hinduska", {0, 2, 4, 5, 7, 8, 10}),
    detail::scale(42, "Japońska", {0, 1, 5, 7, 8}),
    detail::misspeltScale(57, "Mahomatańska", "Mahometańska", {0, 2, 3, 5, 7, 8, 11}),
    detail::scale(55, "Mongolska", {0, 2, 4, 7, 9}),
    detail::misspeltScale(16, "Neopolitańska dur", "Neapolitańska dur", {0, 1, 3, 5, 7, 9, 11}),
    detail::misspeltScale(17, "Neolopitańska moll", "Neapolitańska moll", {0, 1, 3, 5, 7, 8, 10, 11}),
    detail::scale(44, "Orientalna", {0, 1, 4, 5, 6, 9, 10}),
    detail::scale(41, "Węgierska", {0, 3, 4, 6, 7, 9, 10}),
    detail::scale(45, "Perska", {0, 1, 4, 5, 6, 8, 11}),
    detail::scale(19, "Rzymska", {0, 2, 3, 6, 7, 9, 10}),
    detail::scale(53, "Żydowska", {0, 1, 4, 5, 7, 8, 10}),
    detail::separator(6), // trailing: a menu shows no bar after its last item
};
// clang-format on

inline constexpr int kScaleCount = 62;

/// A scale of the catalogue, by item number (s1..s62).
struct ScaleEntry {
    int item;
    std::string_view caption; ///< as the menu and the window's sheet show it
    ScaleSteps pattern;
    int menuPosition;             ///< 1-based position among the scale items of the menu
    std::string_view printedName; ///< as diagrams, pages and files print it
};

/// The scale entries indexed by item number - 1, derived from kScaleMenu at compile time.
inline constexpr std::array<ScaleEntry, kScaleCount> kScalesByItem = [] {
    std::array<ScaleEntry, kScaleCount> byItem{};
    int position = 0;
    for (const MenuRow& row : kScaleMenu) {
        if (row.kind == MenuRowKind::Scale) {
            const std::string_view printed =
                row.bookSpelling.empty() ? row.caption : row.bookSpelling;
            numbered(byItem, row.number) = {row.number, row.caption, row.pattern, ++position,
                                            printed};
        }
    }
    return byItem;
}();

[[nodiscard]] constexpr const ScaleEntry& scaleItem(int item /*1..62*/) {
    return numbered(kScalesByItem, item);
}

/// Scale entries in menu order (position 1..62 → entry).
inline constexpr std::array<ScaleEntry, kScaleCount> kScalesInMenuOrder = [] {
    std::array<ScaleEntry, kScaleCount> ordered{};
    for (const ScaleEntry& e : kScalesByItem) {
        numbered(ordered, e.menuPosition) = e;
    }
    return ordered;
}();

[[nodiscard]] std::optional<int> scaleItemByCaption(std::string_view caption);

} // namespace tonvera
