#pragma once
// What the X server itself says of a mapped top-level window. Qt's own copy of a window's place
// is only as good as the configure notices the window manager sends: one that reparents and
// moves the frame without telling the client (weston's Xwayland) leaves Qt believing the window
// stands where it asked to be, and every menu then opens off by the difference.

#include <QMargins>
#include <QPoint>

#include <optional>

class QWindow;

namespace tonvera {

/// In Qt's logical pixels, as the window's geometry is, not the X server's native ones.
struct X11WindowPlace {
    /// The client area's top-left corner on the root window.
    QPoint client;
    /// The frame's borders as the window manager announces them (_NET_FRAME_EXTENTS); none when
    /// it has not announced them, or never does.
    std::optional<QMargins> frameExtents;
};

/// Asks the X server; nothing when the application does not run on X11 or the window has no
/// native window yet.
std::optional<X11WindowPlace> queryX11WindowPlace(const QWindow* window);

/// Brings Qt's copy of the window's place up to date with `client`, the place the X server
/// reports (in logical pixels, as queryX11WindowPlace gives it), the way a window manager does
/// after moving a frame: by a synthetic ConfigureNotify to the window itself. Nothing is asked of
/// the window manager.
void correctQtsX11WindowPlace(const QWindow* window, QPoint client);

} // namespace tonvera
