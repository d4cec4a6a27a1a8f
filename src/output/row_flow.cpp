#include "row_flow.h"

#include <algorithm>

namespace tonvera {

namespace {

double rowHeight(std::span<const FlowSize> row) {
    double height = 0;
    for (const FlowSize& item : row) {
        height = std::max(height, item.height);
    }
    return height;
}

} // namespace

std::vector<FlowBox> flowIntoRows(std::span<const FlowSize> items, FlowArea area) {
    std::vector<FlowBox> boxes;
    boxes.reserve(items.size());
    double top = 0;
    std::size_t next = 0;
    while (next < items.size()) {
        // The row's items, while they fit beside each other.
        double width = items[next].width;
        std::size_t end = next + 1;
        for (; end < items.size() && width + area.gap + items[end].width <= area.width; ++end) {
            width += area.gap + items[end].width;
        }
        if (width > area.width) {
            break; // no row is wide enough for it
        }
        // Near the bottom a row may hold its first items only, which are not as tall.
        std::span<const FlowSize> row = items.subspan(next, end - next);
        while (!row.empty() && top + rowHeight(row) > area.height) {
            width -= row.back().width + (row.size() > 1 ? area.gap : 0);
            row = row.first(row.size() - 1);
        }
        double x = (area.width - width) / 2;
        for (const FlowSize& item : row) {
            boxes.push_back({.x = x, .y = top, .width = item.width, .height = item.height});
            x += item.width + area.gap;
        }
        if (row.size() < end - next) {
            break; // the area is full
        }
        top += rowHeight(row) + area.gap;
        next = end;
    }
    return boxes;
}

} // namespace tonvera
