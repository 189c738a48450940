// A serial device pulled in the middle of a download (the USB adapter taken
// out): told as a device gone, with no attempt after it, at the step where it
// went and with what the controller's flash then holds; nothing starts again
// when a device comes back under the same name.
#include <gtest/gtest.h>
#include <poll.h>

#include "controller/BootChip.h"
#include "outside/BootDownload.h"
#include "outside/DownloadRequest.h"
#include "support/PulledChip.h"
#include "support/ScopedEnv.h"
#include "support/TempFolder.h"
#include "updater/PosixSerialLink.h"

namespace vx {
namespace {

using controller::BootChip;
using Bytes = std::vector<std::uint8_t>;

// Counts the attempts by their connections.
class Attempts final : public DownloadObserver {
  public:
    void Stage(DownloadStage stage) override { connects += stage == DownloadStage::Connecting; }
    void Progress(std::size_t, std::size_t) override {}
    bool CancelRequested() override { return false; }
    int connects = 0;
};

enum class Holds { Old, Part, New };

struct Pull {
    const char* when;
    Bytes bytes;  // sent by the host, they pull the device
    int occurrence;
    bool fileOnly;  // only the device file goes; the line falls silent
    BootStep step;
    const char* stepText;
    Holds holds;
    const char* flashText;
};

const char* const kUnchanged =
    "The erase had not begun: the PLC still holds the program it held before, unchanged.";
const char* const kNoProgram =
    "The PLC's flash has been erased and holds no whole program: the PLC stays stopped and runs "
    "no program until the download is run again.";
const char* const kNewProgram =
    "The new program is in the PLC's flash, written and verified; if the PLC does not run it, "
    "switch the PLC off and on again.";

TEST(DownloadDeviceGone, IsToldAtOnceWithWhatTheFlashHolds) {
    const Pull pulls[] = {
        {"at the erase", {0x43, 0xBC}, 1, false, BootStep::Erase, "Erase", Holds::Old, kUnchanged},
        {"at the third block",
         {0x31, 0xCE},
         3,
         false,
         BootStep::Write,
         "Write Memory at 0x08000200",
         Holds::Part,
         kNoProgram},
        {"at the Go", {0x21, 0xDE}, 1, false, BootStep::Go, "Go", Holds::New, kNewProgram},
        {"its file only, at the second block",
         {0x31, 0xCE},
         2,
         true,
         BootStep::Write,
         "Write Memory at 0x08000100",
         Holds::Part,
         kNoProgram},
    };
    const Bytes image = test::PulledChipImage(600);
    const Bytes old(600, 0x3C);
    Bytes part = image;
    for (const Pull& p : pulls) {
        SCOPED_TRACE(p.when);
        test::TempFolder dir;
        test::PulledChip chip(dir / "ttyUSB0", p.bytes, p.occurrence, p.fileOnly);
        ASSERT_TRUE(chip.Ok());
        chip.With([&](BootChip& c) { std::copy(old.begin(), old.end(), c.Flash().begin()); });
        test::ScopedEnv com1("VXTORVIN_COM1", chip.Link().c_str());
        DownloadTimes times;
        times.answer = Millis(300);  // the silent line's answer, waited for once
        PosixSerialLink link;
        Attempts attempts;
        const DownloadOutcome out =
            BootDownload(link, TheSystemClock(), times).Run(0, image, &attempts);

        EXPECT_TRUE(chip.Pulled());
        EXPECT_EQ(out.error, DownloadError::DeviceGone) << DownloadMessage(out, false);
        EXPECT_EQ(out.step, p.step);
        EXPECT_EQ(out.attempts, 1);
        EXPECT_EQ(attempts.connects, 1) << "no attempt after the device went";
        EXPECT_FALSE(link.IsOpen());
        EXPECT_EQ(DownloadMessage(out, false),
                  "The serial device COM1 (" + chip.Link() + ") has gone during " + p.stepText +
                      " (cable or adapter pulled)!\n" + p.flashText +
                      (p.holds == Holds::New ? ""
                                             : "\nPlug the device back in and run the download "
                                               "again; it does not go on by itself."));

        // The flash as the boot loader left it: nothing written but the blocks it took.
        chip.With([&](BootChip& c) {
            const int blocks = p.holds == Holds::Old ? 0 : (p.occurrence - 1) * 256;
            Bytes expected = p.holds == Holds::Old ? old : image;
            if (p.holds == Holds::Part)
                std::fill(expected.begin() + blocks, expected.end(), std::uint8_t{0xFF});
            EXPECT_EQ(Bytes(c.Flash().begin(), c.Flash().begin() + 600), expected);
            EXPECT_EQ(c.UnitsErased(), p.holds == Holds::Old ? 0 : 1);
            EXPECT_EQ(c.LastGoAddress(), 0u);
        });

        // A device plugged back in under the same name hears nothing.
        const int master = chip.PlugBack();
        ASSERT_GE(master, 0);
        pollfd waiting{master, POLLIN, 0};
        EXPECT_EQ(::poll(&waiting, 1, 0), 0);
    }
}

TEST(DownloadDeviceGone, TheMessageInChinese) {
    DownloadOutcome out;
    out.error = DownloadError::DeviceGone;
    out.device = "/dev/ttyUSB1";
    out.port = 1;
    out.step = BootStep::Sync;
    const char* const next = "\n请重新接入设备后再次下载；下载不会自动继续。";
    const std::string gone =
        "串口设备 COM2 (/dev/ttyUSB1) 在连接时已断开（电缆或适配器被拔出）！\n";
    EXPECT_EQ(DownloadMessage(out, true),
              gone + "擦除尚未开始，PLC 中仍是原来的程序，未被改动。" + next);
    out.flashTouched = true;  // an attempt before had erased it
    EXPECT_EQ(DownloadMessage(out, true),
              gone +
                  "PLC 的闪存已被擦除，其中没有完整的程序：PLC 将保持停止，在重新下载之前不会运行任"
                  "何程序。" +
                  next);
    out.verified = true;
    out.step = BootStep::Go;
    EXPECT_EQ(DownloadMessage(out, true),
              "串口设备 COM2 (/dev/ttyUSB1) 在运行（Go）时已断开（电缆或适配器被拔出）！\n"
              "新程序已完整写入 PLC 并校验无误；若 PLC 未运行新程序，请给 PLC 重新上电。")
        << "a verified program needs no second download";
    EXPECT_EQ(DownloadEndText(out, true), "串口设备 COM2 已断开，下载已停止。");
}

}  // namespace
}  // namespace vx
