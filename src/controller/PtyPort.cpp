/*
 * Creates a pseudo-terminal in raw mode and keeps only its non-blocking master side. It also
 * watches the slave's device file with inotify, so TakeEvents can turn that queue into "a host
 * opened" and "a host let go". Open resets everything through Close first, and an inotify failure
 * leaves events_ at -1 while Open still succeeds, so TakeEvents then reports nothing.
 */
#include "controller/PtyPort.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/inotify.h>
#include <termios.h>
#include <unistd.h>

namespace vx::controller {

bool PtyPort::Open() {
    Close();
    int master = -1;
    int slave = -1;
    char name[256] = {};
    if (openpty(&master, &slave, name, nullptr, nullptr) != 0) return false;
    termios tio{};
    if (tcgetattr(slave, &tio) == 0) {
        cfmakeraw(&tio);
        tcsetattr(slave, TCSANOW, &tio);
    }
    // The slave is the host's to open; closed here, the master hangs up
    // while no host holds it.
    close(slave);
    fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);
    fcntl(master, F_SETFD, FD_CLOEXEC);
    master_ = master;
    path_ = name;
    events_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (events_ >= 0 &&
        inotify_add_watch(events_, name, IN_OPEN | IN_CLOSE_WRITE | IN_CLOSE_NOWRITE) < 0) {
        close(events_);
        events_ = -1;
    }
    return true;
}

void PtyPort::Close() {
    for (int* fd : {&master_, &events_}) {
        if (*fd >= 0) close(*fd);
        *fd = -1;
    }
    path_.clear();
}

PtyPort::HostEvents PtyPort::TakeEvents() {
    HostEvents e;
    if (events_ < 0) return e;
    bool closed = false;
    alignas(inotify_event) char buffer[4096];
    for (;;) {
        const ssize_t n = read(events_, buffer, sizeof buffer);
        if (n <= 0) break;
        for (ssize_t at = 0; at < n;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            if (event->mask & (IN_CLOSE_WRITE | IN_CLOSE_NOWRITE)) closed = true;
            if (event->mask & IN_OPEN) {
                // An open read after a close in the same drain means a host closed the port and
                // reopened it, which counts as leaving even if the hang-up between was too short
                // to see.
                e.left = e.left || closed;
                e.opened = true;
            }
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
    // A close with no reopen counts only while the master hangs up, so closing one of several
    // descriptors on the slave is not reported.
    if (closed && !e.left) {
        pollfd p{master_, 0, 0};
        e.left = poll(&p, 1, 0) > 0 && (p.revents & POLLHUP) != 0;
    }
    return e;
}

}  // namespace vx::controller
