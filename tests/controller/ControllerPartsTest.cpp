// The parts of the virtual controller's worker that judge without a board:
// the flash file as the user's data, what a flash holds, the program's
// health from the looks at its panel, and the headless lines.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <sstream>

#include "controller/FlashStore.h"
#include "controller/FlashVerdict.h"
#include "controller/HeadlessCommands.h"
#include "controller/ProgramHealth.h"
#include "controller/RecordFlash.h"
#include "platform/FileIo.h"
#include "support/TempFolder.h"

namespace vx::controller {
namespace {

using Bytes = std::vector<std::uint8_t>;
// The flash size every FlashStore here is opened with; the refusal of notes.txt quotes it back as
// "the flash 8192".
constexpr std::size_t kFlash = 8192;

// ---- the flash file ---------------------------------------------------------------

TEST(FlashFile, WhatIsNoControllerFlashIsRefusedAndLeftAsItWas) {
    test::TempFolder folder;
    const std::string f = folder.Path();
    mkdir((f + "/folder").c_str(), 0700);
    // "a text file\n" is 12 bytes, the count the expected error names.
    ASSERT_TRUE(WriteFileAtomically(f + "/notes.txt", "a text file\n"));
    const Bytes image = RecordFlash();
    // The record flash less its last 100 bytes, so its size is not kFlash; the expected error
    // still names it a compiled program and points to --image rather than giving its size.
    ASSERT_TRUE(
        WriteFileAtomically(f + "/Torvin.pin", std::string(image.begin(), image.end() - 100)));
    // A link whose target is itself, so following it never ends.
    symlink((f + "/loop").c_str(), (f + "/loop").c_str());
    // Each path with the exact error its Open must give; the last path's folder was never made.
    const std::pair<std::string, std::string> table[] = {
        {f + "/folder", f + "/folder is a folder, not a flash file"},
        {f + "/notes.txt",
         f + "/notes.txt is no controller flash: it holds 12 bytes, the flash 8192"},
        {f + "/Torvin.pin",
         f + "/Torvin.pin is a compiled program, not a controller flash: put it in with --image " +
             f + "/Torvin.pin"},
        {f + "/loop", f + "/loop is a loop of symbolic links"},
        {f + "/none/x.flash", "the folder of the flash file " + f + "/none/x.flash does not exist"},
    };
    for (const auto& [path, error] : table) {
        // Read before the attempt and compared after it, so any file Open wrote or created would
        // show as a difference.
        const auto before = ReadWholeFile(path);
        FlashStore store;
        Bytes flash(kFlash, 0);
        EXPECT_FALSE(store.Open(path, flash)) << path;
        EXPECT_EQ(store.Error(), error);
        // Save after a refused Open must fail too; 0xFF bytes would differ from any file they
        // landed in.
        EXPECT_FALSE(store.Save(Bytes(kFlash, 0xFF))) << "a refused store writes nothing";
        EXPECT_EQ(ReadWholeFile(path), before) << path;
    }
}

TEST(FlashFile, OneFlashIsOneFileWhateverNameReachesItAndALinkStaysALink) {
    test::TempFolder folder;
    // Three names of one file: the file itself, a symbolic link to it and a hard link to it.
    const std::string target = folder.Path() + "/real.flash", link = folder.Path() + "/link.flash",
                      hard = folder.Path() + "/hard.flash";
    // An erased flash of the full size, so the Open through the link is accepted.
    ASSERT_TRUE(WriteFileAtomically(target, std::string(kFlash, '\xFF')));
    ASSERT_EQ(symlink("real.flash", link.c_str()), 0);
    // Qualified because the local string named link hides the POSIX call.
    ASSERT_EQ(::link(target.c_str(), hard.c_str()), 0);

    FlashStore store;
    Bytes flash(kFlash);
    ASSERT_TRUE(store.Open(link, flash)) << store.Error();
    // While the first store holds the file, both other names are refused, and the error repeats
    // the name as the second store was given it.
    for (const std::string& other : {target, hard}) {
        FlashStore second;
        Bytes mine(kFlash);
        EXPECT_FALSE(second.Open(other, mine)) << other;
        EXPECT_EQ(second.Error(), "another vxController uses the flash file " + other);
    }
    flash[3] = 0x42;
    ASSERT_TRUE(store.Save(flash)) << store.Error();
    struct stat st {};
    // lstat does not follow the link, so it sees the name itself and not its target.
    ASSERT_EQ(lstat(link.c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode)) << "the name stays a link";
    EXPECT_EQ((*ReadWholeFile(target))[3], 0x42) << "its target is written";

    // The file saved is a new one: its old hard link is another file now,
    // and a controller on it is refused no more only once it differs.
    store.Close();
    FlashStore after;
    // A new store on the target's own name is accepted once the first store is closed.
    EXPECT_TRUE(after.Open(target, flash)) << "the lock went with the controller";
}

// ---- what the flash holds ---------------------------------------------------------------

struct VerdictCase {
    const char* name;
    std::function<void(BootChip&)> download;  // as the boot loader left the chip
    // The same 256 bytes are a broken-off download when Downloaded but a foreign program when Went
    // or Kept, so the source changes the verdict.
    FlashSource source;
    ControllerState state;
    StopCause cause;
};

TEST(FlashVerdict, AForeignProgramOfAnySizeIsNoBrokenDownload) {
    // Builds a program of the given size: 0x5A throughout, then the 32-bit word 0x20001000 at
    // offset 0 and the given reset word at offset 4.
    auto program = [](std::size_t size, std::uint32_t reset) {
        Bytes p(size, 0x5A);
        Put32(p, 0, 0x20001000);
        Put32(p, 4, reset);
        return p;
    };
    using S = FlashSource;
    const Bytes full = RecordFlash();
    // The first 4 KB of the record flash; one case cuts it at 0x800, after its record.
    Bytes ours(full.begin(), full.begin() + 0x1000);
    std::fill(ours.begin() + 0xA00, ours.end(), 0x11);  // code to its end
    auto put = [](Bytes bytes) { return [bytes](BootChip& c) { c.Program(0, bytes); }; };
    // Foreign programs of 200 bytes and of 100000 bytes both end as NotThisRuntime, so a size
    // alone does not make a download broken off.
    const VerdictCase table[] = {
        {"erased", [](BootChip&) {}, S::Kept, ControllerState::Empty, StopCause::None},
        {"ours, whole", put(ours), S::Downloaded, ControllerState::Run, StopCause::None},
        {"ours, cut after its record", put(Bytes(ours.begin(), ours.begin() + 0x800)),
         S::Downloaded, ControllerState::Stopped, StopCause::BrokenOff},
        {"ours, cut before its record", put(program(0x100, 0x08000C01)), S::Downloaded,
         ControllerState::Stopped, StopCause::BrokenOff},
        {"foreign, 200 bytes", put(program(200, 0x08000041)), S::Downloaded,
         ControllerState::Stopped, StopCause::NotThisRuntime},
        {"foreign, 100 KB", put(program(100000, 0x08010001)), S::Downloaded,
         ControllerState::Stopped, StopCause::NotThisRuntime},
        {"foreign, 256 bytes, started by Go", put(program(0x100, 0x08000C01)), S::Went,
         ControllerState::Stopped, StopCause::NotThisRuntime},
        {"foreign, at start", put(program(0x100, 0x08000C01)), S::Kept, ControllerState::Stopped,
         StopCause::NotThisRuntime},
    };
    for (const VerdictCase& c : table) {
        BootChip chip(ChipProfile::F10x());
        // Each chip starts all 0xFF, so "erased" is a download that writes nothing.
        std::fill(chip.Flash().begin(), chip.Flash().end(), 0xFF);
        c.download(chip);
        const FlashVerdict v = JudgeFlash(chip, c.source);
        EXPECT_EQ(v.status.state, c.state) << c.name;
        EXPECT_EQ(v.status.cause, c.cause) << c.name;
    }
}

// ---- the program's health ---------------------------------------------------------------

struct Look {
    // Milliseconds after Reset, also written to the panel's milliseconds field.
    int atMs;
    std::uint32_t ticks, scans, fault;
    bool held;  // the emulator's process was found stopped
    // Checked only for looks that are not held; a held look calls Held and gets no verdict.
    ProgramHealth::Verdict verdict;
};

TEST(ProgramHealth, AHeldEmulatorIsToldNotJudged) {
    using V = ProgramHealth::Verdict;
    struct Case {
        const char* name;
        std::vector<Look> looks;
        // The hold TakeHold must report, in whole seconds, or none when nothing is told.
        std::optional<std::uint32_t> hold;
    };
    // "The tick stands" keeps ticks at 10 from 0 ms: still Running at 2900 ms, LockedUp at 3100
    // ms. "No scan for 1000 ticks" moves ticks from 10 to 1100 while scans stay at 10. "Seen on
    // the board only" has no Held call, yet ticks advance only 90 over 4100 ms, and a 4-second
    // hold is told.
    const Case table[] = {
        {"scanning",
         {{0, 10, 10, 0, false, V::Running}, {3500, 3510, 3510, 0, false, V::Running}},
         {}},
        {"a fault", {{0, 10, 10, 0, false, V::Running}, {100, 110, 11, 3, false, V::Fault}}, {}},
        {"the tick stands",
         {{0, 10, 10, 0, false, V::Running},
          {2900, 10, 10, 0, false, V::Running},
          {3100, 10, 10, 0, false, V::LockedUp}},
         {}},
        {"no scan for 1000 ticks",
         {{0, 10, 10, 0, false, V::Running}, {1100, 1100, 10, 0, false, V::NoScans}},
         {}},
        {"held for 5 s, then on",
         {{0, 10, 10, 0, false, V::Running},
          {100, 0, 0, 0, true, V::Running},
          {5200, 0, 0, 0, true, V::Running},
          {5300, 5310, 20, 0, false, V::Running},
          {5400, 5410, 120, 0, false, V::Running}},
         5},
        {"held, seen on the board only",
         {{0, 10, 10, 0, false, V::Running},
          {4100, 100, 4050, 0, false, V::Running},
          {4200, 200, 4150, 0, false, V::Running}},
         4},
        {"held for 1 s is not told",
         {{0, 10, 10, 0, false, V::Running},
          {100, 0, 0, 0, true, V::Running},
          {1100, 1110, 1100, 0, false, V::Running}},
         {}},
    };
    for (const Case& c : table) {
        ProgramHealth health;
        // A zero time point as start, so each look's time is its atMs offset from Reset.
        const auto start = ProgramHealth::Clock::time_point{};
        health.Reset(start);
        std::optional<std::uint32_t> told;
        for (const Look& l : c.looks) {
            const auto now = start + std::chrono::milliseconds(l.atMs);
            if (l.held) {
                health.Held(now);
                continue;
            }
            PanelState p;
            p.ticks = l.ticks;
            p.milliseconds = static_cast<std::uint32_t>(l.atMs);
            p.scans = l.scans;
            p.fault = l.fault;
            EXPECT_EQ(health.Look(p, now, true), l.verdict) << c.name << " at " << l.atMs;
            // Any hold told is kept; the case checks the last one after all its looks.
            if (auto hold = health.TakeHold()) told = hold;
        }
        EXPECT_EQ(told, c.hold) << c.name;
    }
}

// ---- the headless lines ---------------------------------------------------------------------

TEST(HeadlessLines, OneLineInOneLineOutWithoutControlBytes) {
    // Control bytes come back as \x and two upper-case hex digits, the NUL included (the string is
    // built with its length so the NUL stays in it); 100 characters are cut to 80 plus "...".
    const std::pair<std::string, std::string> echoes[] = {
        {"state", "state"},
        {std::string("ab\0D5 10", 8), "ab\\x00D5 10"},
        {"\x1b[2J\a", "\\x1B[2J\\x07"},
        {std::string(100, 'z'), std::string(80, 'z') + "..."},
    };
    for (const auto& [text, shown] : echoes)
        EXPECT_EQ(Echo(text), shown);

    // A CR LF ending, a line of 100000 bytes, and a last line with no newline.
    std::istringstream in(std::string("state\r\n") + std::string(100000, 'q') + "\nlast");
    std::string line;
    ASSERT_TRUE(ReadCommandLine(in, line, 64));
    EXPECT_EQ(line, "state");
    ASSERT_TRUE(ReadCommandLine(in, line, 64));
    // Only the first 64 bytes of the long line are kept and the rest of it is skipped: the next
    // read gives "last", and the read after that fails at the end of input.
    EXPECT_EQ(line, std::string(64, 'q')) << "a long line is kept short";
    ASSERT_TRUE(ReadCommandLine(in, line, 64));
    EXPECT_EQ(line, "last") << "a last line without its end";
    EXPECT_FALSE(ReadCommandLine(in, line, 64));
}

}  // namespace
}  // namespace vx::controller
