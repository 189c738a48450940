#include "controller/PtyPort.h"

#include <fcntl.h>
#include <pty.h>
#include <sys/inotify.h>
#include <termios.h>
#include <unistd.h>

namespace vx::controller {

bool PtyPort::Open(bool holdSlave) {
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
    fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);
    fcntl(master, F_SETFD, FD_CLOEXEC);
    master_ = master;
    path_ = name;
    events_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    const std::uint32_t watched = holdSlave ? IN_OPEN | IN_CLOSE : IN_OPEN;
    if (events_ >= 0 && inotify_add_watch(events_, name, watched) < 0) {
        close(events_);
        events_ = -1;
    }
    if (holdSlave) {
        fcntl(slave, F_SETFD, FD_CLOEXEC);
        slave_ = slave;
        // Our own open and close of the slave are not a host's.
        TakeHostEvents();
        hostOpens_ = 0;
    } else {
        // The slave is the host's to open; closed here, the master hangs up
        // while no host holds it.
        close(slave);
    }
    return true;
}

void PtyPort::Close() {
    for (int* fd : {&master_, &slave_, &events_}) {
        if (*fd >= 0) close(*fd);
        *fd = -1;
    }
    path_.clear();
    hostOpens_ = 0;
}

PtyPort::HostEvents PtyPort::TakeHostEvents() {
    HostEvents seen;
    if (events_ < 0) return seen;
    alignas(inotify_event) char buffer[4096];
    for (;;) {
        const ssize_t n = read(events_, buffer, sizeof buffer);
        if (n <= 0) break;
        for (ssize_t at = 0; at < n;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            if (event->mask & IN_OPEN) ++seen.opens;
            if (event->mask & IN_CLOSE) ++seen.closes;
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
    hostOpens_ += seen.opens - seen.closes;
    if (hostOpens_ < 0) hostOpens_ = 0;
    return seen;
}

void PtyPort::FlushToHost() {
    if (slave_ >= 0) tcflush(slave_, TCIFLUSH);
}

}  // namespace vx::controller
