/* What every image of this run-time tells about itself, and the panel through
   which the virtual controller drives it.

   The raw image ("Torvin.pin") carries no symbols, so the run-time puts a
   board record into the flash right after the vector table: a 16-byte mark
   that no other program carries, then where the image ends, the model it was
   linked for, its parameter table, its panel and its devices. The virtual
   controller finds the record by its mark in any image built with this
   run-time, and reaches the devices by the addresses it gives.

   The panel lies in RAM that the start-up code does not clear. Before the
   program's first instruction, the virtual controller writes the panel's mark
   and the switch positions there; a run-time that finds the mark takes its
   inputs from the panel's switches, keeps the RUN/STOP switch and runs the
   single scans asked for. The run-time copies the outputs there after every
   scan, beside its counters, so that one read shows both. Without the mark
   (a real controller) the panel is only written: scans and ticks counted,
   the outputs copied, a fault noted.

   Both sides read the layout from the offsets below (the host is 64-bit, the
   controller 32-bit): every field is 32 bits but the sizes, which are 16. */
#ifndef BOARD_H
#define BOARD_H

#define RUNTIME_BOARD_MARK "vxTorvin board 1"
#define RUNTIME_BOARD_MARK_SIZE 16
#define RUNTIME_BOARD_LAYOUT 1u

/* Offsets in the board record. */
#define RUNTIME_BOARD_LAYOUT_AT 16
#define RUNTIME_BOARD_IMAGE_END_AT 20 /* the flash address after the image's last byte */
#define RUNTIME_BOARD_MODEL_AT 24     /* struct PlcModelInfo */
#define RUNTIME_BOARD_SYSINI_AT 28    /* SysIni_TAB */
#define RUNTIME_BOARD_PANEL_AT 32     /* struct RuntimePanel */
#define RUNTIME_BOARD_X_AT 36         /* then Y, M, S, T contacts, C contacts, D, the display */
#define RUNTIME_BOARD_DEVICES 8
#define RUNTIME_BOARD_SIZES_AT \
    68 /* 16-bit element counts, in the same order, then lines, columns */
#define RUNTIME_BOARD_SIZE 88

/* The panel's mark, written by the virtual controller. */
#define RUNTIME_PANEL_MARK 0x50784Eu /* with its complement in the next word */

/* Offsets in the panel. */
#define RUNTIME_PANEL_MARK_AT 0
#define RUNTIME_PANEL_CHECK_AT 4
#define RUNTIME_PANEL_STOP_AT 8        /* host: not 0 holds the program in STOP */
#define RUNTIME_PANEL_STEPS_AT 12      /* host: the single scans asked for in STOP, counted up */
#define RUNTIME_PANEL_STEPS_DONE_AT 16 /* the single scans run */
#define RUNTIME_PANEL_SCANS_AT 20      /* scans run since the start */
#define RUNTIME_PANEL_TICKS_AT 24      /* tick interrupts taken */
#define RUNTIME_PANEL_CLOCK_AT 28      /* the run-time's milliseconds */
#define RUNTIME_PANEL_FAULT_AT 32      /* the exception of a fault, 0 while none */
#define RUNTIME_PANEL_FAULT_PC_AT 36   /* where it struck */
#define RUNTIME_PANEL_HOST_CLOCK_AT 40 /* host: not 0 when the emulator gives the wall clock */
#define RUNTIME_PANEL_HELD_AT 44       /* host: not 0 after it held the board for a write */
#define RUNTIME_PANEL_STARTED_AT 48    /* not 0 once the program has set COM1 up */
#define RUNTIME_PANEL_OUTPUTS_AT 52    /* the outputs after each scan, one byte per Y index */
#define RUNTIME_PANEL_INPUTS_AT 432    /* host: one byte per X, by the X's index */
#define RUNTIME_PANEL_INPUTS 378

#ifndef RUNTIME_BOARD_HOST
struct PlcModelInfo;

struct RuntimePanel {
    volatile unsigned int mark;
    volatile unsigned int check;
    volatile unsigned int stop;
    volatile unsigned int steps;
    volatile unsigned int stepsDone;
    volatile unsigned int scans;
    volatile unsigned int ticks;
    volatile unsigned int milliseconds;
    volatile unsigned int fault;
    volatile unsigned int faultPc;
    volatile unsigned int hostClock;
    volatile unsigned int held;
    volatile unsigned int started;
    volatile unsigned char outputs[RUNTIME_PANEL_INPUTS];
    volatile unsigned char spare[2];
    volatile unsigned char inputs[RUNTIME_PANEL_INPUTS];
};

struct RuntimeBoard {
    char mark[RUNTIME_BOARD_MARK_SIZE];
    unsigned int layout;
    const void* imageEnd;
    const struct PlcModelInfo* model;
    const volatile unsigned short* sysIni;
    struct RuntimePanel* panel;
    volatile void* devices[RUNTIME_BOARD_DEVICES];
    unsigned short sizes[RUNTIME_BOARD_DEVICES + 2];
};

extern struct RuntimePanel RuntimePanel;
#endif

#endif
