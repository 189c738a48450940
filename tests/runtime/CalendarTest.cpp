// The calendar clock in D90-D92 (hour x 100 + minute, month x 100 + day,
// year) kept from the run-time's milliseconds.
#include <gtest/gtest.h>

#include <array>

extern "C" {
#include "calendar.h"
}

namespace vx::test {
namespace {

using Words = std::array<int, 3>;

// A clock set from the words at `from` (milliseconds), kept every `step`
// milliseconds until `from + passed`.
struct ClockRun {
    // calendar is the state CalendarKeep carries from call to call; words are the three shorts it
    // reads and rewrites, in the order time, date, year.
    Calendar calendar{};
    short words[3] = {};

    ClockRun(Words set, unsigned int from) {
        for (int i = 0; i < 3; ++i)
            words[i] = static_cast<short>(set[i]);
        // This first call fixes the starting instant; the test expects it to leave the words as
        // set.
        CalendarKeep(&calendar, words, from);
    }
    void Keep(unsigned int now) { CalendarKeep(&calendar, words, now); }
    Words Shown() const { return {words[0], words[1], words[2]}; }
};

// kDay is 86,400,000 ms, well within a 32-bit unsigned value.
constexpr unsigned int kMinute = 60000u, kDay = 24u * 60u * kMinute;

// For example, from 23:00 on 25 Dec 2023, 187 minutes reach 02:07 on the 26th, and 40 more days
// land on 4 Feb 2024, shown as {207, 204, 2024}; 45 days from 1 Feb give 18 Mar in 2023 but 17 Mar
// in 2024.
TEST(RuntimeCalendar, RunsThroughMinutesDaysMonthsAndLeapYears) {
    const struct {
        const char* name;
        Words set;
        unsigned int passed, step;
        Words shown;
    } cases[] = {
        {"not yet a minute", {1405, 307, 2011}, kMinute - 1u, kMinute - 1u, {1405, 307, 2011}},
        {"a minute", {1405, 307, 2011}, kMinute, kMinute, {1406, 307, 2011}},
        {"a minute, kept every millisecond", {1459, 307, 2011}, kMinute, 1u, {1500, 307, 2011}},
        {"two minutes, kept every 999 ms",
         {1459, 307, 2011},
         2u * kMinute,
         999u,
         {1501, 307, 2011}},
        {"midnight", {2359, 307, 2011}, kMinute, kMinute, {0, 308, 2011}},
        {"the end of January", {2359, 131, 2023}, kMinute, kMinute, {0, 201, 2023}},
        {"the end of April", {2359, 430, 2023}, kMinute, kMinute, {0, 501, 2023}},
        {"February of a common year", {2359, 228, 2023}, kMinute, kMinute, {0, 301, 2023}},
        {"February of a leap year", {2359, 228, 2024}, kMinute, kMinute, {0, 229, 2024}},
        {"its leap day", {2359, 229, 2024}, kMinute, kMinute, {0, 301, 2024}},
        {"a century is no leap year", {2359, 228, 2100}, kMinute, kMinute, {0, 301, 2100}},
        {"but every fourth one is", {2359, 228, 2000}, kMinute, kMinute, {0, 229, 2000}},
        {"the end of the year", {2359, 1231, 2099}, kMinute, kMinute, {0, 101, 2100}},
        {"45 days over a common February in one call",
         {1200, 201, 2023},
         45u * kDay,
         45u * kDay,
         {1200, 318, 2023}},
        {"45 days over a leap February in one call",
         {1200, 201, 2024},
         45u * kDay,
         45u * kDay,
         {1200, 317, 2024}},
        {"40 days, 3 hours and 7 minutes in one call",
         {2300, 1225, 2023},
         40u * kDay + 187u * kMinute,
         40u * kDay + 187u * kMinute,
         {207, 204, 2024}},
        {"an hour, a call every ten seconds",
         {1830, 615, 2030},
         60u * kMinute,
         10000u,
         {1930, 615, 2030}},
    };
    for (const auto& c : cases) {
        // Across the millisecond counter's turn too.
        for (const unsigned int from : {1000u, 0xFFFFFFFFu - 30000u}) {
            ClockRun run(c.set, from);
            EXPECT_EQ(run.Shown(), c.set) << c.name << ": set";
            // Keeps the clock at each step strictly before passed, then once at exactly passed;
            // when step equals passed the loop is skipped and a single call covers the whole span.
            for (unsigned int t = c.step; t < c.passed; t += c.step)
                run.Keep(from + t);
            run.Keep(from + c.passed);
            EXPECT_EQ(run.Shown(), c.shown) << c.name << " from " << from;
        }
    }
}

TEST(RuntimeCalendar, WordsThatHoldNoDateLeaveTheClockStanding) {
    // Each row breaks one rule: hour 24, minute 60, month 13 or 0, day 0, 31 April, 29 February of
    // a common year, year 0 or negative, or a negative time.
    const Words cases[] = {
        {0, 0, 0},       {2400, 307, 2011}, {1460, 307, 2011}, {1405, 1307, 2011},
        {1405, 7, 2011}, {1405, 300, 2011}, {1405, 431, 2011}, {1405, 229, 2023},
        {1405, 307, 0},  {1405, 307, -1},   {-1, 307, 2011},
    };
    for (const Words& set : cases) {
        ClockRun run(set, 0);
        // A whole day passes, yet the words stay as set.
        run.Keep(kDay);
        EXPECT_EQ(run.Shown(), set) << set[0] << " " << set[1] << " " << set[2];
        // Until the next words that do hold one.
        run.words[0] = 1405, run.words[1] = 307, run.words[2] = 2011;
        // Valid words seen at kDay + 1 start a fresh minute there, so one minute later the clock
        // shows 14:06.
        run.Keep(kDay + 1u);
        run.Keep(kDay + 1u + kMinute);
        EXPECT_EQ(run.Shown(), (Words{1406, 307, 2011}));
    }
}

TEST(RuntimeCalendar, AWriteSetsTheClockAtOnce) {
    const struct {
        const char* name;
        Words write;
        unsigned int first, count;  // the registers a Modbus write covered, 0 for none
        Words shownAfter30s, shownAfter60s;
    } cases[] = {
        {"the tool writes other words",
         {800, 101, 2030},
         90,
         3,
         {800, 101, 2030},
         {801, 101, 2030}},
        {"the program writes other words",
         {800, 101, 2030},
         0,
         0,
         {800, 101, 2030},
         {801, 101, 2030}},
        {"the tool writes the words shown: the minute begins anew",
         {1405, 307, 2011},
         90,
         3,
         {1405, 307, 2011},
         {1406, 307, 2011}},
        {"the tool writes D92 alone",
         {1405, 307, 2011},
         92,
         1,
         {1405, 307, 2011},
         {1406, 307, 2011}},
        {"a write beside the words: the minute runs on",
         {1405, 307, 2011},
         93,
         10,
         {1406, 307, 2011},
         {1406, 307, 2011}},
    };
    for (const auto& c : cases) {
        ClockRun run({1405, 307, 2011}, 0);
        // The clock was set at 0, so 40000 ms is 40 s into 14:05.
        run.Keep(40000u);  // 14:05:40
        for (int i = 0; i < 3; ++i)
            run.words[i] = static_cast<short>(c.write[i]);
        // A zero count means no write is reported, and the clock must notice the change through
        // the words alone; the 93-plus-10 row covers none of 90..92 and leaves the words
        // unchanged.
        if (c.count) CalendarWritten(&run.calendar, c.first, c.count);
        run.Keep(40001u);
        EXPECT_EQ(run.Shown(), c.write) << c.name << ": at once";
        // A clock restarted at 40001 ends its minute at 100001; one that runs on ends the minute
        // begun at 0 at 60000, so at 70001 it already shows 1406.
        run.Keep(70001u);
        EXPECT_EQ(run.Shown(), c.shownAfter30s) << c.name;
        run.Keep(100001u);
        EXPECT_EQ(run.Shown(), c.shownAfter60s) << c.name;
    }
}

}  // namespace
}  // namespace vx::test
