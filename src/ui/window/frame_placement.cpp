#include "frame_placement.h"

#include <QEvent>
#include <QWidget>
#include <QWindow>

namespace tonvera {

FramePlacement::FramePlacement(QWidget* window, QPoint position, std::optional<QSize> size)
    : QObject(window), window_(window), position_(position), size_(size) {
    window_->installEventFilter(this);
    retry_.setSingleShot(true);
    retry_.setInterval(50);
    connect(&retry_, &QTimer::timeout, this, [this] {
        if (window_->isVisible()) {
            place();
        }
    });
}

void FramePlacement::place() {
    // The window system's own word on the frame, read afresh after every change it reports;
    // the widget's copy is only brought up to date when the window moves.
    QWindow* handle = window_->windowHandle();
    if (handle != nullptr && watchedHandle_ == nullptr) {
        // The frame comes with the native window's exposure, which only it is told of.
        watchedHandle_ = handle;
        watchedHandle_->installEventFilter(this);
    }
    const QMargins frame =
        handle != nullptr && window_->isVisible() ? handle->frameMargins() : QMargins();
    // Before the window manager has framed the window, Qt may offer margins measured from the
    // bare window: none of them counts.
    const bool framed = frame.left() >= 0 && frame.top() >= 0 && frame.right() >= 0 &&
                        frame.bottom() >= 0 && !frame.isNull();
    if (!framed) {
        if (size_) {
            window_->resize(*size_);
        }
        window_->move(position_);
        if (window_->isVisible() && retriesLeft_ > 0 && !retry_.isActive()) {
            --retriesLeft_;
            retry_.start();
        }
        return;
    }
    retry_.stop();
    const QSize client =
        size_ ? *size_ - QSize(frame.left() + frame.right(), frame.top() + frame.bottom())
              : window_->size();
    window_->setGeometry(QRect(position_ + QPoint(frame.left(), frame.top()), client));
    window_->removeEventFilter(this);
    if (watchedHandle_ != nullptr) {
        watchedHandle_->removeEventFilter(this);
    }
}

bool FramePlacement::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::Show:
        place();
        break;
    case QEvent::Hide:
        // Shown again, the window stays where the user left it.
        if (watched == window_) {
            retry_.stop();
            window_->removeEventFilter(this);
            if (watchedHandle_ != nullptr) {
                watchedHandle_->removeEventFilter(this);
            }
        }
        break;
    case QEvent::Expose:
    case QEvent::Move:
    case QEvent::Resize:
        if (window_->isVisible()) {
            place();
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace tonvera
