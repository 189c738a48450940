// The virtual controller's figures: its clock against the wall clock near
// idle, the time from Go to the program's first Modbus answer, an input set
// to its output changed, F6 into it against F6 into the boot-loader
// simulator, the host's CPU while an example program runs, the scans while
// a serial master polls as fast as it can and in the seconds after, and the
// answer times of a known and of unknown functions.
//
//   controller_bench [seconds]   (the clock's and the CPU's measuring time, 30 s)
#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <thread>
#include <vector>

#include "BenchTiming.h"
#include "controller/PtyChip.h"
#include "controller/QemuBoard.h"
#include "controller/VirtualController.h"
#include "editor/ProjectFile.h"
#include "model/CellKind.h"
#include "outside/BootDownload.h"
#include "outside/ModbusFrame.h"
#include "platform/FileIo.h"
#include "support/ChildProcesses.h"
#include "support/ImageBuild.h"
#include "updater/PosixSerialLink.h"

namespace {

using namespace vx;
using SteadyClock = std::chrono::steady_clock;
using std::chrono::milliseconds;
using Bytes = std::vector<std::uint8_t>;

// Turns a duration into milliseconds as a double, e.g. 1500 microseconds gives 1.5.
double Ms(SteadyClock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// CPU time of a process (user and system), in seconds.
double CpuSeconds(pid_t pid) {
    // /proc/PID/stat puts the process name in parentheses, and the name may contain spaces, so the
    // fields are counted from the last ')'.
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(stat, line);
    const std::size_t close = line.rfind(')');
    if (close == std::string::npos) return 0;
    // close + 2 skips ") ", so the stream starts at field 3. The loop numbers fields from 3, which
    // makes 14 and 15 the user and system time in clock ticks.
    std::istringstream rest(line.substr(close + 2));
    std::string field;
    double user = 0, system = 0;
    for (int i = 3; i <= 15 && rest >> field; ++i) {
        if (i == 14) user = std::atof(field.c_str());
        if (i == 15) system = std::atof(field.c_str());
    }
    // Ticks become seconds: 250 ticks at 100 ticks a second give 2.5 s. A file that cannot be read
    // has no ')', and the function returns 0.
    return (user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

Bytes FileBytes(const std::string& path) {
    const auto text = ReadWholeFile(path);
    // A file that cannot be read gives an empty byte vector, not an error.
    return text ? Bytes(text->begin(), text->end()) : Bytes{};
}

// Notes when the download reaches Go.
class GoWatch final : public DownloadObserver {
  public:
    // Only the Starting stage is recorded. If the download never reaches it, go keeps its default
    // value, the clock's epoch.
    void Stage(DownloadStage stage) override {
        if (stage == DownloadStage::Starting) go = SteadyClock::now();
    }
    void Progress(std::size_t, std::size_t) override {}
    bool CancelRequested() override { return false; }
    SteadyClock::time_point go;
};

// Sends a read of D0 to station 1 every 20 ms (a frame each time, never
// two at once) until an answer comes; the time of the answer.
std::optional<SteadyClock::time_point> FirstAnswer(const std::string& device, milliseconds wait) {
    const int fd = open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) return std::nullopt;
    termios t{};
    tcgetattr(fd, &t);
    cfmakeraw(&t);
    tcsetattr(fd, TCSANOW, &t);
    // A read of holding registers (function 3) at register 0, one register, station 1, in RTU
    // framing. Its answer is 7 bytes: station, function, byte count, two data bytes and two CRC
    // bytes.
    const Bytes request = modbus::Frame(modbus::Transport::Rtu, 1, 0, modbus::ReadRequest(3, 0, 1));
    Bytes answer;
    std::optional<SteadyClock::time_point> at;
    // The request is sent again every 20 ms until the deadline. Seven bytes gathered count as the
    // answer, with no check of their content, and bytes from earlier requests add up with later
    // ones.
    for (const auto deadline = SteadyClock::now() + wait; !at && SteadyClock::now() < deadline;) {
        // A failed write ends the attempts, and the function returns none.
        if (write(fd, request.data(), request.size()) < 0) break;
        const auto askAgain = SteadyClock::now() + milliseconds(20);
        while (!at && SteadyClock::now() < askAgain) {
            pollfd p{fd, POLLIN, 0};
            // A 1 ms poll keeps the loop close to its 20 ms resend time.
            if (poll(&p, 1, 1) <= 0) continue;
            std::uint8_t buffer[64];
            const ssize_t n = read(fd, buffer, sizeof buffer);
            if (n > 0) answer.insert(answer.end(), buffer, buffer + n);
            if (answer.size() >= 7) at = SteadyClock::now();
        }
    }
    close(fd);
    return at;
}

// The master's end of the controller's port, raw; -1 when it does not open.
int OpenRaw(const std::string& device) {
    // O_NONBLOCK keeps open and read from waiting. cfmakeraw turns off echo and line editing, so
    // Modbus bytes pass unchanged in both directions.
    const int fd = open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) return -1;
    termios t{};
    tcgetattr(fd, &t);
    cfmakeraw(&t);
    tcsetattr(fd, TCSANOW, &t);
    return fd;
}

// Sends the request and waits for an answer of `expected` bytes: the time
// from the request's last byte to the answer's last, in ms; none when it
// does not come within the wait.
std::optional<double> Exchange(int fd, const Bytes& request, std::size_t expected,
                               milliseconds wait = milliseconds(2000)) {
    // Drops bytes already waiting, such as a late answer to an earlier request that timed out, so
    // they are not counted toward this answer.
    tcflush(fd, TCIFLUSH);
    if (write(fd, request.data(), request.size()) != static_cast<ssize_t>(request.size()))
        return std::nullopt;
    const auto sent = SteadyClock::now();
    std::size_t got = 0;
    // Only bytes are counted, not checked. A 5-byte exception answer where 7 bytes are expected
    // keeps it waiting until the wait runs out. Timing starts once write has returned.
    while (got < expected && SteadyClock::now() - sent < wait) {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, 5) <= 0) continue;
        std::uint8_t buffer[300];
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n > 0) got += static_cast<std::size_t>(n);
    }
    if (got < expected) return std::nullopt;
    return Ms(SteadyClock::now() - sent);
}

