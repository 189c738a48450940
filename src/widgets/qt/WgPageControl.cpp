/*
 * Keeps an ordered list of tab sheets and mirrors the ones with a visible tab into the base
 * strip's tab list, so a tab index counts only those pages and PageOfTab maps it back. A selection
 * can come from the strip through CanChange and Change, or from code through SetActivePage. Both
 * paths end in ChangeActivePage, which shows the new page, hides the old one and carries the focus
 * across. While loading, a requested page is only stored; Loaded later picks it or
 * activePageDefault_, with finishingLoad_ set so no change events fire. Each docked control gets a
 * page of its own, found through the page's dockClient_, and presses or double clicks on its tab
 * drag it out or float it.
 */
#include "widgets/qt/WgPageControl.h"

#include <QFocusEvent>
#include <QMouseEvent>
#include <QShortcut>
#include <cstdio>

#include "platform/qt/AlignHost.h"
#include "platform/qt/DockDrag.h"
#include "platform/qt/Docking.h"

namespace vx {
namespace {

// The first control inside the page that takes the focus by Tab.
QWidget* FirstFocusable(QWidget* page) {
    // Walks the window's focus chain once around, starting after the page and stopping on the way
    // back to it or on a null link.
    for (QWidget* w = page->nextInFocusChain(); w && w != page; w = w->nextInFocusChain()) {
        // The chain runs through the whole window, so controls outside the page are passed over.
        if (!page->isAncestorOf(w)) continue;
        // isVisibleTo(page) ignores the page's own hidden state, so a first control is found even
        // before the page is shown.
        if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(page)) return w;
    }
    return nullptr;
}

// A widget takes the focus here only if it is enabled and visible inside a window that is itself
// shown; otherwise ChangeActivePage gives the focus to the page control.
bool CanFocus(QWidget* widget) {
    return widget->isEnabled() && widget->isVisibleTo(widget->window()) &&
           widget->window()->isVisible();
}

}  // namespace

TWgPageControl::TWgPageControl(QWidget* parent) : TWgCustomTabControl(parent) {
    // Keeps the current width and sets the height to 150.
    resize(width(), 150);
    auto* next = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Tab), this);
    // WidgetWithChildrenShortcut lets the key work while the focus is anywhere inside the control,
    // on its pages too.
    next->setContext(Qt::WidgetWithChildrenShortcut);
    connect(next, &QShortcut::activated, this, [this] { SelectNextPage(true); });
    // Shift turns Tab into Backtab. A key typed on X matches as Ctrl+Shift+Tab
    // only, a key event made in the program as Ctrl+Shift+Backtab only: the
    // one short-cut has both, and a press matches one of them.
    auto* previous = new QShortcut(this);
    previous->setKeys({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab),
                       QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab)});
    previous->setContext(Qt::WidgetWithChildrenShortcut);
    connect(previous, &QShortcut::activated, this, [this] { SelectNextPage(false); });
}

TWgPageControl::~TWgPageControl() {
    // The pages go with their parent; they are only detached here.
    for (TWgTabSheet* page : pages_)
        page->pageControl_ = nullptr;
    pages_.clear();
    activePage_ = nullptr;
}

// An index out of range gives nullptr; it does not throw as MovePage does.
TWgTabSheet* TWgPageControl::Pages(int index) const {
    return index >= 0 && index < PageCount() ? pages_[index] : nullptr;
}

TWgTabSheet* TWgPageControl::PageOfTab(int tabIndex) const {
    // A negative tab index means no tab, so no page can match it.
    if (tabIndex < 0) return nullptr;
    for (TWgTabSheet* page : pages_)
        if (page->TabIndex() == tabIndex) return page;
    return nullptr;
}

void TWgPageControl::InsertPage(TWgTabSheet* page) {
    // Appended last, so after the rebuild its tab comes after every other visible tab.
    pages_.push_back(page);
    page->pageControl_ = this;
    RebuildTabs();
}

