// Balloon hints: a tool-tip request shows the balloon window instead of the
// desktop's tool tip, sized and placed by the balloon's rules, in its shape,
// after the application's pauses; it goes when the mouse leaves, and plain
// tool tips come back when the component goes. A group's items and caption
// show their own hints in it.
#include "widgets/qt/WgBHints.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QTableWidget>
#include <QTest>
#include <QToolTip>

#include "platform/paint/ImageList.h"
#include "support/QtWait.h"
#include "widgets/WgGroupItem.h"
#include "widgets/qt/WgGroup.h"
#include "widgets/qt/WgGroupBar.h"

namespace vx {
namespace {

// Converts through QColor so that TColor constants compare directly with image pixels.
QRgb Rgb(TColor c) {
    return ToQColor(c).rgb();
}
// Forces the alpha byte to opaque, so painted pixels compare equal to QColor::rgb() values
// whatever alpha the image holds.
QRgb Px(const QImage& img, int x, int y) {
    return img.pixel(x, y) | 0xFF000000u;
}

class WgBHintsTest : public testing::Test {
  protected:
    // Default system colours make clInfoBk and the caption colours known. With a hint pause of 0,
    // the balloon shows on the next event loop turn. The button at 100,150, 24 by 22, gives every
    // test a tip of "OK".
    void SetUp() override {
        SetSystemColors(DefaultSystemColors());
        SetApplicationHintPause(0);
        window_.resize(400, 300);
        window_.move(300, 300);
        button_ = new QPushButton(QStringLiteral("B"), &window_);
        button_->setGeometry(100, 150, 24, 22);
        button_->setToolTip(QStringLiteral("OK"));
        window_.show();
    }
    void TearDown() override {
        // The pauses are application-wide settings, so they are put back; otherwise later tests
        // would inherit 0 or a test's own values.
        SetApplicationHintPause(500);
        SetApplicationHintShortPause(0);
    }
    // Asks for the button's (or another widget's) tool tip with the mouse
    // at `at` on it, and lets the pause (none) pass.
    bool AskForTip(TWgBalloonHints& hints, QPoint at, QWidget* widget = nullptr) {
        if (!widget) widget = button_;
        // The help event carries both the local point and its global point, as a real tool-tip
        // request does.
        QHelpEvent help(QEvent::ToolTip, at, widget->mapToGlobal(at));
        // sendEvent returns true when the event was taken, which here means the balloon component
        // handled the tip.
        const bool taken = QApplication::sendEvent(widget, &help);
        // The show timer goes inactive once the pending show has fired, so the hint window's state
        // is settled when this returns.
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return !hints.ShowTimer().isActive(); }, test::kStateWaitMs));
        return taken;
    }
    QWidget window_;
    QPushButton* button_ = nullptr;
};

// The button's centre is (12, 11), half of 24 by 22. The balloon's left edge lies 10 pixels left
// of that centre, and its last row lies just above it.
TEST_F(WgBHintsTest, ATipShowsAsABalloonPointingAtASmallControlsCentre) {
    TWgBalloonHints hints;
    ASSERT_TRUE(AskForTip(hints, QPoint(3, 4)));
    TWgCustomHintWindow* w = hints.HintWindow();
    ASSERT_TRUE(w->isVisible());
    EXPECT_EQ(w->HintText(), QStringLiteral("OK"));
    // A one-word tip still gets a window 55 wide.
    EXPECT_EQ(w->width(), 55);
    // Above and to the right of the button's centre, the pointer at its bottom.
    const QPoint centre = button_->mapToGlobal(QPoint(12, 11));
    EXPECT_EQ(w->CurrentCorner(), TWgHintCorner::hcUpperRight);
    EXPECT_EQ(w->geometry().left(), centre.x() - 10);
    EXPECT_EQ(w->geometry().bottom() + 1, centre.y());
}

