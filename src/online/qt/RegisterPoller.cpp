/*
 * Runs a fast register poll over one window of D registers. Start stops any earlier run, clears
 * the image's reads, opens the link and hands the same parameters to the device watch. Each 10 ms
 * tick then calls RegisterPollTick with the shared poll state, image and calls. The watch is given
 * the same timer and relays DeviceLost and DeviceBack; while it reports the device lost, ticks do
 * nothing.
 */
#include "online/qt/RegisterPoller.h"

#include <exception>

#include "online/RegisterPoll.h"

namespace vx {

TRegisterPoller::TRegisterPoller(QObject* parent, RegisterCalls& calls, DeviceImage& image,
                                 PollState& state)
    : QObject(parent),
      calls_(calls),
      image_(image),
      state_(state),
      watch_(timer_, calls, image, state) {
    timer_.setObjectName(QStringLiteral("Timer1"));
    timer_.setInterval(10);
    connect(&timer_, &QTimer::timeout, this, &TRegisterPoller::Timer1Timer);
    connect(&watch_, &TDeviceWatch::DeviceLost, this, &TRegisterPoller::DeviceLost);
    connect(&watch_, &TDeviceWatch::DeviceBack, this, &TRegisterPoller::DeviceBack);
}

TRegisterPoller::~TRegisterPoller() {
    Stop();
}

bool TRegisterPoller::Start(int start, int count) {
    // Stop comes first so that a second Start closes the earlier link before a new one is opened.
    Stop();
    image_.ForgetReads();  // what an earlier link read is not this one's
    const LinkParameters parameters = ToolLinkParameters();
    if (!calls_.Open(parameters)) return false;
    linkOpen_ = true;
    watch_.Start(parameters);
    state_.Reset();
    SetWindow(start, count);
    timer_.start();
    return true;
}

void TRegisterPoller::Stop() {
    timer_.stop();
    watch_.Stop();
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
    // The running state is remembered so that a write made while polling was stopped leaves it
    // stopped afterwards.
    const bool running = timer_.isActive();
    timer_.stop();
    const bool ok = calls_.WriteWords(words, address, count, kRegisterWriteArea);
    if (running) timer_.start();
    return ok;
}

void TRegisterPoller::Timer1Timer() {
    if (watch_.Lost()) return;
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
