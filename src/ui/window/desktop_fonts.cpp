#include "desktop_fonts.h"

#include <QFontDatabase>

namespace tonvera {

namespace {
/// The family that stands in for "MS Sans Serif" here. Found once: a family that is missing
/// sends every new size and weight through the font system's whole fallback search again.
const QString& sansFamily() {
    static const QString family = [] {
        // Liberation Sans has Arial's widths, close to the designed face's: the result labels
        // were sized for texts in those widths, and a wider face cuts their last notes.
        for (const QString& wanted :
             {QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans")}) {
            if (QFontDatabase::hasFamily(wanted)) {
                return wanted;
            }
        }
        // The desktop's sans face, asked for by style alone, so that no font is loaded just
        // to learn its name.
        QFont sans;
        sans.setStyleHint(QFont::SansSerif);
        return sans.defaultFamily();
    }();
    return family;
}
} // namespace

QFont sansFont(int pixelHeight, bool bold) {
    QFont font(sansFamily());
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