// With the threshold at 0, the mouse point (3, 4) anchors the balloon instead of the button's
// centre, using the same 10-pixel offset.
TEST_F(WgBHintsTest, WithoutACentreThresholdThePointerGoesToTheMouse) {
    TWgBalloonHints hints;
    hints.SetCenterThreshold(0);
    AskForTip(hints, QPoint(3, 4));
    const QPoint mouse = button_->mapToGlobal(QPoint(3, 4));
    EXPECT_EQ(hints.HintWindow()->geometry().left(), mouse.x() - 10);
    EXPECT_EQ(hints.HintWindow()->geometry().bottom() + 1, mouse.y());
}

// A two-line tip fills the balloon's shape. The rounded corner at (0, 0) is cut out. The pointer
// reaches the bottom row near x = 11, but not at x = 40.
TEST_F(WgBHintsTest, BalloonShapeAndOutline) {
    TWgBalloonHints hints;
    hints.SetColor(RGBColor(255, 255, 70));
    hints.SetFrameColor(clBlack);
    button_->setToolTip(QStringLiteral("A longer tip that wraps onto a second line"));
    AskForTip(hints, QPoint(3, 4));
    TWgCustomHintWindow* w = hints.HintWindow();
    const QRegion shape = w->Shape();
    const int h = w->height();
    EXPECT_FALSE(shape.contains(QPoint(0, 0))) << "a rounded corner";
    EXPECT_TRUE(shape.contains(QPoint(4, 0)));
    EXPECT_TRUE(shape.contains(QPoint(11, h - 4))) << "the pointer";
    EXPECT_FALSE(shape.contains(QPoint(40, h - 1)));
    // Wrapping keeps the window at most 114 wide.
    EXPECT_LE(w->width(), 100 + 6 + 8);
    const QImage img = w->PaintedImage();
    EXPECT_EQ(Px(img, 30, 0), Rgb(clBlack)) << "the outline";
    EXPECT_EQ(Px(img, 1, 2), Rgb(clBlack)) << "a corner pixel";
    EXPECT_EQ(Px(img, 10, h - 2), Rgb(clBlack)) << "the pointer's side";
    // The body's bottom edge is the row h - 21. It is drawn black at x = 50, but not at x = 15,
    // above the pointer.
    EXPECT_EQ(Px(img, 15, h - 21), Rgb(RGBColor(255, 255, 70)))
        << "the body's edge is open where the pointer joins it";
    EXPECT_EQ(Px(img, 50, h - 21), Rgb(clBlack));
}

// With hcNone, the window hangs below the centre instead of above it: its top-left is the centre
// moved 10 left, and it keeps no pointer band.
TEST_F(WgBHintsTest, ABalloonWithoutACornerHasNoPointer) {
    TWgBalloonHints hints;
    hints.SetCorner(TWgHintCorner::hcNone);
    hints.SetFrameColor(clBlack);
    AskForTip(hints, QPoint(3, 4));
    TWgCustomHintWindow* w = hints.HintWindow();
    EXPECT_EQ(w->CurrentCorner(), TWgHintCorner::hcNone);
    // Below and to the right of the button's centre, with no pointer band.
    const QPoint centre = button_->mapToGlobal(QPoint(12, 11));
    EXPECT_EQ(w->geometry().topLeft(), centre - QPoint(10, 0));
    EXPECT_LT(w->height(), 30);
    const int h = w->height();
    const QRegion shape = w->Shape();
    EXPECT_FALSE(shape.contains(QPoint(0, 0))) << "rounded corners";
    EXPECT_FALSE(shape.contains(QPoint(0, h - 1)));
    EXPECT_TRUE(shape.contains(QPoint(11, h - 1)));
    EXPECT_FALSE(shape.contains(QPoint(11, h))) << "no pointer";
    const QImage img = w->PaintedImage();
    // Without a pointer, the bottom row is outline all along.
    for (int x : {5, 15, 25, 40})
        EXPECT_EQ(Px(img, x, h - 1), Rgb(clBlack)) << "the body's edge is closed: " << x;
    EXPECT_EQ(Px(img, 15, 0), Rgb(clBlack));
    // One row up, where a pointer's sides would be drawn, only the fill shows.
    for (int x : {10, 25})
        EXPECT_EQ(Px(img, x, h - 2), Rgb(clInfoBk)) << "no pointer's sides: " << x;
}

