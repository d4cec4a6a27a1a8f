#include "desktop_fonts.h"

namespace tonvera {

QFont sansFont(int pixelHeight, bool bold) {
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    return font;
}

QFont consoleFont(qreal pointSize) {
    QFont font(QStringLiteral("Lucida Console"));
    // Without the hint fontconfig answers an unknown name with a proportional face, and the
    // tablature's columns would no longer line up.
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    font.setPointSizeF(pointSize);
    return font;
}

} // namespace tonvera
