/*
 * Serves the host's side of the line through a pseudo-terminal, optionally published under a link
 * name that a lock guards. Open takes the lock, makes the port and then the link; Close undoes
 * them, so a failed Open leaves nothing held.
 */
#include "controller/HostLine.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "controller/FdIo.h"

namespace vx::controller {

bool HostLine::Open(const std::string& link, std::string& error) {
    Close();
    if (!link.empty()) {
        if (!linkLock_.Acquire("link", link)) {
            error = "another vxController serves the link " + link;
            return false;
        }
        struct stat st {};
        // A name that exists as anything but a symbolic link is refused rather than replaced; a
        // missing name is accepted.
        if (lstat(link.c_str(), &st) == 0 && !S_ISLNK(st.st_mode)) {
            error = link + " exists and is no link";
            linkLock_.Release();
            return false;
        }
    }
    if (!port_.Open()) {
        error = std::string("cannot make a pseudo-terminal: ") + std::strerror(errno);
        Close();
        return false;
    }
    if (!link.empty()) {
        unlink(link.c_str());  // a link a controller that was killed left
        if (symlink(port_.Path().c_str(), link.c_str()) != 0) {
            error = "cannot make the link " + link + ": " + std::strerror(errno);
            Close();
            return false;
        }
        link_ = link;
    }
    watchMaster_ = true;
    return true;
}

void HostLine::Close() {
    if (!link_.empty()) {
        // Only the link to our port: another may have been made since.
        char target[512] = {};
        const ssize_t n = readlink(link_.c_str(), target, sizeof target - 1);
        if (n > 0 && port_.Path() == std::string(target, static_cast<std::size_t>(n)))
            unlink(link_.c_str());
        link_.clear();
    }
    linkLock_.Release();
    port_.Close();
}

PtyPort::HostEvents HostLine::TakeHostEvents() {
    const PtyPort::HostEvents events = port_.TakeEvents();
    // Once the host lets go of the port, the master side is not watched until a host opens it
    // again, which also resets watch_.
    if (events.left) watchMaster_ = false;
    if (events.opened) {
        watch_.Reset();
        watchMaster_ = true;
    }
    return events;
}

std::vector<std::uint8_t> HostLine::Read() {
    std::uint8_t buffer[4096];
    const ssize_t n = read(port_.Master(), buffer, sizeof buffer);
    // At most 4096 bytes per call; an error or no data gives an empty vector.
    if (n <= 0) return {};
    return std::vector<std::uint8_t>(buffer, buffer + n);
}

void HostLine::Write(const std::vector<std::uint8_t>& bytes) {
    if (!bytes.empty()) WriteAvailable(port_.Master(), bytes.data(), bytes.size());
}

}  // namespace vx::controller
