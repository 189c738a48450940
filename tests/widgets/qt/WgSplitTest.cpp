// The size panel in a parent: its setters' rules, dragging its bar within
// the limits, the inverted bar while dragging, Escape, and collapsing and
// restoring by the hot spot; its bar and hot spot by pixels.
#include "widgets/qt/WgSplit.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QTest>
#include <stdexcept>

#include "platform/qt/AlignHost.h"
#include "support/PaintedRegion.h"
#include "support/QtWait.h"
#include "widgets/WgCommonColors.h"
#include "widgets/qt/WgSizeBarOverlay.h"
#include "widgets/qt/WgSplitCursors.h"

namespace vx {
namespace {

using enum TAlign;

// Converts through ToQColor so that expected colours are in the same packed QRgb form that Px
// returns.
QRgb Rgb(TColor c) {
    return ToQColor(c).rgb();
}
// ORing in 0xFF000000 forces the alpha byte to opaque, so a pixel compares equal to an opaque QRgb
// whatever alpha the image format stores.
QRgb Px(const QImage& img, int x, int y) {
    return img.pixel(x, y) | 0xFF000000u;
}

// The event goes through sendEvent, which delivers it synchronously, so the panel's state can be
// checked on the next line. A move reports NoButton as its button and `held` as the buttons still
// down. A press or release reports LeftButton as the button that changed.
void Mouse(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButtons held) {
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, QPointF(at), QPointF(w->mapToGlobal(at)), button, held, Qt::NoModifier);
    QApplication::sendEvent(w, &event);
}
void Press(QWidget* w, QPoint at) {
    Mouse(w, QEvent::MouseButtonPress, at, Qt::LeftButton);
}
void MoveHeld(QWidget* w, QPoint at) {
    Mouse(w, QEvent::MouseMove, at, Qt::LeftButton);
}
// After the release no button is down, so the held set is NoButton.
void Release(QWidget* w, QPoint at) {
    Mouse(w, QEvent::MouseButtonRelease, at, Qt::NoButton);
}
void Click(QWidget* w, QPoint at) {
    Press(w, at);
    Release(w, at);
}
// Integer halves of the edges, so {180, 0, 420, 7} gives (300, 3).
QPoint Centre(const TRect& r) {
    return QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

// Sets up a 600 x 400 shown parent with a 150 x 400 panel (left-aligned by default) whose hot spot
// is visible, which makes its bar 7 wide. A client-aligned widget beside the panel takes the
// remaining area.
class WgSplitTest : public testing::Test {
  protected:
    void SetUp() override {
        SetSystemColors(DefaultSystemColors());
        parent_.resize(600, 400);
        TAlignHost::Attach(&parent_);
        panel_ = new TWgSizePanel(&parent_);
        panel_->SetBounds(0, 0, 150, 400);
        panel_->SetHotSpotVisible(true);
        auto* rest = new QWidget(&parent_);
        SetWidgetAlign(rest, alClient);
        parent_.show();
    }
    TRect Bar() const { return panel_->SizeBarRect(); }
    // Uses the bar's horizontal middle, but y = 10 near the top, away from the hot spot in the
    // bar's middle, so a press starts a drag rather than a hot-spot click.
    QPoint OnBarOutsideHotSpot() const { return QPoint((Bar().left + Bar().right) / 2, 10); }
    // The inverted bar lives in the parent, not in the panel. This returns nullptr until one has
    // been created, which is why some tests allow a null overlay.
    TWgSizeBarOverlay* Overlay() const { return parent_.findChild<TWgSizeBarOverlay*>(); }

    QWidget parent_;
    TWgSizePanel* panel_ = nullptr;
};

// The bar is 4 pixels plain and 6 grooved, and the hot spot adds one to make 7. A width set
// explicitly (9) survives hiding and showing the hot spot.
TEST_F(WgSplitTest, StylesAndTheHotSpotWidenTheBar) {
    TWgSizePanel p;
    EXPECT_EQ(p.Align(), alLeft);
    EXPECT_EQ(p.BorderOuter(), TFrameStyle::fsNone);
    EXPECT_EQ(p.SizeBarWidth(), 4);
    p.SetSizeBarStyle(TSplitterStyle::ssGroove);
    EXPECT_EQ(p.SizeBarWidth(), 6);
    p.SetHotSpotVisible(true);
    EXPECT_EQ(p.SizeBarWidth(), 7);
    p.SetSizeBarWidth(9);
    p.SetHotSpotVisible(false);
    p.SetHotSpotVisible(true);
    EXPECT_EQ(p.SizeBarWidth(), 9);
}

// With no parent the margins are stored as given, and a negative one is clamped to 0. FreeArea has
// no parent to measure, so it throws logic_error.
TEST_F(WgSplitTest, MarginsCanBeSetBeforeThePanelHasAParent) {
    TWgSizePanel p;
    p.SetMarginMin(30);
    p.SetMarginMax(40);
    EXPECT_EQ(p.MarginMin(), 30);
    EXPECT_EQ(p.MarginMax(), 40);
    p.SetMarginMin(-5);
    EXPECT_EQ(p.MarginMin(), 0);
    EXPECT_THROW((void)p.FreeArea(), std::logic_error);
}

// In a 600-wide parent a maximum margin of 500 leaves at most 100 for the minimum, so 300 is cut
// to 100. A negative maximum becomes 0.
TEST_F(WgSplitTest, MarginsTogetherNeverExceedWhatThePanelCouldReach) {
    panel_->SetMarginMax(500);
    EXPECT_EQ(panel_->MarginMax(), 500);
    panel_->SetMarginMin(300);
    EXPECT_EQ(panel_->MarginMin(), 100);  // 600 - 500
    panel_->SetMarginMax(-1);
    EXPECT_EQ(panel_->MarginMax(), 0);
}

// A client child keeps off the bar: left-aligned, it is 150 - 7 - 1 = 142 wide from x = 0.
// Right-aligned, the bar moves to the panel's left and the child starts at 8, still 142 wide.
TEST_F(WgSplitTest, ChildrenStayOffTheBar) {
    auto* child = new QWidget(panel_);
    child->show();
    SetWidgetAlign(child, alClient);
    EXPECT_EQ(child->geometry(), QRect(0, 0, 150 - 7 - 1, 400));
    panel_->SetAlign(alRight);
    EXPECT_EQ(child->geometry(), QRect(8, 0, 150 - 8, 400));
}

// By default only the inverted bar follows the mouse. After a 100-pixel move the overlay sits at
// 250 - 7 = 243, and the width changes to 250 only on release, when the overlay hides.
TEST_F(WgSplitTest, DraggingTheBarResizesThePanelOnRelease) {
    const QPoint press = OnBarOutsideHotSpot();
    Press(panel_, press);
    ASSERT_TRUE(panel_->Dragging());
    ASSERT_NE(Overlay(), nullptr);
    EXPECT_TRUE(Overlay()->isVisible());
    MoveHeld(panel_, press + QPoint(100, 0));
    EXPECT_EQ(panel_->width(), 150) << "only the inverted bar moves while dragging";
    // The inverted bar stands where the bar will end: at the new width.
    EXPECT_EQ(Overlay()->geometry(), QRect(250 - 7, 0, 7, 400));
    Release(panel_, press + QPoint(100, 0));
    EXPECT_EQ(panel_->width(), 250);
    EXPECT_FALSE(Overlay()->isVisible());
}

// With margins 20 and 100 in a 600-wide parent, a far drag right stops at 600 - 100 = 500. A far
// drag left stops at the minimum margin plus the bar plus one pixel: 20 + 7 + 1 = 28.
TEST_F(WgSplitTest, DragStopsAtTheMargins) {
    panel_->SetMarginMin(20);
    panel_->SetMarginMax(100);
    const QPoint press = OnBarOutsideHotSpot();
    Press(panel_, press);
    MoveHeld(panel_, press + QPoint(900, 0));
    Release(panel_, press + QPoint(900, 0));
    EXPECT_EQ(panel_->width(), 500);
    const QPoint again = OnBarOutsideHotSpot();
    Press(panel_, again);
    MoveHeld(panel_, again - QPoint(900, 0));
    Release(panel_, again - QPoint(900, 0));
    EXPECT_EQ(panel_->width(), 20 + 7 + 1);
}

TEST_F(WgSplitTest, EscapeEndsADragWithoutResizing) {
    // Typed into an edit before: the press on the bar takes the focus; a
    // panel that resizes as it is dragged leaves it in the edit. Either way
    // Escape ends the drag, ahead of the window's own Escape, and the width
    // stays what it was when the key came.
    auto* edit = new QLineEdit(&parent_);
    // Shown so that it can take the focus that the first row expects to move away from it.
    edit->show();
    // The action stands for the window's own Escape; `closed` counts how often it fires.
    auto* closing = new QAction(&parent_);
    closing->setShortcut(Qt::Key_Escape);
    parent_.addAction(closing);
    int closed = 0;
    QObject::connect(closing, &QAction::triggered, [&closed] { ++closed; });
    // Focus and window shortcuts only work in the active window, so the test waits for activation.
    QApplication::setActiveWindow(&parent_);
    VX_WAIT_TRUE(QApplication::activeWindow() == &parent_, test::kStateWaitMs);
    const struct {
        bool realTime;
        bool followed;  // the width followed the mouse before the key
    } rows[] = {{false, false}, {true, true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.realTime ? "real time" : "inverted bar");
        panel_->SetRealTimeDrag(row.realTime);
        edit->setFocus();
        VX_WAIT_TRUE(edit->hasFocus(), test::kStateWaitMs);
        const QPoint press = OnBarOutsideHotSpot();
        Press(panel_, press);
        MoveHeld(panel_, press + QPoint(60, 0));
        // Without real-time drag the press moves the focus to the panel; in real time it stays in
        // the edit. Escape is sent to whichever widget has the focus.
        ASSERT_EQ(QApplication::focusWidget(), row.realTime ? static_cast<QWidget*>(edit) : panel_);
        // The width at the moment of the key is what must survive the moves and the release that
        // follow Escape.
        const int atKey = panel_->width();
        EXPECT_EQ(atKey != 150, row.followed);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        // Escape both ends the drag and hides the inverted bar.
        EXPECT_FALSE(panel_->Dragging());
        if (Overlay() != nullptr) EXPECT_FALSE(Overlay()->isVisible());
        MoveHeld(panel_, press + QPoint(90, 0));
        Release(panel_, press + QPoint(90, 0));
        EXPECT_EQ(panel_->width(), atKey);
        // Restores 150 so the next row starts from the same width.
        panel_->SetBounds(0, 0, 150, 400);
    }
    // Escape was taken by the drag in both rows, so the window's action never fired. The next
    // Escape, with no drag, reaches it.
    EXPECT_EQ(closed, 0);
    QTest::keyClick(edit, Qt::Key_Escape);
    EXPECT_EQ(closed, 1) << "the window has the key again after the drag";
}

// Inverted takes the pixels beneath and the bar's origin, and inverts a pixel when x + y plus the
// origin's coordinates is even. With origin (10, 5), (1, 0) and (0, 1) give 16 and turn black,
// while (0, 0) and (1, 1) give 15 and 17 and stay white.
TEST_F(WgSplitTest, TheInvertedBarInvertsEveryOtherPixel) {
    QImage under(4, 2, QImage::Format_RGB32);
    under.fill(qRgb(255, 255, 255));
    const QImage bar = TWgSizeBarOverlay::Inverted(under, QPoint(10, 5));
    EXPECT_EQ(bar.pixel(0, 0) | 0xFF000000u, qRgb(255, 255, 255));  // 15 is odd
    EXPECT_EQ(bar.pixel(1, 0) | 0xFF000000u, qRgb(0, 0, 0));
    EXPECT_EQ(bar.pixel(0, 1) | 0xFF000000u, qRgb(0, 0, 0));
    EXPECT_EQ(bar.pixel(1, 1) | 0xFF000000u, qRgb(255, 255, 255));
}

// Collapsing leaves just the bar plus one pixel (8) and remembers 150 in HotSpotPosition. The
// second click restores that width, and OnHotSpotClick fires for both clicks.
TEST_F(WgSplitTest, HotSpotCollapsesAndRestores) {
    int clicks = 0;
    panel_->OnHotSpotClick = [&] { ++clicks; };
    Click(panel_, Centre(panel_->HotSpotRect()));
    EXPECT_TRUE(panel_->HotSpotClosed());
    EXPECT_EQ(panel_->width(), 8);
    EXPECT_EQ(panel_->HotSpotPosition(), 150);
    Click(panel_, Centre(panel_->HotSpotRect()));
    EXPECT_FALSE(panel_->HotSpotClosed());
    EXPECT_EQ(panel_->width(), 150);
    EXPECT_EQ(clicks, 2);

    // The form shrank while the panel was collapsed: a left or top panel
    // comes back no larger than the form leaves it room.
    const struct {
        TAlign align;
        QSize panel;   // before collapsing
        QSize shrunk;  // the form's size meanwhile
        int restored;
    } rows[] = {
        {alLeft, {150, 400}, {120, 400}, 120},
        {alTop, {600, 100}, {600, 70}, 70},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.align));
        // The previous row shrank the parent, so each row starts again from 600 x 400.
        parent_.resize(600, 400);
        panel_->SetAlign(row.align);
        panel_->SetBounds(0, 0, row.panel.width(), row.panel.height());
        Click(panel_, Centre(panel_->HotSpotRect()));
        ASSERT_TRUE(panel_->HotSpotClosed());
        parent_.resize(row.shrunk);
        Click(panel_, Centre(panel_->HotSpotRect()));
        EXPECT_FALSE(panel_->HotSpotClosed());
        EXPECT_EQ(row.align == alLeft ? panel_->width() : panel_->height(), row.restored);
    }
}

