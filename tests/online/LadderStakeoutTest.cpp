// Ladder monitoring's poller over a scripted link, and the link settings the
// online functions open the link with.
#include "online/LadderStakeout.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <tuple>
#include <vector>

#include "ScriptedLink.h"
#include "online/LinkSettings.h"

namespace vx {
namespace {

using test::ScriptedLink;

// Builds a bit read: the first field is 1 for bits. The kind goes into a byte and the start and
// count go into 16-bit fields, so values outside those ranges are narrowed by the casts.
ScanRequest Bit(DeviceKind kind, int start, int count) {
    return {1, static_cast<std::uint8_t>(kind), static_cast<std::uint16_t>(start),
            static_cast<std::uint16_t>(count)};
}
// Same as Bit but with 0 in the first field, which the tests use for word reads.
ScanRequest Word(DeviceKind kind, int start, int count) {
    return {0, static_cast<std::uint8_t>(kind), static_cast<std::uint16_t>(start),
            static_cast<std::uint16_t>(count)};
}

// Each test drives the free LadderStakeoutTick over the fixture's own PollState, scheme, image and
// scripted link. Every test therefore starts from a default poll state and an empty scheme, and
// the image is dereferenced on each tick.
class LadderStakeoutTest : public testing::Test {
  protected:
    TickResult Tick() { return LadderStakeoutTick(state_, scheme_, *image_, link_); }

