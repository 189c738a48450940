/*
 * Gives one process at a time a claim on a path by binding an abstract Unix socket whose name is a
 * hash of the kind and the absolute path. The bound descriptor is the lock, and closing it frees
 * the name. Acquire first releases any lock already held, so one InstanceLock holds at most one
 * name.
 */
#include "controller/InstanceLock.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>

namespace vx::controller {
namespace {

// FNV-1a: the same name for the same path in every process.
std::uint64_t Fnv1a(const std::string& text) {
    std::uint64_t hash = 1469598103934665603ull;
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash;
}

}  // namespace

std::string AbsolutePath(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code error;
    fs::path p = fs::absolute(path, error);
    // When the path cannot be made absolute, it is returned as given, so the lock name still
    // depends only on the text.
    if (error) return path;
    const fs::path folder = fs::weakly_canonical(p.parent_path(), error);
    // Only the folder is resolved, so a file that does not exist yet, or is itself a link, keeps
    // its own name.
    if (!error) p = folder / p.filename();
    return p.lexically_normal().string();
}

bool InstanceLock::Acquire(const std::string& kind, const std::string& path) {
    Release();
    char name[32];
    std::snprintf(name, sizeof name, "%016llx",
                  static_cast<unsigned long long>(Fnv1a(kind + "\n" + AbsolutePath(path))));
    const std::string text = "vxController " + kind + " " + name;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // Abstract: the name starts with a zero byte and is no file.
    std::memcpy(address.sun_path + 1, text.data(), text.size());
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + text.size());
    // Binding fails while another process has the same name bound, which makes a second Acquire on
    // the same kind and path return false.
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), length) != 0) {
        close(fd);
        return false;
    }
    fd_ = fd;
    return true;
}

void InstanceLock::Release() {
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
}

}  // namespace vx::controller
