/*
 * Makes a panel docked to one side of its parent with a size bar on its inner edge. Dragging the
 * bar resizes the panel live, or moves an overlay and applies the size on release. Docked() turns
 * the alignment and side_ into a side, and every geometry helper uses that side. A press starts
 * the drag, each move clamps the position through Limits (built from the parent's free area), and
 * the release ends the drag. A click on the hot spot toggles the panel between collapsed and
 * restored; the collapsed state keeps the old extent in hotSpotPosition_ so Restore can bring it
 * back.
 */
#include "widgets/qt/WgSplit.h"

#include <QMouseEvent>
#include <algorithm>
#include <stdexcept>

#include "platform/qt/AlignHost.h"
#include "widgets/qt/WgPanelDock.h"
#include "widgets/qt/WgSizeBarOverlay.h"
#include "widgets/qt/WgSplitCursors.h"

namespace vx {

TWgCustomSizePanel::TWgCustomSizePanel(QWidget* parent) : TWgCustomPanel(parent) {
    // Starts docked left with no outer border. It takes no focus by Tab or click, and mouse
    // tracking lets moves without a button update the cursor and the hot spot.
    SetAlign(TAlign::alLeft);
    SetBorderOuter(TFrameStyle::fsNone);
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(true);
}

TWgCustomSizePanel::~TWgCustomSizePanel() {
    // The overlay's Qt parent is the panel's parent, not the panel, so it would outlive the panel
    // unless it is deleted here.
    delete overlay_;
}

std::optional<TSide> TWgCustomSizePanel::Docked() const {
    return DockedSide(Align(), side_);
}

bool TWgCustomSizePanel::BarHorizontal() const {
    const auto docked = Docked();
    return docked && IsHorizontalBar(*docked);
}

void TWgCustomSizePanel::SetAlign(TAlign align) {
    // Realigns and repaints only on a real change.
    if (align == Align()) return;
    TWgCustomPanel::SetAlign(align);
    Realign();
    Invalidate();
}

void TWgCustomSizePanel::SetSizeBarWidth(int w) {
    SetPublished(sizeBarWidth_, w, kRealign | kRepaint);
}

void TWgCustomSizePanel::SetSizeBarStyle(TSplitterStyle s) {
    if (!SetPublished(sizeBarStyle_, s)) return;
    // A style other than standard needs a bar at least 6 pixels wide; a wider bar is left as it
    // is.
    if (s != TSplitterStyle::ssStandard && sizeBarWidth_ < 6) SetSizeBarWidth(6);
}

void TWgCustomSizePanel::SetHotSpotVisible(bool v) {
    if (!SetPublished(hotSpotVisible_, v)) return;
    // Hiding the hot spot also clears the collapsed flag, and showing it needs a bar at least 7
    // pixels wide.
    if (!v) hotSpotClosed_ = false;
    if (v && sizeBarWidth_ < 7) SetSizeBarWidth(7);
}

void TWgCustomSizePanel::SetHotSpotClosed(bool closed) {
    if (closed == hotSpotClosed_) return;
    hotSpotClosed_ = closed;
    Realign();
    Invalidate();
}

int TWgCustomSizePanel::CappedMargin(int value, int other) const {
    value = std::max(value, 0);
    // Without a parent there is nothing to measure the margins against yet.
    if (!parentWidget() || !Docked()) return value;
    // Keeps value plus the other margin within the available extent. With 300 available, other 120
    // and value 250, the result is 180; if other already exceeds 300, the result is 0.
    return std::max(0, std::min(value, AvailableExtent() - other));
}

void TWgCustomSizePanel::SetMarginMin(int m) {
    // Each margin is capped against the other one's current value.
    SetPublished(marginMin_, CappedMargin(m, marginMax_));
}

void TWgCustomSizePanel::SetMarginMax(int m) {
    SetPublished(marginMax_, CappedMargin(m, marginMin_));
}

TRect TWgCustomSizePanel::SizeBarRect() const {
    return vx::SizeBarRect(Docked(), width(), height(), sizeBarWidth_, DockSite());
}

TDockTree* TWgCustomSizePanel::CreateDockManager() {
    return new TWgSizePanelDockManager(*this);
}

QRegion TWgCustomSizePanel::ResizeRepaint(const QSize& old) const {
    // A strip of the border width and one pixel along the right (bottom)
    // edge, before and after, and the size bar where it stood and stands.
    const int strip = BorderWidth() + 1;
    QRegion region;
    if (old.width() != width()) {
        region += QRect(old.width() - strip, 0, strip, height());
        region += QRect(width() - strip, 0, strip, height());
    }
    if (old.height() != height()) {
        region += QRect(0, old.height() - strip, width(), strip);
        region += QRect(0, height() - strip, width(), strip);
    }
    // An unchanged size gives an empty region and no extra repaint. When the width goes from 200
    // to 180 with a border width of 2, the strips cover x 197 to 199 and x 177 to 179.
    if (!region.isEmpty()) {
        region += ToQRect(
            vx::SizeBarRect(Docked(), old.width(), old.height(), sizeBarWidth_, DockSite()));
        region += ToQRect(SizeBarRect());
    }
    return region;
}

TRect TWgCustomSizePanel::HotSpotRect() const {
    return vx::HotSpotRect(SizeBarRect(), BarHorizontal(), hotSpotSizePercent_);
}

TRect TWgCustomSizePanel::PanelClientRect() const {
    return SizePanelClientRect(ClientRect(), Docked(), sizeBarWidth_);
}

TRect TWgCustomSizePanel::BorderBoxRect() const {
    return SizePanelBorderRect(ClientRect(), Docked(), sizeBarWidth_);
}

TRect TWgCustomSizePanel::AdjustBorders(const TRect& r, bool includeBorderWidth) const {
    // While collapsed, the rectangle comes back without any border adjustment.
    if (hotSpotClosed_) return r;
    return TWgCustomPanel::AdjustBorders(r, includeBorderWidth);
}

TRect TWgCustomSizePanel::FreeArea() const {
    const QWidget* parent = parentWidget();
    // Needs a parent; it throws logic_error without one.
    if (!parent) throw std::logic_error("No parent specified");
    std::vector<TSiblingPlace> places;
    for (const QObject* object : parent->children()) {
        const auto* w = qobject_cast<const QWidget*>(object);
        // Windows and the drag overlay, which is also a child of the parent, are left out; hidden
        // siblings are kept but marked as not shown.
        if (!w || w->isWindow() || qobject_cast<const TWgSizeBarOverlay*>(w)) continue;
        places.push_back({WidgetAlign(w), ToTRect(w->geometry()), !w->isHidden()});
    }
    return FreeAreaOfParent(ToTRect(parent->contentsRect()), places, side_);
}

int TWgCustomSizePanel::AvailableExtent() const {
    const auto docked = Docked();
    // An undocked panel has no extent to offer.
    if (!docked) return 0;
    return vx::AvailableExtent(*docked, Bounds(x(), y(), width(), height()), FreeArea());
}

TBarLimits TWgCustomSizePanel::Limits() const {
    TBarLimits l;
    l.docked = Docked().value_or(TSide::sdLeft);
    l.bounds = Bounds(x(), y(), width(), height());
    l.free = FreeArea();
    l.barWidth = sizeBarWidth_;
    l.marginMin = marginMin_;
    l.marginMax = marginMax_;
    return l;
}

int TWgCustomSizePanel::ClampPosition(int p) const {
    return ClampBarPosition(p, Limits());
}

int TWgCustomSizePanel::Extent() const {
    return BarHorizontal() ? height() : width();
}

void TWgCustomSizePanel::SetExtent(int extent) {
    if (BarHorizontal())
        SetBounds(x(), y(), width(), extent);
    else
        SetBounds(x(), y(), extent, height());
}

void TWgCustomSizePanel::CollapseToHotSpot() {
    // Does nothing when already collapsed or not docked. The current extent is saved before the
    // panel shrinks.
    if (hotSpotClosed_ || !Docked()) return;
    hotSpotPosition_ = Extent();
    hotSpotClosed_ = true;
    SetExtent(CollapsedSize(sizeBarWidth_, marginMin_, hotSpotIgnoreMargins_));
    Realign();
    Invalidate();
}

void TWgCustomSizePanel::Restore() {
    // Dereferences Docked() without a check, so the panel must be docked. Only a left or top panel
    // gets its saved size clamped to the current limits.
    const TSide docked = *Docked();
    int size = hotSpotPosition_;
    if (docked == TSide::sdLeft || docked == TSide::sdTop) size = ClampPosition(size);
    hotSpotClosed_ = false;
    SetExtent(size);
    Realign();
    Invalidate();
}

int TWgCustomSizePanel::MouseAlong(const QPoint& inPanel) const {
    // Measured in the parent, which the panel does not move in during a drag.
    const QPoint p = inPanel + pos();
    return BarHorizontal() ? p.y() : p.x();
}

void TWgCustomSizePanel::mousePressEvent(QMouseEvent* event) {
    const auto docked = Docked();
    const QPoint at = event->position().toPoint();
    // A press that is not a left press, comes before docking or a parent, or falls outside the bar
    // goes to the base panel.
    if (event->button() != Qt::LeftButton || !docked || !parentWidget() ||
        !SizeBarRect().Contains({at.x(), at.y()})) {
        TWgCustomPanel::mousePressEvent(event);
        return;
    }
    const bool onHotSpot = hotSpotVisible_ && HotSpotRect().Contains({at.x(), at.y()});
    // On a locked bar, only a press on the hot spot starts.
    if (lockBar_ && !onHotSpot) return;
    if (!realTimeDrag_) setFocus(Qt::MouseFocusReason);
    dragging_ = true;
    dragEscape_.Begin();
    hotPressed_ = onHotSpot;
    startWidth_ = width();
    startHeight_ = height();
    // A panel docked top starts from its height and one docked left from its width; right and
    // bottom start from 0. A left panel 200 wide starts at 200.
    dragStart_ = *docked == TSide::sdTop ? height() : *docked == TSide::sdLeft ? width() : 0;
    pressAt_ = MouseAlong(at);
    lastPos_ = dragStart_;
    if (!realTimeDrag_) {
        // Created once on the first overlay drag, then reused.
        if (!overlay_) overlay_ = new TWgSizeBarOverlay(parentWidget());
        overlay_->Begin();
        overlay_->ShowAt(
            DragBarRect(*docked, lastPos_, Bounds(x(), y(), width(), height()), SizeBarRect()));
    }
}

void TWgCustomSizePanel::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    // Every move tracks the hot spot, a held press too.
    UpdateHotState(at);
    if (!dragging_) {
        UpdateCursor(at);
        TWgCustomPanel::mouseMoveEvent(event);
        return;
    }
    if (lockBar_) return;  // only a hot-spot press goes on over a locked bar
    const TSide docked = *Docked();
    // If the position has not changed, nothing happens, so a press that never moves still counts
    // as a hot-spot click on release.
    const int p = DragPosition(dragStart_, pressAt_, MouseAlong(at), Limits());
    if (p == lastPos_) return;
    // Dragging a collapsed bar toward open clears the collapsed state.
    if (hotSpotClosed_ && MovesOpen(docked, lastPos_, p)) {
        hotSpotClosed_ = false;
        Realign();
        Invalidate();
    }
    // Any real move cancels the hot-spot click.
    hotPressed_ = false;
    lastPos_ = p;
    const int start =
        (docked == TSide::sdTop || docked == TSide::sdBottom) ? startHeight_ : startWidth_;
    // A live drag resizes at once; otherwise only the overlay bar moves, and EndDrag applies the
    // size.
    if (realTimeDrag_) {
        SetExtent(SizeDuringDrag(docked, dragStart_, p, start));
    } else if (overlay_) {
        overlay_->ShowAt(
            DragBarRect(docked, p, Bounds(x(), y(), width(), height()), SizeBarRect()));
    }
}

