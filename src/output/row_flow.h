#pragma once
// Boxes set as words are on a page: left to right in their order, as many side by side as the
// width holds, each row as tall as its tallest, the next one below. What does not fit is left
// for a next area, so a page that is full can go on on another.

#include <cstddef>
#include <span>
#include <vector>

namespace tonvera {

struct FlowSize {
    double width = 0;
    double height = 0;
};

struct FlowBox {
    double x = 0; ///< from the area's left
    double y = 0; ///< from the area's top
    double width = 0;
    double height = 0;
};

struct FlowArea {
    double width = 0;
    double height = 0;
    double gap = 0; ///< between neighbours in a row, and between rows
};

/// The first items of `items` that fit in `area`, one box each, in their order: a row takes
/// items while they fit beside each other, the rows are centred across the area and set from
/// its top. An item that does not fit below the last row, or that no row is wide enough for,
/// ends the flow: it and those after it are left out, never cut.
[[nodiscard]] std::vector<FlowBox> flowIntoRows(std::span<const FlowSize> items, FlowArea area);

} // namespace tonvera