// The second collapse keeps 150 rather than overwriting it with the collapsed 8.
TEST_F(WgSplitTest, CollapsingTwiceKeepsTheSizeToRestore) {
    panel_->CollapseToHotSpot();
    panel_->CollapseToHotSpot();
    EXPECT_EQ(panel_->HotSpotPosition(), 150);
    EXPECT_EQ(panel_->width(), 8);
    // A minimum margin of 12 is respected by the next collapse, giving 8 + 12 = 20, until the hot
    // spot is told to ignore margins, which gives 8 again.
    panel_->SetMarginMin(12);
    panel_->SetHotSpotVisible(false);
    EXPECT_FALSE(panel_->HotSpotClosed()) << "hiding the hot spot opens the state";
    EXPECT_EQ(panel_->width(), 8) << "without resizing";
    panel_->SetHotSpotVisible(true);
    panel_->CollapseToHotSpot();
    EXPECT_EQ(panel_->width(), 8 + 12);
    // Reopens the closed state without resizing, so the following CollapseToHotSpot acts instead
    // of being taken as a second collapse.
    panel_->SetHotSpotClosed(false);
    panel_->SetHotSpotIgnoreMargins(true);
    panel_->CollapseToHotSpot();
    EXPECT_EQ(panel_->width(), 8);
}