void TWgPageControl::RemovePage(TWgTabSheet* page) {
    // The active page is deactivated and the selection cleared before the page leaves pages_, so
    // RebuildTabs never resyncs to a page that is going away.
    if (page == activePage_) {
        ChangeActivePage(nullptr);
        SetTabIndex(-1);
    }
    // Dropping these pointers keeps Loaded from showing a page that was removed.
    if (page == storedActivePage_) storedActivePage_ = nullptr;
    if (page == activePageDefault_) activePageDefault_ = nullptr;
    pages_.removeOne(page);
    RebuildTabs();
    page->pageControl_ = nullptr;
}

void TWgPageControl::MovePage(TWgTabSheet* page, int index) {
    const int last = PageCount() - 1;
    // With 3 pages, index 3 throws "3 is an invalid PageIndex value. PageIndex must be between 0
    // and 2". A page that is not listed, or is already in place, returns quietly after this check.
    if (index < 0 || index > last) {
        char message[128];
        std::snprintf(message, sizeof message,
                      "%d is an invalid PageIndex value. PageIndex must be between 0 and %d", index,
                      last);
        throw EWgTabControlError(message);
    }
    const int old = pages_.indexOf(page);
    if (old < 0 || old == index) return;
    pages_.move(old, index);
    RebuildTabs();
    // The handler gets page indexes, which count hidden-tab pages too, not tab indexes.
    if (OnTabOrderChange) OnTabOrderChange(old, index);
}

// Rebuilds the whole tab list in page order and skips hidden tabs. For pages A (visible), B
// (hidden) and C (visible), tab 0 is A and tab 1 is C, although C is page 2.
void TWgPageControl::RebuildTabs() {
    TWgTabDataList& tabs = EditTabs();
    tabs.Clear();
    for (const TWgTabSheet* page : pages_) {
        if (!page->tabVisible_) continue;
        TWgTabData& tab = tabs.Add();
        tab.Caption = page->Caption().toStdString();
        tab.Color = page->Color();
        tab.DisabledIndex = page->disabledIndex_;
        tab.Enabled = page->tabEnabled_;
        tab.Hint = page->hint_.toStdString();
        tab.ImageIndex = page->imageIndex_;
        tab.Visible = true;
    }
    // The selection follows the active page to its new tab position. If that page's tab is now
    // hidden, no tab stays selected while the page stays shown.
    if (activePage_) {
        const int t = activePage_->TabIndex();
        if (t < 0)
            SetTabIndex(-1);
        else if (t != TabIndex())
            SetTabIndexInternal(t);
    }
    TabsChanged();
}

bool TWgPageControl::CanChange(int newIndex) {
    // While Loaded runs, the base veto is skipped. When the change is allowed, the page switches
    // here, before the strip takes the new index.
    const bool allowed = finishingLoad_ || TWgCustomTabControl::CanChange(newIndex);
    if (allowed) ChangeActivePage(PageOfTab(newIndex));
    return allowed;
}

void TWgPageControl::Change() {
    // A selection the strip made itself shows its page too.
    TWgTabSheet* page = PageOfTab(TabIndex());
    if (page && page != activePage_) ChangeActivePage(page);
    // The base notification is held back until loading is finished.
    if (finishingLoad_) return;
    TWgCustomTabControl::Change();
}

void TWgPageControl::FirePageChange() {
    if (!finishingLoad_ && OnPageChange) OnPageChange();
}

// If the focus lay inside the old page, it is first pulled onto the old page itself. The focus
// then passes to the new page, or to the control when the page cannot take it. Last, a new page
// holding the focus hands it to its first Tab-focusable child.
void TWgPageControl::ChangeActivePage(TWgTabSheet* page) {
    if (page == activePage_) return;
    QWidget* form = window();
    QWidget* active = form->focusWidget();
    TWgTabSheet* old = activePage_;
    if (old && active && old->isAncestorOf(active)) {
        old->setFocus(Qt::OtherFocusReason);
        active = old;
    }
    if (page) {
        // Raised before it is shown, so it lies above the old page. The qualified call runs
        // QWidget's setVisible and not the sheet's own override.
        page->raise();
        page->QWidget::setVisible(true);
        if (old && active == old) {
            if (CanFocus(page))
                page->setFocus(Qt::OtherFocusReason);
            else
                setFocus(Qt::OtherFocusReason);
        }
    }
    // The old page hides only after the new one is visible and holds the focus, so the focus never
    // sits in a hidden widget.
    if (old) old->QWidget::setVisible(false);
    activePage_ = page;
    if (page && form->focusWidget() == page) {
        if (QWidget* first = FirstFocusable(page)) first->setFocus(Qt::TabFocusReason);
    }
}

