// What the flash holds, judged as the controller starts what it holds: no
// program, a program this tool's run-time did not build, a download broken
// off half-way, or a program of this run-time to run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "controller/BoardRecord.h"
#include "controller/BootChip.h"
#include "controller/ControllerStatus.h"

namespace vx::controller {

inline constexpr std::uint32_t kFlashBase = 0x08000000;

struct FlashVerdict {
    // Empty, Stopped with its cause, or Run for a program that can run.
    ControllerStatus status;
    std::optional<BoardRecord> record;  // found in the flash
    bool Runnable() const { return status.state == ControllerState::Run; }
};

// How the flash came to be as it is.
enum class FlashSource {
    Kept,        // as the controller started, or after a session that changed nothing
    Downloaded,  // a boot-loader session changed it and the host let go of the port
    Went,        // a session changed it and the host started the program (Go)
};

// What was not written after a download may be a download broken off.
FlashVerdict JudgeFlash(const BootChip& chip, FlashSource source);

// Where the program's erased tail starts within its first `size` bytes: the
// first whole write block from which everything up to `size` is erased;
// `size` where there is none.
std::size_t ErasedTail(const std::vector<std::uint8_t>& flash, std::size_t size);

}  // namespace vx::controller
