// The headless controller's commands, one a line on standard input, each
// answered with one line:
//
//   X<n> 1 | X<n> 0   sets input X<n> (n octal): answered with the same line
//   get <device>      "<device> <value>", for X, Y, M, S, T, C (0 or 1) and D
//                     (a signed word): "get D5" is answered "D5 10"
//   state             the state line ("state run" ...)
//   stop | run        moves the RUN/STOP switch: the new state line
//   scan              one scan in STOP: "scan"
//
// Anything else is answered with a line that starts "error" and says why.
// One line in, one line out: what an answer echoes of the command is cut to
// 80 characters, and a control byte in it is shown as \xNN.
#pragma once

#include <cstddef>
#include <istream>
#include <optional>
#include <string>

#include "controller/BoardRecord.h"
#include "controller/ControllerStatus.h"

namespace vx::controller {

// What the commands ask of a controller (VirtualController, or a test's).
class ControllerCommands {
  public:
    virtual ~ControllerCommands() = default;
    virtual ControllerStatus Status() = 0;
    virtual std::optional<std::string> SetInput(int index, bool on) = 0;
    virtual std::optional<std::string> Read(BoardDevice device, int index, int& value) = 0;
    virtual ControllerStatus SetRunSwitch(bool run) = 0;
    virtual std::optional<std::string> Step() = 0;
};

// Carries out one line; its answer (without the line's end).
std::string HeadlessAnswer(const std::string& line, ControllerCommands& controller);

// The longest echo of a command in an answer.
inline constexpr std::size_t kEchoLimit = 80;
// Text of the user's for an answer: control bytes (and DEL) as \xNN, cut
// to `limit` characters with "..." where it was longer.
std::string Echo(const std::string& text, std::size_t limit = kEchoLimit);

// Reads one command line (up to a line feed, a CR before it dropped),
// keeping at most `keep` bytes of it: a line of megabytes costs no memory.
// False at the end of the input.
bool ReadCommandLine(std::istream& in, std::string& line, std::size_t keep = 4096);

}  // namespace vx::controller
