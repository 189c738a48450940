/*
 * Paints owner-drawn menu items for a TCustomFxMenuStyler. MeasureMenuItem sizes an item,
 * DrawMenuItem paints it, and PaintPopupFrame draws a drop-down's border. A drop-down item is
 * painted in layers: the side bar (with the first visible item), the icon bar and background over
 * the whole items column, and then the face (selection box, image or check, submenu arrow, caption
 * and shortcut). Backgrounds are rendered offscreen: DrawBackgroundObject into the TBackground's
 * own bitmap on each call, and DrawDropDownBackground into the styler's cache image, keyed by
 * BackgroundKey, from which each item copies its own slice.
 */
#include "styling/menus/FxMenuDraw.h"

#include "platform/paint/DesktopMetrics.h"

#include <QHash>
#include <QPainter>
#include <algorithm>
#include <functional>

namespace vx {
namespace {

using menus::TGradientDirection;
namespace DT = DrawTextFlags;

// Put before the shortcut text of winKey items, and counted in the item's measured width.
constexpr const char* kWinPrefix = "Win+";

// With no overlap the result is empty (left >= right or top >= bottom); callers test IsEmpty.
TRect Intersect(const TRect& a, const TRect& b) {
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
            std::min(a.bottom, b.bottom)};
}

void FillSolid(Canvas& canvas, const TRect& r, TColor color) {
    canvas.brush.style = BrushStyle::Solid;
    canvas.brush.color = color;
    canvas.FillRect(r);
}

void Frame(Canvas& canvas, const TRect& r, TColor color) {
    canvas.brush.style = BrushStyle::Solid;
    canvas.brush.color = color;
    canvas.FrameRect(r);
}

// Sets the whole pen each time, because earlier drawing may have left another width, style or mode
// on the canvas.
void Line(Canvas& canvas, int x0, int y0, int x1, int y1, TColor color) {
    canvas.pen.color = color;
    canvas.pen.width = 1;
    canvas.pen.style = PenStyle::Solid;
    canvas.pen.mode = PenMode::Copy;
    canvas.MoveTo(x0, y0);
    canvas.LineTo(x1, y1);
}

// One channel a fraction num/den of the way from `from` to `to`, the
// division truncating toward zero.
int Step(int from, int to, int num, int den) {
    // From 0 to 255 at 1/4 gives 0 + 255*1/4 = 63. From 200 to 100 at 1/3 gives 200 + (-100)/3 =
    // 200 - 33 = 167.
    return (from + (to - from) * num / den) & 0xFF;
}

TColor Between(TColor from, TColor to, int num, int den) {
    const TRGB a = SplitColor(from);
    const TRGB b = SplitColor(to);
    return RGBColor(Step(a.red, b.red, num, den), Step(a.green, b.green, num, den),
                    Step(a.blue, b.blue, num, den));
}

// A picture ready to be drawn over something: its own alpha kept, else the
// colour of its bottom-left pixel made transparent; a monochrome picture's
// other pixels take the ink colour when one is given.
QImage TransparentImage(const QImage& source, std::optional<TColor> ink) {
    // A null source stays null. A picture with its own alpha and no ink is returned as it is.
    if (source.isNull()) return {};
    if (source.hasAlphaChannel() && !ink) return source;
    QImage image = source.convertToFormat(QImage::Format_ARGB32);
    // Every pixel exactly equal to the bottom-left one becomes fully transparent, wherever it
    // stands in the picture.
    const QRgb clear = image.pixel(0, image.height() - 1);
    const bool mono = source.depth() == 1;
    const QRgb inkRgb = ink ? ToQColor(*ink).rgb() : 0;
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (line[x] == clear)
                line[x] = 0;
            else if (mono && ink)
                line[x] = inkRgb;
        }
    }
    return image;
}

// Whether the item is drawn greyed: disabled or grayed in its state, or not
// enabled.
bool ItemGreyed(const TMenuItemInfo& item, unsigned state) {
    return (state & (MenuItemState::kDisabled | MenuItemState::kGrayed)) || !item.enabled;
}

CanvasFont ItemFont(const TCustomFxMenuStyler& s, const TMenuItemInfo& item, unsigned state) {
    const bool selected = state & MenuItemState::kSelected;
    CanvasFont font;
    // A root item's text colour changes only when the matching colour is not clNone; selection
    // wins over hover. Drop-down items keep their font's own colour.
    if (item.rootItem) {
        font = s.RootItem().UseSystemFont() ? ScreenMenuFont() : s.RootItem().Font();
        const TColor selectedText = s.RootItem().SelectedTextColor();
        const TColor hoverText = s.RootItem().HoverTextColor();
        if (selected && selectedText != clNone)
            font.color = selectedText;
        else if ((state & MenuItemState::kHotLight) && hoverText != clNone)
            font.color = hoverText;
    } else if (selected) {
        font = s.SelectedItem().UseSystemFont() ? ScreenMenuFont() : s.SelectedItem().Font();
    } else {
        font = s.UseSystemFont() ? ScreenMenuFont() : s.Font();
    }
    return font;
}