// Dragging a collapsed bar outwards clears the closed state during the move. The release gives 8 +
// 90 = 98, which then becomes the width remembered by the next collapse.
TEST_F(WgSplitTest, DraggingACollapsedBarOutwardsOpensIt) {
    panel_->CollapseToHotSpot();
    const QPoint press = OnBarOutsideHotSpot();
    Press(panel_, press);
    MoveHeld(panel_, press + QPoint(90, 0));
    EXPECT_FALSE(panel_->HotSpotClosed());
    Release(panel_, press + QPoint(90, 0));
    EXPECT_EQ(panel_->width(), 98);
    // The next hot-spot click collapses again.
    Click(panel_, Centre(panel_->HotSpotRect()));
    EXPECT_TRUE(panel_->HotSpotClosed());
    EXPECT_EQ(panel_->HotSpotPosition(), 98);
}

// A locked bar does not start a drag, so the 100-pixel move changes nothing, yet the hot spot
// still collapses the panel and restores it to 150.
TEST_F(WgSplitTest, ALockedBarOnlyTakesHotSpotClicks) {
    panel_->SetLockBar(true);
    const QPoint press = OnBarOutsideHotSpot();
    Press(panel_, press);
    EXPECT_FALSE(panel_->Dragging());
    MoveHeld(panel_, press + QPoint(100, 0));
    Release(panel_, press + QPoint(100, 0));
    EXPECT_EQ(panel_->width(), 150);
    Click(panel_, Centre(panel_->HotSpotRect()));
    EXPECT_TRUE(panel_->HotSpotClosed());
    Click(panel_, Centre(panel_->HotSpotRect()));
    EXPECT_EQ(panel_->width(), 150);
}

