// One holder at a time of something named by a path (a flash file, a link):
// an abstract Unix socket bound to a name made from the path, which the
// kernel frees when the holding process ends however it ends, so no stale
// lock is left behind.
#pragma once

#include <string>

namespace vx::controller {

class InstanceLock {
  public:
    InstanceLock() = default;
    ~InstanceLock() { Release(); }
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // Takes the kind's lock on the path (made absolute, its folder's links
    // followed); false when another process holds it.
    bool Acquire(const std::string& kind, const std::string& path);
    void Release();
    bool Held() const { return fd_ >= 0; }

  private:
    int fd_ = -1;
};

// The path made absolute, with the links of its folder followed (the file
// itself need not exist).
std::string AbsolutePath(const std::string& path);

}  // namespace vx::controller
