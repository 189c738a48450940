/*
 * Maps a port index (0 for COM1) to a device path by precedence: a virtual controller link, then
 * the variable VXTORVIN_COM<index+1>, then the key ComDevice<index+1> of the settings file's
 * [configure] section, then, for COM1 alone, the first USB adapter present, and last
 * /dev/ttyUSB<index>. The settings live in shared state: LoadSerialPortSettings replaces all of
 * it, SetSerialPortSetting changes one port in memory, and SaveSerialPortSettings writes changes
 * back while keeping the rest of the file. SerialPortPath gives the chosen name, and
 * SerialPortDevice follows a stable name to its device file. Each test ends by loading a file that
 * is not there, so the next test starts with no settings.
 */
#include "platform/SerialPortNames.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include "platform/IniFile.h"
#include "support/FakeSerialDevices.h"
#include "support/ScopedEnv.h"
#include "support/TempFolder.h"

namespace vx {
namespace {

TEST(SerialPortNames, DefaultsSettingsAndEnvironment) {
    test::ScopedEnv none1("VXTORVIN_COM1", nullptr);
    test::ScopedEnv none3("VXTORVIN_COM3", nullptr);
    // Unsetting both variables leaves the defaults visible: "COM" plus index+1 as the name, and
    // /dev/ttyUSB<index> as the path.
    EXPECT_EQ(SerialPortName(0), "COM1");
    EXPECT_EQ(SerialPortPath(0), "/dev/ttyUSB0");
    EXPECT_EQ(SerialPortPath(2), "/dev/ttyUSB2");

    test::TempFolder dir;
    IniFile settings = IniFile::Load(dir / "KZ6-Quillary.ini");
    // ComDevice3 sets index 2, i.e. COM3. ComPort, written alongside, leaves the path of port 0 at
    // its default.
    ASSERT_TRUE(settings.WriteString("configure", "ComDevice3", "/dev/ttyS0"));
    ASSERT_TRUE(settings.WriteInteger("configure", "ComPort", 2));
    ASSERT_TRUE(settings.Save());
    LoadSerialPortSettings(dir / "KZ6-Quillary.ini");
    EXPECT_EQ(SerialPortPath(2), "/dev/ttyS0");
    EXPECT_EQ(SerialPortPath(0), "/dev/ttyUSB0");

    {
        test::ScopedEnv env("VXTORVIN_COM3", "/dev/pts/7");
        EXPECT_EQ(SerialPortPath(2), "/dev/pts/7") << "the environment wins";
    }
    // An empty setting falls back to the default path.
    SetSerialPortSetting(2, "");
    EXPECT_EQ(SerialPortPath(2), "/dev/ttyUSB2");
    SetSerialPortSetting(0, "/dev/ttyACM0");
    EXPECT_EQ(SerialPortPath(0), "/dev/ttyACM0");
    // Loading a file that is not there drops what SetSerialPortSetting set in memory.
    LoadSerialPortSettings(dir / "missing.ini");
    EXPECT_EQ(SerialPortPath(0), "/dev/ttyUSB0") << "a reload replaces what was set";
}

TEST(SerialPortNames, Com1IsTheFirstAdapterPresentUnlessChosen) {
    test::ScopedEnv none1("VXTORVIN_COM1", nullptr);
    test::TempFolder dir;
    LoadSerialPortSettings(dir / "KZ6-Quillary.ini");
    test::FakeSerialDevices machine;
    EXPECT_EQ(SerialPortPath(0), "/dev/ttyUSB0");
    machine.Plug("ttyS0", "");
    // Only an adapter can replace COM1's default, so an on-board port changes nothing.
    EXPECT_EQ(SerialPortPath(0), "/dev/ttyUSB0") << "an on-board port is no adapter";
    machine.Plug("ttyACM0", "usb-STMicroelectronics_STM32-if00");
    EXPECT_EQ(SerialPortPath(0), machine.Device("ttyACM0"));
    // Only port 0 follows the adapters; port 1 keeps its fixed default.
    EXPECT_EQ(SerialPortPath(1), "/dev/ttyUSB1");
    machine.Plug("ttyUSB3", "usb-FTDI_FT232R-if00-port0");
    // ttyUSB3 wins over ttyACM0 because ttyUSB adapters are listed first, not because it was
    // plugged later.
    EXPECT_EQ(SerialPortPath(0), machine.Device("ttyUSB3"));

    // A stable name is kept and followed to the device for the user to read,
    // wherever the adapter is plugged in.
    const std::string ftdi = machine.StableName("usb-FTDI_FT232R-if00-port0");
    SetSerialPortSetting(0, ftdi);
    EXPECT_EQ(SerialPortPath(0), ftdi);
    // The adapter comes back under another kernel name with the same by-id link: the setting still
    // holds the stable name, and SerialPortDevice follows it to ttyUSB7.
    machine.Pull("ttyUSB3");
    machine.Plug("ttyUSB7", "usb-FTDI_FT232R-if00-port0");
    EXPECT_EQ(SerialPortDevice(0), machine.Device("ttyUSB7"));
    SetSerialPortSetting(0, "/tmp/ttyKZ6");
    EXPECT_EQ(SerialPortDevice(0), "/tmp/ttyKZ6") << "a path of no listed device as it is";
    // With the setting empty again, the device is the first adapter present, now ttyUSB7.
    SetSerialPortSetting(0, "");
    EXPECT_EQ(SerialPortDevice(0), machine.Device("ttyUSB7"));
    {
        test::ScopedEnv env("VXTORVIN_COM1", "/tmp/ttyKZ6");
        EXPECT_EQ(SerialPortPath(0), "/tmp/ttyKZ6") << "the environment wins";
        // SerialPortEnvironment reports the variable's value for that port.
        EXPECT_EQ(SerialPortEnvironment(0), "/tmp/ttyKZ6");
    }
    LoadSerialPortSettings(dir / "missing.ini");
}

// While a virtual controller runs, every port leads to its link, ahead of the
// environment and the settings; once it ends, each port leads where it did.
TEST(SerialPortNames, TheVirtualControllerLinkWinsWhileItIsSet) {
    // COM3 has a variable and COM2 a setting, so the cases below show the link winning over both.
    test::ScopedEnv env3("VXTORVIN_COM3", "/dev/pts/7");
    test::ScopedEnv none1("VXTORVIN_COM1", nullptr);
    test::TempFolder dir;
    LoadSerialPortSettings(dir / "missing.ini");
    SetSerialPortSetting(1, "/dev/ttyS1");
    struct Case {
        const char* link;
        int port;
        const char* path;
    };
    const Case cases[] = {
        {"", 0, "/dev/ttyUSB0"},
        {"", 1, "/dev/ttyS1"},
        {"", 2, "/dev/pts/7"},
        {"/run/vx/ttyVirtual", 0, "/run/vx/ttyVirtual"},
        {"/run/vx/ttyVirtual", 1, "/run/vx/ttyVirtual"},
        {"/run/vx/ttyVirtual", 2, "/run/vx/ttyVirtual"},
        {"/run/vx/ttyVirtual", 7, "/run/vx/ttyVirtual"},
        {"", 2, "/dev/pts/7"},
        {"", 1, "/dev/ttyS1"},
    };
    for (const Case& c : cases) {
        SetVirtualControllerLink(c.link);
        EXPECT_EQ(SerialPortPath(c.port), c.path) << "link '" << c.link << "', port " << c.port;
        EXPECT_EQ(SerialPortDevice(c.port), c.path) << "link '" << c.link << "', port " << c.port;
        EXPECT_EQ(VirtualControllerLink(), c.link);
    }
    // Setting and clearing the link leave the stored setting and the variable as they were.
    EXPECT_EQ(SerialPortSetting(1), "/dev/ttyS1") << "the settings' choice is kept";
    EXPECT_EQ(SerialPortEnvironment(2), "/dev/pts/7");

    // A program started meanwhile (the updater) is led there on any port.
    EXPECT_TRUE(VirtualControllerEnvironment().empty());
    SetVirtualControllerLink("/run/vx/ttyVirtual");
    const std::vector<std::string> variables = VirtualControllerEnvironment();
    // VXTORVIN_COM1 through VXTORVIN_COM8 are given, all set to the link; with no link there are
    // none.
    ASSERT_EQ(variables.size(), 8u);
    EXPECT_EQ(variables.front(), "VXTORVIN_COM1=/run/vx/ttyVirtual");
    EXPECT_EQ(variables.back(), "VXTORVIN_COM8=/run/vx/ttyVirtual");
    SetVirtualControllerLink("");
    // Clears the link and the setting so that later tests start from defaults.
    SetSerialPortSetting(1, "");
}

std::string FileText(const std::string& path) {
    return test::ReadTestFile(path);
}

TEST(SerialPortNames, ChoicesAreKeptInTheSettingsFileAndNothingElseChanges) {
    test::TempFolder dir;
    const std::string file = dir / "KZ6-Quillary.ini";
    // Another editor's spacing, a comment, a foreign section, CR LF lines.
    const std::string before =
        "[configure]\r\nComPort = 2\r\n; my adapter\r\nComDevice2 = /dev/ttyS1\r\n"
        "ComDevice3=/dev/ttyUSB9\r\n[other]\r\nkey=value\r\n";
    test::WriteTestFile(file, before);
    LoadSerialPortSettings(file);
    EXPECT_EQ(SerialPortSetting(1), "/dev/ttyS1");

    // No change writes nothing, even where nothing could be written; a
    // failed save changes nothing.
    LoadSerialPortSettings(dir / "gone/KZ6-Quillary.ini");
    SetSerialPortSetting(1, "/dev/ttyS1");
    EXPECT_TRUE(SaveSerialPortSettings({{0, ""}, {1, " /dev/ttyS1 "}}));
    // A real change fails instead: the error names the path, the in-memory setting stays empty,
    // and no folder is created.
    const IoResult refused = SaveSerialPortSettings({{0, "/dev/ttyACM0"}});
    EXPECT_FALSE(refused);
    EXPECT_NE(refused.error.find("gone"), std::string::npos) << refused.error;
    EXPECT_EQ(SerialPortSetting(0), "");
    EXPECT_FALSE(std::filesystem::exists(dir / "gone"));
    LoadSerialPortSettings(file);
    // Saving values the file already holds leaves every byte as it was, CR LF endings, spacing and
    // the comment included.
    EXPECT_TRUE(SaveSerialPortSettings({{1, "/dev/ttyS1"}, {2, "/dev/ttyUSB9"}}));
    EXPECT_EQ(FileText(file), before);

    // The other program chose COM4 meanwhile: kept, and taken in.
    IniFile other = IniFile::Load(file);
    ASSERT_TRUE(other.WriteString("configure", "ComDevice4", "/dev/ttyACM3"));
    ASSERT_TRUE(other.Save());
    const std::string withOther = FileText(file);
    ASSERT_TRUE(SaveSerialPortSettings({{0, "/dev/serial/by-id/usb-x-if00"}, {2, ""}}));
    EXPECT_EQ(FileText(file),
              "[configure]\r\nComPort = 2\r\n; my adapter\r\nComDevice2 = /dev/ttyS1\r\n"
              "ComDevice4=/dev/ttyACM3\r\nComDevice1=/dev/serial/by-id/usb-x-if00\r\n"
              "[other]\r\nkey=value\r\n")
        << withOther;
    EXPECT_EQ(SerialPortSetting(0), "/dev/serial/by-id/usb-x-if00");
    EXPECT_EQ(SerialPortSetting(2), "");
    EXPECT_EQ(SerialPortSetting(3), "/dev/ttyACM3");

    // A value the file could not keep is refused whole.
    const std::string kept = FileText(file);
    // A value holding a line break cannot fit on one line of the file, so the whole save is
    // refused, the valid change for port 1 included.
    EXPECT_FALSE(SaveSerialPortSettings({{1, "/dev/ttyS2"}, {4, "/dev/tty\nS3"}}));
    EXPECT_EQ(FileText(file), kept);
    EXPECT_EQ(SerialPortSetting(1), "/dev/ttyS1");

    // A file that is there but cannot be read is never replaced.
    if (geteuid() != 0) {
        ASSERT_EQ(chmod(file.c_str(), 0), 0);
        EXPECT_FALSE(SaveSerialPortSettings({{1, "/dev/ttyS2"}}));
        ASSERT_EQ(chmod(file.c_str(), 0644), 0);
        EXPECT_EQ(FileText(file), kept);
    }
    // Leaves no settings behind for later tests.
    LoadSerialPortSettings(dir / "missing.ini");
}

}  // namespace
}  // namespace vx
