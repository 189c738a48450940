// A group panel's looks by pixels, away from its text: the category view's
// caption with its gradient, round button, corners, divider, border and
// body; the themed caption; the Outlook and task-list captions; the
// selection box of an item.
#include <gtest/gtest.h>

#include "GroupPixels.h"
#include "platform/DesktopTheme.h"
#include "platform/paint/ImageList.h"
#include "widgets/WgCommon.h"
#include "widgets/WgCommonColors.h"
#include "widgets/WgGroupItem.h"
#include "widgets/qt/WgGroup.h"
#include "widgets/qt/WgGroupBar.h"

namespace vx {
namespace {

using test::Near;
using test::PixelOf;

// Checks a group panel's painting pixel by pixel, leaving its text aside. The fixture builds a 160
// by 300 bar with a custom top-to-bottom gradient and one group captioned "M", with a pure red to
// pure blue caption and two items. Each test changes a property, repaints through Painted() so
// that layout comes first, and samples the group's or the bar's image. Most expected colours come
// from the group's own getters, such as CaptionColor, BorderColor and Color, rather than from
// fixed values. All x and y values are in group-image coordinates, and the group is 144 wide.
constexpr TColor kRed = RGBColor(255, 0, 0);
constexpr TColor kBlue = RGBColor(0, 0, 255);

class GroupPaint : public testing::Test {
  protected:
    void SetUp() override {
        // Set before anything is built or painted, so every paint in the fixture runs with this
        // display setting.
        SetHighColorDisplay(true);
        bar.resize(160, 300);
        // The bar gets a custom gradient with two fixed ends, so the bar samples in the first test
        // can be compared with exact colours.
        bar.SetGradientColorStyle(TWgGradientColorStyle::gcsCustom);
        bar.SetGradientColorStart(RGBColor(230, 210, 140));
        bar.SetGradientColorStop(RGBColor(185, 145, 85));
        group = new TWgGroup(&bar);
        group->SetCaption(QStringLiteral("M"));
        // Pure red and pure blue are far apart, so a sample tells the near end of the caption
        // gradient from the far end without doubt.
        group->SetCaptionColorStart(kRed);
        group->SetCaptionColorStop(kBlue);
        group->Items().Add().SetCaption("One");
        group->Items().Add().SetCaption("Two");
        // Lays out once so the group already has its width and height when a test first reads
        // them, before any paint.
        bar.FlushLayout();
    }
    // Visual styles are a setting outside the fixture, turned on by the themed test; resetting
    // them here keeps the later tests painting the unthemed way.
    void TearDown() override { SetVisualStylesActive(false); }

    // As the window paints: after the layout that changes of items made due.
    QImage Painted() {
        bar.FlushLayout();
        return group->PaintedImage();
    }

