/*
 * Checks the two calculations behind frame pacing: the interval that a refresh rate asks for, and
 * the moment at which the next frame may start. Both take their inputs as arguments, so fixed time
 * points stand in for a running clock and the tests never sleep.
 */
#include "Platform/World/FramePacing.h"

#include <gtest/gtest.h>

namespace tavro::platform {
namespace {

using std::chrono::microseconds;
using std::chrono::milliseconds;

TEST(FramePacing, IntervalFollowsTheRefreshRateAndSixtyWhenUnknown) {
    const std::pair<int, microseconds> cases[] = {{60, microseconds(16666)},
                                                  {144, microseconds(6944)},
                                                  {30, microseconds(33333)},
                                                  {0, microseconds(16666)},
                                                  {-5, microseconds(16666)}};
    // The cast cuts off the fraction: 1000000 / 144 = 6944.4 becomes 6944. Zero and negative rates
    // count as unknown and must not reach a division.
    for (const auto& [rate, expected] : cases) {
        EXPECT_EQ(std::chrono::duration_cast<microseconds>(frameInterval(rate)), expected) << rate;
    }
}

TEST(FramePacing, AFrameStartsOneIntervalAfterTheLastOrAtOnceWhenLate) {
    const FrameClock::time_point last{milliseconds(1000)};
    const FrameClock::duration interval = milliseconds(16);
    struct Case {
        milliseconds now;
        milliseconds start;
    };
    // A quick frame waits out its interval; one that took its interval or longer starts now, without
    // trying to win back the time it lost.
    for (const Case& c :
         {Case{milliseconds(1001), milliseconds(1016)}, Case{milliseconds(1016), milliseconds(1016)},
          Case{milliseconds(1020), milliseconds(1020)}, Case{milliseconds(1100), milliseconds(1100)}}) {
        // The start is the later of now and last + interval, here 1016. At 1001 the frame waits
        // until 1016, while at 1100 it starts at 1100 although several intervals have gone by.
        EXPECT_EQ(nextFrameStart(last, FrameClock::time_point{c.now}, interval),
                  FrameClock::time_point{c.start})
            << c.now.count();
    }
}

} // namespace
} // namespace tavro::platform
