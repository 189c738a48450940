// The controller's judgement of the program on the board, from the looks it
// takes at the panel: a fault, a processor that stopped (its tick stands
// still), a program that stopped scanning, or a program that runs, with its
// scans per second. An emulator held from outside (its process stopped by
// a signal, a debugger) is not the program's fault: the time it stands is
// not counted against it, and a hold of some seconds is told once the
// emulator runs again. A hold is seen from outside (the emulator's process
// found stopped, a read it held) or on the board itself: its wall-clock
// milliseconds went on while its own tick, which counts the instructions
// the emulator ran, stood still.
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <optional>
#include <utility>

#include "controller/BoardRun.h"

namespace vx::controller {

class ProgramHealth {
  public:
    using Clock = std::chrono::steady_clock;
    enum class Verdict { Running, Fault, LockedUp, NoScans };

    // Neither the board's tick nor its scans have moved for this long: the
    // processor stopped.
    static constexpr std::chrono::milliseconds kLockedUp{3000};
    // Ticks taken without a scan ending: the program stopped scanning.
    static constexpr std::uint32_t kTicksWithoutScan = 1000;
    // A hold at least this long is told.
    static constexpr std::chrono::milliseconds kHoldTold{3000};

    // A program has started: nothing seen of it yet.
    void Reset(Clock::time_point now);
    // A look at the panel of a running emulator; `inRun`: the switch is at
    // RUN (in STOP the program takes ticks without scanning).
    Verdict Look(const PanelState& panel, Clock::time_point now, bool inRun);
    // A look found the emulator held: nothing could be read.
    void Held(Clock::time_point now);
    bool IsHeld() const { return heldSince_.has_value(); }
    // How long the emulator was held, in whole seconds, once it runs again
    // after a hold of kHoldTold or more; told once.
    std::optional<std::uint32_t> TakeHold();

    // Over the last second of looks; 0 before two looks.
    double ScansPerSecond() const;

  private:
    std::optional<std::uint32_t> lastTicks_;
    // The wall clock and the tick at the last look, for holds seen on the board.
    std::optional<std::pair<std::uint32_t, std::uint32_t>> lastClock_;
    Clock::time_point lastTicksAt_;
    std::optional<std::uint32_t> lastScans_;
    std::uint32_t ticksAtScans_ = 0;
    std::optional<Clock::time_point> heldSince_;
    std::optional<std::uint32_t> hold_;
    std::deque<std::pair<Clock::time_point, std::uint32_t>> samples_;
};

}  // namespace vx::controller
