// The main window's panes of the widget family: the project tree's size
// panel on the left (a page control whose project tab holds the tree), the
// compile-message pane at the bottom of the grid,
// the title bars of the message and mnemonic panes, their read-only texts
// (which keep the keys they act on and those that would edit them while
// focused), and the balloon hints
// that every tool tip of the program shows as; the status bar's panels.
#include <QAction>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QPainter>
#include <QStatusBar>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <numeric>
#include <utility>
#include <vector>

#include "editor/StatusPanels.h"
#include "editor/qt/Main.h"
#include "platform/LoadingScope.h"
#include "platform/qt/AlignHost.h"
#include "platform/qt/ProgramText.h"
#include "widgets/qt/WgBHints.h"
#include "widgets/qt/WgPageControl.h"
#include "widgets/qt/WgSplit.h"

namespace vx {
namespace {

constexpr TColor kSidePanelColor = 16116960;
constexpr TColor kSidePanelStop = 14731181;
constexpr int kSidePanelWidth = 180;
constexpr int kMessagePaneHeight = 118;
constexpr int kTitleBarHeight = 16;

// A status panel: its text is cut short with "…" at the panel's edge, never
// drawn beyond it, and a long text does not widen the panel by itself (the
// row decides its width).
class StatusPanel : public QLabel {
  public:
    using QLabel::QLabel;
    QSize minimumSizeHint() const override { return {0, QLabel::minimumSizeHint().height()}; }
    // The width that shows the whole text (the text's width in fractions of a
    // pixel, rounded up, as the cutting measures it).
    int TextWidth() const {
        const auto advance = QFontMetricsF(font()).horizontalAdvance(text());
        return static_cast<int>(std::ceil(advance)) + width() - contentsRect().width();
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const QRect room = contentsRect();
        painter.setPen(palette().color(foregroundRole()));
        painter.drawText(room, Qt::AlignLeft | Qt::AlignVCenter,
                         fontMetrics().elidedText(text(), Qt::ElideRight, room.width()));
    }
};

// The row of the seven panels, placed by StatusPanelPlaces at every width and
// whenever a panel's text changes (a new text asks its parent for a layout),
// so that the port and state panels fit what they tell.
class StatusPanelRow : public QWidget {
  public:
    explicit StatusPanelRow(QWidget* parent) : QWidget(parent) {
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        for (StatusPanel*& panel : panels)
            panel = new StatusPanel(this);
    }
    std::array<StatusPanel*, kStatusPanelCount> panels{};

    QSize sizeHint() const override {
        return {std::accumulate(kStatusPanelWidths.begin(), kStatusPanelWidths.end(), 0),
                panels[0]->sizeHint().height()};
    }
    QSize minimumSizeHint() const override { return {0, panels[0]->sizeHint().height()}; }

  protected:
    void resizeEvent(QResizeEvent*) override { PlacePanels(); }
    bool event(QEvent* event) override {
        if (event->type() == QEvent::LayoutRequest) PlacePanels();
        return QWidget::event(event);
    }

