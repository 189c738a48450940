// The virtual controller's window, offscreen, on a running program: a click
// on an input switch lights the ladder's output lamp, soon; an input made a
// push button by a right click is on while held, and stays one for its flash
// file; STOP puts the outputs out and a step runs one scan; the lamps follow
// the state and the line; the text display goes blank with the program; the
// window stays on top when its menu says so.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QMenuBar>
#include <QTest>
#include <algorithm>
#include <filesystem>

#include "controller/ControllerImages.h"
#include "controller/qt/ControllerFrm.h"
#include "outside/ModbusLink.h"
#include "support/ChildProcesses.h"
#include "support/LinkReads.h"
#include "support/PatientLink.h"
#include "support/QtWait.h"
#include "support/ScopedEnv.h"
#include "support/TempFolder.h"

namespace vx::test {
namespace {

using controller::ControllerOptions;
using controller::ControllerSettings;
using controller::InputKind;
using controller::TControllerFrm;
using controller::TInputSwitch;

const std::string kBlankLine(20, ' ');

// Waits for the state with the event loop running, looking at every event
// and at least every millisecond: a measured time is the window's, not the
// wait's step.
bool WaitClosely(const std::function<bool()>& state) {
    QTimer tick;
    tick.start(1);
    QElapsedTimer waited;
    waited.start();
    while (!state()) {
        if (waited.elapsed() > kStateWaitMs) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    return true;
}

// Notes whether a switch ever showed another state than the user gave it
// while the window took the controller's news.
class SwitchWatch : public QObject {
  public:
    SwitchWatch(QWidget* window, TInputSwitch* input) : input_(input) {
        window->installEventFilter(this);
    }
    bool wanted = false;
    int moved = 0;

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::MetaCall && input_->On() != wanted) ++moved;
        return false;
    }

  private:
    TInputSwitch* input_;
};

class ControllerFrmTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::filesystem::remove(ControllerSettings::DefaultPath());
        std::string why;
        image_ = SampleImage(why);
        if (image_.empty()) GTEST_SKIP() << why;
    }
    void Start(TControllerFrm& window, const std::string& flash = "controller.flash") {
        ControllerOptions options;
        options.flash = folder_.Path() + "/" + flash;
        options.image = image_;
        options.link = folder_.Path() + "/ttyKZ6";
        ASSERT_TRUE(window.StartController(options)) << window.Error();
        window.show();
        VX_WAIT_EQ(window.StateLabel()->text().toStdString(), "RUN", kStateWaitMs);
        VX_WAIT_EQ(window.ModelLabel()->text().toStdString(), "KZ6-14MT V1.0", kStateWaitMs);
    }
    TempFolder folder_;
    std::string image_;
};

TEST_F(ControllerFrmTest, AClickOnAnInputLightsTheLaddersOutput) {
    TControllerFrm window(false);
    Start(window);
    ASSERT_NE(window.InputSwitch(23), nullptr) << "24 inputs, X0-X27";
    EXPECT_EQ(window.InputSwitch(23)->objectName().toStdString(), "X27");
    EXPECT_EQ(window.InputSwitch(24), nullptr);
    ASSERT_NE(window.OutputLamp(0), nullptr);
    EXPECT_GE(window.OutputLamp(23)->height(), window.OutputLamp(23)->sizeHint().height())
        << "every lamp whole, the window grown to hold them";
    EXPECT_TRUE(window.RunLamp()->Lit());
    EXPECT_FALSE(window.ErrLamp()->Lit());
    EXPECT_FALSE(window.OutputLamp(0)->Lit());

    QTest::mouseClick(window.InputSwitch(0), Qt::LeftButton);
    EXPECT_TRUE(window.InputSwitch(0)->Down());
    VX_WAIT_TRUE(window.OutputLamp(0)->Lit(), kStateWaitMs);
    VX_WAIT_TRUE(window.ScansLabel()->text().toInt() > 500, kStateWaitMs);  // a scan a millisecond
    VX_WAIT_EQ(window.Display()->Shown().at(1), "  KZ6" + std::string(15, ' '), kStateWaitMs);
    QTest::mouseClick(window.InputSwitch(0), Qt::LeftButton);
    EXPECT_FALSE(window.InputSwitch(0)->Down());
    VX_WAIT_TRUE(!window.OutputLamp(0)->Lit(), kStateWaitMs);

    // STOP: the outputs go out; a step runs one scan with the switches.
    QTest::mouseClick(window.InputSwitch(0), Qt::LeftButton);
    VX_WAIT_TRUE(window.OutputLamp(0)->Lit(), kStateWaitMs);
    QTest::mouseClick(window.StopButton(), Qt::LeftButton);
    EXPECT_EQ(window.StateLabel()->text().toStdString(), "STOP");
    EXPECT_FALSE(window.RunLamp()->Lit());
    VX_WAIT_TRUE(!window.OutputLamp(0)->Lit(), kStateWaitMs);
    ASSERT_TRUE(window.StepButton()->isEnabled());
    QTest::mouseClick(window.StepButton(), Qt::LeftButton);
    VX_WAIT_TRUE(window.OutputLamp(0)->Lit(), kStateWaitMs);
    QTest::mouseClick(window.RunButton(), Qt::LeftButton);
    VX_WAIT_EQ(window.StateLabel()->text().toStdString(), "RUN", kStateWaitMs);
    EXPECT_FALSE(window.StepButton()->isEnabled());

    // Traffic on the line lights COM.
    ScopedEnv com1("VXTORVIN_COM1", (folder_.Path() + "/ttyKZ6").c_str());
    ModbusLink link(PatientTiming());
    ASSERT_TRUE(link.Open({11, 0, 2, 1, "", ""}));
    ASSERT_TRUE(ReadWords(link, 0, 1, 3));
    VX_WAIT_TRUE(window.ComLamp()->Lit(), kStateWaitMs);
    link.Close();

    // A fault lights ERR and says why, in the window's language.
    QTest::mouseClick(window.InputSwitch(2), Qt::LeftButton);
    VX_WAIT_TRUE(window.ErrLamp()->Lit(), kStateWaitMs);
    EXPECT_EQ(window.StateLabel()->text().left(34).toStdString(),
              "Stopped: the program faulted (Hard");
    // The program's text goes with it.
    VX_WAIT_EQ(window.Display()->Shown().at(1), kBlankLine, kStateWaitMs);

    // Closing the window ends the controller, its emulator with it.
    QTest::mouseClick(window.InputSwitch(2), Qt::LeftButton);
    QTest::mouseClick(window.RunButton(), Qt::LeftButton);
    VX_WAIT_EQ(window.StateLabel()->text().toStdString(), "RUN", kStateWaitMs);
    ASSERT_EQ(ChildProcesses(getpid()).size(), 1u);
    window.close();
    EXPECT_TRUE(ChildProcesses(getpid()).empty());
    EXPECT_FALSE(std::filesystem::exists(folder_.Path() + "/ttyKZ6")) << "the link is removed";
}

