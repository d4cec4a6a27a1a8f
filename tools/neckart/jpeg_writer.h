#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace tonvera::art {

/// Encodes image as a progressive JFIF JPEG that declares dotsPerInch in both directions.
/// Returns an empty array and sets *error when libjpeg refuses.
QByteArray encodeProgressiveJpeg(const QImage& image, int quality, int dotsPerInch, QString* error);

} // namespace tonvera::art