  private:
    void PlacePanels() {
        const auto places = StatusPanelPlaces(width(), panels[kPortPanel]->TextWidth(),
                                              panels[kStatePanel]->TextWidth());
        for (std::size_t i = 0; i < places.size(); ++i)
            panels[i]->setGeometry(places[i].left, 0, places[i].width, height());
    }
};

// The keys a read-only text pane acts on: copy, select all and the caret's
// moves and selections.
constexpr QKeySequence::StandardKey kTextPaneKeys[] = {
    QKeySequence::Copy,
    QKeySequence::SelectAll,
    QKeySequence::MoveToNextChar,
    QKeySequence::MoveToPreviousChar,
    QKeySequence::MoveToNextWord,
    QKeySequence::MoveToPreviousWord,
    QKeySequence::MoveToNextLine,
    QKeySequence::MoveToPreviousLine,
    QKeySequence::MoveToNextPage,
    QKeySequence::MoveToPreviousPage,
    QKeySequence::MoveToStartOfLine,
    QKeySequence::MoveToEndOfLine,
    QKeySequence::MoveToStartOfBlock,
    QKeySequence::MoveToEndOfBlock,
    QKeySequence::MoveToStartOfDocument,
    QKeySequence::MoveToEndOfDocument,
    QKeySequence::SelectNextChar,
    QKeySequence::SelectPreviousChar,
    QKeySequence::SelectNextWord,
    QKeySequence::SelectPreviousWord,
    QKeySequence::SelectNextLine,
    QKeySequence::SelectPreviousLine,
    QKeySequence::SelectNextPage,
    QKeySequence::SelectPreviousPage,
    QKeySequence::SelectStartOfLine,
    QKeySequence::SelectEndOfLine,
    QKeySequence::SelectStartOfBlock,
    QKeySequence::SelectEndOfBlock,
    QKeySequence::SelectStartOfDocument,
    QKeySequence::SelectEndOfDocument,
};

// The items of a text box's pop-up that act as one of those keys.
constexpr std::pair<const char*, QKeySequence::StandardKey> kTextPaneItemKeys[] = {
    {"edit-copy", QKeySequence::Copy},
    {"select-all", QKeySequence::SelectAll},
};

// The keys a text box edits its text with, in the platform's forms, besides
// every form of Delete and Backspace: a read-only pane does nothing with them.
constexpr QKeySequence::StandardKey kTextEditKeys[] = {
    QKeySequence::Cut,
    QKeySequence::Paste,
    QKeySequence::Delete,
    QKeySequence::DeleteStartOfWord,
    QKeySequence::DeleteEndOfWord,
    QKeySequence::DeleteEndOfLine,
    QKeySequence::DeleteCompleteLine,
    QKeySequence::Undo,
    QKeySequence::Redo,
};

// The window's commands that change the ladder or its clipboard file. Their
// keys typed in a pane are the pane's too, in whatever form the platform's
// text boxes know them (Ctrl+Y is no redo key of X's).
constexpr const char* kLadderEditItems[] = {"UndoItem", "RedoItem", "cutX", "copyC", "affixV",
                                            "N48",      "D3",       "D4",   "i3"};

// A focused text pane keeps the keys it acts on from the window's short-cuts:
// Ctrl+C copies the pane's selection to the desktop clipboard, not rungs to
// the ladder's clipboard file; Ctrl+Ins copies too rather than inserting a
// column; Ctrl+Home and Ctrl+End go to the top and end of the text, not of
// the ladder. The keys that would edit the text (cut, paste, delete, undo,
// redo) it takes and does nothing with, as a read-only text box does: the
// user reading the pane never edits the ladder unseen. The other keys stay
// the window's.
class TextPaneKeys : public QObject {
  public:
    TextPaneKeys(QObject* parent, std::vector<QAction*> ladderItems)
        : QObject(parent), ladderItems_(std::move(ladderItems)) {}

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        const bool actsOn = std::any_of(std::begin(kTextPaneKeys), std::end(kTextPaneKeys),
                                        [key](auto known) { return key->matches(known); });
        if (event->type() == QEvent::ShortcutOverride) {
            if (!actsOn && !EditsText(*key)) return false;
            key->accept();  // the pane's, not a short-cut's
            return true;
        }
        // A key the pane acts on goes on to it; one that would edit ends here.
        if (actsOn || !EditsText(*key)) return false;
        key->accept();
        return true;
    }

  private:
    bool EditsText(const QKeyEvent& key) const {
        if (key.key() == Qt::Key_Delete || key.key() == Qt::Key_Backspace) return true;
        for (QKeySequence::StandardKey edit : kTextEditKeys) {
            if (key.matches(edit)) return true;
        }
        const QKeySequence typed(
            QKeyCombination(key.modifiers() & ~Qt::KeypadModifier, Qt::Key(key.key())));
        for (const QAction* item : ladderItems_) {
            if (item->shortcuts().contains(typed)) return true;
        }
        return false;
    }

    std::vector<QAction*> ladderItems_;
};

}  // namespace

void TMainFrm::BuildStatusBar() {
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar1"));
    auto* row = new StatusPanelRow(bar);
    bar->addWidget(row, 1);
    for (int i = 0; i < kStatusPanelCount; ++i)
        statusPanels_[static_cast<std::size_t>(i)] = row->panels[static_cast<std::size_t>(i)];
}

void TMainFrm::ShowStatus(int panel, std::function<QString()> text) {
    const auto i = static_cast<std::size_t>(panel);
    statusPanels_[i]->setText(text ? text() : QString());
    statusTexts_[i] = std::move(text);
}

void TMainFrm::ShowStatus(int panel, const char* chinese, const char* english) {
    ShowStatus(panel,
               [this, chinese, english] { return QString::fromStdString(Tr(chinese, english)); });
}

void TMainFrm::ShowReady() {
    readyCountdown_ = 0;
    ShowStatus(1, " 就绪", " Ready");
}

void TMainFrm::RefreshStatusPanels() {
    for (std::size_t i = 0; i < statusTexts_.size(); ++i) {
        if (statusTexts_[i]) statusPanels_[i]->setText(statusTexts_[i]());
    }
}

