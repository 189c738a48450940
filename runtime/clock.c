/* The controller's clocks.

   A KZ6 board carries an STM32F103 with an 8 MHz crystal. The program may be
   entered after a reset (the chip on its 8 MHz internal oscillator, HSI), by
   the ROM boot loader's Go (its PLL running, from either oscillator at any
   multiplier, and the core on it), or after an earlier start of this
   run-time. The chip takes no PLL settings while the PLL runs, and the PLL
   cannot be stopped while the core runs on it, so the set-up first returns
   the core to the HSI, waits until it runs there, stops the PLL and waits
   until it has stopped. On the HSI it sets the buses: the core and APB2
   undivided, the low-speed bus APB1 halved (36 MHz at most) and the ADC at a
   sixth of APB2 (14 MHz at most), so that no bus exceeds its limit at any
   clock the PLL may give; then the flash's wait states for 8 MHz, lowered
   only now that the clock is down, with the prefetch buffer on.

   Then the clock the board is built for: the crystal (HSE) through the PLL
   times 9 to 72 MHz. Where the crystal does not start, the PLL runs from
   half the HSI times 16, 64 MHz; where the PLL does not lock either, the
   chip stays on the HSI. The wait states for the faster clock (two above
   48 MHz, one above 24) are set before the core switches to it.

   The set-up returns the core clock the chip then runs, read back from its
   registers (the source the switch reports and the PLL settings in force),
   not the clock it aimed at. The 1 ms tick is derived from that clock
   (RuntimeTickStart), and the serial port's baud rate from the same reading
   of the clock tree (RuntimeApb2Hz).

   On the emulated board (an STM32F205, whose clock tree the emulator runs at
   a fixed rate and does not model) nothing is set: its core runs at
   120 MHz, and its timer TIM2 counts the emulator's time, which follows the
   wall clock while the board runs. The run-time counts its milliseconds on
   TIM2 there, so that they keep the wall clock even when the emulator takes
   a tick late or drops one.

   The registers are reached through READ and WRITE, which the host tests
   route to a model of the clock controller (RUNTIME_HOST_REGISTERS). */
#include "runtime.h"

#ifdef RUNTIME_HOST_REGISTERS
unsigned int RuntimeHostRead(unsigned int address);
void RuntimeHostWrite(unsigned int address, unsigned int value);
#define READ(address) RuntimeHostRead(address)
#define WRITE(address, value) RuntimeHostWrite(address, value)
#else
#define READ(address) (*(volatile unsigned int*)(address))
#define WRITE(address, value) (*(volatile unsigned int*)(address) = (value))
#endif

#define CPUID 0xE000ED00u

/* The system tick. */
#define SYST_CSR 0xE000E010u
#define SYST_RVR 0xE000E014u
#define SYST_CVR 0xE000E018u

/* STM32F1 clock controller and flash interface. */
#define RCC_CR 0x40021000u
#define RCC_CFGR 0x40021004u
#define FLASH_ACR 0x40022000u

#define CR_HSION (1u << 0)
#define CR_HSIRDY (1u << 1)
#define CR_HSEON (1u << 16)
#define CR_HSERDY (1u << 17)
#define CR_PLLON (1u << 24)
#define CR_PLLRDY (1u << 25)

#define CFGR_SW_MASK 3u
#define CFGR_SW_HSI 0u
#define CFGR_SW_PLL 2u
#define CFGR_SWS_MASK (3u << 2)
#define CFGR_SWS_HSI (0u << 2)
#define CFGR_SWS_HSE (1u << 2)
#define CFGR_SWS_PLL (2u << 2)
#define CFGR_HPRE_MASK (0xFu << 4)
#define CFGR_PPRE1_MASK (7u << 8)
#define CFGR_PPRE1_DIV2 (4u << 8)
#define CFGR_PPRE2_MASK (7u << 11)
#define CFGR_ADCPRE_MASK (3u << 14)
#define CFGR_ADCPRE_DIV6 (2u << 14)
#define CFGR_PLLSRC_HSE (1u << 16)
#define CFGR_PLLXTPRE (1u << 17)
#define CFGR_PLLMUL_MASK (0xFu << 18)
#define CFGR_PLLMUL(n) ((unsigned int)((n)-2) << 18)

#define ACR_LATENCY_MASK 7u
#define ACR_PRFTBE (1u << 4)

/* The oscillators: the HSI, the crystal both boards are assumed to carry. */
#define HSI_HZ 8000000u
#define HSE_HZ 8000000u

