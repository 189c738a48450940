/* Start-up and scan loop of the controller: the vector table, the reset
   handler that prepares memory, sets the clocks and runs the program's scans
   (COM1's Modbus requests are answered between two scans), the system tick,
   the fault handler, the board record and the panel (board.h), and the CAN
   function of the variant.

   On the emulated board the loop waits for the next tick once it has run a
   scan for every millisecond, so that the emulator idles between scans
   instead of spinning; a real controller scans without a pause. The
   emulated board's chip runs no calendar clock the run-time could use, so
   the loop keeps the clock's words D90-D92 running from the milliseconds
   there (calendar.c), in RUN and in STOP; a Modbus write to them sets the
   clock at once.

   Built once per variant: VX_CAN 0 (no CAN), 1 (CANown data sharing) or 2
   (CANopen); VX_WIDE 1 for the controllers with the larger memory map. */
#include <stddef.h>

#include "board.h"
#include "calendar.h"
#include "modbus.h"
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
/* The emulated board: milliseconds counted on its timer, or on the wall
   clock the emulator gives, up to this mark. */
static unsigned char BoardTimer;
static unsigned char HostClock;
static unsigned int HostTicksPerMicrosecond;
static unsigned int BoardMicroseconds;
/* The calendar clock in D90-D92, on the emulated board. */
static struct Calendar CalendarClock;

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
    {X_SIZE, Y_SIZE, M_SIZE, S_SIZE, T_SIZE, C_SIZE, D_SIZE, LCD_LINES* LCD_COLUMNS, LCD_LINES,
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
_Static_assert(offsetof(struct RuntimePanel, hostClock) == RUNTIME_PANEL_HOST_CLOCK_AT, "panel");
_Static_assert(offsetof(struct RuntimePanel, held) == RUNTIME_PANEL_HELD_AT, "panel held");
_Static_assert(offsetof(struct RuntimePanel, started) == RUNTIME_PANEL_STARTED_AT, "panel");
_Static_assert(offsetof(struct RuntimePanel, outputs) == RUNTIME_PANEL_OUTPUTS_AT, "panel");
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

/* A semihosting call to the emulator (the virtual controller starts it
   with semihosting on and says so in the panel; a real chip would fault). */
static int Semihost(int operation, void* argument) {
    register int r0 __asm("r0") = operation;
    register void* r1 __asm("r1") = argument;
    __asm volatile("bkpt 0xAB" : "+r"(r0) : "r"(r1) : "memory");
    return r0;
}

/* The emulator's wall clock: the time since it started, in microseconds. */
static unsigned int HostMicroseconds(void) {
    unsigned int elapsed[2] = {0, 0};
    if (Semihost(0x30 /* SYS_ELAPSED */, elapsed) != 0) return BoardMicroseconds;
    const unsigned long long ticks = elapsed[0] | (unsigned long long)elapsed[1] << 32;
    return (unsigned int)(ticks / HostTicksPerMicrosecond);
}

/* Under the virtual controller the emulator counts its own time by the
   instructions it runs and lags the wall clock a little at every idle
   wait; it gives the wall clock itself, which the milliseconds then keep. */
static void HostClockStart(void) {
    HostClock = 0;
    if (!PanelDriven() || !RuntimePanel.hostClock) return;
    const int hz = Semihost(0x31 /* SYS_TICKFREQ */, 0);
    if (hz < 1000000) return;
    HostTicksPerMicrosecond = (unsigned int)hz / 1000000u;
    HostClock = 1;
}

static unsigned int BoardNow(void) {
    return HostClock ? HostMicroseconds() : RuntimeBoardMicroseconds();
}

/* Counts the milliseconds that have passed on the emulated board, at most
   `most` of them (the rest are counted next time): none when the tick came
   early, several when the emulator took one late or dropped one. */
static void KeepTime(unsigned int most) {
    const int passed = (int)(BoardNow() - BoardMicroseconds);
    unsigned int due = passed > 0 ? (unsigned int)passed / 1000u : 0u;
    if (due > most) due = most;
    BoardMicroseconds += due * 1000u;
    while (due-- > 0u)
        OneMillisecond();
}

void SysTick_Handler(void) {
    ++RuntimePanel.ticks;
    if (BoardTimer)
        KeepTime(50u);
    else
        OneMillisecond();
}

/* The virtual controller held the board for a moment to write a switch:
   the wall clock went on meanwhile, and the scan that sees the switch
   comes after that time. */
static void AfterHold(void) {
    if (!RuntimePanel.held) return;
    RuntimePanel.held = 0;
    __asm volatile("cpsid i" ::: "memory");
    KeepTime(2000u); /* up to two seconds held */
    __asm volatile("cpsie i" ::: "memory");
}

static void CalendarWordsWritten(unsigned int first, unsigned int count) {
    CalendarWritten(&CalendarClock, first, count);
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
   read as off. Under a virtual controller the inputs are its switches.
   The runs of indices that are the model's points and the runs that are
   not are worked out once at start: the scans clear and fill whole runs. An
   octal decade holds at most one run of each, so 38 runs of each suffice. */
struct Span {
    unsigned short from, count;
};
#define MAX_SPANS 40
static struct Span InputsOn[MAX_SPANS], InputsOff[MAX_SPANS], OutputsOn[MAX_SPANS],
    OutputsOff[MAX_SPANS];
static unsigned char InputsOnCount, InputsOffCount, OutputsOnCount, OutputsOffCount;

static void AddSpan(struct Span* spans, unsigned char* count, unsigned short index) {
    if (*count > 0 && spans[*count - 1].from + spans[*count - 1].count == index) {
        ++spans[*count - 1].count;
    } else if (*count < MAX_SPANS) {
        spans[*count].from = index;
        spans[*count].count = 1;
        ++*count;
    }
}

static void FindPoints(void) {
    for (unsigned short i = 0; i < X_SIZE; ++i) {
        const int point = PointOf(i);
        if (point >= 0 && point < PlcModel.inputs)
            AddSpan(InputsOn, &InputsOnCount, i);
        else
            AddSpan(InputsOff, &InputsOffCount, i);
        if (point >= 0 && point < PlcModel.outputs)
            AddSpan(OutputsOn, &OutputsOnCount, i);
        else
            AddSpan(OutputsOff, &OutputsOffCount, i);
    }
}

/* Clears a run of device bytes; the scan owns them meanwhile. */
static void Clear(volatile unsigned char* devices, const struct Span* span) {
    unsigned char* to = (unsigned char*)devices + span->from;
    for (unsigned short n = 0; n < span->count; ++n)
        to[n] = 0;
}

void RuntimeReadInputs(void) {
    for (unsigned char k = 0; k < InputsOffCount; ++k)
        Clear(X, &InputsOff[k]);
    if (!PanelDriven()) return;
    for (unsigned char k = 0; k < InputsOnCount; ++k) {
        const struct Span* span = &InputsOn[k];
        for (unsigned short i = span->from; i < span->from + span->count; ++i)
            X[i] = RuntimePanel.inputs[i] ? 1 : 0;
    }
}

void RuntimeWriteOutputs(void) {
    for (unsigned char k = 0; k < OutputsOffCount; ++k)
        Clear(Y, &OutputsOff[k]);
}

/* The outputs into the panel, beside its counters. */
static void MirrorOutputs(void) {
    for (unsigned char k = 0; k < OutputsOnCount; ++k) {
        const struct Span* span = &OutputsOn[k];
        for (unsigned short i = span->from; i < span->from + span->count; ++i)
            RuntimePanel.outputs[i] = Y[i];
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
    MirrorOutputs();
    ++RuntimePanel.scans;
}

/* The marks the emulated board's scans keep pace with: a scan is due at
   the marks and one for every millisecond since. The scans the emulator's
   late ticks held back are made up, up to a second of them; a scan run
   ahead of the clock for a Modbus request is not made up for later. */
struct Pace {
    unsigned int scans, milliseconds;
};

enum { kMostMadeUp = 1000u };

static void PaceFromNow(struct Pace* pace) {
    pace->scans = RuntimePanel.scans;
    pace->milliseconds = Milliseconds;
}

static int ScanDue(const struct Pace* pace) {
    return RuntimePanel.scans - pace->scans <= Milliseconds - pace->milliseconds;
}

static void KeepPace(struct Pace* pace) {
    const unsigned int passed = Milliseconds - pace->milliseconds;
    const unsigned int run = RuntimePanel.scans - pace->scans;
    if (passed > run + kMostMadeUp)
        pace->scans = RuntimePanel.scans - (passed - kMostMadeUp);
    else if (run > passed + 1u)
        pace->scans = RuntimePanel.scans - (passed + 1u);
}

/* Sleeps until an interrupt (the tick, a byte on COM1) while no scan is
   due; interrupts are held off between the test and the sleep, so that one
   that comes in between still ends it. */
static void WaitUntilDue(const struct Pace* pace) {
    __asm volatile("cpsid i" ::: "memory");
    if (!ScanDue(pace)) __asm volatile("wfi");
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
    RuntimePanel.started = 0;
    RuntimeIdentity();
    FindPoints();

    const unsigned int hz = RuntimeClockStart();
    BoardTimer = !RuntimeOnStm32F1();
    if (BoardTimer) {
        RuntimeBoardTimerStart();
        HostClockStart();
        BoardMicroseconds = BoardNow();
        ModbusRegistersWritten = CalendarWordsWritten;
    }
    RuntimeTickStart(hz);
    SerialStart();
    RuntimePanel.started = 1;

    unsigned char outputsOff = 0;
    /* On the emulated board a scan runs when one is due, and at once after
       a Modbus request was carried out, so that the next request sees what
       the ladder made of it (on the product a scan comes between any two
       requests). A byte on COM1 wakes the loop too, and is taken without a
       scan: a scan for every wake ran the scans far ahead of the clock
       while a master polled, and the loop then held them back to one per
       tick, the emulator's ticks coming late, until the clock had caught
       up. */
    struct Pace pace;
    PaceFromNow(&pace);
    unsigned char requestTaken = 0;
    for (;;) {
        if (BoardTimer) {
            AfterHold();
            CalendarKeep(&CalendarClock, &D[RUNTIME_CALENDAR_REGISTER], Milliseconds);
        }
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
            MirrorOutputs(); /* a Modbus write shows in STOP too */
            if (BoardTimer && RuntimePanel.steps == RuntimePanel.stepsDone) {
                __asm volatile("cpsid i\n wfi\n cpsie i" ::: "memory");
            }
            continue;
        }
        if (outputsOff) {
            outputsOff = 0;
            requestTaken = 0;
            PaceFromNow(&pace);
        }
        if (!BoardTimer || requestTaken || ScanDue(&pace)) {
            Scan();
            if (BoardTimer) KeepPace(&pace);
        }
        requestTaken = (unsigned char)SerialPoll();
        if (BoardTimer && !requestTaken) WaitUntilDue(&pace);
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
