// The progress bar: its properties' rules, and each bar style and
// orientation by pixels, with the percentage text's place and colours.
#include "widgets/qt/WgPrgres.h"

#include <gtest/gtest.h>

#include "platform/DesktopTheme.h"
#include "support/ImagePixel.h"
#include "widgets/WgCommonColors.h"
#include "widgets/WgFrameController.h"

namespace vx {
namespace {

using enum TBarStyle;
using enum TFrameStyle;

// Checks the progress bar's rules and its painting. The rules cover orientation from its shape,
// parts against percent, the style switches and the settings a frame controller passes on. Rgb and
// Px turn colours and pixels into opaque QRgb values, so that expected colours and pixels can be
// compared directly. The painting tests set a size, render with PaintedImage and sample pixels in
// the frame, the interior, the bar and the percentage text. The interior always starts 2 pixels in
// from the edge. SetUp resets the system colours and the global visual-styles switch, and the
// themed tests turn that switch on and off themselves.
QRgb Rgb(TColor c) {
    return ToQColor(c).rgb();
}
// Forces the alpha byte to 0xFF, so the pixel compares equal to Rgb, whose QColor::rgb() value is
// always opaque.
QRgb Px(const QImage& img, int x, int y) {
    return img.pixel(x, y) | 0xFF000000u;
}
class WgPrgresTest : public testing::Test {
  protected:
    void SetUp() override {
        // These are global settings that other tests change, so each test starts from the
        // defaults.
        SetSystemColors(DefaultSystemColors());
        SetVisualStylesActive(false);
    }
};

TEST_F(WgPrgresTest, ShapeDecidesOrientationAndPartsGiveThePercentage) {
    QWidget window;
    window.resize(400, 400);
    auto* shown = new TWgProgressBar(&window);
    window.show();
    TWgProgressBar bar;
    // A bar built without a size gets 200 by 24.
    EXPECT_EQ(bar.size(), QSize(200, 24));
    // Sized as a component or resized as a window, in a shown window too.
    const struct {
        TWgProgressBar* bar;
        bool asWindow;
        int width, height;
        TOrientation orientation;
    } shapes[] = {
        {&bar, false, 339, 28, TOrientation::orHorizontal},
        {&bar, false, 33, 380, TOrientation::orVertical},
        {shown, true, 33, 380, TOrientation::orVertical},
        {shown, true, 339, 28, TOrientation::orHorizontal},
        {shown, true, 28, 28, TOrientation::orHorizontal},
    };
    // Each row sets one shape, either through SetBounds or through resize on a shown window. A
    // shape wider than it is tall is horizontal, a taller one is vertical, and the 28 by 28 square
    // counts as horizontal.
    for (const auto& shape : shapes) {
        if (shape.asWindow)
            shape.bar->resize(shape.width, shape.height);
        else
            shape.bar->SetBounds(0, 0, shape.width, shape.height);
        EXPECT_EQ(shape.bar->Orientation(), shape.orientation)
            << shape.width << "x" << shape.height;
    }

    std::vector<int> changes;
    bar.OnChange = [&](TWgCustomProgressBar&, int p) { changes.push_back(p); };
    bar.SetTotalParts(4);
    // 3 of 4 parts is 75 %. Completing 9 of 4 is clamped to 4, which is 100 %.
    bar.SetPartsComplete(3);
    EXPECT_EQ(bar.Percent(), 75);
    bar.SetPartsComplete(9);
    EXPECT_EQ(bar.PartsComplete(), 4u);
    EXPECT_EQ(bar.Percent(), 100);
    // Setting 100 while the bar is already at 100 fires nothing. Changing the total to 10 then
    // resets the parts done to 0, so exactly three changes are recorded: 75, 100 and 0.
    bar.SetPercent(100);
    bar.SetTotalParts(10);
    EXPECT_EQ(bar.PartsComplete(), 0u);
    EXPECT_EQ(bar.Percent(), 0);
    EXPECT_EQ(changes, (std::vector<int>{75, 100, 0}));
}

TEST_F(WgPrgresTest, BarStyleSwitchesThePercentTextAndTheLedRing) {
    TWgProgressBar bar;
    EXPECT_TRUE(bar.ShowPercent());
    // The LED style turns the percentage text off and moves the interior in by 1 for the ring.
    // Gradient turns the text back on and puts the offset back to 0.
    bar.SetBarStyle(bsLED);
    EXPECT_FALSE(bar.ShowPercent());
    EXPECT_EQ(bar.InteriorOffset(), 1);
    bar.SetBarStyle(bsGradient);
    EXPECT_TRUE(bar.ShowPercent());
    EXPECT_EQ(bar.InteriorOffset(), 0);
    // The bar colour is also given to the font.
    bar.SetBarColor(clRed);
    EXPECT_EQ(bar.Font().color, clRed);
}

TEST_F(WgPrgresTest, SolidBarInsideALoweredFrame) {
    TWgProgressBar bar;
    bar.resize(104, 20);
    bar.SetShowPercent(false);
    bar.SetBarColor(clNavy);
    bar.SetPercent(50);
    const QImage img = bar.PaintedImage();
    // The lowered frame is two pixels thick on the left, shadow outside and dark shadow inside,
    // and highlight on the right edge.
    EXPECT_EQ(Px(img, 0, 10), Rgb(clBtnShadow));
    EXPECT_EQ(Px(img, 1, 10), Rgb(cl3DDkShadow));
    EXPECT_EQ(Px(img, 103, 10), Rgb(clBtnHighlight));
    // The interior is 100 wide from x = 2: half of it is the bar.
    EXPECT_EQ(Px(img, 2, 4), Rgb(clNavy));
    // 50 % of the 100 interior columns from x = 2 covers x = 2 to 51, so x = 52 is background.
    EXPECT_EQ(Px(img, 51, 4), Rgb(clNavy));
    EXPECT_EQ(Px(img, 52, 4), Rgb(clWhite));
    EXPECT_EQ(Px(img, 101, 4), Rgb(clWhite));
}

TEST_F(WgPrgresTest, PercentTextReadsInTheOtherColourOnEitherSide) {
    TWgProgressBar bar;
    bar.resize(204, 24);
    bar.SetBarColor(clNavy);
    bar.SetBackColor(clWhite);
    // 0 %: the text in the bar colour on the background, centred.
    QImage img = bar.PaintedImage();
    // InkBox finds the pixels in the given colour, and its centre shows where the text was placed:
    // about x = 101, the middle of the 202 columns left of the right edge.
    QRect text = test::InkBox(img, img.rect(), clNavy);
    ASSERT_FALSE(text.isEmpty());
    EXPECT_NEAR(text.center().x(), 202 / 2, 3);
    EXPECT_NEAR(text.center().y(), 12, 3);
    // 100 %: the whole interior is bar, the text in the background colour.
    bar.SetPercent(100);
    img = bar.PaintedImage();
    EXPECT_EQ(Px(img, 3, 3), Rgb(clNavy));
    EXPECT_EQ(Px(img, 200, 20), Rgb(clNavy));
    // At 100 % the text can only be found in the background colour, so the search stays inside the
    // 200 by 20 interior.
    text = test::InkBox(img, QRect(2, 2, 200, 20), clWhite);
    ASSERT_FALSE(text.isEmpty());
    EXPECT_NEAR(text.center().x(), 202 / 2, 3);
    // Vertically the same anchor: half the right edge across.
    TWgProgressBar tall;
    tall.SetBounds(0, 0, 60, 200);
    tall.SetBarColor(clNavy);
    tall.SetPercent(10);
    img = tall.PaintedImage();
    // At 10 % the bar fills only the bottom of the 196-row interior, so the text is searched for
    // in the top 150 rows, which are still background; its centre is about x = 29 and about y =
    // 100.
    text = test::InkBox(img, QRect(2, 2, 56, 150), clNavy);
    ASSERT_FALSE(text.isEmpty());
    EXPECT_NEAR(text.center().x(), 58 / 2, 3);
    EXPECT_NEAR(text.center().y(), 100, 4);
}

TEST_F(WgPrgresTest, GradientBarRunsFromItsColoursOnBothSides) {
    // The updater's bar: white to lime on the bar, sky blue to cream beside it.
    TWgProgressBar bar;
    bar.resize(339, 28);
    bar.SetBarStyle(bsGradient);
    bar.SetGradientDirection(TGradientDirection::gdHorizontalEnd);
    bar.SetBackColor(RGBColor(166, 202, 240));
    bar.SetBackColorStop(RGBColor(255, 251, 240));
    bar.SetBarColor(clWhite);
    bar.SetBarColorStop(clLime);
    bar.SetShowPercent(false);
    bar.SetPercent(40);
    const QImage img = bar.PaintedImage();
    // At x = 20, inside the 40 % bar, the top row is the bar's first colour and the bottom row is
    // almost its second. At x = 300, past the bar, the top row is the first background colour and
    // the bottom row has turned toward the second.
    EXPECT_EQ(Px(img, 20, 2), Rgb(clWhite));
    EXPECT_LE(qRed(Px(img, 20, 25)), 25);
    EXPECT_EQ(qGreen(Px(img, 20, 25)), 255);
    EXPECT_EQ(Px(img, 300, 2), Rgb(RGBColor(166, 202, 240)));
    EXPECT_GT(qRed(Px(img, 300, 25)), 240);
}

TEST_F(WgPrgresTest, VerticalGradientBarGrowsFromTheBottom) {
    TWgProgressBar bar;
    bar.SetBounds(0, 0, 33, 380);
    bar.SetBarStyle(bsGradient);
    bar.SetGradientDirection(TGradientDirection::gdVerticalEnd);
    bar.SetBackColor(clWindow);
    bar.SetBackColorStop(RGBColor(164, 160, 160));
    bar.SetBarColor(clBlack);
    bar.SetBarColorStop(clRed);
    bar.SetShowPercent(false);
    bar.SetPercent(60);
    const QImage img = bar.PaintedImage();
    // Interior 2..378: the bar covers round(0.6 × 376) = 226 rows from the bottom.
    EXPECT_EQ(Px(img, 2, 370), Rgb(clBlack));
    EXPECT_EQ(Px(img, 2, 152), Rgb(clBlack));
    EXPECT_EQ(Px(img, 2, 151), Rgb(clWindow));
    // On the bar, across its width, the colour turns from black at the left toward red at the
    // right.
    EXPECT_GT(qRed(Px(img, 30, 370)), 200);
}

TEST_F(WgPrgresTest, LedSegmentsWithGapsAndNoneLitPastTheRow) {
    TWgProgressBar bar;
    bar.resize(84, 20);
    bar.SetBarStyle(bsLED);
    bar.SetBarColor(clNavy);
    // Interior 2..82 less the ring: 78 long, so 10 segments of 7 and one more
    // from what is left, from x = 3.
    bar.SetPercent(30);  // 3 of 11
    QImage img = bar.PaintedImage();
    // Pixels 9 and 10 are the white outlines of two segments side by side; lit segments are navy
    // only inside their outlines.
    EXPECT_EQ(Px(img, 8, 10), Rgb(clNavy));  // inside segment 1
    EXPECT_EQ(Px(img, 9, 10), Rgb(clWhite)) << "segment 1's outline";
    EXPECT_EQ(Px(img, 10, 10), Rgb(clWhite)) << "segment 2's outline";
    EXPECT_EQ(Px(img, 11, 10), Rgb(clNavy));
    EXPECT_EQ(Px(img, 20, 10), Rgb(clNavy));   // segment 3
    EXPECT_EQ(Px(img, 27, 10), Rgb(clWhite));  // segment 4 is not lit
    // A percent above 100 lights no more than the 11 segments. Past the last one, the margin and
    // then the lowered frame show.
    bar.SetPercent(150);
    img = bar.PaintedImage();
    EXPECT_EQ(Px(img, 76, 10), Rgb(clNavy));  // the last segment
    EXPECT_EQ(Px(img, 80, 10), Rgb(clWhite)) << "the margin after the row";
    EXPECT_EQ(Px(img, 82, 10), Rgb(cl3DLight)) << "the lowered frame";
}

TEST_F(WgPrgresTest, ThemedLedChunksStopAtTheBar) {
    SetVisualStylesActive(true);
    TWgProgressBar bar;
    bar.resize(104, 20);
    bar.SetBarStyle(bsLED);
    // Even at 300 %, the themed chunks fill the bar up to x = 100 and the window colour shows at x
    // = 101.
    bar.SetPercent(300);
    const QImage img = bar.PaintedImage();
    EXPECT_EQ(Px(img, 50, 10), Rgb(clHighlight));
    EXPECT_EQ(Px(img, 3, 10), Rgb(clHighlight));
    EXPECT_EQ(Px(img, 100, 10), Rgb(clHighlight));
    EXPECT_EQ(Px(img, 101, 10), Rgb(clWindow)) << "nothing past the bar";
    SetVisualStylesActive(false);
}

TEST_F(WgPrgresTest, ThemedTrackHoldsSolidAndGradientBarsThreePixelsIn) {
    SetVisualStylesActive(true);
    const QRgb track = Rgb(clWindow);
    // The same checks run for a solid bar and a gradient bar: the themed border at x = 0, the
    // track 2 pixels in, and the bar from x = 3 to x = 100 with the track again at x = 101.
    for (TBarStyle style : {bsTraditional, bsGradient}) {
        TWgProgressBar bar;
        bar.resize(104, 20);
        bar.SetBarStyle(style);
        bar.SetShowPercent(false);
        bar.SetBarColor(clNavy);
        bar.SetBarColorStop(clRed);
        bar.SetPercent(100);
        const QImage img = bar.PaintedImage();
        EXPECT_EQ(Px(img, 0, 3), Rgb(ThemePartColor(CurrentColorContext(), 0))) << int(style);
        EXPECT_EQ(Px(img, 2, 3), track) << int(style);
        EXPECT_EQ(Px(img, 50, 2), track) << int(style);
        EXPECT_EQ(Px(img, 3, 3), Rgb(clNavy)) << int(style);
        // Even with a red stop colour given, the gradient style reads navy at both ends of row 3.
        EXPECT_EQ(Px(img, 100, 3), Rgb(clNavy)) << int(style);
        EXPECT_EQ(Px(img, 101, 3), track) << int(style);
    }
    SetVisualStylesActive(false);
}

TEST_F(WgPrgresTest, FrameControllerSettingsReachTheBarWhileItsFrameShows) {
    using enum TWgFrameControllerNotification;
    TWgFrameController controller;
    TWgProgressBar bar;
    bar.SetFrameController(&controller);
    // The controller's frame style reaches the bar only once the controller's frame is visible;
    // until then the bar keeps its lowered border.
    controller.SetFrameStyle(fsFlat);
    EXPECT_EQ(bar.BorderOuter(), fsLowered) << "the controller's frame is not visible";
    controller.SetFrameVisible(true);
    EXPECT_EQ(bar.BorderOuter(), fsFlat);
    controller.SetColor(clYellow);
    EXPECT_EQ(bar.BackColor(), clYellow);
    // The frame colour becomes the bar's flat colour, with no adjustment, so the flat frame is
    // drawn in exactly that colour.
    controller.SetFrameColor(clRed);
    EXPECT_EQ(bar.FlatColor(), clRed);
    EXPECT_EQ(bar.FlatColorAdjustment(), 0);
    // The flat frame is drawn in the controller's colour, the bar's rest in its colour.
    bar.resize(104, 20);
    const QImage img = bar.PaintedImage();
    EXPECT_EQ(Px(img, 0, 10), Rgb(clRed));
    EXPECT_EQ(Px(img, 101, 10), Rgb(clYellow));
    // Limiting the notifications to the frame style stops later colour changes from reaching the
    // bar.
    bar.SetFrameControllerNotifications(FcpBit(fcpFrameStyle));
    controller.SetColor(clLime);
    EXPECT_EQ(bar.BackColor(), clYellow) << "a setting the bar does not take";
    {
        TWgProgressBar gone;
        gone.SetFrameController(&controller);
    }
    EXPECT_EQ(controller.LinkedCount(), 1u);
}

}  // namespace
}  // namespace vx
