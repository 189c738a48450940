/*
 * Turns the typed results of a boot-loader download into the English or Chinese text the user
 * sees, and holds two small helpers around the download: one splits a packed request word into its
 * fields and one loads the image file. DownloadMessage builds its text from FailureText, which in
 * turn uses StepText, PortText and PortReason. It adds either the device-gone advice from
 * AfterDeviceGone or a note that the flash was erased. DownloadStageText and DownloadEndText give
 * the shorter progress and closing lines. Each text function picks its language only from the
 * chinese flag.
 */
#include "outside/DownloadRequest.h"

#include <cstdio>

#include "platform/FileIo.h"
#include "platform/SerialPortNames.h"

namespace vx {
namespace {

// Zero-pads to at least digits uppercase hex digits after "0x": Hex(0x8000100, 8) gives
// "0x08000100" and Hex(0xA, 2) gives "0x0A". Sixteen bytes hold "0x", eight digits and the
// terminator.
std::string Hex(std::uint32_t value, int digits) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%0*X", digits, static_cast<unsigned>(value));
    return text;
}

// The step as the messages name it.
std::string StepText(const DownloadOutcome& o, bool chinese) {
    // Formatted for every step, but only Write and Verify use it; for them the address is the
    // start of the block being sent or read back.
    const std::string at = Hex(o.address, 8);
    switch (o.step) {
        case BootStep::Sync:
            return chinese ? "连接" : "the connection";
        case BootStep::Get:
            return chinese ? "查询命令（Get）" : "Get";
        case BootStep::GetId:
            return chinese ? "读芯片 ID（Get ID）" : "Get ID";
        case BootStep::ProtectionCheck:
            return chinese ? "读存储器（Read Memory）" : "Read Memory";
        case BootStep::Erase:
            return chinese ? "擦除（Erase）" : "Erase";
        case BootStep::Write:
            return chinese ? "写入 " + at + "（Write Memory）" : "Write Memory at " + at;
        case BootStep::Verify:
            return chinese ? "读回 " + at + "（Read Memory）" : "Read Memory at " + at;
        case BootStep::Go:
            return chinese ? "运行（Go）" : "Go";
        // None falls out of the switch to the generic wording below.
        case BootStep::None:
            break;
    }
    return chinese ? "下载" : "the download";
}

std::string PortText(const DownloadOutcome& o) {
    // The device file is added in parentheses only when it is known; an empty device leaves just
    // the port name.
    return SerialPortName(o.port) + (o.device.empty() ? "" : " (" + o.device + ")");
}

// What the port's open said, as the lines under the message's first.
std::string PortReason(const DownloadOutcome& o, bool chinese) {
    // Empty when the open succeeded; otherwise it starts with a newline, so it can be appended as
    // further lines under a message's first line.
    if (o.portFailure.Ok()) return {};
    return "\n" + PortOpenReason(o.portFailure, chinese);
}

std::string FailureText(const DownloadOutcome& o, bool chinese, const std::string& imagePath) {
    const std::string step = StepText(o, chinese);
    // The bare port name, without the device file, is used only by the cable advice given for
    // NoAnswer at Sync.
    const std::string port = SerialPortName(o.port);
    switch (o.error) {
        case DownloadError::None:
            break;
        case DownloadError::ImageUnreadable:
            return chinese ? "下载文件读取失败：" + imagePath + " ！"
                           : "Cannot read the download file " + imagePath + "!";
        case DownloadError::ImageEmpty:
            return chinese ? "下载文件为空，不能下载 ！"
                           : "The download file is empty: nothing to download!";
        case DownloadError::ImageTooLarge:
            // reachable was filled by Run or Attempt when they refused the image, so it is the
            // flash the erase plan can cover.
            return chinese
                       ? "下载文件太大（" + std::to_string(o.imageSize) + " 字节），超出可擦除的 " +
                             std::to_string(o.reachable) + " 字节，不能下载 ！"
                       : "The download file is too large (" + std::to_string(o.imageSize) +
                             " bytes): only " + std::to_string(o.reachable) +
                             " bytes of flash can be erased!";
        case DownloadError::PortMissing:
            return (chinese ? "串口 " + PortText(o) + " 不存在 ！请检查通信设置。"
                            : "The serial port " + PortText(o) +
                                  " does not exist! Check the communication settings.") +
                   PortReason(o, chinese);
        case DownloadError::PortBusy:
            return (chinese
                        ? "串口 " + PortText(o) + " 已经被占用，或无法设置 ！"
                        : "The serial port " + PortText(o) + " is in use or cannot be set up!") +
                   PortReason(o, chinese);
        case DownloadError::PortRefused:
            // Unlike Missing and Busy, this case takes its whole wording from PortOpenMessage
            // rather than adding PortReason to a sentence of its own.
            return PortOpenMessage(PortText(o), o.portFailure, chinese);
        case DownloadError::LineFailed:
            return chinese ? "串口 " + PortText(o) + " 在" + step + "时读写失败 ！"
                           : "The serial port " + PortText(o) + " failed during " + step + "!";
        case DownloadError::NoAnswer:
            // No answer to the sync means no chip was found at all, so the advice is about the
            // cable and power; at any later step the chip had answered and then stopped.
            if (o.step == BootStep::Sync) {
                return chinese ? "PLC 无应答 ！请检查 " + port + " 的通信线，并确认 PLC 已上电。"
                               : "The PLC does not answer! Check the cable on " + port +
                                     " and that the PLC is powered.";
            }
            return chinese ? "PLC 在" + step + "时无应答 ！请检查通信线。"
                           : "The PLC stopped answering at " + step + "! Check the cable.";
        case DownloadError::Refused:
            return chinese ? "PLC 拒绝了" + step + "（NACK）！"
                           : "The PLC refused " + step + " (NACK)!";
        case DownloadError::Garbled:
            return chinese ? "PLC 对" + step + "的应答有误 ！"
                           : "The PLC's answer to " + step + " is garbled!";
        case DownloadError::ReadProtected:
            return chinese ? "PLC 芯片处于读保护状态，无法读写，不能下载 ！"
                           : "The PLC's chip is read-protected: it can be neither read nor "
                             "written, so the program cannot be downloaded!";
        case DownloadError::Mismatch:
            return chinese ? "校验失败：地址 " + Hex(o.address, 8) + " 处 PLC 中为 " +
                                 Hex(o.found, 2) + "，应为 " + Hex(o.expected, 2) + " ！"
                           : "Verification failed: at " + Hex(o.address, 8) + " the PLC holds " +
                                 Hex(o.found, 2) + " instead of " + Hex(o.expected, 2) + "!";
        case DownloadError::Cancelled:
            return chinese ? "下载已取消 ！" : "Download cancelled!";
        case DownloadError::DeviceGone:
            return chinese ? "串口设备 " + PortText(o) + " 在" + step +
                                 "时已断开（电缆或适配器被拔出）！"
                           : "The serial device " + PortText(o) + " has gone during " + step +
                                 " (cable or adapter pulled)!";
    }
    // Reached only for None, which DownloadMessage handles before it calls this function.
    return {};
}

// What the controller's flash holds after its device went away, by how far
// the transfer had come, and what the user does next.
std::string AfterDeviceGone(const DownloadOutcome& o, bool chinese) {
    // A verified program needs no second download.
    if (o.verified) {
        return chinese ? "新程序已完整写入 PLC 并校验无误；若 PLC 未运行新程序，请给 PLC 重新上电。"
                       : "The new program is in the PLC's flash, written and verified; if the PLC "
                         "does not run it, switch the PLC off and on again.";
    }
    // Reached only when the image was not verified; a verified image takes precedence over
    // flashTouched.
    std::string text;
    if (o.flashTouched) {
        text = chinese ? "PLC 的闪存已被擦除，其中没有完整的程序：PLC 将保持停止，"
                         "在重新下载之前不会运行任何程序。"
                       : "The PLC's flash has been erased and holds no whole program: the PLC "
                         "stays stopped and runs no program until the download is run again.";
    } else {
        text = chinese ? "擦除尚未开始，PLC 中仍是原来的程序，未被改动。"
                       : "The erase had not begun: the PLC still holds the program it held "
                         "before, unchanged.";
    }
    text += chinese ? "\n请重新接入设备后再次下载；下载不会自动继续。"
                    : "\nPlug the device back in and run the download again; it does not go on "
                      "by itself.";
    return text;
}

}  // namespace

