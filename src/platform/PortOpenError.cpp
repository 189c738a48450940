/*
 * Turns a failed port open into text for the user, in English or Chinese. ClassifyOpenErrno maps
 * an errno to a PortOpenKind. PortOpenReason picks one builder per kind, and each builder uses the
 * fields its kind fills (group, present devices, holder, file type, errno). PortOpenMessage puts a
 * lead line naming the port above that reason.
 */
#include "platform/PortOpenError.h"

#include <cerrno>
#include <cstring>

namespace vx {
namespace {

// Unknown, and any value outside the listed cases, falls through to "a file of another kind".
std::string WhatText(PortFileType what, bool chinese) {
    switch (what) {
        case PortFileType::PlainFile:
            return chinese ? "一个普通文件" : "a plain file";
        case PortFileType::Folder:
            return chinese ? "一个文件夹" : "a folder";
        case PortFileType::CharacterDevice:
            return chinese ? "一个不是终端的字符设备" : "a character device that is no terminal";
        case PortFileType::BlockDevice:
            return chinese ? "一个块设备（磁盘）" : "a block device (a disk)";
        case PortFileType::Socket:
            return chinese ? "一个套接字" : "a socket";
        case PortFileType::Pipe:
            return chinese ? "一个管道" : "a pipe";
        case PortFileType::Unknown:
            break;
    }
    return chinese ? "其它类型的文件" : "a file of another kind";
}

// The system's words for the error, after a colon; nothing without one.
std::string SystemWords(int error, bool chinese) {
    // An error of 0 adds nothing, so a Settings failure without errno reads "... refuses the line
    // settings." right after the device.
    if (error == 0) return {};
    return (chinese ? "：" : ": ") + std::string(std::strerror(error));
}

// The separator goes only between items: {"/dev/ttyS0", "/dev/ttyUSB0"} with ", " gives
// "/dev/ttyS0, /dev/ttyUSB0", and an empty list gives "".
std::string Joined(const std::vector<std::string>& items, const char* separator) {
    std::string text;
    for (const std::string& item : items) {
        if (!text.empty()) text += separator;
        text += item;
    }
    return text;
}

std::string NoPermissionText(const PortOpenError& f, bool chinese) {
    // A device of the group root (or of no group known) cannot be mended by
    // joining a group: only the administrator can open it up.
    if (f.group.empty() || f.group == "root") {
        return chinese
                   ? "没有使用 " + f.device +
                         " 的权限：只有管理员（root）可以使用它。\n请管理员为该设备设置一个用户组"
                         "（例如 udev 规则中的 GROUP=\"dialout\"）。"
                   : "No permission to use " + f.device +
                         ": only the administrator (root) may use it.\nAsk the administrator "
                         "to give the device a group of users (e.g. GROUP=\"dialout\" in a "
                         "udev rule).";
    }
    // For any other group the remedy is to join it; group "dialout" gives "Run  sudo usermod -aG
    // dialout $USER ...". The new membership applies only to a new login, hence the log-out step.
    return chinese ? "没有使用 " + f.device + " 的权限：只有 " + f.group +
                         " 组的用户可以使用它。\n请运行  sudo usermod -aG " + f.group +
                         " $USER  ，然后注销并重新登录。"
                   : "No permission to use " + f.device + ": only members of the group " + f.group +
                         " may use it.\nRun  sudo usermod -aG " + f.group +
                         " $USER  then log out and in again.";
}

std::string MissingText(const PortOpenError& f, bool chinese) {
    std::string text = chinese
                           ? f.device + " 不存在：串口适配器没有插上。\n"
                           : f.device + " is not there: the serial adapter is not plugged in.\n";
    // An empty list says the machine has no serial device, rather than printing an empty list.
    if (f.present.empty()) {
        text += chinese ? "本机没有串口设备。" : "This machine has no serial device.";
    } else {
        text += chinese ? "本机现有的串口设备：" + Joined(f.present, "、") + "。"
                        : "Serial devices present: " + Joined(f.present, ", ") + ".";
    }
    return text;
}

std::string BusyText(const PortOpenError& f, bool chinese) {
    // A holder pid of 0 or below means unknown, and the text names no process. Otherwise the pid,
    // and the name when known, are shown, e.g. "process 1234 (minicom)" and "kill 1234".
    if (f.holderPid <= 0) {
        return chinese ? f.device + " 正被另一个程序使用。请结束该程序后再试。"
                       : f.device + " is held by another program. End it, then try again.";
    }
    const std::string pid = std::to_string(f.holderPid);
    const std::string name = f.holderName.empty() ? "" : " (" + f.holderName + ")";
    return chinese ? f.device + " 正被另一个程序使用：进程 " + pid + name +
                         "。\n请结束该程序（例如 kill " + pid + "）后再试。"
                   : f.device + " is held by another program: process " + pid + name +
                         ".\nEnd it (e.g. kill " + pid + "), then try again.";
}

}  // namespace

PortOpenKind ClassifyOpenErrno(int error) {
    // 0 means success. A non-blocking flock() gives EWOULDBLOCK for a lock held elsewhere, and
    // tcgetattr() gives ENOTTY for a file that is no terminal, so those land in Busy and
    // NotSerial. Settings is never returned here; a caller sets it itself, e.g. through
    // PortFailure.
    switch (error) {
        case 0:
            return PortOpenKind::None;
        case EACCES:
        case EPERM:
            return PortOpenKind::NoPermission;
        case ENOENT:
        case ENODEV:
        case ENXIO:
        case ENOTDIR:
            return PortOpenKind::Missing;
        case EBUSY:
        case EWOULDBLOCK:
            return PortOpenKind::Busy;
        case ENOTTY:
        case EISDIR:
            return PortOpenKind::NotSerial;
        // These come from connecting to the controller's network address, where device holds
        // "host:port".
        case ECONNREFUSED:
        case EHOSTUNREACH:
        case ENETUNREACH:
        case ETIMEDOUT:
            return PortOpenKind::Unreachable;
        default:
            return PortOpenKind::Other;
    }
}

std::string PortOpenReason(const PortOpenError& f, bool chinese) {
    switch (f.kind) {
        // None yields an empty reason; every other kind returns from its own case.
        case PortOpenKind::None:
            break;
        case PortOpenKind::NoPermission:
            return NoPermissionText(f, chinese);
        case PortOpenKind::Missing:
            return MissingText(f, chinese);
        case PortOpenKind::Busy:
            return BusyText(f, chinese);
        case PortOpenKind::NotSerial:
            return chinese ? f.device + " 不是串口设备：它是" + WhatText(f.what, true) +
                                 "。\n请在通信设置中选择串口设备。"
                           : f.device + " is no serial device: it is " + WhatText(f.what, false) +
                                 ".\nChoose a serial device in the communication settings.";
        case PortOpenKind::Settings:
            return chinese ? f.device + " 不接受通信参数" + SystemWords(f.error, true) + "。"
                           : f.device + " refuses the line settings" + SystemWords(f.error, false) +
                                 ".";
        case PortOpenKind::Unreachable:
            return chinese ? "无法连接 " + f.device + SystemWords(f.error, true) +
                                 "。\n请检查 PLC 的网络地址和端口。"
                           : f.device + " cannot be reached" + SystemWords(f.error, false) +
                                 ".\nCheck the PLC's network address and port.";
        case PortOpenKind::Other:
            return chinese ? f.device + " 无法打开" + SystemWords(f.error, true) + "。"
                           : f.device + " cannot be opened" + SystemWords(f.error, false) + ".";
    }
    return {};
}

std::string PortOpenMessage(const std::string& portName, const PortOpenError& f, bool chinese) {
    // An unreachable controller is no serial port, so its reason stands alone. Every other kind
    // gets the lead line first, e.g. "The serial port COM1 cannot be opened!".
    if (f.kind == PortOpenKind::Unreachable) return PortOpenReason(f, chinese);
    return (chinese ? "串口 " + portName + " 无法打开 ！\n"
                    : "The serial port " + portName + " cannot be opened!\n") +
           PortOpenReason(f, chinese);
}

}  // namespace vx
