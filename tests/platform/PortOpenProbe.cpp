// Opens a serial device as the tool does (its lock first) and prints what
// the open says, in English: "opened", or the reason. For the tests that run
// it as another user.
#include <cstdio>

#include "platform/PortOpenError.h"
#include "platform/SerialPortLock.h"

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    vx::SerialPortLock lock;
    const vx::PortOpenError opened = lock.Acquire(argv[1]);
    std::puts(opened ? "opened" : vx::PortOpenReason(opened, false).c_str());
    return opened ? 0 : 1;
}
