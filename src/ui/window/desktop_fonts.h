#pragma once
// The faces the window was designed with are Windows fonts. Each is asked for by name first;
// where it is missing, the style hint makes fontconfig fall back to a face of the same kind
// and pixel height instead of its default proportional face.

#include <QFont>

namespace tonvera {

/// "MS Sans Serif" at a pixel height, or Liberation Sans, or a plain sans face of that height.
[[nodiscard]] QFont sansFont(int pixelHeight, bool bold = false);

/// "Lucida Console" at a point size, or a monospace face of that size.
[[nodiscard]] QFont consoleFont(qreal pointSize);

} // namespace tonvera
