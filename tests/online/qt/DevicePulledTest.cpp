// Ladder monitoring's poller, the online windows' poller and the device
// memory monitor on the tool's link when the serial device is pulled and
// plugged back: polling stops at once, the box is told once, the watch finds
// the device back and polling goes on by itself, and again after a second
// pull without a second box.
#include <gtest/gtest.h>
#include <poll.h>

#include <QTest>
#include <functional>
#include <memory>
#include <vector>

#include "model/LadderProgram.h"
#include "online/CommunicationsScheme.h"
#include "online/LadderStakeout.h"
#include "online/LinkSettings.h"
#include "online/LinkTexts.h"
#include "online/qt/LadderPoller.h"
#include "online/qt/MonitorFrm.h"
#include "online/qt/RegisterPoller.h"
#include "outside/ModbusFrame.h"
#include "outside/ModbusLink.h"
#include "support/MessageRecorder.h"
#include "support/PulledPty.h"
#include "support/QtWait.h"
#include "support/ScopedEnv.h"
#include "support/TempFolder.h"

namespace vx {
namespace {

// Four callbacks let one loop body drive either TLadderPoller or TRegisterPoller: start it, ask
// whether the device is gone, ask whether its poll timer runs, and ask whether its device watch
// runs.
struct Poller {
    std::function<bool()> start;
    std::function<bool()> gone;
    std::function<bool()> polling;
    std::function<bool()> watching;
};

// COM1 is a pseudo-terminal the test pulls; the project's link is station
// 1, 57600 baud, E 8 1.
struct PulledLink {
    // Members are built in declaration order, so the folder exists before the pseudo-terminal is
    // made in it, and COM1's variable is set from the pty's link. They are destroyed in reverse,
    // so the variable is restored before the pty and folder go.
    test::TempFolder folder;
    test::PulledPty pty{folder / "ttyPLC"};
    test::ScopedEnv com1{"VXTORVIN_COM1", pty.Link().c_str()};
    test::MessageRecorder messages;

    // Port index 0 is COM1. The 51-character project string is all zeros except station "01" at
    // index 9, baud index 3 at index 11 and frame 2 at index 14.
    PulledLink() {
        TheLinkSettings().comPortIndex = 0;
        std::string sys(51, '0');
        sys.replace(9, 2, "01");
        sys[11] = '3';
        sys[14] = '2';
        TheProgram().sysParamString = sys;
    }
    // Clears the project string so later tests do not inherit this link.
    ~PulledLink() { TheProgram().sysParamString.clear(); }

