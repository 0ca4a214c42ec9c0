#pragma once

#include <chrono>

namespace tavro::platform {

using FrameClock = std::chrono::steady_clock;

// The shortest time between the starts of two frames on a display that refreshes this many times a
// second; a display that does not say (0 or less) counts as 60.
FrameClock::duration frameInterval(int refreshRate);

// When the next frame may start: one interval after the last one started, or now when that has passed.
// Where vertical sync holds, the swap already waits about that long and this adds nothing; where it is
// ignored, it keeps an idle loop from drawing as fast as the machine allows.
FrameClock::time_point nextFrameStart(FrameClock::time_point lastStart, FrameClock::time_point now,
                                      FrameClock::duration interval);

} // namespace tavro::platform
