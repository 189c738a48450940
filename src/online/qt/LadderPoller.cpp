/*
 * Drives ladder monitoring from a 10 ms timer. Start opens the link and resets the shared poll
 * state, and each tick asks the device watch first, then runs one LadderStakeoutTick. Hold pauses
 * the timer around a write. The watch is built on this same timer_, image and state, so it stops
 * and restarts the very timer this class starts.
 */
#include "online/qt/LadderPoller.h"

#include <exception>

namespace vx {

TLadderPoller::TLadderPoller(QObject* parent, DeviceImage& image, ModbusCalls& calls,
                             PollState& state)
    : QObject(parent),
      image_(image),
      calls_(calls),
      state_(state),
      watch_(timer_, calls, image, state) {
    setObjectName(QStringLiteral("LadderPoller"));
    timer_.setObjectName(QStringLiteral("LadderStakeout"));
    timer_.setInterval(10);
    connect(&timer_, &QTimer::timeout, this, &TLadderPoller::LadderStakeoutTimer);
    // While a write is on the line the watch does not reopen the link.
    watch_.SetHeld([this] { return held_; });
    connect(&watch_, &TDeviceWatch::DeviceLost, this, &TLadderPoller::DeviceLost);
    // A fresh link may tell its first unanswered read again.
    connect(&watch_, &TDeviceWatch::DeviceBack, this, [this] { failureTold_ = false; });
    connect(&watch_, &TDeviceWatch::DeviceBack, this, &TLadderPoller::DeviceBack);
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
    watch_.Start(parameters);
    running_ = true;
    timer_.start();
    return true;
}

void TLadderPoller::Stop() {
    if (!Enabled()) return;
    running_ = false;
    timer_.stop();
    watch_.Stop();
    calls_.Close();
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
    // A device lost during the hold leaves the restart to the watch, which starts timer_ once the
    // device is back.
    if (!poller_->DeviceGone()) poller_->timer_.start();
}

void TLadderPoller::SetScheme(ScanScheme scheme) {
    scheme_ = std::move(scheme);
    state_.pollStep = 0;
}

void TLadderPoller::LadderStakeoutTimer() {
    // A true Lost means the watch has already stopped timer_, so this step reads nothing.
    if (watch_.Lost()) return;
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
    // failureTold_ limits LinkFailed to one emission until an answer or a DeviceBack clears it.
    if (result.gaveUp && !failureTold_) {
        failureTold_ = true;
        emit LinkFailed();
    }
}

}  // namespace vx
