/*
 * Runs a tool bar that can sit in a dock panel, float in its own window, or stand free under any
 * other parent widget. TakeParent reads the parent's type to pick the state, and it joins or
 * leaves the panel's rows. ChooseStyler picks which styler draws the bar, and it keeps that
 * styler's control list and destroyed signal in step. Child widgets become bar controls through
 * ControlOf, and the bar's event filter watches them so it can arrange again after moves or
 * visibility changes. While the bar loads, most arranging waits for Loaded, which builds the item
 * list, applies the styler and the stored state, then arranges and fits once.
 */
#include "styling/toolbar/qt/FxToolBar.h"

#include <algorithm>

#include <QApplication>
#include <QChildEvent>
#include <QCursor>
#include <QEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>

#include "styling/glow/qt/FxGlowButton.h"
#include "styling/toolbar/FxStyleIF.h"
#include "styling/toolbar/FxToolBarDraw.h"
#include "styling/toolbar/qt/FloatingWindow.h"
#include "styling/toolbar/qt/FxDockPanel.h"
#include "styling/toolbar/qt/FxToolBarDrag.h"
#include "styling/toolbar/qt/FxToolBarMenuBar.h"

namespace vx {

namespace {

// A stored floating place that no screen shows (a damaged store, or a
// screen that is gone) moves onto the primary screen's work area.
QPoint OnScreen(const QPoint& at) {
    // A point that some screen shows is kept as it is.
    if (QGuiApplication::screenAt(at)) return at;
    const QScreen* screen = QGuiApplication::primaryScreen();
    // With no primary screen there is no area to clamp into, so the point comes back unchanged.
    if (!screen) return at;
    const QRect area = screen->availableGeometry();
    // The point is clamped so that at least 40 by 20 pixels stay inside the work area; for
    // example, with an area from 0,0 to 1919,1039, the point 5000,-300 becomes 1879,0.
    return {std::clamp(at.x(), area.left(), std::max(area.left(), area.right() - 40)),
            std::clamp(at.y(), area.top(), std::max(area.top(), area.bottom() - 20))};
}

// A window the bar holds (the tip the bar shows for itself, which Qt makes
// the bar's child here, or a pop-up) is none of the bar's controls.
QWidget* ControlWidget(QObject* child) {
    auto* widget = qobject_cast<QWidget*>(child);
    // Any object that is not a widget gives null as well, so callers only need a single null
    // check.
    return widget && !widget->isWindow() ? widget : nullptr;
}

}  // namespace

// A plain widget on the bar: it stands where the bar puts it.
class TFxCustomToolBar::TWidgetControl final : public IBarControl {
  public:
    explicit TWidgetControl(QWidget* widget) : widget_(widget) {}
    TRect ControlBounds() const override { return ToTRect(widget_->geometry()); }
    void MoveControl(int left, int top) override { widget_->move(left, top); }
    bool ControlVisible() const override { return !widget_->isHidden(); }
    TBarControlKind ControlKind() const override { return TBarControlKind::bcOther; }
    // This is true only while the widget's direct parent is a tool bar, so a widget that has moved
    // to another parent reports itself off the bar.
    bool ControlOnBar() const override {
        return qobject_cast<TFxCustomToolBar*>(widget_->parentWidget()) != nullptr;
    }

  private:
    // The adapter does not own the widget; the bar keeps the adapter in adapters_ and drops it
    // when the widget leaves.
    QWidget* widget_;
};

// The internal styler is made and becomes current before SetColor reads its color, so the bar
// always has a styler. The first bounds are set before TakeParent so that docking measures a sized
// bar, and the drag helper is built last, once everything else is set up.
TFxCustomToolBar::TFxCustomToolBar(QWidget* parent) : TCustomControl(parent) {
    internalStyler_ = new TCustomFxToolBarStyler(this);
    internalStyler_->setObjectName(QStringLiteral("InternalStyler"));
    internalStyler_->AddControl(this);
    current_ = internalStyler_;
    persistence_.SetSection(kUndockedSection);
    SetParentColor(false);
    SetShowHint(true);  // its own, shown by default; its buttons follow it
    SetColor(internalStyler_->Color().Color());
    captionFont_.name = "MS Sans Serif";
    captionFont_.size = 8;
    TCustomControl::SetBounds(0, 0, kMinLength, 26);
    TakeParent();
    // Changing any of the three pictures only repaints the bar.
    optionPicture_.OnChange = [this] { update(); };
    optionDisabledPicture_.OnChange = [this] { update(); };
    compactPicture_.OnChange = [this] { update(); };
    // The caption and option fade advances one step every 40 ms while the timer runs.
    captionFadeTimer_.setInterval(40);
    connect(&captionFadeTimer_, &QTimer::timeout, this, &TFxCustomToolBar::CaptionOptionFadeTick);
    // Focus changes anywhere in the application reach FocusChanged, with the widget that now has
    // focus.
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget*, QWidget* now) { FocusChanged(now); });
    drag_ = new TToolBarDrag(*this);
}

