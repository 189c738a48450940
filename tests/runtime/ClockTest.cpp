// The clock the run-time sets on the product's STM32F1, and the timer it
// counts on the emulated board, against a model of the chip's registers.
#include <gtest/gtest.h>

#include <map>

extern "C" {
#include "runtime.h"
}

namespace {

// The clock controller as far as the start-up needs it: the crystal and the
// PLL come up when switched on (where they can), the switch takes the source.
struct Chip {
    bool f1 = true;
    bool crystal = true;
    bool pllLocks = true;
    std::map<unsigned int, unsigned int> registers;
} chip;

constexpr unsigned int kRccCr = 0x40021000u, kRccCfgr = 0x40021004u, kFlashAcr = 0x40022000u;

}  // namespace

extern "C" volatile unsigned int* RuntimeHostRegister(unsigned int address) {
    auto& r = chip.registers;
    r[0xE000ED00u] = chip.f1 ? 0x411FC231u : 0x412FC230u;  // Cortex-M3 r1p1, r2p0
    unsigned int& cr = r[kRccCr];
    cr = chip.crystal && (cr & (1u << 16)) ? cr | (1u << 17) : cr & ~(1u << 17);
    cr = chip.pllLocks && (cr & (1u << 24)) ? cr | (1u << 25) : cr & ~(1u << 25);
    unsigned int& cfgr = r[kRccCfgr];
    cfgr = (cfgr & ~0xCu) | (cfgr & 3u) << 2;
    return &r[address];
}

namespace vx::test {
namespace {

struct ClockCase {
    const char* name;
    bool crystal;
    bool pllLocks;
    unsigned int hz;
    unsigned int pllSource;   // CFGR bit 16
    unsigned int multiplier;  // CFGR bits 21:18, the factor less 2
    unsigned int source;      // SWS: 0 HSI, 2 PLL
    unsigned int latency;     // flash wait states
};

TEST(RuntimeClock, TheBoardsClockFromTheCrystalOrTheInternalOscillator) {
    const ClockCase cases[] = {
        {"crystal through the PLL", true, true, 72000000u, 1, 7, 2, 2},
        {"no crystal: half the HSI times 16", false, true, 64000000u, 0, 14, 2, 2},
        {"no PLL either: the HSI alone", false, false, 8000000u, 0, 14, 0, 0},
    };
    for (const ClockCase& c : cases) {
        chip = Chip{};
        chip.crystal = c.crystal;
        chip.pllLocks = c.pllLocks;
        chip.registers[kRccCfgr] = 0x00FF0000u;  // stale PLL settings are replaced
        EXPECT_EQ(RuntimeClockStart(), c.hz) << c.name;
        const unsigned int cfgr = *RuntimeHostRegister(kRccCfgr);
        EXPECT_EQ(cfgr >> 16 & 1u, c.pllSource) << c.name;
        EXPECT_EQ(cfgr >> 17 & 1u, 0u) << c.name << ": the crystal undivided";
        EXPECT_EQ(cfgr >> 18 & 15u, c.multiplier) << c.name;
        EXPECT_EQ(cfgr >> 2 & 3u, c.source) << c.name;
        EXPECT_EQ(cfgr >> 4 & 15u, 0u) << c.name << ": the core undivided";
        EXPECT_EQ(cfgr >> 8 & 7u, 4u) << c.name << ": APB1 halved";
        EXPECT_EQ(cfgr >> 11 & 7u, 0u) << c.name << ": APB2 undivided";
        EXPECT_EQ(cfgr >> 14 & 3u, 2u) << c.name << ": the ADC at a sixth";
        EXPECT_EQ(*RuntimeHostRegister(kFlashAcr) & 7u, c.latency) << c.name;
        EXPECT_EQ(*RuntimeHostRegister(kRccCr) >> 16 & 1u, c.crystal ? 1u : 0u)
            << c.name << ": a crystal that never came up is switched off again";
    }
}

TEST(RuntimeClock, TheEmulatedBoardKeepsItsClockAndCountsOnItsTimer) {
    chip = Chip{};
    chip.f1 = false;
    EXPECT_EQ(RuntimeOnStm32F1(), 0);
    EXPECT_EQ(RuntimeClockStart(), 120000000u);
    EXPECT_EQ(chip.registers.count(kRccCr) ? *RuntimeHostRegister(kRccCr) : 0u, 0u);
    RuntimeBoardTimerStart();
    EXPECT_EQ(*RuntimeHostRegister(0x40000028u), 999u) << "microseconds of the 1 GHz timer clock";
    EXPECT_EQ(*RuntimeHostRegister(0x4000002Cu), 0xFFFFFFFFu);
    EXPECT_EQ(*RuntimeHostRegister(0x40000000u) & 1u, 1u) << "counting";

    chip = Chip{};
    RuntimeBoardTimerStart();
    EXPECT_EQ(chip.registers.count(0x40000000u), 0u) << "the product's TIM2 is left alone";
}

}  // namespace
}  // namespace vx::test
