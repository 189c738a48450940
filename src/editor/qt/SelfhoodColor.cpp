/*
 * A fixed-size modal dialog that edits a set of ladder colours: one framed label per entry of
 * kColourPanels sits in a three-column grid next to an OK button. Execute copies the caller's set
 * into colours_, paints every panel from it, runs the dialog and hands the edited copy back only
 * on accept. A left-button release on a panel reaches eventFilter, which calls PanelClick.
 * PanelClick opens the shared colour chooser on that panel's colour member, picked through the
 * pointer-to-member in kColourPanels, and writes the choice back and repaints only when the
 * chooser is accepted.
 */
#include "editor/qt/SelfhoodColor.h"

#include <QColorDialog>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>

#include "platform/Colors.h"
#include "platform/paint/Canvas.h"
#include "styling/skin/qt/FlatSkin.h"

namespace vx {
namespace {

constexpr int kTop = 80;
// Panel i goes to row i / 3 and column i % 3; with five panels, indexes 3 and 4 take row 1,
// columns 0 and 1, which leaves row 1, column 2 for the OK button.
constexpr int kColumnsOfPanels = 3;

}  // namespace

TSelfhoodColorFrm::TSelfhoodColorFrm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QStringLiteral("SelfhoodColorFrm"));
    setWindowTitle(QStringLiteral("梯形图颜色配置"));
    setModal(true);

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->setSpacing(8);
    // Every panel gets the same minimum width: the pixel width of this caption text plus 24.
    const int panelWidth = fontMetrics().horizontalAdvance(QStringLiteral("块注释颜色")) + 24;
    for (std::size_t i = 0; i < kColourPanels.size(); ++i) {
        auto* panel = new QLabel(QString::fromUtf8(kColourPanels[i].caption), this);
        panel->setObjectName(QString::fromUtf8(kColourPanels[i].name));
        panel->setAlignment(Qt::AlignCenter);
        panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
        panel->setAutoFillBackground(true);
        panel->setMinimumSize(panelWidth, 32);
        panel->setCursor(Qt::PointingHandCursor);
        // QLabel has no click signal, so the dialog filters the label's events to turn mouse
        // releases into panel clicks.
        panel->installEventFilter(this);
        // panels_[i] must match kColourPanels[i], because PanelClick and Paint use one index for
        // both.
        panels_[i] = panel;
        const int at = static_cast<int>(i);
        layout->addWidget(panel, at / kColumnsOfPanels, at % kColumnsOfPanels);
    }
    bitBtn1_ = new QPushButton(QStringLiteral("确认(&Y)"), this);
    bitBtn1_->setObjectName(QStringLiteral("BitBtn1"));
    bitBtn1_->setDefault(true);
    bitBtn1_->setMinimumHeight(32);
    connect(bitBtn1_, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(bitBtn1_, 1, 2);

    // The chooser starts with 16 empty custom colours.
    colorDialog1_ = new QColorDialog(this);
    colorDialog1_->setObjectName(QStringLiteral("ColorDialog1"));
    colorDialog1_->setOption(QColorDialog::DontUseNativeDialog);
    // setCustomColor is static, so this resets the custom colours of every QColorDialog in the
    // application, each time this dialog is built.
    for (int i = 0; i < QColorDialog::customCount(); ++i)
        QColorDialog::setCustomColor(i, QColor(Qt::white));

    const QSize hint = sizeHint();
    // The size is fixed, but it is never smaller than the layout's own size hint.
    setFixedSize(std::max(hint.width(), 301), std::max(hint.height(), 117));
    skin_ = TFlatSkin::ForDialog(this);

    // Made centred across the screen, its top edge 80 pixels down; later
    // showings find it where it was left.
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect s = screen->geometry();
        move(s.left() + (s.width() - width()) / 2, s.top() + kTop);
    }
}

// The dialog edits its own copy of the colours, so Cancel or closing the window leaves the
// caller's set untouched.
std::optional<LadderColourSet> TSelfhoodColorFrm::Execute(const LadderColourSet& colours) {
    colours_ = colours;
    for (std::size_t i = 0; i < panels_.size(); ++i)
        Paint(static_cast<int>(i));
    if (exec() != QDialog::Accepted) return std::nullopt;
    return colours_;
}

// Only a left-button release over one of the panels is consumed. Other buttons, other events and
// other watched objects go on to QDialog.
bool TSelfhoodColorFrm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        for (std::size_t i = 0; i < panels_.size(); ++i) {
            if (watched == panels_[i]) {
                PanelClick(static_cast<int>(i));
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TSelfhoodColorFrm::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange)
        colorDialog1_->setWindowTitle(QColorDialog::tr("Select Color"));
    QDialog::changeEvent(event);
}

void TSelfhoodColorFrm::PanelClick(int index) {
    // This is a reference into colours_, so the assignment below edits the dialog's working set
    // directly.
    ColorValue& colour = colours_.*kColourPanels[static_cast<std::size_t>(index)].colour;
    colorDialog1_->setCurrentColor(ToQColor(colour));
    // If the chooser is cancelled, the colour is not changed and the panel is not repainted.
    if (colorDialog1_->exec() != QDialog::Accepted) return;
    colour = ToTColor(colorDialog1_->selectedColor());
    Paint(index);
}

void TSelfhoodColorFrm::Paint(int index) {
    QLabel* panel = panels_[static_cast<std::size_t>(index)];
    const ColorValue colour = colours_.*kColourPanels[static_cast<std::size_t>(index)].colour;
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, ToQColor(colour));
    // The caption colour is white or black, as CaptionInWhite decides for this background, so the
    // text stays readable.
    palette.setColor(QPalette::WindowText, CaptionInWhite(colour) ? Qt::white : Qt::black);
    panel->setPalette(palette);
}

}  // namespace vx
