// The machine's serial devices as Qt Serial Port finds them: for each port
// its device file, description, maker, serial number and USB IDs, which it
// reads from udev and sysfs.
#pragma once

#include <memory>
#include <vector>

#include "platform/SerialDeviceList.h"

namespace vx {

class QtSerialDeviceList final : public SerialDeviceList {
  public:
    std::vector<SerialDevice> Devices() const override;
};

// What the programs install as the machine's list (UseSerialDeviceList): Qt
// Serial Port's devices without the on-board ports that have no UART.
std::shared_ptr<const SerialDeviceList> MachineSerialDevices();

}  // namespace vx
