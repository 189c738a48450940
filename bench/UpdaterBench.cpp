// Flashes a 64 KB image into the simulated boot loader with the line paced at
// the real byte time of 115200 baud 8E1 (11 bits a byte): with Update's
// session (which writes and reads back) and with stm32flash writing it, and
// with the tool's downloader (F6's transfer) and stm32flash writing and
// verifying it. Prints the times and the ratios.
//
//   updater_bench [--chip f10x|f40x] [--size BYTES]
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "controller/PtyChip.h"
#include "outside/BootDownload.h"
#include "outside/DownloadRequest.h"
#include "platform/MessageBox.h"
#include "updater/PosixSerialLink.h"
#include "updater/STM.h"

namespace {

using vx::controller::BootChip;
using vx::controller::ChipProfile;
using vx::controller::PtyChip;
using vx::controller::PtyOptions;
using Seconds = std::chrono::duration<double>;

// A SessionHost with no window: port 0, the image from memory, the last status kept for error
// messages, and closed set when the session asks to close the main window, which RunUpdate counts
// as success.
class BenchHost final : public vx::SessionHost {
  public:
    explicit BenchHost(const std::vector<std::uint8_t>& image) : image_(image) {}
    int SelectedPort() const override { return 0; }
    vx::ImageLoad LoadImage(std::vector<std::uint8_t>& buffer) override {
        buffer = image_;
        return {true, {}};
    }
    void ShowStatus(const std::string& text) override { last = text; }
    void ShowProgress(int) override {}
    void ShowProgressHint(const std::string&) override {}
    void ShowLamp(bool) override {}
    void CloseMainWindow() override { closed = true; }

    std::string last;
    bool closed = false;

  private:
    // Held by reference, so the image must outlive the host; in RunUpdate it is the caller's
    // vector.
    const std::vector<std::uint8_t>& image_;
};

bool FlashHolds(PtyChip& chip, const std::vector<std::uint8_t>& image) {
    // Compares the image with the first image.size() bytes of the chip's flash, under the chip's
    // lock.
    return chip.With(
        [&](BootChip& c) { return std::equal(image.begin(), image.end(), c.Flash().begin()); });
}

// Update's session on the paced line; seconds, negative on failure.
double RunUpdate(const ChipProfile& profile, const std::vector<std::uint8_t>& image,
                 std::chrono::nanoseconds byteTime, std::size_t* hostBytes) {
    PtyChip chip(profile, PtyOptions{byteTime, false});
    if (!chip.Ok()) return -1;
    // The chip starts in its program, so the session has to bring it into the boot loader through
    // the modem lines: the observer wires DTR to reset and RTS to BOOT0.
    chip.With([](BootChip& c) { c.StartProgram(); });
    setenv("VXTORVIN_COM1", chip.DevicePath().c_str(), 1);
    vx::PosixSerialLink link;
    link.SetLineObserver([&](const vx::LineChange& change) {
        if (change.line == vx::ModemLine::Dtr) chip.SetReset(change.raised);
        if (change.line == vx::ModemLine::Rts) chip.SetBoot0(change.raised);
    });
    vx::TimerSet timers(vx::TheSystemClock());
    BenchHost host(image);
    vx::TSTMForm stm(link, timers, host);
    const auto start = std::chrono::steady_clock::now();
    // AttemptCount is zeroed before STM_ISP starts the session. The timers then run until it is no
    // longer busy or 600000 ms (10 minutes) have passed.
    stm.AttemptCount = 0;
    stm.STM_ISP();
    const bool ended = timers.RunUntil([&] { return !stm.Busy(); }, vx::Millis(600000));
    const double seconds = Seconds(std::chrono::steady_clock::now() - start).count();
    *hostBytes = chip.Received().size();
    if (!ended) {
        std::fprintf(stderr, "Update's session did not end within 10 minutes: %s\n",
                     host.last.c_str());
        return -1;
    }
    // Success needs both the main window closed by the session and the flash holding the image.
    if (!host.closed || !FlashHolds(chip, image)) {
        std::fprintf(stderr, "Update's session failed: %s\n", host.last.c_str());
        return -1;
    }
    return seconds;
}

// F6's transfer on the paced line, the reset pins wired as for Update;
// seconds, negative on failure.
double RunDownload(const ChipProfile& profile, const std::vector<std::uint8_t>& image,
                   std::chrono::nanoseconds byteTime, std::size_t* hostBytes) {
    PtyChip chip(profile, PtyOptions{byteTime, false});
    if (!chip.Ok()) return -1;
    chip.With([](BootChip& c) { c.StartProgram(); });
    setenv("VXTORVIN_COM1", chip.DevicePath().c_str(), 1);
    vx::PosixSerialLink link;
    link.SetLineObserver([&](const vx::LineChange& change) {
        if (change.line == vx::ModemLine::Dtr) chip.SetReset(change.raised);
        if (change.line == vx::ModemLine::Rts) chip.SetBoot0(change.raised);
    });
    // The same line wiring as Update's session; Run returns only when the download has ended, so
    // no timers are run here.
    vx::BootDownload download(link, vx::TheSystemClock());
    const auto start = std::chrono::steady_clock::now();
    const vx::DownloadOutcome outcome = download.Run(0, image);
    const double seconds = Seconds(std::chrono::steady_clock::now() - start).count();
    *hostBytes = chip.Received().size();
    if (!outcome.Ok() || !FlashHolds(chip, image)) {
        std::fprintf(stderr, "the download failed: %s\n",
                     vx::DownloadMessage(outcome, false).c_str());
        return -1;
    }
    return seconds;
}

// stm32flash on the paced line, writing and, with verify, reading back each
// block; seconds, negative on failure.
double RunStm32flash(const ChipProfile& profile, const std::vector<std::uint8_t>& image,
                     std::chrono::nanoseconds byteTime, bool verify, std::size_t* hostBytes) {
    // The second PtyOptions field is true here and false for the tool's own runs.
    PtyChip chip(profile, PtyOptions{byteTime, true});
    if (!chip.Ok()) return -1;
    // Each run gets its own temporary folder, where the image is written as a file for stm32flash.
    char folder[] = "/tmp/vxbench-XXXXXX";
    if (!mkdtemp(folder)) return -1;
    const std::string file = std::string(folder) + "/image.bin";
    {
        std::ofstream out(file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(image.data()),
                  static_cast<std::streamsize>(image.size()));
    }
    const std::string log = std::string(folder) + "/log";
    // Bounded, should stm32flash never end: ten minutes, far more than a
    // transfer takes.
    const std::string command = "timeout 600 stm32flash -b 115200 -m 8n1 -w " + file +
                                (verify ? " -v " : " ") + chip.DevicePath() + " >" + log + " 2>&1";
    const auto start = std::chrono::steady_clock::now();
    const int status = std::system(command.c_str());
    const double seconds = Seconds(std::chrono::steady_clock::now() - start).count();
    *hostBytes = chip.Received().size();
    // std::system returns a wait status, hence WIFEXITED before WEXITSTATUS. Success also needs
    // the flash to hold the image.
    const bool ok = WIFEXITED(status) && WEXITSTATUS(status) == 0 && FlashHolds(chip, image);
    // The files and folder are removed whether the run succeeded or not.
    std::remove(file.c_str());
    std::remove(log.c_str());
    rmdir(folder);
    if (!ok) {
        if (WIFEXITED(status) && WEXITSTATUS(status) == 124) {
            std::fprintf(stderr, "stm32flash did not end within 10 minutes\n");
        } else {
            std::fprintf(stderr, "stm32flash failed (status %d)\n", status);
        }
        return -1;
    }
    return seconds;
}

}  // namespace

