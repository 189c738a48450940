// The clock the run-time sets on the product's STM32F1, from every state the
// chip may be entered in, against a model of the chip's clock controller
// that keeps its rules (ClockModel.h); and the timer it counts on the
// emulated board.
#include <gtest/gtest.h>

extern "C" {
#include "runtime.h"
}

#include "runtime/ClockModel.h"

namespace vx::test {
namespace {

// The SysTick reload register lies outside the clock controller and the flash interface, so the
// model keeps it as plain memory for Peek to read.
constexpr unsigned int kCr = ClockModel::kCr, kCfgr = ClockModel::kCfgr, kAcr = ClockModel::kAcr;
constexpr unsigned int kSystRvr = 0xE000E014u;

// Clock controller settings for the states a chip is entered in.
constexpr unsigned int kHsi = 1u << 0, kHse = 1u << 16, kPll = 1u << 24;
constexpr unsigned int Sw(unsigned int source) {
    return source;
}
// PLLMUL holds the factor less 2 from bit 18: Mul(9) is 7 << 18 and Mul(16) is 14 << 18, the 7 and
// 14 of the cases' multiplier column.
constexpr unsigned int Mul(unsigned int factor) {
    return (factor - 2u) << 18;
}
// kFromCrystal sets PLLSRC (bit 16); kFromHalfCrystal also sets PLLXTPRE (bit 17), which halves
// the crystal before the PLL.
constexpr unsigned int kFromCrystal = 1u << 16, kFromHalfCrystal = 3u << 16;
// HPRE 8 halves the core, PPRE1 4 halves APB1 and ADCPRE 2 takes a sixth of APB2. At 72 MHz that
// gives APB1 36 MHz and the ADC 12 MHz, inside the model's limits.
constexpr unsigned int kCoreHalved = 8u << 4, kApb1Halved = 4u << 8, kAdcSixth = 2u << 14;
// Bits 2:0 of FLASH_ACR hold the wait states, so kPrefetch | 2u is the buffer on with two wait
// states.
constexpr unsigned int kPrefetch = 1u << 4;

constexpr unsigned int kMHz = 1000000u;
// CR, CFGR and FLASH_ACR as the chip is entered with them.
struct Entered {
    unsigned int cr, cfgr, acr;
};
constexpr Entered kReset = {kHsi, 0u, kPrefetch};

// starts is how often RuntimeClockStart runs and hz what its last call must return. The remaining
// fields are read back from CFGR and FLASH_ACR afterwards.
struct ClockCase {
    const char* name;
    bool crystal;
    bool pllLocks;
    Entered entered;
    int starts;
    unsigned int hz;
    unsigned int source;      // SWS: 0 HSI, 2 PLL
    unsigned int pllSource;   // CFGR bit 16
    unsigned int multiplier;  // CFGR bits 21:18, the factor less 2
    unsigned int latency;     // flash wait states
};

// The boot loader's Go leaves the PLL running (half the HSI times 6); the
// run-time's own start leaves the crystal times 9 at 72 MHz.
constexpr Entered kBootLoader = {kHsi | kPll, Sw(2) | Mul(6), kPrefetch};
constexpr Entered kEarlierStart = {
    kHsi | kHse | kPll, Sw(2) | kFromCrystal | Mul(9) | kApb1Halved | kAdcSixth, kPrefetch | 2u};

// Without a crystal the PLL takes half the 8 MHz HSI: 4 MHz times 16 (field 14) is 64 MHz, above
// 48, so two wait states. Where the PLL never locks, the core stays on the HSI with no wait
// states, yet PLLSRC and PLLMUL are still expected as the run-time set them.
const ClockCase kCases[] = {
    {"reset: crystal through the PLL", true, true, kReset, 1, 72 * kMHz, 2, 1, 7, 2},
    {"reset: no crystal, half the HSI times 16", false, true, kReset, 1, 64 * kMHz, 2, 0, 14, 2},
    {"reset: no PLL either, the HSI alone", false, false, kReset, 1, 8 * kMHz, 0, 0, 14, 0},
    {"reset: crystal but no PLL", true, false, kReset, 1, 8 * kMHz, 0, 1, 7, 0},
    {"reset, started twice", true, true, kReset, 2, 72 * kMHz, 2, 1, 7, 2},
    {"boot loader's Go", true, true, kBootLoader, 1, 72 * kMHz, 2, 1, 7, 2},
    {"boot loader's Go, no crystal", false, true, kBootLoader, 1, 64 * kMHz, 2, 0, 14, 2},
    {"boot loader's Go, the PLL does not lock again", true, false, kBootLoader, 1, 8 * kMHz, 0, 1,
     7, 0},
    {"an earlier start at 72 MHz", true, true, kEarlierStart, 1, 72 * kMHz, 2, 1, 7, 2},
    {"an earlier start at 72 MHz, the crystal gone",
     false,
     true,
     {kHsi | kPll, Sw(2) | Mul(16) | kApb1Halved | kAdcSixth, kPrefetch | 2u},
     1,
     64 * kMHz,
     2,
     0,
     14,
     2},
    {"an earlier start, the PLL does not lock again", true, false, kEarlierStart, 1, 8 * kMHz, 0, 1,
     7, 0},
    {"the core on the crystal, the PLL on the halved crystal times 16",
     true,
     true,
     {kHsi | kHse | kPll, Sw(1) | kFromHalfCrystal | Mul(16), kPrefetch},
     1,
     72 * kMHz,
     2,
     1,
     7,
     2},
    {"the HSI off, the core on the crystal times 6",
     true,
     true,
     {kHse | kPll, Sw(2) | kFromCrystal | Mul(6) | kApb1Halved | kAdcSixth, kPrefetch | 1u},
     1,
     72 * kMHz,
     2,
     1,
     7,
     2},
    {"the core halved on half the HSI times 12",
     false,
     true,
     {kHsi | kPll, Sw(2) | Mul(12) | kCoreHalved, kPrefetch | 1u},
     1,
     64 * kMHz,
     2,
     0,
     14,
     2},
    {"the PLL running idle beside the HSI",
     true,
     true,
     {kHsi | kPll, Sw(0) | Mul(6), kPrefetch},
     1,
     72 * kMHz,
     2,
     1,
     7,
     2},
};

// A fresh model for each case keeps state and violations from leaking between cases. Checking the
// entered state first means any later violation comes from the run-time. In the twice case, the
// second start begins from the run-time's own result.
unsigned int Start(const ClockCase& c) {
    Chip() = ClockModel({true, c.crystal, c.pllLocks});
    Chip().Enter(c.entered.cr, c.entered.cfgr, c.entered.acr);
    EXPECT_EQ(Chip().ViolationText(), "") << c.name << ": a state the chip may be entered in";
    unsigned int hz = 0;
    for (int n = 0; n < c.starts; ++n)
        hz = RuntimeClockStart();
    return hz;
}

TEST(RuntimeClock, FromEveryStateTheBoardsClockWithinTheChipsLimits) {
    for (const ClockCase& c : kCases) {
        const unsigned int hz = Start(c);
        EXPECT_EQ(hz, c.hz) << c.name;
        EXPECT_EQ(hz, Chip().CoreHz()) << c.name << ": the clock the chip runs";
        EXPECT_EQ(Chip().ViolationText(), "") << c.name;
        const unsigned int cfgr = Chip().Peek(kCfgr);
        // SWS (bits 3:2) is the source the core really runs on, not just the one SW asks for.
        EXPECT_EQ(cfgr >> 2 & 3u, c.source) << c.name;
        EXPECT_EQ(cfgr >> 16 & 1u, c.pllSource) << c.name;
        EXPECT_EQ(cfgr >> 17 & 1u, 0u) << c.name << ": the crystal undivided";
        EXPECT_EQ(cfgr >> 18 & 15u, c.multiplier) << c.name;
        EXPECT_EQ(cfgr >> 4 & 15u, 0u) << c.name << ": the core undivided";
        EXPECT_EQ(cfgr >> 8 & 7u, 4u) << c.name << ": APB1 halved";
        EXPECT_EQ(cfgr >> 11 & 7u, 0u) << c.name << ": APB2 undivided";
        EXPECT_EQ(cfgr >> 14 & 3u, 2u) << c.name << ": the ADC at a sixth";
        EXPECT_EQ(Chip().Peek(kAcr) & 7u, c.latency) << c.name;
        EXPECT_EQ(Chip().Peek(kAcr) >> 4 & 1u, 1u) << c.name << ": the prefetch buffer on";
        EXPECT_EQ(Chip().Peek(kCr) >> 16 & 1u, c.crystal ? 1u : 0u)
            << c.name << ": a crystal that never came up is switched off again";
    }
}

// A 1 ms tick reloads at the core's Hz per millisecond less one. 72 MHz gives 71999; kCases[7],
// the Go whose PLL does not lock, runs on the HSI's 8 MHz and gives 7999.
TEST(RuntimeClock, TheTickAndTheBaudFollowTheClockTheChipRuns) {
    const struct {
        const ClockCase& start;
        unsigned int reload;
    } cases[] = {{kCases[0], 71999u}, {kCases[1], 63999u}, {kCases[2], 7999u}, {kCases[7], 7999u}};
    for (const auto& c : cases) {
        RuntimeTickStart(Start(c.start));
        EXPECT_EQ(Chip().Peek(kSystRvr), c.reload) << c.start.name;
        EXPECT_EQ(Chip().Peek(kSystRvr), Chip().CoreHz() / 1000u - 1u) << c.start.name;
        EXPECT_EQ(RuntimeApb2Hz(), Chip().Apb2Hz()) << c.start.name << ": USART1's clock";
    }
}

// With f1 false the model stands for the emulated board: the run-time reports 120 MHz and writes
// neither CR nor CFGR. TIM2's prescaler must divide by 1000, its reload must span 32 bits and the
// counter must run. A default F1 model then shows the product's timer untouched.
TEST(RuntimeClock, TheEmulatedBoardKeepsItsClockAndCountsOnItsTimer) {
    Chip() = ClockModel({false});
    EXPECT_EQ(RuntimeOnStm32F1(), 0);
    EXPECT_EQ(RuntimeClockStart(), 120000000u);
    EXPECT_FALSE(Chip().Written(kCr));
    EXPECT_FALSE(Chip().Written(kCfgr));
    RuntimeBoardTimerStart();
    EXPECT_EQ(Chip().Peek(0x40000028u), 999u) << "microseconds of the 1 GHz timer clock";
    EXPECT_EQ(Chip().Peek(0x4000002Cu), 0xFFFFFFFFu);
    EXPECT_EQ(Chip().Peek(0x40000000u) & 1u, 1u) << "counting";

    Chip() = ClockModel();
    RuntimeBoardTimerStart();
    EXPECT_FALSE(Chip().Written(0x40000000u)) << "the product's TIM2 is left alone";
}

}  // namespace
}  // namespace vx::test
