// The tab strip's mouse and keyboard: selecting by press, key and
// accelerator, hot tracking and tab hints, scrolling, dragging a tab to a
// new place, and the close buttons.
#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QShortcutEvent>
#include <QToolTip>

#include "widgets/WgTabsShape.h"
#include "widgets/qt/WgActiveTabCloseButton.h"
#include "widgets/qt/WgTabDropMarker.h"
#include "widgets/qt/WgTabScroller.h"
#include "widgets/qt/WgTabs.h"

namespace vx {
namespace {

TPoint PointOf(const QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    return {p.x(), p.y()};
}

}  // namespace

// Press point and drag source are stored before the enabled check; a drag from a disabled tab is
// still refused later in mouseMoveEvent. TabClick fires only when the selection really lands on
// the pressed tab (OnChanging may veto it), but it does fire for a click on the tab already
// selected.
void TWgCustomTabControl::mousePressEvent(QMouseEvent* event) {
    event->accept();
    if (!isEnabled()) return;
    const TPoint point = PointOf(event);
    const int tab = TabAt(point);
    pressPoint_ = point;
    dragging_ = false;
    dragSource_ = event->button() == Qt::LeftButton ? tab : -1;
    if (tab < 0 || !Tabs().Items(tab).Enabled) return;
    // A focusable control takes focus on a click on the current tab; if focus does not arrive, the
    // press goes no further.
    if ((focusPolicy() & Qt::TabFocus) && tab == TabIndex()) {
        setFocus(Qt::MouseFocusReason);
        if (!hasFocus()) return;
    }
    SetTabIndex(tab);
    if (TabIndex() == tab) TabClick();
}

void TWgCustomTabControl::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
    const TPoint point = PointOf(event);
    if (dragging_) {
        DragMove(point);
        return;
    }
    // A drag starts once the Manhattan distance from the press reaches the platform's drag
    // distance: with a distance of 10, a move of (6, 5) gives 11 and starts it.
    if ((event->buttons() & Qt::LeftButton) && allowTabDragging_ && dragSource_ >= 0 &&
        dragSource_ < TabCount() && Tabs().Items(dragSource_).Enabled &&
        std::abs(point.x - pressPoint_.x) + std::abs(point.y - pressPoint_.y) >=
            QApplication::startDragDistance()) {
        dragging_ = true;
        dropTarget_ = -1;
        dragEscape_.Begin();
        DragMove(point);
        return;
    }
    // Hover is tracked only when hot tracking or tab hints need it.
    if (hotTrack_ || tabHints_) {
        const int hot = TabAt(point);
        if (hot != hotTab_) UpdateHotTab(hot);
    }
}

// Only the left button ends a drag; without a drop target the drag ends without moving anything.
// Clearing dragSource_ keeps later moves from starting a new drag.
void TWgCustomTabControl::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    if (event->button() != Qt::LeftButton) return;
    if (dragging_) EndDrag(dropTarget_ >= 0);
    dragSource_ = -1;
}

// During a drag the hot tab stays as it is when the mouse leaves.
void TWgCustomTabControl::MouseLeave() {
    if (!dragging_) StopHotTracking();
}

void TWgCustomTabControl::UpdateHotTab(int hot) {
    if (hot < 0) {
        StopHotTracking();
        return;
    }
    hotTab_ = hot;
    if (hotTrack_) {
        // Only the strip changes: the card and its shadow stay as they are.
        if (!fullRepaintPending_) hotRepaint_ = true;
        const TRect strip = model_.Geometry().Strip;
        update(ToQRect(strip).adjusted(-2, -2, 2, 2));
    }
    if (tabHints_) {
        // The old tooltip is hidden so that the new tab's hint replaces it rather than lingering.
        QToolTip::hideText();
        setToolTip(QString::fromStdString(Tabs().Items(hot).Hint));
    }
    // The timer polls the cursor, because leaving a tab may bring no further move event here.
    if (!hotTimer_.isActive()) hotTimer_.start();
}

void TWgCustomTabControl::HotTimerTick() {
    const QPoint p = mapFromGlobal(QCursor::pos());
    // Hot tracking stops once the cursor is outside the control or over no tab.
    if (!rect().contains(p) || TabAt({p.x(), p.y()}) < 0) StopHotTracking();
}

void TWgCustomTabControl::StopHotTracking() {
    hotTimer_.stop();
    if (hotTab_ >= 0) {
        hotTab_ = -1;
        RepaintTabs();
    }
    // The control's own hint comes back in place of a tab's hint.
    if (toolTip() != hint_) setToolTip(hint_);
}

