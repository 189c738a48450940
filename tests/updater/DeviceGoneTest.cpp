// A serial device that goes away while Update works (the adapter pulled, a
// pseudo-terminal's far end closed, the device file removed): the line tells
// it, the session stops at once without another attempt, and the user is
// told the port, the device and what the flash holds by the step reached.
#include <poll.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "FakeLink.h"
#include "controller/BootChip.h"
#include "platform/Language.h"
#include "support/MessageRecorder.h"
#include "support/PulledPty.h"
#include "support/ScopedEnv.h"
#include "support/TempFolder.h"
#include "updater/PosixSerialLink.h"
#include "updater/STM.h"

namespace vx {
namespace {

using controller::BootChip;
using controller::ChipProfile;

constexpr const char* kDone = "上载完成！";

bool Has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// What the box says of the flash, by what it holds.
const char* FlashPhrase(FlashAtLoss flash, bool chinese) {
    switch (flash) {
        case FlashAtLoss::Unchanged:
            return chinese ? "PLC 中仍是原来的固件" : "still holds the firmware it held";
        case FlashAtLoss::Incomplete:
            return chinese ? "PLC 中没有完整的固件" : "holds no whole firmware";
        case FlashAtLoss::Updated:
            return chinese ? "新固件已写入并校验完毕" : "new firmware was written and verified";
    }
    return "";
}

// Whether the message says the update must be run again once the device is back.
bool SaysRunAgain(const std::string& text) {
    return Has(text, "请在设备重新接入后重新升级") ||
           Has(text, "Run the update again once the device is back");
}

// The boot loader behind a fake line on a clock moved by hand; COM1 is a
// file of the test's own, which the test may remove.
struct LossRig {
    LossRig() {
        chip.StartProgram();
        link.Attach(&chip, true);
        host.image = test::TestImage(1500, 6);
        test::WriteTestFile(device, "");
    }

