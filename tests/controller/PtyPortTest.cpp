// The virtual controller's port: a host that opens it, and one that lets
// go of it, are told however quickly the host opens it again (the master's
// hang-up in between may be too short to see).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>

#include "controller/PtyPort.h"

namespace vx::test {
namespace {

using controller::PtyPort;

TEST(PtyPort, HostsComingAndLeavingAreToldHoweverQuickly) {
    PtyPort port;
    ASSERT_TRUE(port.Open());
    std::array<int, 2> fds{-1, -1};  // two descriptors a host may hold
    enum Op { kOpen, kClose };
    struct Action {
        Op op;
        int fd;
    };
    struct Case {
        const char* name;
        std::vector<Action> actions;
        bool opened;
        bool left;
    };
    // The cases follow one another on the same port.
    const Case cases[] = {
        {"nothing yet", {}, false, false},
        {"a host opens the port", {{kOpen, 0}}, true, false},
        {"it lets go", {{kClose, 0}}, false, true},
        {"it opens, closes and opens again at once",
         {{kOpen, 0}, {kClose, 0}, {kOpen, 0}},
         true,
         true},
        {"it closes and opens again at once", {{kClose, 0}, {kOpen, 0}}, true, true},
        {"a second descriptor comes and goes while the first holds",
         {{kOpen, 1}, {kClose, 1}},
         true,
         false},
        {"the last descriptor closes", {{kClose, 0}}, false, true},
    };
    for (const Case& c : cases) {
        for (const Action& a : c.actions) {
            int& fd = fds[static_cast<std::size_t>(a.fd)];
            if (a.op == kOpen) {
                fd = open(port.Path().c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
                ASSERT_GE(fd, 0) << c.name;
            } else {
                close(fd);
                fd = -1;
            }
        }
        const PtyPort::HostEvents e = port.TakeEvents();
        EXPECT_EQ(e.opened, c.opened) << c.name;
        EXPECT_EQ(e.left, c.left) << c.name;
    }
}

}  // namespace
}  // namespace vx::test
