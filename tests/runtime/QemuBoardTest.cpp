// The qemu harness on an image of the kit: scans counted by breakpoints,
// devices read and written by name, the serial port's pseudo-terminal, qemu
// gone once the board is stopped, and a program's calls for the computer
// refused.
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "controller/QemuBoard.h"
#include "platform/FileIo.h"
#include "runtime/KitImage.h"
#include "support/TempFolder.h"

namespace vx::test {

using controller::QemuBoard;
namespace {

// The default parameters of a new project as the compile stage writes them.
constexpr const char* kSysIni =
    "2300,2300,1,3,100,2,9,2,0,0,0,5,0,0,1,0,100,100,101,102,103,200,201,0,0,0,0,0,0,1303,600,1355";

class QemuBoardTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!QemuBoard::Available()) GTEST_SKIP() << "qemu-system-arm is not installed";
        if (!KitAvailable())
            GTEST_SKIP() << "the GNU ARM tool chain or the run-time kit is missing";
        image_ = BuildKitImage(folder_.Path(),
                               ProgramSource(kSysIni, "  Y[0] = X[0];\n  D[10] = ++Scans;",
                                             "static volatile unsigned short Scans;\n"));
        ASSERT_TRUE(image_.ok) << image_.log;
    }

    TempFolder folder_;
    KitImage image_;
};

TEST_F(QemuBoardTest, CountsScansAndReachesDevicesByName) {
    QemuBoard board;
    ASSERT_TRUE(board.Start(image_.image)) << board.Error();
    EXPECT_FALSE(board.Running()) << "frozen at reset";
    // The core is the Cortex-M3 r0p1 qemu gives the STM32F2 board.
    EXPECT_EQ(board.ReadWord32(0xE000ED00).value_or(0), 0x410FC231u);

    ASSERT_TRUE(board.RunScans(3)) << board.Error();
    EXPECT_EQ(board.Word("Scans"), 3) << "a static symbol, three whole scans";
    EXPECT_EQ(board.Word("D", 10), 3);
    EXPECT_EQ(board.Byte("Y", 0), 0);

    ASSERT_TRUE(board.SetByte("X", 0, 1));
    ASSERT_TRUE(board.RunScans(1)) << board.Error();
    EXPECT_EQ(board.Byte("Y", 0), 1);
    EXPECT_EQ(board.Word("D", 10), 4);

    ASSERT_TRUE(board.SetWord("D", 10, 1000));
    ASSERT_TRUE(board.RunScans(2)) << board.Error();
    EXPECT_EQ(board.Word("Scans"), 6) << "the program's own count goes on";
    EXPECT_EQ(board.Word("D", 10), 6);

    // Element access while the board runs halts it briefly and lets it go on.
    ASSERT_TRUE(board.Continue());
    EXPECT_EQ(board.Byte("Y", 0), 1);
    EXPECT_TRUE(board.Running());
    // It keeps scanning while let go: look in now and then (bounded) until a
    // scan beyond the stepped ones has been counted.
    int scans = 0;
    for (int look = 0; look < 300 && scans <= 6; ++look) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        ASSERT_TRUE(board.Halt());
        scans = board.Word("Scans").value_or(0);
        if (scans <= 6) {
            ASSERT_TRUE(board.Continue());
        }
    }
    EXPECT_GT(scans, 6);
}

TEST_F(QemuBoardTest, RefusesWhatTheSymbolsDoNotHold) {
    QemuBoard board;
    ASSERT_TRUE(board.Start(image_.image)) << board.Error();
    EXPECT_FALSE(board.Byte("NoSuchDevice"));
    EXPECT_FALSE(board.SetByte("X", 378, 1)) << "X has 378 entries";
    EXPECT_TRUE(board.SetByte("X", 377, 1));
    EXPECT_FALSE(board.Word("D", 10000));
    EXPECT_FALSE(board.RunUntil("NoSuchFunction"));
    const auto plcact = board.Symbol("PLCact");
    ASSERT_TRUE(plcact);
    EXPECT_TRUE(plcact->function);
    EXPECT_EQ(plcact->address % 2, 0u) << "without the Thumb bit";
    EXPECT_EQ(board.Symbol("Y")->size, 378u);
}

TEST_F(QemuBoardTest, SerialPortOnAPseudoTerminalAndNoQemuLeftBehind) {
    int pid = -1;
    {
        QemuBoard board;
        QemuBoard::Options options;
        options.serialPty = true;
        ASSERT_TRUE(board.Start(image_.image, options)) << board.Error();
        EXPECT_EQ(board.SerialDevice().rfind("/dev/pts/", 0), 0u) << board.SerialDevice();
        EXPECT_EQ(access(board.SerialDevice().c_str(), F_OK), 0);
        pid = board.Pid();
        ASSERT_TRUE(board.Continue());
    }
    ASSERT_GT(pid, 0);
    EXPECT_NE(kill(pid, 0), 0) << "qemu is gone with the board, running or not";

    QemuBoard board;
    EXPECT_FALSE(board.Start(folder_ / "missing.pin"));
    EXPECT_NE(board.Error(), "");
}

