/* Start-up and scan loop of the controller: the vector table, the reset
   handler that prepares memory, sets the clocks and runs the program's scans
   (COM1's Modbus requests are answered between two scans), the system tick,
   the fault handler, the board record and the panel (board.h), and the CAN
   function of the variant.

   On the emulated board the loop waits for the next tick once it has run a
   scan for every millisecond, so that the emulator idles between scans
   instead of spinning; a real controller scans without a pause.

   Built once per variant: VX_CAN 0 (no CAN), 1 (CANown data sharing) or 2
   (CANopen); VX_WIDE 1 for the controllers with the larger memory map. */
#include <stddef.h>

#include "board.h"
#include "plc.h"
#include "runtime.h"

#ifndef VX_CAN
#define VX_CAN 0
#endif
#ifndef VX_WIDE
#define VX_WIDE 0
#endif

extern unsigned int _sidata, _sdata, _edata, _sbss, _ebss, _estack;
extern const char _image_end;

void Reset_Handler(void);
void Default_Handler(void);
void SysTick_Handler(void);
void RuntimeFault(const unsigned int* frame);

static volatile unsigned int Milliseconds;
static volatile unsigned char SecondPending;
/* The emulated board: milliseconds counted on its timer, from this mark. */
static unsigned char BoardTimer;
static unsigned int BoardMicroseconds;

/* ---- the board record and the panel ----------------------------------------- */

struct RuntimePanel RuntimePanel __attribute__((section(".noinit")));

__attribute__((section(".vx_board"), used)) const struct RuntimeBoard RuntimeBoardRecord = {
    RUNTIME_BOARD_MARK,
    RUNTIME_BOARD_LAYOUT,
    &_image_end,
    &PlcModel,
    SysIni_TAB,
    &RuntimePanel,
    {X, Y, M, S, T_out, C_out, D, LcdScreen},
    {X_SIZE, Y_SIZE, M_SIZE, S_SIZE, T_SIZE, C_SIZE, D_SIZE, LCD_LINES * LCD_COLUMNS, LCD_LINES,
     LCD_COLUMNS},
};

_Static_assert(offsetof(struct RuntimeBoard, layout) == RUNTIME_BOARD_LAYOUT_AT, "board layout");
_Static_assert(offsetof(struct RuntimeBoard, imageEnd) == RUNTIME_BOARD_IMAGE_END_AT, "board");
_Static_assert(offsetof(struct RuntimeBoard, model) == RUNTIME_BOARD_MODEL_AT, "board model");
_Static_assert(offsetof(struct RuntimeBoard, sysIni) == RUNTIME_BOARD_SYSINI_AT, "board sysini");
_Static_assert(offsetof(struct RuntimeBoard, panel) == RUNTIME_BOARD_PANEL_AT, "board panel");
_Static_assert(offsetof(struct RuntimeBoard, devices) == RUNTIME_BOARD_X_AT, "board devices");
_Static_assert(offsetof(struct RuntimeBoard, sizes) == RUNTIME_BOARD_SIZES_AT, "board sizes");
_Static_assert(sizeof(struct RuntimeBoard) == RUNTIME_BOARD_SIZE, "board size");
_Static_assert(offsetof(struct RuntimePanel, stop) == RUNTIME_PANEL_STOP_AT, "panel stop");
_Static_assert(offsetof(struct RuntimePanel, steps) == RUNTIME_PANEL_STEPS_AT, "panel steps");
_Static_assert(offsetof(struct RuntimePanel, stepsDone) == RUNTIME_PANEL_STEPS_DONE_AT, "panel");
_Static_assert(offsetof(struct RuntimePanel, scans) == RUNTIME_PANEL_SCANS_AT, "panel scans");
_Static_assert(offsetof(struct RuntimePanel, ticks) == RUNTIME_PANEL_TICKS_AT, "panel ticks");
_Static_assert(offsetof(struct RuntimePanel, milliseconds) == RUNTIME_PANEL_CLOCK_AT, "panel");
_Static_assert(offsetof(struct RuntimePanel, fault) == RUNTIME_PANEL_FAULT_AT, "panel fault");
_Static_assert(offsetof(struct RuntimePanel, faultPc) == RUNTIME_PANEL_FAULT_PC_AT, "panel");
_Static_assert(offsetof(struct RuntimePanel, inputs) == RUNTIME_PANEL_INPUTS_AT, "panel inputs");
_Static_assert(RUNTIME_PANEL_INPUTS == X_SIZE, "one switch per X");
_Static_assert(X_SIZE == Y_SIZE, "one table of points for X and Y");

