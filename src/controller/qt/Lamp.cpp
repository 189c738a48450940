/*
 * Draws a lamp over its parent's image so it looks transparent: a light 14 pixels across, dark or
 * in its lit colour, with the caption 4 pixels to its right, both centred vertically. A change of
 * the caption makes it resize and repaint.
 */
#include "controller/qt/Lamp.h"

#include <QFontMetrics>

namespace vx::controller {
namespace {

constexpr int kLight = 14;  // the light's diameter
constexpr int kGap = 4;
constexpr TColor kDark = 0x303030;
constexpr TColor kRim = 0x000000;

}  // namespace

TLamp::TLamp(QWidget* parent) : TCustomControl(parent) {
    SetParentColor(true);
    SetParentFont(true);
}

void TLamp::TextChanged() {
    updateGeometry();
    Invalidate();
}

QSize TLamp::sizeHint() const {
    const QFontMetrics metrics(font());
    const int text = Caption().isEmpty() ? 0 : kGap + metrics.horizontalAdvance(Caption());
    // For a caption 30 pixels wide: 14 + 4 + 30 + 2 = 50 wide; the height is the taller of the
    // light and a text line, plus 2.
    return {kLight + text + 2, std::max(kLight, metrics.height()) + 2};
}

void TLamp::Paint(Canvas& canvas) {
    // Transparent: the light and its caption stand on what lies under them.
    canvas.Painter().drawImage(0, 0, ParentImage());
    const TRect client = ClientRect();
    const int top = (client.Height() - kLight) / 2;
    canvas.pen.color = kRim;
    canvas.brush.color = lit_ ? litColor_ : kDark;
    canvas.brush.style = BrushStyle::Solid;
    canvas.Ellipse(1, top, 1 + kLight, top + kLight);
    if (Caption().isEmpty()) return;
    const std::string caption = Caption().toStdString();
    canvas.brush.style = BrushStyle::Clear;
    const int textTop = (client.Height() - canvas.TextHeight(caption)) / 2;
    canvas.TextOut(1 + kLight + kGap, textTop, caption);
}

}  // namespace vx::controller
