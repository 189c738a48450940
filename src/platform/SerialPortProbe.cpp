/*
 * Gathers what the system can tell about a serial device that failed to open, to fill a
 * PortOpenError. DescribePortOpenFailure() sorts the error number into a kind and adds the facts
 * that kind needs. A permission error gets the device's group, a missing device the present
 * devices, and a busy one its holding process. The holder is sought first among the lines of
 * /proc/locks, then among the open descriptors of the processes under /proc.
 */
#include "platform/SerialPortProbe.h"

#include <dirent.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/SerialPortNames.h"

namespace vx {
namespace {

std::string GroupName(gid_t gid) {
    std::vector<char> buffer(4096);
    group entry{};
    group* found = nullptr;
    // When the lookup fails or finds no entry, the group's number is shown instead of a name.
    if (::getgrgid_r(gid, &entry, buffer.data(), buffer.size(), &found) == 0 && found)
        return found->gr_name;
    return std::to_string(gid);  // a group the database does not name
}

std::string DeviceGroup(const std::string& device) {
    struct stat st {};
    if (::stat(device.c_str(), &st) != 0) return {};
    return GroupName(st.st_gid);
}

// The serial devices there are, as the user reads them: the device file and
// its model.
std::vector<std::string> PresentDevices() {
    std::vector<std::string> present;
    for (const SerialDeviceChoice& choice : MachineSerialChoices()) {
        // E.g. "/dev/ttyACM0 (STM32 Virtual ComPort)", or the bare device file when the model is
        // unknown, in the order SerialDeviceChoices() gives.
        present.push_back(choice.device + (choice.model.empty() ? "" : " (" + choice.model + ")"));
    }
    return present;
}

bool IsNumber(const char* text) {
    if (*text == '\0') return false;
    for (; *text; ++text) {
        if (*text < '0' || *text > '9') return false;
    }
    return true;
}

// The process holding a flock() on the file, by its file system and inode
// (the lines of /proc/locks: "1: FLOCK  ADVISORY  WRITE 1234 00:05:87 0 EOF").
pid_t FlockHolder(const struct stat& st) {
    std::ifstream locks("/proc/locks");
    char wanted[64];
    // Major and minor of the file system are printed as two hex digits each and the inode in
    // decimal; the pid is taken from the word just before the match.
    std::snprintf(wanted, sizeof wanted, "%02x:%02x:%llu", major(st.st_dev), minor(st.st_dev),
                  static_cast<unsigned long long>(st.st_ino));
    std::string line;
    while (std::getline(locks, line)) {
        if (line.find("->") != std::string::npos) continue;  // a waiter, not the holder
        std::istringstream words(line);
        std::string word;
        std::string before;
        while (words >> word) {
            if (word == wanted) {
                const long pid = std::strtol(before.c_str(), nullptr, 10);
                // A pid word that does not parse ends this line only; later lines are still
                // searched.
                if (pid > 0) return static_cast<pid_t>(pid);
                break;
            }
            before = word;
        }
    }
    return 0;
}

bool SameFile(const std::string& path, const struct stat& st) {
    struct stat other {};
    // stat() on /proc/<pid>/fd/<n> follows the descriptor's link to the opened file, which is then
    // compared by file system, inode and device number.
    return ::stat(path.c_str(), &other) == 0 && other.st_dev == st.st_dev &&
           other.st_ino == st.st_ino && other.st_rdev == st.st_rdev;
}

// The processes that have the file open, found through their descriptors.
std::vector<pid_t> OpenHolders(const struct stat& st) {
    std::vector<pid_t> holders;
    DIR* processes = ::opendir("/proc");
    if (!processes) return holders;
    while (const dirent* process = ::readdir(processes)) {
        // Skips entries such as "self" that name no process.
        if (!IsNumber(process->d_name)) continue;
        const std::string fdFolder = std::string("/proc/") + process->d_name + "/fd";
        DIR* fds = ::opendir(fdFolder.c_str());
        if (!fds) continue;  // another user's process, or ended meanwhile
        bool holds = false;
        while (const dirent* fd = ::readdir(fds)) {
            if (!IsNumber(fd->d_name)) continue;
            if (SameFile(fdFolder + "/" + fd->d_name, st)) {
                holds = true;
                break;
            }
        }
        ::closedir(fds);
        // This process is listed too when it has the file open; PortHolderProcess() sorts that
        // out.
        if (holds) holders.push_back(static_cast<pid_t>(std::atoi(process->d_name)));
    }
    ::closedir(processes);
    return holders;
}

}  // namespace

PortFileType PortFileTypeOf(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return PortFileType::Unknown;
    if (S_ISREG(st.st_mode)) return PortFileType::PlainFile;
    if (S_ISDIR(st.st_mode)) return PortFileType::Folder;
    if (S_ISCHR(st.st_mode)) return PortFileType::CharacterDevice;
    if (S_ISBLK(st.st_mode)) return PortFileType::BlockDevice;
    if (S_ISSOCK(st.st_mode)) return PortFileType::Socket;
    if (S_ISFIFO(st.st_mode)) return PortFileType::Pipe;
    return PortFileType::Unknown;
}

std::string ProcessName(pid_t pid) {
    if (pid <= 0) return {};
    std::ifstream comm("/proc/" + std::to_string(pid) + "/comm");
    std::string name;
    std::getline(comm, name);
    return name;
}

pid_t PortHolderProcess(const std::string& device) {
    struct stat st {};
    if (::stat(device.c_str(), &st) != 0) return 0;
    const pid_t self = ::getpid();
    // A flock() held by this process is passed over here so that another opener can be named
    // first.
    if (const pid_t locker = FlockHolder(st); locker > 0 && locker != self) return locker;
    const std::vector<pid_t> holders = OpenHolders(st);
    for (pid_t pid : holders) {
        if (pid != self) return pid;
    }
    if (!holders.empty()) return self;
    // Last, the flock holder as found, even if it is this process; 0 when /proc shows nothing.
    return FlockHolder(st);
}

PortOpenError DescribeHeldPort(const std::string& device, pid_t lockHolder) {
    PortOpenError failure;
    failure.kind = PortOpenKind::Busy;
    failure.device = device;
    failure.error = EBUSY;
    // A living lock file's process is named as is; 0 sends the search to the kernel's view.
    failure.holderPid = lockHolder > 0 ? lockHolder : PortHolderProcess(device);
    failure.holderName = ProcessName(failure.holderPid);
    return failure;
}

PortOpenError DescribeNoTerminal(const std::string& device) {
    PortOpenError failure;
    failure.kind = PortOpenKind::NotSerial;
    failure.device = device;
    failure.error = ENOTTY;
    failure.what = PortFileTypeOf(device);
    return failure;
}

PortOpenError DescribePortOpenFailure(const std::string& device, int error) {
    const PortOpenKind kind = ClassifyOpenErrno(error);
    if (kind == PortOpenKind::Busy) return DescribeHeldPort(device, 0);
    if (kind == PortOpenKind::NotSerial) {
        PortOpenError failure = DescribeNoTerminal(device);
        // The open's own errno replaces the ENOTTY that DescribeNoTerminal() sets.
        failure.error = error;
        return failure;
    }
    PortOpenError failure;
    // An error the classification maps to None is still reported, as Other.
    failure.kind = kind == PortOpenKind::None ? PortOpenKind::Other : kind;
    failure.device = device;
    failure.error = error;
    if (kind == PortOpenKind::NoPermission) failure.group = DeviceGroup(device);
    if (kind == PortOpenKind::Missing) failure.present = PresentDevices();
    return failure;
}

}  // namespace vx
