/*
 * Builds the controller images the tests run and records what a running controller reports. Each
 * image accessor builds its image on its first call through Build, which checks for qemu and the
 * tool chain and then compiles one fixed ladder program with a chosen station number and C block.
 * The image, and the reason it is empty, are kept in function statics. StatusLog is the listener:
 * each callback appends or replaces data under one mutex and wakes every waiter on one condition
 * variable. Its Wait methods block on that variable until their predicate holds or the wait runs
 * out.
 */
#include "controller/ControllerImages.h"

#include <memory>

#include "build/SysParams.h"
#include "controller/QemuBoard.h"
#include "editor/ProgramBlocks.h"
#include "editor/ProjectFile.h"
#include "outside/LadderSketch.h"
#include "support/ImageBuild.h"
#include "support/TempFolder.h"

namespace vx::test {
namespace {

// __builtin_trap raises a fault. The endless loop keeps function1 from returning, so the scan
// never completes.
constexpr const char* kCBlock =
    "void  function1(void)\r\n"
    "{\r\n"
    "  if (X[2]) __builtin_trap();\r\n"
    "  if (X[3]) for (;;) {}\r\n"
    "}\r\n";

// The start-up fills the controller's identity just before it sets COM1
// up; this one first waits 800 ms of the wall clock (semihosting, which the
// virtual controller's emulator gives).
constexpr const char* kLateCom1Block =
    "static int Semihost(int operation, void* argument)\r\n"
    "{\r\n"
    "  register int r0 __asm(\"r0\") = operation;\r\n"
    "  register void* r1 __asm(\"r1\") = argument;\r\n"
    "  __asm volatile(\"bkpt 0xAB\" : \"+r\"(r0) : \"r\"(r1) : \"memory\");\r\n"
    "  return r0;\r\n"
    "}\r\n"
    "static unsigned long long Elapsed(void)\r\n"
    "{\r\n"
    "  unsigned int t[2] = {0, 0};\r\n"
    "  Semihost(0x30, t);\r\n"
    "  return t[0] | (unsigned long long)t[1] << 32;\r\n"
    "}\r\n"
    "void RuntimeIdentity(void)\r\n"
    "{\r\n"
    "  const unsigned long long end = Elapsed() + (unsigned)Semihost(0x31, 0) / 10ull * 8ull;\r\n"
    "  while (Elapsed() < end) {}\r\n"
    "}\r\n"
    "void  function1(void)\r\n"
    "{\r\n"
    "}\r\n";

// Returns the image, or an empty string with `why` set. The caller's `why` is only written on
// failure, so it keeps whatever it held before when the build works.
std::string Build(int station, const char* name, std::string& why, const char* cBlock = kCBlock) {
    // `why` is already filled in by BoardsAvailable here.
    if (!BoardsAvailable(why)) return {};
    // Static, so one folder outlives every call and holds all the builds. Each build needs its own
    // `name`, or two images would share one directory.
    static TempFolder folder;
    LadderProgram program;
    SetDefaultParameters(program);
    FillDefaultSubroutineNames(program.subroutineNames);
    // The station goes through a parse, set and format round trip so that the other default
    // parameters in the string stay as they were.
    SysParams params = ParseSysParams(program.sysParamString);
    params.Set(SysField::Station, station);
    program.sysParamString = FormatSysParams(params);
    LadderSketch s(program.cells);
    s.Contact(1, 0, "X0").Out(2, 0, "Y0");
    s.Contact(1, 1, "X1").Out(2, 1, "T246 K30000");
    s.Contact(1, 2, "X4").Closed(2, 2, "X5").Out(3, 2, "Y1");
    // Y1's own contact, linked into row 2, is what keeps Y1 on after X4 goes off until the closed
    // X5 contact breaks the rung.
    s.Contact(1, 3, "Y1").Link(2, 2);
    s.Box(1, 4, "INC D0");
    // Row and column are counted from zero: K1 is the display's second line and K2 its third
    // column.
    s.Box(1, 5, "TXT K1 K2 KZ6");
    s.Box(1, 6, "END");
    const std::string dir = folder.Path() + "/" + name;
    const BuiltImage built = BuildImage(program, dir, cBlock);
    // The compiler's messages go into `why`, so a skipped test shows why the program did not
    // build.
    if (!built.ok) {
        why = "the sample program did not compile: " + built.messages;
        return {};
    }
    return built.image;
}

}  // namespace

// The emulator is checked before the tool chain, so only the first thing missing is reported.
bool BoardsAvailable(std::string& why) {
    if (!controller::QemuBoard::Available()) {
        why = "qemu-system-arm is not installed";
        return false;
    }
    if (!CanBuildImages()) {
        why = "the GNU ARM tool chain or the run-time kit is missing";
        return false;
    }
    return true;
}

// The initializer of a function-local static runs once, even when several threads call at once. An
// empty image is cached too, so a failed build is not tried again, and every later caller gets the
// same reason.
const std::string& SampleImage(std::string& why) {
    static std::string reason;
    static const std::string image = Build(1, "sample", reason);
    why = reason;
    return image;
}

const std::string& Station127Image(std::string& why) {
    static std::string reason;
    static const std::string image = Build(127, "station127", reason);
    why = reason;
    return image;
}

const std::string& LateCom1Image(std::string& why) {
    static std::string reason;
    static const std::string image = Build(1, "latecom1", reason, kLateCom1Block);
    why = reason;
    return image;
}

// Every change is kept in order, so WaitFor and Lines see the whole history. notify_all wakes each
// waiter to recheck its own predicate.
void StatusLog::StatusChanged(const controller::ControllerStatus& status) {
    std::lock_guard lock(mutex_);
    statuses_.push_back(status);
    changed_.notify_all();
}

// Only the latest panel is kept; each read replaces the one before.
void StatusLog::PanelRead(const controller::PanelSnapshot& panel) {
    std::lock_guard lock(mutex_);
    panel_ = panel;
    changed_.notify_all();
}

void StatusLog::Notice(const controller::ControllerNotice& notice) {
    std::lock_guard lock(mutex_);
    notices_.push_back(notice);
    changed_.notify_all();
}

// Returns a copy of all notices so far. After a timeout the copy is empty.
std::vector<controller::ControllerNotice> StatusLog::WaitForNotice(std::chrono::milliseconds wait) {
    std::unique_lock lock(mutex_);
    changed_.wait_for(lock, wait, [&] { return !notices_.empty(); });
    return notices_;
}

// Only the last status is compared. A state that was reached and then left again before the call
// is not seen. If the state already holds, the call returns true at once.
bool StatusLog::WaitFor(controller::ControllerState state, std::chrono::milliseconds wait) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, wait,
                             [&] { return !statuses_.empty() && statuses_.back().state == state; });
}

// `test` runs with the mutex held, so it must not call back into this log. std::mutex is not
// recursive, and such a call would deadlock.
bool StatusLog::WaitForPanel(const std::function<bool(const controller::PanelSnapshot&)>& test,
                             std::chrono::milliseconds wait) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, wait, [&] { return test(panel_); });
}

// Before any status has come, a default-constructed status is returned.
controller::ControllerStatus StatusLog::Latest() {
    std::lock_guard lock(mutex_);
    return statuses_.empty() ? controller::ControllerStatus{} : statuses_.back();
}

// One formatted line per status, in the order the statuses came.
std::vector<std::string> StatusLog::Lines() {
    std::lock_guard lock(mutex_);
    std::vector<std::string> lines;
    for (const auto& s : statuses_)
        lines.push_back(controller::StatusLine(s));
    return lines;
}

}  // namespace vx::test
