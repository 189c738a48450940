// The virtual controller on the user's road, end to end: the tool's own
// downloader (F6) and the updater's session write into it through its
// pseudo-terminal, the program then runs on the emulated board, and the
// tool's Modbus link (F8) reads and writes the running ladder, over the
// serial line and over TCP. Downloads broken off, foreign images, programs
// that fault or stop scanning, an emulator that ends or is missing: the
// controller says why it stopped and takes the next download.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <random>
#include <thread>

#include "controller/ControllerImages.h"
#include "controller/VirtualController.h"
#include "outside/BootDownload.h"
#include "outside/DownloadRequest.h"
#include "outside/ModbusLink.h"
#include "platform/FileIo.h"
#include "support/ChildProcesses.h"
#include "support/LinkReads.h"
#include "support/PatientLink.h"
#include "support/ScopedEnv.h"
#include "support/TempFolder.h"
#include "updater/FakeLink.h"
#include "updater/PosixSerialLink.h"
#include "updater/STM.h"

namespace vx::test {
namespace {

using controller::BoardDevice;
using controller::ControllerOptions;
using controller::ControllerState;
using controller::StopCause;
using controller::VirtualController;
using Bytes = std::vector<std::uint8_t>;
using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

Bytes FileBytes(const std::string& path) {
    const auto text = ReadWholeFile(path);
    return text ? Bytes(text->begin(), text->end()) : Bytes{};
}

// Cancels the download once this many bytes have been written.
class CancelWhileWriting final : public DownloadObserver {
  public:
    explicit CancelWhileWriting(std::size_t at) : at_(at) {}
    void Stage(DownloadStage stage) override { writing_ = stage == DownloadStage::Writing; }
    void Progress(std::size_t done, std::size_t) override {
        if (writing_ && done >= at_) cancel_ = true;
    }
    bool CancelRequested() override { return cancel_; }

  private:
    std::size_t at_;
    bool writing_ = false;
    bool cancel_ = false;
};

// The emulator this test program started.
std::vector<pid_t> OurEmulators() {
    return ChildProcesses(getpid());
}

class ControllerRoadTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string why;
        image_ = SampleImage(why);
        if (image_.empty()) GTEST_SKIP() << why;
    }

    // Starts the controller on a flash file of the test's own, its port
    // COM1 by its link (named before any thread of the controller runs).
    void Start(ControllerOptions options = {}) {
        options.flash = folder_.Path() + "/controller.flash";
        options.link = folder_.Path() + "/ttyKZ6";
        com1_ = std::make_unique<ScopedEnv>("VXTORVIN_COM1", options.link.c_str());
        ASSERT_TRUE(controller_.Start(options, &log_)) << controller_.Error();
    }

    // Starts it with the sample program in its flash, running.
    void StartRunning() {
        ControllerOptions options;
        options.image = image_;
        Start(options);
        ASSERT_TRUE(log_.WaitFor(ControllerState::Run));
    }

    // The tool's Modbus link on COM1, to station 1.
    ModbusLink& OpenLink() {
        EXPECT_TRUE(link_.Open({11, 0, 2, 1, "", ""}));
        return link_;
    }

    DownloadOutcome F6(const Bytes& image, DownloadObserver* observer = nullptr) {
        PosixSerialLink link;
        return BootDownload(link, TheSystemClock()).Run(0, image, observer);
    }

    // Reads a device through the headless controller's own call until it
    // has the value (the ladder takes a scan to follow).
    bool Reaches(BoardDevice device, int index, int value,
                 milliseconds wait = std::chrono::seconds(10)) {
        for (const auto deadline = Clock::now() + wait; Clock::now() < deadline;) {
            int now = -1;
            if (!controller_.Read(device, index, now) && now == value) return true;
            std::this_thread::sleep_for(milliseconds(2));
        }
        return false;
    }

    TempFolder folder_;
    StatusLog log_;
    VirtualController controller_;
    std::unique_ptr<ScopedEnv> com1_;
    ModbusLink link_{PatientTiming()};
    std::string image_;
};