// The bar's state as the store reads and writes it: whether it floats, its
// floating window's place and row count, its visibility.
class TFxCustomToolBar::TStateHost : public IUndockedBar {
  public:
    // Takes a snapshot of the named child widgets, in child order; the index-based calls below
    // refer to this list, so a host serves one load or save.
    explicit TStateHost(TFxCustomToolBar& bar) : bar_(bar) {
        for (QObject* child : bar.children())
            if (QWidget* widget = ControlWidget(child); widget && !widget->objectName().isEmpty())
                controls_.push_back(widget);
    }
    std::string BarName() const override { return bar_.objectName().toStdString(); }
    bool Floating() const override { return bar_.FloatingPlace().has_value(); }
    int FloatingRows() const override { return bar_.FloatingRows(); }
    void SetFloatingRows(int rows) override { bar_.SetFloatingRows(rows); }
    TPoint FloatingPosition() const override {
        const std::optional<QPoint> at = bar_.FloatingPlace();
        // A bar that is not floating reports its own position instead.
        return at ? TPoint{at->x(), at->y()} : TPoint{bar_.x(), bar_.y()};
    }
    TRect BarBoundsNow() const override { return bar_.DockBounds(); }
    bool BarVisible() const override { return !bar_.isHidden(); }
    void SetBarVisible(bool visible) override { bar_.setVisible(visible); }
    void FloatAt(const TPoint& position) override {
        // The stored place passes through OnScreen, so a place that no screen shows lands on the
        // primary screen.
        bar_.MakeFloating(OnScreen(QPoint(position.x, position.y)));
    }
    int NamedControlCount() const override { return static_cast<int>(controls_.size()); }
    std::string ControlName(int i) const override { return At(i)->objectName().toStdString(); }
    bool ControlVisible(int i) const override { return !At(i)->isHidden(); }
    void SetControlVisible(int i, bool visible) override { At(i)->setVisible(visible); }

  private:
    // There is no range check: i must lie below NamedControlCount.
    QWidget* At(int i) const { return controls_[static_cast<std::size_t>(i)]; }
    TFxCustomToolBar& bar_;
    std::vector<QWidget*> controls_;
};

// The option window goes first. The floating state is then saved while the bar and its children
// still exist, and a save error is only logged.
TFxCustomToolBar::~TFxCustomToolBar() {
    DestroyOptionWindow();
    if (persistence_.Active()) {
        TStateHost host(*this);
        const std::string error = SaveUndockedStateReporting(persistence_, host);
        if (!error.empty()) qWarning("%s", error.c_str());
    }
    // Out of the panel's rows and both of its lists, hidden or not.
    if (panel_) panel_->RemoveToolBar(this);
    panel_ = nullptr;
    // The internal styler is skipped here, as it is in ChooseStyler.
    if (current_ && current_ != internalStyler_) current_->RemoveControl(this);
}

// Connected to the panel's destroyed signal, so neither panel pointer is left pointing at a dead
// panel.
void TFxCustomToolBar::PanelGone(TFxDockPanel* panel) {
    if (panel_ == panel) panel_ = nullptr;
    if (lastPanel_ == panel) lastPanel_ = nullptr;
}

// ---------------------------------------------------------------- parent

void TFxCustomToolBar::ParentChanged() {
    TakeParent();
}

