// The online utility dialogs against the simulated controller over Modbus
// TCP on the loopback address: the clock's words, the controller information,
// the analog and encoder monitor, the pulse test with its value dialog and the
// CAN module calibration, each with the requests it sends and what a silent
// controller gives.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "model/LadderProgram.h"
#include "online/DeviceImage.h"
#include "online/LadderStakeout.h"
#include "online/LinkSettings.h"
#include "online/RegisterCalls.h"
#include "online/qt/AD_EN_Show.h"
#include "online/qt/CAN_EXY.h"
#include "online/qt/PG_Send.h"
#include "online/qt/PG_Test.h"
#include "online/qt/PLCInfo.h"
#include "online/qt/SetRTC.h"
#include "outside/ModbusLink.h"
#include "platform/MessageBox.h"
#include "plcsim/PlcSim.h"
#include "support/MessageRecorder.h"
#include "support/QtWait.h"
#include "support/SimulatedController.h"
#include "widgets/qt/WgPageControl.h"

namespace vx {
namespace {

using plcsim::Area;
using plcsim::LoggedRequest;

// Modbus function codes that the simulator log is filtered by: 3 reads holding registers and 16
// writes several registers in one request.
constexpr int kReadRegisters = 3;
constexpr int kWriteRegisters = 16;

// Notes each message box with a state of the window at the moment it is shown.
class BoxWatch {
  public:
    // Installs a presenter that records each box's text and icon, plus the value of the given
    // state callback sampled while the box is up. A test can then tell what the window was doing
    // when the box appeared, for example whether its timer had stopped.
    explicit BoxWatch(std::function<bool()> state) {
        // The presenter that was installed before is kept so the destructor can put it back. The
        // lambda captures this, which is why copying is deleted below.
        previous_ = SetMessagePresenter([this, state](const Message& m) {
            texts.push_back(m.text);
            icons.push_back(m.icon);
            states.push_back(state());
            // Answering Ok lets the code that raised the box carry on at once, with no user in the
            // loop.
            return MsgAnswer::Ok;
        });
    }
    // Puts back the presenter that was in place at construction, so boxes after this scope go
    // where they went before.
    ~BoxWatch() { SetMessagePresenter(previous_); }
    BoxWatch(const BoxWatch&) = delete;
    BoxWatch& operator=(const BoxWatch&) = delete;

    // These three vectors are parallel, with one entry per box in the order the boxes were shown.
    std::vector<std::string> texts;
    std::vector<MsgIcon> icons;
    std::vector<bool> states;

  private:
    MessagePresenter previous_;
};

// A controller with module 3 online whose writes fail after the first.
class OneModuleLink : public RegisterCalls {
  public:
    bool Open(const LinkParameters&) override { return true; }
    void Close() override {}
    void ReadBits(int, int, int) override {}
    // Only the start address is kept; RetakeWords needs it to work out which word sits at which
    // address.
    void ReadWords(int start, int, int) override { start_ = start; }
    bool RetakeBits(std::uint8_t*, int) override { return false; }
    // Answers at once, and every word is 0 except the one at address 10523, which is 17. A read of
    // 16 words from 10520 therefore gives 17 at index 3, so module 3 is online and no other module
    // is.
    bool RetakeWords(std::uint16_t* into, int count) override {
        for (int i = 0; i < count; ++i)
            into[i] = start_ + i == 10523 ? 17 : 0;
        return true;
    }
    // The counter goes up before the comparison, so the first write succeeds and every later write
    // fails. Tests read the public counter to see how many writes were tried.
    bool WriteWords(const std::uint16_t*, int, int, int) override { return ++writes == 1; }
    int writes = 0;

  private:
    int start_ = 0;
};

// Each test gets its own simulator, so its log and words start empty. The link settings and the
// program's parameter strings are globals that the fixture sets up and resets around each test.
class UtilityDialogsTest : public testing::Test {
  protected:
    void SetUp() override {
        // The simulator has to be listening before the link settings are pointed at its TCP port.
        ASSERT_TRUE(sim_.Ok());
        test::UseSimulatorLink(sim_.TcpPort());
        // Station 1, 57600 baud, E 8 1; no encoder registers chosen.
        std::string sys(51, '0');
        // Every character not set here stays '0'. The comment above gives what these positions
        // mean.
        sys.replace(9, 2, "01");
        sys[11] = '3';
        sys[14] = '2';
        TheProgram().sysParamString = sys;
        // Characters 19 to 22 of this string are what the analog tests overwrite with four hex
        // digits for the encoder base. For example "0200" gives 512 and "4E18" gives 19992; all
        // zeros means no encoder registers.
        TheProgram().holdParamString = std::string(26, '0');
    }
    // The settings and strings are shared by the whole process, so they are reset here to keep one
    // test's port or parameters out of the next.
    void TearDown() override {
        TheLinkSettings() = LinkSettings{};
        TheProgram().sysParamString.clear();
        TheProgram().holdParamString.clear();
    }

    // The controller answers nothing from now on (and carries nothing out).
    void Silence() {
        // Queues 2000 silence faults, more than a test sends before it calls ClearFaults. Until
        // then no request gets an answer or has any effect.
        for (int i = 0; i < 2000; ++i)
            sim_.PushFault(plcsim::Fault::Silence());
    }
    // The link settings name a port that does not open, or the simulator's.
    static void UnopenablePort() { TheLinkSettings().tcpPortText = "0"; }
    // Modbus TCP refused: nothing listens on the port.
    static void RefusedPort() {
        // Points the link at a TCP port where nothing listens, so the connection is refused and no
        // request reaches the simulator log.
        TheLinkSettings().tcpPortText = std::to_string(test::RefusedTcpPort());
    }
    // Undoes RefusedPort or UnopenablePort by pointing the link back at the simulator.
    void UsablePort() { TheLinkSettings().tcpPortText = std::to_string(sim_.TcpPort()); }

