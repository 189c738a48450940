// What the system says about a serial device that could not be opened: the
// facts a PortOpenError carries.
//
// The device's group comes from stat() and the group database; the serial
// devices there are from the machine's device list (SerialPortNames); the
// program holding a device from its UUCP lock file, else from the kernel:
// the holder of a flock() on it (/proc/locks), else a process that has it
// open (/proc/<pid>/fd). Processes of other users stay unknown to a user
// who may not look at them; the holder is then told without a number.
#pragma once

#include <sys/types.h>

#include <string>

#include "platform/PortOpenError.h"

namespace vx {

// The failure an open of the device met with the error number: its kind
// and what the system knows about it.
PortOpenError DescribePortOpenFailure(const std::string& device, int error);

// A device another program holds; lockHolder is the process its lock file
// names, 0 to ask the kernel.
PortOpenError DescribeHeldPort(const std::string& device, pid_t lockHolder);

// A path that opened but is no terminal (tcgetattr() failed with ENOTTY).
PortOpenError DescribeNoTerminal(const std::string& device);

// What a path is, by stat().
PortFileType PortFileTypeOf(const std::string& path);

// The name of a process (its command, /proc/<pid>/comm); empty when unknown.
std::string ProcessName(pid_t pid);

// A process other than this one that holds a flock() on the device or has
// it open; this process when no other does but it does; 0 when none is found.
pid_t PortHolderProcess(const std::string& device);

}  // namespace vx
