// Whether the serial device under a link has gone (a USB adapter pulled, a
// simulator's port closed at its far end). Told by what the system says of the
// port, never guessed from answers that do not come: a read or write that
// fails with an error of a vanished device, a hang-up on the descriptor, or a
// device file that is no longer there.
#pragma once

#include <string>

namespace vx {

// A read or write error of a device that is no longer there: EIO (a
// hung-up terminal, a pseudo-terminal whose far end closed), ENXIO, ENODEV.
bool DeviceGoneError(int error);

// poll()'s events on a serial port that tell a hang-up or a dead
// descriptor with nothing left to read: POLLHUP, POLLERR or POLLNVAL
// without POLLIN. What arrived before the hang-up is read first.
bool DeviceGoneEvents(short revents);

// Whether the device file (or the link naming it) leads to something;
// stat() only, which never blocks on a terminal.
bool DevicePathPresent(const std::string& path);

}  // namespace vx
