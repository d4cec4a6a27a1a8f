#pragma once
// tonvera-sheet --help, drawn from the option table.

#include <string>

namespace tonvera {

/// The text of --help: the usage, the options of kOptions, the exit statuses.
[[nodiscard]] std::string helpText();

} // namespace tonvera