TEST_F(WgSplitTest, TheHeldHotSpotFollowsTheMouse) {
    // Pressed on a locked bar's hot spot, the highlight shows whether a
    // release there still clicks it.
    panel_->SetLockBar(true);
    const QPoint hot = Centre(panel_->HotSpotRect());
    // A plain move first makes the hot spot hot, as a real pointer arriving would.
    Mouse(panel_, QEvent::MouseMove, hot, Qt::NoButton);
    Press(panel_, hot);
    EXPECT_TRUE(panel_->HotSpotHot());
    MoveHeld(panel_, OnBarOutsideHotSpot());
    EXPECT_FALSE(panel_->HotSpotHot());
    MoveHeld(panel_, hot);
    EXPECT_TRUE(panel_->HotSpotHot());
}

// A bottom panel 118 high at y = 282 has its bar along its top edge, 7 high across the full 600.
// Dragging up by 100 moves the overlay's top to 183, and the release makes the panel 218 high from
// y = 182. Collapsing leaves 8 at the form's bottom (400 - 8 = 392), and the next click restores
// 182 and 218.
TEST_F(WgSplitTest, BottomPanelCollapsesToItsBarAndDragsUpwards) {
    panel_->SetAlign(alBottom);
    panel_->SetBounds(0, 282, 600, 118);
    EXPECT_EQ(panel_->geometry(), QRect(0, 282, 600, 118));
    EXPECT_EQ(panel_->SizeBarRect(), (TRect{0, 0, 600, 7}));
    const QPoint press(20, 3);
    Press(panel_, press);
    MoveHeld(panel_, press - QPoint(0, 100));
    EXPECT_EQ(Overlay()->geometry(), QRect(0, 282 - 100 + 1, 600, 7));
    Release(panel_, press - QPoint(0, 100));
    EXPECT_EQ(panel_->geometry(), QRect(0, 182, 600, 218));
    Click(panel_, Centre(panel_->HotSpotRect()));
    EXPECT_EQ(panel_->geometry(), QRect(0, 392, 600, 8));
    Click(panel_, Centre(panel_->HotSpotRect()));
    EXPECT_EQ(panel_->geometry(), QRect(0, 182, 600, 218));
}

