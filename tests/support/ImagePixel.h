// The colour of one pixel of a painted image, as the drawing code names
// colours: for tests that check what a widget or routine painted.
#pragma once

#include <QImage>
#include <QRect>

#include "platform/Colors.h"

namespace vx::test {

inline TColor PixelAt(const QImage& image, int x, int y) {
    const QRgb rgb = image.pixel(x, y);
    return RGBColor(qRed(rgb), qGreen(rgb), qBlue(rgb));
}

// The bounds of the pixels of one colour within an area of an image.
inline QRect InkBox(const QImage& image, const QRect& area, TColor ink) {
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (PixelAt(image, x, y) == ink) box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

}  // namespace vx::test