/* Whether a virtual controller drives the panel. */
static int PanelDriven(void) {
    return RuntimePanel.mark == RUNTIME_PANEL_MARK && RuntimePanel.check == ~RUNTIME_PANEL_MARK;
}

static int Stopped(void) {
    return PanelDriven() && RuntimePanel.stop != 0u;
}

/* ---- time ---------------------------------------------------------------- */

unsigned int RuntimeMilliseconds(void) {
    return Milliseconds;
}

static void OneMillisecond(void) {
    if (++Milliseconds % 1000u == 0u) SecondPending = 1;
    RuntimePanel.milliseconds = Milliseconds;
    if (!Stopped()) RuntimeTimerInterrupt();
}

/* On the emulated board a tick counts the milliseconds its timer has seen
   pass (none when the tick came early, several when the emulator took one
   late or dropped one; a long gap is made up over the next ticks). */
void SysTick_Handler(void) {
    ++RuntimePanel.ticks;
    unsigned int due = 1;
    if (BoardTimer) {
        due = (RuntimeBoardMicroseconds() - BoardMicroseconds) / 1000u;
        if (due > 50u) due = 50u;
        BoardMicroseconds += due * 1000u;
    }
    while (due-- > 0u)
        OneMillisecond();
}

/* ---- faults -------------------------------------------------------------- */

/* A fault, or an interrupt the program has no handler for: noted in the
   panel with the instruction it struck at, and the processor waits there. */
__attribute__((naked)) void Default_Handler(void) {
    __asm volatile(
        "tst lr, #4\n"
        "ite eq\n"
        "mrseq r0, msp\n"
        "mrsne r0, psp\n"
        "b RuntimeFault\n");
}

void RuntimeFault(const unsigned int* frame) {
    unsigned int exception;
    __asm volatile("mrs %0, ipsr" : "=r"(exception));
    RuntimePanel.fault = exception & 0x1FFu;
    RuntimePanel.faultPc = frame[6];
    for (;;) {
        __asm volatile("wfi");
    }
}

/* The I/O point an X or Y index names: its decimal digits read as octal
   (X17 is the 16th point); -1 for an index with a digit 8 or 9. */
static int PointOf(unsigned short index) {
    int point = 0, scale = 1;
    for (unsigned short rest = index; rest > 0; rest /= 10, scale *= 8) {
        if (rest % 10 > 7) return -1;
        point += (rest % 10) * scale;
    }
    return point;
}

/* Inputs and outputs go through the model's I/O points: devices beyond them
   read as off. Under a virtual controller the inputs are its switches. */
/* Which indices are the model's points (bit 0 an input, bit 1 an output),
   worked out once at start: the scans go through them every time. */
static unsigned char Points[X_SIZE];

static void FindPoints(void) {
    for (unsigned short i = 0; i < X_SIZE; ++i) {
        const int point = PointOf(i);
        Points[i] = (unsigned char)((point >= 0 && point < PlcModel.inputs ? 1 : 0) |
                                    (point >= 0 && point < PlcModel.outputs ? 2 : 0));
    }
}

void RuntimeReadInputs(void) {
    const int switches = PanelDriven();
    for (unsigned short i = 0; i < X_SIZE; ++i) {
        if (!(Points[i] & 1u))
            X[i] = 0;
        else if (switches)
            X[i] = RuntimePanel.inputs[i] ? 1 : 0;
    }
}

void RuntimeWriteOutputs(void) {
    for (unsigned short i = 0; i < Y_SIZE; ++i) {
        if (!(Points[i] & 2u)) Y[i] = 0;
    }
}

#if VX_CAN == 0
void CAN_Handle(void) {}
#elif VX_CAN == 1
/* CANown: the data-share area (own ID and acceptance codes in SysIni_TAB). */
static volatile unsigned short CanShareIds[4];
void CAN_Handle(void) {
    for (int i = 0; i < 4; ++i)
        CanShareIds[i] = SysIni_TAB[17 + i];
}
#else
/* CANopen: node ID and TPDO inhibit time from SysIni_TAB. */
static volatile unsigned short CanOpenNode, CanOpenInhibit;
void CAN_Handle(void) {
    CanOpenNode = SysIni_TAB[14];
    CanOpenInhibit = SysIni_TAB[16];
}
#endif

