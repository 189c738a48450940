// A pseudo-terminal whose slave side stands in for a serial port; the test
// holds its master side.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace vx::test {

struct TestPty {
    TestPty() {
        master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (master >= 0 && grantpt(master) == 0 && unlockpt(master) == 0) path = ptsname(master);
    }
    ~TestPty() {
        if (master >= 0) ::close(master);
    }
    TestPty(const TestPty&) = delete;
    TestPty& operator=(const TestPty&) = delete;
    int master = -1;
    std::string path;
};

}  // namespace vx::test
