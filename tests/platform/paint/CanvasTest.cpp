/*
 * Checks how Canvas turns pen, brush and font settings into Qt drawing, by painting on a white 64
 * x 64 image and reading its pixels back. Each test hands a lambda to Paint, which builds a fresh
 * QPainter and Canvas around the fixture's image. The painter ends when Paint returns, and only
 * then are pixels read. Inked counts any pixel that is not pure white, so each expected count is
 * the exact number of pixels touched. The CanvasFonts tests check font and colour conversion and
 * text widths without the fixture.
 */
#include "platform/paint/Canvas.h"

#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QFontInfo>
#include <QImage>

namespace vx {
namespace {

// A white 64 x 64 image to draw on, read back pixel by pixel.
class CanvasTest : public testing::Test {
  protected:
    // RGB32 has no alpha channel, so pixel() returns opaque values that compare exactly with
    // qRgb(...).
    CanvasTest() : image_(64, 64, QImage::Format_RGB32) { image_.fill(Qt::white); }

    template <typename Draw>
    void Paint(Draw draw) {
        QPainter painter(&image_);
        // The Canvas is built on this painter alone, so anything a test sets through c.Painter(),
        // such as layout direction, lasts only for this Paint call.
        Canvas canvas(painter);
        draw(canvas);
    }
    // Any channel off full white counts, so grey antialiased edges of text are ink too.
    bool Inked(int x, int y) const { return image_.pixel(x, y) != qRgb(255, 255, 255); }
    QRgb At(int x, int y) const { return image_.pixel(x, y); }
    int InkedCount() const {
        int n = 0;
        for (int y = 0; y < image_.height(); ++y) {
            for (int x = 0; x < image_.width(); ++x)
                n += Inked(x, y);
        }
        return n;
    }

