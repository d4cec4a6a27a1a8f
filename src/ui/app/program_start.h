#pragma once
// What `tonvera` does before it has a window: answer --help and --version.

#include <optional>

namespace tonvera {

/// The exit status when the command line asked for something that needs no window (--help,
/// --version), after printing it; nothing otherwise. Other arguments are ignored.
std::optional<int> answerCommandLine(int argc, char** argv);

} // namespace tonvera