// Draws (or with kCalcRect measures) a caption or shortcut text in the
// item's font and state.
void ItemText(const TCustomFxMenuStyler& s, const TMenuItemInfo& item, Canvas& canvas,
              std::string text, TRect& rect, unsigned format, unsigned state) {
    // A right-to-left item is also drawn right-aligned, with right-to-left reading order.
    if (item.rightToLeft) format |= DT::kRight | DT::kRtlReading;
    // An empty or lone "&" text is measured as text plus a space, so the measured rectangle is not
    // that of an empty string.
    if ((format & DT::kCalcRect) && (text.empty() || text == "&")) text += " ";
    canvas.brush.style = BrushStyle::Clear;
    canvas.font = ItemFont(s, item, state);
    if (item.isDefault) canvas.font.bold = true;
    const bool selected = state & MenuItemState::kSelected;
    const bool disabled = ItemGreyed(item, state);
    // When drawing (not measuring), greyed text that is not selected gets an embossed look: a copy
    // in clBtnHighlight one pixel down-right, then the text in clBtnShadow over it. Selected
    // greyed text gets no copy. It uses clBtnHighlight instead of clBtnShadow where the system's
    // highlight and shadow colours are equal.
    if (disabled && !(format & DT::kCalcRect)) {
        if (!selected) {
            const TColor keep = canvas.font.color;
            canvas.font.color = clBtnHighlight;
            TRect moved = rect.Offset(1, 1);
            canvas.DrawText(text, moved, format);
            canvas.font.color = keep;
        }
        canvas.font.color = selected && ColorToRGB(clHighlight) == ColorToRGB(clBtnShadow)
                                ? clBtnHighlight
                                : clBtnShadow;
    }
    canvas.DrawText(text, rect, format);
}

// Measuring takes the styler's own font when it has one, else the selected item's font when that
// has one, else the screen menu font.
CanvasFont MeasureFont(const TCustomFxMenuStyler& s, const TMenuItemInfo& item) {
    if (item.rootItem) return s.RootItem().UseSystemFont() ? ScreenMenuFont() : s.RootItem().Font();
    if (!s.UseSystemFont()) return s.Font();
    if (!s.SelectedItem().UseSystemFont()) return s.SelectedItem().Font();
    return ScreenMenuFont();
}

void DrawSideBarCaption(const TCustomFxMenuStyler& s, Canvas& canvas, const TRect& area) {
    const TSideBar& bar = s.SideBar();
    if (bar.Caption().empty()) return;
    const bool downToUp = bar.Direction() == TDirection::dDownToUp;
    // The caption is turned 90 degrees for down-to-up reading and -90 degrees otherwise. cx is its
    // length along the bar and cy its thickness across it.
    canvas.font = AngledFont(bar.Font(), downToUp ? 90 : -90);
    CanvasFont upright = bar.Font();
    const QFontMetrics fm(ToQFont(upright));
    const int cx = fm.horizontalAdvance(QString::fromStdString(bar.Caption()));
    const int cy = fm.height();
    const int h = RectHeight(area);
    const int margin = bar.CaptionMargin();
    // Centres the text across the bar: a bar of 30 with cy 16 gives RoundHalfEven(6.5) = 6.
    int x = RoundHalfEven((bar.Size() - cy) / 2.0 - 0.5);
    int y = 0;
    const menus::TAlignment a = bar.Alignment();
    if (a == menus::TAlignment::taCenter) {
        // Down-to-up text runs upward from y, so centring puts y at the lower end: h 200 and cx 80
        // give RoundHalfEven(139.5) = 140.
        y = RoundHalfEven((h + cx) / 2.0 - 0.5);
    } else if ((a == menus::TAlignment::taRightJustify) == downToUp) {
        y = margin + cx;
    } else {
        // The else branch puts the text at the bottom end, raised above a side bar picture
        // anchored at the bottom.
        y = h - margin;
        const TBackground& picture = bar.Image();
        if (picture.HasImage() && (picture.Position() == TBackgroundPosition::bpBottomLeft ||
                                   picture.Position() == TBackgroundPosition::bpBottomRight))
            y -= picture.Image().height();
    }
    // Up-to-down text is drawn from its top end and from the far side of its thickness, hence y -=
    // cx and x += cy + 1.
    if (!downToUp) {
        y -= cx;
        x += cy + 1;
    }
    x += area.left;
    y += area.top;
    canvas.SaveState();
    canvas.IntersectClipRect({area.left, area.top, area.right, area.bottom + 1});
    canvas.brush.style = BrushStyle::Clear;
    const int d = bar.Depth();
    const TColor ink = canvas.font.color;
    // The highlight copy goes at (-d, +d) and the shadow at (+d, -d), then the caption in the
    // font's colour on top. A depth of 0 stacks all three in one spot.
    if (bar.HighlightColor() != clNone) {
        canvas.font.color = bar.HighlightColor();
        canvas.TextOut(x - d, y + d, bar.Caption());
    }
    if (bar.ShadowColor() != clNone) {
        canvas.font.color = bar.ShadowColor();
        canvas.TextOut(x + d, y - d, bar.Caption());
    }
    canvas.font.color = ink;
    canvas.TextOut(x, y, bar.Caption());
    canvas.RestoreState();
}

