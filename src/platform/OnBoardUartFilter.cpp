/*
 * Wraps another SerialDeviceList and removes each /dev/ttySn whose sysfs "type" attribute reads 0.
 * Devices asks the wrapped list, then drops the entries for which WithoutUart holds; WithoutUart
 * reads <sysfs folder>/<name>/type anew at each call.
 */
#include "platform/OnBoardUartFilter.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "platform/FileIo.h"

namespace vx {
namespace {

// "ttyS3" for "/dev/ttyS3"; empty for any other name.
std::string OnBoardName(const std::string& devicePath) {
    // With no slash, find_last_of gives npos, and npos + 1 wraps to 0, so the whole name is taken.
    // "ttyS" alone, "ttyS1a" and "ttyUSB0" all give an empty result.
    const std::string name = devicePath.substr(devicePath.find_last_of('/') + 1);
    if (name.size() < 5 || name.compare(0, 4, "ttyS") != 0) return {};
    if (!std::all_of(name.begin() + 4, name.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return {};
    return name;
}

// The number a sysfs attribute holds ("4\n"); nothing when it holds none.
std::optional<int> SysfsNumber(const std::string& path) {
    const std::optional<std::string> text = ReadWholeFile(path);
    if (!text) return std::nullopt;
    int value = 0;
    const char* end = text->data() + text->size();
    const auto [rest, error] = std::from_chars(text->data(), end, value);
    if (error != std::errc() || rest == text->data()) return std::nullopt;
    // "4\n" and "4" give 4. "4 x", "" and "x" give nothing, and a leading "-" is read as a
    // negative number.
    if (rest != end && *rest != '\n') return std::nullopt;
    return value;
}

}  // namespace

OnBoardUartFilter::OnBoardUartFilter(std::shared_ptr<const SerialDeviceList> devices,
                                     std::string sysfsTtyFolder)
    : devices_(std::move(devices)), sysfs_(std::move(sysfsTtyFolder)) {}

std::vector<SerialDevice> OnBoardUartFilter::Devices() const {
    // A null wrapped list gives an empty list.
    std::vector<SerialDevice> devices =
        devices_ ? devices_->Devices() : std::vector<SerialDevice>{};
    std::erase_if(devices, [this](const SerialDevice& d) { return WithoutUart(d.path); });
    return devices;
}

bool OnBoardUartFilter::WithoutUart(const std::string& devicePath) const {
    const std::string name = OnBoardName(devicePath);
    if (name.empty()) return false;
    const std::optional<int> type = SysfsNumber(sysfs_ + "/" + name + "/type");
    // A type that cannot be read or parsed keeps the port.
    return type && *type == 0;
}

}  // namespace vx
