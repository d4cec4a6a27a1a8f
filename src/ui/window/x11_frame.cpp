#include "x11_frame.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace tonvera {

namespace {

struct FreeDeleter {
    void operator()(void* reply) const { std::free(reply); }
};
template <class Reply> using ReplyPtr = std::unique_ptr<Reply, FreeDeleter>;

/// The atom of _NET_FRAME_EXTENTS, asked for once: an application has one X connection. It is
/// made if no window manager has made it yet, so that one that starts later is still heard.
xcb_atom_t frameExtentsAtom(xcb_connection_t* connection) {
    static const xcb_atom_t atom = [connection] {
        static constexpr char kName[] = "_NET_FRAME_EXTENTS";
        const ReplyPtr<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
            connection, xcb_intern_atom(connection, 0, sizeof kName - 1, kName), nullptr));
        return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    }();
    return atom;
}

std::optional<QMargins> frameExtents(xcb_get_property_reply_t* property) {
    if (property == nullptr || property->format != 32 ||
        xcb_get_property_value_length(property) != static_cast<int>(4 * sizeof(uint32_t))) {
        return std::nullopt;
    }
    // left, right, top, bottom
    const auto* value = static_cast<const uint32_t*>(xcb_get_property_value(property));
    return QMargins(static_cast<int>(value[0]), static_cast<int>(value[2]),
                    static_cast<int>(value[1]), static_cast<int>(value[3]));
}

/// The connection of a window shown on an X server, or null.
xcb_connection_t* x11Connection(const QWindow* window) {
    // Other platforms may offer the X11 interface too (offscreen does, with no server behind).
    if (QGuiApplication::platformName() != QLatin1String("xcb") || window == nullptr ||
        window->handle() == nullptr) {
        return nullptr;
    }
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 != nullptr ? x11->connection() : nullptr;
}

/// The X server counts native pixels, Qt's geometry logical ones: a device pixel ratio of 2
/// (QT_SCALE_FACTOR=2) makes every logical pixel two native ones. Qt keeps each screen's
/// top-left corner where it is and scales from there.
struct Scaling {
    qreal ratio;
    QPoint origin;

    explicit Scaling(const QWindow* window)
        : ratio(window->devicePixelRatio()),
          origin(window->screen() != nullptr ? window->screen()->geometry().topLeft() : QPoint()) {}

    QPoint toLogical(QPoint native) const {
        return (QPointF(native - origin) / ratio).toPoint() + origin;
    }
    QPoint toNative(QPoint logical) const {
        return (QPointF(logical - origin) * ratio).toPoint() + origin;
    }
    QMargins toLogical(const QMargins& native) const {
        return (QMarginsF(native) / ratio).toMargins();
    }
};

} // namespace

std::optional<X11WindowPlace> queryX11WindowPlace(const QWindow* window) {
    xcb_connection_t* connection = x11Connection(window);
    if (connection == nullptr) {
        return std::nullopt;
    }
    const auto native = static_cast<xcb_window_t>(window->winId());
    // Only the place on the root waits for another answer, the root's id: the frame's borders
    // are asked for meanwhile.
    const xcb_get_geometry_cookie_t geometryAsked = xcb_get_geometry(connection, native);
    const xcb_get_property_cookie_t extentsAsked = xcb_get_property(
        connection, 0, native, frameExtentsAtom(connection), XCB_ATOM_CARDINAL, 0, 4);
    const ReplyPtr<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(connection, geometryAsked, nullptr));
    if (!geometry) {
        xcb_discard_reply(connection, extentsAsked.sequence);
        return std::nullopt;
    }
    const xcb_translate_coordinates_cookie_t onRootAsked =
        xcb_translate_coordinates(connection, native, geometry->root, 0, 0);
    const ReplyPtr<xcb_get_property_reply_t> extents(
        xcb_get_property_reply(connection, extentsAsked, nullptr));
    const ReplyPtr<xcb_translate_coordinates_reply_t> onRoot(
        xcb_translate_coordinates_reply(connection, onRootAsked, nullptr));
    if (!onRoot) {
        return std::nullopt;
    }
    const Scaling scaling(window);
    std::optional<QMargins> frame = frameExtents(extents.get());
    if (frame) {
        frame = scaling.toLogical(*frame);
    }
    return X11WindowPlace{scaling.toLogical(QPoint(onRoot->dst_x, onRoot->dst_y)), frame,
                          QSize(geometry->width, geometry->height), geometry->border_width};
}

void correctQtsX11WindowPlace(const QWindow* window, const X11WindowPlace& place) {
    xcb_connection_t* connection = x11Connection(window);
    if (connection == nullptr) {
        return;
    }
    const auto native = static_cast<xcb_window_t>(window->winId());
    const QPoint nativeClient = Scaling(window).toNative(place.client);
    // xcb_send_event() always sends 32 bytes.
    char buffer[32];
    std::memset(buffer, 0, sizeof buffer);
    auto* notify = reinterpret_cast<xcb_configure_notify_event_t*>(buffer);
    notify->response_type = XCB_CONFIGURE_NOTIFY;
    notify->event = native;
    notify->window = native;
    notify->above_sibling = XCB_WINDOW_NONE;
    notify->x = static_cast<int16_t>(nativeClient.x());
    notify->y = static_cast<int16_t>(nativeClient.y());
    notify->width = static_cast<uint16_t>(place.nativeSize.width());
    notify->height = static_cast<uint16_t>(place.nativeSize.height());
    notify->border_width = place.nativeBorderWidth;
    notify->override_redirect = 0;
    xcb_send_event(connection, 0, native, XCB_EVENT_MASK_STRUCTURE_NOTIFY, buffer);
    xcb_flush(connection);
}

} // namespace tonvera