#define SYST_CSR (*(volatile unsigned int*)0xE000E010u)
#define SYST_RVR (*(volatile unsigned int*)0xE000E014u)
#define SYST_CVR (*(volatile unsigned int*)0xE000E018u)

static void Scan(void) {
    if (SecondPending) {
        SecondPending = 0;
        Sec_CLK_ON = TRUE;
    }
    RuntimeReadInputs();
    RuntimeInputInterrupts();
    PUSHcnt = 0;
    PLCact();
    CAN_Handle();
    RuntimeWriteOutputs();
    ++RuntimePanel.scans;
}

/* Sleeps until an interrupt (the tick, a byte on COM1) while `ahead` holds;
   interrupts are held off between the test and the sleep, so that one that
   comes in between still ends it. */
static void WaitWhileAhead(unsigned int scansFrom, unsigned int millisecondsFrom) {
    __asm volatile("cpsid i" ::: "memory");
    if (RuntimePanel.scans - scansFrom > Milliseconds - millisecondsFrom) __asm volatile("wfi");
    __asm volatile("cpsie i" ::: "memory");
}

void Reset_Handler(void) {
    unsigned int* from = &_sidata;
    for (unsigned int* to = &_sdata; to < &_edata;)
        *to++ = *from++;
    for (unsigned int* to = &_sbss; to < &_ebss;)
        *to++ = 0;
    RuntimePanel.scans = RuntimePanel.ticks = RuntimePanel.milliseconds = 0;
    RuntimePanel.fault = RuntimePanel.faultPc = RuntimePanel.stepsDone = 0;
    RuntimeIdentity();
    FindPoints();

    const unsigned int hz = RuntimeClockStart();
    BoardTimer = !RuntimeOnStm32F1();
    if (BoardTimer) {
        RuntimeBoardTimerStart();
        BoardMicroseconds = RuntimeBoardMicroseconds();
    }
    SYST_RVR = hz / 1000u - 1u; /* 1 ms */
    SYST_CVR = 0;
    SYST_CSR = 7u;
    SerialStart();

    unsigned char outputsOff = 0;
    /* The scans that keep pace with the milliseconds, from these marks: the
       scans the emulator's late ticks held back are made up, up to a second
       of them. */
    enum { kMostMadeUp = 1000u };
    unsigned int scansFrom = RuntimePanel.scans, millisecondsFrom = Milliseconds;
    for (;;) {
        if (Stopped()) {
            /* STOP: no scans and the outputs off; single scans when asked. */
            if (!outputsOff) {
                for (unsigned short i = 0; i < Y_SIZE; ++i)
                    Y[i] = 0;
                RuntimeWriteOutputs();
                outputsOff = 1;
            }
            if (RuntimePanel.steps != RuntimePanel.stepsDone) {
                Scan();
                RuntimePanel.stepsDone = RuntimePanel.stepsDone + 1u;
            }
            SerialPoll();
            if (BoardTimer && RuntimePanel.steps == RuntimePanel.stepsDone) {
                __asm volatile("cpsid i\n wfi\n cpsie i" ::: "memory");
            }
            continue;
        }
        if (outputsOff) {
            outputsOff = 0;
            scansFrom = RuntimePanel.scans;
            millisecondsFrom = Milliseconds;
        }
        Scan();
        SerialPoll();
        if (BoardTimer) {
            const unsigned int passed = Milliseconds - millisecondsFrom;
            if (passed > RuntimePanel.scans - scansFrom + kMostMadeUp)
                scansFrom = RuntimePanel.scans - (passed - kMostMadeUp);
            WaitWhileAhead(scansFrom, millisecondsFrom);
        }
    }
}

#define VX_IRQS (VX_WIDE ? 68 : 60)

typedef void (*Vector)(void);

__attribute__((section(".isr_vector"), used)) const Vector VectorTable[16 + VX_IRQS] = {
    (Vector)&_estack,
    Reset_Handler,
    Default_Handler,
    Default_Handler,
    Default_Handler,
    Default_Handler,
    Default_Handler,
    0,
    0,
    0,
    0,
    Default_Handler,
    Default_Handler,
    0,
    Default_Handler,
    SysTick_Handler,
    [16 ... 16 + 36] = Default_Handler,
    [16 + 37] = USART1_IRQHandler,
    [16 + 38 ... 16 + VX_IRQS - 1] = Default_Handler,
};
