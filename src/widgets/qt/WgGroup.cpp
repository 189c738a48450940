/*
 * Places TWgGroup, one group of items on a TWgGroupBar, on a Qt widget. The item, layout and
 * drawing logic sit in the TWgGroupModel base; this file supplies the hooks that base calls and
 * turns Qt events into its MouseDown, MouseMove, MouseUp and DragOver calls. Geometry flows both
 * ways. SyncGeometry pushes the model's bounds, offset by the bar's client origin, to the widget
 * under the syncing_ flag, and any move or resize not made there is written back as new group
 * bounds. The caption and static-item fonts follow the control's font until their setters mark
 * them as changed, and the image lists fall back to the bar's. A group joins its bar in the
 * constructor and leaves it and its controller in the destructor.
 */
#include "widgets/qt/WgGroup.h"

#include <QAbstractEventDispatcher>
#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QImage>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

#include "platform/DesktopTheme.h"
#include "platform/paint/ImageList.h"
#include "widgets/WgCommon.h"
#include "widgets/WgGroupItem.h"
#include "widgets/qt/WgGrafx.h"
#include "widgets/qt/WgGroupBar.h"
#include "widgets/qt/WgGroupController.h"
#include "widgets/qt/WgGroupDraw.h"
#include "widgets/qt/WgRapidFireButton.h"

namespace vx {
namespace {

constexpr const char* kNotOnABar =
    "TWgGroup components can only be placed in a TWgGroupBar component";

// Runs inside the initializer list, before the base constructor. A null parent passes, and any
// other widget that is not a TWgGroupBar throws EWgGroupBarError.
QWidget* BarParent(QWidget* parent) {
    if (parent && !qobject_cast<TWgGroupBar*>(parent)) throw EWgGroupBarError(kNotOnABar);
    return parent;
}

// Every button other than the right and middle ones, back and forward included, is reported as the
// left button.
TWgMouseButton ButtonOf(Qt::MouseButton button) {
    switch (button) {
        case Qt::RightButton:
            return TWgMouseButton::mbRight;
        case Qt::MiddleButton:
            return TWgMouseButton::mbMiddle;
        default:
            return TWgMouseButton::mbLeft;
    }
}

// The casts truncate toward zero: 10.7 becomes 10, and -0.5 becomes 0.
TPoint PointOf(const QPointF& p) {
    return {static_cast<int>(p.x()), static_cast<int>(p.y())};
}

// Without an image list the size stays default-constructed. Otherwise it is marked present and
// carries the list's width and height.
TWgImageSize SizeOf(const TImageList* images) {
    if (images == nullptr) return {};
    return {true, images->Width(), images->Height()};
}

// Buttons start hidden, and ScrollButtonsChanged places and shows them.
TWgRapidFireButton* ScrollButton(QWidget* parent, TWgScrollStyle style) {
    auto* button = new TWgRapidFireButton(parent);
    button->SetScrollStyle(style);
    button->hide();
    return button;
}

}  // namespace

TWgGroup::TWgGroup(QWidget* parent) : TCustomControl(BarParent(parent)) {
    // While the control is loading, the model is told so here, and Loaded later reports that
    // loading has ended.
    if (IsLoading()) BeginGroupLoading();
    // Tracking lets moves with no button held reach mouseMoveEvent, which drives the hot states
    // and the cursor.
    setMouseTracking(true);
    // A group made on a bar that reads right to left took the bar's direction
    // before it could hear of it.
    SetRightToLeft(layoutDirection() == Qt::RightToLeft);
    SetParentColor(false);
    // The base setter is used so that the default-colour flag, which this class's SetColor clears,
    // stays untouched.
    TCustomControl::SetColor(clBtnFace);
    captionFont_ = Font();
    captionFont_.bold = true;
    captionFont_.color = clHighlight;
    itemStaticFont_ = Font();
    // Keeps the current width and sets the height to 50.
    resize(width(), 50);
    upButton_ = ScrollButton(this, TWgScrollStyle::scsUp);
    downButton_ = ScrollButton(this, TWgScrollStyle::scsDown);
    upButton_->OnClick = [this] { ScrollUpClick(); };
    downButton_->OnClick = [this] { ScrollDownClick(); };
    // qobject_cast of a null parent gives null, so a parentless group joins no bar.
    if (auto* bar = qobject_cast<TWgGroupBar*>(parent)) bar->AddGroup(*this);
    // An action client: whenever the program falls idle while the group
    // shows, its items' actions bring themselves up to date.
    if (auto* dispatcher = QAbstractEventDispatcher::instance(thread())) {
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, [this] {
            if (ActionCount() > 0 && isVisible()) InitiateAction();
        });
    }
}