void DrawSideBar(const TCustomFxMenuStyler& s, Canvas& canvas, TRect area) {
    const TSideBar& bar = s.SideBar();
    bar.SetPaintedHeight(RectHeight(area));
    DrawBackgroundObject(canvas, area, bar.Background(), true);
    // The image layer is painted only when the image object has a colour, after the background and
    // before the caption.
    if (bar.Image().Color() != clNone) DrawBackgroundObject(canvas, area, bar.Image(), true);
    DrawSideBarCaption(s, canvas, area);
    if (bar.BorderColor() != clNone) {
        // The border leaves out the splitter strip at the right, which gets its own vertical
        // gradient line.
        TRect border = area;
        border.right -= bar.SplitterWidth();
        Frame(canvas, border, bar.BorderColor());
    }
    if (bar.SplitterColor() != clNone) {
        const TRect splitter{area.right - bar.SplitterWidth(), area.top, area.right, area.bottom};
        DrawGradientLine(canvas, splitter, bar.SplitterMargin(), bar.SplitterGradientWidth(),
                         bar.SplitterGradientType(), false, bar.SplitterColor(),
                         bar.SplitterColorTo());
    }
}

// The window's items' area at (0, 0), less the strip at its right.
TRect ItemsWindow(const TMenuWindowInfo& window) {
    // An itemsArea of {10, 20, 110, 220} gives {0, 0, 100 - kMenuRightStrip, 200}.
    TRect w = window.itemsArea;
    w = w.Offset(-w.left, -w.top);
    w.right -= kMenuRightStrip;
    return w;
}

std::size_t BackgroundKey(const TBackground& bg, const TRect& area) {
    std::size_t key = 0;
    // Each field that changes the rendered picture goes into the key (size, image, colours,
    // direction, position, offsets, margins), so changing any of them redraws the cache.
    const auto mix = [&key](std::size_t v) { key = key * 1000003u ^ v; };
    mix(static_cast<std::size_t>(area.Width()));
    mix(static_cast<std::size_t>(area.Height()));
    mix(static_cast<std::size_t>(bg.Image().cacheKey()));
    mix(static_cast<std::size_t>(ColorToRGB(bg.Color())));
    mix(static_cast<std::size_t>(ColorToRGB(bg.ColorTo())));
    mix(static_cast<std::size_t>(bg.GradientDirection()));
    mix(static_cast<std::size_t>(bg.Position()));
    mix(static_cast<std::size_t>(bg.OffsetX()) << 16 ^ static_cast<std::size_t>(bg.OffsetY()));
    mix(static_cast<std::size_t>(bg.MarginX()) << 16 ^ static_cast<std::size_t>(bg.MarginY()));
    return key;
}

// The icon bar, background and side bar behind a drop-down item.
void DrawDropDownBackground(const TCustomFxMenuStyler& s, const TMenuItemInfo& item, Canvas& canvas,
                            const TRect& r2, bool sideBar, const TMenuWindowInfo& window) {
    // w spans the whole items column. The icon bar and background gradients are computed over the
    // column's height and filled only in the item's rows, so the gradient runs on unbroken down
    // the menu.
    const TRect w = ItemsWindow(window);
    // The side bar is painted once per window, with the first visible item, over the window's full
    // height.
    if (sideBar && item.firstVisible) DrawDropDownSideBar(s, canvas, window);
    const TIconBar& icon = s.IconBar();
    const TRect i{r2.left, w.top, r2.left + icon.Size(), w.bottom};
    FillGradientPart(canvas, i, icon.GradientDirection(), icon.Color(), icon.ColorTo(), r2);
    if (icon.SeparatorColor() != clNone)
        Line(canvas, i.right - 1, i.top, i.right - 1, i.bottom, icon.SeparatorColor());

    const TBackground& bg = s.Background();
    TRect b = r2;
    b.left = i.right;
    const TRect c{b.left, w.top, b.right, w.bottom};
    // With a margin, the item's rectangle is first filled solid in the background colour, and the
    // gradient and picture go only in the inset rectangle b.
    if (bg.MarginX() >= 1 || bg.MarginY() >= 1) {
        FillSolid(canvas, b, bg.Color());
        b = b.Inflated(-bg.MarginX(), -bg.MarginY());
    }
    FillGradientPart(canvas, c, bg.GradientDirection(), bg.Color(), bg.ColorTo(), b);
    // The picture is rendered once, for the whole column, into the styler's cache and is redrawn
    // only when the key changes. Each item copies just the slice at b's position.
    if (bg.HasImage() && !b.IsEmpty()) {
        QImage& cache = s.CacheBitmap();
        const std::size_t key = BackgroundKey(bg, w);
        if (cache.isNull() || key != s.CacheKey()) {
            // At least 1x1, so an empty column still gives a valid image.
            cache = QImage(std::max(1, w.Width()), std::max(1, w.Height()),
                           QImage::Format_ARGB32_Premultiplied);
            cache.fill(Qt::transparent);
            QPainter painter(&cache);
            Canvas cacheCanvas(painter);
            DrawBackgroundObject(cacheCanvas, w, bg, false);
            s.CacheKey() = key;
        }
        canvas.Draw(b.left, b.top, cache.copy(b.left, b.top, b.Width(), b.Height()));
    }
}