TEST_F(ControllerFrmTest, ChineseTextsAndTheDisplayOfAnEmptyController) {
    TControllerFrm window(true);
    ControllerOptions options;
    options.flash = folder_.Path() + "/empty.flash";
    ASSERT_TRUE(window.StartController(options)) << window.Error();
    window.show();
    VX_WAIT_EQ(window.StateLabel()->text().toStdString(), "没有程序", kStateWaitMs);
    EXPECT_EQ(window.ModelLabel()->text().toStdString(), "（没有程序）");
    EXPECT_EQ(window.InputSwitch(0), nullptr);
    EXPECT_EQ(window.windowTitle().toStdString(), "vxController - 虚拟控制器");
    EXPECT_EQ(window.StepButton()->text().toStdString(), "单步扫描");
    window.Display()->SetLines(
        {std::string("\xD6\xD0\xCE\xC4 OK") + std::string(14, '\0'), std::string(20, ' ')});
    EXPECT_EQ(window.Display()->Shown()[0], "中文 OK" + std::string(14, ' '));
}

TEST_F(ControllerFrmTest, AClickShowsOnItsSwitchAtOnceAndTheLampFollowsSoon) {
    TControllerFrm window(false);
    Start(window);
    TInputSwitch* x0 = window.InputSwitch(0);
    SwitchWatch watch(&window, x0);
    std::vector<double> times;
    for (int i = 0; i < 20; ++i) {
        // A user's pause between clicks: the board has gone quiet.
        QTest::qWait(150);
        watch.wanted = !x0->On();
        QElapsedTimer clicked;
        clicked.start();
        QTest::mouseClick(x0, Qt::LeftButton);
        EXPECT_EQ(x0->On(), watch.wanted) << "the switch moves on the click itself";
        ASSERT_TRUE(WaitClosely([&] { return window.OutputLamp(0)->Lit() == watch.wanted; }));
        times.push_back(static_cast<double>(clicked.nsecsElapsed()) / 1e6);
    }
    // Two clicks before the window hears of either: neither panel read moves
    // the switch back.
    watch.wanted = x0->On();
    QTest::mouseClick(x0, Qt::LeftButton);
    QTest::mouseClick(x0, Qt::LeftButton);
    ASSERT_TRUE(WaitClosely([&] { return window.OutputLamp(0)->Lit() == watch.wanted; }));
    EXPECT_EQ(watch.moved, 0);

    std::sort(times.begin(), times.end());
    const double median = (times[9] + times[10]) / 2;
    std::printf("click to lamp through the window: median %.1f ms, slowest %.1f ms of 20\n", median,
                times.back());
    RecordProperty("click_to_lamp_median_ms", std::to_string(median));
    EXPECT_LE(median, 50.0);
}

