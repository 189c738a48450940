// A model of the KZ6's STM32F103 clock controller (RCC_CR, RCC_CFGR) and
// flash interface (FLASH_ACR) that keeps the chip's rules at every register
// access, for the run-time's clock set-up (clock.c, built with
// RUNTIME_HOST_REGISTERS, reaches its registers through Chip()):
//
// - the HSI, the crystal (only where the board has one) and the PLL come up
//   some accesses after they are switched on, and stop some accesses after
//   they are switched off; the PLL locks only from a source that runs, and
//   only where the board's PLL locks (one found running stays locked);
// - PLLSRC, PLLXTPRE and PLLMUL are taken only while the PLL is off and
//   stopped; the PLL cannot be switched off while the core runs on it or is
//   switched to it, nor an oscillator the core or the running PLL uses;
// - the switch (SW) takes effect, reported in SWS, once its source runs;
// - the prefetch buffer is switched only below 24 MHz with the core
//   undivided.
//
// After every access it checks the limits: the flash's wait states for the
// system clock (one above 24 MHz, two above 48), the PLL at most 72 MHz,
// APB1 at most 36 MHz, the ADC at most 14 MHz. A broken rule or limit is
// noted as a violation. Any other address is plain memory.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

namespace vx::test {

struct ClockBoard {
    bool f1 = true;  // else the emulated board's STM32F2, whose clock tree is left alone
    bool crystal = true;
    bool pllLocks = true;
};

class ClockModel {
  public:
    static constexpr unsigned int kCr = 0x40021000u, kCfgr = 0x40021004u, kAcr = 0x40022000u;

    // The chip after a reset: the core on the HSI, the prefetch buffer on.
    explicit ClockModel(ClockBoard board = {});
    // The chip as another program left it: the oscillators and the PLL that
    // CR switches on run (and are ready), the core on the source SW names.
    void Enter(unsigned int cr, unsigned int cfgr, unsigned int acr);

    unsigned int Read(unsigned int address);
    void Write(unsigned int address, unsigned int value);
    // A register as a read would see it, without time passing.
    unsigned int Peek(unsigned int address) const;
    bool Written(unsigned int address) const { return written_.count(address) != 0; }

    // The clocks the chip runs now.
    unsigned int SystemHz() const;
    unsigned int CoreHz() const;
    unsigned int Apb1Hz() const;
    unsigned int Apb2Hz() const;
    unsigned int AdcHz() const;

    const std::vector<std::string>& Violations() const { return violations_; }
    std::string ViolationText() const;

  private:
    struct Oscillator {
        bool ready = false;
        int count = 0;
    };

    void Step();
    void Check();
    void Violate(const std::string& what);
    bool SourceReady(unsigned int source) const;
    bool PllActive() const;
    unsigned int PllHz() const;
    unsigned int Sw() const { return cfgr_ & 3u; }

    ClockBoard board_;
    unsigned int cr_ = 0, cfgr_ = 0, acr_ = 0, sws_ = 0;
    Oscillator hsi_, hse_, pll_;
    std::map<unsigned int, unsigned int> memory_;
    std::set<unsigned int> written_;
    std::vector<std::string> violations_;
};

// The chip the clock code's registers reach.
ClockModel& Chip();

}  // namespace vx::test
