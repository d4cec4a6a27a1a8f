#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace tonvera::art {

/// How the coefficients are laid out in the file. Either way the picture decodes to the same
/// pixels: only the order and coding of the same coefficients differ.
enum class JpegCoding {
    Progressive,
    Baseline,
};

/// Encodes image as a JFIF JPEG that declares dotsPerInch in both directions.
/// Returns an empty array and sets *error when libjpeg refuses.
QByteArray encodeJpeg(const QImage& image, JpegCoding coding, int quality, int dotsPerInch,
                      QString* error);

} // namespace tonvera::art
