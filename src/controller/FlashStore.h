// The controller's flash kept in a file between runs: exactly the flash's
// bytes, read at start (a missing file is an erased flash) and written
// atomically whenever a download has changed it. The file is the user's:
// nothing is written before the controller runs, and a file that is no
// controller flash is refused and left as it is.
//
// One controller at a time holds a flash, whatever name reaches it: the
// lock is taken on the file the name leads to (its symbolic links
// followed) and on the file itself (its device and inode, so a hard link
// reaches the same lock). A name that is a symbolic link stays one: its
// target is written.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "controller/InstanceLock.h"

namespace vx::controller {

class FlashStore {
  public:
    // Takes the file and reads it into `flash` (of the flash's size).
    // False with Error() when another controller holds it, or it is a
    // folder, cannot be read or is no flash of that size; nothing is
    // written then.
    bool Open(const std::string& path, std::vector<std::uint8_t>& flash);
    // Writes the flash when it differs from what the file holds; false with
    // Error() when it cannot be written (the file is then as it was) or the
    // store was never opened.
    bool Save(const std::vector<std::uint8_t>& flash);
    // Lets go of the file (a later Save writes nothing).
    void Close();

    // The name given; the file written (its links followed).
    const std::string& Path() const { return path_; }
    const std::string& Target() const { return target_; }
    const std::string& Error() const { return error_; }

  private:
    bool Fail(const std::string& text);
    bool LockInode();

    InstanceLock pathLock_;
    InstanceLock inodeLock_;
    std::string path_;
    std::string target_;
    std::string error_;
    std::vector<std::uint8_t> saved_;
    bool open_ = false;
};

// The flash file a controller uses when none is given: "controller.flash" in
// the machine-wide folder.
std::string DefaultFlashPath();

// Where a chain of symbolic links ends, made absolute (the end need not
// exist); the path itself where it is no link. Empty for a loop.
std::string FollowLinks(const std::string& path);

}  // namespace vx::controller
