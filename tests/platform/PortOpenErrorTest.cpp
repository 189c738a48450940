// Why a port did not open: the error numbers told apart, the texts of each
// reason in both languages, what the system says about real paths (a path
// that is not there, a folder, a lock file of a live process, a flock()
// holder), and a user without the device's group told which group to join.
#include "platform/PortOpenError.h"

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>

#include "platform/SerialPortLock.h"
#include "platform/SerialPortProbe.h"
#include "support/FakeSerialDevices.h"
#include "support/PortHolder.h"
#include "support/ScopedEnv.h"
#include "support/TempFolder.h"
#include "support/TestPty.h"

namespace vx {
namespace {

namespace fs = std::filesystem;

using Pty = test::TestPty;

// Plain substring check used by every text test here; an empty part always counts as held, because
// find of "" returns 0.
bool Holds(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// Each errno goes to ClassifyOpenErrno on its own, so the table pins the mapping for these
// numbers: 0 means no failure, several numbers share one kind (ENOENT, ENODEV, ENXIO and ENOTDIR
// all mean Missing), and EIO is the one sample that falls to Other.
TEST(PortOpenError, ErrorNumbersAreToldApart) {
    const struct {
        int error;
        PortOpenKind kind;
    } rows[] = {
        {0, PortOpenKind::None},
        {EACCES, PortOpenKind::NoPermission},
        {EPERM, PortOpenKind::NoPermission},
        {ENOENT, PortOpenKind::Missing},
        {ENODEV, PortOpenKind::Missing},
        {ENXIO, PortOpenKind::Missing},
        {ENOTDIR, PortOpenKind::Missing},
        {EBUSY, PortOpenKind::Busy},
        {EWOULDBLOCK, PortOpenKind::Busy},
        {ENOTTY, PortOpenKind::NotSerial},
        {EISDIR, PortOpenKind::NotSerial},
        {ECONNREFUSED, PortOpenKind::Unreachable},
        {EIO, PortOpenKind::Other},
    };
    for (const auto& row : rows) {
        // The rows carry no name, so the errno number itself labels any failing row.
        SCOPED_TRACE(row.error);
        EXPECT_EQ(ClassifyOpenErrno(row.error), row.kind);
    }
}

TEST(PortOpenError, EachReasonNamesItsMendInBothLanguages) {
    // Each failure is built for the same device with error number 0, so only the fields set
    // afterwards change its text; the "other" row passes EIO instead, and its English text shows
    // the system's message for it, "Input/output error".
    auto failure = [](PortOpenKind kind) { return PortFailure(kind, "/dev/ttyUSB0", 0); };
    PortOpenError dialout = failure(PortOpenKind::NoPermission);
    // A group other than root gives the usermod advice for that group; root, set next, gives
    // advice about the administrator and a udev rule instead.
    dialout.group = "uucp";
    PortOpenError rootOnly = failure(PortOpenKind::NoPermission);
    rootOnly.group = "root";
    PortOpenError missing = failure(PortOpenKind::Missing);
    // In English the present devices are joined with ", " and the list ends with a full stop; in
    // Chinese they are joined with "、". An empty list, as in none, gives the line that the machine
    // has no serial device.
    missing.present = {"/dev/ttyACM0 (STM32 Virtual ComPort)", "/dev/ttyS0"};
    const PortOpenError none = failure(PortOpenKind::Missing);
    PortOpenError held = failure(PortOpenKind::Busy);
    // With the holder's number and name both set, the text names the process and suggests kill
    // with its number; heldUnknown leaves them unset, so its text only asks the user to end the
    // other program.
    held.holderPid = 4321;
    held.holderName = "minicom";
    const PortOpenError heldUnknown = failure(PortOpenKind::Busy);
    PortOpenError folder = failure(PortOpenKind::NotSerial);
    folder.what = PortFileType::Folder;
    PortOpenError plain = failure(PortOpenKind::NotSerial);
    plain.what = PortFileType::PlainFile;
    const PortOpenError other = PortFailure(PortOpenKind::Other, "/dev/ttyUSB0", EIO);
    const struct {
        const char* name;
        PortOpenError failure;
        bool chinese;
        std::vector<std::string> parts;
    } rows[] = {
        {"group",
         dialout,
         false,
         {"No permission to use /dev/ttyUSB0", "the group uucp", "sudo usermod -aG uucp $USER",
          "log out and in again"}},
        {"group zh",
         dialout,
         true,
         {"没有使用 /dev/ttyUSB0 的权限", "uucp 组", "sudo usermod -aG uucp $USER",
          "注销并重新登录"}},
        {"root", rootOnly, false, {"only the administrator (root)", "udev rule"}},
        {"missing",
         missing,
         false,
         {"/dev/ttyUSB0 is not there", "not plugged in",
          "present: /dev/ttyACM0 (STM32 Virtual ComPort), /dev/ttyS0."}},
        {"missing zh",
         missing,
         true,
         {"没有插上", "/dev/ttyACM0 (STM32 Virtual ComPort)、/dev/ttyS0"}},
        {"nothing there", none, false, {"This machine has no serial device."}},
        {"held", held, false, {"held by another program: process 4321 (minicom)", "kill 4321"}},
        {"held zh", held, true, {"正被另一个程序使用：进程 4321 (minicom)"}},
        {"held by whom", heldUnknown, false, {"held by another program. End it"}},
        {"folder", folder, false, {"/dev/ttyUSB0 is no serial device: it is a folder"}},
        {"plain zh", plain, true, {"不是串口设备：它是一个普通文件"}},
        {"other", other, false, {"cannot be opened: Input/output error"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The second argument picks the Chinese text when it is true.
        const std::string text = PortOpenReason(row.failure, row.chinese);
        for (const std::string& part : row.parts)
            EXPECT_TRUE(Holds(text, part)) << text << "\n  lacks: " << part;
        // Each text is of one language.
        const bool hasChinese =
            std::any_of(text.begin(), text.end(), [](char c) { return (c & 0x80) != 0; });
        // A byte with the high bit set is non-ASCII, so every English text, device paths included,
        // must be pure ASCII, and every Chinese text must hold at least one such byte.
        EXPECT_EQ(hasChinese, row.chinese) << text;
    }
    // PortOpenMessage puts a headline naming the port before the reason; rfind from position 0
    // returns 0 only when the text starts with that headline.
    EXPECT_EQ(
        PortOpenMessage("COM1", held, false).rfind("The serial port COM1 cannot be opened!\n", 0),
        0u);
    // A default PortOpenError is no failure, and its reason is empty.
    EXPECT_TRUE(PortOpenReason(PortOpenError{}, false).empty());
}

// The failures here come from SerialPortLock::Acquire on prepared paths. Lock files go to a
// temporary folder through VXTORVIN_LOCKDIR, so the system's lock folder is never touched.
TEST(PortOpenError, TheSystemTellsWhyAPortDidNotOpen) {
    test::TempFolder dir;
    test::ScopedEnv locks("VXTORVIN_LOCKDIR", dir.Path().c_str());
    test::FakeSerialDevices devices;
    // One device is plugged so that the Missing row can list what is present: its device path,
    // then its model in parentheses.
    devices.Plug("ttyACM0", "usb-ST_STM32_1-if00", "STM32 Virtual ComPort");
    fs::create_directory(dir / "folder");
    Pty pty;
    ASSERT_FALSE(pty.path.empty());
    // flocker is a second process that holds the first pseudo-terminal with flock() alone and
    // writes no lock file.
    test::PortHolder flocker(pty.path);
    ASSERT_TRUE(flocker.Held());
    Pty locked;
    // Only living's process number matters here: it goes into the lock file of the second
    // pseudo-terminal, so that port looks held through a lock file alone.
    test::PortHolder living(dir / "not-a-device");
    test::WriteTestFile(SerialLockFile(locked.path), std::to_string(living.Pid()) + "\n");

    const struct {
        const char* name;
        std::string device;
        PortOpenKind kind;
        pid_t holder;
        PortFileType what;
        std::vector<std::string> present;
    } rows[] = {
        {"not there",
         dir / "ttyUSB7",
         PortOpenKind::Missing,
         0,
         PortFileType::Unknown,
         {devices.Device("ttyACM0") + " (STM32 Virtual ComPort)"}},
        {"a folder", dir / "folder", PortOpenKind::NotSerial, 0, PortFileType::Folder, {}},
        {"flock() by another",
         pty.path,
         PortOpenKind::Busy,
         flocker.Pid(),
         PortFileType::Unknown,
         {}},
        {"a live lock file",
         locked.path,
         PortOpenKind::Busy,
         living.Pid(),
         PortFileType::Unknown,
         {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        SerialPortLock lock;
        // Every row must fail. The lock stays unheld, and the failure keeps the device path
        // exactly as it was passed.
        const PortOpenError failure = lock.Acquire(row.device);
        EXPECT_FALSE(lock.Held());
        EXPECT_EQ(failure.kind, row.kind);
        EXPECT_EQ(failure.device, row.device);
        EXPECT_EQ(failure.holderPid, row.holder);
        // The holder processes are forks of this test, so the name found for them is the test's
        // own.
        if (row.holder > 0) {
            EXPECT_EQ(failure.holderName, ProcessName(::getpid()));  // a fork of this one
        }
        // Only the folder row sets what, and only the Missing row fills present; the other rows
        // leave Unknown and an empty list.
        EXPECT_EQ(failure.what, row.what);
        EXPECT_EQ(failure.present, row.present);
    }
    // What a path that opens but is no terminal is.
    test::WriteTestFile(dir / "plain", "x");
    // DescribeNoTerminal names what a path is when it opens but is not a terminal: a plain file,
    // or a character device that is not a tty, such as /dev/null.
    EXPECT_EQ(DescribeNoTerminal(dir / "plain").what, PortFileType::PlainFile);
    EXPECT_EQ(DescribeNoTerminal("/dev/null").what, PortFileType::CharacterDevice);
}

// Root passes every permission, so the refusal is made real for a user of
// no group: the probe program opens a pseudo-terminal that belongs to root
// and the group dialout (mode 0660) as user 65534.
TEST(PortOpenError, AUserWithoutTheGroupIsToldWhichGroupToJoin) {
    // Each skip guards one need: root to act as another user, a dialout group to own the device,
    // and setpriv to drop the user and every extra group.
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to act as another user";
    const group* dialout = ::getgrnam("dialout");
    if (dialout == nullptr) GTEST_SKIP() << "no group dialout";
    if (::access("/usr/bin/setpriv", X_OK) != 0) GTEST_SKIP() << "no setpriv";
    Pty pty;
    ASSERT_FALSE(pty.path.empty());
    // With owner root, group dialout and mode 0660, the probe, which lacks the group, gets a
    // permission error when it opens the device.
    ASSERT_EQ(::chown(pty.path.c_str(), 0, dialout->gr_gid), 0);
    ASSERT_EQ(::chmod(pty.path.c_str(), 0660), 0);
    // The lock folder points to a path that is not there; the lock tests show such a folder does
    // not stop the open, so the refusal comes from the device's mode. 2>&1 lets the probe's error
    // output be read too.
    const std::string command =
        "VXTORVIN_LOCKDIR=/nonexistent /usr/bin/setpriv --reuid=65534 "
        "--regid=65534 --clear-groups " VX_PORT_OPEN_PROBE " " +
        pty.path + " 2>&1";
    FILE* probe = ::popen(command.c_str(), "r");
    ASSERT_NE(probe, nullptr);
    std::string said;
    char buffer[512];
    // fgets reads at most 511 bytes at a time, so longer lines arrive in pieces; appending them
    // all rebuilds the whole output.
    while (std::fgets(buffer, sizeof buffer, probe))
        said += buffer;
    // pclose gives the probe's exit status, which is nonzero when the open was refused.
    EXPECT_NE(::pclose(probe), 0) << said;
    EXPECT_TRUE(Holds(said, "No permission to use " + pty.path)) << said;
    // The group named is the device's own group owner, dialout, set by the chown above.
    EXPECT_TRUE(Holds(said, "members of the group dialout")) << said;
    EXPECT_TRUE(Holds(said, "sudo usermod -aG dialout $USER")) << said;
}

}  // namespace
}  // namespace vx
