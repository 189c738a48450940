// A serial device that goes away: what the system says of it (errors, poll
// events, the device file), and the Modbus link on a pseudo-terminal whose
// far end is closed or whose device link disappears.
#include "platform/DeviceLoss.h"

#include <poll.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <functional>
#include <thread>

#include "outside/ModbusLink.h"
#include "support/PulledPty.h"
#include "support/ScopedEnv.h"
#include "support/TempFolder.h"

namespace vx {
namespace {

using namespace std::chrono_literals;

TEST(DeviceLoss, ErrorsAndEventsOfAVanishedDevice) {
    const struct {
        int error;
        bool gone;
    } errors[] = {{EIO, true},    {ENXIO, true},  {ENODEV, true},     {EAGAIN, false},
                  {EINTR, false}, {EBADF, false}, {ETIMEDOUT, false}, {0, false}};
    for (const auto& row : errors)
        EXPECT_EQ(DeviceGoneError(row.error), row.gone) << row.error;

    const struct {
        short revents;
        bool gone;
    } events[] = {
        {POLLHUP, true},
        {POLLERR, true},
        {POLLNVAL, true},
        {POLLHUP | POLLERR, true},
        {POLLIN | POLLHUP, false},  // what came before the hang-up is
                                    // read first
        {POLLIN, false},
        {POLLOUT, false},
        {0, false},
    };
    for (const auto& row : events)
        EXPECT_EQ(DeviceGoneEvents(row.revents), row.gone) << row.revents;
}

TEST(DeviceLoss, TheDeviceFileThroughItsLink) {
    test::TempFolder folder;
    const std::string link = folder / "ttyPLC";
    EXPECT_FALSE(DevicePathPresent(""));
    EXPECT_FALSE(DevicePathPresent(link));
    ASSERT_EQ(::symlink("/nonexistent/ttyUSB9", link.c_str()), 0);
    EXPECT_FALSE(DevicePathPresent(link));  // a link to nothing
    ::unlink(link.c_str());
    {
        test::PulledPty pty(link);
        EXPECT_TRUE(DevicePathPresent(link));
    }
    EXPECT_FALSE(DevicePathPresent(link));
}

bool WaitUntil(const std::function<bool()>& condition) {
    const auto end = std::chrono::steady_clock::now() + 20s;
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= end) return false;
        std::this_thread::sleep_for(2ms);
    }
    return true;
}

// The far end closed (reads fail with EIO), or only the device link removed
// while the line is silent (the device file gone after an unanswered read):
// either way the link is gone, sends nothing more and fails writes at once;
// a new open on the device plugged back is not gone.
TEST(DeviceLoss, TheLinkTellsADeviceThatHasGone) {
    for (const bool closeFarEnd : {true, false}) {
        SCOPED_TRACE(closeFarEnd ? "far end closed" : "device link removed");
        test::TempFolder folder;
        test::PulledPty pty(folder / "ttyPLC");
        test::ScopedEnv com1("VXTORVIN_COM1", pty.Link().c_str());
        ModbusLink link(ModbusLink::Timing{50ms, 20ms, 20ms, 100ms});
        ASSERT_TRUE(static_cast<bool>(link.Open({})));
        EXPECT_FALSE(link.DeviceGone());
        if (closeFarEnd) {
            pty.Pull();
        } else {
            ::unlink(pty.Link().c_str());
        }
        // The pollers keep asking for a read; each one that fails looks again.
        ASSERT_TRUE(WaitUntil([&] {
            link.ReadWords(0, 1, 3);
            return link.DeviceGone();
        }));
        const std::uint64_t sent = link.RequestsSent();
        const std::uint16_t word = 1;
        EXPECT_FALSE(link.WriteWords(&word, 0, 1, 16));
        link.ReadWords(0, 1, 3);
        std::uint16_t into = 0;
        EXPECT_FALSE(link.RetakeWords(&into, 1));
        EXPECT_EQ(link.RequestsSent(), sent);
        EXPECT_TRUE(link.IsOpen());

        pty.Plug();
        ASSERT_TRUE(static_cast<bool>(link.Open({})));
        EXPECT_FALSE(link.DeviceGone());
        link.Close();
        EXPECT_FALSE(link.DeviceGone());
    }
}

}  // namespace
}  // namespace vx