void TWgCustomSizePanel::EndDrag(bool resize) {
    dragging_ = false;
    dragEscape_.End();
    if (overlay_) overlay_->End();
    // EndDrag(false) only cancels: the overlay goes and the size stays. A live drag has already
    // applied its size.
    if (!resize || realTimeDrag_) return;
    const TSide docked = *Docked();
    const int start =
        (docked == TSide::sdTop || docked == TSide::sdBottom) ? startHeight_ : startWidth_;
    const int size = SizeAfterDrag(docked, dragStart_, lastPos_, start);
    if (size != Extent()) SetExtent(size);
}

void TWgCustomSizePanel::mouseReleaseEvent(QMouseEvent* event) {
    if (!dragging_ || event->button() != Qt::LeftButton) {
        TWgCustomPanel::mouseReleaseEvent(event);
        return;
    }
    EndDrag(true);
    const QPoint at = event->position().toPoint();
    // The click toggles only if the press began on the hot spot, nothing moved, and the release
    // also lands on it.
    if (hotPressed_ && HotSpotRect().Contains({at.x(), at.y()})) {
        if (hotSpotClosed_)
            Restore();
        else
            CollapseToHotSpot();
        if (OnHotSpotClick) OnHotSpotClick();
    }
    hotPressed_ = false;
    recheck_ = true;
    Invalidate();
}