Bytes WithCrc(Bytes frame) {
    const std::uint16_t crc = modbus::Crc16(frame.data(), frame.size());
    // The CRC is appended low byte first, the order Modbus RTU sends it in.
    frame.push_back(static_cast<std::uint8_t>(crc & 0xFF));
    frame.push_back(static_cast<std::uint8_t>(crc >> 8));
    return frame;
}

// The board's clock and scans as the panel told them at a moment.
struct Sample {
    SteadyClock::time_point at;
    std::uint32_t milliseconds = 0;
    std::uint32_t scans = 0;
};

// The fewest scans per millisecond of the board's clock over any window of
// three seconds that lies between `from` and `to`; -1 without such a window.
double FewestScansPerMs(const std::vector<Sample>& samples, SteadyClock::time_point from,
                        SteadyClock::time_point to) {
    // For each starting sample at or after `from`, j is the first sample at least 3 s later; with
    // samples every 200 ms that is about 15 samples on. The loop stops at the first window that
    // runs past the last sample or past `to`, since later starts only end later.
    double fewest = -1;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        if (samples[i].at < from) continue;
        std::size_t j = i;
        while (j < samples.size() && samples[j].at - samples[i].at < std::chrono::seconds(3))
            ++j;
        if (j == samples.size() || samples[j].at > to) break;
        // The rate is measured on the board's clock, not the wall clock: 4500 scans over 3000
        // board ms give 1.5. A window with no board time between its ends is skipped.
        const double ms = samples[j].milliseconds - samples[i].milliseconds;
        if (ms <= 0) continue;
        const double rate = (samples[j].scans - samples[i].scans) / ms;
        if (fewest < 0 || rate < fewest) fewest = rate;
    }
    return fewest;
}

}  // namespace

