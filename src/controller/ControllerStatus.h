// The state of the virtual controller and its texts: the lines the headless
// controller writes ("state run", "state stopped: the program faulted ...")
// and the window's texts in the interface language.
#pragma once

#include <cstdint>
#include <string>

namespace vx::controller {

enum class ControllerState {
    Empty,       // the flash holds no program
    BootLoader,  // a host talks to the chip's boot loader
    Run,
    Stop,     // the RUN/STOP switch at STOP: no scans, outputs off, Modbus answered
    Stopped,  // stopped by a fault of the program or of the board: see the cause
};

enum class StopCause {
    None,
    NotThisRuntime,  // the flash holds a program this tool's run-time did not build
    BrokenOff,       // a download was broken off: part of a program
    Fault,           // the program faulted
    NoScans,         // the program runs but does not scan
    LockedUp,        // the processor stopped
    NoEmulator,      // qemu-system-arm is not installed
    EmulatorFailed,  // it could not start
    EmulatorEnded,   // it ended
    HostRequest,     // the program asked the computer for a command or a file (refused)
};

struct ControllerStatus {
    ControllerState state = ControllerState::Empty;
    StopCause cause = StopCause::None;
    // BrokenOff: bytes written, of the program's (0 when unknown); Fault: the
    // exception and the address it struck at.
    std::uint32_t first = 0;
    std::uint32_t second = 0;
    // The emulator's own words; HostRequest: the call asked for ("system",
    // "open", "unlink" ...).
    std::string detail;

    bool operator==(const ControllerStatus& o) const {
        return state == o.state && cause == o.cause && first == o.first && second == o.second &&
               detail == o.detail;
    }
};

// What the user should know that is no state: told once, as it happens
// (headless as a line "notice: TEXT").
enum class NoticeKind {
    FlashNotSaved,  // a download runs but could not be kept in the flash file
    EmulatorHeld,   // the emulator was held (stopped by a signal) and came back
};

struct ControllerNotice {
    NoticeKind kind = NoticeKind::FlashNotSaved;
    std::uint32_t seconds = 0;  // EmulatorHeld: how long
    std::string detail;         // FlashNotSaved: why, in the system's words
};

// The notice in words ("the emulator was held for 5 s").
std::string NoticeText(const ControllerNotice& notice, bool chinese);

// "state empty", "state boot loader", "state run", "state stop",
// "state stopped: REASON".
std::string StatusLine(const ControllerStatus& status);
// The state in words for the window.
std::string StateText(const ControllerStatus& status, bool chinese);
// Why it stopped, in words; empty while it has not.
std::string CauseText(const ControllerStatus& status, bool chinese);

}  // namespace vx::controller