// The collapsed height is the 7-pixel bar plus one, as for a left panel's width.
TEST_F(WgSplitTest, TopPanelCollapsesToEightWithABarOfSeven) {
    panel_->SetAlign(alTop);
    panel_->SetBounds(0, 0, 600, 100);
    panel_->CollapseToHotSpot();
    EXPECT_EQ(panel_->height(), 8);
}

// In real time the width follows the mouse at once: 150 + 50 + 1 = 201. No overlay is shown, and
// the release keeps 201.
TEST_F(WgSplitTest, RealTimeDragResizesWhileMoving) {
    panel_->SetRealTimeDrag(true);
    const QPoint press = OnBarOutsideHotSpot();
    Press(panel_, press);
    MoveHeld(panel_, press + QPoint(50, 0));
    EXPECT_EQ(panel_->width(), 150 + 50 + 1);
    EXPECT_TRUE(Overlay() == nullptr || !Overlay()->isVisible()) << "no inverted bar";
    Release(panel_, press + QPoint(50, 0));
    EXPECT_EQ(panel_->width(), 201);
}

TEST_F(WgSplitTest, GrooveAndBumpFrameTwoStripsAtTheBarsMiddle) {
    // Hides the hot spot so that the bar is exactly the 6 pixels set next, with its middle 3
    // pixels in.
    panel_->SetHotSpotVisible(false);
    panel_->SetSizeBarWidth(6);
    const int left = Bar().left;  // the bar's middle is 3 pixels in
    QImage groove, bump;
    panel_->SetSizeBarStyle(TSplitterStyle::ssGroove);
    groove = panel_->PaintedImage();
    panel_->SetSizeBarStyle(TSplitterStyle::ssBump);
    bump = panel_->PaintedImage();
    // The groove is shadow then highlight, and a second strip starts with shadow at left + 3. The
    // bump is the reverse: it starts with highlight and ends with shadow at left + 5.
    EXPECT_EQ(Px(groove, left, 100), Rgb(clBtnShadow));
    EXPECT_EQ(Px(groove, left + 2, 100), Rgb(clBtnHighlight));
    EXPECT_EQ(Px(groove, left + 3, 100), Rgb(clBtnShadow)) << "the second strip";
    EXPECT_EQ(Px(bump, left, 100), Rgb(clBtnHighlight));
    EXPECT_EQ(Px(bump, left + 5, 100), Rgb(clBtnShadow));
}