TWgGroup::~TWgGroup() {
    // Set before the group leaves its controller and then its bar. SetGroupController(nullptr)
    // calls the controller's RemoveGroup.
    destroying_ = true;
    SetGroupController(nullptr);
    if (Bar()) Bar()->RemoveGroup(*this);
}

TWgGroupBar* TWgGroup::GroupBar() const {
    // Gives null when there is no bar or the bar is not a TWgGroupBar.
    return dynamic_cast<TWgGroupBar*>(Bar());
}

void TWgGroup::SetGroupBar(TWgGroupBar* bar) {
    SetBar(bar);
}

void TWgGroup::SetColor(TColor color) {
    // A colour set through here clears the default-colour flag first.
    SetColorDefault(false);
    TCustomControl::SetColor(color);
}

void TWgGroup::SetCaptionFont(const CanvasFont& font) {
    // The flag is set even when the font is equal, so ApplyStyleFonts and FontChanged stop
    // overwriting it. Only a real change causes a repaint.
    captionFontChanged_ = true;
    if (captionFont_ == font) return;
    captionFont_ = font;
    Invalidate();
}

void TWgGroup::SetItemStaticFont(const CanvasFont& font) {
    // Item sizes depend on this font, so a change relayouts the items as well as repainting.
    itemStaticFontChanged_ = true;
    if (itemStaticFont_ == font) return;
    itemStaticFont_ = font;
    ItemsChanged();
    Invalidate();
}

void TWgGroup::WatchImages(TImageList* old, TImageList* images) {
    // Drops every connection from the old list to this group, both lambdas included.
    if (old) disconnect(old, nullptr, this, nullptr);
    if (images) {
        connect(images, &TImageList::Changed, this, [this] {
            ItemsChanged();
            Invalidate();
        });
        connect(images, &QObject::destroyed, this, [this] {
            ItemsChanged();
            Invalidate();
        });
    }
    ItemsChanged();
    Invalidate();
}

void TWgGroup::SetSmallImages(TImageList* images) {
    // Setting the same list again returns here, before any connection is made, so no duplicate
    // connections arise.
    if (images == smallImages_) return;
    TImageList* old = smallImages_;
    smallImages_ = images;
    WatchImages(old, images);
}

void TWgGroup::SetLargeImages(TImageList* images) {
    if (images == largeImages_) return;
    TImageList* old = largeImages_;
    largeImages_ = images;
    WatchImages(old, images);
}

void TWgGroup::SetItemPopupMenu(QMenu* menu) {
    itemPopupMenu_ = menu;
}

void TWgGroup::SetGroupController(TWgGroupController* controller) {
    if (controller == controller_) return;
    if (controller_) controller_->RemoveGroup(*this);
    controller_ = controller;
    if (controller_) controller_->AddGroup(*this);
}

TImageList* TWgGroup::EffectiveSmall() const {
    if (smallImages_) return smallImages_;
    const TWgGroupBar* bar = GroupBar();
    return bar ? bar->SmallImageList() : nullptr;
}

TImageList* TWgGroup::EffectiveLarge() const {
    if (largeImages_) return largeImages_;
    const TWgGroupBar* bar = GroupBar();
    return bar ? bar->LargeImageList() : nullptr;
}

TImageList* TWgGroup::CaptionImageList() const {
    // csSmall uses the small list, and every other caption style uses the large one.
    return CaptionStyle() == TWgGroupCaptionStyle::csSmall ? EffectiveSmall() : EffectiveLarge();
}

TWgImageSize TWgGroup::SmallImages() const {
    return SizeOf(EffectiveSmall());
}

TWgImageSize TWgGroup::LargeImages() const {
    return SizeOf(EffectiveLarge());
}

// --- Model hooks ---------------------------------------------------------------

void TWgGroup::SyncGeometry() {
    const TRect b = GroupBounds();
    const TPoint origin = GroupBar() ? GroupBar()->ClientOrigin() : TPoint{};
    // With bounds left 10, top 20, size 100x40 and a bar origin of (2,3), the widget goes to
    // (12,23) at 100x40. A negative width or height becomes 0.
    const QRect wanted(b.left + origin.x, b.top + origin.y, std::max(b.Width(), 0),
                       std::max(b.Height(), 0));
    if (geometry() == wanted) return;
    // While the flag is set, the move and resize events skip writing the bounds back into the
    // model.
    syncing_ = true;
    SetBounds(wanted.x(), wanted.y(), wanted.width(), wanted.height());
    syncing_ = false;
}

void TWgGroup::BoundsChanged() {
    SyncGeometry();
}