// Bits 0-3 hold port, 4-7 baudCode, 8-11 frame, 12-19 series and 20-27 station, and bits 28-31 are
// ignored. Because >> binds tighter than &, each field is a shift and then a mask. For example,
// 0x00512031 gives port 1, baudCode 3, frame 0, series 0x12 and station 5.
DownloadRequest UnpackDownloadWord(std::uint32_t word) {
    DownloadRequest r;
    r.port = static_cast<int>(word & 0xF);
    r.baudCode = static_cast<int>(word >> 4 & 0xF);
    r.frame = static_cast<int>(word >> 8 & 0xF);
    r.series = static_cast<int>(word >> 12 & 0xFF);
    r.station = static_cast<int>(word >> 20 & 0xFF);
    return r;
}

std::optional<std::vector<std::uint8_t>> ReadDownloadImage(const std::string& path) {
    const std::optional<std::string> bytes = ReadWholeFile(path);
    // nullopt only when the file cannot be read. An empty file gives an empty vector, which Run
    // reports as ImageEmpty.
    if (!bytes) return std::nullopt;
    return std::vector<std::uint8_t>(bytes->begin(), bytes->end());
}

std::string DownloadMessage(const DownloadOutcome& o, bool chinese, const std::string& imagePath) {
    if (o.Ok()) {
        std::string text = chinese ? "下载完成 ！" : "Download complete!";
        // A successful outcome that is not started means the chip refused Go; the reset that Start
        // sends afterwards only starts the program where the reset lines are wired, so the user is
        // told to reset.
        if (!o.started) {
            text += chinese ? "\nPLC 未接受运行命令（Go），请复位 PLC 以运行新程序。"
                            : "\nThe PLC did not take the Go command: reset it to run the new "
                              "program.";
        }
        return text;
    }
    std::string text = FailureText(o, chinese, imagePath);
    // A lost device gets AfterDeviceGone in place of the erased note below, because that text
    // already covers both flashTouched and verified.
    if (o.error == DownloadError::DeviceGone) return text + "\n" + AfterDeviceGone(o, chinese);
    // flashTouched is set once the erase command was acknowledged, so any failure after that point
    // leaves the controller without its old program.
    if (o.flashTouched) {
        text += chinese ? "\nPLC 中的程序已被擦除，请重新下载。"
                        : "\nThe PLC's program has been erased: download it again.";
    }
    return text;
}