    QImage image_;
};

// (2,5) to (10,5) inks x 2..9, which is 8 pixels, and (20,2) to (20,12) inks y 2..11, which is 10
// pixels, so the total is 18: the start point is drawn and the end point is not.
TEST_F(CanvasTest, OnePixelLineStopsShortOfItsEndPoint) {
    Paint([](Canvas& c) {
        c.MoveTo(2, 5);
        c.LineTo(10, 5);
        c.MoveTo(20, 2);
        c.LineTo(20, 12);
    });
    for (int x = 2; x < 10; ++x)
        EXPECT_TRUE(Inked(x, 5)) << x;
    EXPECT_FALSE(Inked(10, 5));
    EXPECT_FALSE(Inked(1, 5));
    EXPECT_TRUE(Inked(20, 11));
    EXPECT_FALSE(Inked(20, 12));
    EXPECT_EQ(InkedCount(), 8 + 10);
}

// dx is 15 and dy is 14, so 15 pixels from (37,21) up to but not including (22,35); PenPos still
// reports the undrawn end point.
TEST_F(CanvasTest, DiagonalLineAndPenPosition) {
    TPoint end;
    Paint([&](Canvas& c) {
        c.MoveTo(37, 21);  // the slash of a normally closed contact
        c.LineTo(22, 35);
        end = c.PenPos();
    });
    EXPECT_EQ(end, (TPoint{22, 35}));
    EXPECT_TRUE(Inked(37, 21));
    EXPECT_FALSE(Inked(22, 35));
    EXPECT_EQ(InkedCount(), 15) << "one pixel per step of the longer axis";
}

TEST_F(CanvasTest, PenColourAndClearPen) {
    Paint([](Canvas& c) {
        c.pen.color = RGBColor(0, 255, 0);
        c.MoveTo(0, 0);
        c.LineTo(5, 0);
        // With a clear pen the second LineTo draws nothing, so only the five green pixels at x
        // 0..4 remain.
        c.pen.style = PenStyle::Clear;
        c.LineTo(5, 30);
    });
    EXPECT_EQ(At(0, 0), qRgb(0, 255, 0));
    EXPECT_EQ(InkedCount(), 5);
}

// A 3-pixel pen covers rows 19..21 around the line and, unlike the one-pixel pen, reaches the end
// column 30; row 23 lies two rows beyond the band.
TEST_F(CanvasTest, WidePenCoversItsEndPoints) {
    Paint([](Canvas& c) {
        c.pen.width = 3;
        c.MoveTo(10, 20);
        c.LineTo(30, 20);
    });
    EXPECT_TRUE(Inked(30, 20));
    EXPECT_TRUE(Inked(20, 19));
    EXPECT_TRUE(Inked(20, 21));
    EXPECT_FALSE(Inked(20, 23));
}

// Pixels 0 and 2 are on, 3 and 5 off, and 6 on again: at the sampled points both the dots and the
// gaps are three pixels long.
TEST_F(CanvasTest, DottedPenLeavesGaps) {
    Paint([](Canvas& c) {
        c.pen.style = PenStyle::Dot;
        c.MoveTo(0, 3);
        c.LineTo(12, 3);
    });
    EXPECT_TRUE(Inked(0, 3));
    EXPECT_TRUE(Inked(2, 3));
    EXPECT_FALSE(Inked(3, 3));
    EXPECT_FALSE(Inked(5, 3));
    EXPECT_TRUE(Inked(6, 3));
}

// The black pen outlines x 10..19 and y 10..15 and the red brush fills the 8 x 4 inside, so the
// whole 10 x 6 block of 60 pixels is inked.
TEST_F(CanvasTest, RectangleRightAndBottomEdgesAreExclusive) {
    Paint([](Canvas& c) {
        c.brush.color = clRed;
        c.Rectangle(10, 10, 20, 16);
    });
    EXPECT_EQ(At(10, 10), qRgb(0, 0, 0));
    EXPECT_EQ(At(19, 15), qRgb(0, 0, 0));
    EXPECT_FALSE(Inked(20, 15));
    EXPECT_FALSE(Inked(19, 16));
    EXPECT_EQ(At(11, 11), qRgb(255, 0, 0)) << "inside filled with the brush";
    EXPECT_EQ(At(18, 14), qRgb(255, 0, 0));
    EXPECT_EQ(InkedCount(), 10 * 6);
}

// Without a pen, Rectangle(0,0,10,10) fills only 0..8, which is 81 pixels; a clear brush leaves
// just the outline of 30..39, which is 100 - 64 = 36 pixels; 81 + 36 = 117.
TEST_F(CanvasTest, RectangleWithoutPenIsOneSmallerAndClearBrushFillsNothing) {
    Paint([](Canvas& c) {
        c.pen.style = PenStyle::Clear;
        c.brush.color = clBlue;
        c.Rectangle(0, 0, 10, 10);
        c.pen.style = PenStyle::Solid;
        c.brush.style = BrushStyle::Clear;
        c.Rectangle(30, 30, 40, 40);
    });
    EXPECT_TRUE(Inked(8, 8));
    EXPECT_FALSE(Inked(9, 9));
    EXPECT_FALSE(Inked(35, 35));
    EXPECT_TRUE(Inked(39, 39));
    EXPECT_EQ(InkedCount(), 81 + 36);
}

// InsideFrame keeps the whole 3-pixel band within 10..29: columns 10..12 are inked, 13 is not, and
// nothing appears at 9 or 30.
TEST_F(CanvasTest, InsideFramePenStaysInsideTheRectangle) {
    Paint([](Canvas& c) {
        c.pen.width = 3;
        c.pen.style = PenStyle::InsideFrame;
        c.brush.style = BrushStyle::Clear;
        c.Rectangle(10, 10, 30, 30);
    });
    EXPECT_TRUE(Inked(10, 10));
    EXPECT_TRUE(Inked(12, 20));
    EXPECT_FALSE(Inked(13, 20));
    EXPECT_TRUE(Inked(29, 29));
    EXPECT_FALSE(Inked(30, 29));
    EXPECT_FALSE(Inked(9, 10));
}

// FillRect {0,0,4,3} inks 4 x 3 = 12 yellow pixels; FrameRect draws a one-pixel border in the
// brush colour, 25 - 9 = 16 pixels; filling with clNone adds nothing; 12 + 16 = 28.
TEST_F(CanvasTest, FillAndFrameUseTheBrush) {
    Paint([](Canvas& c) {
        c.brush.color = clYellow;
        c.FillRect({0, 0, 4, 3});
        c.brush.color = clBlack;
        c.FrameRect({10, 10, 15, 15});
        c.brush.color = clNone;
        c.FillRect({40, 40, 50, 50});
    });
    EXPECT_EQ(At(3, 2), qRgb(255, 255, 0));
    EXPECT_FALSE(Inked(4, 2));
    EXPECT_TRUE(Inked(14, 14));
    EXPECT_FALSE(Inked(12, 12));
    EXPECT_EQ(InkedCount(), 12 + 16);
}

TEST_F(CanvasTest, TextIsAnchoredAtItsTopLeftCorner) {
    // Also on a painter that lays out right to left: the point stays the
    // text's top-left corner and the text reads left to right.
    QImage leftToRight;
    for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
        image_.fill(Qt::white);
        int width = 0, height = 0;
        Paint([&](Canvas& c) {
            c.Painter().setLayoutDirection(direction);
            c.brush.style = BrushStyle::Clear;
            c.font.size = 9;
            c.font.color = clBlack;
            c.TextOut(20, 30, "X0");
            width = c.TextWidth("X0");
            height = c.TextHeight("X0");
            c.TextOut(0, 48, "(A) 1.");
        });
        // The left-to-right pass runs first and stores its image, so the comparison only has force
        // on the right-to-left pass.
        if (direction == Qt::LeftToRight) leftToRight = image_.copy();
        EXPECT_EQ(image_, leftToRight) << "the same text, read the same way";
        EXPECT_GT(width, 0);
        EXPECT_EQ(height, QFontMetrics(ToQFont(CanvasFont{})).height());
        int top = 64, left = 64;
        // Only rows 0..47 are scanned, so the second line at y 48 plays no part in finding the
        // first text's corner; it counts only in the whole-image comparison.
        for (int y = 0; y < 48; ++y) {
            for (int x = 0; x < 64; ++x) {
                if (Inked(x, y)) top = std::min(top, y), left = std::min(left, x);
            }
        }
        // The ink must start no higher than y 30, within one line height below it, and within four
        // columns of x 20, which leaves room for the glyph's left bearing.
        EXPECT_GE(top, 30) << direction;
        EXPECT_LT(top, 30 + height) << direction;
        EXPECT_GE(left, 20) << direction;
        EXPECT_LT(left, 24) << direction;
    }
}

TEST_F(CanvasTest, TextBackgroundIsTheBrushUnlessClear) {
    Paint([](Canvas& c) {
        c.brush.color = clAqua;
        c.TextOut(0, 0, "M");
    });
    // The cell's top-left pixel is expected to be background, filled with the aqua brush rather
    // than covered by the glyph.
    EXPECT_EQ(At(0, 0), qRgb(0, 255, 255));
}

TEST_F(CanvasTest, DrawTextCalculatesAndAligns) {
    TRect calc{0, 0, 200, 0};
    int h = 0;
    Paint([&](Canvas& c) {
        // With kCalcRect, DrawText only measures: calc's right shrinks to the text width inside
        // the 200 given, and its bottom becomes the returned height.
        h = c.DrawText("Main", calc, DrawTextFlags::kCalcRect | DrawTextFlags::kSingleLine);
    });
    EXPECT_EQ(calc.bottom, h);
    EXPECT_GT(calc.right, 0);
    EXPECT_LT(calc.right, 200);

    // Left and right are the rectangle's own sides, whichever way the text
    // reads and whichever way the painter lays out (a window that reads
    // right to left hands its painter that direction); the painter's
    // direction is left as it was. The reading order is the flag's alone:
    // "Open..." read right to left shows its dots leading, read left to
    // right (no flag, on either painter) trailing.
    using namespace DrawTextFlags;
    // right says whether the ink should fall only in the box's right half; across the table it is
    // true exactly when kRight is set.
    struct Row {
        Qt::LayoutDirection painter;
        unsigned flags;
        bool right;
    };
    for (const Row row :
         {Row{Qt::LeftToRight, kLeft, false}, Row{Qt::LeftToRight, kRight, true},
          Row{Qt::LeftToRight, kRight | kRtlReading, true},
          Row{Qt::LeftToRight, kLeft | kRtlReading, false}, Row{Qt::RightToLeft, kLeft, false},
          Row{Qt::RightToLeft, kRight, true}, Row{Qt::RightToLeft, kRight | kRtlReading, true}}) {
        image_.fill(Qt::white);
        Qt::LayoutDirection after = row.painter;
        Paint([&](Canvas& c) {
            c.Painter().setLayoutDirection(row.painter);
            c.font.color = clBlack;
            TRect box{0, 0, 64, 20};
            // Three lines: a single line centred vertically in rows 0..19, a word-wrapped line in
            // rows 20..39, and "Open..." in rows 40..59 for the dots check.
            c.DrawText("Hi", box, row.flags | kSingleLine | kVCenter);
            TRect wrapped{0, 20, 64, 40};
            c.DrawText("Hi", wrapped, row.flags | kWordBreak);
            TRect open{0, 40, 64, 60};
            c.DrawText("Open...", open, row.flags | kSingleLine | kVCenter);
            // This is read after the DrawText calls, so any direction change that DrawText leaves
            // on the painter is caught.
            after = c.Painter().layoutDirection();
        });
        const QString what = QStringLiteral("painter %1, flags %2")
                                 .arg(row.painter == Qt::RightToLeft ? "rtl" : "ltr")
                                 .arg(row.flags, 0, 16);
        // Columns below 32 form the left half; each 20-row band must have ink in the half that
        // kRight chooses and none in the other.
        for (const int top : {0, 20}) {
            bool leftHalf = false, rightHalf = false;
            for (int y = top; y < top + 20; ++y) {
                for (int x = 0; x < 64; ++x) {
                    if (Inked(x, y)) (x < 32 ? leftHalf : rightHalf) = true;
                }
            }
            EXPECT_EQ(leftHalf, !row.right) << what.toStdString() << " line " << top;
            EXPECT_EQ(rightHalf, row.right) << what.toStdString() << " line " << top;
        }
        EXPECT_EQ(after, row.painter) << what.toStdString();
        // The dots' end of "Open...": its first or last inked columns hold
        // ink only low down, where the "O" or "n" reach higher.
        QRect ink;
        // ink grows to the bounding box of every inked pixel in rows 40..59.
        for (int y = 40; y < 60; ++y) {
            for (int x = 0; x < 64; ++x) {
                if (Inked(x, y)) ink |= QRect(x, y, 1, 1);
            }
        }
        ASSERT_FALSE(ink.isEmpty()) << what.toStdString();
        // True when column x has no ink in the upper half of the box, as dots sit low while "O"
        // and "n" rise into it.
        const auto dotsAt = [&](int x) {
            for (int y = ink.top(); y < ink.top() + ink.height() / 2; ++y) {
                if (Inked(x, y)) return false;
            }
            return true;
        };
        const bool rtlReading = (row.flags & kRtlReading) != 0;
        // kRtlReading alone decides whether the dots are found at the leftmost column (leading) or
        // at the rightmost (trailing).
        EXPECT_EQ(dotsAt(ink.left()), rtlReading) << what.toStdString() << ": dots leading";
        EXPECT_EQ(dotsAt(ink.right()), !rtlReading) << what.toStdString() << ": dots trailing";
    }
}

TEST_F(CanvasTest, PrefixAmpersandIsNotShownAndEllipsisFits) {
    TRect a{0, 0, 300, 0}, b{0, 0, 300, 0};
    TRect narrow{0, 0, 30, 20};
    Paint([&](Canvas& c) {
        using namespace DrawTextFlags;
        c.DrawText("&File", a, kCalcRect | kSingleLine);
        c.DrawText("File", b, kCalcRect | kSingleLine);
        c.DrawText("A very long caption", narrow, kSingleLine | kEndEllipsis);
    });
    // An equal measured width for "&File" and "File" shows that the ampersand is taken as a prefix
    // mark and is not drawn.
    EXPECT_EQ(a.right, b.right);
    // Shortening with an ellipsis keeps the long caption inside the 30-wide rectangle, so column
    // 31 stays blank on all 20 rows.
    for (int y = 0; y < 20; ++y)
        EXPECT_FALSE(Inked(31, y)) << "nothing beyond the rectangle";
}

TEST_F(CanvasTest, ClippingLimitsDrawing) {
    Paint([](Canvas& c) {
        c.SetClipRect({0, 0, 10, 10});
        c.brush.color = clBlack;
        c.FillRect({0, 0, 64, 64});
        c.ClearClip();
        c.SetPixel(50, 50, clBlack);
    });
    // The clip lets the 64 x 64 fill ink only 10 x 10 = 100 pixels; after ClearClip the single
    // pixel at (50,50) gets through, which makes 101.
    EXPECT_EQ(InkedCount(), 101);
}

TEST(CanvasFonts, ChineseFamiliesMapToTheInstalledCjkFont) {
    EXPECT_EQ(MapFontFamily("宋体"), QStringLiteral("WenQuanYi Micro Hei Mono"));
    EXPECT_EQ(MapFontFamily("黑体"), QStringLiteral("WenQuanYi Micro Hei"));
    // A family with no mapping passes through unchanged.
    EXPECT_EQ(MapFontFamily("Tahoma"), QStringLiteral("Tahoma"));
    CanvasFont bold;
    bold.bold = true;
    bold.size = 12;
    // 12 x 96 / 72 = 16.
    EXPECT_EQ(ToQFont(bold).pixelSize(), 16) << "12 points at 96 pixels per inch";
    EXPECT_TRUE(ToQFont(bold).bold());
    EXPECT_EQ(ToQColor(clInfoBk), QColor(255, 255, 225));
}

TEST(CanvasFonts, HeightInPixelsWinsOverSize) {
    const struct {
        int size, height, pixels;
    } cases[] = {
        {9, 0, 12},    // by size
        {9, -11, 11},  // the characters' height
        {20, -12, 12},
        {8, -16, 16},
    };
    for (const auto& c : cases) {
        CanvasFont font;
        font.size = c.size;
        font.height = c.height;
        EXPECT_EQ(ToQFont(font).pixelSize(), c.pixels) << c.size << " " << c.height;
    }
    // A positive height is the whole cell: the largest face that fits it.
    for (const int cell : {13, 16, 21}) {
        CanvasFont font;
        font.name = "Tahoma";
        font.height = cell;
        QFont f = ToQFont(font);
        // The chosen pixel size gives a line height that fits the cell, and one pixel more would
        // overflow it.
        EXPECT_LE(QFontMetrics(f).height(), cell);
        f.setPixelSize(f.pixelSize() + 1);
        EXPECT_GT(QFontMetrics(f).height(), cell);
    }
}

TEST(CanvasFonts, TheDesktopsLatinFacesBecomeOneInstalledFace) {
    for (const char* name :
         {"Tahoma", "MS Sans Serif", "Microsoft Sans Serif", "Arial", "Segoe UI"}) {
        CanvasFont font;
        font.name = name;
        // Each name resolves to itself when the system has it, and otherwise to one shared
        // fallback face.
        const QString expected =
            QFontDatabase::hasFamily(name) ? QString(name) : QStringLiteral("DejaVu Sans");
        EXPECT_EQ(QFontInfo(ToQFont(font)).family(), expected) << name;
    }
    CanvasFont song;
    // With no name set, the default font resolves to the same family as the first Chinese name in
    // the test above.
    EXPECT_EQ(QFontInfo(ToQFont(song)).family(), QStringLiteral("WenQuanYi Micro Hei Mono"));
}

// Painted English captions keep their blanks: in the windows' Song face a
// blank is as wide as a letter, plain or bold, as the group and tab captions
// ("T timers", "X inputs") are drawn.
TEST(CanvasFonts, SongFaceBlankIsAsWideAsALetter) {
    // The image is never filled or read: only text widths are measured.
    QImage image(200, 40, QImage::Format_RGB32);
    QPainter painter(&image);
    Canvas canvas(painter);
    for (const bool bold : {false, true}) {
        // The font is reset on each pass so that bold is the only difference.
        canvas.font = CanvasFont{};
        canvas.font.bold = bold;
        const int letter = canvas.TextWidth("T");
        // The difference between the two widths is what the blank adds.
        EXPECT_GE(canvas.TextWidth("T timers") - canvas.TextWidth("Ttimers"), letter)
            << (bold ? "bold" : "plain");
        EXPECT_GE(canvas.TextWidth(" "), letter) << (bold ? "bold" : "plain");
    }
}

}  // namespace
}  // namespace vx