void DrawSeparatorItem(const TCustomFxMenuStyler& s, Canvas& canvas, const TRect& r) {
    const TSeparator& sep = s.Separator();
    TRect l = r;
    l.left += s.IconBar().Size();
    // Centres a line Width() rows thick: width 3 in rows 0 to 10 gives y 5 and rows 4 to 7. The
    // line starts right of the icon bar.
    const int y = RectHeight(l) / 2 + l.top;
    const TRect line{l.left, y - sep.Width() / 2, l.right, y + (sep.Width() + 1) / 2};
    DrawGradientLine(canvas, line, sep.Margin(), sep.GradientWidth(), sep.GradientType(), true,
                     sep.Color(), sep.ColorTo());
}

void DrawCheckGlyph(const TCustomFxMenuStyler& s, const TMenuItemInfo& item, Canvas& canvas,
                    const TRect& itemRect, const TRect& q, const TRect& g, unsigned state) {
    const bool selected = state & MenuItemState::kSelected;
    // A greyed item's box gets its border but no fill.
    const bool fill = !ItemGreyed(item, state);
    const TSelectedItem& sel = s.SelectedItem();
    const TIconBar& icon = s.IconBar();
    if (item.radioItem) {
        if (selected)
            DrawGradientBox(canvas, q, fill, sel.RadioBorder(), sel.RadioGradientDirection(),
                            sel.RadioColor(), sel.RadioColorTo());
        else
            DrawGradientBox(canvas, q, fill, icon.RadioBorder(), icon.RadioGradientDirection(),
                            icon.RadioColor(), icon.RadioColorTo());
    } else if (selected) {
        DrawGradientBox(canvas, q, fill, sel.CheckBorder(), sel.CheckGradientDirection(),
                        sel.CheckColor(), sel.CheckColorTo());
    } else {
        DrawGradientBox(canvas, q, fill, icon.CheckBorder(), icon.CheckGradientDirection(),
                        icon.CheckColor(), icon.CheckColorTo());
    }
    // The selected item's frame is drawn after the check box, so it lies over it.
    if (selected && sel.BorderColor() != clNone) Frame(canvas, itemRect, sel.BorderColor());
    const QImage& glyph = item.radioItem ? s.Glyphs().Radio() : s.Glyphs().Check();
    // A monochrome glyph's pixels take clBtnText.
    DrawGlyph(canvas, g.left, g.top, glyph, clBtnText);
}

void DrawSubMenuArrow(const TCustomFxMenuStyler& s, const TMenuItemInfo& item, Canvas& canvas,
                      const TRect& r, int alignment) {
    // Right-to-left items get no arrow.
    if (item.rightToLeft) return;
    // A 3x6 cell centred on the item's height: top 0 and bottom 20 give rows 7 to 13. Alignment 1
    // (right-aligned text) puts it near the left edge, any other alignment near the right edge.
    const int m = (r.top + r.bottom - 5) / 2;
    const TRect a = alignment == 1 ? TRect{r.left + 5, m, r.left + 8, m + 6}
                                   : TRect{r.right - 8, m, r.right - 5, m + 6};
    const QImage& glyph = s.Glyphs().SubMenu();
    if (glyph.isNull()) return;
    const TRect g = CenterInRect(a, glyph.width(), glyph.height());
    DrawGlyph(canvas, g.left, g.top, glyph, clBlack);
}

