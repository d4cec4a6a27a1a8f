#pragma once
// Text a worksheet keeps on one line of its file: a title, a caption, a paragraph.

#include <string>
#include <string_view>

namespace tonvera {

/// `typed` as a line of the file keeps it and gives it back: control characters (a line break
/// or a tab pasted in) as spaces, without spaces or a byte order mark at its start and without
/// spaces at its end.
[[nodiscard]] std::string oneLineText(std::string_view typed);

} // namespace tonvera
