// The controller's flash kept in a file between runs: exactly the flash's
// bytes, read at start (a missing file is an erased flash) and written
// atomically whenever a download has changed it. One controller at a time
// holds the file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "controller/InstanceLock.h"

namespace vx::controller {

class FlashStore {
  public:
    // Takes the file and reads it into `flash` (of the flash's size).
    // False with Error() when another controller holds it, or the file
    // cannot be read or is no flash of that size.
    bool Open(const std::string& path, std::vector<std::uint8_t>& flash);
    // Writes the flash when it differs from what the file holds; false with
    // Error() when it cannot be written (the file is then as it was).
    bool Save(const std::vector<std::uint8_t>& flash);

    const std::string& Path() const { return path_; }
    const std::string& Error() const { return error_; }

  private:
    InstanceLock lock_;
    std::string path_;
    std::string error_;
    std::vector<std::uint8_t> saved_;
};

// The flash file a controller uses when none is given: "controller.flash" in
// the machine-wide folder.
std::string DefaultFlashPath();

}  // namespace vx::controller
