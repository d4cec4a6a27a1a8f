#pragma once
// The text files that Windows programs read: Windows-1250, every line ended by CR LF (the last
// one too). The exported sheet is one; tonvera-sheet writes the same bytes.

#include "cp1250.h"

#include <span>
#include <string>

namespace tonvera {

/// Throws EncodingError when a line has no Windows-1250 form.
[[nodiscard]] std::string windowsTextFile(std::span<const std::string> lines,
                                          Cp1250Encoder& encoder);
[[nodiscard]] std::string windowsTextFile(std::span<const std::string> lines);

} // namespace tonvera
