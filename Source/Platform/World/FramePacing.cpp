/*
 * Turns a refresh rate into a frame length and spaces frame starts by it.
 */
#include "Platform/World/FramePacing.h"

#include <algorithm>

namespace tavro::platform {
namespace {

constexpr int kUnknownRefreshRate = 60;

} // namespace

FrameClock::duration frameInterval(int refreshRate) {
    const int rate = refreshRate > 0 ? refreshRate : kUnknownRefreshRate;
    return std::chrono::round<FrameClock::duration>(std::chrono::duration<double>(1.0 / rate));
}

FrameClock::time_point nextFrameStart(FrameClock::time_point lastStart, FrameClock::time_point now,
                                      FrameClock::duration interval) {
    // After a late frame the schedule restarts from now, so missed frames are not made up in a
    // burst.
    return std::max(lastStart + interval, now);
}

} // namespace tavro::platform