    // Requests of the function, in order.
    std::vector<LoggedRequest> Requests(int function) const {
        // The log keeps arrival order, and filtering does not change it, so index 0 is the
        // earliest request of that function.
        std::vector<LoggedRequest> out;
        for (const LoggedRequest& r : sim_.Log())
            if (r.function == function) out.push_back(r);
        return out;
    }
    // True only if some register read matched both address and count. For example, ReadAt(2040,
    // 10) needs a read of D2040 to D2049.
    bool ReadAt(int address, int count) const {
        const auto reads = Requests(kReadRegisters);
        return std::any_of(reads.begin(), reads.end(), [&](const LoggedRequest& r) {
            return r.address == address && r.count == count;
        });
    }
    std::vector<std::string> MessageTexts() const { return messages_.Texts(); }

    // Built fresh for each fixture, so sim_.Log().empty() holds at the start of every test.
    plcsim::PlcSim sim_{plcsim::SimOptions{1, false, true, 0, {}}};
    // Captures every message box the dialogs raise, with its text, icon and caption.
    test::MessageRecorder messages_;
};

// ---- the clock ---------------------------------------------------------------

TEST_F(UtilityDialogsTest, TheClockWritesItsThreeWordsOverALinkOfItsOwn) {
    TSetRTCFrm dialog;
    // The date is taken before and after show() so that a run crossing midnight still matches one
    // of the two.
    const QDate before = QDate::currentDate();
    dialog.show();
    const QDate after = QDate::currentDate();
    EXPECT_EQ(dialog.windowTitle(), QString("设置PLC时钟"));
    // The fields show the computer's clock.
    const QDate shown(dialog.Year()->value(), dialog.Month()->value(), dialog.Day()->value());
    EXPECT_TRUE(shown == before || shown == after);
    EXPECT_EQ(dialog.Weekday()->count(), 7);
    EXPECT_EQ(dialog.Weekday()->itemText(0), QString("星期日"));
    // QDate::dayOfWeek runs from 1 (Monday) to 7 (Sunday). Taking it mod 7 turns Sunday into 0,
    // which is the first item in the weekday list.
    EXPECT_EQ(dialog.Weekday()->currentIndex(), shown.dayOfWeek() % 7);
    EXPECT_EQ(dialog.Year()->minimum(), 2000);
    EXPECT_EQ(dialog.Year()->maximum(), 2099);
    EXPECT_EQ(dialog.BitBtn1()->text(), QString("设置(&S)"));
    EXPECT_EQ(dialog.BitBtn3()->text(), QString("关闭(&C)"));

    // Sets 2011-03-07 14:05:42, whose words are checked below.
    dialog.Year()->setValue(2011);
    dialog.Month()->setValue(3);
    dialog.Day()->setValue(7);
    dialog.Hour()->setValue(14);
    dialog.Minute()->setValue(5);
    dialog.Second()->setValue(42);
    dialog.BitBtn1()->click();

    // The words are packed in decimal. D90 = hour*100 + minute = 14*100 + 5 = 1405, D91 =
    // month*100 + day = 3*100 + 7 = 307, and D92 is the year.
    EXPECT_EQ(sim_.Word(Area::D, 90), 1405);
    EXPECT_EQ(sim_.Word(Area::D, 91), 307);
    EXPECT_EQ(sim_.Word(Area::D, 92), 2011);
    EXPECT_EQ(sim_.Word(Area::D, 93), 0) << "seconds are not sent";
    const auto writes = Requests(kWriteRegisters);
    // Exactly one write, of three words from D90. That is why D93, where seconds would go, keeps
    // its initial 0.
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_EQ(writes[0].address, 90);
    EXPECT_EQ(writes[0].count, 3);
    // A success gives exactly one information box under the product caption, and the dialog
    // closes.
    ASSERT_EQ(messages_.Count(), 1u);
    EXPECT_EQ(messages_.Last().text, "设置成功 ！");
    EXPECT_EQ(messages_.Last().icon, MsgIcon::Information);
    EXPECT_EQ(messages_.Last().caption, kProductTitle);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_FALSE(TheModbusLink().IsOpen()) << "its own link is closed again";
}

// When the memory monitor already holds the link, the clock borrows it instead of opening its own.
// The three callbacks ask whether that link is open, pause the monitor's polling, and resume it.
TEST_F(UtilityDialogsTest, TheClockWritesOverTheMemoryMonitorsLinkWithItsPollingPaused) {
    // The device memory monitor holds the link.
    ASSERT_TRUE(TheModbusCalls().Open(ToolLinkParameters()));
    std::vector<std::string> calls;
    TSetRTCFrm dialog;
    // The resume callback looks at D92 at the moment it runs. "resume after" therefore proves the
    // year reached the controller before polling started again.
    dialog.SetMonitorLink({[&] {
                               calls.push_back("open?");
                               return true;
                           },
                           [&] { calls.push_back("pause"); },
                           [&] {
                               calls.push_back(sim_.Word(Area::D, 92) == 2024 ? "resume after"
                                                                              : "resume before");
                           }});
    dialog.show();
    dialog.Year()->setValue(2024);
    dialog.BitBtn1()->click();
    EXPECT_EQ(calls, (std::vector<std::string>{"open?", "pause", "resume after"}));
    EXPECT_EQ(sim_.Word(Area::D, 92), 2024);
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{"设置成功 ！"});
    EXPECT_TRUE(TheModbusLink().IsOpen()) << "the monitor's link stays open";
    // The monitor owns this link, so the test closes it itself.
    TheModbusCalls().Close();
}

TEST_F(UtilityDialogsTest, TheClockTellsALinkThatFailsToOpenAndASilentController) {
    TSetRTCFrm dialog;
    dialog.show();
    // Both helpers are static, so taking their addresses gives plain function pointers that can be
    // called as port().
    for (auto port : {&UtilityDialogsTest::RefusedPort, &UtilityDialogsTest::UnopenablePort}) {
        messages_.Clear();
        port();
        dialog.BitBtn1()->click();
        EXPECT_EQ(MessageTexts(), std::vector<std::string>{"通信失败 ！"});
        // When the link fails to open, nothing is sent and the dialog stays up with its fields for
        // another attempt.
        EXPECT_TRUE(dialog.isVisible()) << "nothing was sent: the fields stay for another try";
        EXPECT_TRUE(sim_.Log().empty());
    }

    messages_.Clear();
    // With the port usable but the controller silent, the failure box still comes up, and this
    // time the dialog closes and the link is released.
    UsablePort();
    Silence();
    dialog.BitBtn1()->click();
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{"通信失败 ！"});
    EXPECT_EQ(messages_.Last().icon, MsgIcon::Information);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_FALSE(TheModbusLink().IsOpen());
}

