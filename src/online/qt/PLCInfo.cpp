/*
 * Drives the controller information dialog as a two-step exchange. RePLCInfo resets the captions,
 * opens the link, records the identity read in the shared poll state and sends it. The 100 ms
 * timer then asks the register calls on each tick whether the words have arrived. Either the
 * answer fills the labels and caption and the dialog opens, or the tick limit ends the wait with a
 * message. Both paths close the link through CloseLink, which acts only while linkOpen_ is set.
 */
#include "online/qt/PLCInfo.h"

#include <QLabel>

#include "model/LadderProgram.h"
#include "online/LinkTexts.h"
#include "online/PlcIdentity.h"
#include "platform/MessageBox.h"
#include "platform/qt/ProgramText.h"

namespace vx {
namespace {

// Builds one 220-by-20 answer label at x 40; the three labels sit at y 20, 48 and 76, 28 pixels
// apart in the 120-pixel-high dialog.
QLabel* Line(QWidget* parent, const char* name, int y) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromUtf8(name));
    label->setGeometry(40, y, 220, 20);
    return label;
}

}  // namespace

TPLCInfoFrm::TPLCInfoFrm(QWidget* parent, RegisterCalls& calls, DeviceImage& image,
                         PollState& state)
    : QDialog(parent), calls_(calls), image_(image), state_(state) {
    setObjectName(QStringLiteral("PLCInfoFrm"));
    setWindowTitle(QStringLiteral("PLC信息"));
    setFixedSize(300, 120);
    label1_ = Line(this, "Label1", 20);
    label2_ = Line(this, "Label2", 48);
    label3_ = Line(this, "Label3", 76);
    for (QLabel* label : {label1_, label2_, label3_})
        MarkProgramText(label);  // the controller's answers
    label1_->setText(QString::fromUtf8(kFactoryYearCaption));
    label2_->setText(QString::fromUtf8(kFactoryMonthCaption));
    label3_->setText(QString::fromUtf8(kFirmwareCaption));

    timer_.setObjectName(QStringLiteral("Timer1"));
    timer_.setInterval(100);
    connect(&timer_, &QTimer::timeout, this, &TPLCInfoFrm::Timer1Timer);
}

TPLCInfoFrm::~TPLCInfoFrm() {
    timer_.stop();
    CloseLink();
}

void TPLCInfoFrm::RePLCInfo() {
    if (timer_.isActive()) return;  // the identity is on its way
    const PlcInfoTexts bare = BareInfoTexts(chinese_);
    label1_->setText(QString::fromStdString(bare.year));
    label2_->setText(QString::fromStdString(bare.month));
    label3_->setText(QString::fromStdString(bare.version));
    if (!calls_.Open(ToolLinkParameters())) {
        if (!calls_.OpenFailureTold()) {
            ShowMessage(
                {kProductTitle, LinkFailedText(chinese_), MsgIcon::Information, MsgButtons::Ok});
        }
        return;
    }
    linkOpen_ = true;
    // The poll state is reset and loaded with the identity read's kind, start, count and area
    // before the read goes out, so it describes the request in flight; answerReady and retryCount
    // are cleared for the timer to count from.
    state_.Reset();
    state_.kind = DeviceKind::D;
    state_.start = kIdentityRegister;
    state_.count = kIdentityWords;
    state_.areaCode = kRegisterReadArea;
    calls_.ReadWords(kIdentityRegister, kIdentityWords, kRegisterReadArea);
    state_.answerReady = false;
    state_.retryCount = 0;
    timer_.start();
}

void TPLCInfoFrm::Timer1Timer() {
    // The counter rises before the check, so with a limit of N the wait ends on the Nth tick,
    // about N times 100 ms after the read was sent.
    state_.retryCount += 1;
    if (state_.retryCount >= kIdentityTickLimit) {
        timer_.stop();  // before the message box, which runs its own event loop
        CloseLink();
        ShowMessage(
            {kProductTitle, LinkFailedText(chinese_), MsgIcon::Information, MsgButtons::Ok});
        return;
    }
    const std::span<std::uint16_t> words =
        image_.WordSpan(DeviceKind::D, kIdentityRegister, kIdentityWords);
    // False means the answer has not come yet; the timer keeps running and the next tick asks
    // again.
    if (!calls_.RetakeWords(words.data(), kIdentityWords)) return;
    timer_.stop();
    state_.answerReady = true;
    const PlcInfoTexts texts = InfoTexts(IdentityOfWords(words), chinese_);
    label1_->setText(QString::fromStdString(texts.year));
    label2_->setText(QString::fromStdString(texts.month));
    label3_->setText(QString::fromStdString(texts.version));
    setWindowTitle(QString::fromStdString(texts.caption));
    // The link is closed before open(), which returns at once, so no link is held while the dialog
    // waits on the user.
    CloseLink();
    open();  // modal over the main window
}

// Called from the destructor, the tick limit and the answer path; the flag makes repeated calls
// close the link only once, and never when the open failed.
void TPLCInfoFrm::CloseLink() {
    if (!linkOpen_) return;
    linkOpen_ = false;
    calls_.Close();
}

}  // namespace vx