// With the balloon off, the window is an unmasked rectangle, framed on its outermost pixels and
// filled inside.
TEST_F(WgBHintsTest, APlainHintIsAFramedRectangle) {
    TWgBalloonHints hints;
    hints.SetShowBalloon(false);
    hints.SetFrameColor(clBlack);
    AskForTip(hints, QPoint(3, 4));
    TWgCustomHintWindow* w = hints.HintWindow();
    EXPECT_EQ(w->CurrentCorner(), TWgHintCorner::hcLowerRight);
    EXPECT_TRUE(w->mask().isEmpty());
    const QImage img = w->PaintedImage();
    EXPECT_EQ(Px(img, 0, 0), Rgb(clBlack));
    EXPECT_EQ(Px(img, w->width() - 1, w->height() - 1), Rgb(clBlack));
    EXPECT_EQ(Px(img, 1, 1), Rgb(clInfoBk));
    // No pointer band: text height plus the frame.
    EXPECT_LT(w->height(), 30);
}

// The window is moved near the screen's right edge, so a balloon opening to the right would run
// off the screen.
TEST_F(WgBHintsTest, NearTheScreensRightEdgeTheBalloonTurnsLeft) {
    TWgBalloonHints hints;
    hints.SetCenterThreshold(0);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    window_.move(screen.right() - 140, 300);
    button_->move(110, 150);
    QApplication::processEvents();
    AskForTip(hints, QPoint(20, 4));
    const QPoint mouse = button_->mapToGlobal(QPoint(20, 4));
    // A 55-wide balloon whose left edge lies 10 left of the mouse ends at mouse.x + 44, so if
    // mouse.x + 45 still fits on the screen, the window manager did not place the window at the
    // edge and there is nothing to test.
    if (mouse.x() + 45 <= screen.right()) GTEST_SKIP() << "the window was not placed at the edge";
    EXPECT_EQ(hints.HintWindow()->CurrentCorner(), TWgHintCorner::hcUpperLeft);
    // Turned left, the balloon's right edge lies 2 pixels left of the mouse.
    EXPECT_EQ(hints.HintWindow()->geometry().right() + 1, mouse.x() - 1);
}

TEST_F(WgBHintsTest, TheTipsOfCellsSectionsAndTabsAreBalloonsToo) {
    TWgBalloonHints hints;
    // A grid whose cells have tips and which has one of its own, as the
    // device usage window's grids do; a tab bar with a tip on one tab.
    auto* grid = new QTableWidget(2, 2, &window_);
    grid->setGeometry(0, 0, 250, 120);
    grid->setToolTip(QStringLiteral("Grid"));
    auto* cell = new QTableWidgetItem(QStringLiteral("X0"));
    cell->setToolTip(QStringLiteral("X0 used in row 3"));
    grid->setItem(0, 0, cell);
    auto* header = new QTableWidgetItem(QStringLiteral("Device"));
    header->setToolTip(QStringLiteral("The devices"));
    grid->setHorizontalHeaderItem(1, header);
    auto* tabs = new QTabBar(&window_);
    tabs->addTab(QStringLiteral("Inputs"));
    tabs->addTab(QStringLiteral("Outputs"));
    tabs->setTabToolTip(1, QStringLiteral("Y devices"));
    tabs->setGeometry(0, 200, 200, 30);
    grid->show();
    tabs->show();
    QHeaderView* top = grid->horizontalHeader();
    // The header section is measured in the header viewport's coordinates, the same space the help
    // event is sent in.
    const QRect section(top->sectionViewportPosition(1), 0, top->sectionSize(1), top->height());
    // Each entry gives the widget to ask, the point and the text expected. The cell at (1, 1) has
    // no tip of its own, so the grid's tip is expected there.
    const struct {
        QWidget* widget;
        QPoint at;
        const char* text;
    } asks[] = {
        {grid->viewport(), grid->visualItemRect(cell).center(), "X0 used in row 3"},
        {grid->viewport(), grid->visualRect(grid->model()->index(1, 1)).center(), "Grid"},
        {top->viewport(), section.center(), "The devices"},
        {tabs, tabs->tabRect(1).center(), "Y devices"},
    };
    for (const auto& ask : asks) {
        SCOPED_TRACE(ask.text);
        // Both hints are cleared first, so the visibility checks describe this ask alone.
        hints.HideHint();
        QToolTip::hideText();
        AskForTip(hints, ask.at, ask.widget);
        EXPECT_TRUE(hints.HintWindow()->isVisible());
        EXPECT_EQ(hints.HintWindow()->HintText(), QString::fromUtf8(ask.text));
        // The desktop tool tip must stay hidden; its text is printed if it shows.
        EXPECT_FALSE(QToolTip::isVisible()) << QToolTip::text().toStdString();
    }
}