// The parent decides the state: a dock panel means docked, a floating window means floating, any
// other widget means free, and no parent leaves the state as it was.
void TFxCustomToolBar::TakeParent() {
    if (!IsLoading()) HideOptionWindow();
    auto* dock = qobject_cast<TFxDockPanel*>(parentWidget());
    // Staying in the same panel changes nothing, so a repeated call does not leave and rejoin the
    // rows.
    if (dock && dock == panel_) return;
    if (panel_) {
        // All of the old panel's signals to this bar are cut before the bar leaves its rows.
        disconnect(panel_, nullptr, this, nullptr);
        panel_->RemoveToolBar(this);
        panel_ = nullptr;
    }
    if (dock) {
        const TToolBarState previous = State();
        SetState(TToolBarState::tsDocked);
        if (previous == TToolBarState::tsFloating && Horizontal()) {
            // Out of the floating window: the docked thickness again, so
            // the row is measured without the floating caption.
            constraints_.minHeight = constraints_.maxHeight = 0;
            TCustomControl::SetBounds(x(), y(), width(), DockedThickness());
        }
        // A negative result means the panel refused the bar: the previous state comes back and the
        // bar stays without a panel.
        if (dock->AddToolBar(this) >= 0) {
            dock->Persistence().GiveTo(persistence_);
            panel_ = dock;
            lastPanel_ = dock;
            connect(dock, &TFxDockPanel::StylerSwitched, this,
                    [this] { ChooseStyler(toolBarStyler_.data()); });
            connect(dock, &QObject::destroyed, this, [this, dock] { PanelGone(dock); });
            ChooseStyler(toolBarStyler_.data());
            // While loading, the code falls through to the end, where arranging is also skipped;
            // Loaded arranges later.
            if (!IsLoading()) {
                Arrange(true);
                emit Docked(dock);
                return;
            }
        } else {
            SetState(previous);
        }
    } else if (auto* window = qobject_cast<TFloatingWindow*>(parentWidget())) {
        // Floating: the window carries the bar and fits itself around it.
        const bool undocked = State() != TToolBarState::tsFloating;
        SetState(TToolBarState::tsFloating);
        // A floating bar is always horizontal.
        if (!Horizontal()) ChangeOrientation(TDockAlign::daTop);
        window->SetFxCustomToolBar(this);
        if (!IsLoading()) Arrange(true);
        if (undocked && !IsLoading()) emit UnDocked();
        return;
    } else if (parentWidget()) {
        // A free bar has no panel to take a styler from, so only its own styler counts.
        parentStyler_ = false;
        SetState(TToolBarState::tsFree);
        ChooseStyler(toolBarStyler_.data());
    }
    if (!IsLoading()) Arrange(true);
}

// ---------------------------------------------------------------- styler

TCustomFxToolBarStyler* TFxCustomToolBar::CurrentStyler() const {
    // When current_ is null, the internal styler is returned, so callers never get null.
    return current_ ? current_.data() : internalStyler_;
}

void TFxCustomToolBar::SetToolBarStyler(TCustomFxToolBarStyler* styler) {
    // Only the same non-null styler is skipped; null always chooses again.
    if (styler && styler == toolBarStyler_) return;
    ChooseStyler(styler);
}

void TFxCustomToolBar::SetParentStyler(bool v) {
    // Only a repeated false is skipped; true always chooses again, so the bar picks up the panel's
    // current styler.
    if (v == parentStyler_ && !v) return;
    parentStyler_ = v;
    ChooseStyler(nullptr);
}

void TFxCustomToolBar::ChooseStyler(TCustomFxToolBarStyler* styler) {
    TCustomFxToolBarStyler* old = current_.data();
    // The bar leaves the old styler's list of controls before it joins the new one.
    if (old && old != internalStyler_) old->RemoveControl(this);
    // Signals from the bar's own styler are cut only when that styler is being replaced.
    if (toolBarStyler_ && toolBarStyler_ != styler)
        disconnect(toolBarStyler_, nullptr, this, nullptr);
    toolBarStyler_ = styler;
    TCustomFxToolBarStyler* result = styler;
    // The parent styler wins over the given one. lastPanel_ is used so that a floating bar keeps
    // its last panel's look.
    if (parentStyler_ && lastPanel_) result = lastPanel_->CurrentStyler();
    current_ = result ? result : internalStyler_;
    current_->AddControl(this);
    // Any earlier destroyed handler is dropped, so a styler that is no longer in use can't reset
    // the bar when it goes.
    disconnect(stylerGone_);
    if (current_ != internalStyler_) {
        // A styler that goes leaves the internal one in use.
        stylerGone_ = connect(current_.data(), &QObject::destroyed, this, [this] {
            SetGripStyled(internalStyler_->DragGripStyle() != TDragGripStyle::dsNone);
            Invalidate();
        });
    }
    SetColor(current_->Color().Color());
    const bool grip = current_->DragGripStyle() != TDragGripStyle::dsNone;
    // The bar is arranged again only when the grip appears or disappears, because the grip takes
    // room.
    if (grip != GripStyled()) {
        SetGripStyled(grip);
        if (!IsLoading()) Arrange(true);
    }
    // Fonts and pictures of another styler: the buttons measure again.
    ResizeButtons();
    ApplyStylerToControls();
    Invalidate();
}

