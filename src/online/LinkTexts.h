// The messages the online windows show about a write over the link, in the
// interface language.
#pragma once

#include <string>

namespace vx {

inline const char* LinkFailedText(bool chinese) {
    return chinese ? "通信失败 ！" : "Communication failed!";
}

inline const char* PortNotOpenText(bool chinese) {
    return chinese ? "通信端口未打开 ！" : "Communication port not open!";
}

inline const char* SetDoneText(bool chinese) {
    return chinese ? "设置成功 ！" : "Set successfully!";
}

// The status line's short word for a serial device that has gone.
inline const char* DeviceGoneText(bool chinese) {
    return chinese ? "设备已断开" : "Device gone";
}

// The box told once when the device under monitoring or an online window has
// gone; port is its name ("COM1"), device its file.
inline std::string DeviceGoneMessage(const std::string& port, const std::string& device,
                                     bool chinese) {
    return chinese ? "串口设备 " + port + " (" + device + ")" +
                         " 已断开（电缆或适配器被拔出）。\n通信已停止；"
                         "同一设备重新接入后将自动继续。"
                   : "The serial device " + port + " (" + device + ")" +
                         " has gone (cable or adapter pulled).\nCommunication has stopped; it "
                         "goes on by itself when the same device is plugged back in.";
}

}  // namespace vx
