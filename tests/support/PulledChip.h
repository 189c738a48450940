// A controller whose serial device is pulled in the middle of a download.
//
// The simulated boot loader answers on the master side of a PulledPty from a
// thread of its own, and pulls the device (master closed, link removed) the
// moment the host has sent the named bytes (a command and its complement)
// for the nth time, before the chip takes their last byte. The helper holds
// the port's slave side open too, so that the host's opens and closes never
// hang the master up. Told to take only the device file, it removes the link
// and falls silent, the line itself left whole. The bytes are looked for in all the host sends: an
// image must not hold them (PulledChipImage does not).
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "controller/BootChip.h"
#include "support/PulledPty.h"

namespace vx::test {

// An image of bytes 0x50-0x56: neither they nor the checksums of its blocks
// are a command's complement.
inline std::vector<std::uint8_t> PulledChipImage(std::size_t size) {
    std::vector<std::uint8_t> image(size);
    for (std::size_t i = 0; i < size; ++i)
        image[i] = static_cast<std::uint8_t>(0x50 + i % 7);
    return image;
}

class PulledChip {
  public:
    // link: the COMn device; pullAt: the bytes that pull it, the nth time.
    PulledChip(std::string link, std::vector<std::uint8_t> pullAt, int occurrence = 1,
               bool fileOnly = false)
        : chip_(controller::ChipProfile::F10x()),
          pty_(std::move(link)),
          pullAt_(std::move(pullAt)),
          occurrence_(occurrence),
          fileOnly_(fileOnly) {
        chip_.Boot();
        char slave[256] = {};
        if (::readlink(pty_.Link().c_str(), slave, sizeof slave - 1) > 0)
            holder_ = ::open(slave, O_RDWR | O_NOCTTY | O_CLOEXEC);
        thread_ = std::thread([this] { Run(); });
    }
    ~PulledChip() {
        Stop();
        if (holder_ >= 0) ::close(holder_);
    }
    PulledChip(const PulledChip&) = delete;
    PulledChip& operator=(const PulledChip&) = delete;

    bool Ok() const { return holder_ >= 0; }
    bool Pulled() const { return pulled_; }
    const std::string& Link() const { return pty_.Link(); }

    template <class Function>
    auto With(Function&& function) {
        std::lock_guard lock(mutex_);
        return function(chip_);
    }

    // Plugs a new device in under the same link, with no chip behind it:
    // its master side, for the test to see what reaches it.
    int PlugBack() {
        Stop();
        return pty_.Plug() ? pty_.Master() : -1;
    }

  private:
    void Stop() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
    }
    void Run() {
        std::vector<std::uint8_t> sent;
        int seen = 0;
        while (!stop_) {
            pollfd p{pty_.Master(), POLLIN, 0};
            // The time-out only bounds how late the thread sees stop_.
            if (::poll(&p, 1, 10) <= 0 || (p.revents & POLLIN) == 0) continue;
            std::uint8_t bytes[512];
            const ssize_t n = ::read(pty_.Master(), bytes, sizeof bytes);
            std::lock_guard lock(mutex_);
            for (ssize_t i = 0; i < n; ++i) {
                sent.push_back(bytes[i]);
                if (sent.size() >= pullAt_.size() &&
                    std::equal(pullAt_.begin(), pullAt_.end(), sent.end() - pullAt_.size()) &&
                    ++seen == occurrence_) {
                    pulled_ = true;
                    if (!fileOnly_) {
                        pty_.Pull();
                        return;
                    }
                    ::unlink(pty_.Link().c_str());
                }
                if (pulled_) continue;  // silent
                chip_.Receive(bytes[i]);
                const std::vector<std::uint8_t> answer = chip_.TakeOutput();
                for (std::size_t done = 0; done < answer.size();) {
                    const ssize_t w =
                        ::write(pty_.Master(), answer.data() + done, answer.size() - done);
                    if (w <= 0) return;
                    done += static_cast<std::size_t>(w);
                }
            }
        }
    }

    std::mutex mutex_;
    controller::BootChip chip_;
    PulledPty pty_;
    std::vector<std::uint8_t> pullAt_;
    int occurrence_;
    bool fileOnly_;
    int holder_ = -1;
    std::atomic<bool> stop_{false};
    std::atomic<bool> pulled_{false};
    std::thread thread_;
};

}  // namespace vx::test
