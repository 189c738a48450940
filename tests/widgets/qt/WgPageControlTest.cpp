// Pages of a page control: which page shows for which tab, hidden tabs,
// order, colours, closing, loading, the focus moving into the shown page,
// and the misuse that is refused.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>
#include <string>
#include <vector>

#include "TabTestWindow.h"
#include "platform/LoadingScope.h"
#include "support/QtWait.h"

namespace vx {
namespace {

using test::kStateWaitMs;
using test::TabTestWindow;

// Tests how a page control picks, shows, orders, closes and loads its pages, using a TabTestWindow
// that builds one page per caption given. This helper returns true only when the given page is the
// one visible in the control and every other page is hidden; an index outside the pages makes it
// demand that none be shown. Several tests handle a page whose tab is hidden, where the tab index
// (-1, or moved down by one) and the page index stop matching. The focus and key tests show the
// window and wait until it is active and the target has focus, because key events go to the
// focused widget. Changes the control refuses are checked by catching EWgTabControlError and
// comparing its message.
bool OnlyShown(const TabTestWindow& w, int page) {
    for (int i = 0; i < w.pages->PageCount(); ++i)
        if (w.Page(i)->isVisibleTo(w.pages) != (i == page)) return false;
    return true;
}

TEST(WgPageControlTest, EachVisibleTabShowsItsPageAndOnlyThatOne) {
    TabTestWindow w({"A", "B", "C"});
    w.pages->SetActivePageIndex(2);
    EXPECT_EQ(w.pages->TabIndex(), 2);
    EXPECT_TRUE(OnlyShown(w, 2));
    EXPECT_EQ(w.pages->TabCount(), 3);
    EXPECT_EQ(w.Page(1)->TabIndex(), 1);
    // 7 is past the three pages, so no tab is selected.
    w.pages->SetActivePageIndex(7);
    EXPECT_EQ(w.pages->TabIndex(), -1) << "an index outside the pages selects no tab";
    // The page sits 1 pixel in from the card's left and top, and 2 pixels in from its right and
    // bottom: on a 100-wide card it would be 97 wide from left + 1.
    const TRect client = w.pages->CardRect(0);
    EXPECT_EQ(w.Page(2)->geometry(),
              QRect(client.left + 1, client.top + 1, client.Width() - 3, client.Height() - 3))
        << "the page fills the card inside its frame and shadow";
}

TEST(WgPageControlTest, APageWhoseTabIsHiddenStaysShownWithNoTabSelected) {
    TabTestWindow w({"A", "B", "C"});
    w.pages->SetActivePageIndex(1);
    std::vector<std::string> log;
    // Records OnChange so the test can show that hiding the shown page's tab fires no change.
    w.pages->OnChange = [&] { log.push_back("change"); };
    w.Page(1)->SetTabVisible(false);
    // A page whose tab is hidden has no tab index, and the tab count drops from 3 to 2.
    EXPECT_EQ(w.Page(1)->TabIndex(), -1);
    EXPECT_EQ(w.pages->TabCount(), 2);
    EXPECT_EQ(w.pages->TabIndex(), -1);
    EXPECT_EQ(w.pages->ActivePage(), w.Page(1));
    // Laying out and painting do not pick another tab, whose page would then
    // replace the shown one.
    w.pages->LayoutNow();
    (void)w.pages->PaintedImage();
    EXPECT_EQ(w.pages->TabIndex(), -1);
    EXPECT_EQ(w.pages->ActivePage(), w.Page(1));
    EXPECT_TRUE(OnlyShown(w, 1));
    EXPECT_TRUE(log.empty());
    // Showing the tab again selects it for its page.
    w.Page(1)->SetTabVisible(true);
    EXPECT_EQ(w.pages->TabIndex(), 1);
}

TEST(WgPageControlTest, HidingTheTabBeforeTheActivePageLowersItsIndexOnly) {
    TabTestWindow w({"A", "B", "C"});
    w.pages->SetActivePageIndex(2);
    // Hiding an earlier tab only renumbers the tabs: the shown page keeps its place and its tab
    // index drops from 2 to 1.
    w.Page(0)->SetTabVisible(false);
    EXPECT_EQ(w.pages->TabIndex(), 1);
    EXPECT_EQ(w.pages->ActivePage(), w.Page(2));
    EXPECT_TRUE(OnlyShown(w, 2));
}

TEST(WgPageControlTest, PageIndexMovesThePageAndRefusesPlacesOutsideThePages) {
    TabTestWindow w({"A", "B", "C"});
    std::vector<std::pair<int, int>> moves;
    w.pages->OnTabOrderChange = [&](int from, int to) { moves.push_back({from, to}); };
    TWgTabSheet* a = w.Page(0);
    // Moving page A from index 0 to index 2 shifts B and C down, and OnTabOrderChange reports the
    // move once as (0, 2).
    a->SetPageIndex(2);
    EXPECT_EQ(w.Page(2), a);
    EXPECT_EQ(moves, (std::vector<std::pair<int, int>>{{0, 2}}));
    // 3 is one past the last page and -1 is below the first; each is refused with a message naming
    // the range 0 to 2.
    for (int bad : {3, -1}) {
        try {
            a->SetPageIndex(bad);
            ADD_FAILURE() << bad << " accepted";
        } catch (const EWgTabControlError& e) {
            EXPECT_EQ(std::string(e.what()), std::to_string(bad) +
                                                 " is an invalid PageIndex value. PageIndex "
                                                 "must be between 0 and 2");
        }
        // After a refused move, A keeps its place and B stays first.
        EXPECT_EQ(a->PageIndex(), 2);
        EXPECT_EQ(w.Page(0)->Caption(), QStringLiteral("B"));
    }
    // Refused moves add nothing to the recorded moves.
    EXPECT_EQ(moves.size(), 1u);
}

TEST(WgPageControlTest, APagesVisiblePropertyCannotBeSet) {
    TabTestWindow w({"A"});
    try {
        // The change is refused even when the value asked for is true.
        w.Page(0)->SetVisible(true);
        ADD_FAILURE() << "accepted";
    } catch (const EWgTabControlError& e) {
        EXPECT_STREQ(e.what(), "You cannot change the Visible property of a page");
    }
}

TEST(WgPageControlTest, ARefusedChangeKeepsTheOldPageShown) {
    TabTestWindow w({"A", "B", "C"});
    w.pages->SetActivePageIndex(0);
    // The handler says no to every change, so asking for page 2 leaves page 0 shown and its tab
    // selected.
    w.pages->OnChanging = [](int, bool& allow) { allow = false; };
    w.pages->SetActivePageIndex(2);
    EXPECT_EQ(w.pages->TabIndex(), 0);
    EXPECT_TRUE(OnlyShown(w, 0));
}

TEST(WgPageControlTest, CtrlTabWrapsToTheFirstPageWithAVisibleTab) {
    // A's tab is hidden. The keys are typed to the focused widget: an edit
    // on the shown page, or one outside the page control.
    TabTestWindow w({"A", "B", "C", "D"});
    QLineEdit* edits[4];
    for (int i = 0; i < 4; ++i)
        edits[i] = new QLineEdit(w.Page(i));
    auto* outside = new QLineEdit(w.window.get());
    // With A's tab hidden, the page cycle skips page 0 in both directions.
    w.Page(0)->SetTabVisible(false);
    w.Show();
    // Keys only reach the edits once the window is active, so the test waits for that before
    // typing.
    QApplication::setActiveWindow(w.window.get());
    VX_WAIT_TRUE(QApplication::activeWindow() == w.window.get(), kStateWaitMs);
    // Ctrl+Shift+Tab as Qt makes it (Backtab) and as a key typed on X
    // matches (Tab).
    constexpr auto kCtrl = Qt::ControlModifier;
    constexpr auto kCtrlShift = Qt::ControlModifier | Qt::ShiftModifier;
    const struct {
        int from;
        bool inside;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int to;
    } rows[] = {
        {3, true, Qt::Key_Tab, kCtrl, 1},           // wraps past the hidden tab
        {1, true, Qt::Key_Backtab, kCtrlShift, 3},  // back, wrapping past it
        {2, true, Qt::Key_Backtab, kCtrlShift, 1},  // back, not forward
        {2, true, Qt::Key_Tab, kCtrlShift, 1},      // back, one page
        {1, true, Qt::Key_Tab, kCtrlShift, 3},      // back, wrapping
        {2, false, Qt::Key_Tab, kCtrl, 2},          // outside the control nothing happens
        {2, false, Qt::Key_Backtab, kCtrlShift, 2}, {2, false, Qt::Key_Tab, kCtrlShift, 2},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(
            testing::Message()
            << row.from << " "
            << QKeySequence(QKeyCombination(row.modifiers, row.key)).toString().toStdString() << " "
            << (row.inside ? "inside" : "outside"));
        // The starting page is shown before focusing, so the edit on it can take the focus.
        w.pages->SetActivePageIndex(row.from);
        QWidget* typed = row.inside ? edits[row.from] : outside;
        typed->setFocus();
        VX_WAIT_TRUE(typed->hasFocus(), kStateWaitMs);
        // The key goes to whichever widget really has the focus, the same way a real key press
        // would reach it.
        QTest::keyClick(QApplication::focusWidget(), row.key, row.modifiers);
        EXPECT_EQ(w.pages->ActivePage(), w.Page(row.to));
    }
}

TEST(WgPageControlTest, TheFocusMovesIntoTheNewPagesFirstControl) {
    TabTestWindow w({"A", "B"});
    auto* first = new QLineEdit(w.Page(0));
    auto* second = new QLineEdit(w.Page(1));
    // second sits lower than third but was created first, and it is second that gets the focus, so
    // the order of creation counts here and not the position.
    second->move(0, 30);
    auto* third = new QLineEdit(w.Page(1));
    third->move(0, 0);
    w.Show();
    w.pages->SetActivePageIndex(0);
    QApplication::setActiveWindow(w.window.get());
    VX_WAIT_TRUE(QApplication::activeWindow() == w.window.get(), kStateWaitMs);
    first->setFocus();
    VX_WAIT_TRUE(first->hasFocus(), kStateWaitMs);
    w.ClickTab(1);
    EXPECT_EQ(w.pages->ActivePage(), w.Page(1));
    VX_WAIT_TRUE(second->hasFocus(), kStateWaitMs);  // first in the tab order
    // A click on the selected tab gives the tab strip the focus.
    w.ClickTab(1);
    VX_WAIT_TRUE(w.pages->hasFocus(), kStateWaitMs);
    // Focus on the strip stays there when another page is shown.
    w.ClickTab(0);
    // Checked at once with no wait: the strip already has the focus and keeps it when another page
    // is shown.
    EXPECT_TRUE(w.pages->hasFocus());
    // Tabbing into the page control while its page has no tab passes the
    // focus on into the page.
    auto* outside = new QLineEdit(w.window.get());
    // Created after the window was shown, so it has to be shown by hand.
    outside->show();
    w.pages->SetActivePageIndex(1);
    // The shown page now has no tab, so a Tab key coming into the control passes the focus on into
    // that page.
    w.Page(1)->SetTabVisible(false);
    outside->setFocus();
    VX_WAIT_TRUE(outside->hasFocus(), kStateWaitMs);
    QTest::keyClick(outside, Qt::Key_Tab);
    VX_WAIT_TRUE(second->hasFocus(), kStateWaitMs);
}

TEST(WgPageControlTest, ClosingTheFirstPageSelectsTheNewFirstPage) {
    TabTestWindow w({"A", "B", "C"});
    w.pages->SetActivePageIndex(0);
    // The handler allows the close, so CloseQueryAndClose removes the shown page A.
    w.pages->OnClose = [](bool& allow) { allow = true; };
    w.pages->CloseQueryAndClose();
    ASSERT_EQ(w.pages->PageCount(), 2);
    EXPECT_EQ(w.pages->ActivePage()->Caption(), QStringLiteral("B"));
    EXPECT_EQ(w.pages->TabIndex(), 0);
    EXPECT_TRUE(OnlyShown(w, 0));
}

TEST(WgPageControlTest, DestroyingAPageTakesItOutOfThePageControl) {
    TabTestWindow w({"A", "B", "C"});
    w.pages->SetActivePageIndex(2);
    // Deleting a page is enough to take it out of the control. The shown page C stays shown, and
    // its tab index drops from 2 to 1.
    delete w.Page(0);
    EXPECT_EQ(w.pages->PageCount(), 2);
    EXPECT_EQ(w.pages->TabIndex(), 1);
    EXPECT_EQ(w.pages->ActivePage()->Caption(), QStringLiteral("C"));
}

TEST(WgPageControlTest, AfterLoadingTheDefaultPageShowsWithoutEvents) {
    QWidget window;
    std::vector<std::string> log;
    TWgPageControl* pages = nullptr;
    TWgTabSheet* a = nullptr;
    TWgTabSheet* c = nullptr;
    {
        // While the scope is alive, setting the active page is only stored. When the scope ends,
        // the default page set after it (c) is the one shown.
        TLoadingScope loading;
        pages = new TWgPageControl(&window);
        pages->OnChange = [&] { log.push_back("change"); };
        pages->OnChanging = [&](int, bool&) { log.push_back("changing"); };
        pages->OnPageChange = [&] { log.push_back("page change"); };
        a = new TWgTabSheet(pages);
        new TWgTabSheet(pages);
        c = new TWgTabSheet(pages);
        pages->SetActivePage(a);
        pages->SetActivePageDefault(c);
        // Nothing is shown yet, because loading has not ended.
        EXPECT_EQ(pages->ActivePage(), nullptr) << "stored until loading ends";
    }
    EXPECT_EQ(pages->ActivePage(), c);
    EXPECT_EQ(pages->TabIndex(), 2);
    EXPECT_TRUE(c->isVisibleTo(pages));
    EXPECT_FALSE(a->isVisibleTo(pages));
    // No handler ran while loading ended.
    EXPECT_TRUE(log.empty());
    // The first change after loading fires changing, then change, then page change, in that order.
    pages->SetActivePage(a);
    EXPECT_EQ(log, (std::vector<std::string>{"changing", "change", "page change"}));
}

TEST(WgPageControlTest, PageColoursColourTheTabsUntilTurnedOff) {
    TabTestWindow w({"A", "B"});
    EXPECT_FALSE(w.pages->UseColoredTabs());
    // Giving a page a colour turns on coloured tabs by itself, and that page's tab takes the
    // colour.
    w.Page(1)->SetColor(clYellow);
    EXPECT_TRUE(w.pages->UseColoredTabs());
    EXPECT_EQ(w.pages->Tabs().Items(1).Color, clYellow);
    // Turning coloured tabs off gives every page the control's colour. After that, a new control
    // colour reaches the pages and their tabs too.
    w.pages->SetUseColoredTabs(false);
    EXPECT_EQ(w.Page(1)->Color(), w.pages->Color()) << "every page takes the control's colour";
    w.pages->SetColor(clAqua);
    EXPECT_EQ(w.Page(0)->Color(), clAqua);
    EXPECT_EQ(w.pages->Tabs().Items(0).Color, clAqua);
}

TEST(WgPageControlTest, AllTabsHideAndShowAroundTheShownPage) {
    TabTestWindow w({"A", "B", "C"});
    w.pages->SetActivePageIndex(1);
    // Hiding every tab leaves the shown page in place and shows it with no tab selected.
    w.pages->HideAllTabs();
    EXPECT_EQ(w.pages->TabCount(), 0);
    EXPECT_EQ(w.pages->TabIndex(), -1);
    EXPECT_EQ(w.pages->ActivePage(), w.Page(1));
    EXPECT_TRUE(OnlyShown(w, 1));
    // Without tabs only the unchecked search finds a next page.
    EXPECT_EQ(w.pages->FindNextPage(w.Page(1), true, true), nullptr);
    EXPECT_EQ(w.pages->FindNextPage(w.Page(1), true, false), w.Page(2));
    EXPECT_EQ(w.pages->FindNextPage(nullptr, false, false), w.Page(2));
    w.pages->ShowAllTabs();
    EXPECT_EQ(w.pages->TabCount(), 3);
    // Showing the tabs again selects the shown page's tab, which is 1.
    EXPECT_EQ(w.pages->TabIndex(), 1);
}

TEST(WgPageControlTest, ShowingAControlOnAPageShowsThatPage) {
    TabTestWindow w({"A", "B", "C"});
    w.pages->SetActivePageIndex(0);
    // The control's direct parent is a plain widget, not the page, so showing it must look up past
    // that parent to find the page.
    auto* holder = new QWidget(w.Page(2));  // a plain widget between
    auto* control = new TCustomControl(holder);
    control->hide();
    // Showing a control that sits on a page that is not shown brings that page to the front.
    control->Show();
    EXPECT_EQ(w.pages->ActivePage(), w.Page(2));
    EXPECT_EQ(w.pages->TabIndex(), 2);
    EXPECT_TRUE(control->isVisibleTo(w.pages));
    // Also a page without a tab.
    w.Page(1)->SetTabVisible(false);
    (new TCustomControl(w.Page(1)))->Show();
    EXPECT_EQ(w.pages->ActivePage(), w.Page(1));
    EXPECT_EQ(w.pages->TabIndex(), -1);
}

TEST(WgPageControlTest, ShownAndHiddenPagesAreTold) {
    TabTestWindow w({"A", "B"});
    int shown = 0;
    int hidden = 0;
    w.Page(1)->OnShow = [&] { ++shown; };
    w.Page(0)->OnHide = [&] { ++hidden; };
    // The window is shown first, so the page switches below cause each page to be shown or hidden.
    w.Show();
    w.pages->SetActivePageIndex(0);
    w.pages->SetActivePageIndex(1);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(hidden, 1);
}

}  // namespace
}  // namespace vx