// ---- the controller information ------------------------------------------------

TEST_F(UtilityDialogsTest, TheInformationShowsTheIdentityOnceItHasCome) {
    // D2090 to D2092 hold year, month and version. D2093 and D2094 are the low and high words of
    // the serial number: 0xFFFF*65536 + 0xFFFE = 4294967294, shown unsigned rather than as -2.
    sim_.SetWord(Area::D, 2090, 2011);
    sim_.SetWord(Area::D, 2091, 3);
    sim_.SetWord(Area::D, 2092, 101);
    sim_.SetWord(Area::D, 2093, 0xFFFE);
    sim_.SetWord(Area::D, 2094, 0xFFFF);
    TPLCInfoFrm dialog;
    // A stale text is set first to prove RePLCInfo clears the labels before any answer arrives.
    dialog.Label1()->setText("stale");
    dialog.RePLCInfo();
    EXPECT_EQ(dialog.Label1()->text(), QString("出厂年份:")) << "bare until the answer";
    EXPECT_EQ(dialog.Label2()->text(), QString("出厂月份:"));
    EXPECT_EQ(dialog.Label3()->text(), QString("固件版本:"));
    EXPECT_FALSE(dialog.isVisible());
    // The answer is picked up by a 100 ms timer, so the dialog is not visible until a later tick
    // sees it.
    EXPECT_EQ(dialog.Timer1().interval(), 100);
    VX_WAIT_TRUE(dialog.isVisible(), test::kStateWaitMs);

    EXPECT_TRUE(dialog.isModal());
    EXPECT_EQ(dialog.Label1()->text(), QString("出厂年份: 2011"));
    EXPECT_EQ(dialog.Label2()->text(), QString("出厂月份: 3"));
    EXPECT_EQ(dialog.Label3()->text(), QString("固件版本: 101"));
    EXPECT_EQ(dialog.windowTitle(), QString("PLC信息  [ 4294967294 ]"));
    EXPECT_FALSE(dialog.Timer1().isActive());
    EXPECT_FALSE(TheModbusLink().IsOpen());
    // The whole identity arrives in one read of five words from D2090.
    const auto reads = Requests(kReadRegisters);
    ASSERT_EQ(reads.size(), 1u);
    EXPECT_EQ(reads[0].address, 2090);
    EXPECT_EQ(reads[0].count, 5);
    EXPECT_TRUE(messages_.Messages().empty());
    dialog.reject();
}

TEST_F(UtilityDialogsTest, TheInformationGivesUpOnASilentControllerAfterTwentyTicks) {
    TPLCInfoFrm dialog;
    // When the link is refused, the box comes up straight away and the timer never starts. The 300
    // ms wait shows that no second box and no request follow.
    RefusedPort();
    dialog.RePLCInfo();
    EXPECT_FALSE(dialog.Timer1().isActive()) << "a link that does not open is told at once";
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{"通信失败 ！"});
    EXPECT_EQ(messages_.Last().icon, MsgIcon::Information);
    QTest::qWait(300);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(messages_.Count(), 1u);
    EXPECT_TRUE(sim_.Log().empty());
    messages_.Clear();

    UsablePort();
    Silence();
    // The state records whether the timer was still running while the box was up.
    BoxWatch box([&] { return dialog.Timer1().isActive(); });
    dialog.RePLCInfo();
    ASSERT_TRUE(dialog.Timer1().isActive());
    VX_WAIT_EQ(box.texts.size(), 1u, test::kStateWaitMs);
    EXPECT_EQ(box.texts[0], "通信失败 ！");
    EXPECT_EQ(box.icons[0], MsgIcon::Information);
    // The timer is stopped before the box is shown, so no tick can run while the box waits.
    EXPECT_EQ(box.states, std::vector<bool>{false}) << "the timer stops before the box";
    // The retry count is 21 when the dialog gives up, one more than the twenty ticks the name
    // refers to.
    EXPECT_EQ(ThePollState().retryCount, 21);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_FALSE(TheModbusLink().IsOpen());
}

// ---- the analog and encoder monitor -----------------------------------------------

