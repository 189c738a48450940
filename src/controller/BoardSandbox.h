// What a program on the emulated board may have of the computer: the time,
// nothing else. The images downloaded into the virtual controller may come
// from anyone, and the run-time asks the emulator for the wall clock by
// semihosting (a "bkpt 0xAB"), through which a program could otherwise ask
// for a host shell command, the host's files or its environment.
//
// So qemu is started with semihosting whose file and system calls go to the
// GDB client (the board itself, always connected to the stub) as File-I/O
// requests, which the board notes and never performs, leaving the board
// stopped; with a fixed command line; under a seccomp filter that ends qemu
// should it ever try to start a process; with an environment of its own and
// the board's folder as its working directory.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace vx::controller {

// qemu's arguments for semihosting: the clock calls answered by qemu, every
// call that would reach a file, the console or a command sent to the client.
std::vector<std::string> SemihostingArguments();
// The seccomp filter (no processes started, no privileges, no scheduling
// changes, no obsolete calls).
std::vector<std::string> SandboxArguments();
// qemu's whole environment ("NAME=value"): none of the user's variables.
std::vector<std::string> SandboxEnvironment();

// The call of a GDB File-I/O request ("Fsystem,0800...": "system"); nothing
// for any other packet.
std::optional<std::string> FileIoCall(const std::string& packet);

}  // namespace vx::controller