    TWgGroupBar bar;
    // Set in SetUp with the bar as its parent; the fixture never deletes it.
    TWgGroup* group = nullptr;
};

TEST_F(GroupPaint, CategoryCaptionGradientButtonBorderAndBody) {
    // Every hard-coded x below depends on this width, which leaves 16 pixels of the 160-wide bar
    // outside the group.
    ASSERT_EQ(group->width(), 144);
    const int w = 144, h = group->height();
    QImage image = Painted();
    EXPECT_EQ(PixelOf(image, 4, 2), kRed) << "the near half: the start colour";
    EXPECT_TRUE(Near(PixelOf(image, w - 3, 2), kBlue, 16)) << "the far end: the stop colour";
    // Row 19 is the caption's last row (a closed group is 20 high), so without a divider it still
    // shows the start colour.
    EXPECT_EQ(PixelOf(image, 4, 19), kRed) << "no divider";

    // The round button, 15 pixels at (w - 20, 2): ring, fill and the arrows
    // of an opened group (two chevrons up).
    const TColor fill = ColorToRGB(group->CaptionColor());
    // Column w - 20 + 7 is the middle of the 15-pixel button; its top row is the ring, drawn as
    // the fill darkened by 30, and the row below it is the fill.
    EXPECT_EQ(PixelOf(image, w - 20 + 7, 2), ReduceLightness(fill, 30));
    EXPECT_EQ(PixelOf(image, w - 20 + 7, 2 + 1), fill);
    const TColor arrow = ColorToRGB(group->CaptionFont().color);
    // The direction of the arrows is read from two points: the centre column at row 5 has arrow
    // ink and column w - 16 at row 6 has fill. A closed group swaps these two.
    EXPECT_EQ(PixelOf(image, w - 20 + 7, 2 + 3), arrow);
    EXPECT_EQ(PixelOf(image, w - 20 + 4, 2 + 4), fill);

    // The bar's gradient runs from its start colour down to its stop
    // colour, or up from the bottom.
    QImage barImage = bar.PaintedImage();
    EXPECT_EQ(PixelOf(barImage, 2, 0), RGBColor(230, 210, 140));
    // The bottom row only comes near the stop colour, so it is compared within a tolerance, while
    // the top row matches the start colour exactly.
    EXPECT_TRUE(Near(PixelOf(barImage, 2, 299), RGBColor(185, 145, 85)));
    // Reversing the path swaps which end holds which colour. The next line but two restores it, so
    // the corner samples that follow read the top-to-bottom bar.
    bar.SetGradientPath(TWgGradientPath::gpBottomToTop);
    EXPECT_EQ(PixelOf(bar.PaintedImage(), 2, 0), RGBColor(185, 145, 85));
    EXPECT_TRUE(Near(PixelOf(bar.PaintedImage(), 2, 299), RGBColor(230, 210, 140)));
    bar.SetGradientPath(TWgGradientPath::gpTopToBottom);

    // Corners: what the bar shows just left of the group.
    barImage = bar.PaintedImage();
    // The caption's corner pixels copy the bar pixel just outside the group, so the rounded corner
    // blends in. Column 2 of the top row is already caption.
    EXPECT_EQ(PixelOf(image, 0, 0), PixelOf(barImage, 7, 8));
    EXPECT_EQ(PixelOf(image, w - 1, 1), PixelOf(barImage, 7, 8));
    EXPECT_EQ(PixelOf(image, 2, 0), kRed);

    // Border on three sides below the caption, the body inside.
    EXPECT_EQ(PixelOf(image, 0, h - 5), ColorToRGB(group->BorderColor()));
    EXPECT_EQ(PixelOf(image, w - 1, h - 5), ColorToRGB(group->BorderColor()));
    EXPECT_EQ(PixelOf(image, 60, h - 1), ColorToRGB(group->BorderColor()));
    EXPECT_EQ(PixelOf(image, w - 4, h - 3), ColorToRGB(group->Color()));

    // Closed: two chevrons down, no body.
    group->SetOpened(false);
    // Closing shrinks the group to its 20-pixel caption.
    ASSERT_EQ(group->height(), 20);
    image = Painted();
    // Closed, the centre of row 5 is plain fill and column w - 16 at row 6 carries the arrow, the
    // reverse of the opened samples.
    EXPECT_EQ(PixelOf(image, w - 20 + 7, 2 + 3), ColorToRGB(group->CaptionColor()));
    EXPECT_EQ(PixelOf(image, w - 20 + 4, 2 + 4), arrow);
}

TEST_F(GroupPaint, DividerAndClassicLook) {
    group->SetDividerVisible(true);
    group->SetDividerColor(kBlue);
    QImage image = Painted();
    // The divider fades from its colour at the left edge to the body colour at the right, so both
    // ends are compared within a tolerance.
    EXPECT_TRUE(Near(PixelOf(image, 0, 19), kBlue)) << "from the divider colour";
    EXPECT_TRUE(Near(PixelOf(image, 143, 19), group->Color())) << "to the body";

    // Classic: solid fills and lines.
    bar.SetVisualStyle(TWgVisualStyle::vsClassic);
    image = Painted();
    EXPECT_EQ(PixelOf(image, 140, 2), kRed) << "no gradient";
    EXPECT_EQ(PixelOf(image, 70, 19), kBlue);
    EXPECT_EQ(PixelOf(bar.PaintedImage(), 2, 150), ColorToRGB(bar.Color()))
        << "the bar shows its colour";
}

TEST_F(GroupPaint, SpecialGroupAndCanClose) {
    // A special group begins its caption gradient at the caption font colour rather than at the
    // red start colour.
    group->SetSpecial(true);
    QImage image = Painted();
    const TColor fontColor = ColorToRGB(group->CaptionFont().color);
    EXPECT_EQ(PixelOf(image, 4, 2), fontColor) << "a special group starts at the font colour";
    group->SetCanClose(false);
    image = Painted();
    // With no round button, the button's top ring pixel matches the same column lower in the
    // caption.
    EXPECT_EQ(PixelOf(image, 144 - 20 + 7, 2), PixelOf(image, 144 - 20 + 7, 10))
        << "no round button";
    EXPECT_EQ(PixelOf(image, 0, 0), fontColor) << "corners stay";
}

TEST_F(GroupPaint, ThemedCaptionTakesTheSchemeColours) {
    // Themed painting needs both the global visual-styles switch and the bar's XP style. The red
    // start colour is then ignored in favour of the scheme fill that SelectGroupSchemeColors gives
    // for this colour context.
    SetVisualStylesActive(true);
    bar.SetVisualStyle(TWgVisualStyle::vsWinXP);
    const TWgColorContext blue{0, true, true};
    const TGroupColors normal =
        SelectGroupSchemeColors(blue, TWgGradientColorStyle::gcsMSOffice, false);
    QImage image = Painted();
    EXPECT_EQ(PixelOf(image, 4, 2), normal.fillStart);
    group->SetSpecial(true);
    image = Painted();
    // For a special group, the themed caption is checked against a fixed colour rather than
    // against the scheme helper.
    EXPECT_EQ(PixelOf(image, 4, 2), RGBColor(15, 80, 190));
}

TEST_F(GroupPaint, OutlookCaptionFramesByState) {
    bar.SetStyle(TWgGroupBarStyle::gbsOutlook);
    const int ch = group->CaptionHeight();
    QImage image = Painted();
    // A raised frame has highlight at the top-left and shadow at the bottom-right, both on the
    // caption's last row.
    EXPECT_EQ(PixelOf(image, 0, 0), ColorToRGB(clBtnHighlight)) << "raised";
    EXPECT_EQ(PixelOf(image, 143, ch - 1), ColorToRGB(clBtnShadow));
    EXPECT_EQ(PixelOf(image, 3, 1), kRed) << "the gradient from the top";
    // In this style the caption gradient runs from top to bottom, so row 1 is red and the row
    // above the frame's bottom edge is near blue.
    EXPECT_TRUE(Near(PixelOf(image, 3, ch - 2), kBlue, 32)) << "to the bottom";
    // The body: from the group colour lightened to the group colour.
    EXPECT_TRUE(Near(PixelOf(image, 140, group->height() - 1), group->Color(), 8));

    // A left press inside the caption at (30, 5) shows it pressed, so the top-left pixel turns to
    // shadow.
    group->MouseDown(TWgMouseButton::mbLeft, {30, 5});
    image = Painted();
    EXPECT_EQ(PixelOf(image, 0, 0), ColorToRGB(clBtnShadow)) << "pressed: sunken";

    // A disabled item stands out from the shadow-coloured group in the
    // button face.
    ASSERT_EQ(group->Color(), clBtnShadow);
    group->Items()[1].SetEnabled(false);
    image = Painted();
    // Counts over the disabled item's text rectangle: more than 10 pixels in the button face
    // colour, and not one in the shadow colour that is the group's own colour here.
    const TRect text = group->ItemPlaces().at(1).textRect;
    int face = 0, shadow = 0;
    for (int y = text.top; y < text.bottom; ++y) {
        for (int x = text.left; x < text.right; ++x) {
            face += PixelOf(image, x, y) == ColorToRGB(clBtnFace);
            shadow += PixelOf(image, x, y) == ColorToRGB(clBtnShadow);
        }
    }
    EXPECT_GT(face, 10);
    EXPECT_EQ(shadow, 0);
}

TEST_F(GroupPaint, TaskListCaptionShowsTheGroupColour) {
    bar.SetStyle(TWgGroupBarStyle::gbsTaskList);
    const QImage image = Painted();
    // The task-list caption takes the bar's colour rather than the caption gradient, and its last
    // row comes near the divider colour.
    EXPECT_EQ(PixelOf(image, 2, 2), ColorToRGB(bar.Color()));
    EXPECT_TRUE(Near(PixelOf(image, 0, group->CaptionHeight() - 1), group->DividerColor()));
}

TEST_F(GroupPaint, SelectedItemShowsItsBox) {
    group->SetShowItemSelection(true);
    group->Items()[1].SetSelected(true);
    QImage image = Painted();
    const TWgItemPlace& place = group->ItemPlaces().at(1);
    // The selection box is the text area grown by 2 on each side.
    const TRect box = place.textArea.Inflated(2, 2);
    // The sides are sampled 3 rows below the box's top, where both the left and right columns show
    // the frame colour.
    EXPECT_EQ(PixelOf(image, box.left, box.top + 3), ColorToRGB(group->SelectionFrameColor()));
    EXPECT_EQ(PixelOf(image, box.right - 1, box.top + 3), ColorToRGB(group->SelectionFrameColor()));
    EXPECT_TRUE(Near(PixelOf(image, box.right - 3, box.top + 1), group->SelectionColor(), 10))
        << "the fill at the top";
    const TWgItemPlace& other = group->ItemPlaces().at(0);
    // Two pixels left of the unselected item's text, where a box's left side would be, the body
    // colour shows.
    EXPECT_EQ(PixelOf(image, other.textArea.left - 2, other.textArea.top + 3),
              ColorToRGB(group->Color()))
        << "the other item has none";
}

TEST_F(GroupPaint, ItemTextExpandsTabs) {
    // A tab moves the text on to the next tab stop, in the measure and in the drawing.
    group->Items()[0].SetCaption("A\tB");
    group->Items()[1].SetCaption("A B");
    Painted();
    // TextRect is read after Painted() so it holds the measure from the latest layout; a tab makes
    // the text more than 20 pixels wider than a single space does.
    const TRect tabbed = group->Items()[0].TextRect();
    const TRect spaced = group->Items()[1].TextRect();
    EXPECT_GT(tabbed.Width(), spaced.Width() + 20);
}

TEST_F(GroupPaint, ItemImagesByStyleAndState) {
    // Solid one-colour images let a single sample at an image's centre tell which image was drawn.
    auto solid = [](int size, Qt::GlobalColor color) {
        QPixmap pixmap(size, size);
        pixmap.fill(color);
        return pixmap;
    };
    TImageList small(16, 16);
    small.Add(solid(16, Qt::red));
    small.Add(solid(16, Qt::green));
    TImageList large(32, 32);
    large.Add(solid(32, Qt::blue));
    // The image lists are locals passed by address; they outlive every paint in this test.
    group->SetSmallImages(&small);
    group->SetLargeImages(&large);
    group->Items()[0].SetImageIndex(0);
    TWgGroupItem& off = group->Items()[1];
    off.SetImageIndex(0);
    // Item 1 names image 1 (green) for its disabled state, so the sample shows whether disabling
    // switches images.
    off.SetDisabledIndex(1);
    off.SetEnabled(false);

    QImage image = Painted();
    const auto& places = group->ItemPlaces();
    ASSERT_EQ(places.size(), 2u);
    EXPECT_EQ(places[0].imageAt.x, 8);
    // Small style: the 16-pixel image starts at x = 8 and the text at 16 + 12 = 28.
    EXPECT_EQ(places[0].textArea.left, 16 + 12) << "text after the image";
    EXPECT_EQ(PixelOf(image, places[0].imageAt.x + 8, places[0].imageAt.y + 8), kRed);
    EXPECT_EQ(PixelOf(image, places[1].imageAt.x + 8, places[1].imageAt.y + 8), RGBColor(0, 255, 0))
        << "a disabled item shows its disabled image";

    group->SetItemStyle(TWgGroupItemStyle::isLarge);
    image = Painted();
    const TWgItemPlace& big = group->ItemPlaces().at(0);
    // Large style centres the 32-pixel image across the 144-pixel width: (144 - 32) / 2 = 56.
    EXPECT_EQ(big.imageAt.x, (144 - 32) / 2);
    EXPECT_EQ(PixelOf(image, big.imageAt.x + 16, big.imageAt.y + 16), kBlue);
    EXPECT_EQ(group->Items()[0].ImageRect(), big.imageRect) << "the hit rectangle follows";
}

}  // namespace
}  // namespace vx
