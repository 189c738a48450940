// The virtual controller command (PLC > Virtual controller, Ctrl+F6) on the
// real main window with the real vxController: while it runs every port
// leads to it (whatever COM1 is set to), F6 downloads into it and F8 watches
// the program run there; the command again, its window's close (its end) and
// the tool's close end it, its emulator with it, and the ports lead back.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <QProcess>
#include <QTest>
#include <filesystem>
#include <fstream>

#include "build/CompileState.h"
#include "controller/QemuBoard.h"
#include "editor/CBlockFile.h"
#include "editor/qt/Main.h"
#include "editor/qt/VirtualControllerRun.h"
#include "model/CellKind.h"
#include "model/LadderProgram.h"
#include "online/DeviceImage.h"
#include "online/EvaluateCell.h"
#include "online/LinkSettings.h"
#include "platform/FileIo.h"
#include "platform/Launcher.h"
#include "platform/SerialPortNames.h"
#include "platform/SystemFolders.h"
#include "support/ChildProcesses.h"
#include "support/EditorRunState.h"
#include "support/MessageRecorder.h"
#include "support/PatientLink.h"
#include "support/QtWait.h"
#include "support/ScopedEnv.h"
#include "support/StartedMainWindow.h"
#include "support/TempFolder.h"

namespace vx {
namespace {

namespace fs = std::filesystem;
using test::ScopedEnv;

// A process that is gone: ended and waited for, or a zombie nobody waits for.
bool Gone(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line)) return true;
    const std::size_t close = line.rfind(')');
    return close != std::string::npos && close + 2 < line.size() && line[close + 2] == 'Z';
}

class MainControllerTest : public testing::Test {
  protected:
    void SetUp() override {
        if (!controller::QemuBoard::Available()) GTEST_SKIP() << "no qemu-system-arm";
        test::ResetEditorRunState();
        TheCompileState() = CompileState();
        TheLinkSettings() = LinkSettings();
        frm_ = test::StartedMainWindow();
        frm_->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(frm_.get(), test::kStateWaitMs));
    }
    void TearDown() override { SetVirtualControllerLink(""); }

    TVirtualControllerRun* Run() const { return frm_->findChild<TVirtualControllerRun*>(); }
    std::string PortPanel() const { return frm_->StatusPanel(2)->text().toStdString(); }
    // A key pressed in the active window.
    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(frm_.get(), key, modifiers);
    }
    void PressCtrlF6() { Press(Qt::Key_F6, Qt::ControlModifier); }
    // Ctrl+F6 and its link up: its pid (its emulator runs once it holds a
    // program).
    pid_t StartIt() {
        PressCtrlF6();
        EXPECT_TRUE(Run()->Running());
        EXPECT_TRUE(frm_->Item("VirtualControllerItem")->isChecked());
        EXPECT_TRUE(QTest::qWaitFor([this] { return Run()->LinkUp(); }, test::kStateWaitMs));
        return static_cast<pid_t>(Run()->ProcessId());
    }

    // The controller is found as the tool's own programs are; COM1 is set to
    // a device that is not there.
    ScopedEnv program_{"VXTORVIN_LAUNCH_VXCONTROLLER", VX_CONTROLLER_PROGRAM};
    ScopedEnv com1_{"VXTORVIN_COM1", "/dev/ttyNoSuchDevice"};
    test::MessageRecorder messages_;
    test::TempFolder dir_;
    std::unique_ptr<TMainFrm> frm_;
};

