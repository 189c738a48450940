// The machine's serial devices, as a library that knows them reports them.
//
// The port table (SerialPortNames) and the port choices of the windows ask
// this interface which devices there are; the programs install one that asks
// udev and sysfs (platform/serial), tests install a list of their own.
#pragma once

#include <string>
#include <vector>

namespace vx {

// One serial device and what is known of it. Every text may be empty.
struct SerialDevice {
    std::string path;          // the device file, "/dev/ttyACM0"
    std::string description;   // the model, "STM32 Virtual ComPort"
    std::string manufacturer;  // the maker, "STMicroelectronics"
    std::string serialNumber;
    int vendorId = -1;  // USB vendor and product; -1 when the device has none
    int productId = -1;

    bool operator==(const SerialDevice&) const = default;
};

class SerialDeviceList {
  public:
    virtual ~SerialDeviceList() = default;
    // The devices present now, in no particular order. Called from any
    // thread.
    virtual std::vector<SerialDevice> Devices() const = 0;
};

}  // namespace vx