TEST_F(UtilityDialogsTest, TheAnalogMonitorReadsTheTabOnShowAndScalesIt) {
    // D2040 = 1234 is shown as "123.4" and D2043 = 5 as "0.5", so 12-bit values are shown divided
    // by ten with one decimal.
    sim_.SetWord(Area::D, 2040, 1234);
    sim_.SetWord(Area::D, 2043, 5);
    // A 24-bit value is low word then high word: 0x0012*65536 + 0x5678 = 0x125678.
    sim_.SetWord(Area::D, 2052, 0x5678);
    sim_.SetWord(Area::D, 2053, 0x0012);
    sim_.SetWord(Area::D, 512, 0xFFFF);  // EN0 = D512/D513 = -1
    sim_.SetWord(Area::D, 513, 0xFFFF);
    // Encoders take two words each from the base E, so EN3 starts at E + 6 = 518.
    sim_.SetWord(Area::D, 518, 300);
    TheProgram().holdParamString.replace(19, 4, "0200");  // E = 512
    TAD_EN_Frm dialog;
    dialog.show();
    TWgPageControl* pages = dialog.WgPageControl1();
    ASSERT_EQ(pages->PageCount(), 4);
    EXPECT_EQ(pages->Pages(0)->Caption(), QString("AD(12bit)"));
    EXPECT_EQ(pages->Pages(1)->Caption(), QString("AD(24bit)"));
    EXPECT_EQ(pages->Pages(2)->Caption(), QString("编码器"));
    EXPECT_EQ(pages->Pages(3)->Caption(), QString("关闭"));
    EXPECT_EQ(dialog.Caption(0, 0)->text(), QString("AD1"));
    EXPECT_EQ(dialog.Caption(1, 3)->text(), QString("AD13"));
    EXPECT_EQ(dialog.Caption(2, 0)->text(), QString("EN0 (D512)"));
    EXPECT_EQ(dialog.Caption(2, 3)->text(), QString("EN3 (D518)"));
    ASSERT_TRUE(dialog.Poller().Polling());

    // The tab shown first is read as ten words from D2040.
    VX_WAIT_EQ(dialog.Value(0, 0)->text(), QString("123.4"), test::kStateWaitMs);
    EXPECT_EQ(dialog.Value(0, 3)->text(), QString("0.5"));
    EXPECT_EQ(dialog.Value(0, 1)->text(), QString("0.0"));
    EXPECT_TRUE(dialog.windowTitle().startsWith("特殊寄存器监视 "));
    EXPECT_TRUE(ReadAt(2040, 10));

    pages->SetActivePageIndex(1);
    // Each tab reads only its own ten words: D2052 for the 24-bit tab and the encoder base for the
    // encoder tab.
    VX_WAIT_EQ(dialog.Value(1, 0)->text(), QString::number(0x125678), test::kStateWaitMs);
    EXPECT_TRUE(ReadAt(2052, 10));
    pages->SetActivePageIndex(2);
    VX_WAIT_EQ(dialog.Value(2, 0)->text(), QString("-1"), test::kStateWaitMs);
    EXPECT_EQ(dialog.Value(2, 3)->text(), QString("300"));
    EXPECT_TRUE(ReadAt(512, 10));

    // The fourth tab closes the window and its link.
    pages->SetActivePageIndex(3);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_FALSE(dialog.Poller().Polling());
    EXPECT_FALSE(TheModbusLink().IsOpen());
    const std::size_t sent = sim_.Log().size();
    QTest::qWait(100);
    EXPECT_EQ(sim_.Log().size(), sent);

    // Shown again: the first tab, read afresh.
    dialog.show();
    // When the window is shown again it starts on the first tab and reads it afresh, whatever tab
    // was active before.
    EXPECT_EQ(pages->ActivePageIndex(), 0);
    VX_WAIT_EQ(dialog.Value(0, 0)->text(), QString("123.4"), test::kStateWaitMs);
    dialog.close();
    EXPECT_FALSE(TheModbusLink().IsOpen());
    EXPECT_TRUE(messages_.Messages().empty());
}

TEST_F(UtilityDialogsTest, AnEncoderBasePastTheDeviceImageIsNeverRead) {
    // A base of 0x4E18 = 19992 would read D19992 to D20001. EN3 sits at 19992 + 6 = 19998.
    TheProgram().holdParamString.replace(19, 4, "4E18");  // E = 19992: D19992-D20001
    TAD_EN_Frm dialog;
    dialog.show();
    EXPECT_EQ(dialog.Caption(2, 3)->text(), QString("EN3 (D19998)"));
    VX_WAIT_EQ(dialog.Value(0, 0)->text(), QString("0.0"), test::kStateWaitMs);
    // Switch while a read of the first tab is out; its answer comes in after.
    sim_.SetAnswerDelay(std::chrono::milliseconds(100));
    // answerReady going false means a first-tab read has been sent and not yet answered. The
    // switch comes next, and the wait after it sees that answer arrive.
    VX_WAIT_TRUE(!ThePollState().answerReady, test::kStateWaitMs);
    dialog.WgPageControl1()->SetActivePageIndex(2);
    VX_WAIT_TRUE(ThePollState().answerReady, test::kStateWaitMs);
    const std::size_t before = sim_.Log().size();
    QTest::qWait(200);
    // The late first-tab answer is not shown in the encoder rows, and the out-of-range base is
    // never read even though polling goes on.
    EXPECT_FALSE(ReadAt(19992, 10));
    EXPECT_EQ(sim_.Log().size(), before) << "nothing more is read";
    for (int row = 0; row < 4; ++row)
        EXPECT_EQ(dialog.Value(2, row)->text(), QString()) << row;
    EXPECT_TRUE(dialog.Poller().Polling());
    dialog.close();

    // 19991 still fits.
    sim_.SetAnswerDelay(std::chrono::milliseconds(0));
    // 0x4E17 = 19991 reads D19991 to D20000, which is still read. EN3 is then D19997.
    TheProgram().holdParamString.replace(19, 4, "4E17");
    sim_.SetWord(Area::D, 19997, 9);
    dialog.show();
    dialog.WgPageControl1()->SetActivePageIndex(2);
    VX_WAIT_EQ(dialog.Value(2, 3)->text(), QString("9"), test::kStateWaitMs);
    EXPECT_TRUE(ReadAt(19991, 10));
    dialog.close();
}

TEST_F(UtilityDialogsTest, TheAnalogMonitorTellsAFailedLinkInItsCaptionAndGreysItsValues) {
    sim_.SetWord(Area::D, 2040, 1234);
    RefusedPort();
    TAD_EN_Frm dialog;
    // If the link never opens, polling does not start, the failure goes into the title rather than
    // a box, and the values stay blank.
    dialog.show();
    EXPECT_FALSE(dialog.Poller().Polling());
    EXPECT_EQ(dialog.windowTitle(), QString("AD&编码器监视 通信失败 ！"));
    EXPECT_EQ(dialog.Value(0, 0)->text(), QString());
    QTest::qWait(100);
    EXPECT_TRUE(sim_.Log().empty());
    dialog.close();

    // A controller that answers, then goes away: the values stay, greyed.
    UsablePort();
    dialog.show();
    VX_WAIT_EQ(dialog.Value(0, 0)->text(), QString("123.4"), test::kStateWaitMs);
    EXPECT_TRUE(dialog.Value(0, 0)->isEnabled());
    Silence();
    // A controller that goes silent mid-session greys the last values and puts the failure in the
    // title, while polling carries on.
    VX_WAIT_EQ(dialog.windowTitle(), QString("特殊寄存器监视 通信失败 ！"), test::kStateWaitMs);
    EXPECT_FALSE(dialog.Value(0, 0)->isEnabled());
    EXPECT_TRUE(dialog.Poller().Polling()) << "it goes on asking";
    // Back again: live.
    sim_.ClearFaults();
    VX_WAIT_TRUE(dialog.Value(0, 0)->isEnabled(), test::kStateWaitMs);
    EXPECT_NE(dialog.windowTitle(), QString("特殊寄存器监视 通信失败 ！"));
    dialog.close();
    EXPECT_TRUE(messages_.Messages().empty()) << "no box, however many reads were given up";
}