TEST_F(ControllerRoadTest, F6IntoAnEmptyControllerThenTheLadderAnswersF8) {
    Start();
    ASSERT_TRUE(log_.WaitFor(ControllerState::Empty));
    const DownloadOutcome out = F6(FileBytes(image_));
    ASSERT_TRUE(out.Ok()) << DownloadMessage(out, false);
    EXPECT_EQ(out.chip, "F10x") << "the KZ6's chip, high density with 2 KB pages";
    ASSERT_TRUE(log_.WaitFor(ControllerState::Run)) << ::testing::PrintToString(log_.Lines());
    EXPECT_EQ(controller_.Panel().model, "KZ6-14MT V1.0") << "a new project's model";

    PatientLink patient;
    ModbusLink& link = OpenLink();
    EXPECT_EQ(ReadBits(link, 0, 1, 105), (Bytes{0})) << "Y0 off";
    ASSERT_FALSE(controller_.SetInput(0, true));
    EXPECT_EQ(ReadBits(link, 0, 1, 105), (Bytes{1})) << "X0 switched on reaches Y0";
    EXPECT_TRUE(Reaches(BoardDevice::Y, 0, 1));
    // The self-holding rung: X4 on and off again, and Y1 holds.
    ASSERT_FALSE(controller_.SetInput(4, true));
    ASSERT_TRUE(Reaches(BoardDevice::Y, 1, 1));
    ASSERT_FALSE(controller_.SetInput(4, false));
    EXPECT_EQ(ReadBits(link, 1, 1, 105), (Bytes{1})) << "Y1 holds itself";
    const auto year = ReadWords(link, 2090, 1, 3);
    ASSERT_TRUE(year);
    EXPECT_GE((*year)[0], 2025) << "the kit's identity";
    link.Close();

    // The flash file holds the program.
    const Bytes flash = FileBytes(folder_.Path() + "/controller.flash");
    const Bytes image = FileBytes(image_);
    ASSERT_EQ(flash.size(), 512u * 1024);
    EXPECT_TRUE(std::equal(image.begin(), image.end(), flash.begin()));
}

TEST_F(ControllerRoadTest, AFrameToStation127ReachesTheProgram) {
    std::string why;
    const std::string image = Station127Image(why);
    ASSERT_FALSE(image.empty()) << why;
    ControllerOptions options;
    options.image = image;
    Start(options);
    ASSERT_TRUE(log_.WaitFor(ControllerState::Run));
    ModbusLink link(PatientTiming());
    ASSERT_TRUE(link.Open({11, 0, 2, 127, "", ""}));
    const auto d2090 = ReadWords(link, 2090, 1, 3);
    ASSERT_TRUE(d2090) << "a frame that starts with 0x7F is the program's";
    EXPECT_GE((*d2090)[0], 2025);
    EXPECT_EQ(log_.Latest().state, ControllerState::Run) << "no boot loader was called";
}

TEST_F(ControllerRoadTest, ATimerKeepsTheWallClock) {
    StartRunning();
    ModbusLink& link = OpenLink();
    ASSERT_TRUE(ReadWords(link, 246, 1, 4)) << "the program answers";
    // The timer starts at the first scan after the switch was written, which
    // comes after the write was asked for.
    const auto switched = Clock::now();
    ASSERT_FALSE(controller_.SetInput(1, true));
    std::this_thread::sleep_for(std::chrono::seconds(2));
    const auto before = Clock::now();
    const auto value = ReadWords(link, 246, 1, 4);  // T246's current value, in ms
    const auto after = Clock::now();
    ASSERT_TRUE(value);
    const auto ms = [switched](Clock::time_point t) {
        return std::chrono::duration_cast<milliseconds>(t - switched).count();
    };
    // The write holds the board for a moment (long on a busy machine), and
    // the scan that starts the timer comes after it.
    EXPECT_GE((*value)[0], ms(before) - 100);
    EXPECT_LE((*value)[0], ms(after) + 1);
}

