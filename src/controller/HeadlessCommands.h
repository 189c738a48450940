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
#pragma once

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

}  // namespace vx::controller
