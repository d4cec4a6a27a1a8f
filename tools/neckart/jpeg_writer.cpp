#include "jpeg_writer.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

namespace tonvera::art {
namespace {

struct ErrorManager {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void onError(j_common_ptr cinfo) {
    auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, err->message);
    std::longjmp(err->jump, 1);
}

// Everything that libjpeg may longjmp out of lives here. The function sets the jump target and
// keeps no locals, so the jump skips no destructor and leaves nothing indeterminate behind;
// the caller owns the libjpeg state and destroys it either way.
bool compress(jpeg_compress_struct* cinfo, ErrorManager* err, const QImage* rgb, JpegCoding coding,
              int quality, int dotsPerInch, unsigned char** out, unsigned long* outSize) {
    if (setjmp(err->jump) != 0) {
        return false;
    }
    jpeg_create_compress(cinfo);
    jpeg_mem_dest(cinfo, out, outSize);
    cinfo->image_width = static_cast<JDIMENSION>(rgb->width());
    cinfo->image_height = static_cast<JDIMENSION>(rgb->height());
    cinfo->input_components = 3;
    cinfo->in_color_space = JCS_RGB;
    jpeg_set_defaults(cinfo);
    jpeg_set_quality(cinfo, quality, TRUE);
    // Full-resolution colour: the strings, wires and nut are only a few pixels wide, and halved
    // chroma would bleed the brown of the wood into them.
    cinfo->comp_info[0].h_samp_factor = 1;
    cinfo->comp_info[0].v_samp_factor = 1;
    // Progressive, with the shortest scan script there is: the DC coefficients of all three
    // components first, then each component's AC coefficients whole, in one scan. The picture
    // comes out exactly as with libjpeg's standard ten-scan script (no successive approximation
    // either way loses nothing), but the program decodes it in about two thirds of the time,
    // and it is decoded on every start.
    static const jpeg_scan_info kScans[] = {
        {3, {0, 1, 2, 0}, 0, 0, 0, 0},
        {1, {0, 0, 0, 0}, 1, 63, 0, 0},
        {1, {1, 0, 0, 0}, 1, 63, 0, 0},
        {1, {2, 0, 0, 0}, 1, 63, 0, 0},
    };
    if (coding == JpegCoding::Progressive) {
        cinfo->scan_info = kScans;
        cinfo->num_scans = 4;
    }
    cinfo->optimize_coding = TRUE;
    cinfo->write_JFIF_header = TRUE;
    cinfo->density_unit = 1; // dots per inch
    cinfo->X_density = static_cast<UINT16>(dotsPerInch);
    cinfo->Y_density = static_cast<UINT16>(dotsPerInch);
    jpeg_start_compress(cinfo, TRUE);
    while (cinfo->next_scanline < cinfo->image_height) {
        // libjpeg takes non-const rows but only reads them.
        JSAMPROW row =
            const_cast<JSAMPROW>(rgb->constScanLine(static_cast<int>(cinfo->next_scanline)));
        jpeg_write_scanlines(cinfo, &row, 1);
    }
    jpeg_finish_compress(cinfo);
    return true;
}

} // namespace

QByteArray encodeJpeg(const QImage& image, JpegCoding coding, int quality, int dotsPerInch,
                      QString* error) {
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_compress_struct cinfo{};
    ErrorManager err{};
    cinfo.err = jpeg_std_error(&err.pub);
    err.pub.error_exit = onError;
    const bool ok = compress(&cinfo, &err, &rgb, coding, quality, dotsPerInch, &buffer, &size);
    // Safe even if creating the compressor failed: it only frees what was allocated.
    jpeg_destroy_compress(&cinfo);
    QByteArray bytes;
    if (ok) {
        bytes = QByteArray(reinterpret_cast<const char*>(buffer), static_cast<qsizetype>(size));
    } else if (error != nullptr) {
        *error = QString::fromLocal8Bit(err.message);
    }
    std::free(buffer);
    return bytes;
}

} // namespace tonvera::art
