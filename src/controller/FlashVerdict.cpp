#include "controller/FlashVerdict.h"

#include <algorithm>

#include "controller/FdIo.h"

namespace vx::controller {
namespace {

// The write unit of a download.
constexpr std::size_t kBlock = 256;

bool AllErased(const std::vector<std::uint8_t>& bytes, std::size_t from, std::size_t to) {
    return std::all_of(bytes.begin() + static_cast<std::ptrdiff_t>(from),
                       bytes.begin() + static_cast<std::ptrdiff_t>(to),
                       [](std::uint8_t b) { return b == 0xFF; });
}

ControllerStatus Stopped(StopCause cause, std::uint32_t first = 0, std::uint32_t second = 0) {
    ControllerStatus s;
    s.state = ControllerState::Stopped;
    s.cause = cause;
    s.first = first;
    s.second = second;
    return s;
}

// A download broken off before it reached the record lies in this span.
constexpr std::size_t kRecordSpan = 1024;

// Whether a program without a board record was written whole. A host that
// started it with Go had finished; so had one that wrote past where our
// record lies, or whose program's reset handler (the vector table's second
// word) lies in what it wrote: a download of our run-time broken off before
// its record leaves the code that vector points to unwritten, while a
// foreign program of any size, written whole, holds it.
bool WholeWithoutRecord(const BootChip& chip, FlashSource source) {
    if (source != FlashSource::Downloaded) return true;
    const std::vector<std::uint8_t>& flash = chip.Flash();
    const std::size_t written = chip.FirstUnwritten(0, flash.size());
    if (written >= kRecordSpan) return true;
    if (written < 8) return false;
    const std::uint32_t reset = Le32(flash.data() + 4) & ~1u;
    return reset >= kFlashBase && reset - kFlashBase < written;
}

}  // namespace

std::size_t ErasedTail(const std::vector<std::uint8_t>& flash, std::size_t size) {
    // A download broken off leaves the blocks it did not reach erased; a
    // whole program never ends in a block of erased bytes.
    std::size_t block = size / kBlock * kBlock;
    if (!AllErased(flash, block, size)) return size;
    while (block >= kBlock && AllErased(flash, block - kBlock, block))
        block -= kBlock;
    return block == size / kBlock * kBlock ? size : block;
}

FlashVerdict JudgeFlash(const BootChip& chip, FlashSource source) {
    const std::vector<std::uint8_t>& flash = chip.Flash();
    FlashVerdict v;
    if (AllErased(flash, 0, flash.size())) return v;  // Empty
    v.record = FindBoardRecord(flash, kFlashBase);
    if (!v.record) {
        if (!WholeWithoutRecord(chip, source))
            v.status = Stopped(StopCause::BrokenOff,
                               static_cast<std::uint32_t>(chip.FirstUnwritten(0, flash.size())));
        else
            v.status = Stopped(StopCause::NotThisRuntime);
        return v;
    }
    const std::size_t size = v.record->ImageSize(kFlashBase);
    const std::size_t written = std::min(chip.FirstUnwritten(0, size), ErasedTail(flash, size));
    if (written < size) {
        v.status = Stopped(StopCause::BrokenOff, static_cast<std::uint32_t>(written),
                           static_cast<std::uint32_t>(size));
        return v;
    }
    v.status.state = ControllerState::Run;
    return v;
}

}  // namespace vx::controller
