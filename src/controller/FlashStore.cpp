#include "controller/FlashStore.h"

#include "platform/FileIo.h"
#include "platform/SystemFolders.h"

namespace vx::controller {

bool FlashStore::Open(const std::string& path, std::vector<std::uint8_t>& flash) {
    path_ = path;
    error_.clear();
    if (!lock_.Acquire("flash", path)) {
        error_ = "another vxController uses the flash file " + path;
        return false;
    }
    if (FileExists(path)) {
        const auto bytes = ReadWholeFile(path);
        if (!bytes) {
            error_ = "cannot read the flash file " + path;
            return false;
        }
        if (bytes->size() != flash.size()) {
            error_ = path + " is no controller flash: it holds " + std::to_string(bytes->size()) +
                     " bytes, the flash " + std::to_string(flash.size());
            return false;
        }
        flash.assign(bytes->begin(), bytes->end());
    } else {
        std::fill(flash.begin(), flash.end(), 0xFF);
    }
    saved_ = flash;
    return true;
}

bool FlashStore::Save(const std::vector<std::uint8_t>& flash) {
    if (flash == saved_) return true;
    const IoResult written = WriteFileAtomically(
        path_, std::string_view(reinterpret_cast<const char*>(flash.data()), flash.size()));
    if (!written) {
        error_ = "cannot write the flash file " + path_ + ": " + written.error;
        return false;
    }
    saved_ = flash;
    return true;
}

std::string DefaultFlashPath() {
    return JoinPath(WindowsDirectory(), "controller.flash");
}

}  // namespace vx::controller