void TWgGroup::moveEvent(QMoveEvent* event) {
    TCustomControl::moveEvent(event);
    if (syncing_) return;
    const TPoint origin = GroupBar() ? GroupBar()->ClientOrigin() : TPoint{};
    // A widget at (12,23) with origin (2,3) gives group bounds at (10,20).
    SetGroupBounds(Bounds(x() - origin.x, y() - origin.y, width(), height()));
}

void TWgGroup::resizeEvent(QResizeEvent* event) {
    TCustomControl::resizeEvent(event);
    if (syncing_) return;
    const TPoint origin = GroupBar() ? GroupBar()->ClientOrigin() : TPoint{};
    SetGroupBounds(Bounds(x() - origin.x, y() - origin.y, width(), height()));
}

void TWgGroup::ScrollButtonsChanged() {
    // Returns without doing anything until both buttons exist.
    if (!upButton_ || !downButton_) return;
    const TRect up = UpButtonRect(), down = DownButtonRect();
    upButton_->setGeometry(up.left, up.top, up.Width(), up.Height());
    downButton_->setGeometry(down.left, down.top, down.Width(), down.Height());
    upButton_->setVisible(UpButtonVisible());
    downButton_->setVisible(DownButtonVisible());
}

void TWgGroup::RepaintChildren() {
    for (QObject* object : children()) {
        // Every child widget is repainted, the scroll buttons included.
        if (auto* child = qobject_cast<QWidget*>(object)) child->update();
    }
}

void TWgGroup::FocusBar() {
    // Focus goes to the bar, not to the group.
    if (TWgGroupBar* bar = GroupBar()) bar->setFocus(Qt::MouseFocusReason);
}

int TWgGroup::TextHeight() const {
    return QFontMetrics(ToQFont(Font())).height();
}

CanvasFont TWgGroup::ItemFont(const TWgGroupItem& item) const {
    CanvasFont font = Font();
    // A disabled item gets the control's plain font, without its own styles.
    if (!item.Enabled()) return font;
    // An idle item that cannot be clicked uses the static font. The item's styles are then ORed on
    // top, so they can add bold or italic but never remove them.
    if (item.MouseState() == TWgMouseState::msNormal && !item.Clickable()) font = itemStaticFont_;
    const TWgFontStyles style = item.FontStyle();
    font.bold = font.bold || style.bold;
    font.italic = font.italic || style.italic;
    font.underline = font.underline || style.underline;
    font.strikeOut = font.strikeOut || style.strikeOut;
    return font;
}

int TWgGroup::MeasureItemText(const TWgGroupItem& item, TRect& rect, TWgTextLayout layout) const {
    // The image is shared by every call and serves only as a surface for the painter. kCalcRect
    // asks DrawText to work out the text's rectangle into rect.
    static QImage scratch(1, 1, QImage::Format_RGB32);
    QPainter painter(&scratch);
    Canvas canvas(painter);
    canvas.font = ItemFont(item);
    const std::string text =
        HideAccelerators() ? StripAccelerators(item.Caption()) : item.Caption();
    unsigned flags = DrawTextFlags::kCalcRect | DrawTextFlags::kWordBreak |
                     DrawTextFlags::kNoPrefix | DrawTextFlags::kExpandTabs;
    if (layout == TWgTextLayout::WrapCentered) flags |= DrawTextFlags::kCenter;
    return canvas.DrawText(text, rect, flags);
}

TColor TWgGroup::DefaultColor(TWgGroupBarStyle style) const {
    const TWgGroupBar* bar = GroupBar();
    // Only the category view, on a bar with the XP visual style and with visual styles active,
    // takes the theme's colour. Every other case uses the model's default.
    if (style == TWgGroupBarStyle::gbsCategoryView && bar &&
        bar->VisualStyle() == TWgVisualStyle::vsWinXP && VisualStylesActive())
        return ThemePartColor(CurrentColorContext(), 3);
    return TWgGroupModel::DefaultColor(style);
}

void TWgGroup::ApplyStyleFonts(TWgGroupBarStyle style) {
    // While this flag is set, the FontChanged that SetFont triggers does not mark the font as the
    // user's own.
    resettingFont_ = true;
    if (!fontChanged_ && Font().color != clWindowText) {
        CanvasFont font = Font();
        font.color = clWindowText;
        SetFont(font);
    }
    if (!captionFontChanged_) {
        captionFont_ = Font();
        // Outlook captions are not bold, and every other style's captions are. Category-view
        // captions use the highlight colour, and the rest use the window text colour.
        captionFont_.bold = style != TWgGroupBarStyle::gbsOutlook;
        captionFont_.color =
            style == TWgGroupBarStyle::gbsCategoryView ? clHighlight : clWindowText;
    }
    resettingFont_ = false;
}