TEST_F(ControllerFrmTest, ARightClickMakesAPushButtonThatStaysOneForItsFlashFile) {
    {
        TControllerFrm window(false);
        Start(window);
        TInputSwitch* x0 = window.InputSwitch(0);
        const QImage switchLook = x0->Glyph();
        EXPECT_TRUE(x0->toolTip().startsWith("Switch:"));
        QTest::mouseClick(x0, Qt::LeftButton);
        VX_WAIT_TRUE(window.OutputLamp(0)->Lit(), kStateWaitMs);

        // A switch that is on made a push button lets go.
        QTest::mouseClick(x0, Qt::RightButton);
        EXPECT_EQ(x0->Kind(), InputKind::PushButton);
        EXPECT_FALSE(x0->On());
        EXPECT_TRUE(x0->toolTip().startsWith("Push button:"));
        EXPECT_NE(x0->Glyph(), switchLook) << "a push button looks other than a switch";
        VX_WAIT_TRUE(!window.OutputLamp(0)->Lit(), kStateWaitMs);

        // On while held, off at the release.
        QTest::mousePress(x0, Qt::LeftButton);
        EXPECT_TRUE(x0->On());
        VX_WAIT_TRUE(window.OutputLamp(0)->Lit(), kStateWaitMs);
        QTest::mouseMove(x0, QPoint(-20, -20));
        EXPECT_TRUE(x0->On()) << "held wherever the mouse goes";
        QTest::mouseRelease(x0, Qt::LeftButton);
        EXPECT_FALSE(x0->On());
        VX_WAIT_TRUE(!window.OutputLamp(0)->Lit(), kStateWaitMs);

        // X17 a push button too, X0 a switch again.
        QTest::mouseClick(window.InputSwitch(15), Qt::RightButton);
        QTest::mouseClick(window.InputSwitch(1), Qt::RightButton);
        QTest::mouseClick(window.InputSwitch(1), Qt::RightButton);
        EXPECT_EQ(ControllerSettings(ControllerSettings::DefaultPath())
                      .PushButtons(folder_.Path() + "/controller.flash"),
                  (std::set<int>{0, 15}));
        window.close();
    }
    struct Run {
        const char* flash;
        std::set<int> buttons;
    };
    for (const Run& run : {Run{"controller.flash", {0, 15}}, Run{"other.flash", {}}}) {
        TControllerFrm window(false);
        Start(window, run.flash);
        for (int point = 0; point < 24; ++point) {
            EXPECT_EQ(window.InputSwitch(point)->Kind(),
                      run.buttons.contains(point) ? InputKind::PushButton : InputKind::Switch)
                << run.flash << " X" << point;
        }
        window.close();
    }
}

TEST_F(ControllerFrmTest, TheTextDisplayGoesBlankWhileADownloadReplacesTheProgram) {
    TControllerFrm window(false);
    Start(window);
    VX_WAIT_EQ(window.Display()->Shown().at(1), "  KZ6" + std::string(15, ' '), kStateWaitMs);
    // The boot loader's host calls: a lone 0x7F.
    const int port = open((folder_.Path() + "/ttyKZ6").c_str(), O_RDWR | O_NOCTTY);
    ASSERT_GE(port, 0);
    termios raw{};
    tcgetattr(port, &raw);
    cfmakeraw(&raw);
    tcsetattr(port, TCSANOW, &raw);
    const char sync = 0x7F;
    ASSERT_EQ(write(port, &sync, 1), 1);
    VX_WAIT_EQ(window.StateLabel()->text().toStdString(), "Boot loader", kStateWaitMs);
    VX_WAIT_EQ(window.Display()->Shown().at(1), kBlankLine, kStateWaitMs);
    EXPECT_FALSE(window.OutputLamp(0)->Lit());
    // The host lets go: the program runs again and writes its text anew.
    close(port);
    VX_WAIT_EQ(window.StateLabel()->text().toStdString(), "RUN", kStateWaitMs);
    VX_WAIT_EQ(window.Display()->Shown().at(1), "  KZ6" + std::string(15, ' '), kStateWaitMs);
}

TEST_F(ControllerFrmTest, StayOnTopFromTheMenuIsRemembered) {
    for (const bool on : {true, false}) {
        TControllerFrm window(true);
        Start(window);
        EXPECT_EQ(window.StayOnTopItem()->text().toStdString(), "总在最前");
        EXPECT_EQ(window.StayOnTopItem()->isChecked(), !on) << "as the last run left it";
        EXPECT_EQ(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint), !on);
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window, kStateWaitMs));
        // Alt+W opens the window menu with its first item active; Enter takes it.
        QTest::keyClick(&window, Qt::Key_W, Qt::AltModifier);
        auto* menu = window.findChild<QMenu*>("WindowMenu");
        VX_WAIT_TRUE(menu->isVisible(), kStateWaitMs);
        QTest::keyClick(menu, Qt::Key_Return);
        VX_WAIT_TRUE(!menu->isVisible(), kStateWaitMs);
        EXPECT_EQ(window.StayOnTopItem()->isChecked(), on);
        EXPECT_EQ(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint), on);
        EXPECT_TRUE(window.isVisible()) << "shown again after its flags changed";
        EXPECT_EQ(ControllerSettings(ControllerSettings::DefaultPath()).StayOnTop(), on);
        window.close();
    }
}

}  // namespace
}  // namespace vx::test