// test::PaintedRegion collects the region repainted on the panel. Each case changes the width by
// `growth` and compares that region with the expected one.
TEST_F(WgSplitTest, ResizingRepaintsOnlyTheEdgeStripAndTheBar) {
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&parent_));
    test::PaintedRegion spy(panel_);
    const struct {
        bool full;
        int growth;
    } cases[] = {{false, 20}, {false, -30}, {true, 20}};
    for (const auto& c : cases) {
        panel_->SetFullRepaint(c.full);
        // Flushes the repaint caused by SetFullRepaint before the spy is cleared, so only the
        // resize is measured.
        QCoreApplication::processEvents();
        spy.painted = {};
        const QRect oldBar = ToQRect(Bar());
        const int oldWidth = panel_->width();
        panel_->SetBounds(0, 0, oldWidth + c.growth, 400);
        QCoreApplication::processEvents();
        // qWait(0) lets the queued paint run before the region is read.
        QTest::qWait(0);
        // Without a full repaint: the size bar where it stood and stands, a
        // one-pixel strip along the right edge before and after, and what
        // the panel grew by.
        QRegion want = panel_->rect();
        // For a shrink, max(c.growth, 0) makes the grown strip empty. Clipping to the panel drops
        // whatever of the old strip now lies outside it.
        if (!c.full) {
            want = QRegion(oldBar) + ToQRect(Bar()) + QRect(oldWidth - 1, 0, 1, 400) +
                   QRect(panel_->width() - 1, 0, 1, 400) +
                   QRect(oldWidth, 0, std::max(c.growth, 0), 400);
            want &= panel_->rect();
        }
        EXPECT_EQ(spy.painted, want) << c.full << " " << c.growth;
    }
}

