#pragma once
#include "ui/neck/neck_picture.h"

#include <QImage>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <thread>

namespace tonvera {

/// The neck picture in the two sizes a screen may want: scale 1 for ordinary screens, scale 2
/// for screens of twice the pixel density. The size the primary screen wants is decoded at
/// once, on a thread of its own, so that the window can be built meanwhile; the other one only
/// if it is ever asked for.
class NeckPictures {
public:
    /// Decodes the picture for scale 1 or 2. It runs on the decoding thread, possibly before
    /// any window exists, so it must not touch a QObject.
    using Decoder = std::function<QImage(int scale)>;

    explicit NeckPictures(Decoder decode);
    ~NeckPictures();
    NeckPictures(const NeckPictures&) = delete;
    NeckPictures& operator=(const NeckPictures&) = delete;

    /// The picture for a device pixel ratio: the large one above 1, else the ordinary one.
    /// Waits for the decoding thread first.
    const QImage& forRatio(qreal ratio);

private:
    void join();

    Decoder decode_;
    // The thread writes only the element of the scale it decodes; this thread reads or writes
    // any element only after join(), which orders the thread's writes before.
    std::array<QImage, 2> pictures_;
    std::array<bool, 2> decoded_{};
    std::thread decoding_;
};

/// Decodes the neck picture for scale 1 or 2, giving the reason in `info` when it fails;
/// loadNeckPicture is the one the program uses.
using NeckDecoder = std::function<QImage(int scale, JpegInfo* info)>;

/// `decode` for NeckPictures, saying on standard error, once for all scales, why a picture
/// could not be decoded: the neck then stays empty and the window goes on without it.
NeckPictures::Decoder reportingFailures(NeckDecoder decode);

/// Shows the neck picture at its natural size from the widget's top-left corner, cut at the
/// widget's edges: no stretching, no centring. On a screen of more than one device pixel per
/// pixel it shows the picture drawn at twice the size.
class NeckView : public QWidget {
    Q_OBJECT
public:
    explicit NeckView(std::unique_ptr<NeckPictures> pictures, QWidget* parent = nullptr);
    ~NeckView() override;

    /// The picture as this widget shows it at its device pixel ratio now.
    const QImage& picture() { return pictures_->forRatio(devicePixelRatioF()); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::unique_ptr<NeckPictures> pictures_;
};

} // namespace tonvera
