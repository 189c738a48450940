// A serial device a test can pull and plug back: a pseudo-terminal whose
// master end the test holds, reached through a symbolic link (the COMn
// device). Pull closes the master (reads on the port then fail with EIO) and
// removes the link; Plug makes a new pseudo-terminal under the same link.
#pragma once

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace vx::test {

class PulledPty {
  public:
    explicit PulledPty(std::string link) : link_(std::move(link)) { Plug(); }
    ~PulledPty() { Pull(); }
    PulledPty(const PulledPty&) = delete;
    PulledPty& operator=(const PulledPty&) = delete;

    const std::string& Link() const { return link_; }
    int Master() const { return master_; }

    bool Plug() {
        Pull();
        master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0) return false;
        const char* slave = ::ptsname(master_);
        return slave != nullptr && ::symlink(slave, link_.c_str()) == 0;
    }
    // Closes the master end; the link stays unless told.
    void Close(bool removeLink = true) {
        if (master_ >= 0) ::close(master_);
        master_ = -1;
        if (removeLink) ::unlink(link_.c_str());
    }
    void Pull() { Close(true); }

  private:
    std::string link_;
    int master_ = -1;
};

}  // namespace vx::test
