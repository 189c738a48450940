// Why a serial port (or the controller's network address) could not be
// opened, and what the user can do about it.
//
// Every open of a port reports one of these instead of yes or no; the
// windows show its text in a message box, each under the lead line of its
// own. The reasons a user can mend are told apart: no permission (the
// device's group, and how to join it), no device (the adapter not plugged
// in, and the serial devices there are), a device another program holds
// (which one, so that it can be ended), and a path that is no serial device
// (what it is instead). The texts of both languages are built here alone.
#pragma once

#include <sys/types.h>

#include <string>
#include <utility>
#include <vector>

namespace vx {

enum class PortOpenKind {
    None,          // the port opened
    NoPermission,  // EACCES, EPERM
    Missing,       // ENOENT, ENODEV, ENXIO, ENOTDIR
    Busy,          // held by another program or window: a lock file, flock(), TIOCEXCL
    NotSerial,     // a plain file, a folder, a device that is no terminal
    Settings,      // the device refuses the line settings
    Unreachable,   // the controller's network address does not answer
    Other,         // any other failure, told by the system's own words
};

// What a path that is no serial device is.
enum class PortFileType { Unknown, PlainFile, Folder, CharacterDevice, BlockDevice, Socket, Pipe };

struct PortOpenError {
    PortOpenKind kind = PortOpenKind::None;
    std::string device;      // the device file as the port names it; "host:port" over the network
    int error = 0;           // the system's error number, 0 when there is none
    std::string group;       // NoPermission: the group the device belongs to
    pid_t holderPid = 0;     // Busy: the process that holds the device, 0 when not known
    std::string holderName;  // its name
    PortFileType what = PortFileType::Unknown;  // NotSerial
    std::vector<std::string> present;           // Missing: the serial devices there are

    bool Ok() const { return kind == PortOpenKind::None; }
    // True when the port opened, so that an open still reads as yes or no.
    explicit operator bool() const { return Ok(); }
};

// A failure of the kind at the device, with the system's error number.
inline PortOpenError PortFailure(PortOpenKind kind, std::string device, int error) {
    PortOpenError failure;
    failure.kind = kind;
    failure.device = std::move(device);
    failure.error = error;
    return failure;
}

// The kind of failure an error number of open(), flock() or tcgetattr() means.
PortOpenKind ClassifyOpenErrno(int error);

// The reason and its mend, in one or more lines, for a message box:
// "No permission to use /dev/ttyUSB0: ..." / "没有使用 /dev/ttyUSB0 的权限：...".
std::string PortOpenReason(const PortOpenError& failure, bool chinese);

// A whole message for a window that has no lead line of its own: the port
// (e.g. "COM1") that could not be opened, then the reason.
std::string PortOpenMessage(const std::string& portName, const PortOpenError& failure,
                            bool chinese);

}  // namespace vx
