/*
 * Runs a BootChip on the master side of a pseudo-terminal from its own thread. The thread polls
 * the master and the port's open events, feeds each byte the host sends to the chip, and writes
 * the chip's answers back, paced by byteTime when that is set. The mutex guards the chip and
 * received_ between this thread and callers, and pacing sleeps happen with it released. The thread
 * ends when stop_ is set by the destructor or CloseLine.
 */
#include "controller/PtyChip.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace vx::controller {

using SteadyClock = std::chrono::steady_clock;

std::chrono::nanoseconds ByteTime8E1(int baud) {
    if (baud <= 0) return std::chrono::nanoseconds(0);
    // Start, eight data bits, parity and stop make 11 bits, so at 115200 baud 11e9 / 115200 gives
    // 95486 ns; a rate of 0 or less gives 0, an unpaced line.
    return std::chrono::nanoseconds(11LL * 1000000000LL / baud);
}

PtyChip::PtyChip(ChipProfile profile, PtyOptions options)
    : chip_(std::move(profile)), options_(options) {
    Start();
}

PtyChip::PtyChip(BootChip chip, PtyOptions options) : chip_(std::move(chip)), options_(options) {
    Start();
}

void PtyChip::Start() {
    // The chip sees a host come and go by the master's hang-up, and every
    // open by the port's events.
    if (!port_.Open()) return;
    path_ = port_.Path();
    thread_ = std::thread([this] { Run(); });
}

PtyChip::~PtyChip() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
}

void PtyChip::SetReset(bool held) {
    std::lock_guard lock(mutex_);
    chip_.SetReset(held);
}

void PtyChip::SetBoot0(bool high) {
    std::lock_guard lock(mutex_);
    chip_.SetBoot0(high);
}

std::vector<std::uint8_t> PtyChip::Received() const {
    std::lock_guard lock(mutex_);
    return received_;
}

void PtyChip::ClearReceived() {
    std::lock_guard lock(mutex_);
    received_.clear();
}

void PtyChip::HangUp() {
    hangUpNow_ = true;
    // The chip's thread closes the line between two polls of it, and ends.
    if (thread_.joinable()) thread_.join();
}

void PtyChip::Run() {
    std::uint8_t buffer[4096];
    while (!stop_) {
        if (hangUpNow_) {
            std::lock_guard lock(mutex_);
            CloseLine();
            return;
        }
        // What the chip sent by itself (noise after a reset by the pins).
        std::vector<std::uint8_t> pending;
        {
            std::lock_guard lock(mutex_);
            pending = chip_.TakeOutput();
        }
        if (!pending.empty()) SendOut(pending, SteadyClock::now());

        pollfd fds[2] = {{port_.Master(), POLLIN, 0}, {port_.Events(), POLLIN, 0}};
        // The 2 ms timeout brings the loop back to check stop_, hangUpNow_ and the chip's own
        // output; without an events descriptor only the master is polled.
        int ready = poll(fds, port_.Events() >= 0 ? 2 : 1, 2);
        if (ready < 0 && errno != EINTR) break;
        if (ready < 0) continue;
        const pollfd& p = fds[0];
        // A host opened the port: the adapter resets the board before the
        // host's first byte is read.
        if (port_.Events() >= 0 && (fds[1].revents & POLLIN) != 0) HostOpenedAgain();
        const bool hangUp = (p.revents & POLLHUP) != 0;
        // A master that is not hung up means a host has the slave open; the first pass that sees
        // this counts the open and restarts both pacing clocks from now.
        if (!hangUp && !hostOpen_) {
            hostOpen_ = true;
            ++hostOpens_;
            lastArrival_ = lastDeparture_ = SteadyClock::now();
            if (options_.resetOnHostOpen) {
                std::lock_guard lock(mutex_);
                chip_.Boot();
            }
        }
        if (p.revents & POLLIN) {
            ssize_t n = read(port_.Master(), buffer, sizeof buffer);
            if (n > 0) Feed(buffer, static_cast<std::size_t>(n));
            // After data, the hang-up check is skipped and the loop polls again at once.
            if (n > 0) continue;
        }
        if (hangUp) {
            hostOpen_ = false;
            // A hung-up master makes poll return at once, so this pause keeps the loop from
            // spinning until a host opens the port.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
}

void PtyChip::CloseLine() {
    port_.Close();
    stop_ = true;
}

void PtyChip::HostOpenedAgain() {
    const bool opened = port_.TakeOpens();
    if (!opened || !options_.resetOnHostOpen) return;
    std::lock_guard lock(mutex_);
    chip_.Boot();
}

void PtyChip::Feed(const std::uint8_t* bytes, std::size_t count) {
    const auto readAt = SteadyClock::now();
    for (std::size_t i = 0; i < count; ++i) {
        // A byte has arrived one byte time after the line was free for it.
        const auto arrival = std::max(lastArrival_, readAt) + options_.byteTime;
        lastArrival_ = arrival;
        std::vector<std::uint8_t> stray;
        std::vector<std::uint8_t> answer;
        {
            std::lock_guard lock(mutex_);
            received_.push_back(bytes[i]);
            if (hangUpAfter_ != 0 && received_.size() >= hangUpAfter_) {
                // The byte that reaches the limit is recorded but never given to the chip, so it
                // gets no answer.
                CloseLine();
                return;
            }
            chip_.Receive(bytes[i]);
            stray = chip_.TakeStrayOutput();
            answer = chip_.TakeOutput();
        }
        if (!stray.empty()) SendOut(stray, arrival);
        if (!answer.empty()) SendOut(answer, arrival + options_.answerDelay);
    }
}

void PtyChip::SendOut(const std::vector<std::uint8_t>& bytes, SteadyClock::time_point earliest) {
    if (options_.byteTime.count() == 0) {
        std::this_thread::sleep_until(earliest);
        std::size_t done = 0;
        while (done < bytes.size()) {
            ssize_t n = write(port_.Master(), bytes.data() + done, bytes.size() - done);
            if (n <= 0) return;  // nobody listens, or the host does not read: lost on the line
            done += static_cast<std::size_t>(n);
        }
        return;
    }
    for (std::uint8_t byte : bytes) {
        // Each byte leaves one byte time after the previous one or after earliest, whichever is
        // later, so answers sent back to back queue on the line.
        const auto departure = std::max(lastDeparture_, earliest) + options_.byteTime;
        lastDeparture_ = departure;
        std::this_thread::sleep_until(departure);
        if (write(port_.Master(), &byte, 1) != 1) return;
    }
}

}  // namespace vx::controller
