#pragma once
// The pictures the program ships: the guitar neck behind the note buttons, and the icon.

#include <QImage>
#include <QString>

namespace tonvera::art {

inline constexpr int kNeckWidth = 1000;
inline constexpr int kNeckHeight = 220;

/// The neck the window lays its note buttons over. fontFamily must name a bold sans face
/// (the generator loads DejaVu Sans Bold from its file).
QImage drawNeck(const QString& fontFamily);

/// A close-up of a fretboard, size x size pixels, drawn for that size rather than scaled.
QImage drawIcon(int size);

} // namespace tonvera::art
