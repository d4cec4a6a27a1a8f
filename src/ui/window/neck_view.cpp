#include "neck_view.h"

#include <QGuiApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>

#include <cstdio>
#include <system_error>
#include <utility>

namespace tonvera {
namespace {

int scaleForRatio(qreal ratio) { return ratio > 1.0 ? 2 : 1; }

std::size_t slot(int scale) { return static_cast<std::size_t>(scale - 1); }

} // namespace

NeckPictures::NeckPictures(Decoder decode) : decode_(std::move(decode)) {
    // The window opens on the primary screen; guessing wrong costs only a second decode.
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int scale = scaleForRatio(screen != nullptr ? screen->devicePixelRatio() : 1.0);
    try {
        decoding_ = std::thread([this, scale] { pictures_[slot(scale)] = decode_(scale); });
        decoded_[slot(scale)] = true; // read only after join()
    } catch (const std::system_error&) {
        // No thread to be had: forRatio() decodes on this one.
    }
}

NeckPictures::~NeckPictures() { join(); }

void NeckPictures::join() {
    if (decoding_.joinable()) {
        decoding_.join();
    }
}

const QImage& NeckPictures::forRatio(qreal ratio) {
    join();
    const int scale = scaleForRatio(ratio);
    if (!decoded_[slot(scale)]) {
        pictures_[slot(scale)] = decode_(scale);
        decoded_[slot(scale)] = true;
    }
    return pictures_[slot(scale)];
}

NeckPictures::Decoder reportingFailures(NeckDecoder decode) {
    // NeckPictures calls its one copy of this one scale after the other: its thread's decoding
    // is joined before the second.
    return [decode = std::move(decode), reported = false](int scale) mutable {
        JpegInfo info;
        QImage picture = decode(scale, &info);
        if (picture.isNull() && !std::exchange(reported, true)) {
            std::fprintf(stderr, "tonvera: the neck picture cannot be shown: %s\n",
                         info.error.toLocal8Bit().constData());
        }
        return picture;
    };
}

NeckView::NeckView(std::unique_ptr<NeckPictures> pictures, QWidget* parent)
    : QWidget(parent), pictures_(std::move(pictures)) {}

NeckView::~NeckView() = default;

void NeckView::paintEvent(QPaintEvent* event) {
    const QImage& shown = picture();
    const qreal scale = shown.devicePixelRatio();
    const QRect exposed = event->rect();
    QPainter painter(this);
    // Only a ratio neither picture was drawn for (1.5, say) makes the painter resample it.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, devicePixelRatioF() != scale);
    painter.drawImage(exposed.topLeft(), shown,
                      QRectF(exposed.x() * scale, exposed.y() * scale, exposed.width() * scale,
                             exposed.height() * scale));
}

} // namespace tonvera