TEST_F(MainControllerTest, CtrlF6StartsAndEndsItAndThePortsFollow) {
    pid_t controller = StartIt();
    const std::string link = Run()->Link();
    struct stat st {};
    const std::string folder = fs::path(link).parent_path();
    ASSERT_EQ(stat(folder.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u) << "a private folder";
    EXPECT_TRUE(folder.starts_with(WindowsDirectory())) << folder;
    EXPECT_TRUE(IsPseudoTerminal(link));
    for (int port : {0, 3})
        EXPECT_EQ(SerialPortPath(port), link) << "whatever COMn is chosen";
    EXPECT_EQ(PortPanel(), " COM1 (虚拟控制器)");

    // The port panel is worded in the language in force.
    frm_->Item("English1")->trigger();
    EXPECT_EQ(PortPanel(), " COM1 (virtual controller)");
    frm_->Item("Chinese1")->trigger();

    // The command again ends it; the ports lead back at once, it ends on its own.
    PressCtrlF6();
    EXPECT_FALSE(frm_->Item("VirtualControllerItem")->isChecked());
    EXPECT_EQ(SerialPortPath(0), "/dev/ttyNoSuchDevice");
    EXPECT_EQ(PortPanel(), " COM1 (/dev/ttyNoSuchDevice)");
    VX_WAIT_TRUE(!Run()->Running(), test::kStateWaitMs);
    EXPECT_TRUE(Gone(controller));
    EXPECT_FALSE(fs::exists(folder));

    // Its end from its side (its window closed, or a signal) unchecks the item.
    controller = StartIt();
    ASSERT_EQ(kill(controller, SIGTERM), 0);
    VX_WAIT_TRUE(!frm_->Item("VirtualControllerItem")->isChecked(), test::kStateWaitMs);
    EXPECT_EQ(SerialPortPath(0), "/dev/ttyNoSuchDevice");
    EXPECT_EQ(PortPanel(), " COM1 (/dev/ttyNoSuchDevice)");

    // The tool's close ends it.
    controller = StartIt();
    ASSERT_TRUE(frm_->close());
    EXPECT_TRUE(Gone(controller));
    EXPECT_EQ(SerialPortPath(0), "/dev/ttyNoSuchDevice");
    EXPECT_EQ(messages_.Count(), 0u) << messages_.Last().text;
}

// Right after Ctrl+F6, F6 downloads into it with nobody's hand on it, and F8
// watches the program run there; the flash is its default one.
TEST_F(MainControllerTest, F6DownloadsIntoItAndF8WatchesTheProgramRun) {
    if (!fs::exists(VX_RUNTIME_KIT_DIR "/ST.ld") || FindExecutable("arm-none-eabi-gcc").empty())
        GTEST_SKIP() << "the GNU ARM tool chain or the run-time kit is not there";
    CBlockBuffer() = kCBlockTemplate;
    std::error_code ec;
    fs::create_directory_symlink(VX_RUNTIME_KIT_DIR, JoinPath(ProgramFolder(), "Runtime"), ec);
    frm_->FileNewItemClick();
    const std::string path = dir_ / "virtual";
    frm_->Dialogs().saveFile = [path](const std::string&) {
        return std::optional<std::string>(path);
    };
    frm_->FileSaveItemClick();
    // "M1 -|/|- (Y1)"
    LadderCells& cells = TheProgram().cells;
    cells.Kind(1, 0) = CellKind::kClosedContact;
    cells.First(1, 0) = "M1";
    for (int c = 2; c <= kLastConditionColumn; ++c)
        cells.Kind(c, 0) = CellKind::kLine;
    cells.Kind(12, 0) = CellKind::kCoil;
    cells.First(12, 0) = "Y1";
    frm_->EditFileBackup();
    frm_->Item("c1")->trigger();
    ASSERT_TRUE(FileExists(JoinPath(WindowsDirectory(), "Torvin.pin")));
    frm_->activateWindow();  // back from the compile window
    ASSERT_TRUE(QTest::qWaitForWindowActive(frm_.get(), test::kStateWaitMs));

    const pid_t controller = StartIt();
    const test::PatientLink patient;
    Press(Qt::Key_F6);
    ASSERT_EQ(messages_.Count(), 1u);
    EXPECT_EQ(messages_.Last().text, "下载完成 ！");
    EXPECT_TRUE(FileExists(JoinPath(WindowsDirectory(), "controller.flash")))
        << "the user's default flash keeps it";

    auto energised = [] {
        return EvaluateCell(TheProgram().cells, 12, 0, TheDeviceImage(), WordDisplay::kSigned)
                   .state != 0;
    };
    frm_->activateWindow();  // back from the download's window
    ASSERT_TRUE(QTest::qWaitForWindowActive(frm_.get(), test::kStateWaitMs));
    Press(Qt::Key_F8);
    ASSERT_TRUE(frm_->Monitoring());
    VX_WAIT_TRUE(energised(), test::kStateWaitMs);
    Press(Qt::Key_F8);
    EXPECT_FALSE(frm_->Monitoring());

    // The tool's close ends it, its emulator with it; nothing is left running.
    const std::vector<pid_t> emulator = test::ChildProcesses(controller);
    EXPECT_FALSE(emulator.empty()) << "the program runs on its emulator";
    if (frm_->Item("FileSaveItem")->isEnabled()) frm_->FileSaveItemClick();
    messages_.Answer(MsgAnswer::Yes);  // to "exit?"
    ASSERT_TRUE(frm_->close());
    EXPECT_TRUE(Gone(controller));
    for (pid_t pid : emulator)
        VX_WAIT_TRUE(Gone(pid), test::kStateWaitMs);
}

// The tool ended by a signal (as at log-out) leaves nothing running: the
// controller takes it as its own end (which ends its emulator, as the
// controller's own tests show).
TEST_F(MainControllerTest, TheToolsEndByASignalEndsIt) {
    for (int signal : {SIGTERM, SIGHUP, SIGKILL}) {
        SCOPED_TRACE(signal);
        QProcess tool;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        tool.setProcessEnvironment(environment);
        tool.start(VX_VIRTUAL_CONTROLLER_DEMO, {});
        ASSERT_TRUE(tool.waitForStarted());
        VX_WAIT_TRUE(tool.canReadLine() || tool.state() == QProcess::NotRunning,
                     test::kStateWaitMs);
        const std::string line = tool.readLine().trimmed().toStdString();
        ASSERT_TRUE(line.starts_with("controller ")) << line;
        const pid_t controller = std::stoi(line.substr(11));
        ASSERT_EQ(kill(static_cast<pid_t>(tool.processId()), signal), 0);
        ASSERT_TRUE(tool.waitForFinished(test::kStateWaitMs));
        VX_WAIT_TRUE(Gone(controller), test::kStateWaitMs);
    }
}

// A controller slow to end holds up no window: the ports lead back at once,
// the command pressed meanwhile starts a new one once it has ended, and one
// that never ends is killed.
TEST_F(MainControllerTest, AControllerSlowToEndHoldsUpNothing) {
    const std::string script = dir_ / "vxController";
    std::ofstream(script) << "#!/bin/sh\ntrap '' TERM\n"
                             "while [ $# -gt 0 ]; do [ \"$1\" = --link ] && link=$2; shift; done\n"
                             "echo \"link $link\"\nexec sleep 1000\n";
    fs::permissions(script, fs::perms::owner_all);
    ScopedEnv deaf("VXTORVIN_LAUNCH_VXCONTROLLER", script.c_str());
    const pid_t first = StartIt();
    PressCtrlF6();
    EXPECT_TRUE(Run()->Stopping()) << "the window did not wait for its end";
    EXPECT_EQ(SerialPortPath(0), "/dev/ttyNoSuchDevice");
    PressCtrlF6();
    EXPECT_TRUE(frm_->Item("VirtualControllerItem")->isChecked());
    Run()->SetEndWaitMs(0);  // due now: the deaf one is killed
    VX_WAIT_TRUE(Gone(first) && Run()->LinkUp(), test::kStateWaitMs);
    EXPECT_NE(static_cast<pid_t>(Run()->ProcessId()), first);
    EXPECT_TRUE(frm_->Item("VirtualControllerItem")->isChecked());
    EXPECT_EQ(SerialPortPath(0), Run()->Link());
}

TEST_F(MainControllerTest, AControllerThatIsNotThereIsTold) {
    ScopedEnv none("VXTORVIN_LAUNCH_VXCONTROLLER", (dir_ / "vxController").c_str());
    PressCtrlF6();
    EXPECT_FALSE(Run()->Running());
    EXPECT_FALSE(frm_->Item("VirtualControllerItem")->isChecked());
    ASSERT_EQ(messages_.Count(), 1u);
    EXPECT_NE(messages_.Last().text.find("vxController"), std::string::npos);
    EXPECT_EQ(SerialPortPath(0), "/dev/ttyNoSuchDevice");
}

}  // namespace
}  // namespace vx