// A program's semihosting calls for the computer come to the board as
// requests it refuses: the board stops there for good and the computer is
// left as it was. The command line the program may ask for is a fixed text,
// and qemu runs without the user's environment, in the board's folder,
// under a seccomp filter.
TEST(QemuBoardSandbox, CallsForTheComputerStopTheBoardAndReachNothing) {
    if (!QemuBoard::Available()) GTEST_SKIP() << "qemu-system-arm is not installed";
    if (!KitAvailable()) GTEST_SKIP() << "the GNU ARM tool chain or the run-time kit is missing";
    TempFolder folder;
    const std::string made = folder / "made";
    const std::string globals =
        "static int Ask(int call, const void* argument) {\n"
        "  register int r0 __asm(\"r0\") = call;\n"
        "  register const void* r1 __asm(\"r1\") = argument;\n"
        "  __asm volatile(\"bkpt 0xAB\" : \"+r\"(r0) : \"r\"(r1) : \"memory\");\n"
        "  return r0;\n"
        "}\n"
        "static const char Command[] = \"touch " +
        made +
        "\";\n"
        "static const char Name[] = \"" +
        made +
        "\";\n"
        "static char Line[32];\n";
    const std::string body =
        "  switch (X[0]) {\n"
        "    case 1: { const void* a[2] = {Command, (const void*)(sizeof Command - 1)};\n"
        "      Ask(0x12, a); break; }\n"
        "    case 2: { const void* a[3] = {Name, (const void*)4, (const void*)(sizeof Name - 1)};\n"
        "      Ask(0x01, a); break; }\n"
        "    case 3: Ask(0x04, \"to the console\\n\"); break;\n"
        "    case 4: { void* a[2] = {Line, (void*)sizeof Line}; Ask(0x15, a); break; }\n"
        "  }\n";
    const KitImage image = BuildKitImage(folder.Path(), ProgramSource(kSysIni, body, globals));
    ASSERT_TRUE(image.ok) << image.log;
    QemuBoard::Options options;
    options.hostClock = true;  // semihosting on

    const struct {
        std::uint8_t selector;
        const char* call;
    } cases[] = {{1, "system"}, {2, "open"}, {3, "write"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.call);
        QemuBoard board;
        ASSERT_TRUE(board.Start(image.image, options)) << board.Error();
        ASSERT_TRUE(board.RunScans(1)) << board.Error();
        ASSERT_TRUE(board.SetByte("X", 0, c.selector));
        ASSERT_TRUE(board.Continue());
        // Seen by a look at the running board, without a halt.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!board.HostRequest() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        EXPECT_EQ(board.HostRequest().value_or("none"), c.call);
        EXPECT_FALSE(board.Running());
        EXPECT_FALSE(board.Continue()) << "the board stays stopped";
        EXPECT_FALSE(board.RunScans(1));
        EXPECT_EQ(board.Byte("X", 0), c.selector) << "its memory is still read";
        EXPECT_TRUE(board.Alive());
        EXPECT_NE(access(made.c_str(), F_OK), 0) << "nothing was made on the computer";
    }

    QemuBoard board;
    ASSERT_TRUE(board.Start(image.image, options)) << board.Error();
    ASSERT_TRUE(board.RunScans(1)) << board.Error();
    ASSERT_TRUE(board.SetByte("X", 0, 4));
    ASSERT_TRUE(board.RunScans(1)) << board.Error();
    const auto symbol = board.Symbol("Line");
    ASSERT_TRUE(symbol);
    const auto line = board.ReadMemory(symbol->address, 13);
    ASSERT_TRUE(line);
    EXPECT_EQ(std::string(line->begin(), line->end()), std::string("vxController", 13))
        << "no path of the computer's";
    EXPECT_FALSE(board.HostRequest());
    const std::string proc = "/proc/" + std::to_string(board.Pid());
    EXPECT_EQ(ReadWholeFile(proc + "/environ").value_or("?"), "") << "none of the user's variables";
    EXPECT_EQ(std::filesystem::read_symlink(proc + "/cwd").string().rfind("/tmp/vx-board-", 0), 0u);
    EXPECT_NE(ReadWholeFile(proc + "/status").value_or("").find("Seccomp:\t2"), std::string::npos)
        << "under a seccomp filter";
}

}  // namespace
}  // namespace vx::test