TEST_F(WgBHintsTest, TheTipGoesWhenTheMouseLeavesAndPlainTipsComeBack) {
    // The component is held in a pointer, so that it can be destroyed partway through the test.
    auto hints = std::make_unique<TWgBalloonHints>();
    AskForTip(*hints, QPoint(3, 4));
    ASSERT_TRUE(hints->HintWindow()->isVisible());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(button_, &leave);
    EXPECT_FALSE(hints->HintWindow()->isVisible());
    AskForTip(*hints, QPoint(3, 4));
    QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);
    QApplication::sendEvent(button_, &key);
    EXPECT_FALSE(hints->HintWindow()->isVisible());
    // Tool tips without text show nothing.
    button_->setToolTip(QString());
    AskForTip(*hints, QPoint(3, 4));
    EXPECT_FALSE(hints->HintWindow()->isVisible());
    // Once the component is gone, a tool-tip request must not create any hint window; the loop
    // below checks every top-level widget.
    hints.reset();
    button_->setToolTip(QStringLiteral("OK"));
    QHelpEvent help(QEvent::ToolTip, QPoint(3, 4), button_->mapToGlobal(QPoint(3, 4)));
    QApplication::sendEvent(button_, &help);
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_EQ(qobject_cast<TWgCustomHintWindow*>(w), nullptr);
}

TEST_F(WgBHintsTest, TheBalloonWaitsTheApplicationsPauses) {
    TWgBalloonHints hints;
    // The setters write the application-wide pauses, as the next two checks read back.
    hints.SetHintPause(60000);
    hints.SetHintShortPause(30000);
    EXPECT_EQ(ApplicationHintPause(), 60000);
    EXPECT_EQ(ApplicationHintShortPause(), 30000);
    // A negative short pause reads back as 0.
    SetApplicationHintShortPause(-1);
    EXPECT_EQ(hints.HintShortPause(), 0) << "no pause below none";
    // Restores a short pause, so that the steps can tell it apart from the full pause.
    hints.SetHintShortPause(30000);

    auto* cancel = new QPushButton(QStringLiteral("C"), &window_);
    cancel->setGeometry(140, 150, 24, 22);
    cancel->setToolTip(QStringLiteral("Cancel"));
    cancel->show();
    // The timer's interval shows which pause a move started.
    QTimer& pause = hints.ShowTimer();
    TWgCustomHintWindow* w = hints.HintWindow();
    // Where the mouse goes (a key first where asked), the pause it starts
    // (none: nothing new is due), the last balloon's text once the pause is
    // over and whether the balloon is gone.
    const struct {
        QWidget* over;
        QPoint at;
        bool key;
        int pause;
        const char* text;
        bool gone;
    } steps[] = {
        {button_, {3, 4}, false, 60000, "OK", false},
        {cancel, {3, 4}, false, 30000, "Cancel", false},   // follows the first
        {cancel, {6, 7}, false, -1, "Cancel", false},      // the same spot
        {cancel, {5, 5}, true, -1, "Cancel", true},        // gone, not back on its spot
        {&window_, {300, 40}, false, -1, "Cancel", true},  // no hint here
        {button_, {3, 4}, false, 60000, "OK", false},      // the key ended the run
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.text);
        // The key goes first, so the following move sees the run already ended.
        if (step.key) QTest::keyClick(step.over, Qt::Key_A);
        QTest::mouseMove(step.over, step.at);
        QCoreApplication::processEvents();  // the move is looked at once taken
        // A pause of -1 means that the move must start no timer.
        if (step.pause < 0) {
            EXPECT_FALSE(pause.isActive());
        } else {
            ASSERT_TRUE(pause.isActive());
            EXPECT_EQ(pause.interval(), step.pause);
            EXPECT_FALSE(w->isVisible()) << "nothing before the pause is over";
            // Restarting at 0 skips the real wait, so the show follows at once.
            pause.start(0);
            VX_WAIT_TRUE(w->isVisible(), test::kStateWaitMs);
        }
        EXPECT_EQ(w->HintText(), QString::fromUtf8(step.text));
        if (step.gone) {
            EXPECT_FALSE(w->isVisible());
        }
    }
}

