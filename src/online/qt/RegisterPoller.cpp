#include "online/qt/RegisterPoller.h"

#include <exception>

#include "model/LadderProgram.h"
#include "online/LinkTexts.h"
#include "online/RegisterPoll.h"
#include "platform/Language.h"
#include "platform/MessageBox.h"
#include "platform/SerialPortNames.h"

namespace vx {

TRegisterPoller::TRegisterPoller(QObject* parent, RegisterCalls& calls, DeviceImage& image,
                                 PollState& state)
    : QObject(parent), calls_(calls), image_(image), state_(state) {
    timer_.setObjectName(QStringLiteral("Timer1"));
    timer_.setInterval(10);
    connect(&timer_, &QTimer::timeout, this, &TRegisterPoller::Timer1Timer);
    watchTimer_.setObjectName(QStringLiteral("DeviceWatch"));
    watchTimer_.setInterval(DeviceLossWatch::kLookMs);
    connect(&watchTimer_, &QTimer::timeout, this, &TRegisterPoller::DeviceWatchTimer);
}

TRegisterPoller::~TRegisterPoller() {
    Stop();
}

bool TRegisterPoller::Start(int start, int count) {
    Stop();
    image_.ForgetReads();  // what an earlier link read is not this one's
    parameters_ = ToolLinkParameters();
    if (!calls_.Open(parameters_)) return false;
    linkOpen_ = true;
    watch_.Start();
    state_.Reset();
    SetWindow(start, count);
    timer_.start();
    return true;
}

void TRegisterPoller::Stop() {
    timer_.stop();
    watchTimer_.stop();
    if (!linkOpen_) return;
    linkOpen_ = false;
    calls_.Close();
}

void TRegisterPoller::SetWindow(int start, int count) {
    start_ = start;
    count_ = count;
}

bool TRegisterPoller::Write(const std::uint16_t* words, int address, int count) {
    if (!linkOpen_ || watch_.Gone()) return false;
    const bool running = timer_.isActive();
    timer_.stop();
    const bool ok = calls_.WriteWords(words, address, count, kRegisterWriteArea);
    if (running) timer_.start();
    return ok;
}

void TRegisterPoller::DeviceWatchTimer() {
    bool watching = true;
    if (!watch_.LookAndReopen(calls_, parameters_, watching)) {
        if (!watching) watchTimer_.stop();
        return;
    }
    watchTimer_.stop();
    image_.ForgetReads();
    state_.Reset();
    timer_.start();
    emit DeviceBack();
}

void TRegisterPoller::Timer1Timer() {
    if (calls_.DeviceGone()) {
        timer_.stop();
        if (!watch_.Lose()) return;
        watchTimer_.start();
        emit DeviceLost();
        watch_.TellOnce(parameters_.port);
        return;
    }
    RegisterPollResult result;
    try {
        result = RegisterPollTick(state_, start_, count_, image_, calls_);
    } catch (const std::exception&) {
        return;  // a failed tick ends quietly; the next one goes on
    }
    if (result.answered) emit Answered(QString::fromStdString(state_.spinner));
    if (result.gaveUp) emit GaveUp();
}

}  // namespace vx
