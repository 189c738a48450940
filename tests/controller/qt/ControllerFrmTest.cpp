// The virtual controller's window, offscreen, on a running program: a click
// on an input switch lights the ladder's output lamp; STOP puts the outputs
// out and a step runs one scan; the lamps follow the state and the line.
#include <gtest/gtest.h>

#include <unistd.h>

#include <QTest>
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
using controller::TControllerFrm;

class ControllerFrmTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string why;
        image_ = SampleImage(why);
        if (image_.empty()) GTEST_SKIP() << why;
    }
    void Start(TControllerFrm& window) {
        ControllerOptions options;
        options.flash = folder_.Path() + "/controller.flash";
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

}  // namespace
}  // namespace vx::test