// ---- the pulse test ---------------------------------------------------------------

TEST_F(UtilityDialogsTest, ThePulseTestShowsItsChannels) {
    // Pulses are low word then high word: 1*65536 + 0x86A0 = 65536 + 34464 = 100000.
    sim_.SetWord(Area::D, 300, 0x86A0);  // 100000 pulses on K0
    sim_.SetWord(Area::D, 301, 1);
    sim_.SetWord(Area::D, 302, 7);      // output count
    sim_.SetWord(Area::D, 320, 5000);   // K2 target frequency
    sim_.SetWord(Area::D, 323, 250);    // K2 acceleration time
    sim_.SetWord(Area::D, 325, 0b100);  // K2 runs
    TPG_TestFrm dialog;
    dialog.show();
    // Each edit's Tag property holds the register it shows and writes. All twelve lie inside the
    // block D300 to D325.
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(
            dialog.Edit(i)->property("Tag").toInt(),
            (std::vector<int>{300, 304, 306, 307, 308, 312, 314, 315, 316, 320, 322, 323}[i]));
    VX_WAIT_EQ(dialog.Edit(0)->text(), QString("100000"), test::kStateWaitMs);
    EXPECT_EQ(dialog.Output(0)->text(), QString("输出: 7"));
    EXPECT_EQ(dialog.Edit(9)->text(), QString("5000"));
    EXPECT_EQ(dialog.Edit(11)->text(), QString("250"));
    EXPECT_TRUE(dialog.windowTitle().startsWith("PG高速测试界面 "));
    // One read of 26 words from D300 covers every edit plus the output count and the run flags in
    // D325.
    EXPECT_TRUE(ReadAt(300, 26));
    auto colour = [&](int k) { return dialog.Shape(k)->palette().color(QPalette::Window); };
    // Bit k of D325 lights lamp k bright yellow when set and dark yellow when clear. 0b100 lights
    // K2 only.
    EXPECT_EQ(colour(2), QColor(255, 255, 0));
    EXPECT_EQ(colour(0), QColor(128, 128, 0));

    sim_.SetWord(Area::D, 325, 0b001);
    VX_WAIT_EQ(colour(0), QColor(255, 255, 0), test::kStateWaitMs);
    EXPECT_EQ(colour(2), QColor(128, 128, 0));
    dialog.close();
    EXPECT_FALSE(TheModbusLink().IsOpen());
}

TEST_F(UtilityDialogsTest, ThePulseValueDialogClampsAndWritesOneOrTwoWords) {
    sim_.SetWord(Area::D, 304, 1200);
    TPG_TestFrm dialog;
    dialog.show();
    VX_WAIT_EQ(dialog.Edit(1)->text(), QString("1200"), test::kStateWaitMs);
    TPG_SendFrm* send = dialog.PG_SendFrm();

    // A target frequency: at most 80000, written as a pair.
    QTest::mouseClick(dialog.Edit(1), Qt::LeftButton);
    ASSERT_TRUE(send->isVisible());
    EXPECT_EQ(send->Edit2()->text(), QString("304"));
    EXPECT_EQ(send->Edit1()->text(), QString("1200"));
    EXPECT_EQ(send->Maximum(), 80000);
    send->Edit1()->clear();
    // The keystrokes end in a text above 80000. That raises one range box and leaves the text at
    // 80000.
    QTest::keyClicks(send->Edit1(), "9x0001");
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{"设定范围: 0-80000 ！"});
    EXPECT_EQ(send->Edit1()->text(), QString("80000"));
    sim_.ClearLog();
    QTest::keyClick(send->Edit1(), Qt::Key_Return);
    EXPECT_FALSE(send->isVisible());
    // 80000 = 0x13880, so D304 gets 0x3880 and D305 gets 1, in one two-word write.
    EXPECT_EQ(sim_.Word(Area::D, 304), 80000 & 0xFFFF);
    EXPECT_EQ(sim_.Word(Area::D, 305), 1);
    auto writes = Requests(kWriteRegisters);
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_EQ(writes[0].address, 304);
    EXPECT_EQ(writes[0].count, 2);
    EXPECT_TRUE(dialog.Poller().Polling()) << "the timer runs again after the write";

    // A start frequency: 16 bits, one word.
    messages_.Clear();
    sim_.ClearLog();
    QTest::mouseClick(dialog.Edit(2), Qt::LeftButton);
    // A 16-bit setting has a maximum of 65535 and is written as one word, so D307 keeps its 0.
    EXPECT_EQ(send->Maximum(), 65535);
    send->Edit1()->setText("65536");
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{"设定范围: 0-65535 ！"});
    send->BitBtn1()->click();
    EXPECT_EQ(sim_.Word(Area::D, 306), 65535);
    EXPECT_EQ(sim_.Word(Area::D, 307), 0);
    writes = Requests(kWriteRegisters);
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_EQ(writes[0].count, 1);

    // Pulses: a text past 32 bits is above the maximum, not wrapped round.
    messages_.Clear();
    QTest::mouseClick(dialog.Edit(4), Qt::LeftButton);
    EXPECT_EQ(send->Maximum(), 2147483647);
    // 4294967297 is 2^32 + 1, which would wrap to 1 in 32 bits. It is clamped to 2147483647
    // instead, giving D308 = 0xFFFF and D309 = 0x7FFF.
    send->Edit1()->setText("4294967297");
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{"设定范围: 0-2147483647 ！"});
    send->BitBtn1()->click();
    EXPECT_EQ(sim_.Word(Area::D, 308), 0xFFFF);
    EXPECT_EQ(sim_.Word(Area::D, 309), 0x7FFF);

    // An empty text is 0; Escape cancels.
    QTest::mouseClick(dialog.Edit(5), Qt::LeftButton);
    // An empty text is written as 0.
    send->Edit1()->clear();
    send->BitBtn1()->click();
    EXPECT_EQ(sim_.Word(Area::D, 312), 0);
    sim_.ClearLog();
    QTest::mouseClick(dialog.Edit(3), Qt::LeftButton);
    // Escape hides the value dialog with no write.
    QTest::keyClick(send->Edit1(), Qt::Key_Escape);
    EXPECT_FALSE(send->isVisible());
    EXPECT_TRUE(Requests(kWriteRegisters).empty());
    dialog.close();

    // Not polling: a click opens nothing.
    UnopenablePort();
    dialog.show();
    QTest::mouseClick(dialog.Edit(1), Qt::LeftButton);
    EXPECT_FALSE(send->isVisible());
    dialog.close();
}

