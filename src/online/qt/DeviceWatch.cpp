/*
 * Carries a poller through the loss of its serial device. Lost, asked before each poll step, stops
 * the poller's timer and starts this watch's look timer. Each Look then tries to reopen the link;
 * once it does, the shared image and poll state are reset before the poller restarts.
 */
#include "online/qt/DeviceWatch.h"

namespace vx {

TDeviceWatch::TDeviceWatch(QTimer& pollTimer, ModbusCalls& calls, DeviceImage& image,
                           PollState& state, QObject* parent)
    : QObject(parent), pollTimer_(pollTimer), calls_(calls), image_(image), state_(state) {
    timer_.setObjectName(QStringLiteral("DeviceWatch"));
    timer_.setInterval(DeviceLossWatch::kLookMs);
    connect(&timer_, &QTimer::timeout, this, &TDeviceWatch::Look);
}

void TDeviceWatch::Start(const LinkParameters& parameters) {
    timer_.stop();
    parameters_ = parameters;
    watch_.Start();
}

bool TDeviceWatch::Lost() {
    if (!calls_.DeviceGone()) return false;
    pollTimer_.stop();
    // When Lose returns false, the look timer is not restarted and nothing is emitted again, but
    // true is still returned so the poll step is skipped.
    if (!watch_.Lose()) return true;
    timer_.start();
    emit DeviceLost();
    watch_.TellOnce(parameters_.port);
    return true;
}

void TDeviceWatch::Look() {
    if (held_ && held_()) return;  // a write is on the line; the next look reopens
    bool watching = true;
    if (!watch_.LookAndReopen(calls_, parameters_, watching)) {
        if (!watching) timer_.stop();
        return;
    }
    timer_.stop();
    image_.ForgetReads();
    state_.Reset();
    pollTimer_.start();
    emit DeviceBack();
}

}  // namespace vx