    std::unique_ptr<DeviceImage> image_ = std::make_unique<DeviceImage>();
    ScriptedLink link_;
    PollState state_;
    ScanScheme scheme_;
};

// The sweep is traced request by request: one tick sends, a tick with no answer only reports that
// nothing came, and the tick after answerNext is set takes the answer. The spinner is off after
// the first answer and on after the second.
TEST_F(LadderStakeoutTest, SweepsTheListIntoTheImage) {
    scheme_ = {Bit(DeviceKind::M, 10, 3), Word(DeviceKind::TValue, 5, 1),
               Bit(DeviceKind::X, 17, 2)};
    // The scripted link hands this back for word reads, so T5's value reads as 321.
    link_.wordValue = 321;

    EXPECT_TRUE(Tick().sent);
    EXPECT_FALSE(Tick().answered) << "not yet answered";
    link_.answerNext = true;
    TickResult r = Tick();
    EXPECT_TRUE(r.answered);
    EXPECT_EQ(state_.spinner, kSpinnerOff);
    // M10 to M12 lie inside the 3-bit read that starts at 10. M13 is one past it and keeps the
    // value it had before.
    EXPECT_TRUE(image_->Bit(DeviceKind::M, 12).value());
    EXPECT_FALSE(image_->Bit(DeviceKind::M, 13).value());
    // What the answer brought is marked read, nothing else.
    EXPECT_TRUE(image_->WasRead(DeviceKind::M, 10) && image_->WasRead(DeviceKind::M, 12));
    // M9 and M13 border the read on both sides. Only the addresses the answer covered are marked.
    EXPECT_FALSE(image_->WasRead(DeviceKind::M, 9) || image_->WasRead(DeviceKind::M, 13));

    EXPECT_TRUE(Tick().sent);
    link_.answerNext = true;
    EXPECT_TRUE(Tick().answered);
    EXPECT_EQ(state_.spinner, kSpinnerOn);
    EXPECT_EQ(image_->Word(DeviceKind::TValue, 5), 321);

    EXPECT_TRUE(Tick().sent);
    link_.answerNext = true;
    Tick();
    // After the third request is answered, the index wraps to 0. That is why the fourth logged
    // read repeats {true, 10, 3, 1}.
    EXPECT_TRUE(Tick().sent) << "round again from the first request";
    // Each Read records the bits flag, start, count and area code. The codes here are M 1, T value
    // 4 and X 2, which agree with the table in the next test.
    EXPECT_EQ(link_.reads,
              (std::vector<ScriptedLink::Read>{
                  {true, 10, 3, 1}, {false, 5, 1, 4}, {true, 17, 2, 2}, {true, 10, 3, 1}}));
}

TEST_F(LadderStakeoutTest, EachKindReadsWithItsAreaCode) {
    // Indexed by the numeric value of DeviceKind, from 0 to kDeviceKindCount - 1.
    const int expected[] = {2, 105, 1, 12, 106, 107, 3, 4, 101};
    for (int k = 0; k < kDeviceKindCount; ++k) {
        const auto kind = static_cast<DeviceKind>(k);
        // Bit kinds get a bit request and word kinds a word request. A kind asked for the other
        // way would be skipped, as the request of kind 6 is further on.
        scheme_ = {DeviceImage::IsBitKind(kind) ? Bit(kind, 0, 2) : Word(kind, 0, 2)};
        // Resetting makes the tick send at once. Clearing the log lets a size of 1 mean this
        // kind's read alone.
        state_.Reset();
        link_.reads.clear();
        Tick();
        ASSERT_EQ(link_.reads.size(), 1u);
        EXPECT_EQ(link_.reads[0].area, expected[k]);
        EXPECT_EQ(link_.reads[0].bits, DeviceImage::IsBitKind(kind));
    }
}

TEST_F(LadderStakeoutTest, AnUnansweredReadIsGivenUpAfterFiftyAsks) {
    scheme_ = {Word(DeviceKind::D, 0, 2), Word(DeviceKind::D, 100, 2)};
    image_->SetWord(DeviceKind::D, 0, 7);
    // D0 to D2 are marked live. The read covers only D0 and D1 (count 2), so giving up can be seen
    // to clear just the cells it covered.
    image_->MarkRead(DeviceKind::D, 0, 3, true);  // read before the controller went away
    // Sends the first request, D0 count 2. The 50 ticks after it each try to take an answer once.
    Tick();
    for (int i = 0; i < 50; ++i)
        EXPECT_FALSE(Tick().gaveUp);
    EXPECT_EQ(link_.retakes, 50);
    EXPECT_FALSE(state_.answerReady);
    const TickResult given = Tick();
    EXPECT_FALSE(given.sent) << "the 51st tick gives up without asking";
    EXPECT_TRUE(given.gaveUp);
    EXPECT_EQ(link_.retakes, 50);
    // answerReady set by giving up frees the poller, so the next tick moves on to D100 instead of
    // asking again.
    EXPECT_TRUE(state_.answerReady);
    EXPECT_TRUE(Tick().sent);
    EXPECT_EQ(link_.reads.back().start, 100);
    EXPECT_EQ(image_->Word(DeviceKind::D, 0), 7) << "the old value stays";
    // ... but is no longer live; D2, outside the read, still is.
    EXPECT_FALSE(image_->WasRead(DeviceKind::D, 0));
    EXPECT_FALSE(image_->WasRead(DeviceKind::D, 1));
    EXPECT_TRUE(image_->WasRead(DeviceKind::D, 2));
}

// answerNext is never set in the first loop, so 30 ticks bring no answer and no repaint.
TEST_F(LadderStakeoutTest, RepaintsOnlyAfterTenAsksWithFreshData) {
    scheme_ = {Bit(DeviceKind::M, 0, 2)};
    int repaints = 0;
    for (int i = 0; i < 30; ++i)
        repaints += Tick().repaint;
    EXPECT_EQ(repaints, 0) << "no answer, no repaint";
    state_.Reset();
    int answers = 0;
    std::vector<int> repaintedAt;  // the ask of each repaint
    for (int i = 0; i < 40; ++i) {
        // Answers only while a request is outstanding, so ticks alternate between sending and
        // answering: 40 ticks give 20 answers.
        link_.answerNext = !state_.answerReady;
        const TickResult r = Tick();
        answers += r.answered;
        // Records the number of answers reached at each repaint. {10, 20} means the 10th and 20th
        // answers repainted.
        if (r.repaint) repaintedAt.push_back(answers);
    }
    // Twenty answers, each on an ask of its own: a repaint after every ten asks.
    EXPECT_EQ(answers, 20);
    EXPECT_EQ(repaintedAt, (std::vector<int>{10, 20}));
    // Ten asks without an answer repaint nothing; the next answer repaints at once.
    Tick();
    for (int i = 0; i < 10; ++i)
        EXPECT_FALSE(Tick().repaint);
    link_.answerNext = true;
    EXPECT_TRUE(Tick().repaint);
}

TEST_F(LadderStakeoutTest, RequestsPastTheImageAndEmptyListsSendNothing) {
    // An empty scheme sends nothing and logs no read.
    EXPECT_FALSE(Tick().sent);
    EXPECT_TRUE(link_.reads.empty());
    // M10000 starts past the image, and D19990 with 30 words runs to D20019. Kind 6 is asked for
    // as bits though it is a word kind, and kind 12 is no kind, so only D5 fits.
    scheme_ = {Bit(DeviceKind::M, 10000, 2), Word(DeviceKind::D, 19990, 30),
               Word(DeviceKind::D, 5, 2), ScanRequest{1, 6, 0, 2} /* bits of a word kind */,
               ScanRequest{0, 12, 0, 2} /* no kind */};
    // The unfitting requests are passed over within the same tick, so the first tick already sends
    // D5.
    EXPECT_TRUE(Tick().sent);
    ASSERT_EQ(link_.reads.size(), 1u);
    EXPECT_EQ(link_.reads[0].start, 5);
    link_.answerNext = true;
    Tick();
    EXPECT_TRUE(Tick().sent);
    EXPECT_EQ(link_.reads.size(), 2u);
    // The second round passes over the same four requests again.
    EXPECT_EQ(link_.reads[1].start, 5) << "only the fitting request goes out";
    scheme_ = {Bit(DeviceKind::M, 10000, 2)};
    state_.Reset();
    // A scheme with no fitting request sends nothing at all.
    EXPECT_FALSE(Tick().sent);
}

TEST(LinkSettings, OpenParametersFollowTheProjectAndTheChoice) {
    // Station field 10 (2 digits), baud index field 12, frame field 15.
    const std::string sys = "0200000000136429200005000100640640650660670C80C9000";
    // With default settings, station, baud and frame come from the project string: station "01",
    // baud index 3 and frame 2.
    LinkSettings s;
    LinkParameters p = LinkParametersFor(s, sys);
    EXPECT_EQ(p.station, 1);
    EXPECT_EQ(p.baudCode, 11) << "baud index 3 of the project: 57600";
    EXPECT_EQ(p.frame, 2);
    EXPECT_EQ(p.port, 0);
    std::string o81 = sys;
    o81[14] = '1';  // COM1 at O 8 1; COM3's frame (field 17) stays E 8 1
    // Only the character at index 14 (field 15) changed, and the frame follows it from 2 to 1.
    EXPECT_EQ(LinkParametersFor(s, o81).frame, 1);

    // With fromProject off, the baud index and port come from the settings: baud index 4 gives
    // code 12 and port index 2 gives port 2.
    s.fromProject = false;
    s.baudIndex = 4;
    s.comPortIndex = 2;
    p = LinkParametersFor(s, sys);
    EXPECT_EQ(p.baudCode, 12);
    EXPECT_EQ(p.port, 2);
    // The port index is shown one-based, so index 2 reads as COM3. A device path is added in
    // parentheses and the spinner at the end.
    EXPECT_EQ(PortPanelText(s, ""), " COM3");
    EXPECT_EQ(PortPanelText(s, "", kSpinnerOn), " COM3 ●");
    EXPECT_EQ(PortPanelText(s, "/dev/ttyACM0", kSpinnerOn), " COM3 (/dev/ttyACM0) ●");

    // A port index above 7 selects TCP: the port becomes kTcpPort and the address and port text
    // are copied over as given.
    s.comPortIndex = 8;
    s.tcpAddress = "127.0.0.1";
    s.tcpPortText = "1502";
    p = LinkParametersFor(s, sys);
    EXPECT_EQ(p.port, kTcpPort);
    EXPECT_EQ(p.tcpAddress, "127.0.0.1");
    EXPECT_EQ(p.tcpPort, "1502");
    // For Ethernet the device path is ignored and the panel shows the address.
    EXPECT_EQ(PortPanelText(s, "/dev/ttyACM0"), "127.0.0.1") << "no device for Ethernet";
    s.comPortIndex = 200;  // the settings file keeps a byte: above 7 is Ethernet
    EXPECT_EQ(LinkParametersFor(s, sys).port, kTcpPort);

    // Indices outside the table give a code no link takes, instead of reading past it.
    EXPECT_EQ(BaudCodeAt(5), 12);
    EXPECT_EQ(BaudCodeAt(6), 0);
    EXPECT_EQ(BaudCodeAt(-1), 0);
    std::string badBaud = sys;
    // Index 11 is field 12, the baud index. A non-digit there gives baud code 0.
    badBaud[11] = 'F';
    EXPECT_EQ(LinkParametersFor(LinkSettings{}, badBaud).baudCode, 0);
    EXPECT_EQ(LinkParametersFor(LinkSettings{}, "").station, 0) << "an empty string reads as 0";
}

// An address or port no link can use is refused when the settings are confirmed.
TEST(LinkSettings, TcpAddressAndPortAreTakenOnlyWhenALinkCanUseThem) {
    constexpr const char* kAddress = "IP 地址不能为空, 也不能有空格 ！";
    constexpr const char* kPort = "端口号为 1 ~ 65535 ！";
    // Each case holds an address, a port text and the expected message, where an empty message
    // means both are taken. An address is refused when empty or holding a space or tab anywhere. A
    // port must be plain decimal from 1 to 65535, with no sign, no hex prefix and no trailing
    // space.
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"192.168.1.100", "502", ""},
        {"plc-host", "1", ""},
        {"10.0.0.1", "65535", ""},
        {"", "502", kAddress},
        {"192.168.1.100 ", "502", kAddress},
        {" 10.0.0.1", "502", kAddress},
        {"10.0.\t0.1", "502", kAddress},
        {"10.0.0.1", "", kPort},
        {"10.0.0.1", "0", kPort},
        {"10.0.0.1", "65536", kPort},
        {"10.0.0.1", "99999", kPort},
        {"10.0.0.1", "502 ", kPort},
        {"10.0.0.1", "-502", kPort},
        {"10.0.0.1", "0x1F6", kPort},
    };
    for (const auto& [address, port, problem] : cases) {
        EXPECT_EQ(TcpSettingsProblem(address, port, true), problem) << address << ":" << port;
    }
    // With the third argument false, the same problem is told in English.
    EXPECT_EQ(TcpSettingsProblem("1.2.3.4", "0", false), "The port is a number from 1 to 65535!");
}

}  // namespace
}  // namespace vx