TEST_F(UtilityDialogsTest, ThePulseTestShowsNothingOfAnEarlierSessionAndGreysWhatIsNotLive) {
    sim_.SetWord(Area::D, 300, 42);
    sim_.SetWord(Area::D, 302, 7);
    sim_.SetWord(Area::D, 325, 0b100);  // K2 runs
    TPG_TestFrm dialog;
    auto colour = [&](int k) { return dialog.Shape(k)->palette().color(QPalette::Window); };
    const QColor grey(192, 192, 192);
    dialog.show();
    VX_WAIT_EQ(dialog.Edit(0)->text(), QString("42"), test::kStateWaitMs);
    EXPECT_EQ(colour(2), QColor(255, 255, 0));
    dialog.close();

    // No controller: blank fields, the bare output lines, grey lamps.
    RefusedPort();
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), QString("PG高速测试界面 通信失败 ！"));
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(dialog.Edit(i)->text(), QString()) << i;
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(dialog.Output(k)->text(), QString("输出: ")) << k;
        EXPECT_EQ(colour(k), grey) << k;
    }
    dialog.close();

    // A silent controller: the same until its reads are given up.
    UsablePort();
    Silence();
    dialog.show();
    // Against a silent controller the title carries no failure at first. The failure appears only
    // once the reads have been given up.
    EXPECT_EQ(dialog.windowTitle(), QString("PG高速测试界面"));
    EXPECT_EQ(dialog.Edit(0)->text(), QString());
    EXPECT_EQ(colour(2), grey);
    VX_WAIT_EQ(dialog.windowTitle(), QString("PG高速测试界面 通信失败 ！"), test::kStateWaitMs);
    EXPECT_TRUE(ReadAt(300, 26));

    // It answers, then goes away mid-session: the last values stay, greyed.
    sim_.ClearFaults();
    VX_WAIT_EQ(dialog.Edit(0)->text(), QString("42"), test::kStateWaitMs);
    EXPECT_TRUE(dialog.Edit(0)->isEnabled());
    EXPECT_EQ(colour(2), QColor(255, 255, 0));
    Silence();
    VX_WAIT_EQ(dialog.windowTitle(), QString("PG高速测试界面 通信失败 ！"), test::kStateWaitMs);
    // Values that were live stay on screen greyed, and the lamp turns grey, when the controller
    // stops answering.
    EXPECT_EQ(dialog.Edit(0)->text(), QString("42"));
    EXPECT_FALSE(dialog.Edit(0)->isEnabled());
    EXPECT_FALSE(dialog.Output(0)->isEnabled());
    EXPECT_EQ(colour(2), grey);
    dialog.close();
    EXPECT_TRUE(messages_.Messages().empty()) << "no box, however many reads were given up";

    // In English.
    dialog.SetChinese(false);
    RefusedPort();
    dialog.show();
    EXPECT_TRUE(dialog.windowTitle().endsWith(" Communication failed!"))
        << dialog.windowTitle().toStdString();
    EXPECT_EQ(dialog.Output(0)->text(), QString("Output: "));
    dialog.close();
}

TEST_F(UtilityDialogsTest, APulseWriteToASilentControllerIsTold) {
    TPG_TestFrm dialog;
    dialog.show();
    // The wait for the first answer makes sure polling is live, since a click does nothing while
    // it is not.
    VX_WAIT_TRUE(!dialog.Edit(0)->text().isEmpty(), test::kStateWaitMs);
    QTest::mouseClick(dialog.Edit(0), Qt::LeftButton);
    dialog.PG_SendFrm()->Edit1()->setText("12");
    Silence();
    dialog.PG_SendFrm()->BitBtn1()->click();
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{"通信失败 ！"});
    EXPECT_EQ(messages_.Last().icon, MsgIcon::Information);
    EXPECT_FALSE(dialog.PG_SendFrm()->isVisible());
    // The silent controller carried nothing out, so D300 keeps its initial 0.
    EXPECT_EQ(sim_.Word(Area::D, 300), 0);
    dialog.close();
}

// ---- the CAN modules ---------------------------------------------------------------

