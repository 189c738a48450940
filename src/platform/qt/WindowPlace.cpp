#include "platform/qt/WindowPlace.h"

#include <QWidget>
#include <QWindow>

namespace vx {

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

}  // namespace vx
