#pragma once
// The four result labels as texts: what a window shows after the recompute cycle, and what the
// scale sheet and the neck diagram take their header from.

#include <string>

namespace tonvera {

/// The label texts, exactly as the window shows them (UTF-8), held by value so that a sheet or
/// a diagram made from them never outlives its texts.
struct SheetLabels {
    std::string scale{};     // Label1
    std::string key{};       // Label2
    std::string intervals{}; // Label6
    std::string notes{};     // Label4
};

} // namespace tonvera
