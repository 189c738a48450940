#include "widgets/qt/WgDragEscape.h"

#include <QApplication>
#include <QKeyEvent>
#include <utility>

namespace vx {

TWgDragEscape::TWgDragEscape(std::function<void()> callOff, QObject* parent)
    : QObject(parent), callOff_(std::move(callOff)) {}

TWgDragEscape::~TWgDragEscape() {
    End();
}

void TWgDragEscape::Begin() {
    if (watching_) return;
    watching_ = true;
    qApp->installEventFilter(this);
}

void TWgDragEscape::End() {
    if (!watching_) return;
    watching_ = false;
    qApp->removeEventFilter(this);
}

bool TWgDragEscape::eventFilter(QObject* watched, QEvent* event) {
    const bool escape =
        (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride) &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape;
    if (!watching_ || !escape) return QObject::eventFilter(watched, event);
    // Taken as an override, the key is no shortcut of the window: it comes
    // as a press, which calls the drag off.
    event->accept();
    if (event->type() == QEvent::KeyPress) {
        End();
        if (callOff_) callOff_();
    }
    return true;
}

}  // namespace vx