void DrawItemFace(const TCustomFxMenuStyler& s, const TMenuItemInfo& item, Canvas& canvas, TRect r,
                  unsigned state, const TMenuWindowInfo& window) {
    const bool selected = state & MenuItemState::kSelected;
    const bool hot = state & MenuItemState::kHotLight;
    const TRootItem& root = s.RootItem();
    if (item.rootItem) {
        if (selected || hot) {
            const auto color = [&](int i) {
                return selected ? root.GetSelectedColor(i) : root.GetHoverColor(i);
            };
            const TColor border = selected ? root.SelectedBorderColor() : root.HoverBorderColor();
            const TGradientDirection dir =
                selected ? root.SelectedGradientDirection() : root.HoverGradientDirection();
            // A third colour other than clNone turns the box into a two-part mirror gradient.
            if (color(2) == clNone)
                DrawGradientBox(canvas, r, true, border, dir, color(0), color(1));
            else
                DrawMirrorGradientBox(canvas, r, true, border, dir, color(0), color(1), color(2),
                                      color(3));
            // A selected root item with a drop-down loses its bottom border to the background
            // colour. PaintPopupFrame likewise opens the drop-down's top border under it, so the
            // two join.
            if (selected && item.hasSubItems)
                Line(canvas, r.left, r.bottom - 1, r.right - 1, r.bottom - 1,
                     s.Background().Color());
        } else if (root.Color() != clNone) {
            // An idle root item paints its own slice of the bar's gradient. The gradient is
            // computed over the whole bar at the item's rows and clipped to the item, so
            // neighbouring items join up.
            if (!window.menuBar) return;
            TRect m = *window.menuBar;
            m.top = r.top;
            m.bottom = r.bottom;
            TRect clip = r;
            if (window.lastRootItem) {
                // The last item paints the bar on to the bar's far end: the
                // right one, or the left one where the bar reads right to
                // left and its last item stands leftmost.
                const int mdiButtons = window.mdiChildMaximized ? MdiChildButtonsWidth() : 0;
                // When an MDI child is maximised, the width of the three child buttons at the
                // bar's end is left unpainted.
                if (item.rightToLeft)
                    clip.left = m.left + mdiButtons;
                else
                    clip.right = m.right - mdiButtons;
            }
            FillGradientPart(canvas, m, root.GradientDirection(), root.Color(), root.ColorTo(),
                             clip);
        }
    } else if (selected) {
        const TSelectedItem& sel = s.SelectedItem();
        DrawMirrorGradientBox(canvas, r, true, sel.BorderColor(), sel.GradientDirection(),
                              sel.Color(), sel.ColorTo(), sel.ColorMirror(), sel.ColorMirrorTo());
    }

    // Indexes kHorizontal: 0 left, 1 right, 2 centre. Root items are centred and main-menu
    // drop-downs left-aligned; other popups use their own alignment.
    const int alignment = item.rootItem ? 2 : (item.inMainMenu ? 0 : item.popupAlignment);
    static constexpr unsigned kHorizontal[3] = {DT::kLeft, DT::kRight, DT::kCenter};

    // q is a square cell in the icon bar, one pixel in from top and bottom: an icon bar of 24 and
    // an item 22 high give a 24x20 area, so a 20x20 cell centred in it.
    TRect q = r;
    q.right = q.left + s.IconBar().Size();
    q.top += 1;
    q.bottom -= 1;
    const int side = std::min(RectWidth(q), RectHeight(q));
    q = CenterInRect(q, side, side);

    // Precedence: an image-list picture (index in range, image present), then the item's bitmap,
    // then a drawn check for a checked drop-down item.
    const bool fromList = item.hasImageList && item.imageIndex > -1 &&
                          item.imageIndex < item.imageCount && !item.image.isNull();
    const bool bitmapImage = !item.bitmap.isNull() && !fromList;
    const bool checkMark = item.checked && !item.rootItem && !fromList && !bitmapImage;
    TRect g = CenterInRect(q, 16, 16);
    if (fromList) g = CenterInRect(q, item.imageWidth, item.imageHeight);
    // A root item's picture moves to 6 pixels from the item's left edge.
    if (item.rootItem) g = g.Offset(r.left + 6 - g.left, 0);
    if (fromList || bitmapImage || checkMark) {
        const bool disabled = ItemGreyed(item, state);
        // A checked item that shows a picture gets the check box behind the picture instead of a
        // check glyph.
        if (item.checked && !checkMark) {
            const TSelectedItem& sel = s.SelectedItem();
            const TIconBar& icon = s.IconBar();
            if (selected)
                DrawGradientBox(canvas, q, !disabled, sel.CheckBorder(),
                                sel.CheckGradientDirection(), sel.CheckColor(), sel.CheckColorTo());
            else
                DrawGradientBox(canvas, q, !disabled, icon.CheckBorder(),
                                icon.CheckGradientDirection(), icon.CheckColor(),
                                icon.CheckColorTo());
        }
        if (fromList)
            canvas.Draw(g.left, g.top, item.image);
        else if (bitmapImage)
            canvas.Draw(g.left, g.top, TransparentImage(item.bitmap, std::nullopt));
        else
            DrawCheckGlyph(s, item, canvas, r, q, g, state);
    }
    if (!item.rootItem && item.hasSubItems) DrawSubMenuArrow(s, item, canvas, r, alignment);

    // The caption of a drop-down starts 8 pixels past the icon bar. A root item's caption starts
    // past its picture's width, when it has one.
    if (!item.rootItem)
        r.left += s.IconBar().Size() + 8;
    else if (fromList || bitmapImage)
        r.left += RectWidth(g);

    const unsigned format = kHorizontal[alignment] | DT::kSingleLine | DT::kExpandTabs;
    const TRect t = r;
    // Measures first, then centres the measured rectangle in the item: 22 rows for the item and 16
    // for the text give an offset of 3.
    ItemText(s, item, canvas, item.caption, r, format | DT::kCalcRect, state);
    r = r.Offset(0, (RectHeight(t) - RectHeight(r)) / 2);
    if (alignment != 0 || item.rightToLeft) {
        // Centred and right-aligned captions are placed across the whole
        // item, not only across their own width; so are the captions of a
        // menu that reads right to left, which are right-aligned.
        r.left = t.left;
        r.right = t.right;
    }
    ItemText(s, item, canvas, item.caption, r, format, state);

    if (!item.rootItem && !item.shortCutText.empty()) {
        const std::string text =
            (item.winKey ? std::string(kWinPrefix) : std::string()) + item.shortCutText;
        const unsigned shortcut = DT::kRight | DT::kSingleLine | DT::kExpandTabs;
        if (item.rightToLeft) {
            // Mirrored: the shortcut begins 10 pixels in from the left end
            // of the caption's column.
            TRect measured{t.left + 10, r.top, t.left + 10, r.bottom};
            ItemText(s, item, canvas, text, measured, shortcut | DT::kCalcRect, state);
            r.left = t.left + 10;
            r.right = measured.right;
        } else {
            // For a left-aligned caption r.right is where the measured caption ends. The shortcut
            // then fills from there to 10 pixels short of the item's right, right-aligned.
            r.left = r.right;
            r.right = t.right - 10;
        }
        ItemText(s, item, canvas, text, r, shortcut, state);
    }
}

}  // namespace