void TWgPageControl::SetActivePage(TWgTabSheet* page) {
    if (page && page->pageControl_ != this) return;
    if (IsLoading()) {
        storedActivePage_ = page;
        return;
    }
    // Passing null gives t = -1: the active page is cleared, OnPageChange fires, and the strip is
    // then set to no tab.
    const int t = page ? page->TabIndex() : -1;
    if (t < 0) {
        if (page != activePage_) {
            ChangeActivePage(page);
            FirePageChange();
        }
    } else if (t == TabIndex() && page != activePage_) {
        // The tab is selected already; only its page was not shown.
        ChangeActivePage(page);
        FirePageChange();
        return;
    }
    // A page with a tab goes through the strip, and CanChange then switches the page.
    SetTabIndex(t);
}

int TWgPageControl::ActivePageIndex() const {
    // The position in pages_, where hidden-tab pages count too, so it can differ from the tab
    // index.
    return activePage_ ? static_cast<int>(pages_.indexOf(activePage_)) : -1;
}

void TWgPageControl::SetActivePageIndex(int index) {
    if (index >= 0 && index < PageCount())
        SetActivePage(pages_[index]);
    else
        SetTabIndex(-1);
}

void TWgPageControl::SetUseColoredTabs(bool value) {
    TWgCustomTabControl::SetUseColoredTabs(value);
    // With colored tabs off, every page takes the control's color, and the rebuild passes it to
    // the tabs.
    if (!value)
        for (TWgTabSheet* page : pages_)
            page->SetColor(Color());
    if (!value) RebuildTabs();
}

void TWgPageControl::ColorChanged() {
    TWgCustomTabControl::ColorChanged();
    // With colored tabs on, each page keeps its own color.
    if (UseColoredTabs()) return;
    for (TWgTabSheet* page : pages_)
        page->SetColor(Color());
    RebuildTabs();
}

void TWgPageControl::ShowControl(QWidget* child) {
    // A control brought into view shows the page it lies on.
    auto* page = qobject_cast<TWgTabSheet*>(child);
    if (page && page->pageControl_ == this) SetActivePage(page);
}

TWgTabSheet* TWgPageControl::FindNextPage(TWgTabSheet* current, bool forward,
                                          bool checkTabVisible) const {
    const int n = PageCount();
    if (n == 0) return nullptr;
    int start = static_cast<int>(pages_.indexOf(current));
    // If current is not in the list, the search starts just outside it. Forward starts at n-1, so
    // page 0 is checked first; backward starts at 0, so page n-1 is checked first.
    if (start < 0) start = forward ? n - 1 : 0;
    int i = start;
    for (int k = 0; k < n; ++k) {
        // Backward with 4 pages from index 1 gives (1 + 4 - 1) % 4 = 0. Adding n keeps the value
        // non-negative. The current page is reached only on the last step.
        i = forward ? (i + 1) % n : (i + n - 1) % n;
        if (!checkTabVisible || pages_[i]->tabVisible_) return pages_[i];
    }
    return nullptr;
}

void TWgPageControl::SelectNextPage(bool forward, bool checkTabVisible) {
    TWgTabSheet* page = FindNextPage(activePage_, forward, checkTabVisible);
    // A search that comes back to the active page changes nothing.
    if (page && page != activePage_) SetActivePage(page);
}

void TWgPageControl::HideAllTabs() {
    for (TWgTabSheet* page : pages_)
        page->SetTabVisible(false);
}