void TWgGroup::FontChanged() {
    // A font inherited from the parent does not count as set by the user.
    if (!resettingFont_ && !ParentFont()) fontChanged_ = true;
    if (!captionFontChanged_) {
        // The caption keeps its own colour but follows the control's name and size, and is made
        // bold again.
        captionFont_.name = Font().name;
        captionFont_.size = Font().size;
        captionFont_.bold = true;
    }
    if (!itemStaticFontChanged_) itemStaticFont_ = Font();
    ItemsChanged();
    Invalidate();
}

void TWgGroup::TextChanged() {
    Invalidate();
}

void TWgGroup::EnabledChanged() {
    SetGroupEnabled(isEnabled());
    Invalidate();
}

bool TWgGroup::HasChildControls() const {
    for (QObject* object : children()) {
        auto* child = qobject_cast<QWidget*>(object);
        // The two scroll buttons do not count as child controls.
        if (child && child != upButton_ && child != downButton_) return true;
    }
    return false;
}

void TWgGroup::PopupItemMenu(TPoint p) {
    // p is in group coordinates and is mapped to the screen for the menu.
    if (itemPopupMenu_) itemPopupMenu_->popup(mapToGlobal(QPoint(p.x, p.y)));
}

void TWgGroup::AdjustClientRect(TRect& rect) {
    // With a 24-pixel caption in the category view, the rect (0,0,200,100) becomes (1,24,199,99).
    rect.top += CaptionHeight();
    if (BarStyle() == TWgGroupBarStyle::gbsCategoryView) {
        rect.left += 1;
        rect.right -= 1;
        rect.bottom -= 1;
    }
}

void TWgGroup::Loaded() {
    TCustomControl::Loaded();
    // The base class finishes loading first, and then the model hears that the loading begun in
    // the constructor has ended.
    GroupLoaded();
}

// --- Input -----------------------------------------------------------------------

void TWgGroup::UpdateCursor(TPoint p) {
    // The hand cursor shows over parts the model marks as clickable. Anywhere else the widget's
    // own cursor is cleared.
    if (CursorAt(p) == TWgGroupCursor::Hand)
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
}

void TWgGroup::mousePressEvent(QMouseEvent* event) {
    TCustomControl::mousePressEvent(event);
    MouseDown(ButtonOf(event->button()), PointOf(event->position()));
}

void TWgGroup::mouseDoubleClickEvent(QMouseEvent* event) {
    // A double click reaches the model as one more press, without the base handler.
    MouseDown(ButtonOf(event->button()), PointOf(event->position()));
}

void TWgGroup::mouseMoveEvent(QMouseEvent* event) {
    const TPoint p = PointOf(event->position());
    MouseMove(p);
    UpdateCursor(p);
}

void TWgGroup::mouseReleaseEvent(QMouseEvent* event) {
    const TPoint p = PointOf(event->position());
    MouseUp(ButtonOf(event->button()), p);
    UpdateCursor(p);
}

void TWgGroup::DragOver(QObject* source, TPoint at, TDragState state, bool& accept) {
    // The base class answers first, and the model then has the final say on accept.
    TCustomControl::DragOver(source, at, state, accept);
    TWgGroupModel::DragOver(at, accept);
}

void TWgGroup::contextMenuEvent(QContextMenuEvent* event) {
    // An item's own menu takes the event. Otherwise the base class's context menu handling runs.
    if (ItemContextPopup(PointOf(event->pos()))) {
        event->accept();
        return;
    }
    TCustomControl::contextMenuEvent(event);
}

TControlHint TWgGroup::HintFor(QPoint pos) const {
    (void)pos;  // the mouse's last move made the caption or an item hot
    const HintInfo hint = HintAt();
    if (!hint.show) return {};
    // A group hint shows the widget's tooltip. An item hint shows its text, over the area the
    // model gives.
    return {hint.groupHint ? toolTip() : QString::fromStdString(hint.text), ToQRect(hint.area)};
}

bool TWgGroup::event(QEvent* event) {
    switch (event->type()) {
        case QEvent::LayoutDirectionChange:
            // Keeps the model's direction in step with Qt's layout direction.
            SetRightToLeft(layoutDirection() == Qt::RightToLeft);
            break;
        case QEvent::ShowToParent:
        case QEvent::HideToParent:
            // Shown or hidden on its bar, the group takes or gives back its
            // room there; the bar hiding a group that leaves it does not
            // count (the group is off the bar by then).
            if (Bar()) SetShown(event->type() == QEvent::ShowToParent);
            break;
        default:
            break;
    }
    return TCustomControl::event(event);
}

}  // namespace vx
