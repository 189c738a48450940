/* COM1 of the controller, USART1 of its STM32, as the Modbus RTU slave
   (modbus.c) with the station, baud and frame of the project's parameters.

   Bytes are taken in by the USART interrupt and stamped with the millisecond
   clock; a complete request is carried out by SerialPoll, which the scan loop
   calls between two scans, so a ladder scan never sees half of a multi-
   register write. The answer goes out from the interrupt (and from SerialPoll
   as well, which also picks up received bytes, so the line works even where
   the interrupt is not raised).

   One image serves two chips. The product is an STM32F1 (USART1 at
   0x40013800, RCC at 0x40021000, PA9/PA10 configured through GPIOA_CRH); the
   emulated board is an STM32F2 (USART1 at 0x40011000, RCC at 0x40023800,
   PA9/PA10 on alternate function 7). The family is told from the core's CPUID
   register (RuntimeOnStm32F1). The USART's own
   registers (SR, DR, BRR, CR1-CR3) are laid out alike on both, and USART1 is
   interrupt 37 on both. The baud rate divides the clock of APB2 as the chip
   runs it (RuntimeApb2Hz, clock.c). */
#include "modbus.h"
#include "plc.h"
#include "runtime.h"

#define IO32(address) (*(volatile unsigned int*)(address))

#define NVIC_ISER1 IO32(0xE000E104u)
#define USART1_IRQ 37u

/* USART registers, offsets from the USART's base. */
#define USART_SR 0x00u
#define USART_DR 0x04u
#define USART_BRR 0x08u
#define USART_CR1 0x0Cu
#define USART_CR2 0x10u
#define USART_CR3 0x14u

#define SR_PE (1u << 0)
#define SR_FE (1u << 1)
#define SR_NE (1u << 2)
#define SR_ORE (1u << 3)
#define SR_RXNE (1u << 5)
#define SR_TXE (1u << 7)
#define CR1_RE (1u << 2)
#define CR1_TE (1u << 3)
#define CR1_RXNEIE (1u << 5)
#define CR1_TXEIE (1u << 7)
#define CR1_PS (1u << 9)
#define CR1_PCE (1u << 10)
#define CR1_M (1u << 12)
#define CR1_UE (1u << 13)
#define CR2_TWO_STOP (2u << 12)

/* The silence that ends a frame on the emulated board, in ms. */
#define EMULATED_SILENCE_MS 200u

static unsigned int UsartBase;
static unsigned int Silence = 3;
static unsigned char Hunting;
static unsigned char Station = 1;
static struct ModbusReceiver Receiver;
static unsigned char Answer[MODBUS_FRAME_MAX];
static volatile unsigned int AnswerSize, AnswerSent;
/* Whether the send interrupt is on: the control register is touched only
   when it changes (every register access is slow on the emulated board). */
static volatile unsigned char SendInterrupt;

void USART1_IRQHandler(void);

static unsigned int Interrupts(void) {
    unsigned int mask;
    __asm volatile("mrs %0, primask\n cpsid i" : "=r"(mask)::"memory");
    return mask;
}

static void RestoreInterrupts(unsigned int mask) {
    __asm volatile("msr primask, %0" ::"r"(mask) : "memory");
}

/* Clocks and pins of USART1: TX on PA9, RX on PA10. */
static void EnableUsartPins(int f1) {
    if (f1) {
        IO32(0x40021018u) |= (1u << 14) | (1u << 2) | 1u; /* APB2ENR: USART1, GPIOA, AFIO */
        unsigned int crh = IO32(0x40010804u);             /* GPIOA_CRH */
        crh &= ~(0xFFu << 4);
        crh |= 0xBu << 4; /* PA9: alternate function push-pull, 50 MHz */
        crh |= 0x4u << 8; /* PA10: floating input */
        IO32(0x40010804u) = crh;
        return;
    }
    IO32(0x40023830u) |= 1u;      /* AHB1ENR: GPIOA */
    IO32(0x40023844u) |= 1u << 4; /* APB2ENR: USART1 */
    unsigned int moder = IO32(0x40020000u);
    moder &= ~(0xFu << 18);
    moder |= 0xAu << 18; /* PA9, PA10: alternate function */
    IO32(0x40020000u) = moder;
    unsigned int pupdr = IO32(0x4002000Cu);
    pupdr &= ~(3u << 20);
    pupdr |= 1u << 20; /* PA10 pulled up */
    IO32(0x4002000Cu) = pupdr;
    unsigned int afrh = IO32(0x40020024u);
    afrh &= ~(0xFFu << 4);
    afrh |= 0x77u << 4; /* AF7: USART1 */
    IO32(0x40020024u) = afrh;
}