// percent is inserted as given, with no range check, and only the Writing and Verifying lines show
// it.
std::string DownloadStageText(DownloadStage stage, int port, int percent, bool chinese) {
    const std::string p = std::to_string(percent) + "%";
    switch (stage) {
        case DownloadStage::Connecting:
            return chinese ? "正在连接 PLC（" + SerialPortName(port) + "）。。。"
                           : "Connecting to the PLC (" + SerialPortName(port) + ")...";
        case DownloadStage::Erasing:
            return chinese ? "正在擦除。。。" : "Erasing...";
        case DownloadStage::Writing:
            return chinese ? "写入：" + p : "Writing: " + p;
        case DownloadStage::Verifying:
            return chinese ? "校验：" + p : "Verifying: " + p;
        case DownloadStage::Starting:
            return chinese ? "正在启动 PLC 程序。。。" : "Starting the PLC's program...";
    }
    return {};
}

std::string DownloadEndText(const DownloadOutcome& outcome, bool chinese) {
    switch (outcome.error) {
        case DownloadError::None:
            return chinese ? "下载完成。" : "Download complete.";
        case DownloadError::Cancelled:
            return chinese ? "下载已取消。" : "Download cancelled.";
        case DownloadError::DeviceGone:
            return chinese ? "串口设备 " + SerialPortName(outcome.port) + " 已断开，下载已停止。"
                           : "The serial device " + SerialPortName(outcome.port) +
                                 " has gone: the download has stopped.";
        // Every error other than None, Cancelled and DeviceGone shares this one closing line.
        default:
            return chinese ? "下载失败。" : "Download failed.";
    }
}

}  // namespace vx
