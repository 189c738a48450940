// Where the serial ports are.
//
// The tool and the updater number their serial ports the way the controllers'
// manuals do, COM1 upwards; here port n (0 = COM1) is a device file. While no
// device is chosen for it, COM1 is the first USB serial adapter present, else
// "/dev/ttyUSB0", and port n "/dev/ttyUSB<n>" (SerialDeviceChoices). The user
// chooses a port's device in the communication settings or in the updater
// (a USB adapter, a built-in UART such as "/dev/ttyS0", the pseudo-terminal of
// a simulator), which keep it as the key "ComDevice<n+1>" in section
// "configure" of the settings file; the environment variable
// VXTORVIN_COM<n+1> wins over it. While the tool runs a virtual controller,
// every port leads to that controller's link, ahead of both. The updater and
// the Modbus link both open ports through this one table.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/FileIo.h"
#include "platform/SerialDeviceChoices.h"
#include "platform/SerialDeviceList.h"

namespace vx {

// "COM1" for port 0.
std::string SerialPortName(int port);

// "/dev/ttyUSB0" for port 0: the device of a port with no choice made when
// no USB adapter is present.
std::string DefaultSerialPortPath(int port);

// The device file of the port: the virtual controller's link, else the
// environment variable, else the settings key, else the default (see above).
std::string SerialPortPath(int port);

// The device file the port reaches now, for the user to read: its path, or
// the device of the machine's list it leads to (a stable name followed to
// the ttyUSB or ttyACM it names this time).
std::string SerialPortDevice(int port);

// The environment variable's device of the port; empty when it is not set.
std::string SerialPortEnvironment(int port);
// The settings' device of the port; empty when none is chosen.
std::string SerialPortSetting(int port);

// The link of the virtual controller this process runs (a path; empty: none,
// the ports lead to their devices again). Every port leads there while it is
// set, in this process only.
void SetVirtualControllerLink(const std::string& path);
std::string VirtualControllerLink();
// The variables ("VXTORVIN_COM<n>=link") that lead every port of a program
// started now (the updater) to the virtual controller's link; none while no
// link is set.
std::vector<std::string> VirtualControllerEnvironment();

// Installs the machine's serial device list and the folder of their stable
// names (the programs: platform/serial's MachineSerialDevices(); tests: a
// list of their own). None installed: no devices.
void UseSerialDeviceList(std::shared_ptr<const SerialDeviceList> devices,
                         std::string byIdFolder = kSerialByIdFolder);
// The devices present now, as choices.
std::vector<SerialDeviceChoice> MachineSerialChoices();

// Takes the "ComDevice<n>" keys of the settings file (section "configure") as
// the settings overrides, replacing any taken before, and remembers the file
// for SaveSerialPortSettings. A missing file or key leaves the default.
void LoadSerialPortSettings(const std::string& settingsFile);

// Keeps the ports' choices (port -> name; empty: no choice) in the settings
// file last loaded: only the keys of ports whose choice changed are written,
// the file is written atomically and every other entry stays as it was; no
// change writes nothing. On success the overrides are what the file now
// holds (a choice the other program saved meanwhile included); on failure
// nothing changes and the error says why. Without a file loaded the
// overrides alone change.
IoResult SaveSerialPortSettings(const std::map<int, std::string>& choices);

// Sets or (with an empty path) clears the settings override of one port, in
// this process only.
void SetSerialPortSetting(int port, const std::string& path);

// Whether the open descriptor, or the device file, is the slave side of a
// pseudo-terminal (a simulator's port): such a port has no line under it and
// refuses settings a real serial device takes, parity among them.
bool IsPseudoTerminal(int fd);
bool IsPseudoTerminal(const std::string& path);

}  // namespace vx
