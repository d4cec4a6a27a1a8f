#include "catalogue.h"

namespace tonvera {

namespace {
// Every item number 1..62 appears exactly once; a typo in the table fails the build.
constexpr bool everyItemOnce() {
    std::array<int, kScaleCount> seen{};
    int scales = 0;
    for (const MenuRow& row : kScaleMenu) {
        if (row.kind != MenuRowKind::Scale) {
            continue;
        }
        if (row.number < 1 || row.number > kScaleCount) {
            return false;
        }
        ++numbered(seen, row.number);
        ++scales;
    }
    for (int count : seen) {
        if (count != 1) {
            return false;
        }
    }
    return scales == kScaleCount;
}
static_assert(everyItemOnce(), "the scale menu must hold s1..s62 once each");

// A printed name leads back to one scale only, whichever spelling a file or a user gives.
constexpr bool everyNameNamesOneScale() {
    for (const ScaleEntry& a : kScalesByItem) {
        for (const ScaleEntry& b : kScalesByItem) {
            if (a.item != b.item &&
                (a.printedName == b.caption || a.printedName == b.printedName)) {
                return false;
            }
        }
    }
    return true;
}
static_assert(everyNameNamesOneScale(), "a printed name must name no other scale");
} // namespace

std::optional<int> scaleItemByCaption(std::string_view caption) {
    for (const ScaleEntry& e : kScalesByItem) {
        if (e.caption == caption) {
            return e.item;
        }
    }
    return std::nullopt;
}

} // namespace tonvera