TEST_F(ControllerRoadTest, StopHoldsTheScansWithTheOutputsOffAndAStepRunsOne) {
    StartRunning();
    ModbusLink& link = OpenLink();
    ASSERT_TRUE(Written([&] { return link.WriteBit(255, 100, 5); }));  // M100, which no rung uses
    ASSERT_FALSE(controller_.SetInput(0, true));
    ASSERT_TRUE(Reaches(BoardDevice::Y, 0, 1));
    EXPECT_EQ(controller_.SetRunSwitch(false).state, ControllerState::Stop);
    ASSERT_TRUE(Reaches(BoardDevice::Y, 0, 0)) << "outputs off in STOP";
    int d0 = 0, again = 0;
    ASSERT_FALSE(controller_.Read(BoardDevice::D, 0, d0));
    EXPECT_EQ(ReadBits(link, 100, 1, 1), (Bytes{1})) << "Modbus is answered in STOP";
    ASSERT_FALSE(controller_.Read(BoardDevice::D, 0, again));
    EXPECT_EQ(again, d0) << "no scans";
    ASSERT_FALSE(controller_.Step());
    ASSERT_FALSE(controller_.Read(BoardDevice::D, 0, again));
    EXPECT_EQ(again, d0 + 1) << "exactly one scan";
    EXPECT_TRUE(Reaches(BoardDevice::Y, 0, 1, milliseconds(1))) << "the scan set Y0";
    EXPECT_EQ(controller_.SetRunSwitch(true).state, ControllerState::Run);
    EXPECT_TRUE(Reaches(BoardDevice::M, 100, 0)) << "RUN starts the program again from reset";
    EXPECT_TRUE(Reaches(BoardDevice::Y, 0, 1)) << "with the switches as they are";
    EXPECT_EQ(*controller_.Step(), "the controller is in RUN");
}

TEST_F(ControllerRoadTest, ABrokenDownloadAndAForeignImageStopItAndTheNextDownloadRuns) {
    StartRunning();
    const Bytes image = FileBytes(image_);

    CancelWhileWriting cancel(1024);
    EXPECT_EQ(F6(image, &cancel).error, DownloadError::Cancelled);
    ASSERT_TRUE(log_.WaitFor(ControllerState::Stopped));
    auto status = log_.Latest();
    EXPECT_EQ(status.cause, StopCause::BrokenOff);
    EXPECT_GE(status.first, 1024u);
    EXPECT_LT(status.first, image.size());
    EXPECT_EQ(status.second, image.size());
    const Bytes flash = FileBytes(folder_.Path() + "/controller.flash");
    EXPECT_TRUE(std::equal(image.begin(), image.begin() + status.first, flash.begin()))
        << "the flash file is as the boot loader left it";
    EXPECT_EQ(flash[status.first], 0xFF);

    std::mt19937 random(7);
    Bytes foreign(6000);
    for (auto& b : foreign)
        b = static_cast<std::uint8_t>(random());
    ASSERT_TRUE(F6(foreign).Ok()) << "the boot loader still takes a download";
    ASSERT_TRUE(log_.WaitFor(ControllerState::Stopped));
    EXPECT_EQ(log_.Latest().cause, StopCause::NotThisRuntime);
    int value = 0;
    EXPECT_EQ(*controller_.Read(BoardDevice::Y, 0, value), "no program runs");

    ASSERT_TRUE(F6(image).Ok());
    EXPECT_TRUE(log_.WaitFor(ControllerState::Run));
}

TEST_F(ControllerRoadTest, AFaultAStuckProgramAndAnEndedEmulatorAreToldAndRestarted) {
    StartRunning();
    ASSERT_FALSE(controller_.SetInput(2, true));  // the C block traps
    ASSERT_TRUE(log_.WaitFor(ControllerState::Stopped));
    auto status = log_.Latest();
    EXPECT_EQ(status.cause, StopCause::Fault);
    EXPECT_EQ(status.first, 3u) << "HardFault";
    EXPECT_GE(status.second, 0x08000000u);
    EXPECT_TRUE(OurEmulators().empty()) << "the stopped board's emulator is ended";

    ASSERT_FALSE(controller_.SetInput(2, false));
    EXPECT_EQ(controller_.SetRunSwitch(false).state, ControllerState::Stopped);
    EXPECT_EQ(controller_.SetRunSwitch(true).state, ControllerState::Run) << "from reset";

    ASSERT_FALSE(controller_.SetInput(3, true));  // the C block loops for ever
    ASSERT_TRUE(log_.WaitFor(ControllerState::Stopped));
    EXPECT_EQ(log_.Latest().cause, StopCause::NoScans);
    ASSERT_FALSE(controller_.SetInput(3, false));

    ASSERT_TRUE(F6(FileBytes(image_)).Ok());
    ASSERT_TRUE(log_.WaitFor(ControllerState::Run));
    const std::vector<pid_t> emulators = OurEmulators();
    ASSERT_EQ(emulators.size(), 1u);
    kill(emulators[0], SIGKILL);
    ASSERT_TRUE(log_.WaitFor(ControllerState::Stopped));
    EXPECT_EQ(log_.Latest().cause, StopCause::EmulatorEnded);
    EXPECT_EQ(controller_.SetRunSwitch(false).state, ControllerState::Stopped);
    EXPECT_EQ(controller_.SetRunSwitch(true).state, ControllerState::Run);
}