void TWgCustomSizePanel::UpdateHotState(const QPoint& inPanel) {
    if (!hotSpotVisible_) return;
    const bool inside = HotSpotRect().Contains({inPanel.x(), inPanel.y()});
    // Repaints only when the pointer crosses the hot spot's edge.
    if (inside == hotDrawn_) return;
    hotDrawn_ = inside;
    update();
}

void TWgCustomSizePanel::UpdateCursor(const QPoint& inPanel) {
    const TPoint p{inPanel.x(), inPanel.y()};
    // A locked bar, or a point off the bar, shows the default cursor.
    if (lockBar_ || !SizeBarRect().Contains(p)) {
        unsetCursor();
        return;
    }
    const bool hot = hotSpotVisible_ && HotSpotRect().Contains(p);
    using enum TWgSplitCursor;
    // A horizontal bar gets the vertical-split cursor and a vertical bar the horizontal one, each
    // in a hot-spot variant.
    if (BarHorizontal())
        setCursor(WgSplitCursorOf(hot ? scVertHotSpot : scVert));
    else
        setCursor(WgSplitCursorOf(hot ? scHorzHotSpot : scHorz));
}

void TWgCustomSizePanel::MouseLeave() {
    TWgCustomPanel::MouseLeave();
    // A hot-spot press on a locked bar keeps its hot state while the mouse is outside.
    if (dragging_ && hotPressed_ && lockBar_) return;
    // The mouse is outside now: the hot spot is plain again.
    if (hotDrawn_) {
        hotDrawn_ = false;
        update();
    }
}

}  // namespace vx