/* How long an oscillator or the PLL may take to come up or stop, in polls
   (the chip maker's start-up time-out for the crystal is of this order). */
#define READY_POLLS 0x5000u

/* STM32F2 timer TIM2 (32 bits), as the emulator keeps it, and the clock
   controller's PLL and configuration registers. */
#define TIM2_CR1 0x40000000u
#define TIM2_EGR 0x40000014u
#define TIM2_CNT 0x40000024u
#define TIM2_PSC 0x40000028u
#define TIM2_ARR 0x4000002Cu
#define F2_RCC_PLLCFGR 0x40023804u
#define F2_RCC_CFGR 0x40023808u
#define F2_HSI_HZ 16000000u

/* The emulated board's core clock, and the clock the emulator runs its
   timers at. */
#define EMULATED_CORE_HZ 120000000u
#define EMULATED_TIMER_HZ 1000000000u

int RuntimeOnStm32F1(void) {
    return ((READ(CPUID) >> 20) & 0xFu) == 1u;
}

static int WaitFor(unsigned int reg, unsigned int mask, unsigned int value) {
    for (unsigned int n = 0; n < READY_POLLS; ++n) {
        if ((READ(reg) & mask) == value) return 1;
    }
    return (READ(reg) & mask) == value;
}

static void SetBits(unsigned int reg, unsigned int bits) {
    WRITE(reg, READ(reg) | bits);
}

static void ClearBits(unsigned int reg, unsigned int bits) {
    WRITE(reg, READ(reg) & ~bits);
}

/* AHB prescaler: 1, then 2, 4 ... 512 (16 and 32 do not exist). */
static unsigned int AhbDivider(unsigned int code) {
    static const unsigned short dividers[8] = {2, 4, 8, 16, 64, 128, 256, 512};
    return code < 8u ? 1u : dividers[code - 8u];
}

/* APB prescaler: 1, then 2, 4, 8, 16. */
static unsigned int ApbDivider(unsigned int code) {
    return code < 4u ? 1u : 1u << (code - 3u);
}

/* The F1's PLL output for its settings: half the HSI or the crystal (halved
   by PLLXTPRE) times 2 to 16 (the last two codes both 16). */
static unsigned int F1PllHz(unsigned int cfgr) {
    unsigned int multiplier = ((cfgr & CFGR_PLLMUL_MASK) >> 18) + 2u;
    if (multiplier > 16u) multiplier = 16u;
    const unsigned int source =
        cfgr & CFGR_PLLSRC_HSE ? HSE_HZ / (cfgr & CFGR_PLLXTPRE ? 2u : 1u) : HSI_HZ / 2u;
    return source * multiplier;
}

/* The F1's system clock as the switch reports it. */
static unsigned int F1SystemHz(unsigned int cfgr) {
    switch (cfgr & CFGR_SWS_MASK) {
        case CFGR_SWS_HSE:
            return HSE_HZ;
        case CFGR_SWS_PLL:
            return F1PllHz(cfgr);
        default:
            return HSI_HZ;
    }
}

/* The core clock (HCLK) the F1 runs. */
static unsigned int F1CoreHz(void) {
    const unsigned int cfgr = READ(RCC_CFGR);
    return F1SystemHz(cfgr) / AhbDivider((cfgr & CFGR_HPRE_MASK) >> 4);
}

/* The flash's wait states for a system clock. */
static unsigned int WaitStates(unsigned int hz) {
    return hz > 48000000u ? 2u : hz > 24000000u ? 1u : 0u;
}

static void SetWaitStates(unsigned int states) {
    WRITE(FLASH_ACR, (READ(FLASH_ACR) & ~ACR_LATENCY_MASK) | states);
}

/* The core on the HSI and the PLL stopped, from whatever state the chip was
   entered in; the buses and the flash set for 8 MHz. 0 when the chip would
   not go there. */
static int ToInternalOscillator(void) {
    SetBits(RCC_CR, CR_HSION);
    if (!WaitFor(RCC_CR, CR_HSIRDY, CR_HSIRDY)) return 0;
    WRITE(RCC_CFGR, (READ(RCC_CFGR) & ~CFGR_SW_MASK) | CFGR_SW_HSI);
    if (!WaitFor(RCC_CFGR, CFGR_SWS_MASK, CFGR_SWS_HSI)) return 0;
    ClearBits(RCC_CR, CR_PLLON);
    if (!WaitFor(RCC_CR, CR_PLLRDY, 0u)) return 0;

    unsigned int cfgr = READ(RCC_CFGR);
    cfgr &= ~(CFGR_HPRE_MASK | CFGR_PPRE1_MASK | CFGR_PPRE2_MASK | CFGR_ADCPRE_MASK);
    WRITE(RCC_CFGR, cfgr | CFGR_PPRE1_DIV2 | CFGR_ADCPRE_DIV6);
    /* The prefetch buffer may only be switched below 24 MHz with the core
       undivided: so here. */
    WRITE(FLASH_ACR, (READ(FLASH_ACR) & ~ACR_LATENCY_MASK) | ACR_PRFTBE | WaitStates(HSI_HZ));
    return 1;
}

