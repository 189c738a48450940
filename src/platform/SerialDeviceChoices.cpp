/*
 * Turns the machine's serial devices into choices for the communication settings and matches what
 * the user picks or types against them. SerialDeviceChoices drops repeated paths and names each
 * device by a link in byIdFolder when one leads to it. It also classifies each device with KindOf
 * and sorts the list. DefaultSerialDevice, ChoiceReachedBy, NameToKeep and the Text functions all
 * work on that sorted list, comparing names, paths and link targets.
 */
#include "platform/SerialDeviceChoices.h"

#include <algorithm>
#include <filesystem>
#include <tuple>

#include "platform/SerialPortNames.h"
#include "platform/Text.h"

namespace fs = std::filesystem;

namespace vx {
namespace {

std::string BaseName(const std::string& path) {
    return path.substr(path.find_last_of('/') + 1);
}

// "ttyUSB" and 3 for "ttyUSB3"; the whole name and -1 without a number.
std::pair<std::string, long> NameAndNumber(const std::string& path) {
    // Trailing digits are split off: "ttyUSB3" gives ("ttyUSB", 3) and "ttyS" gives ("ttyS", -1).
    // More than nine digits count as no number, so std::stol cannot overflow; an all-digit name
    // like "12" gives ("", 12).
    const std::string name = BaseName(path);
    std::size_t digits = name.size();
    while (digits > 0 && name[digits - 1] >= '0' && name[digits - 1] <= '9')
        --digits;
    if (digits == name.size() || name.size() - digits > 9) return {name, -1};
    return {name.substr(0, digits), std::stol(name.substr(digits))};
}

// Where the link or file finally leads; the path itself when it cannot be
// followed.
std::string Resolved(const std::string& path) {
    std::error_code ec;
    // weakly_canonical follows the links in the existing part of the path, so a by-id link and the
    // /dev node it points to resolve to the same string.
    const fs::path target = fs::weakly_canonical(path, ec);
    return ec ? path : target.string();
}

bool PathPresent(const std::string& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

int PrefixRank(const std::string& prefix) {
    if (prefix == "ttyUSB") return 0;
    if (prefix == "ttyACM") return 1;
    return 2;
}

auto OrderKey(const SerialDeviceChoice& c) {
    auto [prefix, number] = NameAndNumber(c.device);
    // Choices sort by kind in its declared order, then ttyUSB before ttyACM before other prefixes,
    // then prefix alphabetically. Next comes the number, compared numerically so ttyUSB10 follows
    // ttyUSB2, and the full path breaks ties. A name without a number (-1) precedes the numbered
    // ones of its prefix.
    return std::make_tuple(static_cast<int>(c.kind), PrefixRank(prefix), prefix, number, c.device);
}

bool StartsWithNoCase(std::string_view text, std::string_view start) {
    if (text.size() < start.size()) return false;
    return std::equal(start.begin(), start.end(), text.begin(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) ==
               std::tolower(static_cast<unsigned char>(b));
    });
}

std::string KindText(SerialDeviceKind kind, bool chinese) {
    switch (kind) {
        case SerialDeviceKind::UsbAdapter:
            return chinese ? "USB 串口" : "USB serial";
        case SerialDeviceKind::OnBoard:
            return chinese ? "板载串口" : "on-board port";
        case SerialDeviceKind::Other:
            break;
    }
    return chinese ? "串口" : "serial port";
}

std::string ModelText(const SerialDeviceChoice& c, bool chinese) {
    if (!c.model.empty()) return c.model;
    if (!c.maker.empty()) return c.maker;
    return KindText(c.kind, chinese);
}

std::string MakeAndModelText(const SerialDeviceChoice& c, bool chinese) {
    // The maker is not repeated when the model already starts with it, ignoring case. Maker "FTDI"
    // with model "FTDI FT232R" gives "FTDI FT232R", and maker "FTDI" with model "FT232R" gives the
    // same text.
    if (c.maker.empty() || StartsWithNoCase(c.model, c.maker)) return ModelText(c, chinese);
    if (c.model.empty()) return c.maker;
    return c.maker + " " + c.model;
}

}  // namespace

SerialDeviceKind KindOf(const SerialDevice& device) {
    const std::string prefix = NameAndNumber(device.path).first;
    // A known vendor id makes any device a USB adapter, whatever its name; ttyS counts as on-board
    // only when neither test matches.
    if (prefix == "ttyUSB" || prefix == "ttyACM" || device.vendorId >= 0)
        return SerialDeviceKind::UsbAdapter;
    if (prefix == "ttyS") return SerialDeviceKind::OnBoard;
    return SerialDeviceKind::Other;
}

std::string StableDeviceName(const std::string& device, const std::string& byIdFolder) {
    const std::string target = Resolved(device);
    std::error_code ec;
    std::string found;
    // A missing or unreadable folder sets ec and gives no name, and entries that are not symlinks
    // are skipped. Of several links to one device, the one that sorts first is kept, so the name
    // does not depend on directory order.
    for (fs::directory_iterator it(byIdFolder, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_symlink(ec) || ec) continue;
        const std::string link = it->path().string();
        if (Resolved(link) == target && (found.empty() || link < found)) found = link;
    }
    return found;
}

std::vector<SerialDeviceChoice> SerialDeviceChoices(const std::vector<SerialDevice>& devices,
                                                    const std::string& byIdFolder) {
    std::vector<SerialDeviceChoice> choices;
    for (const SerialDevice& d : devices) {
        if (d.path.empty()) continue;
        // A repeated path keeps its first entry; later repeats are dropped.
        if (std::any_of(choices.begin(), choices.end(),
                        [&d](const SerialDeviceChoice& c) { return c.device == d.path; }))
            continue;
        const std::string stable = StableDeviceName(d.path, byIdFolder);
        choices.push_back(
            {stable.empty() ? d.path : stable, d.path, d.description, d.manufacturer, KindOf(d)});
    }
    std::sort(choices.begin(), choices.end(),
              [](const auto& a, const auto& b) { return OrderKey(a) < OrderKey(b); });
    return choices;
}

std::string DefaultSerialDevice(int port, const std::vector<SerialDeviceChoice>& choices) {
    // Only port 0 prefers a USB adapter, the first in sorted order. With none, and for every other
    // port, DefaultSerialPortPath decides.
    if (port == 0) {
        for (const SerialDeviceChoice& c : choices) {
            if (c.kind == SerialDeviceKind::UsbAdapter) return c.device;
        }
    }
    return DefaultSerialPortPath(port);
}

const SerialDeviceChoice* ChoiceReachedBy(std::string_view path,
                                          const std::vector<SerialDeviceChoice>& choices) {
    if (path.empty()) return nullptr;
    for (const SerialDeviceChoice& c : choices) {
        // Exact matches on the stable name or the path are tried over all choices first. Only then
        // are paths compared by where they lead, so a typed symlink still reaches its device's
        // choice.
        if (c.name == path || c.device == path) return &c;
    }
    const std::string target = Resolved(std::string(path));
    for (const SerialDeviceChoice& c : choices) {
        if (Resolved(c.device) == target) return &c;
    }
    return nullptr;
}

std::string NameToKeep(std::string_view typed, const std::vector<SerialDeviceChoice>& choices) {
    const std::string_view path = TrimBlanks(typed);
    // A typed path that reaches a choice is stored as that choice's stable name, so /dev/ttyUSB0
    // becomes its by-id link. Anything else is kept as typed, trimmed.
    if (const SerialDeviceChoice* c = ChoiceReachedBy(path, choices)) return c->name;
    return std::string(path);
}

std::string DevicePathProblem(std::string_view typed, bool chinese) {
    const std::string_view path = TrimBlanks(typed);
    // A blank entry is no problem.
    if (path.empty()) return {};
    // Bytes are compared as unsigned, so UTF-8 bytes of 0x80 and above are not taken for control
    // characters; only 0x00-0x1F and 0x7F are.
    const bool control = std::any_of(path.begin(), path.end(), [](char c) {
        return static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
    });
    if (path.front() == '/' && !control) return {};
    return chinese ? "设备路径必须以 / 开头且不含控制字符，例如 /dev/ttyUSB0 ！"
                   : "A device path begins with / and holds no control characters, "
                     "e.g. /dev/ttyUSB0!";
}

std::string PortChoiceText(int port, const std::string& path,
                           const std::vector<SerialDeviceChoice>& choices, bool chinese) {
    std::string text = SerialPortName(port) + " — ";
    if (const SerialDeviceChoice* c = ChoiceReachedBy(path, choices))
        return text + c->device + " (" + ModelText(*c, chinese) + ")";
    text += path;
    // A path that matches no choice is marked "not connected" when nothing exists there, or
    // "pseudo-terminal" when IsPseudoTerminal says so.
    if (!PathPresent(path)) return text + (chinese ? " (未连接)" : " (not connected)");
    if (IsPseudoTerminal(path)) return text + (chinese ? " (伪终端)" : " (pseudo-terminal)");
    return text;
}

std::string DeviceChoiceText(const SerialDeviceChoice& c, bool chinese) {
    std::string text = c.name + " (" + MakeAndModelText(c, chinese);
    // The real path is added only when a stable link was found: "<by-id link> (FTDI FT232R,
    // /dev/ttyUSB0)".
    if (c.name != c.device) text += ", " + c.device;
    return text + ")";
}

std::string DefaultChoiceText(int port, const std::vector<SerialDeviceChoice>& choices,
                              bool chinese) {
    return std::string(chinese ? "默认 (" : "Default (") + DefaultSerialDevice(port, choices) + ")";
}

}  // namespace vx