// The color is read again for every change code; only the codes handled below do more work, and
// every code ends in a repaint.
void TFxCustomToolBar::StylerChanged(int code) {
    TCustomFxToolBarStyler& styler = *CurrentStyler();
    SetColor(styler.Color().Color());
    switch (code) {
        case TStyleChange::kDragGrip:
            SetGripStyled(styler.DragGripStyle() != TDragGripStyle::dsNone);
            Arrange(true);
            break;
        case TStyleChange::kColors:
        case TStyleChange::kGlowButtons:
            ApplyStylerToControls();
            break;
        case TStyleChange::kMenuStyler:
            // The menu buttons take their font from the menu styler.
            if (!IsLoading()) ResizeButtons(true);
            break;
        default:
            break;
    }
    Invalidate();
}

void TFxCustomToolBar::ApplyStylerToControls() {
    // Items without a widget give null and are skipped.
    for (int i = 0; i < Items().Count(); ++i)
        if (QWidget* control = WidgetOf(Items()[i])) ApplyStylerTo(control);
}

void TFxCustomToolBar::ApplyStylerTo(QWidget* control) {
    const TCustomFxToolBarStyler& styler = *CurrentStyler();
    // A plain bar has no compact look: the glow buttons take the full one.
    if (auto* glow = qobject_cast<TFxCustomGlowButton*>(control))
        glow->SetAppearance(&styler.GlowButtonAppearance());
    if (styler.ComponentStyleCode() == 8) return;  // the styler hands no code on
    // Only controls that implement IComponentStyle take the code.
    if (auto* styled = dynamic_cast<IComponentStyle*>(control))
        styled->SetComponentStyle(styler.ComponentStyleCode());
}

// ---------------------------------------------------------------- settings

void TFxCustomToolBar::SetAutoSize(bool v) {
    if (v == AutoSize()) return;
    if (!v && State() != TToolBarState::tsFree) return;  // docked or floating: stays on
    StoreAutoSize(v);
    if (v && !IsLoading()) Arrange(true);
    // Turning auto size off clears every constraint, so a free bar can then take any size.
    if (!v) constraints_ = TSizeConstraints{0, 0, 0, 0};
}

// This setter, like the next two, stores the value, arranges unless loading (Loaded arranges
// later) and repaints.
void TFxCustomToolBar::SetCaptionPosition(TCaptionPosition v) {
    if (v == CaptionPositionOf()) return;
    StoreCaptionPosition(v);
    if (!IsLoading()) Arrange(true);
    Invalidate();
}

void TFxCustomToolBar::SetShowCaption(bool v) {
    if (v == ShowCaptionOn()) return;
    StoreShowCaption(v);
    if (!IsLoading()) Arrange(true);
    Invalidate();
}

void TFxCustomToolBar::SetShowRightHandle(bool v) {
    if (v == ShowRightHandleOn()) return;
    StoreShowRightHandle(v);
    if (!IsLoading()) Arrange(true);
    Invalidate();
}

void TFxCustomToolBar::SetShowOptionIndicator(bool v) {
    if (v == ShowOptionIndicatorOn()) return;
    // The indicator only repaints; the controls are not arranged again.
    StoreShowOptionIndicator(v);
    Invalidate();
}

void TFxCustomToolBar::SetMenu(TFxMainMenu* menu) {
    if (menu_ == menu) return;
    menu_ = menu;
    // The menu bar is made on the first call, even when that call passes null.
    if (!menuBar_) menuBar_ = new TFxToolBarMenuBar(this);
    menuBar_->SetMenu(menu);
    // The menu's pictures become the bar's (while loading only when the menu
    // has some, so that a list given to the bar itself stays).
    if (menu && (!IsLoading() || menu->Images())) SetImages(menu->Images());
}

