/*
 * Runs one boot-loader session on a BootChip. Begin restarts the chip, notes its erase and write
 * counters and sends the 0x7F sync. Feed hands over host bytes one at a time and collects the
 * answers. End compares the counters to report whether the flash changed.
 */
#include "controller/BootSession.h"

namespace vx::controller {

std::vector<std::uint8_t> BootSession::Begin() {
    chip_.Boot();
    erased_ = chip_.UnitsErased();
    written_ = chip_.BlocksWritten();
    active_ = true;
    bool went = false;
    const std::uint8_t sync = 0x7F;
    return Feed(&sync, 1, went);
}

std::vector<std::uint8_t> BootSession::Feed(const std::uint8_t* bytes, std::size_t count,
                                            bool& went) {
    std::vector<std::uint8_t> out;
    went = false;
    for (std::size_t i = 0; i < count && active_; ++i) {
        chip_.Receive(bytes[i]);
        const std::vector<std::uint8_t> answer = chip_.TakeOutput();
        out.insert(out.end(), answer.begin(), answer.end());
        if (chip_.Mode() == ChipMode::Running) went = true;
        // Stops at the byte that started the program, so later bytes never reach the boot loader.
        if (went) break;
    }
    return out;
}

bool BootSession::End() {
    active_ = false;
    return chip_.UnitsErased() != erased_ || chip_.BlocksWritten() != written_;
}

}  // namespace vx::controller
