#include "controller/ProgramHealth.h"

namespace vx::controller {

void ProgramHealth::Reset(Clock::time_point now) {
    lastTicks_.reset();
    lastTicksAt_ = now;
    lastScans_.reset();
    ticksAtScans_ = 0;
    lastClock_.reset();
    heldSince_.reset();
    hold_.reset();
    samples_.clear();
}

void ProgramHealth::Held(Clock::time_point now) {
    if (!heldSince_) heldSince_ = now;
}

std::optional<std::uint32_t> ProgramHealth::TakeHold() {
    auto hold = hold_;
    hold_.reset();
    return hold;
}

ProgramHealth::Verdict ProgramHealth::Look(const PanelState& p, Clock::time_point now, bool inRun) {
    // The board's wall clock ran on by seconds its tick did not take.
    std::optional<std::uint32_t> onBoard;
    if (lastClock_) {
        const std::uint32_t wall = p.milliseconds - lastClock_->first;
        const std::uint32_t ticked = p.ticks - lastClock_->second;
        if (wall > ticked && wall - ticked >= static_cast<std::uint32_t>(kHoldTold.count()))
            onBoard = (wall - ticked) / 1000;
    }
    lastClock_ = std::make_pair(p.milliseconds, p.ticks);
    if (onBoard && !heldSince_) {
        hold_ = onBoard;
        lastTicks_.reset();
        lastScans_.reset();
        samples_.clear();
    }
    if (heldSince_) {
        // The emulator runs again: its time while held counts for nothing,
        // and the program makes up the ticks it missed.
        const auto held = now - *heldSince_;
        if (held >= kHoldTold)
            hold_ = static_cast<std::uint32_t>(
                std::chrono::duration_cast<std::chrono::seconds>(held).count());
        heldSince_.reset();
        lastTicks_.reset();
        lastScans_.reset();
        samples_.clear();
    }
    // A request for the computer stops the program as a fault does.
    if (p.fault != 0 || p.hostRequest) return Verdict::Fault;
    // The processor stopped when neither its tick nor its scans move (after
    // a hold the emulator's own time may stand for a while, its scans not).
    if (!lastTicks_ || p.ticks != *lastTicks_ || !lastScans_ || p.scans != *lastScans_) {
        lastTicks_ = p.ticks;
        lastTicksAt_ = now;
    } else if (now - lastTicksAt_ >= kLockedUp) {
        return Verdict::LockedUp;
    }
    if (!lastScans_ || p.scans != *lastScans_) {
        lastScans_ = p.scans;
        ticksAtScans_ = p.ticks;
    } else if (inRun && p.ticks - ticksAtScans_ >= kTicksWithoutScan) {
        return Verdict::NoScans;
    }
    samples_.push_back({now, p.scans});
    while (samples_.size() > 2 && now - samples_[1].first >= std::chrono::milliseconds(1000))
        samples_.pop_front();
    return Verdict::Running;
}

double ProgramHealth::ScansPerSecond() const {
    if (samples_.size() < 2) return 0;
    const auto& [t0, n0] = samples_.front();
    const auto& [t1, n1] = samples_.back();
    const double seconds = std::chrono::duration<double>(t1 - t0).count();
    return seconds > 0 ? (n1 - n0) / seconds : 0;
}

}  // namespace vx::controller