void TWgPageControl::ShowAllTabs() {
    for (TWgTabSheet* page : pages_)
        page->SetTabVisible(true);
}

bool TWgPageControl::PaintCardBackground(Canvas& canvas, int row, const TRect& rect) {
    // The base class paints first. Otherwise row 0 is filled with the active page's color, but
    // only while a tab is selected.
    if (TWgCustomTabControl::PaintCardBackground(canvas, row, rect)) return true;
    if (row != 0 || TabIndex() < 0 || !activePage_) return false;
    canvas.brush = {activePage_->Color(), BrushStyle::Solid};
    canvas.FillRect(rect);
    return true;
}

void TWgPageControl::CloseActiveTab() {
    if (!activePage_) return;
    const int old = TabIndex();
    delete activePage_;
    // The new selection is the tab before the closed one, clamped to 0. Closing tab 2 selects tab
    // 1; closing tab 0 selects tab 0.
    SetTabIndex(std::max(old - 1, 0));
}

void TWgPageControl::MoveActiveTab(int newIndex) {
    if (!activePage_) return;
    // The tab index becomes a page index through the page on that tab. With A, B (hidden) and C,
    // moving to tab 1 moves the page to index 2.
    if (TWgTabSheet* target = PageOfTab(newIndex)) activePage_->SetPageIndex(target->PageIndex());
}

bool TWgPageControl::KeepsNoSelection() const {
    // A page shown without its tab keeps no tab selected; after loading the
    // page to show decides.
    return finishingLoad_ || (activePage_ && !activePage_->tabVisible_);
}

void TWgPageControl::Loaded() {
    // Set first, so CanChange skips the veto and Change and FirePageChange stay silent while the
    // page is chosen.
    finishingLoad_ = true;
    Model().StoreTabIndex(-1);
    TWgCustomTabControl::Loaded();
    LayoutNow();
    TWgTabSheet* page = storedActivePage_;
    if (activePageDefault_ && activePageDefault_ != storedActivePage_) {
        // When activePageDefault_ wins, the stored page is hidden so only the chosen page shows.
        if (storedActivePage_) storedActivePage_->QWidget::setVisible(false);
        page = activePageDefault_;
    }
    storedActivePage_ = nullptr;
    SetActivePage(page);
    finishingLoad_ = false;
}

void TWgPageControl::focusInEvent(QFocusEvent* event) {
    TWgCustomTabControl::focusInEvent(event);
    // Without a visible tab the strip has nothing to select, so the focus goes straight into the
    // page, with the same reason.
    if (activePage_ && !activePage_->tabVisible_)
        if (QWidget* first = FirstFocusable(activePage_)) first->setFocus(event->reason());
}

// ---------------------------------------------------------------- docking

QString TWgPageControl::DockCaption(const QString& caption) {
    // "Files\nEdit" gives "Files"; a caption with no control character is returned whole.
    for (int i = 0; i < caption.size(); ++i)
        if (caption[i].category() == QChar::Other_Control) return caption.left(i);
    return caption;
}

TWgTabSheet* TWgPageControl::DockPageOf(const TCustomControl& client) const {
    // The match is by the control's address.
    for (TWgTabSheet* page : pages_)
        if (page->dockClient_ == &client) return page;
    return nullptr;
}

TCustomControl* TWgPageControl::DockClientOf(const TWgTabSheet* page) const {
    // A page of another page control gives nullptr.
    return page && page->pageControl_ == this ? page->dockClient_.data() : nullptr;
}

bool TWgPageControl::HoldsDockClient(const TCustomControl& client) const {
    const TWgTabSheet* page = DockPageOf(client);
    // A control that code has moved out of its page no longer counts as held, even while its page
    // is still listed.
    return page && client.parentWidget() == page;
}

bool TWgPageControl::DockOver(TCustomControl&, TPoint, TDockPlace& place) {
    // Every drop is accepted: the target is a new page at the end, over the whole child area.
    place.index = PageCount();
    place.rect = ChildArea();
    return true;
}

