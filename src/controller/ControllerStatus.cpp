/*
 * Turns a ControllerStatus or ControllerNotice into text. StatusLine gives the fixed English
 * "state ..." line, while StateText and NoticeText give the window's words in English or Chinese.
 * StatusLine and StateText both hand the Stopped state to CauseText, which picks its wording by
 * cause and reads first, second and detail the way that cause uses them. Small helpers format an
 * address, name an exception number, trim the emulator's output to its last line and turn a
 * refused host call into words.
 */
#include "controller/ControllerStatus.h"

#include <cstdio>

namespace vx::controller {
namespace {

// Pads to eight upper-case hex digits, so 0x1A2B becomes "0x00001A2B"; the 16-byte buffer fits
// those 10 characters and the terminator.
std::string Hex8(std::uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", value);
    return text;
}

// Numbers 2 to 6 get names, and numbers from 16 up count interrupts from 16, so 21 reads "IRQ5";
// 0, 1 and 7 to 15 read "exception N".
std::string ExceptionName(std::uint32_t exception) {
    switch (exception) {
        case 2:
            return "NMI";
        case 3:
            return "HardFault";
        case 4:
            return "MemManage";
        case 5:
            return "BusFault";
        case 6:
            return "UsageFault";
        default:
            break;
    }
    if (exception >= 16) return "IRQ" + std::to_string(exception - 16);
    return "exception " + std::to_string(exception);
}

// The last line the emulator wrote, short enough for a state line.
std::string LastLine(const std::string& text) {
    std::string line;
    // Trailing CR, LF and spaces are skipped first, so output ending in a newline still yields its
    // last written line; empty or all-blank text gives an empty string.
    std::size_t end = text.find_last_not_of("\r\n ");
    if (end == std::string::npos) return {};
    // Searching back from end finds the newline before that line; when there is none, the line
    // starts at offset 0.
    std::size_t start = text.rfind('\n', end);
    line = text.substr(start == std::string::npos ? 0 : start + 1,
                       end + 1 - (start == std::string::npos ? 0 : start + 1));
    // A line longer than 160 characters keeps 157 and gets "...", so the result is exactly 160
    // characters.
    if (line.size() > 160) line = line.substr(0, 157) + "...";
    return line;
}

// What a program asked the computer for, by the call of the request the
// board refused.
struct HostCall {
    const char* call;
    const char* english;
    const char* chinese;
};
// Matched on the exact call name; a call missing from this table falls through to the generic
// sentence.
constexpr HostCall kHostCalls[] = {
    {"system", "run a command", "执行命令"},
    {"open", "open a file", "打开文件"},
    {"unlink", "delete a file", "删除文件"},
    {"rename", "rename a file", "重命名文件"},
    {"read", "read from a file or its console", "读取文件或控制台"},
    {"write", "write to a file or its console", "写入文件或控制台"},
};

std::string HostRequestText(const std::string& call, bool chinese) {
    for (const HostCall& c : kHostCalls) {
        if (call == c.call)
            return chinese ? std::string("程序要求电脑") + c.chinese + "（已拒绝）"
                           : std::string("the program asked the computer to ") + c.english +
                                 " (refused)";
    }
    // An unlisted call is still named, inside the brackets of the generic file-or-console
    // sentence.
    return chinese
               ? "程序要求使用电脑的文件或控制台（" + call + "，已拒绝）"
               : "the program asked the computer for a file or its console (" + call + ", refused)";
}

}  // namespace

std::string CauseText(const ControllerStatus& s, bool chinese) {
    // Only the two emulator causes use this trimmed line; HostRequest passes the raw detail,
    // because there it holds the call's name.
    const std::string detail = LastLine(s.detail);
    switch (s.cause) {
        case StopCause::None:
            return {};
        case StopCause::NotThisRuntime:
            return chinese ? "闪存中的程序不是本软件的运行库编译的（请编译后再下载）"
                           : "the flash holds no program built by this tool's run-time "
                             "(compile and download it again)";
        case StopCause::BrokenOff:
            // A second of zero means the program's size is unknown, so no counts are shown.
            if (s.second == 0)
                return chinese ? "下载中断：程序不完整"
                               : "the download was broken off: the program is incomplete";
            // A first of 4096 and a second of 8192 read "4096 of 8192 bytes of the program were
            // written".
            return chinese ? "下载中断：程序 " + std::to_string(s.second) + " 字节只写入了 " +
                                 std::to_string(s.first) + " 字节"
                           : "the download was broken off: " + std::to_string(s.first) + " of " +
                                 std::to_string(s.second) + " bytes of the program were written";
        case StopCause::Fault:
            // A first of 3 and a second of 0x08000120 read "HardFault at 0x08000120".
            return chinese
                       ? "程序出错（" + ExceptionName(s.first) + "，地址 " + Hex8(s.second) + "）"
                       : "the program faulted (" + ExceptionName(s.first) + " at " +
                             Hex8(s.second) + ")";
        case StopCause::NoScans:
            return chinese ? "程序不再扫描（超过 1 秒没有完成一次扫描）"
                           : "the program stopped scanning (no scan ended for a second)";
        case StopCause::LockedUp:
            return chinese ? "处理器停止了" : "the processor stopped";
        case StopCause::NoEmulator:
            return chinese ? "没有安装 qemu-system-arm" : "qemu-system-arm is not installed";
        case StopCause::EmulatorFailed:
            // The emulator's last line, when there is one, follows after a colon.
            return (chinese ? "仿真器无法启动" : "the emulator did not start") +
                   (detail.empty() ? std::string() : ": " + detail);
        case StopCause::EmulatorEnded:
            return (chinese ? "仿真器已退出" : "the emulator ended") +
                   (detail.empty() ? std::string() : ": " + detail);
        case StopCause::HostRequest:
            return HostRequestText(s.detail, chinese);
    }
    // Reached only for a cause outside the listed values.
    return {};
}

std::string NoticeText(const ControllerNotice& n, bool chinese) {
    switch (n.kind) {
        case NoticeKind::FlashNotSaved:
            return chinese ? "下载的程序正在运行，但无法保存到闪存文件（" + n.detail +
                                 "）：下次启动时它将不复存在"
                           : "the downloaded program runs, but it could not be saved to the "
                             "flash file (" +
                                 n.detail + "): it will be gone at the next start";
        case NoticeKind::EmulatorHeld:
            return chinese ? "仿真器被暂停了 " + std::to_string(n.seconds) + " 秒"
                           : "the emulator was held for " + std::to_string(n.seconds) + " s";
    }
    return {};
}

std::string StatusLine(const ControllerStatus& s) {
    switch (s.state) {
        case ControllerState::Empty:
            return "state empty";
        case ControllerState::BootLoader:
            return "state boot loader";
        case ControllerState::Run:
            return "state run";
        case ControllerState::Stop:
            return "state stop";
        case ControllerState::Stopped:
            // Always English, whatever the interface language, since this is the headless line.
            return "state stopped: " + CauseText(s, false);
    }
    return "state empty";
}

std::string StateText(const ControllerStatus& s, bool chinese) {
    switch (s.state) {
        case ControllerState::Empty:
            return chinese ? "没有程序" : "No program";
        case ControllerState::BootLoader:
            return chinese ? "引导程序（下载中）" : "Boot loader";
        case ControllerState::Run:
            // RUN and STOP are shown the same in both languages.
            return "RUN";
        case ControllerState::Stop:
            return "STOP";
        case ControllerState::Stopped:
            return (chinese ? "已停止：" : "Stopped: ") + CauseText(s, chinese);
    }
    return {};
}

}  // namespace vx::controller
