#pragma once
// The pictures the program ships: the guitar neck behind the note buttons, and the icon.

#include <QByteArray>
#include <QImage>
#include <QString>

namespace tonvera::art {

inline constexpr int kNeckWidth = 1000;
inline constexpr int kNeckHeight = 220;

/// The neck the window lays its note buttons over, drawn `scale` times as large in each
/// direction (2 for screens of twice the usual pixel density), the same drawing at every
/// scale. fontFamily must name a bold sans face (the generator loads DejaVu Sans Bold from
/// its file).
QImage drawNeck(const QString& fontFamily, int scale = 1);

/// A close-up of a fretboard, size x size pixels, drawn for that size rather than scaled.
QImage drawIcon(int size);

/// The same close-up as an SVG document, for desktops that scale icons freely.
QByteArray drawScalableIcon();

} // namespace tonvera::art
