/* The controller's calendar clock kept from the run-time's milliseconds, for
   a board whose chip has no calendar clock of its own running (the emulated
   board).

   The clock's words are the ones the tool's clock dialog writes, in one
   write:

     D90  hour x 100 + minute
     D91  month x 100 + day
     D92  year

   Once they hold a date and time (a write from the tool, or the program's
   own), the clock runs from that minute's first second: every second it
   goes on, through minutes, hours, days, months of their lengths and leap
   years, and it writes the words anew whenever they change. Words that hold
   no date and time leave the clock standing, as written, until the next
   write. The clock keeps no weekday: the words hold none. */
#ifndef CALENDAR_H
#define CALENDAR_H

#ifdef __cplusplus
extern "C" {
#endif

#define RUNTIME_CALENDAR_REGISTER 90
#define RUNTIME_CALENDAR_WORDS 3

struct Calendar {
    unsigned int secondFrom; /* the millisecond the running second began at */
    unsigned short year;
    unsigned char month, day, hour, minute, second;
    unsigned char running;                        /* the words held a date and time */
    unsigned char written;                        /* the words were written: taken anew */
    unsigned short words[RUNTIME_CALENDAR_WORDS]; /* as last taken or written */
};

/* Takes newly written words and advances the clock to `now` (the run-time's
   milliseconds), writing the words where they change. Called from the scan
   loop, as often as it likes; all zero is a clock never set. */
void CalendarKeep(struct Calendar* calendar, volatile signed short* words, unsigned int now);

/* A write of the holding registers first .. first + count - 1 was carried
   out: where it covers one of the clock's words, the clock is set from them
   anew (at its first second) at the next CalendarKeep, even to the words it
   showed. */
void CalendarWritten(struct Calendar* calendar, unsigned int first, unsigned int count);

#ifdef __cplusplus
}
#endif

#endif
