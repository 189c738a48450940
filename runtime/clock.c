/* The controller's clocks.

   A KZ6 board carries an STM32F103 with an 8 MHz crystal. After a reset the
   chip runs on its 8 MHz internal oscillator (HSI); the run-time sets the
   clock the board is built for: the crystal (HSE) through the PLL times 9 to
   72 MHz, with two flash wait states and the prefetch buffer (the flash
   needs them above 48 MHz), the low-speed bus APB1 halved (36 MHz at most),
   APB2 and the core undivided, and the ADC at a sixth of APB2 (14 MHz at
   most). Where the crystal does not start, the PLL runs from half the
   internal oscillator times 16, 64 MHz; where the PLL does not lock either,
   the chip stays on the internal oscillator. The 1 ms tick is derived from
   the clock that was set, and so is the serial port's baud rate (serial.c
   reads the clock tree).

   On the emulated board (an STM32F205, whose clock tree the emulator runs at
   a fixed rate and does not model) nothing is set: its core runs at
   120 MHz, and its timer TIM2 counts the emulator's time, which follows the
   wall clock while the board runs. The run-time counts its milliseconds on
   TIM2 there, so that they keep the wall clock even when the emulator takes
   a tick late or drops one.

   The registers are reached through RUNTIME_IO32, which the host tests point
   at a model of the clock controller (RUNTIME_HOST_REGISTERS). */
#include "runtime.h"

#ifdef RUNTIME_HOST_REGISTERS
volatile unsigned int* RuntimeHostRegister(unsigned int address);
#define RUNTIME_IO32(address) (*RuntimeHostRegister(address))
#else
#define RUNTIME_IO32(address) (*(volatile unsigned int*)(address))
#endif

#define CPUID RUNTIME_IO32(0xE000ED00u)

/* STM32F1 clock controller and flash interface. */
#define RCC_CR RUNTIME_IO32(0x40021000u)
#define RCC_CFGR RUNTIME_IO32(0x40021004u)
#define FLASH_ACR RUNTIME_IO32(0x40022000u)

#define CR_HSEON (1u << 16)
#define CR_HSERDY (1u << 17)
#define CR_PLLON (1u << 24)
#define CR_PLLRDY (1u << 25)

#define CFGR_SW_MASK 3u
#define CFGR_SW_PLL 2u
#define CFGR_SWS_MASK (3u << 2)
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

/* How long the crystal and the PLL may take to come up, in polls (the
   chip maker's start-up time-out for the crystal is of this order). */
#define READY_POLLS 0x5000u

/* STM32F2 timer TIM2 (32 bits), as the emulator keeps it. */
#define TIM2_CR1 RUNTIME_IO32(0x40000000u)
#define TIM2_EGR RUNTIME_IO32(0x40000014u)
#define TIM2_CNT RUNTIME_IO32(0x40000024u)
#define TIM2_PSC RUNTIME_IO32(0x40000028u)
#define TIM2_ARR RUNTIME_IO32(0x4000002Cu)

/* The emulated board's core clock, and the clock the emulator runs its
   timers at. */
#define EMULATED_CORE_HZ 120000000u
#define EMULATED_TIMER_HZ 1000000000u

int RuntimeOnStm32F1(void) {
    return ((CPUID >> 20) & 0xFu) == 1u;
}

static int WaitFor(volatile unsigned int* reg, unsigned int mask, unsigned int value) {
    for (unsigned int n = 0; n < READY_POLLS; ++n) {
        if ((*reg & mask) == value) return 1;
    }
    return (*reg & mask) == value;
}

unsigned int RuntimeClockStart(void) {
    if (!RuntimeOnStm32F1()) return EMULATED_CORE_HZ;

    RCC_CR |= CR_HSEON;
    const int crystal = WaitFor(&RCC_CR, CR_HSERDY, CR_HSERDY);
    if (!crystal) RCC_CR &= ~CR_HSEON;

    /* The wait states before the clock rises; the PLL set while it is off. */
    FLASH_ACR = (FLASH_ACR & ~ACR_LATENCY_MASK) | ACR_PRFTBE | 2u;
    unsigned int cfgr = RCC_CFGR;
    cfgr &= ~(CFGR_HPRE_MASK | CFGR_PPRE1_MASK | CFGR_PPRE2_MASK | CFGR_ADCPRE_MASK |
              CFGR_PLLSRC_HSE | CFGR_PLLXTPRE | CFGR_PLLMUL_MASK);
    cfgr |= CFGR_PPRE1_DIV2 | CFGR_ADCPRE_DIV6;
    cfgr |= crystal ? CFGR_PLLSRC_HSE | CFGR_PLLMUL(9) : CFGR_PLLMUL(16);
    RCC_CFGR = cfgr;
    RCC_CR |= CR_PLLON;
    if (!WaitFor(&RCC_CR, CR_PLLRDY, CR_PLLRDY)) {
        RCC_CR &= ~CR_PLLON;
        FLASH_ACR &= ~ACR_LATENCY_MASK;
        return 8000000u;
    }
    RCC_CFGR = (RCC_CFGR & ~CFGR_SW_MASK) | CFGR_SW_PLL;
    if (!WaitFor(&RCC_CFGR, CFGR_SWS_MASK, CFGR_SWS_PLL)) {
        RCC_CFGR &= ~CFGR_SW_MASK;
        return 8000000u;
    }
    return crystal ? 72000000u : 64000000u;
}

void RuntimeBoardTimerStart(void) {
    if (RuntimeOnStm32F1()) return;
    /* Counts microseconds over the whole 32 bits. */
    TIM2_CR1 = 0;
    TIM2_PSC = EMULATED_TIMER_HZ / 1000000u - 1u;
    TIM2_ARR = 0xFFFFFFFFu;
    TIM2_EGR = 1u;
    TIM2_CR1 = 1u;
}

unsigned int RuntimeBoardMicroseconds(void) {
    return TIM2_CNT;
}