int main(int argc, char** argv) {
    // atoi gives 0 for text that is not a number, which makes a zero-second measurement.
    const int seconds = argc > 1 ? std::atoi(argv[1]) : 30;
    char folder[] = "/tmp/vx-controller-bench-XXXXXX";
    if (!mkdtemp(folder)) return 1;
    const std::string dir = folder;
    // The folders are set before any controller starts, so the controller's default files land in
    // the temporary folder.
    setenv("VXTORVIN_WINDIR", (dir + "/windows").c_str(), 1);
    setenv("VXTORVIN_PROGDIR", (dir + "/program").c_str(), 1);
    if (!test::CanBuildImages() || !controller::QemuBoard::Available()) {
        std::printf("controller_bench: needs the ARM tool chain, the run-time kit and qemu\n");
        // Missing tools end the run with status 0, reported as a message, not as a failure.
        return 0;
    }

    // The motor example (start/stop with self-holding and a timer).
    const auto example = ReadWholeFile(VX_EXAMPLES_DIR "/MotorStartStop.PSP");
    LadderProgram program;
    if (!example || ParseProject(*example, program) != ProjectReadResult::Ok) {
        std::printf("controller_bench: no example project in %s\n", VX_EXAMPLES_DIR);
        return 1;
    }
    const test::BuiltImage built = test::BuildImage(program, dir + "/example");
    // X0 -> Y0, for the input's way to its output.
    LadderProgram sample;
    SetDefaultParameters(sample);
    // Row 0 holds contact X0 in column 1, line cells through the last condition column, and coil
    // Y0 in the output column, so Y0 follows X0 with no other logic.
    sample.cells.Kind(1, 0) = CellKind::kOpenContact;
    sample.cells.First(1, 0) = "X0";
    for (int c = 2; c <= kLastConditionColumn; ++c)
        sample.cells.Kind(c, 0) = CellKind::kLine;
    sample.cells.Kind(kOutputColumn, 0) = CellKind::kCoil;
    sample.cells.First(kOutputColumn, 0) = "Y0";
    const test::BuiltImage direct = test::BuildImage(sample, dir + "/sample");
    if (!built.ok || !direct.ok) {
        std::printf("controller_bench: the programs do not compile:\n%s%s\n",
                    built.messages.c_str(), direct.messages.c_str());
        return 1;
    }
    const Bytes exampleImage = FileBytes(built.image);

    std::printf("virtual controller (%zu-byte example image)\n", exampleImage.size());

    // ---- the clock and the CPU, near idle, the window's panel read ------------------
    {
        controller::VirtualController c;
        controller::ControllerOptions options;
        options.flash = dir + "/clock.flash";
        options.image = built.image;
        // The panel is read every 100 ms while outputs are watched, matching the load named in the
        // CPU line below.
        options.watchOutputs = true;
        options.panelPeriod = milliseconds(100);
        struct Quiet : controller::ControllerListener {
            void StatusChanged(const controller::ControllerStatus&) override {}
        } quiet;
        if (!c.Start(options, &quiet)) {
            std::printf("controller_bench: %s\n", c.Error().c_str());
            return 1;
        }
        // Half a second lets the emulator start, so that ChildProcesses can find it. qemu[0] is
        // counted as the emulator; when there is no child, only this process's CPU is counted.
        std::this_thread::sleep_for(milliseconds(500));
        const std::vector<pid_t> qemu = test::ChildProcesses(getpid());
        const auto t0 = SteadyClock::now();
        const controller::PanelSnapshot p0 = c.Panel();
        const double ours0 = CpuSeconds(getpid());
        const double cpu0 = ours0 + (qemu.empty() ? 0 : CpuSeconds(qemu[0]));
        std::this_thread::sleep_for(std::chrono::seconds(seconds));
        const auto t1 = SteadyClock::now();
        const controller::PanelSnapshot p1 = c.Panel();
        const double cpu1 = CpuSeconds(getpid()) + (qemu.empty() ? 0 : CpuSeconds(qemu[0]));
        // ours is read after cpu1, so the emulator's share is (cpu1 - ours) - (cpu0 - ours0).
        // Either share, divided by the wall seconds, is a fraction of one core: 3 s of CPU in 30 s
        // of wall clock is 10 %.
        const double ours = CpuSeconds(getpid());
        const double wall = Ms(t1 - t0);
        std::printf(
            "  clock: %u ms on the board in %.0f ms of wall clock: %.4f (target 1.00 +- 0.01)\n",
            p1.boardMilliseconds - p0.boardMilliseconds, wall,
            (p1.boardMilliseconds - p0.boardMilliseconds) / wall);
        std::printf("  scans: %.3f per millisecond (target at least 1)\n",
                    (p1.scans - p0.scans) /
                        static_cast<double>(p1.boardMilliseconds - p0.boardMilliseconds));
        std::printf(
            "  host CPU (controller and emulator, the window's panel read every 100 ms): "
            "%.1f %% of one core, the emulator's %.1f %% (target at most 25 %%)\n",
            100.0 * (cpu1 - cpu0) / (wall / 1000.0),
            100.0 * ((cpu1 - ours) - (cpu0 - ours0)) / (wall / 1000.0));
    }

    // ---- an input to its output ----------------------------------------------------------
    {
        controller::VirtualController c;
        controller::ControllerOptions options;
        options.flash = dir + "/io.flash";
        options.image = direct.image;
        struct Quiet : controller::ControllerListener {
            void StatusChanged(const controller::ControllerStatus&) override {}
        } quiet;
        if (!c.Start(options, &quiet)) return 1;
        std::this_thread::sleep_for(milliseconds(300));
        std::vector<double> times;
        // The input alternates between on and off, so each of the 50 sets is a change the output
        // has to follow.
        for (int i = 0; i < 50; ++i) {
            const bool on = i % 2 == 0;
            const auto start = SteadyClock::now();
            c.SetInput(0, on);
            int value = -1;
            // Each change is given up to 2 s. A change that times out is still recorded, at about
            // 2000 ms, and so shows as the slowest.
            while (SteadyClock::now() - start < std::chrono::seconds(2)) {
                if (!c.Read(controller::BoardDevice::Y, 0, value) && value == (on ? 1 : 0)) break;
            }
            times.push_back(Ms(SteadyClock::now() - start));
        }
        // Sorting makes back() the slowest; the median comes from the sorted times.
        std::sort(times.begin(), times.end());
        std::printf(
            "  input to output: median %.2f ms, slowest %.2f ms of 50 (target median at most 20 "
            "ms)\n",
            bench::Median(times), times.back());
    }

    // ---- Go to the first answer, and F6 against the boot-loader simulator ----------------
    {
        controller::VirtualController c;
        controller::ControllerOptions options;
        options.flash = dir + "/f6.flash";
        struct Quiet : controller::ControllerListener {
            void StatusChanged(const controller::ControllerStatus&) override {}
        } quiet;
        // No image is given, so this controller's flash starts empty and each F6 puts the example
        // into it.
        if (!c.Start(options, &quiet)) return 1;
        // VXTORVIN_COM1 is set before the serial links of the rounds below are made, each round
        // making its own.
        setenv("VXTORVIN_COM1", c.Device().c_str(), 1);
        std::vector<double> intoController, goToAnswer;
        for (int round = 0; round < 5; ++round) {
            PosixSerialLink link;
            GoWatch watch;
            const auto start = SteadyClock::now();
            const DownloadOutcome out =
                BootDownload(link, TheSystemClock()).Run(0, exampleImage, &watch);
            intoController.push_back(Ms(SteadyClock::now() - start));
            if (!out.Ok()) {
                std::printf("controller_bench: F6 failed\n");
                return 1;
            }
            const auto answer = FirstAnswer(c.Device(), std::chrono::seconds(10));
            // A round whose program never answers within 10 s is left out, so the count printed
            // may be below 5.
            if (answer) goToAnswer.push_back(Ms(*answer - watch.go));
        }
        std::vector<double> intoSimulator;
        for (int round = 0; round < 5; ++round) {
            // Each round gets a new simulated chip and points VXTORVIN_COM1 at it; the outcome of
            // this download is not checked.
            controller::PtyChip chip(controller::ChipProfile::F10x());
            setenv("VXTORVIN_COM1", chip.DevicePath().c_str(), 1);
            PosixSerialLink link;
            const auto start = SteadyClock::now();
            BootDownload(link, TheSystemClock()).Run(0, exampleImage);
            intoSimulator.push_back(Ms(SteadyClock::now() - start));
        }
        std::sort(goToAnswer.begin(), goToAnswer.end());
        if (goToAnswer.empty()) {
            std::printf("  Go to the first Modbus answer: none came\n");
        } else {
            std::printf(
                "  Go to the first Modbus answer: median %.0f ms, slowest %.0f ms of %zu "
                "(target at most 500 ms)\n",
                bench::Median(goToAnswer), goToAnswer.back(), goToAnswer.size());
        }
        // Medians of the five rounds each: 4000 ms into the controller against 3800 ms into the
        // simulator gives 1.05.
        const double a = bench::Median(intoController), b = bench::Median(intoSimulator);
        std::printf(
            "  F6: %.0f ms into the virtual controller, %.0f ms into bootsim: %.2f "
            "(target at most 1.1)\n",
            a, b, a / b);
    }
    // ---- scans while a serial master polls and after it; answer times ------------------
    {
        controller::VirtualController c;
        controller::ControllerOptions options;
        options.flash = dir + "/poll.flash";
        options.image = built.image;
        options.watchOutputs = true;
        struct Quiet : controller::ControllerListener {
            void StatusChanged(const controller::ControllerStatus&) override {}
        } quiet;
        if (!c.Start(options, &quiet)) return 1;
        const int fd = OpenRaw(c.Device());
        const Bytes read =
            modbus::Frame(modbus::Transport::Rtu, 1, 0, modbus::ReadRequest(3, 0, 1));
        // Up to 10 s for the first answer while the program starts; the same descriptor then
        // serves the whole section.
        if (fd < 0 || !Exchange(fd, read, 7, std::chrono::seconds(10))) {
            std::printf("controller_bench: the example program does not answer\n");
            return 1;
        }
        // The panel read every 200 ms, as a window reads it, the whole time.
        std::vector<Sample> samples;
        std::atomic<bool> sampling{true};
        // The sampler appends to samples while it runs; the main thread reads them only after join
        // below.
        std::thread sampler([&] {
            while (sampling) {
                const controller::PanelSnapshot p = c.Panel();
                samples.push_back({SteadyClock::now(), p.boardMilliseconds, p.scans});
                std::this_thread::sleep_for(milliseconds(200));
            }
        });
        // 6 s quiet, 10 s of polling, then 30 s after it; the three windows are told apart by
        // these time points.
        const auto quietFrom = SteadyClock::now();
        std::this_thread::sleep_for(std::chrono::seconds(6));
        const auto pollFrom = SteadyClock::now();
        const std::vector<pid_t> qemu = test::ChildProcesses(getpid());
        const double cpu0 = CpuSeconds(getpid()) + (qemu.empty() ? 0 : CpuSeconds(qemu[0]));
        int answered = 0, missed = 0;
        // Requests go back to back, each waiting up to its default 2 s; missed counts those that
        // timed out.
        while (SteadyClock::now() - pollFrom < std::chrono::seconds(10)) {
            if (Exchange(fd, read, 7))
                ++answered;
            else
                ++missed;
        }
        const auto pollTo = SteadyClock::now();
        const double cpu1 = CpuSeconds(getpid()) + (qemu.empty() ? 0 : CpuSeconds(qemu[0]));
        std::this_thread::sleep_for(std::chrono::seconds(30));
        const auto afterTo = SteadyClock::now();
        sampling = false;
        sampler.join();
        std::printf(
            "  a serial master polling as fast as it can: %d answers in %.0f ms (%.2f ms each), "
            "%d missed; host CPU %.1f %% of one core\n",
            answered, Ms(pollTo - pollFrom), Ms(pollTo - pollFrom) / std::max(answered, 1), missed,
            100.0 * (cpu1 - cpu0) / (Ms(pollTo - pollFrom) / 1000.0));
        std::printf(
            "  scans per ms, the fewest in any 3 s: %.3f quiet, %.3f while the master polls, "
            "%.3f in the 30 s after (target at least 1)\n",
            FewestScansPerMs(samples, quietFrom, pollFrom),
            FewestScansPerMs(samples, pollFrom, pollTo),
            FewestScansPerMs(samples, pollTo, afterTo));
        // The clock ratio spans the first sample to the last, all three phases together.
        if (samples.size() >= 2) {
            const Sample& a = samples.front();
            const Sample& b = samples.back();
            std::printf("  clock over the %.0f s: %.4f of the wall clock\n", Ms(b.at - a.at) / 1000,
                        (b.milliseconds - a.milliseconds) / Ms(b.at - a.at));
        }

        // A function the program knows, and two it does not: each answered
        // (with exception 01 for the unknown ones) once its frame is whole.
        struct Ask {
            const char* name;
            Bytes request;
            std::size_t answer;
        };
        // 7 bytes is the normal answer to the read. 5 bytes is the size of an exception answer:
        // station, function with its high bit set, exception code and two CRC bytes.
        const Ask asks[] = {
            {"read holding registers (03)", read, 7},
            {"report server ID (0x11)", WithCrc({1, 0x11}), 5},
            {"read device identification (0x2B)", WithCrc({1, 0x2B, 0x0E, 1, 0}), 5},
            {"an unassigned function (0x64)", WithCrc({1, 0x64, 1, 2, 3}), 5},
        };
        for (const Ask& ask : asks) {
            std::vector<double> times;
            int lost = 0;
            // Twenty requests per function, 20 ms apart; the ones that time out are counted as
            // lost and not timed.
            for (int i = 0; i < 20; ++i) {
                if (const auto t = Exchange(fd, ask.request, ask.answer))
                    times.push_back(*t);
                else
                    ++lost;
                std::this_thread::sleep_for(milliseconds(20));
            }
            std::sort(times.begin(), times.end());
            if (times.empty()) {
                std::printf("  answer to %s: none came\n", ask.name);
                continue;
            }
            std::printf(
                "  answer to %s: median %.1f ms, slowest %.1f ms of %zu, %d lost (target at most "
                "50 ms)\n",
                ask.name, bench::Median(times), times.back(), times.size(), lost);
        }
        close(fd);
    }

    std::error_code ec;
    // The error_code form reports failure in ec instead of throwing; ec is not looked at.
    std::filesystem::remove_all(dir, ec);
    return 0;
}
