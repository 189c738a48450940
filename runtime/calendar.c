/* The calendar clock kept from the run-time's milliseconds (see calendar.h). */
#include "calendar.h"

/* Gregorian rule: e.g. 2000 is a leap year, 1900 is not. */
static int LeapYear(unsigned int year) {
    return (year % 4u == 0u && year % 100u != 0u) || year % 400u == 0u;
}

static unsigned int DaysIn(unsigned int month, unsigned int year) {
    static const unsigned char days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    /* Month must be 1 to 12. Take checks this before calling, and Advance keeps the month in that
       range. */
    return month == 2u && LeapYear(year) ? 29u : days[month - 1u];
}

/* The date and time of the words, at the minute's first second; 0 where
   they hold none. */
static int Take(struct Calendar* c) {
    /* Each word packs two decimal fields, e.g. 1437 gives 14:37 and 1231 gives December 31. */
    const unsigned int hour = c->words[0] / 100u, minute = c->words[0] % 100u;
    const unsigned int month = c->words[1] / 100u, day = c->words[1] % 100u;
    const unsigned int year = c->words[2];
    if (hour > 23u || minute > 59u || year < 1u || year > 9999u) return 0;
    if (month < 1u || month > 12u || day < 1u || day > DaysIn(month, year)) return 0;
    c->year = (unsigned short)year;
    c->month = (unsigned char)month;
    c->day = (unsigned char)day;
    c->hour = (unsigned char)hour;
    c->minute = (unsigned char)minute;
    c->second = 0;
    return 1;
}

static void Advance(struct Calendar* c, unsigned int seconds) {
    unsigned int carry = c->second + seconds;
    c->second = (unsigned char)(carry % 60u);
    carry = carry / 60u + c->minute;
    c->minute = (unsigned char)(carry % 60u);
    carry = carry / 60u + c->hour;
    c->hour = (unsigned char)(carry % 24u);
    unsigned int days = carry / 24u;
    /* Here left is the number of days after today in this month. Example: January 30 plus 3 days:
       left is 1, so days drops to 1 at February 1, then the day becomes 2. */
    while (days > 0u) {
        const unsigned int left = DaysIn(c->month, c->year) - c->day;
        if (days <= left) {
            c->day = (unsigned char)(c->day + days);
            break;
        }
        days -= left + 1u;
        c->day = 1;
        if (++c->month > 12u) {
            c->month = 1;
            ++c->year;
        }
    }
}

void CalendarKeep(struct Calendar* c, volatile signed short* words, unsigned int now) {
    /* A write flagged by CalendarWritten forces a retake even when the words read as before. */
    int changed = c->written;
    for (unsigned int i = 0; i < RUNTIME_CALENDAR_WORDS; ++i) {
        const unsigned short word = (unsigned short)words[i];
        if (word != c->words[i]) changed = 1;
        c->words[i] = word;
    }
    if (changed) {
        c->written = 0;
        c->running = (unsigned char)Take(c);
        /* Seconds are counted from the moment of the take. */
        c->secondFrom = now;
    }
    if (!c->running) return;
    /* Unsigned subtraction stays right across the millisecond counter's wrap. */
    const unsigned int seconds = (now - c->secondFrom) / 1000u;
    if (seconds == 0u) return;
    /* Only whole seconds are consumed: 2500 ms gives 2 seconds and carries 500 ms on. */
    c->secondFrom += seconds * 1000u;
    Advance(c, seconds);
    if (c->year > 9999u) { /* past the years it takes: the clock stops there */
        c->running = 0;
        return;
    }
    const unsigned short next[RUNTIME_CALENDAR_WORDS] = {
        (unsigned short)(c->hour * 100u + c->minute), (unsigned short)(c->month * 100u + c->day),
        c->year};
    for (unsigned int i = 0; i < RUNTIME_CALENDAR_WORDS; ++i) {
        /* Only words whose value changed are stored back. */
        if (next[i] == c->words[i]) continue;
        c->words[i] = next[i];
        words[i] = (signed short)next[i];
    }
}

void CalendarWritten(struct Calendar* c, unsigned int first, unsigned int count) {
    /* Overlap of first..first+count-1 with 90..92: for example, first 92 with count 1 sets the
       flag. */
    if (first < RUNTIME_CALENDAR_REGISTER + RUNTIME_CALENDAR_WORDS &&
        first + count > RUNTIME_CALENDAR_REGISTER)
        c->written = 1;
}
