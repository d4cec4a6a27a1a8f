#include "neck_picture.h"

#include <QResource>
#include <QSysInfo>

#include <csetjmp>
#include <cstdio> // jpeglib.h needs FILE

#include <jpeglib.h>

namespace tonvera {
namespace {

// libjpeg reports fatal errors through error_exit, which must not return; we jump back to the
// caller instead of letting the default handler call exit().
struct ErrorManager {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void jumpOut(j_common_ptr cinfo) {
    auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, err->message);
    std::longjmp(err->jump, 1);
}

void onMessage(j_common_ptr cinfo, int level) {
    // Level -1 is a warning about damaged data (a truncated file, a corrupt scan): libjpeg
    // would carry on and fill the rest with grey. A half-grey neck is worse than none, so
    // warnings end the decode like errors. Trace messages (level >= 0) are dropped.
    if (level < 0) {
        jumpOut(cinfo);
    }
}

// Only the channel order that matches QImage::Format_RGB32 in memory; the alpha variant makes
// libjpeg fill the fourth byte with 0xff, which RGB32 requires.
constexpr J_COLOR_SPACE kRgb32ColorSpace =
    QSysInfo::ByteOrder == QSysInfo::LittleEndian ? JCS_EXT_BGRA : JCS_EXT_ARGB;

// The two functions below hold every libjpeg call that may jump out. Each sets its own jump
// target and has only trivially destructible locals, so a jump skips no destructor and leaves
// no local in an indeterminate state that is used afterwards.

bool readHeaderAndStart(jpeg_decompress_struct* cinfo, ErrorManager* err, const QByteArray* data,
                        bool* headerRead) {
    if (setjmp(err->jump) != 0) {
        return false;
    }
    jpeg_create_decompress(cinfo);
    jpeg_mem_src(cinfo, reinterpret_cast<const unsigned char*>(data->constData()),
                 static_cast<unsigned long>(data->size()));
    jpeg_read_header(cinfo, TRUE);
    *headerRead = true;
    cinfo->out_color_space = kRgb32ColorSpace;
    jpeg_start_decompress(cinfo);
    return true;
}

bool readScanlines(jpeg_decompress_struct* cinfo, ErrorManager* err, uchar* bits,
                   qsizetype bytesPerLine) {
    if (setjmp(err->jump) != 0) {
        return false;
    }
    while (cinfo->output_scanline < cinfo->output_height) {
        JSAMPROW row = bits + static_cast<qsizetype>(cinfo->output_scanline) * bytesPerLine;
        jpeg_read_scanlines(cinfo, &row, 1);
    }
    jpeg_finish_decompress(cinfo);
    return true;
}

} // namespace

QImage decodeJpeg(const QByteArray& data, JpegInfo* info) {
    JpegInfo local;
    JpegInfo& out = info != nullptr ? *info : local;
    out = JpegInfo{};
    if (data.isEmpty()) {
        out.error = QStringLiteral("no JPEG data");
        return {};
    }

    jpeg_decompress_struct cinfo{};
    ErrorManager err{};
    cinfo.err = jpeg_std_error(&err.pub);
    err.pub.error_exit = jumpOut;
    err.pub.emit_message = onMessage;

    QImage image;
    bool headerRead = false;
    bool ok = readHeaderAndStart(&cinfo, &err, &data, &headerRead);
    // A damaged file may still have a readable header; report what it says.
    if (headerRead) {
        out.width = static_cast<int>(cinfo.image_width);
        out.height = static_cast<int>(cinfo.image_height);
        out.progressive = cinfo.progressive_mode != FALSE;
        out.jfif = cinfo.saw_JFIF_marker != FALSE;
        out.densityUnit = cinfo.density_unit;
        out.xDensity = cinfo.X_density;
        out.yDensity = cinfo.Y_density;
    }
    if (ok) {
        image = QImage(static_cast<int>(cinfo.output_width), static_cast<int>(cinfo.output_height),
                       QImage::Format_RGB32);
        if (image.isNull()) {
            qstrncpy(err.message, "not enough memory for the picture", sizeof err.message);
            ok = false;
        } else {
            ok = readScanlines(&cinfo, &err, image.bits(), image.bytesPerLine());
        }
    }
    // Safe even if creating the decompressor failed: it only frees what was allocated.
    jpeg_destroy_decompress(&cinfo);
    if (!ok) {
        out.error = QString::fromLocal8Bit(err.message);
        return {};
    }
    return image;
}

QImage loadNeckPicture(int scale, JpegInfo* info) {
    const QResource resource(
        QString::fromLatin1(scale > 1 ? kNeckPicture2xResource : kNeckPictureResource));
    if (!resource.isValid()) {
        if (info != nullptr) {
            *info = JpegInfo{};
            info->error = QStringLiteral("%1: no such resource").arg(resource.fileName());
        }
        return {};
    }
    // An uncompressed resource comes back without a copy.
    QImage picture = decodeJpeg(resource.uncompressedData(), info);
    if (scale > 1) {
        picture.setDevicePixelRatio(2.0);
    }
    return picture;
}

} // namespace tonvera
