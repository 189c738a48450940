// Ladder monitoring's poller and the online windows' poller on the tool's
// link when the serial device is pulled and plugged back: polling stops at
// once, the box is told once, the watch finds the device back and polling
// goes on by itself, and again after a second pull without a second box.
#include <gtest/gtest.h>

#include <QTest>
#include <functional>
#include <memory>

#include "model/LadderProgram.h"
#include "online/CommunicationsScheme.h"
#include "online/LadderStakeout.h"
#include "online/LinkSettings.h"
#include "online/qt/LadderPoller.h"
#include "online/qt/RegisterPoller.h"
#include "outside/ModbusLink.h"
#include "support/MessageRecorder.h"
#include "support/PulledPty.h"
#include "support/QtWait.h"
#include "support/ScopedEnv.h"
#include "support/TempFolder.h"

namespace vx {
namespace {

struct Poller {
    std::function<bool()> start;
    std::function<bool()> gone;
    std::function<bool()> polling;
    std::function<bool()> watching;
};

TEST(DevicePulled, PollersStopAtOnceAndGoOnWhenTheDeviceIsBack) {
    for (const bool ladder : {true, false}) {
        SCOPED_TRACE(ladder ? "ladder monitoring" : "online window");
        test::TempFolder folder;
        test::PulledPty pty(folder / "ttyPLC");
        test::ScopedEnv com1("VXTORVIN_COM1", pty.Link().c_str());
        test::MessageRecorder messages;
        TheLinkSettings().comPortIndex = 0;
        std::string sys(51, '0');  // station 1, 57600 baud, E 8 1
        sys.replace(9, 2, "01");
        sys[11] = '3';
        sys[14] = '2';
        TheProgram().sysParamString = sys;
        TLadderPoller ladderPoller;
        TRegisterPoller registerPoller;
        const Poller poller = ladder
                                  ? Poller{[&] { return ladderPoller.Start(LinkParameters{}); },
                                           [&] { return ladderPoller.DeviceGone(); },
                                           [&] { return ladderPoller.LadderStakeout().isActive(); },
                                           [&] { return ladderPoller.DeviceWatch().isActive(); }}
                                  : Poller{[&] { return registerPoller.Start(0, 4); },
                                           [&] { return registerPoller.DeviceGone(); },
                                           [&] { return registerPoller.Timer1().isActive(); },
                                           [&] { return registerPoller.DeviceWatch().isActive(); }};
        ladderPoller.SetScheme({ScanRequest{0, static_cast<std::uint8_t>(DeviceKind::D), 0, 4}});
        ASSERT_TRUE(poller.start());
        ASSERT_TRUE(poller.polling());

        for (int pull = 0; pull < 2; ++pull) {
            pty.Pull();
            QTRY_VERIFY_WITH_TIMEOUT(poller.gone(), test::kStateWaitMs);
            EXPECT_FALSE(poller.polling());
            EXPECT_TRUE(poller.watching());
            ASSERT_EQ(messages.Count(), 1u);  // once, not again on the second pull
            EXPECT_NE(messages.Last().text.find(pty.Link()), std::string::npos);

            ASSERT_TRUE(pty.Plug());
            QTRY_VERIFY_WITH_TIMEOUT(!poller.gone(), test::kStateWaitMs);
            EXPECT_TRUE(poller.polling());
            EXPECT_FALSE(poller.watching());
            EXPECT_TRUE(TheModbusLink().IsOpen());
        }
        ladderPoller.Stop();
        registerPoller.Stop();
        EXPECT_FALSE(TheModbusLink().IsOpen());
        TheProgram().sysParamString.clear();
    }
}

}  // namespace
}  // namespace vx
