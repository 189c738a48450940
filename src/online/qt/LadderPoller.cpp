#include "online/qt/LadderPoller.h"

#include <exception>

#include "model/LadderProgram.h"
#include "online/LinkTexts.h"
#include "platform/Language.h"
#include "platform/MessageBox.h"
#include "platform/SerialPortNames.h"

namespace vx {

TLadderPoller::TLadderPoller(QObject* parent, DeviceImage& image, ModbusCalls& calls,
                             PollState& state)
    : QObject(parent), image_(image), calls_(calls), state_(state) {
    setObjectName(QStringLiteral("LadderPoller"));
    timer_.setObjectName(QStringLiteral("LadderStakeout"));
    timer_.setInterval(10);
    connect(&timer_, &QTimer::timeout, this, &TLadderPoller::LadderStakeoutTimer);
    watchTimer_.setObjectName(QStringLiteral("DeviceWatch"));
    watchTimer_.setInterval(DeviceLossWatch::kLookMs);
    connect(&watchTimer_, &QTimer::timeout, this, &TLadderPoller::DeviceWatchTimer);
}

TLadderPoller::~TLadderPoller() {
    Stop();
}

bool TLadderPoller::Start(const LinkParameters& parameters) {
    if (Enabled()) return true;
    image_.ForgetReads();  // what an earlier link read is not this one's
    if (!calls_.Open(parameters)) return false;
    state_.Reset();
    failureTold_ = false;
    parameters_ = parameters;
    watch_.Start();
    running_ = true;
    timer_.start();
    return true;
}

void TLadderPoller::Stop() {
    if (!Enabled()) return;
    running_ = false;
    timer_.stop();
    watchTimer_.stop();
    calls_.Close();
}

void TLadderPoller::LoseDevice() {
    timer_.stop();
    if (!watch_.Lose()) return;
    watchTimer_.start();
    emit DeviceLost();
    watch_.TellOnce(parameters_.port);
}

void TLadderPoller::DeviceWatchTimer() {
    if (held_) return;  // a write is on the line; the next look reopens
    bool watching = true;
    if (!watch_.LookAndReopen(calls_, parameters_, watching)) {
        if (!watching) watchTimer_.stop();
        return;
    }
    watchTimer_.stop();
    image_.ForgetReads();
    state_.Reset();
    failureTold_ = false;
    timer_.start();
    emit DeviceBack();
}

TLadderPoller::Hold::Hold(TLadderPoller* poller)
    : poller_(poller), running_(poller != nullptr && poller->Enabled()) {
    if (!running_) return;
    poller_->held_ = true;
    poller_->timer_.stop();
}

TLadderPoller::Hold::~Hold() {
    if (!running_) return;
    poller_->held_ = false;
    if (!poller_->DeviceGone()) poller_->timer_.start();
}

void TLadderPoller::SetScheme(ScanScheme scheme) {
    scheme_ = std::move(scheme);
    state_.pollStep = 0;
}

void TLadderPoller::LadderStakeoutTimer() {
    if (calls_.DeviceGone()) {
        LoseDevice();
        return;
    }
    TickResult result;
    try {
        result = LadderStakeoutTick(state_, scheme_, image_, calls_);
    } catch (const std::exception&) {
        return;  // a failed step ends quietly; the next one goes on
    }
    if (result.answered) {
        failureTold_ = false;
        emit Answered(QString::fromStdString(state_.spinner));
    }
    if (result.repaint) emit RepaintWanted();
    if (result.gaveUp && !failureTold_) {
        failureTold_ = true;
        emit LinkFailed();
    }
}

}  // namespace vx
