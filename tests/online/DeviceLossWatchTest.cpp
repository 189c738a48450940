// The pollers' watch over a device that has gone, as sequences of what the
// link and the device file say.
#include "online/DeviceLossWatch.h"

#include <gtest/gtest.h>

#include <string>

namespace vx {
namespace {

using Look = DeviceLossWatch::Look;

// Each step: 'L' the link says gone (expect: news?), 'B' box due?, 'p'/'a'
// a look with the device file present/absent (expect: the look), 'R' reopened,
// 'S' the poller starts again.
TEST(DeviceLossWatch, LosingLookingAndComingBack) {
    const struct {
        const char* name;
        std::string steps;
        std::string expected;  // per step: 1/0 for L and B; I, W, R for looks; - else
    } rows[] = {
        {"idle while nothing is gone", "pa", "II"},
        {"told once, then waits", "LLBBa", "1010W"},
        {"back when the file is there", "LapR", "1WR-"},
        {"lost again after coming back: news, no second box", "LBpRLB", "11R-10"},
        {"a new start tells the box again", "LBSLB", "11-11"},
        {"looks after reopening are idle", "LpRp", "1R-I"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        DeviceLossWatch watch;
        watch.Start();
        std::string got;
        for (char step : row.steps) {
            switch (step) {
                case 'L':
                    got += watch.Lose() ? '1' : '0';
                    break;
                case 'B':
                    got += watch.TakeBoxDue() ? '1' : '0';
                    break;
                case 'p':
                case 'a': {
                    const Look look = watch.Check(step == 'p');
                    got += look == Look::Idle ? 'I' : look == Look::Wait ? 'W' : 'R';
                    break;
                }
                case 'R':
                    watch.Reopened();
                    got += '-';
                    break;
                case 'S':
                    watch.Start();
                    got += '-';
                    break;
            }
        }
        EXPECT_EQ(got, row.expected);
    }
}

}  // namespace
}  // namespace vx