TEST_F(WgSplitTest, BarAndHotSpotByPixels) {
    // A bottom panel 600 wide puts its hot spot in the bar's middle, 180 to 420 (240 wide), across
    // the full 7-pixel height.
    panel_->SetAlign(alBottom);
    panel_->SetBounds(0, 282, 600, 118);
    panel_->SetColor(clSilver);
    panel_->SetHotSpotColor(clYellow);
    panel_->SetHotSpotHighlight(clBlue);
    panel_->SetHotSpotFrameColor(clMaroon);
    panel_->SetHotSpotDotColor(clBlack);
    const TRect hot = panel_->HotSpotRect();
    EXPECT_EQ(hot, (TRect{180, 0, 420, 7}));
    QImage img = panel_->PaintedImage();
    // The samples are: (50, 3) on the bar outside the hot spot, (180, 3) on the hot spot's left
    // edge, (190, 1) inside its fill, and the chevron and the first dot in the dot colour.
    EXPECT_EQ(Px(img, 50, 3), Rgb(clSilver)) << "the bar";
    EXPECT_EQ(Px(img, 180, 3), Rgb(clMaroon)) << "the hot spot's frame";
    EXPECT_EQ(Px(img, 190, 1), Rgb(clYellow));
    // Open: the chevrons point down, the way a click moves the bar.
    EXPECT_EQ(Px(img, 186, 2), Rgb(clBlack));
    EXPECT_EQ(Px(img, 188, 4), Rgb(clBlack));
    EXPECT_EQ(Px(img, 195, 3), Rgb(clBlack)) << "the first dot";
    EXPECT_EQ(Px(img, 196, 3), Rgb(clYellow));
    // The mouse over the hot spot highlights it.
    Mouse(panel_, QEvent::MouseMove, QPoint(300, 3), Qt::NoButton);
    EXPECT_TRUE(panel_->HotSpotHot());
    img = panel_->PaintedImage();
    EXPECT_EQ(Px(img, 190, 1), Rgb(clBlue));
    EXPECT_EQ(panel_->cursor().pixmap().toImage().convertToFormat(QImage::Format_ARGB32),
              WgSplitCursorImage(TWgSplitCursor::scVertHotSpot));
    Mouse(panel_, QEvent::MouseMove, QPoint(50, 3), Qt::NoButton);
    EXPECT_FALSE(panel_->HotSpotHot());
    EXPECT_EQ(panel_->cursor().pixmap().toImage().convertToFormat(QImage::Format_ARGB32),
              WgSplitCursorImage(TWgSplitCursor::scVert));
    // Collapsed: they point up.
    panel_->CollapseToHotSpot();
    img = panel_->PaintedImage();
    // The chevron samples swap rows (186 now black at y 4, 188 at y 2), so the chevrons now point
    // up, the way a click moves the bar back.
    EXPECT_EQ(Px(img, 186, 4), Rgb(clBlack));
    EXPECT_EQ(Px(img, 188, 2), Rgb(clBlack));
}

TEST_F(WgSplitTest, GroupBarGradientRunsByItsPathAndLightensABottomBar) {
    panel_->SetHotSpotVisible(false);
    panel_->SetSizeBarStyle(TSplitterStyle::ssGroupBar);
    panel_->SetVisualStyle(TWgVisualStyle::vsGradient);
    panel_->SetGradientColorStyle(TWgGradientColorStyle::gcsCustom);
    panel_->SetGradientColorStart(clRed);
    panel_->SetGradientColorStop(clBlue);
    // Two pixels in from the bar's left edge, inside the group bar.
    const int x = Bar().left + 2;
    // The last band stops a step short of the stop colour.
    auto redAndBlue = [&](const QImage& img, int y) {
        const QColor c(Px(img, x, y));
        return std::pair{c.red() / 8, c.blue() / 8};
    };
    QImage img = panel_->PaintedImage();
    EXPECT_EQ(redAndBlue(img, 0), (std::pair{31, 0})) << "top to bottom";
    EXPECT_EQ(redAndBlue(img, 399), (std::pair{0, 31}));
    panel_->SetGradientPath(TWgGroupBarGradientPath::gpBottomToTop);
    img = panel_->PaintedImage();
    EXPECT_EQ(redAndBlue(img, 0), (std::pair{0, 31}));
    EXPECT_EQ(redAndBlue(img, 399), (std::pair{31, 0}));
    // A bottom panel's bar is the panel's colour lightened by the adjustment.
    panel_->SetAlign(alBottom);
    panel_->SetBounds(0, 282, 600, 118);
    panel_->SetColor(RGBColor(100, 60, 20));
    for (const int adjustment : {30, 60}) {
        panel_->SetGradientColorAdjustment(adjustment);
        img = panel_->PaintedImage();
        EXPECT_EQ(Px(img, 50, 2), Rgb(IncreaseLightness(RGBColor(100, 60, 20), adjustment)))
            << adjustment;
    }
}

}  // namespace
}  // namespace vx
