/*
 * Opens, locks and saves the flash file. Open resolves the name's links to a target, locks that
 * path and then its device and inode, and reads the file, or fills the flash with erased bytes
 * when it is missing. saved_ holds the bytes last known to be in the file, so Save writes only on
 * a change. Fail and Close release both locks, so a failed Open holds nothing.
 */
#include "controller/FlashStore.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "controller/BoardRecord.h"
#include "platform/FileIo.h"
#include "platform/SystemFolders.h"

namespace vx::controller {
namespace {

constexpr std::uint32_t kFlashBase = 0x08000000;
// As many links as the kernel follows for one name.
constexpr int kMostLinks = 40;

}  // namespace

std::string FollowLinks(const std::string& path) {
    namespace fs = std::filesystem;
    // A relative link target is taken from the link's own folder: a link /a/f to ../b leads to
    // /a/../b.
    fs::path p = AbsolutePath(path);
    for (int i = 0; i < kMostLinks; ++i) {
        std::error_code error;
        // A path that does not exist reads as no link here, so a missing end of the chain is
        // returned as it is.
        if (!fs::is_symlink(fs::symlink_status(p, error))) return AbsolutePath(p.string());
        const fs::path to = fs::read_symlink(p, error);
        if (error) return p.string();
        p = to.is_absolute() ? to : p.parent_path() / to;
    }
    // The last hop allowed still landed on a link: treated as a loop.
    return {};
}

bool FlashStore::Fail(const std::string& text) {
    error_ = text;
    Close();
    return false;
}

bool FlashStore::LockInode() {
    struct stat st {};
    // With no file there is no inode to lock yet; Save takes that lock once the file has been
    // written.
    if (stat(target_.c_str(), &st) != 0) return true;  // not made yet
    return inodeLock_.Acquire("flash inode",
                              std::to_string(st.st_dev) + ":" + std::to_string(st.st_ino));
}

bool FlashStore::Open(const std::string& path, std::vector<std::uint8_t>& flash) {
    Close();
    path_ = path;
    error_.clear();
    target_ = FollowLinks(path);
    if (target_.empty()) return Fail(path + " is a loop of symbolic links");
    const std::string busy = "another vxController uses the flash file " + path;
    if (!pathLock_.Acquire("flash", target_) || !LockInode()) return Fail(busy);

    struct stat st {};
    if (stat(target_.c_str(), &st) != 0) {
        if (errno != ENOENT)
            return Fail("cannot reach the flash file " + path + ": " + std::strerror(errno));
        // No file yet: an erased flash, written at the first download into
        // a folder that is there.
        struct stat folder {};
        const std::string parent = std::filesystem::path(target_).parent_path().string();
        if (stat(parent.c_str(), &folder) != 0 || !S_ISDIR(folder.st_mode))
            return Fail("the folder of the flash file " + path + " does not exist");
        // saved_ equal to the erased flash means a flash nobody changes is never written, so a
        // missing file stays missing.
        std::fill(flash.begin(), flash.end(), 0xFF);
        saved_ = flash;
        open_ = true;
        return true;
    }
    if (S_ISDIR(st.st_mode)) return Fail(path + " is a folder, not a flash file");
    if (!S_ISREG(st.st_mode)) return Fail(path + " is no file a flash can be kept in");
    if (access(target_.c_str(), R_OK | W_OK) != 0)
        return Fail("cannot use the flash file " + path + ": " + std::strerror(errno));
    const auto bytes = ReadWholeFile(target_);
    if (!bytes) return Fail("cannot read the flash file " + path);
    if (bytes->size() != flash.size()) {
        const std::vector<std::uint8_t> content(bytes->begin(), bytes->end());
        if (FindBoardRecord(content, kFlashBase))
            return Fail(path +
                        " is a compiled program, not a controller flash: put it in "
                        "with --image " +
                        path);
        return Fail(path + " is no controller flash: it holds " + std::to_string(bytes->size()) +
                    " bytes, the flash " + std::to_string(flash.size()));
    }
    flash.assign(bytes->begin(), bytes->end());
    saved_ = flash;
    open_ = true;
    return true;
}

bool FlashStore::Save(const std::vector<std::uint8_t>& flash) {
    if (!open_) {
        error_ = "no flash file is open";
        return false;
    }
    // An unchanged flash returns true without touching the file.
    if (flash == saved_) return true;
    // The target, so that a name that is a link stays one; the new file
    // takes the old one's place beside it.
    const IoResult written = WriteFileAtomically(
        target_, std::string_view(reinterpret_cast<const char*>(flash.data()), flash.size()));
    if (!written) {
        error_ = "cannot write the flash file " + path_ + ": " + written.error;
        return false;
    }
    saved_ = flash;
    // The file is a new one now: its hard links, if any, reach the old.
    inodeLock_.Release();
    LockInode();
    return true;
}

void FlashStore::Close() {
    open_ = false;
    saved_.clear();
    pathLock_.Release();
    inodeLock_.Release();
}

std::string DefaultFlashPath() {
    return JoinPath(WindowsDirectory(), "controller.flash");
}

}  // namespace vx::controller
