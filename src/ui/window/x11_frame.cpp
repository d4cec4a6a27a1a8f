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

std::optional<QMargins> frameExtents(xcb_connection_t* connection, xcb_window_t window) {
    static constexpr char kName[] = "_NET_FRAME_EXTENTS";
    const ReplyPtr<xcb_intern_atom_reply_t> atom(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 1, sizeof kName - 1, kName), nullptr));
    if (!atom || atom->atom == XCB_ATOM_NONE) {
        return std::nullopt;
    }
    const ReplyPtr<xcb_get_property_reply_t> property(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, atom->atom, XCB_ATOM_CARDINAL, 0, 4),
        nullptr));
    if (!property || property->format != 32 ||
        xcb_get_property_value_length(property.get()) != static_cast<int>(4 * sizeof(uint32_t))) {
        return std::nullopt;
    }
    // left, right, top, bottom
    const auto* value = static_cast<const uint32_t*>(xcb_get_property_value(property.get()));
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
    const ReplyPtr<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, native), nullptr));
    if (!geometry) {
        return std::nullopt;
    }
    const ReplyPtr<xcb_translate_coordinates_reply_t> onRoot(xcb_translate_coordinates_reply(
        connection, xcb_translate_coordinates(connection, native, geometry->root, 0, 0), nullptr));
    if (!onRoot) {
        return std::nullopt;
    }
    const Scaling scaling(window);
    std::optional<QMargins> frame = frameExtents(connection, native);
    if (frame) {
        frame = scaling.toLogical(*frame);
    }
    return X11WindowPlace{scaling.toLogical(QPoint(onRoot->dst_x, onRoot->dst_y)), frame};
}

void correctQtsX11WindowPlace(const QWindow* window, QPoint client) {
    xcb_connection_t* connection = x11Connection(window);
    if (connection == nullptr) {
        return;
    }
    const auto native = static_cast<xcb_window_t>(window->winId());
    const ReplyPtr<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, native), nullptr));
    if (!geometry) {
        return;
    }
    const QPoint nativeClient = Scaling(window).toNative(client);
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
    notify->width = geometry->width;
    notify->height = geometry->height;
    notify->border_width = geometry->border_width;
    notify->override_redirect = 0;
    xcb_send_event(connection, 0, native, XCB_EVENT_MASK_STRUCTURE_NOTIFY, buffer);
    xcb_flush(connection);
}

} // namespace tonvera
