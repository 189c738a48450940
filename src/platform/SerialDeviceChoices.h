// The machine's serial devices as the choices of a port, and the texts the
// windows show for them.
//
// A port (COM1 upwards) is kept in the settings as the name of the device it
// reaches. A USB adapter is kept under its stable name, the link udev makes
// for it in /dev/serial/by-id (made of its maker, model and serial number),
// so that the adapter is found again whichever USB socket it is plugged
// into, and whatever ttyUSB or ttyACM number Linux gives it this time. A
// device without such a link (an on-board ttyS port) is kept under its
// device file.
//
// While no device is chosen, COM1 is the first USB serial adapter present
// (ttyUSB before ttyACM, by number), else /dev/ttyUSB0; any other port n is
// /dev/ttyUSB<n-1>, as it always was.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/SerialDeviceList.h"

namespace vx {

inline constexpr const char* kSerialByIdFolder = "/dev/serial/by-id";

enum class SerialDeviceKind { UsbAdapter, OnBoard, Other };

// A USB adapter: ttyUSB<n>, ttyACM<n> or any device with USB IDs; an
// on-board port: ttyS<n>.
SerialDeviceKind KindOf(const SerialDevice& device);

// One device the user can choose for a port.
struct SerialDeviceChoice {
    std::string name;    // what the settings keep: the stable link, else the device file
    std::string device;  // the device file it reaches now
    std::string model;   // "STM32 Virtual ComPort"; may be empty
    std::string maker;   // "STMicroelectronics"; may be empty
    SerialDeviceKind kind = SerialDeviceKind::Other;

    bool operator==(const SerialDeviceChoice&) const = default;
};

// The link in byIdFolder that leads to the device file (the first by name
// when several do); empty when none does or the folder is not there.
std::string StableDeviceName(const std::string& device, const std::string& byIdFolder);

// The devices as choices, in the order the lists show them: USB adapters
// (ttyUSB, then ttyACM, then others, each by number), on-board ports by
// number, then the rest by name. A device listed twice is listed once.
std::vector<SerialDeviceChoice> SerialDeviceChoices(const std::vector<SerialDevice>& devices,
                                                    const std::string& byIdFolder);

// The device file port n reaches while no device is chosen for it.
std::string DefaultSerialDevice(int port, const std::vector<SerialDeviceChoice>& choices);

// The choice a kept name or typed path reaches: its stable name or device
// file, or a link that leads to the same device file. Null when none does.
const SerialDeviceChoice* ChoiceReachedBy(std::string_view path,
                                          const std::vector<SerialDeviceChoice>& choices);

// What the settings keep for a typed path (blanks at its ends dropped): the
// stable name of the device it reaches, else the path as typed. Empty text
// keeps nothing (the port's default).
std::string NameToKeep(std::string_view typed, const std::vector<SerialDeviceChoice>& choices);

// Why a typed device path cannot be kept, in the interface language; empty
// when it can. It must begin with "/" and hold no control characters (the
// settings file could not keep it, and no port could be opened by it).
std::string DevicePathProblem(std::string_view typed, bool chinese);

// A port with the device it reaches and what that is:
// "COM1 — /dev/ttyACM0 (STM32 Virtual ComPort)"; a path that reaches nothing
// now is told as not connected, a pseudo-terminal (a simulator) as such.
std::string PortChoiceText(int port, const std::string& path,
                           const std::vector<SerialDeviceChoice>& choices, bool chinese);

// An entry of the device list: its name with maker and model, and the device
// file it reaches when the name is a link:
// "/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0
// (FTDI FT232R USB UART, /dev/ttyUSB0)".
std::string DeviceChoiceText(const SerialDeviceChoice& choice, bool chinese);

// The entry for "no device chosen": "默认 (/dev/ttyACM0)".
std::string DefaultChoiceText(int port, const std::vector<SerialDeviceChoice>& choices,
                              bool chinese);

}  // namespace vx
