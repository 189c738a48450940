/*
 * Drives one serial port through a SerialLink and a poll timer from the TimerSet. The setters
 * store line properties and, while the port is open, push them to the device again through
 * ApplyPortSettings. OpenPort opens the device, configures it and starts the timer. Each tick runs
 * Poll, which appends the bytes it reads to the public accumulator, passes them to the receive
 * handler, and stops the timer and reports a failure on a read error. SendBlock writes with a
 * sliding time-out. ClosePort drops DTR and RTS before closing.
 */
#include "updater/Qel_ComDrv.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/DeviceLoss.h"
#include "platform/SerialPortNames.h"

namespace vx {

int BaudOf(TComPortBaudRate speed) {
    // Indexed by the enum's order, so br115200 (index 12) gives 115200.
    static constexpr int kRates[] = {110,   300,   600,   1200,  2400,  4800,  9600,
                                     14400, 19200, 38400, 56000, 57600, 115200};
    const int index = static_cast<int>(speed);
    // An out-of-range value, such as a cast 13, falls back to 9600 baud.
    return index >= 0 && index < static_cast<int>(std::size(kRates)) ? kRates[index] : 9600;
}

TQelCommDriver::TQelCommDriver(SerialLink& link, TimerSet& timers)
    : link_(link), timers_(timers), readBuffer_(inBufSize_) {
    // Only created here; the timer first runs in OpenPort and is removed in the destructor after
    // the port closes.
    pollTimer_ = timers_.Add([this] { Poll(); });
}

TQelCommDriver::~TQelCommDriver() {
    ClosePort();
    timers_.Remove(pollTimer_);
}

void TQelCommDriver::SetComPort(TComPortNumber port) {
    if (!IsPortOpen()) comPort_ = port;
}

bool TQelCommDriver::ReapplyIfOpen() {
    return IsPortOpen() && ApplyPortSettings();
}

void TQelCommDriver::SetComPortSpeed(TComPortBaudRate speed) {
    speed_ = speed;
    ReapplyIfOpen();
}

void TQelCommDriver::SetComPortDataBits(TComPortDataBits bits) {
    dataBits_ = bits;
    ReapplyIfOpen();
}

void TQelCommDriver::SetComPortStopBits(TComPortStopBits bits) {
    stopBits_ = bits;
    ReapplyIfOpen();
}

void TQelCommDriver::SetComPortParity(TComPortParity parity) {
    parity_ = parity;
    ReapplyIfOpen();
}

void TQelCommDriver::SetComPortHwHandshaking(TComPortHwHandshaking handshaking) {
    hwHandshaking_ = handshaking;
    ReapplyIfOpen();
}

void TQelCommDriver::SetComPortSwHandshaking(TComPortSwHandshaking handshaking) {
    swHandshaking_ = handshaking;
    ReapplyIfOpen();
}

void TQelCommDriver::SetComPortInBufSize(std::uint16_t size) {
    if (IsPortOpen()) return;
    inBufSize_ = size;
    // Resizing only while closed keeps the poll's read buffer fixed for the life of an open port.
    readBuffer_.assign(size, 0);
}

void TQelCommDriver::SetComPortPollingDelay(std::uint16_t ms) {
    if (ms == pollingDelay_) return;
    pollingDelay_ = ms;
    if (IsPortOpen()) timers_.Start(pollTimer_, Millis(pollingDelay_));
}

LineSettings TQelCommDriver::CurrentSettings() const {
    LineSettings s;
    s.baud = BaudOf(speed_);
    // The enum order maps to 5 to 8 bits: db8BITS is 3, so 3 + 5 = 8.
    s.dataBits = static_cast<int>(dataBits_) + 5;
    static constexpr LineParity kParities[] = {LineParity::None, LineParity::Odd, LineParity::Even,
                                               LineParity::Mark, LineParity::Space};
    // The table follows the enum order, so ptEVEN (2) selects LineParity::Even.
    s.parity = kParities[static_cast<int>(parity_)];
    static constexpr LineStopBits kStops[] = {LineStopBits::One, LineStopBits::OneAndHalf,
                                              LineStopBits::Two};
    s.stopBits = kStops[static_cast<int>(stopBits_)];
    s.rtsCts = hwHandshaking_ == hhRTSCTS;
    s.xonXoff = swHandshaking_ == shXONXOFF;
    return s;
}

PortOpenError TQelCommDriver::OpenPort() {
    if (IsPortOpen()) return {};
    const std::string device = SerialPortPath(static_cast<int>(comPort_));
    // Recorded before the open, so Device() names the file even when the open is refused.
    device_ = device;
    if (PortOpenError refused = link_.Open(device); !refused) return refused;
    if (!ApplyPortSettings()) {
        // Saved before Close, which may overwrite errno.
        const int error = errno;
        link_.Close();
        return PortFailure(PortOpenKind::Settings, device, error);
    }
    // DeviceGone counts a missing file as a loss only when the file was there at open.
    deviceFileAtOpen_ = DevicePathPresent(device);
    timers_.Start(pollTimer_, Millis(pollingDelay_));
    return {};
}

void TQelCommDriver::ClosePort() {
    if (!IsPortOpen()) return;
    timers_.Stop(pollTimer_);
    link_.SetLine(ModemLine::Dtr, false);
    link_.SetLine(ModemLine::Rts, false);
    link_.Close();
}

bool TQelCommDriver::DeviceGone() const {
    return IsPortOpen() &&
           (link_.DeviceGone() || (deviceFileAtOpen_ && !DevicePathPresent(device_)));
}

bool TQelCommDriver::ApplyPortSettings() {
    if (!IsPortOpen()) return false;
    const LineSettings settings = CurrentSettings();
    if (!link_.Configure(settings)) return false;
    // Opening a terminal raises DTR and RTS; a serial port here starts with
    // the lines as the settings say, so the controller's reset and boot-mode
    // lines only move when the session moves them.
    link_.SetLine(ModemLine::Dtr, enableDtrOnOpen_);
    if (!settings.rtsCts) link_.SetLine(ModemLine::Rts, false);
    link_.Purge(true, true);
    return true;
}

void TQelCommDriver::PurgeBuffers(bool receive, bool transmit) {
    if (IsPortOpen()) link_.Purge(receive, transmit);
}

std::int16_t TQelCommDriver::OutputFreeBytes() const {
    if (!IsPortOpen()) return -1;
    // For example, 512 minus 600 queued gives -88, which SendBlock treats as no room.
    return static_cast<std::int16_t>(static_cast<int>(outBufSize_) - link_.OutputQueued());
}

std::int32_t TQelCommDriver::SendBlock(const void* data, std::size_t count) {
    if (!IsPortOpen()) return 0;
    Clock& clock = timers_.GetClock();
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    std::size_t sent = 0;
    Clock::TimePoint deadline = clock.Now() + Millis(outputTimeout_);
    while (sent < count) {
        if (OutputFreeBytes() <= 0) {
            // The result is minus the bytes already written: 100 of 300 gives -100, and 0 written
            // gives 0, the same as a closed port.
            if (clock.Now() >= deadline) return -static_cast<std::int32_t>(sent);
            // While the queue is full, it waits at most 1 ms, then checks again.
            clock.SleepUntil(std::min(deadline, clock.Now() + Millis(1)));
            continue;
        }
        long n = link_.Write(bytes + sent, count - sent, deadline);
        if (n < 0) return -static_cast<std::int32_t>(sent);  // the device failed
        if (n == 0) {
            if (clock.Now() >= deadline) return -static_cast<std::int32_t>(sent);
            continue;
        }
        sent += static_cast<std::size_t>(n);
        // The deadline is renewed after each write that moved bytes, so OutputTimeout bounds a
        // stall, not the whole block.
        deadline = clock.Now() + Millis(outputTimeout_);
    }
    return static_cast<std::int32_t>(sent);
}

bool TQelCommDriver::SetDTRLine(bool raised) {
    return IsPortOpen() && link_.SetLine(ModemLine::Dtr, raised);
}

bool TQelCommDriver::SetRTSLine(bool raised) {
    return IsPortOpen() && link_.SetLine(ModemLine::Rts, raised);
}

void TQelCommDriver::Poll() {
    if (!IsPortOpen()) return;
    // With an input size of 4096, one poll still reads at most 1024 bytes.
    const std::size_t most = std::min<std::size_t>(readBuffer_.size(), kAccumulatorSize);
    if (most == 0) return;
    long n = link_.Read(readBuffer_.data(), most, timers_.GetClock().Now());
    if (n < 0) {
        // The timer stops before the handler runs, so one failure is reported once.
        timers_.Stop(pollTimer_);
        if (onLineFailure_) onLineFailure_(*this);
        return;
    }
    if (n == 0) return;
    const auto count = static_cast<std::size_t>(n);
    // At most 1023 bytes are kept. With 1000 held and 30 read, the count restarts at 0, the older
    // bytes are dropped, and the 30 land at index 0.
    if (ReceivedCount + count > kAccumulatorSize - 1) ReceivedCount = 0;
    std::memcpy(ReceivedBytes.data() + ReceivedCount, readBuffer_.data(), count);
    ReceivedCount = static_cast<std::uint16_t>(ReceivedCount + count);
    // The handler gets only this read's bytes, not the accumulator.
    if (onReceiveData_) onReceiveData_(*this, readBuffer_.data(), count);
}

}  // namespace vx