TWgSizePanel* TMainFrm::BuildSidePanel(QWidget* parent) {
    auto* panel = new TWgSizePanel(parent);
    panel->setObjectName(QStringLiteral("WgSizePanel2"));
    panel->SetColor(kSidePanelColor);
    panel->SetHotSpotColor(kSidePanelColor);
    panel->SetFlatColor(clActiveCaption);
    panel->SetGradientColorStyle(TWgGradientColorStyle::gcsMSOffice);
    panel->SetGradientColorStart(clSkyBlue);
    panel->SetGradientColorStop(kSidePanelStop);
    panel->SetHotSpotFrameColor(kSidePanelStop);
    panel->SetGradientDirection(TGradientDirection::gdHorizontalBox);
    panel->SetHotSpotVisible(true);
    panel->SetHotSpotHighlight(clBlue);
    panel->SetSizeBarWidth(7);
    panel->SetBounds(0, 0, kSidePanelWidth, parent->height());

    // The project tab over the tree, in the room the bar leaves; the pane
    // may be collapsed to its bar. Set up as a stored window is read.
    {
        TLoadingScope loading;
        auto* pages = new TWgPageControl(panel);
        pages->setObjectName(QStringLiteral("WgPageControl1"));
        pages->SetAlign(TAlign::alClient);
        pages->SetAlignTabs(true);
        pages->SetAllowTabDragging(true);
        pages->SetBoldCurrentTab(true);
        pages->SetFixedDimension(18);
        tabSheet1_ = new TWgTabSheet(pages);
        tabSheet1_->setObjectName(QStringLiteral("TabSheet1"));
        MarkProgramText(tabSheet1_);  // the project's model and version
        auto* treePanel = new TWgSizePanel(tabSheet1_);
        treePanel->setObjectName(QStringLiteral("WgSizePanel3"));
        treePanel->SetAlign(TAlign::alClient);
        treeView1_ = new QTreeWidget(treePanel);
        treeView1_->setObjectName(QStringLiteral("TreeView1"));
        treeView1_->setHeaderHidden(true);
        // Node names show whole, in either language: a narrow pane scrolls.
        treeView1_->setTextElideMode(Qt::ElideNone);
        treeView1_->header()->setStretchLastSection(false);
        treeView1_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
        SetWidgetAlign(treeView1_, TAlign::alClient);
        pages->SetActivePage(tabSheet1_);
    }
    panel->hide();
    return panel;
}

TWgSizePanel* TMainFrm::BuildMessagePane(QWidget* parent) {
    auto* pane = new TWgSizePanel(parent);
    pane->setObjectName(QStringLiteral("WgSizePanel1"));
    pane->SetAlign(TAlign::alBottom);
    pane->SetHotSpotVisible(true);
    pane->SetHotSpotHighlight(clBlue);
    pane->SetSizeBarWidth(7);
    pane->SetVisualStyle(TWgVisualStyle::vsGradient);
    pane->SetBounds(0, 0, parent->width(), kMessagePaneHeight);
    TWgPanel* title = BuildTitleBar(pane, "WgPanel1", "高级语言编译信息");
    title->SetAlign(TAlign::alTop);
    memo2_ = BuildTextPane(pane, "Memo2");
    SetWidgetAlign(memo2_, TAlign::alClient);
    pane->hide();
    return pane;
}

QPlainTextEdit* TMainFrm::BuildTextPane(QWidget* parent, const char* name) {
    auto* pane = new QPlainTextEdit(parent);
    pane->setObjectName(QString::fromUtf8(name));
    pane->setReadOnly(true);
    // Read only, but the caret goes through the text and selects it from
    // the keyboard too, as in any read-only text box.
    pane->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    std::vector<QAction*> ladderItems;
    for (const char* item : kLadderEditItems)
        ladderItems.push_back(Item(item));
    pane->installEventFilter(new TextPaneKeys(pane, std::move(ladderItems)));
    // The text box's own pop-up, opened without holding the window up. Qt
    // leaves out the key of an item whose key the window also has (Ctrl+C):
    // the pane's key works here, so its item shows it.
    pane->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(pane, &QWidget::customContextMenuRequested, pane, [pane](const QPoint& at) {
        QMenu* menu = pane->createStandardContextMenu();
        menu->setAttribute(Qt::WA_DeleteOnClose);
        for (QAction* item : menu->actions()) {
            for (const auto& [name, key] : kTextPaneItemKeys) {
                if (item->objectName() == QLatin1String(name) &&
                    !item->text().contains(QLatin1Char('\t'))) {
                    item->setText(item->text() + QLatin1Char('\t') +
                                  QKeySequence(key).toString(QKeySequence::NativeText));
                }
            }
        }
        menu->popup(pane->viewport()->mapToGlobal(at));
    });
    return pane;
}

TWgPanel* TMainFrm::BuildTitleBar(QWidget* parent, const char* name, const char* caption) {
    auto* title = new TWgPanel(parent);
    title->setObjectName(QString::fromUtf8(name));
    title->SetCaption(QString::fromUtf8(caption));
    title->setFixedHeight(kTitleBarHeight);
    title->SetBorderOuter(TFrameStyle::fsFlat);
    title->SetBorderSides({TSide::sdBottom});
    title->SetFlatColor(RGBColor(150, 150, 160));
    title->SetGradientColorStop(RGBColor(240, 230, 180));
    title->SetVisualStyle(TWgVisualStyle::vsGradient);
    title->SetAlignment(TAlignment::taLeftJustify);
    title->SetTextMargin(4);
    title->SetWordWrap(false);
    return title;
}

void TMainFrm::BuildBalloonHints() {
    auto* hints = new TWgBalloonHints(this);
    hints->setObjectName(QStringLiteral("WgBalloonHints1"));
    hints->SetColor(RGBColor(255, 255, 70));
    hints->SetFrameColor(cl3DDkShadow);
    hints->SetCenterThreshold(0);
    hints->Bitmaps().transparentColor = clOlive;
    CanvasFont font;
    font.name = "MS Sans Serif";
    font.size = 10;  // 13 pixels high
    font.color = clInfoText;
    hints->SetFont(font);
}

}  // namespace vx
