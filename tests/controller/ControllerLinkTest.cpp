// The virtual controller's port as a host sees it, byte by byte: RUN is
// told only once the program can take a request on COM1, and a host that
// calls the boot loader and lets go of the port without Go ends the
// session: the program runs again when the host comes back.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include "controller/ControllerImages.h"
#include "controller/VirtualController.h"
#include "outside/ModbusFrame.h"
#include "platform/FileIo.h"
#include "support/ScopedEnv.h"
#include "support/TempFolder.h"

namespace vx::test {
namespace {

using controller::ControllerOptions;
using controller::ControllerState;
using Bytes = std::vector<std::uint8_t>;
using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr std::uint8_t kAck = 0x79;

// The host's end of the port, raw.
class RawPort {
  public:
    explicit RawPort(const std::string& path) {
        fd_ = open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        termios t{};
        if (fd_ >= 0 && tcgetattr(fd_, &t) == 0) {
            cfmakeraw(&t);
            tcsetattr(fd_, TCSANOW, &t);
        }
    }
    ~RawPort() {
        if (fd_ >= 0) close(fd_);
    }
    RawPort(const RawPort&) = delete;
    RawPort& operator=(const RawPort&) = delete;

    bool Send(const Bytes& bytes) {
        return fd_ >= 0 &&
               write(fd_, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    }
    // What comes until `count` bytes are in or the wait is over.
    Bytes Take(std::size_t count, milliseconds wait = std::chrono::seconds(10)) {
        Bytes got;
        for (const auto deadline = Clock::now() + wait;
             fd_ >= 0 && got.size() < count && Clock::now() < deadline;) {
            pollfd p{fd_, POLLIN, 0};
            if (poll(&p, 1, 10) <= 0) continue;
            std::uint8_t buffer[256];
            const ssize_t n = read(fd_, buffer, std::min(sizeof buffer, count - got.size()));
            if (n > 0) got.insert(got.end(), buffer, buffer + n);
        }
        return got;
    }

  private:
    int fd_ = -1;
};

// A read of D0, station 1.
Bytes ReadD0() {
    return modbus::Frame(modbus::Transport::Rtu, 1, 0, modbus::ReadRequest(3, 0, 1));
}

class ControllerLinkTest : public ::testing::Test {
  protected:
    void Start(const std::string& image) {
        ControllerOptions options;
        options.image = image;
        options.flash = folder_.Path() + "/controller.flash";
        options.link = link_;
        com1_ = std::make_unique<ScopedEnv>("VXTORVIN_COM1", link_.c_str());
        ASSERT_TRUE(controller_.Start(options, &log_)) << controller_.Error();
    }

    TempFolder folder_;
    std::string link_ = folder_.Path() + "/ttyKZ6";
    StatusLog log_;
    controller::VirtualController controller_;
    std::unique_ptr<ScopedEnv> com1_;
};

// The emulated USART drops what comes before the program has set COM1 up;
// this program sets it up 800 ms after its start, long after the
// controller's own start-up, and a request sent once, right when RUN is
// told, is answered.
TEST_F(ControllerLinkTest, ARequestRightAtTheToldRunIsAnswered) {
    std::string why;
    const std::string image = LateCom1Image(why);
    if (image.empty()) GTEST_SKIP() << why;
    Start(image);
    ASSERT_TRUE(log_.WaitFor(ControllerState::Run)) << ::testing::PrintToString(log_.Lines());
    RawPort port(link_);
    ASSERT_TRUE(port.Send(ReadD0()));
    const Bytes answer = port.Take(7);
    ASSERT_EQ(answer.size(), 7u) << "the request went before COM1 was set up";
    EXPECT_EQ(Bytes(answer.begin(), answer.begin() + 3), (Bytes{1, 3, 2}));
}

// Opens of the port come coalesced; the master's hang-up tells that the
// host let go of it. A host calls the boot loader, writes, and closes the
// port without Go; when it opens the port again, the program runs and
// answers there, and the flash file holds what was written.
TEST_F(ControllerLinkTest, AHostThatLetsGoOfThePortEndsTheBootLoaderSession) {
    std::string why;
    const std::string image = SampleImage(why);
    if (image.empty()) GTEST_SKIP() << why;
    Start(image);
    ASSERT_TRUE(log_.WaitFor(ControllerState::Run));
    const Bytes word = {1, 2, 3, 4};
    {
        RawPort port(link_);
        ASSERT_TRUE(port.Send({0x7F}));
        ASSERT_EQ(port.Take(1), Bytes{kAck}) << "a lone 0x7F calls the boot loader";
        ASSERT_EQ(log_.Latest().state, ControllerState::BootLoader);
        // Write Memory: one word at 0x08040000, past the program, erased.
        const struct {
            const char* step;
            Bytes bytes;
        } steps[] = {
            {"the command", {0x31, 0xCE}},
            {"the address", {0x08, 0x04, 0x00, 0x00, 0x0C}},
            {"the word", {0x03, word[0], word[1], word[2], word[3], 0x03 ^ 1 ^ 2 ^ 3 ^ 4}},
        };
        for (const auto& s : steps) {
            ASSERT_TRUE(port.Send(s.bytes)) << s.step;
            ASSERT_EQ(port.Take(1), Bytes{kAck}) << s.step;
        }
    }
    // The host comes back at once, before the controller can have seen the
    // hang-up: its close is told with its open.
    RawPort again(link_);
    ASSERT_TRUE(log_.WaitFor(ControllerState::Run)) << ::testing::PrintToString(log_.Lines());
    ASSERT_TRUE(again.Send(ReadD0()));
    EXPECT_EQ(again.Take(7).size(), 7u) << "the program answers on the port opened again";
    const auto flash = ReadWholeFile(folder_.Path() + "/controller.flash");
    ASSERT_TRUE(flash);
    EXPECT_EQ(Bytes(flash->begin() + 0x40000, flash->begin() + 0x40004), word);
}

}  // namespace
}  // namespace vx::test