bool SideBarShown(const TCustomFxMenuStyler& styler, const TMenuItemInfo& item) {
    const TSideBar& bar = styler.SideBar();
    if (!bar.Visible()) return false;
    switch (bar.VisibleIn()) {
        // viFirstVisible shows the bar only under the main menu's first visible root item.
        // viFirstLevel shows it in drop-downs directly under the bar (level 1) or in a popup's top
        // level (level 0). viAnyLevel shows it for every non-root item.
        case TSideBarVisibleIn::viFirstVisible:
            return item.inMainMenu && item.parentIsFirstVisibleRoot;
        case TSideBarVisibleIn::viFirstLevel:
            return item.inMainMenu ? item.level == 1 : item.level == 0;
        case TSideBarVisibleIn::viAnyLevel:
            return !item.rootItem;
    }
    // Reached only by a value outside the three cases.
    return false;
}

int SideBarWidth(const TCustomFxMenuStyler& styler) {
    // Item rectangles and measured widths are shifted by this amount: the bar plus its splitter.
    return styler.SideBar().Size() + styler.SideBar().SplitterWidth();
}

TMenuBarMetrics ScreenMenuBarMetrics() {
    TMenuBarMetrics metrics;
    // Only the height comes from the desktop; width keeps TMenuBarMetrics's default.
    metrics.height = TheDesktopMetrics().menuBarHeight;
    return metrics;
}

void DrawDropDownSideBar(const TCustomFxMenuStyler& styler, Canvas& canvas,
                         const TMenuWindowInfo& window) {
    TRect area = ItemsWindow(window);
    // A strip at the left of the items column, as wide as the side bar, over the column's full
    // height.
    area.right = area.left + SideBarWidth(styler);
    DrawSideBar(styler, canvas, area);
}

int MdiChildButtonsWidth() {
    return 3 * ScreenMenuBarMetrics().width;
}

void MeasureMenuItem(const TCustomFxMenuStyler& s, const TMenuItemInfo& item, Canvas& canvas,
                     int& width, int& height, bool sideBar) {
    // width and height come in from the caller. Root items restart them from the bar metrics;
    // drop-down items use the incoming height.
    if (item.rootItem) {
        const TMenuBarMetrics bar = ScreenMenuBarMetrics();
        width = bar.width;
        height = bar.height;
    }
    // A separator is as high as its line plus 2, and its width is set to -2.
    if (item.caption == "-") {
        height = s.Separator().Width() + 2;
        width = -2;
        return;
    }
    if (!item.rootItem) {
        // Drop-down height: at least the image-list height, at least 16 for a bitmap, else the
        // incoming height less 3; then 5 is added. For example, 19 with no image gives 21.
        width = s.IconBar().Size();
        if (item.hasImageList)
            height = std::max(height, item.imageHeight);
        else if (!item.bitmap.isNull())
            height = std::max(height, 16);
        else
            height -= 3;
        width += 15;
        height += 5;
    } else if (item.hasImageList && item.imageIndex > -1) {
        width = item.imageWidth;
    } else {
        // A root item with no picture starts at -7, which the +7 below cancels, leaving just the
        // text's width.
        width = item.bitmap.isNull() ? -7 : 16;
    }
    canvas.font = MeasureFont(s, item);
    std::string measured = item.caption + item.shortCutText;
    if (measured.empty() || measured == "&") measured += " ";
    TRect text{0, 0, 0, 0};
    canvas.DrawText(measured, text, DT::kSingleLine | DT::kCalcRect | DT::kExpandTabs);
    width += RectWidth(text) + 7;
    // With a custom font the text decides the height: 13 rows of text give 19.
    if (!s.UseSystemFont()) height = RectHeight(text) + 6;
    if (!item.rootItem) {
        if (item.winKey) width += canvas.TextWidth(kWinPrefix);
        if (sideBar && !item.columnBroken) width += SideBarWidth(s);
        // Rounds drop-down heights up to even: 21 becomes 22, and 19 becomes 20.
        height = ((height + 1) / 2) * 2;
        width += kMenuRightStrip;
    }
}

void DrawMenuItem(const TCustomFxMenuStyler& s, const TMenuItemInfo& item, Canvas& canvas,
                  TRect rect, bool sideBar, unsigned state, const TMenuWindowInfo& window) {
    // Saving and restoring keeps the font, brush, pen and clip changes of the item's painting off
    // the caller's canvas.
    canvas.SaveState();
    TRect r2 = rect;
    // r2 starts right of the side bar, except in a column after a break, which has no side bar.
    if (sideBar && !item.columnBroken) r2.left += SideBarWidth(s);
    if (!item.rootItem) DrawDropDownBackground(s, item, canvas, r2, sideBar, window);
    // The item's face starts right of the side bar, so a selected item
    // leaves the side bar as it is.
    if (item.caption == "-")
        DrawSeparatorItem(s, canvas, r2);
    else
        DrawItemFace(s, item, canvas, item.rootItem ? rect : r2, state, window);
    canvas.RestoreState();
}

void PaintPopupFrame(const TCustomFxMenuStyler& s, Canvas& canvas, int width, int height, int level,
                     bool rightOfParent, std::optional<TRect> parentItem) {
    // The outer frame is one pixel in from the window's edge, and a frame in the background colour
    // lies one pixel inside it. First-level menus give up one right strip. Deeper menus opened to
    // the right of their parent give up two; others give up none.
    TRect f = TRect{0, 0, width, height}.Inflated(-1, -1);
    if (level < 2)
        f.right -= kMenuRightStrip;
    else if (rightOfParent)
        f.right -= 2 * kMenuRightStrip;
    Frame(canvas, f, s.MenuBorderColor());
    if (level == 1 && parentItem)
        Line(canvas, parentItem->left + 1, 1, parentItem->right - 1, 1, s.Background().Color());
    Frame(canvas, f.Inflated(-1, -1), s.Background().Color());
}