int main(int argc, char** argv) {
    std::string chipName = "f10x";
    std::size_t size = 64 * 1024;
    // Arguments are read in pairs: a trailing one without a value and unknown names are ignored,
    // and atol gives size 0 for text that is not a number.
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string arg = argv[i];
        if (arg == "--chip") chipName = argv[i + 1];
        if (arg == "--size") size = static_cast<std::size_t>(std::atol(argv[i + 1]));
    }
    // Messages are printed to stderr and answered Ok, so no session waits on a dialog.
    vx::SetMessagePresenter([](const vx::Message& m) {
        std::fprintf(stderr, "[%s] %s\n", m.caption.c_str(), m.text.c_str());
        return vx::MsgAnswer::Ok;
    });
    const ChipProfile profile = ChipProfile::Named(chipName);
    std::vector<std::uint8_t> image(size);
    // A linear congruential sequence from a fixed seed gives the same image on every run; each
    // byte is bits 16 to 23 of the state.
    unsigned x = 12345;
    for (std::uint8_t& b : image) {
        x = x * 1103515245u + 12345u;
        b = static_cast<std::uint8_t>(x >> 16);
    }
    const auto byteTime = vx::controller::ByteTime8E1(115200);
    std::printf("Image %zu bytes into simulated %s, line paced at %.1f us a byte (115200 8E1)\n",
                size, profile.name.c_str(), byteTime.count() / 1000.0);

    std::size_t updateBytes = 0;
    const double update = RunUpdate(profile, image, byteTime, &updateBytes);
    if (update < 0) return 1;
    std::printf("Update:     %7.2f s  (%zu bytes sent; includes 1.36 s of reset waits)\n", update,
                updateBytes);

    // command -v fails when stm32flash is not found. Then only F6 is measured, and the run exits
    // with 2, apart from the failures' 1.
    if (std::system("command -v stm32flash >/dev/null 2>&1") != 0) {
        std::size_t downloadBytes = 0;
        const double download = RunDownload(profile, image, byteTime, &downloadBytes);
        if (download < 0) return 1;
        std::printf("F6 download: %7.2f s  (%zu bytes sent; includes 0.11 s of reset waits)\n",
                    download, downloadBytes);
        std::fprintf(stderr,
                     "updater_bench: cannot measure the ratios: stm32flash is not installed\n");
        return 2;
    }
    std::size_t flashBytes = 0;
    const double stm32flash = RunStm32flash(profile, image, byteTime, false, &flashBytes);
    if (stm32flash < 0) return 1;
    std::printf("stm32flash: %7.2f s  (%zu bytes sent)\n", stm32flash, flashBytes);
    std::printf("Update / stm32flash: %.2f\n\n", update / stm32flash);

    std::printf("Writing and reading back:\n");
    std::size_t downloadBytes = 0;
    const double download = RunDownload(profile, image, byteTime, &downloadBytes);
    if (download < 0) return 1;
    std::printf("F6 download:   %7.2f s  (%zu bytes sent; includes 0.11 s of reset waits)\n",
                download, downloadBytes);
    std::size_t verifyBytes = 0;
    const double verified = RunStm32flash(profile, image, byteTime, true, &verifyBytes);
    if (verified < 0) return 1;
    std::printf("stm32flash -v: %7.2f s  (%zu bytes sent)\n", verified, verifyBytes);
    // A ratio of both runs: 6.6 s against 6.2 s gives 1.06.
    std::printf("F6 download / stm32flash -v: %.2f (target 1.10 at most)\n", download / verified);
    std::printf("Update / stm32flash -v: %.2f (Update reads the flash back too)\n",
                update / verified);
    return 0;
}
