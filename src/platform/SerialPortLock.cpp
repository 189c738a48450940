/*
 * Takes a serial port for this process alone with two locks, in order. The first is a UUCP lock
 * file, written through a temporary file and link() so that it appears whole and only once. The
 * second is an exclusive non-blocking flock() on a descriptor of the device, opened without making
 * it the controlling terminal. A lock file whose process no longer answers kill() is removed and
 * taken again. Release() removes only a lock file that still names this process, and Acquire()
 * begins by releasing any earlier port.
 */
#include "platform/SerialPortLock.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/SerialPortProbe.h"
#include "platform/TemporaryFile.h"

namespace vx {
namespace {

bool IsFolder(const char* path) {
    struct stat st {};
    return ::stat(path, &st) == 0 && S_ISDIR(st.st_mode);
}

// The process number a lock file names; 0 when it names none.
pid_t LockOwner(const std::string& file) {
    // An unreadable, empty or unparsable file gives 0, which Alive() counts as dead, so such a
    // file is removed as stale.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return 0;
    char text[64] = {};
    const ssize_t n = ::read(fd, text, sizeof text - 1);
    ::close(fd);
    if (n <= 0) return 0;
    // The old binary form: the number as a 4-byte integer.
    if (n == 4 && (text[0] < ' ' || text[0] > '9')) {
        int binary = 0;
        std::memcpy(&binary, text, sizeof binary);
        return binary > 0 ? binary : 0;
    }
    char* end = nullptr;
    const long pid = std::strtol(text, &end, 10);
    // The text form "%10d\n" pads with blanks, which strtol skips: "      1234\n" gives 1234.
    return end != text && pid > 0 && pid <= INT_MAX ? static_cast<pid_t>(pid) : 0;
}

bool Alive(pid_t pid) {
    // EPERM means the process exists but belongs to another user, so it still counts as alive.
    return pid > 0 && (::kill(pid, 0) == 0 || errno == EPERM);
}

enum class LockFileResult { Taken, Held, Unwritable };

// Writes the lock file through a temporary file beside it and link(), which
// fails when the lock file is there: two programs can never both take it.
LockFileResult TakeLockFile(const std::string& file) {
    // The second round covers a lock file that appeared between the check and link(): its owner is
    // checked again, and if that still ends in EEXIST the port counts as held.
    for (int round = 0; round < 2; ++round) {
        if (::access(file.c_str(), F_OK) == 0) {
            if (Alive(LockOwner(file))) return LockFileResult::Held;
            ::unlink(file.c_str());  // stale: its process has ended
        }
        const TemporaryFile temp(file);
        if (!temp.Ok()) return LockFileResult::Unwritable;
        char text[16];
        const int length = std::snprintf(text, sizeof text, "%10d\n", static_cast<int>(::getpid()));
        const bool written =
            ::fchmod(temp.Fd(), 0644) == 0 && ::write(temp.Fd(), text, length) == length;
        const bool linked = written && ::link(temp.Path().c_str(), file.c_str()) == 0;
        // Only a link() refused with EEXIST is a race with another taker; any other failure means
        // the folder cannot take the file.
        const int error = errno;
        if (linked) return LockFileResult::Taken;
        if (!written || error != EEXIST) return LockFileResult::Unwritable;
    }
    return LockFileResult::Held;
}

}  // namespace

std::string SerialLockFolder() {
    const char* own = std::getenv("VXTORVIN_LOCKDIR");
    if (own && *own) return own;
    return IsFolder("/run/lock") ? "/run/lock" : "/var/lock";
}

std::string SerialLockFile(const std::string& device) {
    std::string path = device;
    // Following links makes a by-id name and its ttyUSB device share one lock; when realpath()
    // fails, as for a missing device, the path is used as given.
    if (char* real = ::realpath(device.c_str(), nullptr)) {
        path = real;
        std::free(real);
    }
    if (path.rfind("/dev/", 0) == 0) path.erase(0, 5);
    while (!path.empty() && path.front() == '/')
        path.erase(0, 1);
    for (char& c : path) {
        if (c == '/') c = '_';
    }
    return SerialLockFolder() + "/LCK.." + path;
}

PortOpenError SerialPortLock::Acquire(const std::string& device) {
    Release();
    if (device.empty()) return DescribePortOpenFailure(device, ENOENT);
    const std::string file = SerialLockFile(device);
    const LockFileResult taken = TakeLockFile(file);
    if (taken == LockFileResult::Held) return DescribeHeldPort(device, LockOwner(file));
    // An unwritable lock folder leaves lockFile_ empty and goes on, so the flock() alone holds the
    // port.
    if (taken == LockFileResult::Taken) lockFile_ = file;
    const int fd = ::open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        Release();
        return DescribePortOpenFailure(device, error);
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(fd);
        Release();
        // Asked once this program's own descriptor is closed: the holder is another.
        return error == EWOULDBLOCK ? DescribeHeldPort(device, 0)
                                    : DescribePortOpenFailure(device, error);
    }
    fd_ = fd;
    return {};
}

void SerialPortLock::Release() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!lockFile_.empty() && LockOwner(lockFile_) == ::getpid()) ::unlink(lockFile_.c_str());
    lockFile_.clear();
}

}  // namespace vx
