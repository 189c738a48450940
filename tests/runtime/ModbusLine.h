// The master's end of an emulated board's serial port, for the tests that
// speak Modbus RTU to a controller image byte by byte.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "runtime/ModbusFrames.h"

namespace vx::test {

// The master's end of the board's serial port.
class Line {
  public:
    explicit Line(const std::string& device) {
        fd_ = open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        if (fd_ < 0) return;
        termios t{};
        tcgetattr(fd_, &t);
        cfmakeraw(&t);
        tcsetattr(fd_, TCSANOW, &t);
    }
    ~Line() {
        if (fd_ >= 0) close(fd_);
    }
    bool Ok() const { return fd_ >= 0; }

    // Sends the request and collects the answer until expected bytes are in
    // or the wait is over (generous: an emulated board on a busy machine can
    // be slow, and a good answer ends the wait at once).
    Bytes Exchange(const Bytes& request, std::size_t expected,
                   std::chrono::milliseconds wait = std::chrono::seconds(15)) {
        tcflush(fd_, TCIFLUSH);
        if (!Send(request)) return {};
        return Collect(expected, wait);
    }

    // Sends the pieces with a pause between them, as the emulator may hand
    // a request's bytes over, and collects what comes back (nothing that
    // came before is thrown away, so a late answer of an earlier request
    // shows).
    Bytes InPieces(const std::vector<Bytes>& pieces, std::chrono::milliseconds pause,
                   std::size_t expected,
                   std::chrono::milliseconds wait = std::chrono::seconds(15)) {
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            if (i > 0) std::this_thread::sleep_for(pause);
            if (!Send(pieces[i])) return {};
        }
        return Collect(expected, wait);
    }

    bool Send(const Bytes& bytes) {
        return write(fd_, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    }

    // What comes until expected bytes are in or the wait is over.
    Bytes Collect(std::size_t expected, std::chrono::milliseconds wait) {
        using Clock = std::chrono::steady_clock;
        Bytes answer;
        const auto deadline = Clock::now() + wait;
        while (answer.size() < expected && Clock::now() < deadline) {
            pollfd p{fd_, POLLIN, 0};
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            if (poll(&p, 1, static_cast<int>(left.count()) + 1) <= 0) continue;
            std::uint8_t buffer[300];
            const ssize_t n = read(fd_, buffer, sizeof buffer);
            if (n > 0) answer.insert(answer.end(), buffer, buffer + n);
        }
        return answer;
    }

    // The same for a request that may be sent again (a read, or a write of
    // the same values): the emulated board's serial port on a busy machine
    // can hand the slave a frame in pieces, which it rightly drops; the
    // request then goes again, a few times at the most.
    Bytes Ask(const Bytes& request, std::size_t expected) {
        Bytes answer;
        for (int attempt = 0; attempt < 4 && answer.size() < expected; ++attempt)
            answer = Exchange(request, expected, std::chrono::seconds(4));
        return answer;
    }

  private:
    int fd_ = -1;
};

}  // namespace vx::test
