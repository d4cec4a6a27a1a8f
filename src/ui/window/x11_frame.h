#pragma once
// What the X server itself says of a mapped top-level window. Qt's own copy of a window's place
// is only as good as the configure notices the window manager sends: one that reparents and
// moves the frame without telling the client (weston's Xwayland) leaves Qt believing the window
// stands where it asked to be, and every menu then opens off by the difference.

#include <QMargins>
#include <QPoint>
#include <QSize>

#include <cstdint>
#include <optional>

class QWindow;

namespace tonvera {

/// In Qt's logical pixels, as the window's geometry is, but for what a ConfigureNotify repeats.
struct X11WindowPlace {
    /// The client area's top-left corner on the root window.
    QPoint client;
    /// The frame's borders as the window manager announces them (_NET_FRAME_EXTENTS); none when
    /// it has not announced them, or never does.
    std::optional<QMargins> frameExtents;
    /// The client area's size and border in the X server's own pixels.
    QSize nativeSize;
    uint16_t nativeBorderWidth = 0;
};

/// Asks the X server; nothing when the application does not run on X11 or the window has no
/// native window yet.
std::optional<X11WindowPlace> queryX11WindowPlace(const QWindow* window);

/// Brings Qt's copy of the window's place up to date with `place`, as queryX11WindowPlace
/// reports it, the way a window manager does after moving a frame: by a synthetic
/// ConfigureNotify to the window itself. Nothing is asked of the window manager.
void correctQtsX11WindowPlace(const QWindow* window, const X11WindowPlace& place);

} // namespace tonvera
