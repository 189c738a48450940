// The machine's serial devices without the on-board ports that have no UART.
//
// The kernel makes ttyS0-ttyS31 whether or not a UART answers behind them;
// a list of devices may name them all. This list passes on another's devices
// and drops each ttySn whose "type" in sysfs (/sys/class/tty/ttySn/type) is
// 0, the port type of a place without a UART. A port whose type cannot be
// read is kept: the list never hides a port it cannot judge.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/SerialDeviceList.h"

namespace vx {

inline constexpr const char* kSysfsTtyFolder = "/sys/class/tty";

class OnBoardUartFilter final : public SerialDeviceList {
  public:
    OnBoardUartFilter(std::shared_ptr<const SerialDeviceList> devices,
                      std::string sysfsTtyFolder = kSysfsTtyFolder);

    std::vector<SerialDevice> Devices() const override;

    // Whether the device file names an on-board port ("ttyS<n>") that sysfs
    // shows without a UART.
    bool WithoutUart(const std::string& devicePath) const;

  private:
    std::shared_ptr<const SerialDeviceList> devices_;
    std::string sysfs_;
};

}  // namespace vx
