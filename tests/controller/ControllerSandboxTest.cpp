// A program downloaded into the virtual controller gets nothing of the
// computer but the time: an image that asks the emulator (semihosting) for a
// shell command, a file opened for writing or a file deleted, at its first
// scan or while it runs, leaves the computer as it was, and the controller
// stops it saying why; the next download runs.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>

#include "build/SysParams.h"
#include "controller/ControllerImages.h"
#include "controller/VirtualController.h"
#include "editor/ProgramBlocks.h"
#include "editor/ProjectFile.h"
#include "outside/BootDownload.h"
#include "outside/LadderSketch.h"
#include "platform/FileIo.h"
#include "support/ChildProcesses.h"
#include "support/ImageBuild.h"
#include "support/ScopedEnv.h"
#include "support/TempFolder.h"
#include "updater/PosixSerialLink.h"

namespace vx::test {
namespace {

using controller::ControllerOptions;
using controller::ControllerState;
using controller::StopCause;
using Bytes = std::vector<std::uint8_t>;

// The folder whose files the hostile program goes for (named in its image).
const std::string& Victims() {
    static TempFolder folder;
    return folder.Path();
}

// X0: the shell command "touch by-command"; X1: "by-open" opened for writing
// (mode "w"); X2: "kept" deleted. Every scan, while the switch is on.
std::string HostileCBlock() {
    const std::string v = Victims();
    return "static int Ask(int call, const void* argument) {\r\n"
           "  register int r0 __asm(\"r0\") = call;\r\n"
           "  register const void* r1 __asm(\"r1\") = argument;\r\n"
           "  __asm volatile(\"bkpt 0xAB\" : \"+r\"(r0) : \"r\"(r1) : \"memory\");\r\n"
           "  return r0;\r\n"
           "}\r\n"
           "static const char Command[] = \"touch " +
           v + "/by-command\";\r\n" + "static const char Made[] = \"" + v + "/by-open\";\r\n" +
           "static const char Kept[] = \"" + v +
           "/kept\";\r\n"
           "void  function1(void)\r\n"
           "{\r\n"
           "  if (X[0]) { const void* a[2] = {Command, (const void*)(sizeof Command - 1)};\r\n"
           "    D[100] = (INT16)Ask(0x12, a); }\r\n"
           "  if (X[1]) { const void* a[3] = {Made, (const void*)4, (const void*)(sizeof Made - "
           "1)};\r\n"
           "    D[100] = (INT16)Ask(0x01, a); }\r\n"
           "  if (X[2]) { const void* a[2] = {Kept, (const void*)(sizeof Kept - 1)};\r\n"
           "    D[100] = (INT16)Ask(0x0E, a); }\r\n"
           "}\r\n";
}

const std::string& HostileImage(std::string& why) {
    static std::string reason;
    static const std::string image = [] {
        if (!BoardsAvailable(reason)) return std::string();
        static TempFolder folder;
        LadderProgram program;
        SetDefaultParameters(program);
        FillDefaultSubroutineNames(program.subroutineNames);
        LadderSketch(program.cells).Box(1, 0, "END");
        const BuiltImage built = BuildImage(program, folder.Path() + "/hostile", HostileCBlock());
        if (!built.ok) reason = "the hostile program did not compile: " + built.messages;
        return built.ok ? built.image : std::string();
    }();
    why = reason;
    return image;
}

Bytes FileBytes(const std::string& path) {
    const auto text = ReadWholeFile(path);
    return text ? Bytes(text->begin(), text->end()) : Bytes{};
}

bool Exists(const std::string& name) {
    return access((Victims() + "/" + name).c_str(), F_OK) == 0;
}

class ControllerSandboxTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string why;
        sample_ = SampleImage(why);
        if (!sample_.empty()) hostile_ = HostileImage(why);
        if (hostile_.empty()) GTEST_SKIP() << why;
        std::remove((Victims() + "/by-command").c_str());
        std::remove((Victims() + "/by-open").c_str());
        ASSERT_TRUE(WriteFileAtomically(Victims() + "/kept", "the user's"));
        ControllerOptions options;
        options.flash = folder_.Path() + "/controller.flash";
        options.link = folder_.Path() + "/ttyKZ6";
        com1_ = std::make_unique<ScopedEnv>("VXTORVIN_COM1", options.link.c_str());
        ASSERT_TRUE(controller_.Start(options, &log_)) << controller_.Error();
        ASSERT_TRUE(log_.WaitFor(ControllerState::Empty));
    }

    bool F6(const std::string& image) {
        PosixSerialLink link;
        return BootDownload(link, TheSystemClock()).Run(0, FileBytes(image), nullptr).Ok();
    }

    // Nothing of the computer was touched.
    void ExpectUntouched() {
        EXPECT_FALSE(Exists("by-command")) << "the shell command did not run";
        EXPECT_FALSE(Exists("by-open")) << "no file was made";
        EXPECT_EQ(ReadWholeFile(Victims() + "/kept").value_or(""), "the user's")
            << "the file was neither deleted nor written";
    }

    TempFolder folder_;
    StatusLog log_;
    controller::VirtualController controller_;
    std::unique_ptr<ScopedEnv> com1_;
    std::string sample_, hostile_;
};

TEST_F(ControllerSandboxTest, AProgramAskingForTheComputerGetsNothingAndIsStopped) {
    const struct {
        int input;
        const char* line;
    } cases[] = {
        {0, "state stopped: the program asked the computer to run a command (refused)"},
        {1, "state stopped: the program asked the computer to open a file (refused)"},
        {2, "state stopped: the program asked the computer to delete a file (refused)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // At its first scan: the switch is on before the download.
        ASSERT_FALSE(controller_.SetInput(c.input, true));
        ASSERT_TRUE(F6(hostile_)) << "the boot loader takes the download";
        ASSERT_TRUE(log_.WaitFor(ControllerState::Stopped))
            << ::testing::PrintToString(log_.Lines());
        EXPECT_EQ(controller::StatusLine(log_.Latest()), c.line);
        EXPECT_TRUE(ChildProcesses(getpid()).empty()) << "the stopped board's emulator is ended";
        ExpectUntouched();
        ASSERT_FALSE(controller_.SetInput(c.input, false));
    }
    EXPECT_EQ(controller::StateText(log_.Latest(), true), "已停止：程序要求电脑删除文件（已拒绝）");

    // While it runs: RUN restarts it, and a switch turned on then makes it ask.
    EXPECT_EQ(controller_.SetRunSwitch(true).state, ControllerState::Run);
    ASSERT_FALSE(controller_.SetInput(0, true));
    ASSERT_TRUE(log_.WaitFor(ControllerState::Stopped));
    EXPECT_EQ(log_.Latest().cause, StopCause::HostRequest);
    EXPECT_EQ(log_.Latest().detail, "system");
    ExpectUntouched();

    ASSERT_TRUE(F6(sample_));
    ASSERT_TRUE(log_.WaitFor(ControllerState::Run)) << "a normal program downloaded next runs";
    int d0 = 0, later = 0;
    ASSERT_FALSE(controller_.Read(controller::BoardDevice::D, 0, d0));
    for (const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
         later <= d0 && std::chrono::steady_clock::now() < deadline;) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        ASSERT_FALSE(controller_.Read(controller::BoardDevice::D, 0, later));
    }
    EXPECT_GT(later, d0) << "it scans";
    EXPECT_EQ(log_.Latest().state, ControllerState::Run);
}

}  // namespace
}  // namespace vx::test
