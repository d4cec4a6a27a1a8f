#include "frame_placement.h"

#include "x11_frame.h"

#include <QEvent>
#include <QWidget>
#include <QWindow>

namespace tonvera {

FramePlacement::FramePlacement(QWidget* window, QPoint position, std::optional<QSize> size)
    : QObject(window), window_(window), position_(position), size_(size) {
    retry_.setSingleShot(true);
    retry_.setInterval(50);
    connect(&retry_, &QTimer::timeout, this, [this] {
        if (window_->isVisible()) {
            lookAtFrame();
        }
    });
}

void FramePlacement::place() {
    if (size_) {
        // Before any frame is known the client area gets the whole designed size: a window
        // manager that never tells its frame leaves the contents uncut.
        window_->resize(size_->shrunkBy(knownFrame_.value_or(QMargins())));
    }
    // A top-level widget's move() places its frame; the window manager is asked only now,
    // before the window is mapped, when a window manager that honours requests at all does.
    window_->move(position_);
    window_->installEventFilter(this);
    watchHandle();
}

void FramePlacement::watchHandle() {
    // The window is framed before it is mapped, and only the native window is told when it is
    // mapped, by its first exposure; before that, its place is still the one asked for.
    QWindow* handle = window_->windowHandle();
    if (handle != nullptr && watchedHandle_ == nullptr) {
        watchedHandle_ = handle;
        watchedHandle_->installEventFilter(this);
    }
}

void FramePlacement::lookAtFrame() {
    const std::optional<X11WindowPlace> seen = queryX11WindowPlace(window_->windowHandle());
    if (!seen) {
        // Elsewhere Qt's word on the frame is all there is, and where the window system
        // places windows itself (Wayland) it ignores the place and honours the size.
        const QMargins frame = window_->windowHandle()->frameMargins();
        if (!frame.isNull() && frame.left() >= 0 && frame.top() >= 0 && frame.right() >= 0 &&
            frame.bottom() >= 0) {
            knownFrame_ = frame;
            window_->setGeometry(QRect(position_ + QPoint(frame.left(), frame.top()),
                                       size_ ? size_->shrunkBy(frame) : window_->size()));
        }
        letGo();
        return;
    }
    if (!seen->frameExtents) {
        // A window manager that announces no frame may also tell Qt a wrong place (weston's
        // Xwayland tells the frame's corner as the client's), and it may move the window
        // once more a little later: Qt is set right while the frame is awaited.
        if (window_->windowHandle()->geometry().topLeft() != seen->client) {
            correctQtsX11WindowPlace(window_->windowHandle(), *seen);
        }
        if (retriesLeft_ > 0) {
            --retriesLeft_;
            retry_.start();
        } else {
            letGo();
        }
        return;
    }
    const QMargins frame = *seen->frameExtents;
    const QPoint clientOffset(frame.left(), frame.top());
    const QSize client = size_ ? size_->shrunkBy(frame) : window_->size();
    if (seen->client - clientOffset == position_) {
        // Framed where asked: only a size estimated before the frame was known may be wrong.
        knownFrame_ = frame;
        if (window_->size() != client) {
            window_->resize(client);
        }
    } else if (seen->client == position_) {
        // The window manager put the client area where the frame belongs: it honours the
        // place, and takes it as the client's.
        knownFrame_ = frame;
        window_->setGeometry(QRect(position_ + clientOffset, client));
    }
    // Anywhere else the window manager chose the place itself, and there it stays.
    letGo();
}

void FramePlacement::letGo() {
    retry_.stop();
    window_->removeEventFilter(this);
    if (watchedHandle_ != nullptr) {
        watchedHandle_->removeEventFilter(this);
        watchedHandle_ = nullptr;
    }
}

bool FramePlacement::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::Show:
        watchHandle();
        break;
    case QEvent::Expose:
        if (watched == watchedHandle_ && watchedHandle_->isExposed() && !retry_.isActive()) {
            lookAtFrame();
        }
        break;
    case QEvent::Hide:
        // Shown again, the window stays where the user left it.
        if (watched == window_) {
            letGo();
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace tonvera
