// The chip's boot loader as the controller runs it on its line: called by
// the host, fed the host's bytes, ended by Go or by the host letting go of
// the port; and whether the session changed the flash.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "controller/BootChip.h"

namespace vx::controller {

class BootSession {
  public:
    BootSession() : chip_(ChipProfile::F10x()) {}

    BootChip& Chip() { return chip_; }
    const BootChip& Chip() const { return chip_; }
    bool Active() const { return active_; }

    // The host's call (its 0x7F): the chip's answer.
    std::vector<std::uint8_t> Begin();
    // The host's bytes: the chip's answers. `went` is set once the host's Go
    // has ended the session (the bytes after it are the program's).
    std::vector<std::uint8_t> Feed(const std::uint8_t* bytes, std::size_t count, bool& went);
    // Ends the session; whether it erased or wrote the flash.
    bool End();

  private:
    BootChip chip_;
    bool active_ = false;
    int erased_ = 0;
    int written_ = 0;
};

}  // namespace vx::controller
