/*
 * Simulates a chip's clock controller for the run-time running on the host, reached through
 * RuntimeHostRead and RuntimeHostWrite via one shared static model. Each access advances
 * oscillator settling by one step, so ready bits and the switch status appear only after a set
 * number of reads or writes. Writes to the three clock registers are filtered: in-use oscillators
 * stay on, PLL settings stay locked while it runs, and the prefetch setting stays locked at speed.
 * Check then records breaches of speed and wait-state limits for the test to read. Other
 * addresses, and every address when the board is not f1, go to a plain map.
 */
#include "runtime/ClockModel.h"

#include <algorithm>

namespace vx::test {
namespace {

constexpr unsigned int kCpuid = 0xE000ED00u;

constexpr unsigned int kHsiOn = 1u << 0, kHsiReady = 1u << 1, kHseOn = 1u << 16,
                       kHseReady = 1u << 17, kPllOn = 1u << 24, kPllReady = 1u << 25;
constexpr unsigned int kReadyBits = kHsiReady | kHseReady | kPllReady;
constexpr unsigned int kPllSourceHse = 1u << 16, kPllHalfCrystal = 1u << 17;
// These are the PLL source, the crystal halving and the 4-bit multiplier field at bits 18..21, all
// of which are locked while the PLL is active.
constexpr unsigned int kPllSettings = kPllSourceHse | kPllHalfCrystal | 0xFu << 18;
constexpr unsigned int kPrefetch = 1u << 4, kPrefetchStatus = 1u << 5;

constexpr unsigned int kMHz = 1000000u;
constexpr unsigned int kHsiHz = 8 * kMHz, kCrystalHz = 8 * kMHz;

// Accesses an oscillator takes to come up or to stop (the PLL stops later
// than a running crystal is found ready).
constexpr int kHsiSteps = 2, kCrystalSteps = 8, kPllSteps = 6, kPllStopSteps = 10;

// Worked example: switching HSI on counts 1 and then 2, becoming ready on the second Step; if the
// wanted state already matches, the count resets, so a half-finished change starts again.
void Settle(bool running, int steps, bool& ready, int& count) {
    if (running == ready) {
        count = 0;
    } else if (++count >= steps) {
        ready = running;
        count = 0;
    }
}

std::string Mhz(unsigned int hz) {
    // For example, 72000000 gives "72.0 MHz" and 36500000 gives "36.5 MHz".
    return std::to_string(hz / kMHz) + "." + std::to_string(hz % kMHz / 100000u) + " MHz";
}

}  // namespace

ClockModel::ClockModel(ClockBoard board) : board_(board) {
    Enter(kHsiOn, 0u, kPrefetch);
}

// Oscillators that are on start out ready, the crystal only if the board has one; ready bits and
// the SWS field (bits 2..3) are stripped from the values given. hsi_ and hse_ are set before pll_
// because SourceReady reads them.
void ClockModel::Enter(unsigned int cr, unsigned int cfgr, unsigned int acr) {
    cr_ = cr & ~kReadyBits;
    cfgr_ = cfgr & ~(3u << 2);
    acr_ = acr & ~kPrefetchStatus;
    hsi_ = {(cr & kHsiOn) != 0, 0};
    hse_ = {(cr & kHseOn) != 0 && board_.crystal, 0};
    pll_ = {(cr & kPllOn) != 0 && SourceReady(cfgr & kPllSourceHse ? 1u : 0u), 0};
    sws_ = Sw();
    violations_.clear();
    Check();
}

bool ClockModel::SourceReady(unsigned int source) const {
    switch (source) {
        case 0:
            return hsi_.ready;
        case 1:
            return hse_.ready;
        case 2:
            return pll_.ready;
        default:
            return false;
    }
}

bool ClockModel::PllActive() const {
    return (cr_ & kPllOn) != 0 || pll_.ready;
}

unsigned int ClockModel::PllHz() const {
    // The field plus 2, capped at 16: a field of 7 gives x9, so an 8 MHz crystal makes 72 MHz; HSI
    // feeds the PLL halved, at 4 MHz.
    const unsigned int multiplier = std::min((cfgr_ >> 18 & 15u) + 2u, 16u);
    const unsigned int source =
        cfgr_ & kPllSourceHse ? kCrystalHz / (cfgr_ & kPllHalfCrystal ? 2u : 1u) : kHsiHz / 2u;
    return source * multiplier;
}

unsigned int ClockModel::SystemHz() const {
    return sws_ == 2u ? PllHz() : sws_ == 1u ? kCrystalHz : kHsiHz;
}

unsigned int ClockModel::CoreHz() const {
    const unsigned int code = cfgr_ >> 4 & 15u;
    static const unsigned int dividers[8] = {2, 4, 8, 16, 64, 128, 256, 512};
    // Codes 0..7 leave the core undivided; codes 8..15 divide by 2 up to 512, so code 8 halves it.
    return SystemHz() / (code < 8u ? 1u : dividers[code - 8u]);
}

unsigned int ClockModel::Apb1Hz() const {
    const unsigned int code = cfgr_ >> 8 & 7u;
    // Codes below 4 do not divide; 4..7 divide by 2, 4, 8 and 16, so a 72 MHz core with code 4
    // gives 36 MHz.
    return CoreHz() / (code < 4u ? 1u : 1u << (code - 3u));
}

unsigned int ClockModel::Apb2Hz() const {
    const unsigned int code = cfgr_ >> 11 & 7u;
    return CoreHz() / (code < 4u ? 1u : 1u << (code - 3u));
}

unsigned int ClockModel::AdcHz() const {
    // Divides by 2, 4, 6 or 8: with 72 MHz on APB2 and field 2, that is 72 / 6 = 12 MHz.
    return Apb2Hz() / (2u * ((cfgr_ >> 14 & 3u) + 1u));
}

void ClockModel::Step() {
    if (!board_.f1) return;
    Settle((cr_ & kHsiOn) != 0, kHsiSteps, hsi_.ready, hsi_.count);
    Settle((cr_ & kHseOn) != 0 && board_.crystal, kCrystalSteps, hse_.ready, hse_.count);
    // The PLL locks only when it is switched on, its source is ready, and either it is already
    // ready or the board lets it lock; stopping takes kPllStopSteps.
    const bool pllRuns = (cr_ & kPllOn) != 0 && SourceReady(cfgr_ & kPllSourceHse ? 1u : 0u) &&
                         (pll_.ready || board_.pllLocks);
    Settle(pllRuns, pllRuns ? kPllSteps : kPllStopSteps, pll_.ready, pll_.count);
    // The switch status follows the requested source only once that source is ready.
    if (Sw() != sws_ && SourceReady(Sw())) sws_ = Sw();
    Check();
}

void ClockModel::Violate(const std::string& what) {
    // Check runs on every access, so repeats of the last entry are dropped and at most 20 are
    // kept.
    if (violations_.size() < 20 && (violations_.empty() || violations_.back() != what))
        violations_.push_back(what);
}

void ClockModel::Check() {
    if (!board_.f1) return;
    const unsigned int system = SystemHz(), latency = acr_ & 7u;
    // For example, 72 MHz needs 2 wait states, 36 MHz needs 1, and 24 MHz needs none.
    const unsigned int needed = system > 48 * kMHz ? 2u : system > 24 * kMHz ? 1u : 0u;
    if (latency < needed)
        Violate("the core at " + Mhz(system) + " with " + std::to_string(latency) + " wait states");
    if (pll_.ready && PllHz() > 72 * kMHz) Violate("the PLL at " + Mhz(PllHz()));
    if (Apb1Hz() > 36 * kMHz) Violate("APB1 at " + Mhz(Apb1Hz()));
    if (AdcHz() > 14 * kMHz) Violate("the ADC at " + Mhz(AdcHz()));
}

unsigned int ClockModel::Read(unsigned int address) {
    // Reads advance the model; Peek does not.
    Step();
    return Peek(address);
}

unsigned int ClockModel::Peek(unsigned int address) const {
    if (address == kCpuid) return board_.f1 ? 0x411FC231u : 0x412FC230u;  // Cortex-M3 r1p1, r2p0
    if (board_.f1) {
        // Ready bits are added from the oscillator state, never from what was written.
        if (address == kCr)
            return cr_ | (hsi_.ready ? kHsiReady : 0u) | (hse_.ready ? kHseReady : 0u) |
                   (pll_.ready ? kPllReady : 0u);
        if (address == kCfgr) return cfgr_ | sws_ << 2;
        if (address == kAcr) return acr_ | (acr_ & kPrefetch ? kPrefetchStatus : 0u);
    }
    const auto it = memory_.find(address);
    return it == memory_.end() ? 0u : it->second;
}

void ClockModel::Write(unsigned int address, unsigned int value) {
    written_.insert(address);
    if (!board_.f1 || (address != kCr && address != kCfgr && address != kAcr)) {
        memory_[address] = value;
        Step();
        return;
    }
    if (address == kCr) {
        // What the chip will not switch off while it is in use.
        const bool pllSourceHse = (cfgr_ & kPllSourceHse) != 0;
        unsigned int kept = 0;
        // Bits that are on now stay on for an oscillator that is the current or requested system
        // clock, or that feeds an active PLL; writes can only turn them on, or turn off the
        // others.
        if (sws_ == 0u || Sw() == 0u || (PllActive() && !pllSourceHse)) kept |= kHsiOn;
        if (sws_ == 1u || Sw() == 1u || (PllActive() && pllSourceHse)) kept |= kHseOn;
        if (sws_ == 2u || Sw() == 2u) kept |= kPllOn;
        cr_ = (value & ~kReadyBits) | (cr_ & kept);
    } else if (address == kCfgr) {
        unsigned int next = value & ~(3u << 2);
        // PllActive also counts a PLL that is off but not yet stopped, so settings written before
        // it settles are refused and the old ones kept.
        if (PllActive() && ((next ^ cfgr_) & kPllSettings)) {
            Violate("PLL settings written while the PLL runs: not taken");
            next = (next & ~kPllSettings) | (cfgr_ & kPllSettings);
        }
        cfgr_ = next;
    } else {
        unsigned int next = value & ~kPrefetchStatus;
        // Changing prefetch is refused at 24 MHz and above, or with any core divider (codes
        // 8..15).
        if (((next ^ acr_) & kPrefetch) && (SystemHz() >= 24 * kMHz || (cfgr_ >> 4 & 15u) >= 8u)) {
            Violate("the prefetch buffer switched at " + Mhz(SystemHz()) + " or a divided core");
            next = (next & ~kPrefetch) | (acr_ & kPrefetch);
        }
        acr_ = next;
    }
    Step();
}

// Each violation is followed by "; ", the last one included.
std::string ClockModel::ViolationText() const {
    std::string text;
    for (const std::string& v : violations_)
        text += v + "; ";
    return text;
}

ClockModel& Chip() {
    // One instance for the whole test program, so its state carries from one caller to the next.
    static ClockModel chip;
    return chip;
}

}  // namespace vx::test

extern "C" unsigned int RuntimeHostRead(unsigned int address) {
    return vx::test::Chip().Read(address);
}

extern "C" void RuntimeHostWrite(unsigned int address, unsigned int value) {
    vx::test::Chip().Write(address, value);
}