void TWgPageControl::DockDrop(TCustomControl& client, const TDockPlace&) {
    if (TWgTabSheet* page = DockPageOf(client)) {
        // Dropped on its own page again: a hidden control shows, and with
        // it its tab, which is selected.
        client.show();
        SetActivePage(page);
        return;
    }
    auto* page = new TWgTabSheet(this);
    page->SetCaption(DockCaption(client.Caption()));
    page->dockClient_ = &client;
    client.setParent(page);
    // The control fills its new page.
    SetWidgetAlign(&client, TAlign::alClient);
    client.show();
    page->SetTabVisible(true);
    SetActivePage(page);
}

void TWgPageControl::UndockClient(TCustomControl& client) {
    TWgTabSheet* page = DockPageOf(client);
    if (!page) return;
    // Cleared first, so DockPageOf no longer finds this page during the rest of the teardown.
    page->dockClient_ = nullptr;
    // The control leaves its page (unless code moved it out already) before
    // the page goes.
    if (client.parentWidget() == page) client.setParent(nullptr);
    // Another page is selected before this one is deleted, so a page stays shown when there is
    // one.
    if (page == activePage_) SelectNextPage(true);
    delete page;
}

void TWgPageControl::DockClientChanged(TCustomControl& client, TDockNotice notice) {
    TWgTabSheet* page = DockPageOf(client);
    if (!page) return;
    // A caption notice only retitles the tab; any other notice makes the tab's visibility follow
    // the control's hidden state.
    if (notice == TDockNotice::dnCaption) {
        page->SetCaption(DockCaption(client.Caption()));
        return;
    }
    page->SetTabVisible(!client.isHidden());
    // A hidden control leaves its page empty: the next page shows instead.
    if (client.isHidden() && page == activePage_) SelectNextPage(true);
}

void TWgPageControl::mousePressEvent(QMouseEvent* event) {
    // The base class handles the press first. Then a left press on the tab of a docked page starts
    // a dock drag from the global position, but only on a dock site.
    TWgCustomTabControl::mousePressEvent(event);
    if (!DockSite() || event->button() != Qt::LeftButton) return;
    const QPoint at = event->position().toPoint();
    if (TCustomControl* client = DockClientOf(PageOfTab(TabAt({at.x(), at.y()}))))
        client->BeginDockDrag(event->globalPosition().toPoint());
}

void TWgPageControl::mouseMoveEvent(QMouseEvent* event) {
    // A press that may drag a docked control out drags no tab.
    if (TDockDrag* drag = TDockDrag::Current();
        drag && drag->Client() && DockPageOf(*drag->Client())) {
        event->accept();
        return;
    }
    TWgCustomTabControl::mouseMoveEvent(event);
}

void TWgPageControl::mouseDoubleClickEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    // Only a left double click on a docked page's tab, on a dock site with DblClickUndocks set,
    // floats the control. Anything else goes to the base class.
    TCustomControl* client = DockSite() && dblClickUndocks_ && event->button() == Qt::LeftButton
                                 ? DockClientOf(PageOfTab(TabAt({at.x(), at.y()})))
                                 : nullptr;
    if (!client) {
        TWgCustomTabControl::mouseDoubleClickEvent(event);
        return;
    }
    event->accept();
    // Ends the dock drag that the first press of the double click began.
    if (TDockDrag* drag = TDockDrag::Current()) drag->Finish(false);
    // It floats where it lay, at its own size.
    const QSize frame = TFloatingDockWindow::FrameSize(
        client->UndockWidth() > 0 ? client->UndockWidth() : client->width(),
        client->UndockHeight() > 0 ? client->UndockHeight() : client->height());
    // The origin moves up and left by the border and caption height, so the float window's client
    // area covers the control's current screen position.
    const QPoint origin =
        client->mapToGlobal(QPoint(0, 0)) -
        QPoint(TFloatingDockWindow::kBorder,
               TFloatingDockWindow::kBorder + TFloatingDockWindow::kCaptionHeight);
    client->ManualFloat(QRect(origin, frame));
}

}  // namespace vx
