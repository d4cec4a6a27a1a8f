#pragma once
// The designed places and sizes of the windows are those of their outer frames, title bar and
// borders included. A window manager frames a window only after it is shown, and tells the
// frame's size then (_NET_FRAME_EXTENTS on X11), if at all. Some window managers place every
// window themselves and ignore what it asks for (weston's Xwayland, tiling ones); asking again
// there only fights them, and Qt may then believe the window stands where it asked to be.

#include <QMargins>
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
    /// Puts `window`'s frame at `position`, and its outer size at `size` if given. Owned by the
    /// window.
    FramePlacement(QWidget* window, QPoint position, std::optional<QSize> size = std::nullopt);

    /// Asks for the place (and size) once, before the window is shown. Once the window is
    /// framed it is moved by the frame's borders only if the window manager honoured the
    /// request; a window put elsewhere stays where the window manager put it.
    void place();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void watchHandle();
    void lookAtFrame();
    void letGo();

    QWidget* window_;
    QWindow* watchedHandle_ = nullptr;
    QPoint position_;
    std::optional<QSize> size_;
    // The window manager may announce the frame after the last event the window gets for its
    // mapping, and Qt sends none for the announcement itself: until the frame is known, look
    // again a little later, for a few seconds at most.
    QTimer retry_;
    int retriesLeft_ = 100;
    // The borders of a frame placed where it was asked, for sizing later windows before they
    // are shown: the same window manager frames them alike.
    static inline std::optional<QMargins> knownFrame_;
};

} // namespace tonvera
