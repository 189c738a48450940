/*
 * Three small tests for a vanished serial device: an errno value, poll() events, or stat() on its
 * path.
 */
#include "platform/DeviceLoss.h"

#include <poll.h>
#include <sys/stat.h>

#include <cerrno>

namespace vx {

bool DeviceGoneError(int error) {
    return error == EIO || error == ENXIO || error == ENODEV;
}

bool DeviceGoneEvents(short revents) {
    return (revents & (POLLHUP | POLLERR | POLLNVAL)) != 0 && (revents & POLLIN) == 0;
}

bool DevicePathPresent(const std::string& path) {
    struct stat st {};
    // An empty path reads as absent without calling stat().
    return !path.empty() && ::stat(path.c_str(), &st) == 0;
}

}  // namespace vx