TEST_F(WgBHintsTest, AGroupShowsItsItemsHintsOverThemAndItsOwnOverItsCaption) {
    TWgBalloonHints hints;
    auto* bar = new TWgGroupBar(&window_);
    bar->setGeometry(200, 0, 160, 300);
    auto* group = new TWgGroup(bar);
    group->setToolTip(QStringLiteral("Devices"));
    // A single red 16-by-16 picture, given only to the first item, so its image rect is not empty.
    TImageList images(16, 16);
    QPixmap picture(16, 16);
    picture.fill(Qt::red);
    images.Add(picture);
    group->SetSmallImages(&images);
    // The first item's hint holds a part before '|', and only that part, "Inputs", is shown. The
    // second item has an empty hint and shows nothing.
    for (const char* hint : {"Inputs|All X contacts", ""}) {
        TWgGroupItem& item = group->Items().Add();
        item.SetCaption("Item");
        item.SetHint(hint);
        item.SetOnClick(TWgNotifyEvent([](TWgObject&) {}));
    }
    group->Items()[0].SetImageIndex(0);
    bar->show();
    // Item rects exist only after layout, so the test waits until the second item has a text rect.
    VX_WAIT_TRUE(!group->Items()[1].TextRect().IsEmpty(), test::kStateWaitMs);
    auto centre = [](const TRect& r) {
        return QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    };
    const QPoint caption(30, 8);
    const QPoint image = centre(group->Items()[0].ImageRect());
    const QPoint withHint = centre(group->Items()[0].TextRect());
    const QPoint withoutHint = centre(group->Items()[1].TextRect());
    // Two pixels above the group's bottom, below the items, where neither items nor caption are.
    const QPoint below(30, group->height() - 2);
    TWgCustomHintWindow* w = hints.HintWindow();
    const struct {
        QPoint at;
        const char* shows;
    } moves[] = {
        {withHint, "Inputs"}, {withoutHint, ""}, {caption, "Devices"},
        {withHint, "Inputs"}, {below, ""},       {image, "Inputs"},
    };
    for (const auto& move : moves) {
        QTest::mouseMove(group, move.at);
        const QString shows = QString::fromUtf8(move.shows);
        // A hidden window counts as showing empty text, so a single comparison covers both cases.
        VX_WAIT_EQ(w->isVisible() ? w->HintText() : QString(), shows, test::kStateWaitMs);
        if (!shows.isEmpty()) {
            EXPECT_EQ(w->HintControl(), group);
        }
    }
    // The item's hint holds over its picture and its text alike.
    const QRect area = WidgetHintAt(group, image).area;
    EXPECT_TRUE(area.contains(ToQRect(group->Items()[0].ImageRect()))) << "the picture";
    EXPECT_TRUE(area.contains(ToQRect(group->Items()[0].TextRect()))) << "the text";
}

