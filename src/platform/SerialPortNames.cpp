/*
 * Keeps one process-wide table, guarded by a mutex, of the ports' settings overrides, the virtual
 * controller link, the settings file they came from and the installed device list. It answers from
 * that table which device each port leads to. SerialPortPath() takes the first of link,
 * environment, setting and default. SerialPortDevice() goes on to follow a kept stable name to the
 * device file it reaches now. Without an earlier LoadSerialPortSettings(), saving changes only the
 * table.
 */
#include "platform/SerialPortNames.h"

#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <cstdlib>
#include <map>
#include <mutex>

#include "platform/IniFile.h"
#include "platform/Language.h"
#include "platform/Text.h"

namespace vx {
namespace {

// The settings overrides and the device list: read by the user-interface
// thread and by a link's worker, so guarded.
struct Overrides {
    std::mutex mutex;
    std::map<int, std::string> paths;
    std::string virtualControllerLink;  // every port leads there while set
    std::string settingsFile;           // where they were loaded from
    // Null until UseSerialDeviceList() installs a list; MachineSerialChoices() then yields no
    // choices.
    std::shared_ptr<const SerialDeviceList> devices;
    std::string byIdFolder = kSerialByIdFolder;
};

Overrides& TheOverrides() {
    static Overrides overrides;
    return overrides;
}

// Settings keys ComDevice1 to ComDevice32 are read and written, while environment variables are
// made for COM1 to COM8 only.
constexpr int kSettingsPorts = 32;  // keys looked for in the settings file
constexpr int kProgramPorts = 8;    // COM1-COM8, the ports the programs offer

std::string SettingsKey(int port) {
    // Port 0 gives "ComDevice1", matching the COM number rather than the index.
    return "ComDevice" + std::to_string(port + 1);
}

std::map<int, std::string> PortSettings(const IniFile& settings) {
    std::map<int, std::string> paths;
    for (int port = 0; port < kSettingsPorts; ++port) {
        // A key that is empty after trimming counts as no choice.
        std::string path(TrimBlanks(settings.ReadString("configure", SettingsKey(port), "")));
        if (!path.empty()) paths[port] = path;
    }
    return paths;
}

// Character majors 136-143 (Unix98 ptys) or 3 (the old BSD ones), after the
// Linux kernel's list of devices.
bool IsPseudoTerminalDevice(const struct stat& st) {
    if (!S_ISCHR(st.st_mode)) return false;
    const unsigned group = major(st.st_rdev);
    return group == 3 || (group >= 136 && group <= 143);
}

}  // namespace

std::string SerialPortName(int port) {
    return "COM" + std::to_string(port + 1);
}

std::string DefaultSerialPortPath(int port) {
    return "/dev/ttyUSB" + std::to_string(port);
}

std::string SerialPortPath(int port) {
    if (std::string link = VirtualControllerLink(); !link.empty()) return link;
    if (std::string path = SerialPortEnvironment(port); !path.empty()) return path;
    if (std::string path = SerialPortSetting(port); !path.empty()) return path;
    // The device list is asked only when no override applies, since asking it may be slow.
    return DefaultSerialDevice(port, MachineSerialChoices());
}

std::string SerialPortDevice(int port) {
    if (std::string link = VirtualControllerLink(); !link.empty()) return link;
    const std::vector<SerialDeviceChoice> choices = MachineSerialChoices();
    std::string path = SerialPortEnvironment(port);
    if (path.empty()) path = SerialPortSetting(port);
    if (path.empty()) return DefaultSerialDevice(port, choices);
    // A kept by-id link is followed to the ttyUSB or ttyACM it reaches now; a path no present
    // device matches, such as a pseudo-terminal, is returned as kept.
    const SerialDeviceChoice* reached = ChoiceReachedBy(path, choices);
    return reached ? reached->device : path;
}

std::string SerialPortEnvironment(int port) {
    const std::string variable = "VXTORVIN_" + SerialPortName(port);
    const char* value = std::getenv(variable.c_str());
    // A variable set to empty text returns empty and so counts as unset for the callers above.
    return value ? value : "";
}

std::string SerialPortSetting(int port) {
    Overrides& overrides = TheOverrides();
    std::lock_guard lock(overrides.mutex);
    auto found = overrides.paths.find(port);
    return found != overrides.paths.end() ? found->second : std::string();
}

void SetVirtualControllerLink(const std::string& path) {
    Overrides& overrides = TheOverrides();
    std::lock_guard lock(overrides.mutex);
    overrides.virtualControllerLink = path;
}

std::string VirtualControllerLink() {
    Overrides& overrides = TheOverrides();
    std::lock_guard lock(overrides.mutex);
    return overrides.virtualControllerLink;
}

std::vector<std::string> VirtualControllerEnvironment() {
    const std::string link = VirtualControllerLink();
    std::vector<std::string> variables;
    if (link.empty()) return variables;
    for (int port = 0; port < kProgramPorts; ++port)
        variables.push_back("VXTORVIN_" + SerialPortName(port) + "=" + link);
    return variables;
}

void UseSerialDeviceList(std::shared_ptr<const SerialDeviceList> devices, std::string byIdFolder) {
    Overrides& overrides = TheOverrides();
    std::lock_guard lock(overrides.mutex);
    overrides.devices = std::move(devices);
    overrides.byIdFolder = std::move(byIdFolder);
}

std::vector<SerialDeviceChoice> MachineSerialChoices() {
    std::shared_ptr<const SerialDeviceList> devices;
    std::string byIdFolder;
    {
        Overrides& overrides = TheOverrides();
        std::lock_guard lock(overrides.mutex);
        // Copying the shared pointer keeps the list alive even if UseSerialDeviceList() replaces
        // it while Devices() runs.
        devices = overrides.devices;
        byIdFolder = overrides.byIdFolder;
    }
    // Asked outside the lock: the list may take a while.
    if (!devices) return {};
    return SerialDeviceChoices(devices->Devices(), byIdFolder);
}

void LoadSerialPortSettings(const std::string& settingsFile) {
    // The file is read before the mutex is taken, and the earlier overrides are replaced whole,
    // not merged.
    std::map<int, std::string> paths = PortSettings(IniFile::Load(settingsFile));
    Overrides& overrides = TheOverrides();
    std::lock_guard lock(overrides.mutex);
    overrides.paths = std::move(paths);
    overrides.settingsFile = settingsFile;
}

IoResult SaveSerialPortSettings(const std::map<int, std::string>& choices) {
    Overrides& overrides = TheOverrides();
    std::lock_guard lock(overrides.mutex);
    // Only the ports whose choice changed are written.
    std::map<int, std::string> changed;
    for (const auto& [port, name] : choices) {
        // Ports outside 0-31 have no settings key and are dropped.
        if (port < 0 || port >= kSettingsPorts) continue;
        std::string kept(TrimBlanks(name));
        auto found = overrides.paths.find(port);
        // Names are compared after trimming: " /dev/ttyS0 " against a kept "/dev/ttyS0" is no
        // change and writes nothing.
        if (kept != (found != overrides.paths.end() ? found->second : std::string()))
            changed[port] = std::move(kept);
    }
    if (changed.empty()) return {};
    if (overrides.settingsFile.empty()) {
        for (const auto& [port, kept] : changed) {
            if (kept.empty()) {
                overrides.paths.erase(port);
            } else {
                overrides.paths[port] = kept;
            }
        }
        return {};
    }
    // The file as it is now: the other program may have written it since.
    IniFile settings = IniFile::Load(overrides.settingsFile);
    // A file that is there but cannot be read would be replaced by the keys
    // alone: it is left as it is.
    if (!settings.Existed() && FileExists(overrides.settingsFile)) {
        return IoResult::Failure(InterfaceText("无法读取 ", "cannot read ") +
                                 overrides.settingsFile);
    }
    for (const auto& [port, kept] : changed) {
        if (kept.empty()) {
            // An empty choice removes the key, which returns the port to its default.
            settings.DeleteKey("configure", SettingsKey(port));
        } else if (IoResult refused = settings.WriteString("configure", SettingsKey(port), kept);
                   !refused) {
            // Returning here skips Save(), so neither the file nor the overrides change.
            return refused;
        }
    }
    if (IoResult saved = settings.Save(); !saved) return saved;
    // Rereading from the saved settings takes in keys another program wrote since the last load,
    // not only the ones changed here.
    overrides.paths = PortSettings(settings);
    return {};
}

void SetSerialPortSetting(int port, const std::string& path) {
    Overrides& overrides = TheOverrides();
    std::lock_guard lock(overrides.mutex);
    // Only this process's table changes; the settings file is not written.
    if (path.empty()) {
        overrides.paths.erase(port);
    } else {
        overrides.paths[port] = path;
    }
}

bool IsPseudoTerminal(int fd) {
    struct stat st {};
    return fstat(fd, &st) == 0 && IsPseudoTerminalDevice(st);
}

bool IsPseudoTerminal(const std::string& path) {
    struct stat st {};
    // stat() follows links, so a link to a /dev/pts device counts as a pseudo-terminal too.
    return ::stat(path.c_str(), &st) == 0 && IsPseudoTerminalDevice(st);
}

}  // namespace vx
