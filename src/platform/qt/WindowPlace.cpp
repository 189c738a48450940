#include "platform/qt/WindowPlace.h"

#include <xcb/xcb.h>

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <thread>

namespace vx {
namespace {

// How long a window manager that has said it answers a question about a
// frame may take to answer it.
constexpr int kFrameAnswerMs = 2000;

// An answer of the X server, freed with the C library.
struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};
template <typename T>
using XReply = std::unique_ptr<T, FreeReply>;

template <typename T>
XReply<T> Reply(T* reply) {
    return XReply<T>(reply);
}

xcb_atom_t Atom(xcb_connection_t* x, const char* name) {
    const auto length = static_cast<std::uint16_t>(std::strlen(name));
    auto reply = Reply(xcb_intern_atom_reply(x, xcb_intern_atom(x, 0, length, name), nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// The 32-bit values of a window's property of the given type.
XReply<xcb_get_property_reply_t> Property(xcb_connection_t* x, xcb_window_t window,
                                          xcb_atom_t property, xcb_atom_t type, int count) {
    auto reply = Reply(xcb_get_property_reply(
        x, xcb_get_property(x, 0, window, property, type, 0, static_cast<std::uint32_t>(count)),
        nullptr));
    if (reply && (reply->format != 32 || reply->type != type)) reply.reset();
    return reply;
}

// The frame the window manager would draw around `window`, an X window it
// does not manage: asked for, the window manager writes it into the window's
// frame extents. Nothing where the window manager does not answer.
std::optional<QMargins> FrameFromWindowManager(xcb_connection_t* x, xcb_window_t window) {
    auto tree = Reply(xcb_query_tree_reply(x, xcb_query_tree(x, window), nullptr));
    if (!tree) return std::nullopt;
    const xcb_window_t root = tree->root;
    const xcb_atom_t request = Atom(x, "_NET_REQUEST_FRAME_EXTENTS");
    const xcb_atom_t extents = Atom(x, "_NET_FRAME_EXTENTS");
    // Only a window manager that lists the question answers it.
    auto supported = Property(x, root, Atom(x, "_NET_SUPPORTED"), XCB_ATOM_ATOM, 4096);
    if (!supported || request == XCB_ATOM_NONE) return std::nullopt;
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(supported.get()));
    const auto* end = atoms + supported->value_len;
    if (std::find(atoms, end, request) == end) return std::nullopt;

    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = request;
    xcb_send_event(x, 0, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(x);
    // Qt reads the connection's events itself: the answer is looked for
    // until it is there.
    const QDeadlineTimer deadline(kFrameAnswerMs);
    do {
        if (auto answer = Property(x, window, extents, XCB_ATOM_CARDINAL, 4);
            answer && answer->value_len == 4) {
            // Left, right, top, bottom; a width no screen has is no frame.
            const auto* v = static_cast<const std::uint32_t*>(xcb_get_property_value(answer.get()));
            if (std::any_of(v, v + 4, [](std::uint32_t e) { return e > 0xFFFF; }))
                return std::nullopt;
            return QMargins(static_cast<int>(v[0]), static_cast<int>(v[2]), static_cast<int>(v[1]),
                            static_cast<int>(v[3]));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    } while (!deadline.hasExpired());
    return std::nullopt;
}

}  // namespace

void PlaceOuterEdge(QWidget& window, QPoint topLeft) {
    QWindow* handle = window.windowHandle();
    if (handle == nullptr || handle->handle() == nullptr) {
        // Never shown: Qt takes the place of a window that has no native
        // window yet as the place of its frame.
        window.move(topLeft);
        return;
    }
    // Shown before. A move() of the widget puts its client area at the place
    // plus the frame Qt saw last, and a reparenting window manager takes that
    // frame away while the window is hidden: the title bar would then stand
    // above the place. The native window is told where its frame goes.
    if (window.isVisible()) {
        window.move(topLeft);  // the widget's own record follows at once
        handle->setFramePosition(topLeft);
        return;
    }
    handle->setFramePosition(topLeft);
    // The widget keeps the rectangle its native window has now, so that
    // showing it does not hand the older one back as a client area's place.
    window.setGeometry(handle->geometry());
}

QMargins NormalFrame(const QWidget& window) {
    const QWindow* handle = window.windowHandle();
    if (handle != nullptr && handle->handle() != nullptr &&
        (window.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) == 0) {
        const QMargins own = handle->frameMargins();
        if (!own.isNull()) return own;
    }
    // A window of the same kind, made and never shown: a frame depends on the
    // window's flags, and a window manager leaves the grip off a window that
    // cannot be resized. The window itself is not made ahead of Qt (one made
    // for a dialog with a parent turns every control of its owner into a
    // native window).
    QWindow standIn;
    standIn.setFlags(window.windowFlags());
    standIn.setMinimumSize(window.minimumSize());
    standIn.setMaximumSize(window.maximumSize());
    standIn.resize(window.size());
    if (const QWidget* owner = window.parentWidget())
        standIn.setTransientParent(owner->window()->windowHandle());
    standIn.create();
    // An X window has no frame before the window manager takes it on: the
    // window manager is asked for the frame it would draw. (The offscreen
    // platform answers for X11 too, without a connection.)
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 != nullptr && x11->connection() != nullptr) {
        if (auto frame = FrameFromWindowManager(x11->connection(),
                                                static_cast<xcb_window_t>(standIn.winId())))
            return *frame;
    }
    return standIn.frameMargins();
}

}  // namespace vx