/* The baud of COM1's baud code; the default 57600 for a code outside 0-4. */
static unsigned int BaudOfCode(unsigned int code) {
    static const unsigned int bauds[5] = {9600u, 19200u, 38400u, 57600u, 115200u};
    return code < 5u ? bauds[code] : 57600u;
}

void SerialStart(void) {
    const int f1 = RuntimeOnStm32F1();
    UsartBase = f1 ? 0x40013800u : 0x40011000u;
    Station = (unsigned char)SysIni_TAB[2];
    const unsigned int baud = BaudOfCode(SysIni_TAB[3]);
    const unsigned int frame = SysIni_TAB[5];
    /* The emulator hands the USART a frame's bytes one by one as its own
       loop comes round, not at the line's pace: at times tens of
       milliseconds apart (the board's clock goes on while the emulator's
       thread waits for the host). There the frames are hunted for in what
       has come (ModbusFrameHunt), and the silence only ends what is left;
       a sound frame is served as soon as it is complete either way. */
    Hunting = !f1;
    Silence = f1 ? ModbusSilenceMs(baud) : EMULATED_SILENCE_MS;
    ModbusReceiverClear(&Receiver);
    AnswerSize = AnswerSent = 0;
    SendInterrupt = 0;

    EnableUsartPins(f1);
    IO32(UsartBase + USART_CR1) = 0;
    IO32(UsartBase + USART_BRR) = (RuntimeApb2Hz() + baud / 2u) / baud;
    /* Frames: 0 "N 8 2", 1 "O 8 1", 2 "E 8 1" (others as 2); with parity the
       word is nine bits, the ninth the parity bit. */
    IO32(UsartBase + USART_CR2) = frame == 0 ? CR2_TWO_STOP : 0u;
    IO32(UsartBase + USART_CR3) = 0;
    unsigned int cr1 = CR1_UE | CR1_TE | CR1_RE | CR1_RXNEIE;
    if (frame != 0) cr1 |= CR1_M | CR1_PCE | (frame == 1 ? CR1_PS : 0u);
    IO32(UsartBase + USART_CR1) = cr1;
    NVIC_ISER1 = 1u << (USART1_IRQ - 32u);
}

/* Takes a received byte and feeds the answer; with interrupts off. */
static void Service(void) {
    const unsigned int sr = IO32(UsartBase + USART_SR);
    if (sr & (SR_RXNE | SR_ORE)) {
        /* Reading SR, then DR, clears the error flags too. */
        const unsigned char byte = (unsigned char)IO32(UsartBase + USART_DR);
        ModbusReceiveByte(&Receiver, byte, (sr & (SR_PE | SR_FE | SR_NE | SR_ORE)) != 0,
                          RuntimeMilliseconds(), Silence);
    }
    while (AnswerSent < AnswerSize && (IO32(UsartBase + USART_SR) & SR_TXE))
        IO32(UsartBase + USART_DR) = Answer[AnswerSent++];
    if (AnswerSent >= AnswerSize && SendInterrupt) {
        IO32(UsartBase + USART_CR1) &= ~CR1_TXEIE;
        SendInterrupt = 0;
    }
}

void USART1_IRQHandler(void) {
    if (UsartBase) Service();
}

int SerialPoll(void) {
    if (!UsartBase) return 0;
    const unsigned int mask = Interrupts();
    Service();
    if (AnswerSent < AnswerSize) {
        /* An answer is still going out: the next request waits for it. */
        RestoreInterrupts(mask);
        return 0;
    }
    unsigned char request[MODBUS_FRAME_MAX];
    const unsigned int now = RuntimeMilliseconds();
    const unsigned int size = Hunting ? ModbusFrameHunt(&Receiver, now, Silence)
                                      : ModbusFrameReady(&Receiver, now, Silence);
    for (unsigned int i = 0; i < size; ++i)
        request[i] = Receiver.frame[i];
    if (size) {
        if (Hunting)
            ModbusReceiverTake(&Receiver, size);
        else
            ModbusReceiverClear(&Receiver);
    }
    RestoreInterrupts(mask);
    if (!size) return 0;

    const unsigned int answer = ModbusServe(request, size, Station, Answer);
    if (!answer) return 1;
    const unsigned int again = Interrupts();
    AnswerSent = 0;
    AnswerSize = answer;
    Service();
    if (AnswerSent < AnswerSize) {
        IO32(UsartBase + USART_CR1) |= CR1_TXEIE;
        SendInterrupt = 1;
    }
    RestoreInterrupts(again);
    return 1;
}
