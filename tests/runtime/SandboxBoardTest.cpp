// A program downloaded into the virtual controller may come from anyone: on
// the emulated board as the controller runs it (the wall clock given by
// semihosting) it gets the time, and nothing else of the host: neither its
// files nor its shell.
#include <gtest/gtest.h>
#include <unistd.h>

#include "controller/QemuBoard.h"
#include "runtime/KitImage.h"
#include "support/TempFolder.h"

namespace vx::test {
namespace {

using controller::QemuBoard;

constexpr const char* kSysIni =
    "2300,2300,1,3,100,2,9,2,0,0,0,5,0,0,1,0,100,100,101,102,103,200,201,0,0,0,0,0,0,1303,600,1355";

TEST(SandboxBoard, AProgramGetsTheTimeAndNothingElseOfTheHost) {
    if (!QemuBoard::Available()) GTEST_SKIP() << "qemu-system-arm is not installed";
    if (!KitAvailable()) GTEST_SKIP() << "the GNU ARM tool chain or the run-time kit is missing";
    TempFolder folder;
    const std::string shell = folder.Path() + "/by-the-shell", file = folder.Path() + "/opened";
    const std::string globals =
        "static int Semihost(int operation, void* argument) {\n"
        "  register int r0 __asm(\"r0\") = operation;\n"
        "  register void* r1 __asm(\"r1\") = argument;\n"
        "  __asm volatile(\"bkpt 0xAB\" : \"+r\"(r0) : \"r\"(r1) : \"memory\");\n"
        "  return r0;\n"
        "}\n"
        "static const char Command[] = \"touch " +
        shell +
        "\";\n"
        "static const char Name[] = \"" +
        file +
        "\";\n"
        "__attribute__((noinline)) void Timed(void) { __asm volatile(\"\"); }\n"
        "__attribute__((noinline)) void Tried(void) { __asm volatile(\"\"); }\n";
    const std::string scan =
        "  unsigned int t[2] = {0, 0};\n"
        "  D[1] = Semihost(0x30, t) == 0 && (t[0] | t[1]) != 0;\n"
        "  Timed();\n"
        "  unsigned int system[2] = {(unsigned int)Command, sizeof Command - 1};\n"
        "  Semihost(0x12, system);\n"
        "  unsigned int opened[3] = {(unsigned int)Name, 4, sizeof Name - 1};\n"
        "  Semihost(0x01, opened);\n"
        "  Tried();\n";
    const KitImage image = BuildKitImage(folder.Path(), ProgramSource(kSysIni, scan, globals));
    ASSERT_TRUE(image.ok) << image.log;
    QemuBoard board;
    QemuBoard::Options options;
    options.hostClock = true;
    ASSERT_TRUE(board.Start(image.image, options)) << board.Error();
    ASSERT_TRUE(board.RunUntil("Timed")) << board.Error();
    EXPECT_EQ(board.Word("D", 1), 1) << "the wall clock is the program's";
    // The command and the file are tried; whatever the board does then,
    // the host sees neither.
    board.RunUntil("Tried");
    board.Stop();
    EXPECT_NE(access(shell.c_str(), F_OK), 0) << "the program ran a command on the host";
    EXPECT_NE(access(file.c_str(), F_OK), 0) << "the program made a file on the host";
}

}  // namespace
}  // namespace vx::test
