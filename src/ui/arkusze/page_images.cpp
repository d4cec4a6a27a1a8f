/*
 * Turns the SVG text of one page into a file, either byte for byte or painted onto a bitmap first.
 * Both ways end in a QSaveFile, which replaces the target only on commit, so a failed write leaves
 * an earlier file as it was.
 */
#include "page_images.h"

#include <QImage>
#include <QPainter>
#include <QSaveFile>
#include <QSvgRenderer>

#include <cmath>

namespace tonvera {

namespace {

constexpr double kMillimetresPerInch = 25.4;

std::optional<QString> writeBytes(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    // The order matters: the commit is reached only once every byte was taken.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        return file.errorString();
    }
    return std::nullopt;
}

} // namespace

std::optional<QString> writeSvgFile(const QString& path, std::string_view svg) {
    return writeBytes(path, QByteArray(svg.data(), static_cast<qsizetype>(svg.size())));
}

std::optional<QString> writePngFile(const QString& path, std::string_view svg, PaperSize paper,
                                    int dpi) {
    QSvgRenderer renderer(QByteArray(svg.data(), static_cast<qsizetype>(svg.size())));
    if (!renderer.isValid()) {
        return QStringLiteral("Nie udało się narysować strony.");
    }
    // A4 at 150 dpi, 210 by 297 mm, gives 1240 by 1754 pixels.
    const QSize pixels(static_cast<int>(std::lround(paper.width / kMillimetresPerInch * dpi)),
                       static_cast<int>(std::lround(paper.height / kMillimetresPerInch * dpi)));
    QImage image(pixels, QImage::Format_RGB32);
    // Paper is white: a PNG with no background shows black in some viewers.
    image.fill(Qt::white);
    // PNG keeps its density per metre: 150 dpi becomes 5906.
    const int dotsPerMetre = static_cast<int>(std::lround(dpi / kMillimetresPerInch * 1000));
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    {
        // The inner scope ends the painter before the image is saved.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(pixels)));
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !image.save(&file, "PNG") || !file.commit()) {
        return file.errorString();
    }
    return std::nullopt;
}

} // namespace tonvera