// An emulator held from outside (stopped by a signal, as a debugger or a
// busy desk may) is no program that stopped: told once it runs again.
TEST_F(ControllerRoadTest, AnEmulatorHeldForSecondsIsToldAndRunsOn) {
    StartRunning();
    const std::vector<pid_t> emulators = OurEmulators();
    ASSERT_EQ(emulators.size(), 1u);
    kill(emulators[0], SIGSTOP);
    std::this_thread::sleep_for(std::chrono::milliseconds(4000));  // the hold itself
    kill(emulators[0], SIGCONT);
    const auto notices = log_.WaitForNotice();
    ASSERT_EQ(notices.size(), 1u) << ::testing::PrintToString(log_.Lines());
    EXPECT_EQ(notices[0].kind, controller::NoticeKind::EmulatorHeld);
    EXPECT_GE(notices[0].seconds, 3u);
    EXPECT_EQ(controller::NoticeText(notices[0], false).rfind("the emulator was held for ", 0), 0u);
    EXPECT_EQ(log_.Latest().state, ControllerState::Run) << controller::StatusLine(log_.Latest());
    ASSERT_FALSE(controller_.SetInput(0, true));
    EXPECT_TRUE(Reaches(BoardDevice::Y, 0, 1)) << "the program runs on";
}

TEST_F(ControllerRoadTest, WithoutTheEmulatorTheControllerSaysSo) {
    TempFolder noTools;
    ScopedEnv path("PATH", noTools.Path().c_str());
    ControllerOptions options;
    options.image = image_;
    Start(options);
    ASSERT_TRUE(log_.WaitFor(ControllerState::Stopped));
    EXPECT_EQ(controller::StatusLine(log_.Latest()),
              "state stopped: qemu-system-arm is not installed");
}

// The updater's session, as Update runs it, on the controller's port: it
// ends by letting go of the port, and the controller runs the firmware.
TEST_F(ControllerRoadTest, TheUpdaterReplacesTheFirmware) {
    Start();
    ASSERT_TRUE(log_.WaitFor(ControllerState::Empty));
    const Bytes firmware = FileBytes(VX_FIRMWARE_DIR "/SRC3");
    ASSERT_FALSE(firmware.empty());
    PosixSerialLink link;
    TimerSet timers{TheSystemClock()};
    RecordingHost host;
    host.image = firmware;
    TSTMForm stm{link, timers, host};
    stm.AttemptCount = 0;
    stm.STM_ISP();
    ASSERT_TRUE(timers.RunUntil([&] { return !stm.Busy(); }, Millis(60000)));
    EXPECT_EQ(host.statuses.back(), "上载完成！");
    EXPECT_EQ(host.closes, 1);
    ASSERT_TRUE(log_.WaitFor(ControllerState::Run)) << ::testing::PrintToString(log_.Lines());
    EXPECT_EQ(controller_.Panel().model, "KZ6-PG16 V2.0");
}

TEST_F(ControllerRoadTest, ModbusTcpReachesTheSameProgramBesideTheSerialLine) {
    // A port the system hands out; taken by the controller right after.
    const int probe = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof a;
    ASSERT_EQ(bind(probe, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    ASSERT_EQ(getsockname(probe, reinterpret_cast<sockaddr*>(&a), &length), 0);
    close(probe);
    ControllerOptions options;
    options.image = image_;
    options.tcpPort = ntohs(a.sin_port);
    Start(options);
    ASSERT_TRUE(log_.WaitFor(ControllerState::Run));
    ASSERT_FALSE(controller_.SetInput(0, true));

    ModbusLink serial(PatientTiming());
    ASSERT_TRUE(serial.Open({11, 0, 2, 1, "", ""}));
    ModbusLink tcp(PatientTiming());
    ASSERT_TRUE(tcp.Open({11, 8, 2, 1, "127.0.0.1", std::to_string(options.tcpPort)}));
    for (int round = 0; round < 10; ++round) {
        EXPECT_EQ(ReadBits(tcp, 0, 1, 105), (Bytes{1})) << round;
        EXPECT_EQ(ReadBits(serial, 0, 1, 105), (Bytes{1})) << round;
    }
    ASSERT_TRUE(Written([&] { return tcp.WriteBit(255, 100, 5); }));
    EXPECT_TRUE(Reaches(BoardDevice::M, 100, 1));
}

}  // namespace
}  // namespace vx::test
