#pragma once
// The neck picture the note buttons are laid over, and the JPEG decoder that reads it.
// The picture and the icons are compiled into the program as Qt resources (target
// tonvera_neck); nothing is read from disk.

#include <QByteArray>
#include <QImage>
#include <QString>

namespace tonvera {

inline constexpr auto kNeckPictureResource = ":/tonvera/neck.jpg";
/// The same drawing at twice the size, 2000 x 440, for screens of twice the pixel density.
inline constexpr auto kNeckPicture2xResource = ":/tonvera/neck@2x.jpg";
/// The window icon. The same motif is also stored as icon-64.png, icon-128.png, icon-256.png;
/// the desktop's icon theme gets it in more sizes and as an SVG from assets/.
inline constexpr auto kWindowIconResource = ":/tonvera/icon-32.png";

/// What the JPEG says about itself, plus the reason when decoding failed.
struct JpegInfo {
    int width = 0;
    int height = 0;
    bool progressive = false;
    bool jfif = false;   ///< the file carries a JFIF header
    int densityUnit = 0; ///< as in JFIF: 0 = aspect ratio only, 1 = dots per inch, 2 = per cm
    int xDensity = 0;
    int yDensity = 0;
    QString error; ///< empty after a successful decode
};

/// Decodes a baseline or progressive JPEG into a Format_RGB32 image. Corrupt or truncated data,
/// including damage libjpeg would only warn about and paint over in grey, gives a null image
/// and the reason in info->error; it never ends the program.
[[nodiscard]] QImage decodeJpeg(const QByteArray& data, JpegInfo* info = nullptr);

/// The neck picture from the resources: for scale 1 the 1000 x 220 picture, for scale 2 the
/// 2000 x 440 one with a device pixel ratio of 2. Null (with the reason) if it is missing or
/// damaged. Touches no QObject, so it may run on any thread.
[[nodiscard]] QImage loadNeckPicture(int scale, JpegInfo* info = nullptr);

} // namespace tonvera