unsigned int RuntimeClockStart(void) {
    if (!RuntimeOnStm32F1()) return EMULATED_CORE_HZ;
    if (!ToInternalOscillator()) return F1CoreHz();

    SetBits(RCC_CR, CR_HSEON);
    const int crystal = WaitFor(RCC_CR, CR_HSERDY, CR_HSERDY);
    if (!crystal) ClearBits(RCC_CR, CR_HSEON);

    unsigned int cfgr = READ(RCC_CFGR) & ~(CFGR_PLLSRC_HSE | CFGR_PLLXTPRE | CFGR_PLLMUL_MASK);
    cfgr |= crystal ? CFGR_PLLSRC_HSE | CFGR_PLLMUL(9) : CFGR_PLLMUL(16);
    WRITE(RCC_CFGR, cfgr);
    SetBits(RCC_CR, CR_PLLON);
    if (!WaitFor(RCC_CR, CR_PLLRDY, CR_PLLRDY)) {
        ClearBits(RCC_CR, CR_PLLON);
        return F1CoreHz();
    }

    /* The wait states ahead of the faster clock. */
    SetWaitStates(WaitStates(F1PllHz(READ(RCC_CFGR))));
    WRITE(RCC_CFGR, (READ(RCC_CFGR) & ~CFGR_SW_MASK) | CFGR_SW_PLL);
    if (!WaitFor(RCC_CFGR, CFGR_SWS_MASK, CFGR_SWS_PLL)) {
        /* Back to the HSI; its wait states once it runs there. */
        WRITE(RCC_CFGR, (READ(RCC_CFGR) & ~CFGR_SW_MASK) | CFGR_SW_HSI);
        if (WaitFor(RCC_CFGR, CFGR_SWS_MASK, CFGR_SWS_HSI)) SetWaitStates(WaitStates(HSI_HZ));
    }
    return F1CoreHz();
}

void RuntimeTickStart(unsigned int coreHz) {
    WRITE(SYST_RVR, coreHz / 1000u - 1u);
    WRITE(SYST_CVR, 0u);
    WRITE(SYST_CSR, 7u); /* the core clock, the interrupt, on */
}

unsigned int RuntimeApb2Hz(void) {
    if (RuntimeOnStm32F1()) {
        return F1CoreHz() / ApbDivider((READ(RCC_CFGR) & CFGR_PPRE2_MASK) >> 11);
    }
    const unsigned int cfgr = READ(F2_RCC_CFGR);
    unsigned int sysclk;
    switch ((cfgr >> 2) & 3u) {
        case 1:
            sysclk = HSE_HZ;
            break;
        case 2: {
            const unsigned int pll = READ(F2_RCC_PLLCFGR);
            const unsigned int m = pll & 0x3Fu, n = (pll >> 6) & 0x1FFu;
            const unsigned int p = (((pll >> 16) & 3u) + 1u) * 2u;
            const unsigned int source = (pll >> 22) & 1u ? HSE_HZ : F2_HSI_HZ;
            sysclk = m ? source / m * n / p : F2_HSI_HZ;
            break;
        }
        default:
            sysclk = F2_HSI_HZ;
            break;
    }
    return sysclk / AhbDivider((cfgr >> 4) & 0xFu) / ApbDivider((cfgr >> 13) & 7u);
}

void RuntimeBoardTimerStart(void) {
    if (RuntimeOnStm32F1()) return;
    /* Counts microseconds over the whole 32 bits. */
    WRITE(TIM2_CR1, 0u);
    WRITE(TIM2_PSC, EMULATED_TIMER_HZ / 1000000u - 1u);
    WRITE(TIM2_ARR, 0xFFFFFFFFu);
    WRITE(TIM2_EGR, 1u);
    WRITE(TIM2_CR1, 1u);
}

unsigned int RuntimeBoardMicroseconds(void) {
    return READ(TIM2_CNT);
}
