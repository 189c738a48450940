// A machine's serial devices for tests: adapters plugged in and pulled out
// at will, each a file in a "dev" folder of the test's own with its stable
// link in a "by-id" folder beside it, as udev makes them. While it lives it
// is the list the port table and the port choices read.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/SerialDeviceList.h"
#include "platform/SerialPortNames.h"
#include "support/TempFolder.h"

namespace vx::test {

class FakeSerialDevices {
  public:
    FakeSerialDevices() : list_(std::make_shared<List>()) {
        std::filesystem::create_directories(folder_ / "dev");
        std::filesystem::create_directories(ByIdFolder());
        UseSerialDeviceList(list_, ByIdFolder());
    }
    ~FakeSerialDevices() { UseSerialDeviceList(nullptr); }
    FakeSerialDevices(const FakeSerialDevices&) = delete;
    FakeSerialDevices& operator=(const FakeSerialDevices&) = delete;

    std::string ByIdFolder() const { return folder_ / "by-id"; }
    // The device file of a kernel name: "<folder>/dev/ttyACM0".
    std::string Device(const std::string& kernelName) const {
        return folder_ / ("dev/" + kernelName);
    }
    std::string StableName(const std::string& id) const { return ByIdFolder() + "/" + id; }

    // Plugs in an adapter; an empty id gives it no stable link (an on-board port).
    void Plug(const std::string& kernelName, const std::string& id, std::string description = {},
              std::string maker = {}, int vendorId = -1) {
        WriteTestFile(Device(kernelName), "");
        if (!id.empty()) {
            std::filesystem::create_symlink("../dev/" + kernelName, StableName(id));
        }
        std::lock_guard lock(list_->mutex);
        list_->devices.push_back(
            {Device(kernelName), std::move(description), std::move(maker), {}, vendorId, -1});
    }

    // Pulls it out: the file, its link and the entry go.
    void Pull(const std::string& kernelName) {
        const std::string device = Device(kernelName);
        std::error_code ec;
        std::vector<std::filesystem::path> links;
        for (const auto& entry : std::filesystem::directory_iterator(ByIdFolder(), ec)) {
            if (std::filesystem::weakly_canonical(entry.path(), ec) ==
                std::filesystem::weakly_canonical(device, ec))
                links.push_back(entry.path());
        }
        for (const auto& link : links)
            std::filesystem::remove(link, ec);
        std::filesystem::remove(device, ec);
        std::lock_guard lock(list_->mutex);
        std::erase_if(list_->devices, [&](const SerialDevice& d) { return d.path == device; });
    }

  private:
    struct List final : SerialDeviceList {
        mutable std::mutex mutex;
        std::vector<SerialDevice> devices;
        std::vector<SerialDevice> Devices() const override {
            std::lock_guard lock(mutex);
            return devices;
        }
    };
    TempFolder folder_;
    std::shared_ptr<List> list_;
};

}  // namespace vx::test
