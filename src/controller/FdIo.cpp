/*
 * Write loops for descriptors: SendAll retries on interruption and waits on a full socket, while
 * WriteAvailable stops at the first write the descriptor refuses.
 */
#include "controller/FdIo.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

namespace vx::controller {

bool SendAll(int fd, const void* bytes, std::size_t count) {
    const auto* from = static_cast<const std::uint8_t*>(bytes);
    std::size_t done = 0;
    while (done < count) {
        // MSG_NOSIGNAL turns a peer that has closed into an error return instead of a SIGPIPE.
        const ssize_t n = send(fd, from + done, count - done, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            pollfd p{fd, POLLOUT, 0};
            if (poll(&p, 1, 1000) <= 0) return false;
            continue;
        }
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

void WriteAvailable(int fd, const std::uint8_t* bytes, std::size_t count) {
    std::size_t done = 0;
    while (done < count) {
        const ssize_t n = write(fd, bytes + done, count - done);
        if (n < 0 && errno == EINTR) continue;
        // Any failure, a full non-blocking descriptor included, drops the rest of the bytes.
        if (n <= 0) return;
        done += static_cast<std::size_t>(n);
    }
}

}  // namespace vx::controller