void TFxCustomToolBar::MergeMenu(TFxMainMenu* menu) {
    // Does nothing until SetMenu has made the menu bar.
    if (menuBar_) menuBar_->MergeMenu(menu);
}

void TFxCustomToolBar::SetFullSize(bool v) {
    if (v == FullSizeOn()) return;
    StoreFullSize(v);
    if (IsLoading()) return;
    // The change only has an effect while the bar is docked in a panel; while loading, the value
    // is only stored.
    if (State() == TToolBarState::tsDocked && panel_) {
        if (v) {
            SetParentStyler(true);
            panel_->MoveToolBarToOwnRow(this);
            Fit();
            Arrange(false);
        } else {
            Fit();
        }
    }
    Invalidate();
}

void TFxCustomToolBar::SetRightHandleHot(bool hot) {
    if (hot == rightHandleHot_) return;
    rightHandleHot_ = hot;
    Invalidate();
}

bool TFxCustomToolBar::OverRightHandle(const QPoint& global) const {
    // This is false when anything else is under the point, including one of the bar's own buttons.
    if (!isVisible() || !ShowRightHandleOn() || QApplication::widgetAt(global) != this)
        return false;
    const QPoint p = mapFromGlobal(global);
    return RightHandleHitRect().Contains({p.x(), p.y()});
}

void TFxCustomToolBar::HotLookMouse(QEvent* event) {
    // While the bar is being dragged, its hot look stays as it is.
    if (Dragging()) return;
    if (event->type() == QEvent::MouseMove) {
        const QPoint p = static_cast<QMouseEvent*>(event)->position().toPoint();
        SetRightHandleHot(ShowRightHandleOn() && RightHandleHitRect().Contains({p.x(), p.y()}));
        return;
    }
    // Left: the pointer is nowhere on the bar (going onto one of its buttons
    // is no leave of the bar), so no button of it stays hot either.
    SetRightHandleHot(false);
    SetRightHandleDown(false);
    if (hotButton_ && hotButton_->parentWidget() == this) hotButton_->FollowMouse(false);
}

void TFxCustomToolBar::HotLookFollowsMouse() {
    const QPoint cursor = QCursor::pos();
    QWidget* under = QApplication::widgetAt(cursor);
    // Polls the cursor instead of waiting for events. A button is hot when the widget under the
    // cursor is that button or lies inside it.
    for (const auto& entry : controlOf_)
        if (auto* button = qobject_cast<TFxCustomToolBarButton*>(entry.first))
            button->FollowMouse(under && (under == button || button->isAncestorOf(under)));
    SetRightHandleHot(OverRightHandle(cursor));
    if (State() == TToolBarState::tsFloating) {
        const QPoint p = mapFromGlobal(cursor);
        const TPoint at{p.x(), p.y()};
        const bool onBar = under == this;
        // Only a floating bar shows close and option buttons, and this only sets their hot look;
        // down is always cleared.
        SetCloseButtonState(onBar && ShowCloseOn() && CloseButtonRect().Contains(at), false);
        SetOptionButtonState(onBar && ShowOptionIndicatorOn() && OptionButtonRect().Contains(at),
                             false);
    }
}

void TFxCustomToolBar::SetRightHandleDown(bool down) {
    if (down == rightHandleDown_) return;
    rightHandleDown_ = down;
    Invalidate();
}

void TFxCustomToolBar::SetCloseButtonState(bool hot, bool down) {
    if (hot == closeHot_ && down == closeDown_) return;
    closeHot_ = hot;
    closeDown_ = down;
    Invalidate();
}

void TFxCustomToolBar::SetOptionButtonState(bool hot, bool down) {
    if (hot == optionHot_ && down == optionDown_) return;
    optionHot_ = hot;
    optionDown_ = down;
    Invalidate();
}

// ---------------------------------------------------------------- bounds

void TFxCustomToolBar::SetBounds(int left, int top, int width, int height) {
    // A docked bar moved from outside tells its panel before and after the change. PlaceInRow and
    // DockAlignChanged set internalBounds_ to skip this, because the panel itself is placing the
    // bar.
    const bool docked = State() == TToolBarState::tsDocked && panel_ && !IsLoading();
    if (docked && !internalBounds_) panel_->ToolBarBoundsChanging(this, left, top, width, height);
    if (!IsLoading()) {
        width = Constrain(width, constraints_.minWidth, constraints_.maxWidth);
        height = Constrain(height, constraints_.minHeight, constraints_.maxHeight);
    }
    // Length runs along the bar's orientation. For example, a horizontal bar going from a width of
    // 200 to 150 triggers Fit, while a change to its height alone does not.
    const int oldLength = Horizontal() ? this->width() : this->height();
    TCustomControl::SetBounds(left, top, width, height);
    if (docked && !internalBounds_) panel_->ToolBarBoundsChanged(this);
    const int length = Horizontal() ? this->width() : this->height();
    if (!IsLoading() && length != oldLength) Fit();
}

