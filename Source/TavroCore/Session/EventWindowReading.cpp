#include "Session/CampaignSession.h"
#include "Session/CampaignSessionState.h"

#include <algorithm>

namespace tavro {

std::uint8_t CampaignSession::readPresentationEvents(std::uint64_t start, std::uint64_t count,
                                                     std::vector<presentation_v9::PresentationEvent>& out,
                                                     PresentationEventPage& page) const {
    if (!state_) {
        return kSessionNoCampaign;
    }
    if (count - 1 > kMostEventPage - 1) {
        return kSessionBadArgument;
    }
    const CampaignSessionState& s = *state_;
    if (start > s.nextEventSequence) {
        return kSessionStartBeyondEvents;
    }
    try {
        const std::uint64_t from = std::max(start, s.oldestEventSequence);
        const std::uint64_t taken = std::min(count, s.nextEventSequence - from);
        const auto first = s.eventWindow.begin() + static_cast<std::ptrdiff_t>(from - s.oldestEventSequence);
        std::vector<presentation_v9::PresentationEvent> events(first,
                                                               first + static_cast<std::ptrdiff_t>(taken));
        out = std::move(events);
        page = PresentationEventPage{static_cast<std::uint8_t>(start < s.oldestEventSequence ? 1 : 0),
                                     s.oldestEventSequence, from + taken, s.nextEventSequence,
                                     static_cast<std::uint8_t>(from + taken < s.nextEventSequence ? 1 : 0)};
        return kSessionDone;
    } catch (...) {
        return kSessionFailed;
    }
}

} // namespace tavro