void TWgCustomTabControl::keyPressEvent(QKeyEvent* event) {
    TWgTabKey key;
    switch (event->key()) {
        case Qt::Key_Home:
            key = TWgTabKey::Home;
            break;
        case Qt::Key_End:
            key = TWgTabKey::End;
            break;
        case Qt::Key_Left:
            key = TWgTabKey::Left;
            break;
        case Qt::Key_Right:
            key = TWgTabKey::Right;
            break;
        case Qt::Key_Up:
            key = TWgTabKey::Up;
            break;
        case Qt::Key_Down:
            key = TWgTabKey::Down;
            break;
        default:
            TCustomControl::keyPressEvent(event);
            return;
    }
    // The target of a key depends on the rows and the order of the current layout, so the layout
    // is brought up to date first.
    model_.EnsureLayout();
    const int target = model_.TargetOfKey(key);
    if (target >= 0) {
        const int old = TabIndex();
        SetTabIndex(target);
        if (TabIndex() == target && old != target) TabClick();
    }
    event->accept();
}

// Earlier grabs are released first, so each tab holds at most one shortcut, taken from the
// mnemonic in its caption; a caption without one gets none.
void TWgCustomTabControl::GrabAccelerators() {
    for (const auto& [id, tab] : accelerators_)
        releaseShortcut(id);
    accelerators_.clear();
    for (int i = 0; i < TabCount(); ++i) {
        const QKeySequence key =
            QKeySequence::mnemonic(QString::fromStdString(Tabs().Items(i).Caption));
        if (!key.isEmpty()) accelerators_.push_back({grabShortcut(key, Qt::WindowShortcut), i});
    }
}

bool TWgCustomTabControl::event(QEvent* event) {
    if (event->type() == QEvent::Shortcut) {
        const int id = static_cast<QShortcutEvent*>(event)->shortcutId();
        // A matching shortcut is consumed even when it cannot select its tab; the count check
        // skips entries for tabs that no longer exist.
        for (const auto& [shortcut, tab] : accelerators_) {
            if (shortcut != id) continue;
            const bool canFocus = isEnabled() && isVisible() && focusPolicy() != Qt::NoFocus;
            if (canFocus && tab < TabCount() && model_.Selectable(tab)) {
                setFocus(Qt::ShortcutFocusReason);
                SetTabIndex(tab);
                TabClick();
            }
            return true;
        }
    }
    return TCustomControl::event(event);
}

void TWgCustomTabControl::ScrollTabs(bool forward) {
    if (forward)
        model_.ScrollForward();
    else
        model_.ScrollBackward();
}

void TWgCustomTabControl::DragMove(TPoint point) {
    lastDragPoint_ = point;
    // Outside the control or over no tab, a timer starts; its first step comes after 400 ms, later
    // ones every 300 ms (DragScrollTick).
    const int target = rect().contains(QPoint(point.x, point.y)) ? TabAt(point) : -1;
    if (target < 0) {
        if (!dragTimer_.isActive()) dragTimer_.start(400);
    } else {
        dragTimer_.stop();
    }
    // The selected tab is never a drop target, and the marker is redrawn only when the target
    // changes.
    const int accepted = target >= 0 && target != TabIndex() ? target : -1;
    if (accepted == dropTarget_) return;
    if (dropTarget_ >= 0) DrawDropMarker(dropTarget_, false);
    dropTarget_ = accepted;
    if (dropTarget_ >= 0) DrawDropMarker(dropTarget_, true);
}

void TWgCustomTabControl::DragScrollTick() {
    dragTimer_.setInterval(300);
    // DragScrollDirection returns 0 when the last drag point calls for no scroll, and then nothing
    // scrolls.
    const int direction = DragScrollDirection(props(), lastDragPoint_, {width(), height()});
    if (direction != 0) ScrollTabs(direction > 0);
}

void TWgCustomTabControl::EndDrag(bool drop) {
    dragEscape_.End();
    dragTimer_.stop();
    dragging_ = false;
    // The target is kept before it is cleared, because a drop still needs it after the marker is
    // hidden.
    const int target = dropTarget_;
    if (dropTarget_ >= 0) DrawDropMarker(dropTarget_, false);
    dropTarget_ = -1;
    if (drop && target >= 0) MoveActiveTab(target);
}

void TWgCustomTabControl::DrawDropMarker(int target, bool draw) {
    if (!draw) {
        if (marker_) marker_->hide();
        return;
    }
    // The marker window is created on first use, as a child of this control, and after that only
    // hidden and shown again.
    if (!marker_) marker_ = new TWgDropMarkerWindow(this);
    // nearEdge is true when the target comes before the selected tab in the strip's order; a
    // reversed sequence inverts the comparison.
    const bool nearEdge = props().Reverse() ? target > TabIndex() : target < TabIndex();
    marker_->ShowMarker(DropMarkerFor(props(), model_.Geometry(), model_.ScrollOffset(),
                                      model_.FinalStripRect(target), nearEdge),
                        backgroundColor_);
}

void TWgCustomTabControl::CloseQueryAndClose() {
    if (TabIndex() < 0) return;
    // With no OnClose handler, allow stays false and nothing is closed.
    bool allow = false;
    if (OnClose) OnClose(allow);
    if (allow) CloseActiveTab();
}

void TWgCustomTabControl::ShowActiveCloseButton(bool show) {
    if (activeCloseButton_ && activeCloseButton_->isVisible() != show)
        activeCloseButton_->setVisible(show);
}

}  // namespace vx