TRect TFxCustomToolBar::DockBounds() const {
    return Bounds(x(), y(), width(), height());
}
TRect TFxCustomToolBar::BarBounds() const {
    return DockBounds();
}

void TFxCustomToolBar::PlaceInRow(const TRect& r) {
    // The previous flag is restored, not cleared, so nested calls keep the outer call's setting.
    const bool previous = internalBounds_;
    internalBounds_ = true;
    SetBounds(r.left, r.top, r.Width(), r.Height());
    internalBounds_ = previous;
}

void TFxCustomToolBar::ResizeBar(int w, int h) {
    SetBounds(x(), y(), w, h);
}

void TFxCustomToolBar::DockAlignChanged(TDockAlign align) {
    const bool previous = internalBounds_;
    internalBounds_ = true;
    ChangeOrientation(align);
    internalBounds_ = previous;
}

// ---------------------------------------------------------------- controls

IBarControl* TFxCustomToolBar::ControlOf(QWidget* widget) {
    // Each widget is wrapped once. A widget that is already an IBarControl is used directly;
    // otherwise an adapter owned by adapters_ stands in for it. The event filter is installed only
    // on this first call.
    if (auto it = controlOf_.find(widget); it != controlOf_.end()) return it->second;
    IBarControl* control = dynamic_cast<IBarControl*>(widget);
    if (!control) {
        auto adapter = std::make_unique<TWidgetControl>(widget);
        control = adapter.get();
        adapters_[widget] = std::move(adapter);
    }
    controlOf_[widget] = control;
    widget->installEventFilter(this);
    return control;
}

void TFxCustomToolBar::ChildCameLater(QWidget* widget) {
    // Skipped when the child is not a control widget (null), has a new parent by now, or is
    // already listed.
    if (!widget || widget->parentWidget() != this || controlOf_.count(widget)) return;
    ApplyStylerTo(widget);
    InsertControl(ControlOf(widget));
}

void TFxCustomToolBar::ChildLeft(QObject* object) {
    // The widget is unlisted and unfiltered first, then removed from the items; its adapter is
    // destroyed last, after RemoveControl has used it.
    auto it = controlOf_.find(object);
    if (it == controlOf_.end()) return;
    IBarControl* control = it->second;
    controlOf_.erase(it);
    object->removeEventFilter(this);
    RemoveControl(control);
    adapters_.erase(object);
}

bool TFxCustomToolBar::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::KeyPress:
            // Keys that the glow buttons handle are consumed; every other event goes on to the
            // base filter.
            if (GlowButtonKey(watched, event)) return true;
            break;
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::ShowToParent:
        case QEvent::HideToParent:
        case QEvent::ParentChange:
            // Not where the last arrangement put it, or shown or hidden
            // since: a removal places every control again.
            if (!Arranging()) ForgetArrangement();
            if (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent)
                ControlVisibilityChanged(watched);
            break;
        default:
            break;
    }
    return TCustomControl::eventFilter(watched, event);
}

void TFxCustomToolBar::ControlVisibilityChanged(QObject* control) {
    // Lent to the option window, moved by the bar itself or while the bar
    // is being set up: the bar arranges when that is over.
    auto* widget = qobject_cast<QWidget*>(control);
    if (!widget || widget->parentWidget() != this || Arranging() || Fitting() || lending_ ||
        IsLoading() || !controlOf_.count(control))
        return;
    // A control shown or hidden (from the option window's list or by code)
    // leaves no gap and gets its room at once.
    Arrange(true);
    // Room that frees up takes the overflow back, unless the open option
    // window holds it.
    if (!OptionWindowShowing()) Fit();
    Invalidate();
}

