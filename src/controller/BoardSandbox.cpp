#include "controller/BoardSandbox.h"

namespace vx::controller {

// With target=gdb, qemu 7.2 does not do a program's file and system calls
// itself: it stops the board and sends them to the GDB client as File-I/O
// requests ("F" packets), and the board stays stopped until the client
// answers, which ours never does. What each call of qemu's ARM semihosting
// set then reaches:
//
// - SYS_OPEN (0x01): ":tt" gives a handle on the client's console, whose
//   every use below is a request; ":semihosting-features" gives qemu's own
//   feature bytes; any other name is an "open" request.
// - SYS_CLOSE, SYS_WRITE, SYS_READ, SYS_ISTTY, SYS_SEEK, SYS_FLEN (0x02,
//   0x05, 0x06, 0x09, 0x0A, 0x0C) on such a handle, SYS_WRITEC, SYS_WRITE0
//   and SYS_READC (0x03, 0x04, 0x07, the console): requests. Any other
//   handle is refused inside qemu.
// - SYS_REMOVE (0x0E), SYS_RENAME (0x0F), SYS_SYSTEM (0x12): requests.
// - Left to qemu, and none of them gives anything of the computer:
//   SYS_CLOCK, SYS_TIME, SYS_ELAPSED and SYS_TICKFREQ (0x10, 0x11, 0x30,
//   0x31): the time, which the run-time's wall clock needs. SYS_ISERROR and
//   SYS_ERRNO (0x08, 0x13): the program's own values. SYS_HEAPINFO (0x16):
//   the board's own RAM. SYS_GET_CMDLINE (0x15): the fixed text below (by
//   default qemu would hand out the image's path, in the user's folders).
//   SYS_TMPNAM (0x0D): a name, no file: "/tmp/qemu-" with qemu's process
//   number (the folder fixed by the environment below). SYS_EXIT and
//   SYS_EXIT_EXTENDED (0x18, 0x20): qemu ends, which the controller sees as
//   its emulator ending. (SYS_SYNCCACHE, 0x19, is AArch64's only.)
std::vector<std::string> SemihostingArguments() {
    return {"-semihosting-config", "enable=on,target=gdb,arg=vxController"};
}

// A second wall should qemu itself ever be led astray: starting a process
// (the way to a host command) then kills it.
std::vector<std::string> SandboxArguments() {
    return {"-sandbox", "on,obsolete=deny,elevateprivileges=deny,spawn=deny,resourcecontrol=deny"};
}

// qemu needs no variable: it is started by its full path, and the folder of
// temporary names falls back to /tmp without TMPDIR.
std::vector<std::string> SandboxEnvironment() {
    return {};
}

std::optional<std::string> FileIoCall(const std::string& packet) {
    if (packet.size() < 2 || packet[0] != 'F') return std::nullopt;
    std::string call;
    for (std::size_t i = 1; i < packet.size() && packet[i] != ','; ++i) {
        const char c = packet[i];
        if (c < 'a' || c > 'z' || call.size() >= 16) return std::nullopt;
        call += c;
    }
    if (call.empty()) return std::nullopt;
    return call;
}

}  // namespace vx::controller
