// Boxes flowed in rows: where each lands, and where an area full leaves the rest for the next.

#include "output/row_flow.h"

#include <gtest/gtest.h>

#include <vector>

namespace tonvera {
namespace {

struct Landing {
    double x, y;
    friend bool operator==(const Landing&, const Landing&) = default;
};

// Keeps the positions alone, in the order the boxes come back; a list shorter than the items shows
// where the flow stopped.
std::vector<Landing> landings(const std::vector<FlowSize>& items, FlowArea area) {
    std::vector<Landing> at;
    for (const FlowBox& b : flowIntoRows(items, area)) {
        at.push_back({b.x, b.y});
    }
    return at;
}

TEST(RowFlow, RowsTakeWhatFitsCentredAndEndWhereTheAreaIsFull) {
    // Two items 40 wide and the gap take 90 of the 100, which leaves 5 on each side: the first
    // lands at 5, the second at 5 + 40 + 10 = 55.
    const FlowArea area{.width = 100, .height = 100, .gap = 10};
    const struct {
        const char* what;
        std::vector<FlowSize> items;
        std::vector<Landing> expected;
    } cases[] = {
        {"two beside each other, centred", {{40, 20}, {40, 30}}, {{5, 0}, {55, 0}}},
        {"the third in a row under the taller of the first two",
         {{40, 20}, {40, 30}, {100, 10}},
         {{5, 0}, {55, 0}, {0, 40}}},
        {"one as wide as the area has a row of its own",
         {{30, 10}, {100, 10}, {30, 10}},
         {{35, 0}, {0, 20}, {35, 40}}},
        {"no room below: the rest is the next area's", {{60, 50}, {60, 50}, {60, 10}}, {{20, 0}}},
        {"near the bottom a row keeps the first items that fit under it",
         {{100, 70}, {40, 20}, {40, 30}, {10, 5}},
         {{0, 0}, {30, 80}}},
        {"one wider than the area ends the flow", {{30, 10}, {120, 10}, {30, 10}}, {{35, 0}}},
        {"none", {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The first item that finds no room ends the flow, even if a later one would fit. Near the
        // bottom the second row starts at 80: the item 20 high reaches 100, the one 30 high would
        // reach 110, and the small one after it is not placed either.
        EXPECT_EQ(landings(c.items, area), c.expected);
    }
}

} // namespace
} // namespace tonvera