    // The controller on the master end: every whole read request that has
    // come is answered, all bits OFF and all words 0.
    void AnswerReads() {
        // A timeout of 0 only drains bytes already waiting and never blocks the test.
        pollfd p{pty.Master(), POLLIN, 0};
        std::uint8_t bytes[256];
        while (::poll(&p, 1, 0) == 1 && (p.revents & POLLIN) != 0) {
            const ssize_t n = ::read(pty.Master(), bytes, sizeof bytes);
            // End of file or a read error stops without answering; what was already buffered stays
            // in request.
            if (n <= 0) return;
            request.insert(request.end(), bytes, bytes + n);
        }
        // Every read request is 8 bytes. A partial request waits in the buffer for the rest of its
        // bytes.
        while (request.size() >= 8) {  // station, function, address, count, CRC
            const int function = request[1];
            const int count = request[4] << 8 | request[5];
            // Functions 1 and 2 pack eight bits a byte, and the others take two bytes a word. For
            // 4 bits that is (4+7)/8 = 1 byte; for 4 words it is 8 bytes.
            const int size = function <= 2 ? (count + 7) / 8 : 2 * count;
            // Zero-filled, so every bit reads OFF and every word reads 0.
            std::vector<std::uint8_t> pdu(2 + size, 0);
            pdu[0] = static_cast<std::uint8_t>(function);
            pdu[1] = static_cast<std::uint8_t>(size);
            const auto answer = modbus::Frame(modbus::Transport::Rtu, request[0], 0, pdu);
            // If the write fails, the request is left in the buffer to be answered on a later
            // call.
            if (::write(pty.Master(), answer.data(), answer.size()) < 0) return;
            request.erase(request.begin(), request.begin() + 8);
        }
    }
    // Bytes received but not yet answered, carried from one AnswerReads call to the next.
    std::vector<std::uint8_t> request;
};

TEST(DevicePulled, PollersStopAtOnceAndGoOnWhenTheDeviceIsBack) {
    for (const bool ladder : {true, false}) {
        SCOPED_TRACE(ladder ? "ladder monitoring" : "online window");
        PulledLink link;
        test::PulledPty& pty = link.pty;
        test::MessageRecorder& messages = link.messages;
        // Both pollers are built on each pass, but only the one chosen is started. Both are
        // stopped at the end.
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
        // The ladder poller gets a scheme of one word read, D0 to D3, whichever poller runs.
        ladderPoller.SetScheme({ScanRequest{0, static_cast<std::uint8_t>(DeviceKind::D), 0, 4}});
        ASSERT_TRUE(poller.start());
        ASSERT_TRUE(poller.polling());

        // A second pull checks that the same poller stops and recovers again without a second box.
        for (int pull = 0; pull < 2; ++pull) {
            pty.Pull();
            QTRY_VERIFY_WITH_TIMEOUT(poller.gone(), test::kStateWaitMs);
            EXPECT_FALSE(poller.polling());
            EXPECT_TRUE(poller.watching());
            // The count stays 1 after the second pull, so the box is told once per start of the
            // poller.
            ASSERT_EQ(messages.Count(), 1u);  // once, not again on the second pull
            EXPECT_NE(messages.Last().text.find(pty.Link()), std::string::npos);
            EXPECT_NE(messages.Last().text.find("COM1 ("), std::string::npos);

            ASSERT_TRUE(pty.Plug());
            QTRY_VERIFY_WITH_TIMEOUT(!poller.gone(), test::kStateWaitMs);
            EXPECT_TRUE(poller.polling());
            EXPECT_FALSE(poller.watching());
            // The poller reopened the shared link on its own.
            EXPECT_TRUE(TheModbusLink().IsOpen());
        }
        ladderPoller.Stop();
        registerPoller.Stop();
        // Stopping both pollers leaves the link closed.
        EXPECT_FALSE(TheModbusLink().IsOpen());
    }
}

// The link's calls, counting the closes.
struct CountedCalls : ModbusCalls {
    // Bound when the object is built, so every forwarded call goes to the same link.
    ModbusCalls& link = TheModbusCalls();
    int closes = 0;
    bool Open(const LinkParameters& p) override { return link.Open(p); }
    void Close() override {
        ++closes;
        link.Close();
    }
    bool DeviceGone() const override { return link.DeviceGone(); }
    bool DevicePresent(const LinkParameters& p) const override { return link.DevicePresent(p); }
    bool Reopen(const LinkParameters& p) override { return link.Reopen(p); }
    void ReadBits(int s, int c, int a) override { link.ReadBits(s, c, a); }
    void ReadWords(int s, int c, int a) override { link.ReadWords(s, c, a); }
    bool RetakeBits(std::uint8_t* d, int c) override { return link.RetakeBits(d, c); }
    bool RetakeWords(std::uint16_t* d, int c) override { return link.RetakeWords(d, c); }
};

TEST(DevicePulled, MemoryMonitorSaysItAndPollsOnWhenTheDeviceIsBack) {
    PulledLink link;
    CountedCalls calls;
    DeviceImage& image = TheDeviceImage();
    // The window's link calls pass through the counter, and its reads land in the shared device
    // image.
    auto frm = std::make_unique<TMonitorFrm>(nullptr, image, calls);
    // English texts, so the title can be matched against DeviceGoneText(false).
    frm->Seams().chinese = [] { return false; };
    const QString gone = QString::fromUtf8(DeviceGoneText(false));
    // Nothing else plays the controller here, so each check answers whatever requests have come
    // and then looks for X0 being read.
    auto answered = [&] {
        link.AnswerReads();
        return image.WasRead(DeviceKind::X, 0);
    };

    for (int showing = 1; showing <= 2; ++showing) {
        SCOPED_TRACE(showing);
        frm->show();
        ASSERT_TRUE(frm->Timer2().isActive());
        VX_WAIT_TRUE(answered(), test::kStateWaitMs);

        for (int pull = 0; pull < 2; ++pull) {
            link.pty.Pull();
            VX_WAIT_TRUE(frm->DeviceGone(), test::kStateWaitMs);
            EXPECT_FALSE(frm->Timer2().isActive());
            EXPECT_TRUE(frm->DeviceWatch().isActive());
            EXPECT_TRUE(frm->windowTitle().endsWith(gone)) << frm->windowTitle().toStdString();
            // The count equals the showing number. A second pull in the same showing adds no box,
            // while a new showing tells again.
            EXPECT_EQ(link.messages.Count(), static_cast<std::size_t>(showing));  // once a showing

            // A write's pause neither polls nor reopens while the device is gone.
            frm->PausePolling();
            ASSERT_TRUE(link.pty.Plug());
            frm->DeviceWatchTimer();
            frm->ResumePolling();
            EXPECT_TRUE(frm->DeviceGone());
            EXPECT_FALSE(frm->Timer2().isActive());

            // Once resumed, the watch finds the device back by itself.
            VX_WAIT_TRUE(!frm->DeviceGone(), test::kStateWaitMs);
            EXPECT_TRUE(frm->Timer2().isActive());
            EXPECT_FALSE(frm->DeviceWatch().isActive());
            EXPECT_FALSE(frm->windowTitle().contains(gone));
            // Marks from before the loss are cleared on reopening, so X0 counts as read only after
            // a fresh answer.
            EXPECT_FALSE(image.WasRead(DeviceKind::X, 0));  // nothing from before the loss
            VX_WAIT_TRUE(answered(), test::kStateWaitMs);
        }

        // Closed while the device is gone: the watch ends, the link is closed once.
        link.pty.Pull();
        VX_WAIT_TRUE(frm->DeviceGone(), test::kStateWaitMs);
        frm->close();
        EXPECT_FALSE(frm->DeviceWatch().isActive());
        EXPECT_FALSE(frm->Timer2().isActive());
        EXPECT_FALSE(TheModbusLink().IsOpen());
        // One close per showing so far: the close during the loss closed the link once.
        EXPECT_EQ(calls.closes, showing);
        ASSERT_TRUE(link.pty.Plug());
    }
    frm.reset();
    // Destroying the window adds no close beyond the two showings.
    EXPECT_EQ(calls.closes, 2);
}

}  // namespace
}  // namespace vx
