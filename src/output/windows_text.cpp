/*
 * Joins the lines with CR LF, then encodes the whole; the shorter overload makes its own encoder
 * per call.
 */
#include "windows_text.h"

#include "sheet.h"

namespace tonvera {

std::string windowsTextFile(std::span<const std::string> lines, Cp1250Encoder& encoder) {
    return encoder.encode(joinLines(lines, "\r\n"));
}

std::string windowsTextFile(std::span<const std::string> lines) {
    Cp1250Encoder encoder;
    return windowsTextFile(lines, encoder);
}

} // namespace tonvera