TEST_F(WgBHintsTest, TheProgramsEventsAndPicturesShapeTheHint) {
    TWgBalloonHints hints;
    // The handler rewrites the text. The size handler asks for 20 by 60: the height is kept, but
    // the width stays at the 55 minimum.
    hints.OnShowHint = [](QString& text, bool&, QWidget*) { text = QStringLiteral("Changed"); };
    hints.SetOnSetHintWinSize([](Canvas&, TWgHintCorner, const QString&, int& w, int& h) {
        w = 20;
        h = 60;
    });
    AskForTip(hints, QPoint(3, 4));
    TWgCustomHintWindow* w = hints.HintWindow();
    EXPECT_EQ(w->HintText(), QStringLiteral("Changed"));
    EXPECT_EQ(w->size(), QSize(55, 60)) << "still 55 wide";
    // A balloon shown once does not come back on its spot: the next events
    // are tried on a component of their own.
    int rects = 0;
    {
        TWgBalloonHints second;
        second.SetOnSetHintRect([&](Canvas&, TWgHintCorner, const QString&, TRect&) { ++rects; });
        AskForTip(second, QPoint(3, 4));
    }
    // The rect handler was called at least once, so the second component's show went through it.
    EXPECT_GT(rects, 0);
    // A picture of one corner stands for the others mirrored; its
    // transparent colour shows the fill.
    QImage picture(20, 20, QImage::Format_RGB32);
    picture.fill(ToQColor(clRed));
    for (int x = 0; x < 20; ++x)
        picture.setPixel(x, 0, ToQColor(clOlive).rgb());
    // Only the lower-right picture is set, while this balloon's corner is upper-right, so the
    // picture is used mirrored: its top row lands on the window's last row.
    hints.Bitmaps().lowerRight = picture;
    hints.SetColor(clAqua);
    // Painted again after the picture and colour change, so the new settings apply.
    const QImage img = w->PaintedImage();
    EXPECT_EQ(Px(img, 27, 30), Rgb(clRed));
    EXPECT_EQ(Px(img, 27, w->height() - 1), Rgb(clAqua)) << "the mirrored transparent row";
    // The program may stop the hint.
    TWgBalloonHints stopped;
    stopped.OnShowHint = [](QString&, bool& show, QWidget*) { show = false; };
    AskForTip(stopped, QPoint(3, 4));
    EXPECT_FALSE(stopped.HintWindow()->isVisible());
}

TEST_F(WgBHintsTest, MovingOffTheSpotEndsTheHintAndPressesGoOnToTheControl) {
    TWgBalloonHints hints;
    AskForTip(hints, QPoint(3, 4));
    TWgCustomHintWindow* w = hints.HintWindow();
    ASSERT_TRUE(w->isVisible());
    // Within 2 pixels of where the hint was asked for it stays.
    auto moveTo = [&](QPoint global) {
        const QPoint local = w->mapFromGlobal(global);
        QMouseEvent move(QEvent::MouseMove, local, global, Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(w, &move);
    };
    const QPoint spot = button_->mapToGlobal(QPoint(3, 4));
    moveTo(spot + QPoint(2, -2));
    // A move of (2, -2) stays within 2 pixels on each axis, so tracking continues.
    EXPECT_TRUE(w->Tracking());
    // A move of 3 pixels on one axis is off the spot and ends the hint.
    moveTo(spot + QPoint(3, 0));
    EXPECT_FALSE(w->Tracking());
    EXPECT_FALSE(w->isVisible());

    // A press on the hint reaches the control, at its place there, and ends the hint.
    AskForTip(hints, QPoint(3, 4));
    // Records each press that reaches the button and returns false, so the button still handles
    // the press.
    struct Presses : QObject {
        QList<QPoint> at;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::MouseButtonPress)
                at << static_cast<QMouseEvent*>(e)->position().toPoint();
            return false;
        }
    } presses;
    button_->installEventFilter(&presses);
    const QPoint inside(w->width() / 2, w->height() / 2);
    QMouseEvent press(QEvent::MouseButtonPress, inside, w->mapToGlobal(inside), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    // Exactly one press must arrive, at the same screen point mapped into the button's
    // coordinates.
    EXPECT_EQ(presses.at, QList<QPoint>{button_->mapFromGlobal(w->mapToGlobal(inside))});
    EXPECT_FALSE(w->isVisible());
}

}  // namespace
}  // namespace vx
