/*
 * Works out where the skin's painters place check boxes, radio buttons, glyph-button parts and
 * flat menu captions, and how high a menu item is. Each function computes its answer from its
 * arguments alone. Measuring and drawing both call FlatMenuTextInsets, so a caption gets the width
 * it was measured for.
 */
#include "styling/skin/SkinLayout.h"

#include <algorithm>

#include "platform/Colors.h"

namespace vx {
namespace {

// Only the side edge moves, and it ends up kThumbSize − 1 from the fixed edge. For example, with
// right = 100, a Right box gets left = 85. Top and bottom are left to the caller.
void PlaceBox(TRect& r, TBoxSide side) {
    if (side == TBoxSide::Right) r.left = r.right - kThumbSize + 1;
    if (side == TBoxSide::Left) r.right = r.left + kThumbSize - 1;
}

}  // namespace

TBoxSide BoxSide(bool rightToLeft, bool textRight) {
    // Box and text sit on opposite sides after mirroring. Left-to-right text on the right (false,
    // true) gives Left; right-to-left text on the right (true, true) gives Right.
    if (rightToLeft == textRight) return TBoxSide::Right;
    return TBoxSide::Left;
}

TRect CheckBoxArea(const TRect& client, TBoxSide side, bool xpLook) {
    TRect r = client.Inflated(0, -3);
    // The box is centred vertically in the client area inflated by −3, and the area's bottom is
    // kept. A 20-high area moves its top down by (20 − 16) / 2 = 2.
    r.top += (r.Height() - kThumbSize) / 2;
    PlaceBox(r, side);
    if (xpLook) r.right += 1;
    return r;
}

TRect RadioArea(const TRect& client, TBoxSide side, bool xpLook) {
    TRect r = client.Inflated(0, -4);
    r.top += (r.Height() - kThumbSize) / 2;
    // Unlike the check box, the radio area is cut to exactly the box's height before its side is
    // placed.
    r.bottom = r.top + kThumbSize - 1;
    PlaceBox(r, side);
    if (xpLook) {
        r.right += 2;
        r.bottom += 2;
    }
    return r;
}

TGlyphLayout LayoutGlyph(TGlyphPlace place, int w, int h, int gw, int gh, int tw, int th,
                         int spacing) {
    TGlyphLayout l;
    l.text = {0, 0, w, h};
    switch (place) {
        case TGlyphPlace::Left:
            // Glyph, spacing and caption are centred together as one run. With w = 100, gw = 16,
            // tw = 40 and spacing = 4, the run is 60 wide, the glyph starts at 20 and the text
            // spans 40 to 80.
            l.glyph = Bounds((w - (spacing + gw + tw)) / 2, (h - gh) / 2, gw, gh);
            l.text.left = l.glyph.right + spacing;
            l.text.right = l.text.left + tw;
            break;
        case TGlyphPlace::Right:
            // This mirrors the Left case from the run's right end. With the same numbers the glyph
            // spans 64 to 80 and the text spans 20 to 60. The text keeps the full height 0..h.
            l.glyph.right = (spacing + gw + tw + w) / 2;
            l.glyph.left = l.glyph.right - gw;
            l.glyph.top = (h - gh) / 2;
            l.glyph.bottom = l.glyph.top + gh;
            l.text.right = l.glyph.left - spacing;
            l.text.left = l.text.right - tw;
            break;
        case TGlyphPlace::Top:
            l.glyph = Bounds((w - gw) / 2, (h - (spacing + gh + th)) / 2, gw, gh);
            l.text.left = (w - tw) / 2;
            l.text.right = l.text.left + tw;
            l.text.top = l.glyph.bottom + spacing;
            l.text.bottom = l.text.top + th;
            break;
        case TGlyphPlace::Bottom:
            l.glyph.left = (w - gw) / 2;
            l.glyph.right = l.glyph.left + gw;
            l.glyph.bottom = (spacing + gh + th + h) / 2;
            l.glyph.top = l.glyph.bottom - gh;
            l.text.left = (w - tw) / 2;
            l.text.right = l.text.left + tw;
            l.text.bottom = l.glyph.top - spacing;
            l.text.top = l.text.bottom - th;
            break;
    }
    return l;
}

int MenuItemHeight(int textHeight, int imageHeight, bool separator) {
    if (separator) return 4;
    // For a 13-high font and a 16-high image this is max(13 + 10, 22) = 23, because 9.75 rounds to
    // 10.
    return std::max(textHeight + RoundHalfEven(textHeight * 0.75), imageHeight + 6);
}

TFlatMenuTextInsets FlatMenuTextInsets(int iconColumn, int iconWidth, bool topLevel,
                                       bool rightToLeft) {
    // A menu-bar item without an icon gets zero insets, so its caption spans the whole item.
    if (topLevel && iconWidth <= 0) return {};
    int lead = iconColumn + (topLevel ? 4 : 0);
    // For example, iconColumn 20 with a 32-wide right-to-left icon gives max(20, 40) = 40.
    if (iconWidth > 0) lead = std::max(lead, iconWidth + (rightToLeft ? 8 : 4));
    // A menu-bar item with iconColumn 20 and a 16-wide icon gives lead max(24, 20) = 24, which
    // becomes {19, 5}.
    if (topLevel) return {lead - 5, 5};
    return {lead, 0};
}

}  // namespace vx
