#pragma once
// The designed places and sizes of the windows are those of their outer frames, title bar and
// borders included. A window manager frames a window only after it is shown, and tells the
// frame's size then (_NET_FRAME_EXTENTS on X11), so the window is placed again once it knows.

#include <QObject>
#include <QPoint>
#include <QSize>
#include <QTimer>

#include <optional>

class QWidget;
class QWindow;

namespace tonvera {

class FramePlacement : public QObject {
public:
    /// Keeps `window`'s frame at `position`, and its outer size at `size` if given, until the
    /// window has been placed by a frame the window system reports; then it lets go, so that
    /// the user moves and sizes the window freely. Owned by the window.
    FramePlacement(QWidget* window, QPoint position, std::optional<QSize> size = std::nullopt);

    /// Places the window by the frame known now, none before the window system has framed it.
    void place();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* window_;
    QWindow* watchedHandle_ = nullptr;
    QPoint position_;
    std::optional<QSize> size_;
    // The window manager may announce the frame after the last event the window gets for its
    // mapping, and Qt sends none for the announcement itself: until the frame is known, look
    // again a little later, for a few seconds at most.
    QTimer retry_;
    int retriesLeft_ = 100;
};

} // namespace tonvera
