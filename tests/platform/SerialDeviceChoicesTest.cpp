// The machine's serial devices as a port's choices: their order, stable
// names, the default of COM1, what a typed path keeps, the texts, and the
// on-board ports without a UART left out.
#include "platform/SerialDeviceChoices.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include "platform/OnBoardUartFilter.h"
#include "support/FakeSerialDevices.h"
#include "support/TempFolder.h"

namespace vx {
namespace {

// Reduces each choice to the last part of its device path, e.g. "/dev/ttyACM0" to "ttyACM0", so
// orders compare the same wherever the fake devices live.
std::vector<std::string> Devices(const std::vector<SerialDeviceChoice>& choices) {
    std::vector<std::string> names;
    for (const SerialDeviceChoice& c : choices)
        names.push_back(c.device.substr(c.device.find_last_of('/') + 1));
    return names;
}

// The cases show the order of MachineSerialChoices: ttyUSB, then ttyACM, then ttyS, then ttyAMA,
// and within a family by number value, so ttyUSB2 comes before ttyUSB10 and ttyS2 before ttyS10.
TEST(SerialDeviceChoices, OrderStableNamesAndTheDefaultOfCom1) {
    struct Case {
        std::vector<std::string> plugged;  // kernel names; "ttyS" ones without a link
        std::vector<std::string> order;
        // COM1's default is the first listed choice that is not on-board. With only on-board ports
        // or nothing at all, it falls back to /dev/ttyUSB0.
        std::string com1;  // kernel name of COM1's default; empty: /dev/ttyUSB0
    };
    const Case cases[] = {
        {{}, {}, ""},
        {{"ttyS0"}, {"ttyS0"}, ""},
        {{"ttyACM0", "ttyS0"}, {"ttyACM0", "ttyS0"}, "ttyACM0"},
        {{"ttyS1", "ttyACM0", "ttyUSB1"}, {"ttyUSB1", "ttyACM0", "ttyS1"}, "ttyUSB1"},
        {{"ttyUSB10", "ttyUSB2", "ttyS10", "ttyS2"},
         {"ttyUSB2", "ttyUSB10", "ttyS2", "ttyS10"},
         "ttyUSB2"},
        {{"ttyAMA0", "ttyS0", "ttyACM1", "ttyACM0"},
         {"ttyACM0", "ttyACM1", "ttyS0", "ttyAMA0"},
         "ttyACM0"},
    };
    for (const Case& c : cases) {
        test::FakeSerialDevices machine;
        for (const std::string& name : c.plugged) {
            // ttyS and ttyAMA names are plugged with no by-id link, as on-board ports; every other
            // name gets the link "usb-Maker_<name>-if00" and so counts as a USB adapter.
            const bool onBoard = name.rfind("ttyS", 0) == 0 || name.rfind("ttyAMA", 0) == 0;
            machine.Plug(name, onBoard ? "" : "usb-Maker_" + name + "-if00");
        }
        const std::vector<SerialDeviceChoice> choices = MachineSerialChoices();
        EXPECT_EQ(Devices(choices), c.order) << c.plugged.size();
        for (const SerialDeviceChoice& choice : choices) {
            const std::string name = choice.device.substr(choice.device.find_last_of('/') + 1);
            // A USB adapter is named by its stable by-id path, and any other choice by its device
            // path.
            const bool linked = choice.kind == SerialDeviceKind::UsbAdapter;
            EXPECT_EQ(choice.name,
                      linked ? machine.StableName("usb-Maker_" + name + "-if00") : choice.device)
                << name;
        }
        // Only port 0 follows what is plugged; port 2 keeps "/dev/ttyUSB2" in every case.
        EXPECT_EQ(DefaultSerialDevice(0, choices),
                  c.com1.empty() ? "/dev/ttyUSB0" : machine.Device(c.com1));
        EXPECT_EQ(DefaultSerialDevice(2, choices), "/dev/ttyUSB2") << "other ports as before";
    }
}

// The kernel name ttyXRUSB0 fits none of the families above. Plugged with a model, a maker and a
// numeric id besides its by-id link, it still counts as a USB adapter, is listed first and becomes
// COM1's default.
TEST(SerialDeviceChoices, AUsbAdapterIsKnownByItsIdsAndListedOnce) {
    test::FakeSerialDevices machine;
    machine.Plug("ttyXRUSB0", "usb-Exar_XR21V-if00", "XR21V1410", "Exar", 0x04e2);
    machine.Plug("ttyS0", "");
    const std::vector<SerialDeviceChoice> once = MachineSerialChoices();
    ASSERT_EQ(once.size(), 2u);
    EXPECT_EQ(once[0].kind, SerialDeviceKind::UsbAdapter);
    EXPECT_EQ(DefaultSerialDevice(0, once), machine.Device("ttyXRUSB0"));

    // A device built by hand with empty texts and -1 in both numeric fields; passing it twice
    // checks that two entries with one path give one choice.
    const SerialDevice twice{machine.Device("ttyS0"), "", "", "", -1, -1};
    EXPECT_EQ(SerialDeviceChoices({twice, twice}, machine.ByIdFolder()).size(), 1u);
    // StableDeviceName returns "" for a device with no link in the by-id folder, and for any
    // device when that folder is not there.
    EXPECT_EQ(StableDeviceName(machine.Device("ttyS0"), machine.ByIdFolder()), "");
    EXPECT_EQ(StableDeviceName(machine.Device("ttyXRUSB0"), "/nonexistent/by-id"), "");
}

// NameToKeep trims spaces first. A path leading to a listed USB adapter (its device file, its
// stable name, or a symlink of the user's own) keeps the stable name; an on-board port keeps its
// device path; a path of no listed device is kept as typed, even under /dev/serial/by-id.
TEST(SerialDeviceChoices, WhatATypedPathKeeps) {
    test::FakeSerialDevices machine;
    machine.Plug("ttyUSB0", "usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0");
    machine.Plug("ttyS0", "");
    const std::string ftdi = machine.StableName("usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0");
    test::TempFolder other;
    std::filesystem::create_symlink(machine.Device("ttyUSB0"), other / "plc");
    const std::vector<SerialDeviceChoice> choices = MachineSerialChoices();
    const struct {
        std::string typed;
        std::string kept;
    } cases[] = {
        {"", ""},
        {"   ", ""},
        {machine.Device("ttyUSB0"), ftdi},  // the device file: its stable name
        {"  " + machine.Device("ttyUSB0") + " ", ftdi},
        {ftdi, ftdi},
        {other / "plc", ftdi},  // a link of the user's leading to it
        {machine.Device("ttyS0"), machine.Device("ttyS0")},
        {"/tmp/ttyKZ6", "/tmp/ttyKZ6"},  // nothing present: kept as typed
        {"/dev/serial/by-id/usb-gone-if00", "/dev/serial/by-id/usb-gone-if00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NameToKeep(c.typed, choices), c.kept) << c.typed;
}

// DevicePathProblem gives "" for an acceptable path and a message otherwise, with the same verdict
// for both values of its second argument. Empty is accepted and so are surrounding spaces, but a
// path must begin with / and hold no control character such as a tab or DEL (0x7f).
TEST(SerialDeviceChoices, TypedPathsThatCannotBeKept) {
    const struct {
        std::string typed;
        bool kept;
    } cases[] = {
        {"/dev/ttyUSB0", true},      {" /dev/ttyS1 ", true}, {"", true},
        {"ttyUSB0", false},          {"COM1", false},        {"/dev/tty\tUSB0", false},
        {"/dev/ttyUSB0\x7f", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DevicePathProblem(c.typed, true).empty(), c.kept) << c.typed;
        EXPECT_EQ(DevicePathProblem(c.typed, false).empty(), c.kept) << c.typed;
    }
    // With false as the second argument, the message is this English text.
    EXPECT_EQ(DevicePathProblem("ttyUSB0", false),
              "A device path begins with / and holds no control characters, e.g. /dev/ttyUSB0!");
}

TEST(SerialDeviceChoices, TextsOfPortsAndDevices) {
    test::FakeSerialDevices machine;
    machine.Plug("ttyACM0", "usb-STMicroelectronics_STM32_Virtual_ComPort_6D8A-if00",
                 "STM32 Virtual ComPort", "STMicroelectronics", 0x0483);
    machine.Plug("ttyUSB0", "usb-FTDI_FT232R_USB_UART_A5-if00-port0", "FT232R USB UART", "FTDI");
    // This adapter has a maker but no model, so its texts fall back to the maker.
    machine.Plug("ttyUSB1", "usb-1a86_USB_Serial-if00-port0", "", "1a86");
    machine.Plug("ttyUSB2", "usb-Prolific-if00-port0", "Prolific USB-Serial Controller",
                 "Prolific");
    machine.Plug("ttyS0", "");
    const std::vector<SerialDeviceChoice> choices = MachineSerialChoices();
    const std::string stm =
        machine.StableName("usb-STMicroelectronics_STM32_Virtual_ComPort_6D8A-if00");

    // PortChoiceText gives "COM<port+1> — <device> (<label>)". A stable name is shown as the
    // device file it leads to. The label is the model, or the maker when there is no model; ttyS0
    // gets the on-board label, a path that is not there gets "not connected", and a path that is
    // there but is no known device gets no label. Models and makers are not translated, so rows 0
    // and 1 read the same in both languages.
    const struct {
        int port;
        std::string path;
        std::string chinese, english;
    } ports[] = {
        {0, stm, "COM1 — " + machine.Device("ttyACM0") + " (STM32 Virtual ComPort)",
         "COM1 — " + machine.Device("ttyACM0") + " (STM32 Virtual ComPort)"},
        {1, machine.Device("ttyUSB1"), "COM2 — " + machine.Device("ttyUSB1") + " (1a86)",
         "COM2 — " + machine.Device("ttyUSB1") + " (1a86)"},
        {2, machine.Device("ttyS0"), "COM3 — " + machine.Device("ttyS0") + " (板载串口)",
         "COM3 — " + machine.Device("ttyS0") + " (on-board port)"},
        {3, "/nonexistent/ttyUSB3", "COM4 — /nonexistent/ttyUSB3 (未连接)",
         "COM4 — /nonexistent/ttyUSB3 (not connected)"},
        {4, machine.ByIdFolder(), "COM5 — " + machine.ByIdFolder(),
         "COM5 — " + machine.ByIdFolder()},  // there, but no device we know
    };
    for (const auto& p : ports) {
        EXPECT_EQ(PortChoiceText(p.port, p.path, choices, true), p.chinese);
        EXPECT_EQ(PortChoiceText(p.port, p.path, choices, false), p.english);
    }

    // grantpt and unlockpt must succeed before ptsname gives the terminal's path. That path is in
    // no choice, yet it is labelled as a pseudo-terminal.
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(grantpt(master), 0);
    ASSERT_EQ(unlockpt(master), 0);
    const std::string pty = ptsname(master);
    EXPECT_EQ(PortChoiceText(0, pty, choices, true), "COM1 — " + pty + " (伪终端)");
    EXPECT_EQ(PortChoiceText(0, pty, choices, false), "COM1 — " + pty + " (pseudo-terminal)");
    close(master);

    // The list: the stable name, maker and model once each, the device file.
    const std::vector<std::string> listed = {
        machine.StableName("usb-FTDI_FT232R_USB_UART_A5-if00-port0") + " (FTDI FT232R USB UART, " +
            machine.Device("ttyUSB0") + ")",
        machine.StableName("usb-1a86_USB_Serial-if00-port0") + " (1a86, " +
            machine.Device("ttyUSB1") + ")",
        machine.StableName("usb-Prolific-if00-port0") + " (Prolific USB-Serial Controller, " +
            machine.Device("ttyUSB2") + ")",
        stm + " (STMicroelectronics STM32 Virtual ComPort, " + machine.Device("ttyACM0") + ")",
        machine.Device("ttyS0") + " (板载串口)",
    };
    // The choices follow the family order: the three ttyUSB adapters by number, then ttyACM0, then
    // ttyS0. The adapter whose model already begins with its maker shows the model alone.
    ASSERT_EQ(choices.size(), listed.size());
    for (std::size_t i = 0; i < listed.size(); ++i)
        EXPECT_EQ(DeviceChoiceText(choices[i], true), listed[i]);
    // DefaultChoiceText shows what "Default" would use: for port 0 the first adapter, ttyUSB0
    // here, and for port 1 the fixed /dev/ttyUSB1.
    EXPECT_EQ(DefaultChoiceText(0, choices, true), "默认 (" + machine.Device("ttyUSB0") + ")");
    EXPECT_EQ(DefaultChoiceText(1, choices, false), "Default (/dev/ttyUSB1)");
}

// For ttyS ports a sysfs type of "0", with or without a line break, drops the port, while a
// missing type or one that is not a number keeps it. ttySAC0 is kept despite "0", so it is not
// taken as a ttyS port, and ttyUSB0 and ttyACM0 are kept whatever their type says.
TEST(OnBoardUartFilter, OnBoardPortsWithoutAUartAreLeftOut) {
    test::TempFolder sysfs;
    const struct {
        std::string name;
        const char* type;  // the sysfs "type"; null: none
        bool listed;
    } cases[] = {
        {"ttyS0", "4\n", true},   {"ttyS1", "0\n", false},    {"ttyS2", nullptr, true},
        {"ttyS3", "junk", true},  {"ttyS31", "0", false},     {"ttyUSB0", "0\n", true},
        {"ttySAC0", "0\n", true}, {"ttyACM0", nullptr, true},
    };
    // Fixed returns the given list as it is, so the filter's input is the cases in order, and its
    // output must keep that order.
    struct Fixed final : SerialDeviceList {
        std::vector<SerialDevice> devices;
        std::vector<SerialDevice> Devices() const override { return devices; }
    };
    auto all = std::make_shared<Fixed>();
    for (const auto& c : cases) {
        std::filesystem::create_directories(sysfs / c.name);
        if (c.type) test::WriteTestFile(sysfs / (c.name + "/type"), c.type);
        all->devices.push_back({"/dev/" + c.name, "", "", "", -1, -1});
    }
    const OnBoardUartFilter filter(all, sysfs.Path());
    std::vector<std::string> listed;
    for (const SerialDevice& d : filter.Devices())
        listed.push_back(d.path);
    std::vector<std::string> expected;
    for (const auto& c : cases) {
        if (c.listed) expected.push_back("/dev/" + c.name);
    }
    EXPECT_EQ(listed, expected);
    // With no inner list, the filter yields an empty list.
    EXPECT_TRUE(OnBoardUartFilter(nullptr).Devices().empty());
}

}  // namespace
}  // namespace vx