void FillGradient(Canvas& canvas, const TRect& r, TGradientDirection direction, TColor color,
                  TColor colorTo) {
    // A clNone end, or two equal ends, fills solid.
    if (colorTo == clNone) colorTo = color;
    if (color == colorTo) {
        FillSolid(canvas, r, color);
        return;
    }
    if (RectHeight(r) < 1 || RectWidth(r) < 1) return;
    canvas.brush.style = BrushStyle::Solid;
    if (direction == TGradientDirection::gdVertical) {
        for (int y = r.top; y < r.bottom; ++y) {
            // Row k of n gets k/n of the way: with 4 rows the fractions are 0, 1/4, 2/4 and 3/4,
            // so colorTo itself is never reached.
            canvas.brush.color = Between(color, colorTo, y - r.top, RectHeight(r));
            canvas.FillRect({r.left, y, r.right, y + 1});
        }
    } else {
        for (int x = r.left; x < r.right; ++x) {
            canvas.brush.color = Between(color, colorTo, x - r.left, RectWidth(r));
            canvas.FillRect({x, r.top, x + 1, r.bottom});
        }
    }
}

void FillGradientPart(Canvas& canvas, const TRect& full, TGradientDirection direction, TColor color,
                      TColor colorTo, const TRect& clip) {
    // Paints only the part inside clip, with the colours it would have inside the full gradient.
    // Black to white over rows 0 to 100, clipped to rows 50 to 75, runs from 127 to 191, which
    // matches the full gradient at both ends.
    const TRect i = Intersect(full, clip);
    if (i.IsEmpty()) return;
    if (colorTo == clNone) colorTo = color;
    TColor first = color;
    TColor last = colorTo;
    if (direction == TGradientDirection::gdVertical) {
        first = Between(color, colorTo, i.top - full.top, RectHeight(full));
        last = Between(color, colorTo, i.bottom - full.top, RectHeight(full));
    } else {
        first = Between(color, colorTo, i.left - full.left, RectWidth(full));
        last = Between(color, colorTo, i.right - full.left, RectWidth(full));
    }
    if (color == colorTo) first = last = color;
    FillGradient(canvas, i, direction, first, last);
}

void DrawGradientBox(Canvas& canvas, const TRect& r, bool fill, TColor border,
                     TGradientDirection direction, TColor color, TColor colorTo) {
    // The border is framed after the fill, so it lies on top.
    if (fill && color != clNone) FillGradient(canvas, r, direction, color, colorTo);
    if (border != clNone) Frame(canvas, r, border);
}

void DrawMirrorGradientBox(Canvas& canvas, const TRect& r, bool fill, TColor border,
                           TGradientDirection direction, TColor color, TColor colorTo,
                           TColor mirror, TColor mirrorTo) {
    if (fill && color != clNone) {
        if (mirror != clNone) {
            // The upper half blends color to colorTo and the lower half mirror to mirrorTo. A
            // height of 21 splits 10 and 11.
            const int middle = r.top + RectHeight(r) / 2;
            FillGradient(canvas, {r.left, r.top, r.right, middle}, direction, color, colorTo);
            FillGradient(canvas, {r.left, middle, r.right, r.bottom}, direction, mirror, mirrorTo);
        } else {
            FillGradient(canvas, r, direction, color, colorTo);
        }
    }
    if (border != clNone) Frame(canvas, r, border);
}

