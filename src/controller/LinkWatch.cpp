/*
 * Holds back a 0x7F that comes alone on a quiet line. Tick declares the boot-loader call once
 * kQuiet passes with nothing after it. Any bytes that come first release the held 0x7F to the
 * program ahead of them.
 */
#include "controller/LinkWatch.h"

namespace vx::controller {

namespace {
constexpr std::uint8_t kSync = 0x7F;
}

LinkWatch::Step LinkWatch::Bytes(const std::uint8_t* bytes, std::size_t count,
                                 Clock::time_point now) {
    Step step;
    if (count == 0) return step;
    // Checked before the lone-byte case, so a second lone 0x7F right after a held one goes to the
    // program along with it.
    if (held_) {
        step.forward.push_back(kSync);
        held_.reset();
    } else if (count == 1 && bytes[0] == kSync && (!last_ || now - *last_ >= kQuiet)) {
        held_ = now;
        last_ = now;
        return step;
    }
    step.forward.insert(step.forward.end(), bytes, bytes + count);
    last_ = now;
    return step;
}

LinkWatch::Step LinkWatch::Tick(Clock::time_point now) {
    Step step;
    if (held_ && now - *held_ >= kQuiet) {
        held_.reset();
        step.bootLoader = true;
    }
    return step;
}

std::optional<LinkWatch::Clock::time_point> LinkWatch::Due() const {
    if (!held_) return std::nullopt;
    return *held_ + kQuiet;
}

void LinkWatch::Reset() {
    last_.reset();
    held_.reset();
}

}  // namespace vx::controller
