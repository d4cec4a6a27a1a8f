#pragma once
// The four result labels as texts: what a window shows after the recompute cycle, and what the
// scale sheet and the neck diagram take their header from.

#include <string_view>

namespace tonvera {

/// The label texts, exactly as the window shows them (UTF-8).
struct SheetLabels {
    std::string_view scale{};     // Label1
    std::string_view key{};       // Label2
    std::string_view intervals{}; // Label6
    std::string_view notes{};     // Label4
};

} // namespace tonvera