void DrawGradientLine(Canvas& canvas, const TRect& rect, int margin, int gw, TGradientType type,
                      bool horizontal, TColor color, TColor colorTo) {
    const TColor c2 = colorTo == clNone ? color : colorTo;
    TRect r = rect;
    const auto gradient =
        horizontal ? TGradientDirection::gdHorizontal : TGradientDirection::gdVertical;
    // Margins trim both ends. gtLeft fades color to c2 over the first gw pixels and is solid c2
    // after them; gtRight mirrors this. Any other type is solid color in the middle, with gw/2
    // pixels at each end fading out to c2. A gw at least as long as the line covers the whole
    // line. Width 100, margin 5, gw 20, other type: solid 15 to 85, fades over 5 to 15 and 85 to
    // 95.
    if (horizontal) {
        r.left += margin;
        r.right -= margin;
        if (gw < RectWidth(r)) {
            if (type == TGradientType::gtLeft)
                FillSolid(canvas, {r.left + gw, r.top, r.right, r.bottom}, c2);
            else if (type == TGradientType::gtRight)
                FillSolid(canvas, {r.left, r.top, r.right - gw, r.bottom}, c2);
            else
                FillSolid(canvas, {r.left + gw / 2, r.top, r.right - gw / 2, r.bottom}, color);
        } else {
            gw = RectWidth(r);
        }
        if (gw > 0) {
            if (type == TGradientType::gtLeft) {
                FillGradient(canvas, {r.left, r.top, r.left + gw, r.bottom}, gradient, color, c2);
            } else if (type == TGradientType::gtRight) {
                FillGradient(canvas, {r.right - gw, r.top, r.right, r.bottom}, gradient, c2, color);
            } else {
                FillGradient(canvas, {r.left, r.top, r.left + gw / 2, r.bottom}, gradient, c2,
                             color);
                FillGradient(canvas, {r.right - gw / 2, r.top, r.right, r.bottom}, gradient, color,
                             c2);
            }
        }
        return;
    }
    r.top += margin;
    r.bottom -= margin;
    // Vertically, the both-ends type doubles gw so each end fades over the full gw. gtLeft puts
    // its fade at the bottom end (c2 to color) and gtRight puts its fade at the top (color to c2).
    if (type == TGradientType::gtBoth) gw *= 2;
    if (gw < RectHeight(r)) {
        if (type == TGradientType::gtLeft)
            FillSolid(canvas, {r.left, r.top, r.right, r.bottom - gw}, c2);
        else if (type == TGradientType::gtRight)
            FillSolid(canvas, {r.left, r.top + gw, r.right, r.bottom}, c2);
        else
            FillSolid(canvas, {r.left, r.top + gw / 2, r.right, r.bottom - gw / 2}, color);
    } else {
        gw = RectHeight(r);
    }
    if (gw > 0) {
        if (type == TGradientType::gtLeft) {
            FillGradient(canvas, {r.left, r.bottom - gw, r.right, r.bottom}, gradient, c2, color);
        } else if (type == TGradientType::gtRight) {
            FillGradient(canvas, {r.left, r.top, r.right, r.top + gw}, gradient, color, c2);
        } else {
            FillGradient(canvas, {r.left, r.top, r.right, r.top + gw / 2}, gradient, c2, color);
            FillGradient(canvas, {r.left, r.bottom - gw / 2, r.right, r.bottom}, gradient, color,
                         c2);
        }
    }
}

void DrawBackgroundObject(Canvas& canvas, TRect r, const TBackground& bg, bool fill) {
    // The margins inset the area; an area the margins use up draws nothing.
    r = r.Inflated(-bg.MarginX(), -bg.MarginY());
    if (r.IsEmpty()) return;
    QImage& bitmap = bg.Bitmap();
    // The background's own bitmap is reused, reallocated only when the size changes, and cleared
    // on each call. With fill false only the picture is rendered, which DrawDropDownBackground
    // relies on for its cache.
    if (bitmap.size() != QSize(r.Width(), r.Height()))
        bitmap = QImage(r.Width(), r.Height(), QImage::Format_ARGB32_Premultiplied);
    bitmap.fill(Qt::transparent);
    {
        QPainter painter(&bitmap);
        Canvas bc(painter);
        const int w = r.Width();
        const int h = r.Height();
        if (fill) FillGradient(bc, {0, 0, w, h}, bg.GradientDirection(), bg.Color(), bg.ColorTo());
        if (bg.HasImage()) {
            const QImage picture = TransparentImage(bg.Image(), std::nullopt);
            const int pw = picture.width();
            const int ph = picture.height();
            switch (bg.Position()) {
                case TBackgroundPosition::bpTiled:
                    // A zero-size picture would never advance the tiling loops, so it is skipped.
                    if (pw > 0 && ph > 0) {
                        for (int y = 0; y < h; y += ph)
                            for (int x = 0; x < w; x += pw)
                                bc.Draw(x, y, picture);
                    }
                    break;
                case TBackgroundPosition::bpStretched:
                    bc.StretchDraw({0, 0, w, h}, picture);
                    break;
                case TBackgroundPosition::bpXY:
                    bc.Draw(bg.OffsetX(), bg.OffsetY(), picture);
                    break;
                // Any other position anchors the picture from its offsets: right and bottom
                // anchors add w - pw and h - ph, centre anchors add half of that. Width 200,
                // picture 50, bpBottomRight with offset 0 gives x 150. A position not listed keeps
                // the plain offsets.
                default: {
                    const TBackgroundPosition p = bg.Position();
                    int x = bg.OffsetX();
                    int y = bg.OffsetY();
                    if (p == TBackgroundPosition::bpTopRight ||
                        p == TBackgroundPosition::bpBottomRight)
                        x += w - pw;
                    else if (p == TBackgroundPosition::bpTopCenter ||
                             p == TBackgroundPosition::bpBottomCenter ||
                             p == TBackgroundPosition::bpCenter)
                        x += (w - pw) / 2;
                    if (p == TBackgroundPosition::bpBottomLeft ||
                        p == TBackgroundPosition::bpBottomRight ||
                        p == TBackgroundPosition::bpBottomCenter)
                        y += h - ph;
                    else if (p == TBackgroundPosition::bpCenter)
                        y += (h - ph) / 2;
                    bc.Draw(x, y, picture);
                    break;
                }
            }
        }
    }
    canvas.Draw(r.left, r.top, bitmap);
}

void DrawGlyph(Canvas& canvas, int x, int y, const QImage& glyph, TColor ink) {
    // A null glyph draws nothing. Otherwise its bottom-left pixel's colour is transparent and its
    // monochrome pixels take ink.
    if (glyph.isNull()) return;
    canvas.Draw(x, y, TransparentImage(glyph, ink));
}

}  // namespace vx
