/*
 * While the skin is active, this proxy style measures and paints menus and menu bars in flat
 * colours: items, the panel with its icon column, the pop-up border and empty areas. Anything
 * else, and any item whose action is tagged out, goes to the base style. A style option is traced
 * back to its action by its exact geometry while painting and by its caption while measuring. Each
 * paint path first calls SetGlobalColor with the widget's depth. The drawing helpers then read
 * skin_.Working(), so they depend on that call having come first. sizeFromContents and
 * DrawMenuItem use the same text insets, caption indent and leading blank, which keeps drawn
 * captions inside their measured width.
 */
#include "styling/skin/qt/FlatMenuStyle.h"

#include <QIcon>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QStyleOptionMenuItem>
#include <QWidget>
#include <algorithm>

#include "platform/paint/Canvas.h"
#include "styling/skin/SkinLayout.h"
#include "styling/skin/SkinSets.h"
#include "styling/skin/qt/FlatSkin.h"

namespace vx {
namespace {

// This is the fallback icon extent used when an icon reports no sizes of its own.
const int kIconSize = 16;
// The border of a flat pop-up window: its outline, two pixels of bands
// inside it, or of shadow on the bottom and right.
const int kFlatMenuBorder = 3;

// The size an item's icon is drawn at: its own (the smallest it holds), or
// the small icon size for an icon that holds no size of its own.
QSize IconExtent(const QIcon& icon) {
    // extent starts invalid, so the first size is always taken, and after that only a smaller area
    // replaces it. For example, sizes 32x32 and 16x16 give 16x16, and no sizes give 16x16.
    QSize extent;
    for (const QSize& size : icon.availableSizes()) {
        if (!extent.isValid() || size.width() * size.height() < extent.width() * extent.height())
            extent = size;
    }
    return extent.isValid() ? extent : QSize(kIconSize, kIconSize);
}

// Caption and shortcut of an item's text ("caption\tshortcut").
void SplitItemText(const QString& text, QString& caption, QString& shortcut) {
    // The text splits at the first tab only. "Open\tCtrl+O" gives "Open" and "Ctrl+O"; text
    // without a tab gives an empty shortcut.
    const qsizetype tab = text.indexOf(QLatin1Char('\t'));
    caption = tab < 0 ? text : text.left(tab);
    shortcut = tab < 0 ? QString() : text.mid(tab + 1);
}

void FillRect(QPainter& p, const QRect& r, TColor color) {
    p.fillRect(r, ToQColor(color));
}

void Outline(QPainter& p, const QRect& r, TColor color) {
    p.setPen(ToQColor(color));
    p.setBrush(Qt::NoBrush);
    // A one-pixel pen's drawRect covers one pixel past the rectangle's right and bottom, so
    // shrinking by one keeps the outline inside r.
    p.drawRect(r.adjusted(0, 0, -1, -1));
}

void LineTo(QPainter& p, TColor color, QPoint from, QPoint to) {
    // The end point is left out, as the desktop's lines leave it.
    QPoint end = to;
    // Only horizontal and vertical lines are shortened, by one pixel toward the start;
    // (0,5)→(0,10) draws to (0,9). Diagonal lines reach their end point.
    if (from.x() == to.x())
        end.ry() += to.y() > from.y() ? -1 : 1;
    else if (from.y() == to.y())
        end.rx() += to.x() > from.x() ? -1 : 1;
    p.setPen(ToQColor(color));
    p.drawLine(from, end);
}

// The action an item's option stands for: by its place while the menu paints
// it, else (while the menu measures it, when no place is known yet) by its
// caption.
const QAction* ItemAction(const QStyleOptionMenuItem& item, const QWidget* widget, bool painting) {
    const auto* menu = qobject_cast<const QMenu*>(widget);
    const auto* bar = qobject_cast<const QMenuBar*>(widget);
    if (menu == nullptr && bar == nullptr) return nullptr;
    const QList<QAction*> actions = widget->actions();
    // The item's rectangle must equal an action's geometry exactly, and actions with an empty
    // place are skipped. The first match wins.
    if (painting) {
        for (QAction* a : actions) {
            const QRect place = menu != nullptr ? menu->actionGeometry(a) : bar->actionGeometry(a);
            if (!place.isEmpty() && place == item.rect) return a;
        }
    }
    // The caption fallback never matches a separator. Menu-bar actions are compared without a
    // shortcut, and with duplicate captions the first one answers.
    for (const QAction* a : actions) {
        // The text a menu gives its item: the caption, and the shortcut
        // after a tab unless the caption carries one.
        QString text = a->text();
        if (menu != nullptr && !text.contains(QLatin1Char('\t')) && !a->shortcut().isEmpty())
            text += QLatin1Char('\t') + a->shortcut().toString(QKeySequence::NativeText);
        if (!a->isSeparator() && text == item.text) return a;
    }
    return nullptr;
}

// An item tagged out of the skin keeps the desktop's own measuring and drawing.
bool TaggedOut(const QStyleOption* option, const QWidget* widget, bool painting) {
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    if (item == nullptr) return false;
    const QAction* action = ItemAction(*item, widget, painting);
    // An option with no matching action counts as not tagged out and is skinned.
    return action != nullptr && ControlTag(action) == kSkinOptOutTag;
}

}  // namespace

TFlatMenuStyle::TFlatMenuStyle(TFlatSkin& skin) : skin_(skin) {}

int TFlatMenuStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                                const QWidget* widget) const {
    // The three-pixel border holds only for flat menus; otherwise the base style's panel width
    // stands.
    if (metric == PM_MenuPanelWidth && skin_.FlatMenu()) return kFlatMenuBorder;
    return QProxyStyle::pixelMetric(metric, option, widget);
}