// Each control is sized and collected in child order, then the item list is built once. Next come
// the styler and the stored floating state, and only then a single arrange and fit.
void TFxCustomToolBar::Loaded() {
    TCustomControl::Loaded();
    std::vector<IBarControl*> children;
    for (QObject* child : this->children()) {
        // Buttons and separators take their sizes before they are placed.
        if (auto* control = qobject_cast<TFxCustomToolBarControl*>(child)) control->SizeForBar();
        if (QWidget* widget = ControlWidget(child)) children.push_back(ControlOf(widget));
    }
    BuildItemList(children);
    ChooseStyler(toolBarStyler_.data());
    if (persistence_.Active()) {
        TStateHost host(*this);
        LoadUndockedState(persistence_, host);
    }
    Arrange(true);
    Fit();
    // The flag read while loading is cleared and then set again through the setter, which now runs
    // on a loaded bar.
    if (autoMdiButtons_) {
        autoMdiButtons_ = false;
        SetAutoMDIButtons(true);
    }
}

void TFxCustomToolBar::AlignControls(QWidget* control, TRect& rect) {
    TCustomControl::AlignControls(control, rect);
    // A control that moved or changed its size by itself: the bar places
    // its controls again.
    if (!control || Arranging() || IsLoading() || !controlOf_.count(control)) return;
    Arrange(true);
}

TControlHint TFxCustomToolBar::HintFor(QPoint pos) const {
    const TPoint p{pos.x(), pos.y()};
    // Gives an empty hint unless the point lies inside r and hint text exists.
    auto button = [&](const TRect& r, const QString& hint) {
        return r.Contains(p) && !hint.isEmpty() ? TControlHint{hint, ToQRect(r)} : TControlHint{};
    };
    TControlHint hint;
    if (State() == TToolBarState::tsFloating) {
        // The close button is checked first. If its text is empty, for example, the option button
        // is checked next, even when the point lies on the close button.
        if (ShowCloseOn()) hint = button(CloseButtonRect(), hintCloseButton_);
        if (hint.text.isEmpty() && ShowOptionIndicatorOn())
            hint = button(OptionButtonRect(), hintOptionButton_);
    } else if (ShowOptionIndicatorOn()) {
        hint = button(RightHandleHitRect(), hintOptionButton_);
    }
    // Elsewhere the bar's own tool tip.
    return hint.text.isEmpty() ? TCustomControl::HintFor(pos) : hint;
}

bool TFxCustomToolBar::event(QEvent* event) {
    // With automatic MDI buttons on, MdiMouse can take an event before any handling below.
    if (autoMdiButtons_ && MdiMouse(event)) return true;
    switch (event->type()) {
        case QEvent::ChildAdded:
            if (!IsLoading() && !Fitting()) {
                // The child is still being built: it is listed once it is whole.
                QPointer<QObject> child = static_cast<QChildEvent*>(event)->child();
                // The zero-delay call runs after the child is fully built; the guarded pointer
                // skips a child that was deleted in the meantime.
                QTimer::singleShot(0, this, [this, child] {
                    if (child) ChildCameLater(ControlWidget(child.data()));
                });
            }
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
            CaptionOptionMouse(event);
            // OptionMouseEvent can consume a press or release, after the caption and option look
            // have seen it.
            if (OptionMouseEvent(event)) return true;
            break;
        case QEvent::MouseMove:
        case QEvent::Leave:
            CaptionOptionMouse(event);
            HotLookMouse(event);
            break;
        case QEvent::ChildRemoved:
            // Children leave on purpose while fitting or while lent to the option window, so they
            // stay listed.
            if (!Fitting() && !lending_) ChildLeft(static_cast<QChildEvent*>(event)->child());
            break;
        case QEvent::KeyPress:
        case QEvent::FocusIn:
            if (LiveEvent(event)) return true;
            break;
        case QEvent::ShowToParent:
        case QEvent::HideToParent:
            // The panel hears about the bar's own showing or hiding, so it can lay out its rows
            // again.
            if (panel_ && !IsLoading()) panel_->ToolBarVisibilityChanged(this);
            break;
        default:
            break;
    }
    return TCustomControl::event(event);
}

// A floating bar's new size reaches its window.
void TFxCustomToolBar::FloatingSizeChanged() {
    // Only a floating window that holds this very bar is resized.
    if (auto* window = qobject_cast<TFloatingWindow*>(parentWidget());
        window && window->FxCustomToolBar() == this)
        window->UpdateSize();
}

}  // namespace vx
