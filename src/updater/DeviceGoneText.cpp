/*
 * Builds the English or Chinese texts shown when the serial device vanishes during an update: a
 * short status line, a message-box body and its caption. The status and body both name the port
 * through PortName, then append a clause chosen by FlashAtLoss.
 */
#include "updater/DeviceGoneText.h"

namespace vx {
namespace {

std::string PortName(int port) {
    // Ports are numbered from zero, so port 0 gives "COM1" and port 4 gives "COM5".
    return "COM" + std::to_string(port + 1);
}

}  // namespace

std::string UpdateDeviceGoneStatus(int port, FlashAtLoss flash, bool chinese) {
    // The lead ends with its separator so each case only appends a clause. For example, port 2,
    // English, Unchanged gives "COM3: device gone, firmware unchanged; update again".
    const std::string lead = PortName(port) + (chinese ? " 设备已断开，" : ": device gone, ");
    switch (flash) {
        case FlashAtLoss::Unchanged:
            return lead + (chinese ? "固件未改变，请重新升级" : "firmware unchanged; update again");
        case FlashAtLoss::Incomplete:
            return lead +
                   (chinese ? "固件不完整，请重新升级" : "firmware incomplete; update again");
        case FlashAtLoss::Updated:
            return lead + (chinese ? "新固件已写入" : "new firmware is in");
    }
    // Reached only for a value outside the three enumerators, which yields the lead alone.
    return lead;
}

std::string UpdateDeviceGoneMessage(int port, const std::string& device, FlashAtLoss flash,
                                    bool chinese) {
    // The opening sentence ends with "\r", so the flash paragraph appended below follows a break.
    std::string text = chinese ? "串口 " + PortName(port) + " 的设备 " + device +
                                     " 已断开（电缆或适配器被拔出），升级已停止。\r"
                               : "The serial device " + device + " of " + PortName(port) +
                                     " has gone (cable or adapter pulled); the update has "
                                     "stopped.\r";
    // With no default case, an unlisted value leaves only the opening sentence.
    switch (flash) {
        case FlashAtLoss::Unchanged:
            text += chinese ? "擦除尚未开始：PLC 中仍是原来的固件。\r"
                              "请在设备重新接入后重新升级。"
                            : "The erase had not begun: the controller still holds the firmware "
                              "it held.\rRun the update again once the device is back.";
            break;
        case FlashAtLoss::Incomplete:
            text += chinese ? "擦除已经开始，写入尚未校验完毕：PLC 中没有完整的固件，"
                              "停留在引导程序中，不能运行。\r请在设备重新接入后重新升级。"
                            : "The erase had begun and the write was not verified: the "
                              "controller holds no whole firmware and stays in its boot loader; "
                              "it cannot run.\rRun the update again once the device is back.";
            break;
        case FlashAtLoss::Updated:
            text += chinese ? "新固件已写入并校验完毕：PLC 中是新固件，设备重新接入后无需再次升级。"
                            : "The new firmware was written and verified: the controller holds "
                              "it, and the update need not be run again.";
            break;
    }
    return text;
}

// Returns a string literal, so the pointer stays valid for the whole program.
const char* UpdateDeviceGoneCaption(bool chinese) {
    return chinese ? "设备已断开" : "Device gone";
}

}  // namespace vx