TEST_F(UtilityDialogsTest, TheCanWindowCountsTheModulesOnlineAndRefusesAnUpdateOfTwo) {
    // Module m answers at D(10520 + m). Here module 3 (D10523) and module 14 (D10534) are online.
    sim_.SetWord(Area::D, 10523, 17);
    sim_.SetWord(Area::D, 10534, 2);
    TCAN_EXYFrm dialog;
    dialog.show();
    EXPECT_EQ(dialog.BitBtn2()->text(), QString("更新到模块"));
    EXPECT_EQ(dialog.Grid_EX_Show()->columnCount(), 7);
    // The grid has 2 rows of 7 cells for modules 1 to 14. Module m goes in cell (m-1)/7, (m-1)%7,
    // so module 3 is (0,2) and module 14 is (1,6).
    EXPECT_EQ(dialog.Grid_EX_Show()->rowCount(), 2);
    VX_WAIT_EQ(dialog.OnlineCount(), 2, test::kStateWaitMs);
    EXPECT_TRUE(ReadAt(10520, 16));
    // The current-ID box takes the first online module, 3, and its label reads "XY:100".
    EXPECT_EQ(dialog.SpinEdit1()->value(), 3);
    EXPECT_EQ(dialog.Label3()->text(), QString("XY:100"));
    EXPECT_EQ(dialog.Grid_EX_Show()->item(0, 2)->text(), QString("3:17"));
    EXPECT_EQ(dialog.Grid_EX_Show()->item(1, 6)->text(), QString("14:2"));
    EXPECT_EQ(dialog.Grid_EX_Show()->item(0, 0)->text(), QString("*"));
    EXPECT_TRUE(dialog.windowTitle().startsWith("CAN_EXY模块标定 "));

    dialog.SpinEdit2()->setValue(9);
    EXPECT_EQ(dialog.Label5()->text(), QString("XY:240"));
    // The new-ID box stops at 14, the last module, so 20 becomes 14, labelled "XY:360".
    dialog.SpinEdit2()->setValue(20);
    EXPECT_EQ(dialog.SpinEdit2()->value(), 14);
    EXPECT_EQ(dialog.Label5()->text(), QString("XY:360"));

    // With two modules online the update is refused with a box stating the one-module condition,
    // and nothing is written.
    dialog.BitBtn2()->click();
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{"更新到模块\n条件为: 在线模块数 == (1)"});
    EXPECT_TRUE(Requests(kWriteRegisters).empty());
    EXPECT_TRUE(dialog.BitBtn2()->isEnabled());
    dialog.close();
    EXPECT_FALSE(TheModbusLink().IsOpen());
}

TEST_F(UtilityDialogsTest, TheCanWindowShowsNoModuleItHasNotRead) {
    sim_.SetWord(Area::D, 10523, 17);
    TCAN_EXYFrm dialog;
    dialog.show();
    VX_WAIT_EQ(dialog.OnlineCount(), 1, test::kStateWaitMs);
    dialog.close();

    // No controller: neither online nor offline, no ID.
    RefusedPort();
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), QString("CAN_EXY模块标定 通信失败 ！"));
    EXPECT_EQ(dialog.OnlineCount(), 0);
    EXPECT_EQ(dialog.SpinEdit1()->text().trimmed(), QString());
    EXPECT_EQ(dialog.Label3()->text(), QString());
    for (int n = 0; n < 14; ++n)
        EXPECT_EQ(dialog.Grid_EX_Show()->item(n / 7, n % 7)->text(), QString()) << n;
    dialog.close();

    // It answers, then goes away: the modules last read stay, greyed.
    UsablePort();
    dialog.show();
    VX_WAIT_EQ(dialog.Grid_EX_Show()->item(0, 2)->text(), QString("3:17"), test::kStateWaitMs);
    EXPECT_EQ(dialog.SpinEdit1()->value(), 3);
    Silence();
    VX_WAIT_EQ(dialog.windowTitle(), QString("CAN_EXY模块标定 通信失败 ！"), test::kStateWaitMs);
    EXPECT_EQ(dialog.Grid_EX_Show()->item(0, 2)->foreground().color(), QColor(128, 128, 128));
    EXPECT_FALSE(dialog.SpinEdit1()->isEnabled());
    dialog.close();
    EXPECT_TRUE(messages_.Messages().empty());
}

TEST_F(UtilityDialogsTest, TheCanUpdateWaitsForTheNewIdAndSendsAgain) {
    sim_.SetWord(Area::D, 10523, 17);
    TCAN_EXYFrm dialog;
    dialog.show();
    VX_WAIT_EQ(dialog.OnlineCount(), 1, test::kStateWaitMs);
    dialog.SpinEdit2()->setValue(5);
    sim_.ClearLog();
    dialog.BitBtn2()->click();
    EXPECT_FALSE(dialog.BitBtn2()->isEnabled());
    EXPECT_EQ(dialog.BitBtn2()->text(), QString("请稍后。。。"));
    // The update writes two words at D10550: the command 192 and then the new ID.
    EXPECT_EQ(sim_.Word(Area::D, 10550), 192);
    EXPECT_EQ(sim_.Word(Area::D, 10551), 5);
    ASSERT_EQ(Requests(kWriteRegisters).size(), 1u);
    EXPECT_EQ(Requests(kWriteRegisters)[0].address, 10550);
    EXPECT_EQ(Requests(kWriteRegisters)[0].count, 2);

    // The module stays at 3: after more than 50 answers the command goes out again.
    sim_.SetWord(Area::D, 10550, 0);
    VX_WAIT_EQ(Requests(kWriteRegisters).size(), 2u, test::kStateWaitMs);
    EXPECT_GE(Requests(kReadRegisters).size(), 51u);
    EXPECT_EQ(sim_.Word(Area::D, 10550), 192);
    EXPECT_FALSE(dialog.BitBtn2()->isEnabled());

    // The module answers under its new ID.
    sim_.SetWord(Area::D, 10523, 0);
    sim_.SetWord(Area::D, 10525, 17);
    VX_WAIT_TRUE(dialog.BitBtn2()->isEnabled(), test::kStateWaitMs);
    EXPECT_EQ(dialog.BitBtn2()->text(), QString("更新到模块"));
    EXPECT_EQ(dialog.SpinEdit1()->value(), 5);
    EXPECT_EQ(dialog.Label3()->text(), QString("XY:140"));
    EXPECT_TRUE(messages_.Messages().empty());
    dialog.close();
}