QSize TFlatMenuStyle::sizeFromContents(ContentsType type, const QStyleOption* option,
                                       const QSize& size, const QWidget* widget) const {
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    // The base style answers for non-item sizes, when the skin is off, and for tagged-out items.
    // Their actions are found by caption here because painting has not happened yet.
    if (item == nullptr || !skin_.Active() || (type != CT_MenuItem && type != CT_MenuBarItem) ||
        TaggedOut(option, widget, false))
        return QProxyStyle::sizeFromContents(type, option, size, widget);
    const bool topLevel = type == CT_MenuBarItem;
    const bool separator = item->menuItemType == QStyleOptionMenuItem::Separator;
    QString caption;
    QString shortcut;
    SplitItemText(item->text, caption, shortcut);
    QString text = separator ? QString() : caption;
    // Any non-blank shortcut widens the measured text by the shortcut and three 'W' widths.
    if (!shortcut.trimmed().isEmpty()) text = caption + shortcut + QStringLiteral("WWW");
    const QFontMetrics metrics(skin_.Font());
    int textWidth = metrics.horizontalAdvance(text);
    // Only one ampersand's width is removed, however many the text holds.
    if (text.contains(QLatin1Char('&'))) textWidth -= metrics.horizontalAdvance(QLatin1Char('&'));
    // A menu item with 50-wide text, no icon and IconWidth 22 measures 50 + 5 + 22 = 77. A
    // menu-bar item with a 16-wide icon measures 50 + 5 + 16 + 8 = 79.
    int width = textWidth + 5;
    const QSize iconSize = item->icon.isNull() ? QSize(0, 0) : IconExtent(item->icon);
    int imageWidth = iconSize.width();
    const int imageHeight = iconSize.height();
    if (!topLevel) imageWidth = std::max(imageWidth, skin_.IconWidth());
    if (imageWidth > 0) width += imageWidth;
    if (topLevel) width += 8;
    if (!separator) {
        // Never narrower than the drawing needs: the caption is drawn after
        // the icon and its gap, an indent and a blank, and a wide icon
        // pushes it further than the icon's own width.
        const TFlatMenuTextInsets insets = FlatMenuTextInsets(
            skin_.IconWidth(), iconSize.width(), topLevel, item->direction == Qt::RightToLeft);
        // With lead 21 and trail 5, this floor is 21 + 3 + blank + 50 + 2 + 5, which can exceed
        // the sum above.
        width = std::max(width, insets.lead + kFlatMenuCaptionIndent +
                                    metrics.horizontalAdvance(QLatin1Char(' ')) + textWidth + 2 +
                                    insets.trail);
    }
    const int height = MenuItemHeight(metrics.height(), imageHeight, separator);
    // A separator's height is always the fixed 4, whatever height the base size holds; only its
    // width is widened to the base size.
    if (separator) return QSize(std::max(size.width(), width), height);
    return QSize(std::max(size.width(), width), std::max(size.height(), height));
}

void TFlatMenuStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                   QPainter* painter, const QWidget* widget) const {
    if (!skin_.Active()) return QProxyStyle::drawPrimitive(element, option, painter, widget);
    // A null widget is coloured as if it were 32 bits deep.
    const TSkinWorkingColors& wc = skin_.SetGlobalColor(widget != nullptr ? widget->depth() : 32);
    switch (element) {
        case PE_PanelMenu: {
            // Once per paint of a pop-up, before its items: its sub-menus
            // added since the walk get the flat items too.
            skin_.HookSubMenus(const_cast<QWidget*>(widget));
            // The icon column sits at the right for right-to-left menus. For a 200-wide rect
            // starting at 0, with IconWidth 22 and border 3, it starts at 175.
            FillRect(*painter, option->rect, wc.menu);
            // The icon column runs on into the window's border.
            const int border = pixelMetric(PM_MenuPanelWidth, option, widget);
            QRect icons = option->rect;
            if (option->direction == Qt::RightToLeft)
                icons.setLeft(icons.right() + 1 - skin_.IconWidth() - border);
            else
                icons.setWidth(skin_.IconWidth() + border);
            FillRect(*painter, icons, wc.iconBar);
            return;
        }
        case PE_FrameMenu:
            if (skin_.FlatMenu()) {
                // Non-flat menus keep the base style's frame.
                DrawWindowBorder(*painter, option->rect, option->direction == Qt::RightToLeft);
                return;
            }
            break;
        case PE_PanelMenuBar:
            FillRect(*painter, option->rect, wc.menuBar);
            return;
        default:
            break;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void TFlatMenuStyle::drawControl(ControlElement element, const QStyleOption* option,
                                 QPainter* painter, const QWidget* widget) const {
    const bool item = element == CE_MenuItem || element == CE_MenuBarItem;
    // Only item elements consult the tag. Empty areas are filled whenever the skin is active.
    if (skin_.Active() && !(item && TaggedOut(option, widget, true))) {
        switch (element) {
            case CE_MenuItem:
                DrawMenuItem(option, painter, widget, false);
                return;
            case CE_MenuBarItem:
                DrawMenuItem(option, painter, widget, true);
                return;
            case CE_MenuBarEmptyArea:
            case CE_MenuEmptyArea:
                // SetGlobalColor is called so that Working() holds this widget's colours before
                // they are read.
                skin_.SetGlobalColor(widget != nullptr ? widget->depth() : 32);
                FillRect(*painter, option->rect,
                         element == CE_MenuBarEmptyArea ? skin_.Working().menuBar
                                                        : skin_.Working().menu);
                return;
            default:
                break;
        }
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}

void TFlatMenuStyle::DrawMenuItem(const QStyleOption* option, QPainter* painter,
                                  const QWidget* widget, bool topLevel) const {
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    if (item == nullptr) return;
    const TSkinWorkingColors& wc = skin_.SetGlobalColor(widget != nullptr ? widget->depth() : 32);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    QRect r = item->rect;
    const bool rtl = item->direction == Qt::RightToLeft;
    const bool enabled = (item->state & State_Enabled) != 0;
    const bool selected = (item->state & State_Selected) != 0;
    const bool separator = item->menuItemType == QStyleOptionMenuItem::Separator;
    const int iconWidth = skin_.IconWidth();
    QImage icon;
    if (!item->icon.isNull()) icon = item->icon.pixmap(IconExtent(item->icon)).toImage();
    const bool hasIcon = !icon.isNull();

    // ic is the item's slice of the icon column. cr is the check area: with an icon it is inset 1
    // on the leading side, 3 on the trailing side and 2 at top and bottom; otherwise it is a
    // centred 10x10 square, at (6,5) for a 22x20 column at the origin.
    QRect ic = r;
    if (rtl)
        ic.setLeft(r.right() + 1 - iconWidth);
    else
        ic.setWidth(iconWidth);
    QRect cr;
    if (hasIcon) {
        cr = QRect(QPoint(ic.left() + 1, ic.top() + 2), QPoint(ic.right() - 3, ic.bottom() - 2));
    } else {
        cr = QRect(ic.left() + (ic.width() - 10) / 2, ic.top() + (ic.height() - 10) / 2, 10, 10);
    }
    // An icon wider than the column widens the check area to the icon's width, anchored at the
    // column's right edge when right to left.
    if (hasIcon && icon.width() > iconWidth) {
        if (rtl)
            cr.setLeft(cr.right() + 1 - icon.width());
        else
            cr.setWidth(icon.width());
    }
    if (topLevel) cr.translate(0, -1);

    // The width measured for the icon, whatever pixels it is drawn with.
    const TFlatMenuTextInsets insets =
        FlatMenuTextInsets(iconWidth, hasIcon ? IconExtent(item->icon).width() : 0, topLevel, rtl);
    // The lead inset applies on the icon's side, which is the right side when right to left.
    QRect tr = r;
    if (rtl)
        tr.adjust(insets.trail, 0, -insets.lead, 0);
    else
        tr.adjust(insets.lead, 0, -insets.trail, 0);

    // The gradient is widened one pixel each side. Only the flat fill paints the icon column
    // separately here.
    if (topLevel) {
        FillRect(*painter, r, wc.menuBar);
    } else if (wc.highColor && skin_.Gradient()) {
        DrawGradient(*painter, r.adjusted(-1, 0, 1, 0), rtl);
    } else {
        FillRect(*painter, r, wc.menu);
        FillRect(*painter, ic, wc.iconBar);
    }
    TColor fontColor = enabled ? skin_.FontColor() : skin_.DisabledColor();
    // A selected menu-bar item is highlighted even when disabled, but a disabled pop-up item gets
    // no highlight.
    if (selected && skin_.DrawSelect()) {
        if (topLevel) {
            DrawTopMenuItem(*painter, r);
        } else if (enabled) {
            // The highlight loses a pixel top and bottom, and on the right as well in flat menus.
            QRect s = r.adjusted(0, 1, skin_.FlatMenu() ? -1 : 0, -1);
            FillRect(*painter, s, wc.select);
            Outline(*painter, s, wc.selectBorder);
        }
    }
    const bool checked = item->checkType != QStyleOptionMenuItem::NotCheckable && item->checked;
    if (checked)
        DrawCheckedItem(*painter, cr, selected, hasIcon, enabled,
                        item->checkType == QStyleOptionMenuItem::Exclusive);
    if (hasIcon)
        skin_.DrawItemIcon(*painter, icon, ic, rtl, topLevel, true, checked, enabled, false,
                           selected);
    if (separator) {
        // The separator starts 7 pixels in from the icon's side. Because LineTo drops the end
        // point, the line reaches tr's far edge.
        const int y = tr.top() + RoundHalfEven((tr.height()) / 2.0);
        if (rtl)
            LineTo(*painter, wc.separator, QPoint(tr.left(), y), QPoint(tr.right() + 1 - 7, y));
        else
            LineTo(*painter, wc.separator, QPoint(tr.left() + 7, y), QPoint(tr.right() + 1, y));
    } else {
        QString caption;
        QString shortcut;
        SplitItemText(item->text, caption, shortcut);
        // The indent and the leading blank added below match kFlatMenuCaptionIndent and the blank
        // counted in sizeFromContents.
        if (rtl)
            tr.setRight(tr.right() - kFlatMenuCaptionIndent);
        else
            tr.setLeft(tr.left() + kFlatMenuCaptionIndent);
        // The text is drawn over the selection colour only when the item is both selected and
        // enabled.
        const TColor under = selected && enabled ? wc.select : (topLevel ? wc.menuBar : wc.menu);
        skin_.DrawItemText(*painter, QLatin1Char(' ') + caption,
                           rtl ? DrawTextFlags::kRight | DrawTextFlags::kRtlReading : 0u,
                           skin_.Font(), fontColor, rtl, topLevel,
                           item->menuItemType == QStyleOptionMenuItem::DefaultItem, enabled,
                           selected && enabled, tr, under, shortcut);
    }
    painter->restore();
}

// Each one-pixel column is drawn at the current percent, which rises by 3 over the first IconWidth
// + 5 columns and by 1 after that, never past 96. With IconWidth 22, column 27 gets 81 and column
// 42 gets 96.
void TFlatMenuStyle::DrawGradient(QPainter& p, const QRect& area, bool rightToLeft) const {
    const TColor iconBar = skin_.Working().iconBar;
    int percent = 0;
    for (int i = 0; i < area.width(); ++i) {
        const int x = rightToLeft ? area.right() - i : area.left() + i;
        FillRect(p, QRect(x, area.top(), 1, area.height()), NewColor(iconBar, percent));
        percent = std::min(96, percent + (i < skin_.IconWidth() + 5 ? 3 : 1));
    }
}

void TFlatMenuStyle::DrawWindowBorder(QPainter& p, const QRect& window, bool rightToLeft) const {
    const TSkinWorkingColors& wc = skin_.Working();
    const int l = window.left();
    const int t = window.top();
    // r and b are exclusive edges, one past the window's last pixel.
    const int r = window.right() + 1;
    const int b = window.bottom() + 1;
    const int iconWidth = skin_.IconWidth();
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    // The outline spans l..r−3 and t..b−3, which leaves the last two rows and columns for the
    // shadow.
    Outline(p, QRect(QPoint(l, t), QPoint(r - 3, b - 3)), wc.menuBorder);
    const QRect topBand(QPoint(l + 1, t + 1), QPoint(r - 2, t + 2));
    if (!rightToLeft) {
        if (wc.highColor && skin_.Gradient()) {
            DrawGradient(p, topBand, false);
        } else {
            FillRect(p, topBand, wc.menu);
            LineTo(p, wc.iconBar, {l + 1, t + 2}, {l + 3 + iconWidth, t + 2});
        }
        // Left to right, a two-pixel icon-colour band runs down the inside of the left edge.
        FillRect(p, QRect(QPoint(l + 1, t + 2), QPoint(l + 2, b - 2)), wc.iconBar);
    } else {
        if (wc.highColor && skin_.Gradient())
            DrawGradient(p, topBand, true);
        else
            FillRect(p, topBand, wc.menu);
        // Right to left, the menu colour fills the left inner column, and the icon colour runs
        // down the right and across the top toward the column's width.
        LineTo(p, wc.menu, {l + 2, t + 2}, {l + 2, b - 1});
        LineTo(p, wc.iconBar, {r - 2, t + 2}, {r - 2, b - 1});
        LineTo(p, wc.iconBar, {r - 2, t + 2}, {r - 1 - iconWidth, t + 2});
    }
    // The shadow, with the two outer corners in the face colour behind it.
    FillRect(p, QRect(QPoint(l + 2, b - 2), QPoint(r - 1, b - 1)), wc.menuShadow);
    FillRect(p, QRect(QPoint(r - 2, t + 2), QPoint(r - 1, b - 1)), wc.menuShadow);
    // These 2x2 squares are the outer corners at bottom-left and top-right.
    FillRect(p, QRect(l, b - 2, 2, 2), clBtnFace);
    FillRect(p, QRect(r - 2, t, 2, 2), clBtnFace);
    p.restore();
}

void TFlatMenuStyle::DrawCheckedItem(QPainter& p, const QRect& cr, bool selected, bool hasIcon,
                                     bool enabled, bool radio) const {
    const TSkinWorkingColors& wc = skin_.Working();
    // Radio items draw a rounded box with an icon and an ellipse without one. Checked items draw a
    // plain box with an icon; without one they draw a box in the checked colour plus a tick.
    const TColor brush = selected ? wc.checkedAreaSelected : wc.checkedArea;
    TColor pen = enabled ? wc.selectBorder : wc.disabled;
    p.setBrush(ToQColor(brush));
    const QRect box = cr.adjusted(0, 0, -1, -1);
    if (radio) {
        p.setPen(ToQColor(pen));
        if (hasIcon)
            p.drawRoundedRect(box, 3, 3);
        else
            p.drawEllipse(box);
        return;
    }
    if (hasIcon) {
        p.setPen(ToQColor(pen));
        p.drawRect(box);
        return;
    }
    pen = enabled ? wc.checked : wc.disabled;
    p.setPen(ToQColor(pen));
    p.drawRect(box);
    const TColor tick = enabled ? clBlack : wc.disabled;
    const int l = cr.left();
    const int t = cr.top();
    const int rr = cr.right() + 1;
    const int b = cr.bottom() + 1;
    // The tick's five lines are placed from cr's corners, black when enabled and in the disabled
    // colour otherwise.
    LineTo(p, tick, {l + 1, t + 5}, {l + 4, b - 2});
    LineTo(p, tick, {l + 2, t + 5}, {l + 4, b - 3});
    LineTo(p, tick, {l + 2, t + 4}, {l + 5, b - 3});
    LineTo(p, tick, {l + 4, b - 3}, {rr + 2, t - 1});
    LineTo(p, tick, {l + 4, b - 2}, {rr - 2, t + 3});
}

void TFlatMenuStyle::DrawTopMenuItem(QPainter& p, const QRect& rect) const {
    const TSkinWorkingColors& wc = skin_.Working();
    const TColor c = wc.menuBar;
    const int l = rect.left();
    const int t = rect.top();
    const int r = rect.right() + 1;
    const int b = rect.bottom() + 1;
    FillRect(p, rect, wc.select);
    // High colour draws a border on the left, top and at r − 8, then four shadow bands 7 wide,
    // each darker and narrower, plus a rounded top corner. Otherwise the border stops at r − 3,
    // with a two-pixel shadow.
    if (wc.highColor) {
        LineTo(p, wc.selectBorder, {l, b - 1}, {l, t});
        LineTo(p, wc.selectBorder, {l, t}, {r - 8, t});
        LineTo(p, wc.selectBorder, {r - 8, t}, {r - 8, b});
        FillRect(p, QRect(QPoint(r - 7, t), QPoint(r - 1, b - 1)), NewColorDark(c, 10));
        FillRect(p, QRect(QPoint(r - 7, t + 3), QPoint(r - 3, b - 1)), NewColorDark(c, 30));
        FillRect(p, QRect(QPoint(r - 7, t + 5), QPoint(r - 4, b - 1)), NewColorDark(c, 60));
        FillRect(p, QRect(QPoint(r - 7, t + 6), QPoint(r - 6, b - 1)), NewColorDark(c, 100));
        // The shadow's rounded top corner.
        LineTo(p, c, {r - 7, t}, {r, t});
        LineTo(p, NewColorDark(c, 10), {r - 7, t + 1}, {r - 2, t + 1});
        LineTo(p, NewColorDark(c, 30), {r - 7, t + 2}, {r - 3, t + 2});
        LineTo(p, NewColorDark(c, 40), {r - 7, t + 3}, {r - 4, t + 3});
        return;
    }
    const TColor fill = NewColorDark(skin_.MenuBarColor(), 70);
    LineTo(p, wc.selectBorder, {l, b - 1}, {l, t});
    LineTo(p, wc.selectBorder, {l, t}, {r - 3, t});
    LineTo(p, wc.selectBorder, {r - 3, t}, {r - 3, b});
    FillRect(p, QRect(QPoint(r - 2, t + 2), QPoint(r - 1, b - 1)), fill);
    FillRect(p, QRect(QPoint(r - 2, t), QPoint(r - 1, t + 1)), ColorToRGB(skin_.MenuBarColor()));
}

}  // namespace vx