    test::TempFolder dir;
    std::string device = dir / "ttyUSB-adapter";
    test::ScopedEnv com1{"VXTORVIN_COM1", device.c_str()};
    test::ManualClock clock;
    TimerSet timers{clock};
    BootChip chip{ChipProfile::F10x()};
    test::FakeLink link{clock};
    test::RecordingHost host;
    TSTMForm stm{link, timers, host};
    test::MessageRecorder messages;
};

TEST(SessionDeviceGone, ToldAtOnceWithWhatTheFlashHoldsAtEachStep) {
    using When = std::function<bool(LossRig&)>;
    auto written = [](std::size_t n) {
        return When([n](LossRig& r) { return r.link.Written().size() >= n; });
    };
    // 16 bytes up to the erase command, 3 of the erase list, 265 of the first
    // block with its command and address.
    const std::size_t whole = test::ExpectedTranscript(test::TestImage(1500, 6), true).size();
    const struct {
        const char* step;
        When when;
        bool fileRemoved;  // else the line tells it
        FlashAtLoss flash;
        bool chinese;
        bool getRefused = false;  // a NACK ahead of the Get's answer: one more 0x7F
    } rows[] = {
        {"in the reset wait", [](LossRig& r) { return r.stm.Busy(); }, false,
         FlashAtLoss::Unchanged, true},
        {"identified", written(7), false, FlashAtLoss::Unchanged, true},
        {"file removed before the 0x7F after a refused Get", written(3), true,
         FlashAtLoss::Unchanged, true, true},
        {"erase command taken, no list yet", written(16), false, FlashAtLoss::Unchanged, false},
        {"erase list sent", written(19), false, FlashAtLoss::Incomplete, true},
        {"during the write", written(19 + 265 + 3), false, FlashAtLoss::Incomplete, true},
        {"file removed during the write", written(19 + 265 + 3), true, FlashAtLoss::Incomplete,
         true},
        {"during the read-back", written(whole - 20), false, FlashAtLoss::Incomplete, false},
        {"after the verified write",
         [](LossRig& r) { return !r.host.statuses.empty() && r.host.statuses.back() == kDone; },
         false, FlashAtLoss::Updated, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.step);
        LossRig rig;
        if (row.getRefused) {
            controller::LineFault nack;
            nack.command = 0x00;
            nack.strayNack = true;
            rig.chip.AddLineFault(nack);
        }
        SetInterfaceChinese(row.chinese);
        bool pulled = false;
        std::size_t sentAtLoss = 0;
        Clock::TimePoint lostAt{};
        rig.stm.AttemptCount = 0;
        rig.stm.STM_ISP();
        const bool idle = rig.timers.RunUntil(
            [&] {
                if (!pulled && row.when(rig)) {
                    pulled = true;
                    sentAtLoss = rig.link.Written().size();
                    lostAt = rig.clock.Now();
                    if (row.fileRemoved) {
                        std::filesystem::remove(rig.device);
                    } else {
                        rig.link.Pull();
                    }
                }
                return pulled && !rig.stm.Busy();
            },
            Millis(120000));
        SetInterfaceChinese(true);
        ASSERT_TRUE(idle);

        // At once: within a poll of the port (a removed file: by the next frame
        // or the next second's look), and not one request or attempt more.
        EXPECT_LE(rig.clock.Now() - lostAt, row.fileRemoved ? Millis(1000) : Millis(5));
        EXPECT_EQ(rig.link.Written().size(), sentAtLoss);
        EXPECT_EQ(rig.link.opened.size(), 1u);
        EXPECT_EQ(rig.stm.AttemptCount, 0);
        EXPECT_FALSE(rig.timers.NextDue()) << "a timer still runs";
        EXPECT_FALSE(rig.link.IsOpen());
        EXPECT_EQ(rig.host.closes, 0);
        EXPECT_FALSE(rig.host.lamps.back());

        ASSERT_EQ(rig.messages.Count(), 1u);
        const std::string& text = rig.messages.Last().text;
        EXPECT_TRUE(Has(text, "COM1") && Has(text, rig.device)) << text;
        EXPECT_TRUE(Has(text, FlashPhrase(row.flash, row.chinese))) << text;
        EXPECT_EQ(SaysRunAgain(text), row.flash != FlashAtLoss::Updated) << text;
        EXPECT_EQ(rig.host.statuses.back().rfind(
                      row.chinese ? "COM1 设备已断开" : "COM1: device gone", 0),
                  0u)
            << rig.host.statuses.back();

        // What the box says is what the chip holds.
        const std::vector<std::uint8_t> flash(rig.chip.Flash().begin(),
                                              rig.chip.Flash().begin() + 1500);
        switch (row.flash) {
            case FlashAtLoss::Unchanged:
                EXPECT_EQ(rig.chip.UnitsErased(), 0);
                break;
            case FlashAtLoss::Incomplete:
                EXPECT_GT(rig.chip.UnitsErased(), 0);
                break;
            case FlashAtLoss::Updated:
                EXPECT_EQ(flash, rig.host.image);
                break;
        }
    }
}

// A flash erased by an attempt that failed stays told as incomplete when the
// next attempt loses the device before its own erase.
TEST(SessionDeviceGone, AnEraseOfAnEarlierAttemptIsNotForgotten) {
    LossRig rig;
    controller::LineFault nack;  // the first block refused: the attempt fails after the erase
    nack.command = 0x31;
    nack.occurrence = 1;
    nack.strayNack = true;
    rig.chip.AddLineFault(nack);
    rig.stm.AttemptCount = 0;
    rig.stm.STM_ISP();
    // Pulled as the second attempt opens the port.
    ASSERT_TRUE(rig.timers.RunUntil(
        [&] {
            if (rig.link.opened.size() == 2) rig.link.Pull();
            return rig.link.opened.size() == 2 && !rig.stm.Busy();
        },
        Millis(120000)));
    EXPECT_GT(rig.chip.UnitsErased(), 0);
    ASSERT_EQ(rig.messages.Count(), 1u);
    EXPECT_TRUE(Has(rig.messages.Last().text, FlashPhrase(FlashAtLoss::Incomplete, true)))
        << rig.messages.Last().text;
}

// The real line tells a device that has gone, and only that: a silent line
// is not gone, a closed far end is, and the next open starts afresh.
TEST(PosixLink, TellsADeviceThatHasGoneButNotOneThatIsSilent) {
    test::TempFolder dir;
    test::PulledPty pty(dir / "ttyUSB-adapter");
    PosixSerialLink link;
    ASSERT_TRUE(link.Open(pty.Link()));
    std::uint8_t byte = 0x7F;
    EXPECT_EQ(link.Read(&byte, 1, TheSystemClock().Now()), 0);
    EXPECT_FALSE(link.DeviceGone());

    pty.Close(false);  // the far end closes; the device file stays
    EXPECT_EQ(link.Read(&byte, 1, TheSystemClock().Now()), -1);
    EXPECT_TRUE(link.DeviceGone());
    EXPECT_EQ(link.Write(&byte, 1, TheSystemClock().Now()), -1);
    EXPECT_TRUE(link.DeviceGone());
    link.Close();
    EXPECT_FALSE(link.DeviceGone());

    ASSERT_TRUE(pty.Plug());
    ASSERT_TRUE(link.Open(pty.Link()));
    EXPECT_FALSE(link.DeviceGone());
    EXPECT_EQ(link.Write(&byte, 1, TheSystemClock().Now()), 1);
    EXPECT_FALSE(link.DeviceGone());
}

// Whether the far end of the pseudo-terminal has a byte from the updater.
bool MasterHasBytes(int master) {
    pollfd p{master, POLLIN, 0};
    if (::poll(&p, 1, 0) != 1 || !(p.revents & POLLIN)) return false;
    std::uint8_t bytes[64];
    return ::read(master, bytes, sizeof bytes) > 0;
}

// The adapter is pulled while Update searches for the controller, on the
// real line: told at once, and nothing starts again when it is plugged back
// in, until the user presses the button.
TEST(PtyDeviceGone, APulledAdapterIsToldOnceAndNothingStartsWhenItIsBack) {
    test::TempFolder dir;
    test::PulledPty pty(dir / "ttyUSB-adapter");
    test::ScopedEnv com1("VXTORVIN_COM1", pty.Link().c_str());
    PosixSerialLink link;
    TimerSet timers{TheSystemClock()};
    test::RecordingHost host;
    host.image = test::TestImage(600, 2);
    TSTMForm stm(link, timers, host);
    test::MessageRecorder messages;

    stm.AttemptCount = 0;
    stm.STM_ISP();
    ASSERT_TRUE(timers.RunUntil([&] { return MasterHasBytes(pty.Master()); }, Millis(20000)))
        << "searching";
    pty.Pull();
    ASSERT_TRUE(timers.RunUntil([&] { return !stm.Busy(); }, Millis(20000)));
    ASSERT_EQ(messages.Count(), 1u);
    EXPECT_TRUE(Has(messages.Last().text, "COM1 的设备 " + pty.Link())) << messages.Last().text;
    EXPECT_TRUE(Has(messages.Last().text, FlashPhrase(FlashAtLoss::Unchanged, true)));
    EXPECT_EQ(stm.AttemptCount, 0);
    EXPECT_FALSE(link.IsOpen());

    // Back again: the updater's work runs only from its timers, and none runs.
    ASSERT_TRUE(pty.Plug());
    EXPECT_FALSE(timers.NextDue());
    timers.RunDue();
    EXPECT_FALSE(MasterHasBytes(pty.Master()));
    EXPECT_EQ(messages.Count(), 1u);

    // The button starts it afresh on the same port.
    stm.AttemptCount = 0;
    stm.STM_ISP();
    EXPECT_TRUE(link.IsOpen());
    EXPECT_TRUE(timers.RunUntil([&] { return MasterHasBytes(pty.Master()); }, Millis(20000)));
    stm.Stop();
    EXPECT_FALSE(timers.NextDue());
}

}  // namespace
}  // namespace vx