// The new-ID box emptied by the user stands for module 1 at once: it shows
// "1", its label "XY:40", and the update sends 1.
// An emptied new-ID box stands for module 1, shown selected: the next digit
// typed replaces it instead of following it.
// Once the box is left, whatever was typed, it holds the ID the update sends
// and the label tells that ID: a text below the range stands for 1, and the
// box takes it rather than putting its last value back.
TEST_F(UtilityDialogsTest, TheNewIdBoxEmptiedBecomesOne) {
    sim_.SetWord(Area::D, 10523, 17);
    using Keys = std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>>;
    // Ctrl+A selects the whole text of the spin box.
    const Keys selectAll{{Qt::Key_A, Qt::ControlModifier}};
    // Each row gives the starting value and keys, the text typed afterwards, and the expected box
    // and label while typing, after leaving, and the ID sent.
    const struct {
        const char* name;
        int from;
        Keys keys;
        const char* typed;
        const char* text;   // the box while typing
        const char* label;  // the label while typing
        const char* kept;   // the box once left
        int sent;
    } rows[] = {
        {"End, BackSpace",
         5,
         {{Qt::Key_End, {}}, {Qt::Key_Backspace, {}}},
         "",
         "1",
         "XY:40",
         "1",
         1},
        {"select all, BackSpace, 12",
         5,
         {selectAll[0], {Qt::Key_Backspace, {}}},
         "12",
         "12",
         "XY:320",
         "12",
         12},
        {"select all, Delete, 7",
         5,
         {selectAll[0], {Qt::Key_Delete, {}}},
         "7",
         "7",
         "XY:200",
         "7",
         7},
        {"Home, Delete, 3 over a 1",
         1,
         {{Qt::Key_Home, {}}, {Qt::Key_Delete, {}}},
         "3",
         "3",
         "XY:100",
         "3",
         3},
        {"typed over the selected value", 5, selectAll, "9", "9", "XY:240", "9", 9},
        {"0 typed over a 9", 9, selectAll, "0", "0", "XY:40", "1", 1},
        {"00 typed over a 9", 9, selectAll, "00", "00", "XY:40", "1", 1},
        // Refused as typed: the box keeps its value.
        {"a minus typed over a 9", 9, selectAll, "-", "9", "XY:240", "9", 9},
        {"a 0 typed after a 9", 9, {{Qt::Key_End, {}}}, "0", "9", "XY:240", "9", 9},
        {"a 5 typed after a 1", 1, {{Qt::Key_End, {}}}, "5", "1", "XY:40", "1", 1},
        {"letters typed over a 5", 5, selectAll, "ab", "5", "XY:140", "5", 5},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // D10551 is cleared for each row so the word checked afterwards is the one this row sent.
        sim_.SetWord(Area::D, 10551, 0);
        TCAN_EXYFrm dialog;
        dialog.show();
        // The dialog is made the active window so the key clicks reach the focused spin box.
        QApplication::setActiveWindow(&dialog);
        VX_WAIT_EQ(dialog.OnlineCount(), 1, test::kStateWaitMs);
        QSpinBox* box = dialog.SpinEdit2();
        box->setValue(row.from);
        box->setFocus();
        for (const auto& [key, modifiers] : row.keys)
            QTest::keyClick(box, key, modifiers);
        QTest::keyClicks(box, QString::fromUtf8(row.typed));
        EXPECT_EQ(box->text(), QString::fromUtf8(row.text));
        EXPECT_EQ(dialog.Label5()->text(), QString::fromUtf8(row.label));
        // Tab moves focus away, which is when the box settles on the value it keeps.
        QTest::keyClick(box, Qt::Key_Tab);
        EXPECT_FALSE(box->hasFocus());
        EXPECT_EQ(box->text(), QString::fromUtf8(row.kept));
        // Once the box has been left, its label has to match the ID that the update then sends.
        EXPECT_EQ(dialog.Label5()->text().toStdString(), XyLabel(row.sent));
        dialog.BitBtn2()->click();
        EXPECT_EQ(sim_.Word(Area::D, 10551), row.sent);
        dialog.close();
    }
}

TEST_F(UtilityDialogsTest, ACanUpdateToASilentControllerIsToldAndEnds) {
    sim_.SetWord(Area::D, 10523, 17);
    TCAN_EXYFrm dialog;
    dialog.show();
    VX_WAIT_EQ(dialog.OnlineCount(), 1, test::kStateWaitMs);
    Silence();
    // With one module online the update is allowed, but the silent controller turns it into a
    // failure box.
    dialog.BitBtn2()->click();
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{"通信失败 ！"});
    // A failed send ends the update at once: the button is back, nothing is pending and polling
    // goes on.
    EXPECT_TRUE(dialog.BitBtn2()->isEnabled()) << "the update is over";
    EXPECT_EQ(dialog.BitBtn2()->text(), QString("更新到模块"));
    EXPECT_FALSE(dialog.Update().Pending());
    EXPECT_TRUE(dialog.Poller().Polling());
    dialog.close();
}

TEST_F(UtilityDialogsTest, ACanCommandSentAgainFromATickStopsTheTimerBeforeItsBox) {
    OneModuleLink link;
    TCAN_EXYFrm dialog(nullptr, link);
    dialog.show();
    VX_WAIT_EQ(dialog.OnlineCount(), 1, test::kStateWaitMs);
    // The state records whether the poller was running while the box was up.
    BoxWatch box([&] { return dialog.Poller().Polling(); });
    dialog.SpinEdit2()->setValue(2);
    dialog.BitBtn2()->click();
    EXPECT_EQ(link.writes, 1);
    EXPECT_FALSE(dialog.BitBtn2()->isEnabled());
    // The module stays at 3; the command goes out again from a tick and fails.
    VX_WAIT_EQ(box.texts.size(), 1u, test::kStateWaitMs);
    EXPECT_EQ(link.writes, 2);
    EXPECT_EQ(box.texts[0], "通信失败 ！");
    // Polling was stopped before the box came up and is started again after it.
    EXPECT_EQ(box.states, std::vector<bool>{false});
    EXPECT_TRUE(dialog.Poller().Polling()) << "polling goes on after the box";
    EXPECT_TRUE(dialog.BitBtn2()->isEnabled());
    dialog.close();
}

}  // namespace
}  // namespace vx
