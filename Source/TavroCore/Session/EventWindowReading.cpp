/*
 * Serves pages of the session's retained presentation events, addressed by sequence number. The
 * viewing method checks the request and clamps it to the retained window, giving a span that owns
 * nothing; the reading method calls it and copies the span into a vector the caller owns.
 */
#include "Session/CampaignSession.h"
#include "Session/CampaignSessionState.h"

#include <algorithm>

namespace tavro {

std::uint8_t CampaignSession::readPresentationEvents(std::uint64_t start, std::uint64_t count,
                                                     std::vector<presentation_v9::PresentationEvent>& out,
                                                     PresentationEventPage& page) const {
    std::span<const presentation_v9::PresentationEvent> view;
    PresentationEventPage viewed;
    const std::uint8_t status = viewPresentationEvents(start, count, view, viewed);
    if (status != kSessionDone) {
        return status;
    }
    try {
        // The copy may throw, so it comes before the page is written; on failure the caller's page
        // is unchanged.
        out = std::vector<presentation_v9::PresentationEvent>(view.begin(), view.end());
        page = viewed;
        return kSessionDone;
    } catch (...) {
        return kSessionFailed;
    }
}

std::uint8_t CampaignSession::viewPresentationEvents(std::uint64_t start, std::uint64_t count,
                                                     std::span<const presentation_v9::PresentationEvent>& out,
                                                     PresentationEventPage& page) const {
    if (!state_) {
        return kSessionNoCampaign;
    }
    // The subtraction is unsigned, so a count of 0 wraps to the largest value and is refused by
    // the same test as a count above kMostEventPage.
    if (count - 1 > kMostEventPage - 1) {
        return kSessionBadArgument;
    }
    const CampaignSessionState& s = *state_;
    // A start equal to nextEventSequence is allowed and yields an empty page.
    if (start > s.nextEventSequence) {
        return kSessionStartBeyondEvents;
    }
    // A start older than the window moves up to its oldest event. With oldest 10, next 15, start 7
    // and count 3, from is 10, taken is 3, the page continues at 13, and both flags are 1.
    const std::uint64_t from = std::max(start, s.oldestEventSequence);
    const std::uint64_t taken = std::min(count, s.nextEventSequence - from);
    out = s.retainedEvents().subspan(static_cast<std::size_t>(from - s.oldestEventSequence),
                                     static_cast<std::size_t>(taken));
    page = PresentationEventPage{static_cast<std::uint8_t>(start < s.oldestEventSequence ? 1 : 0),
                                 s.oldestEventSequence, from + taken, s.nextEventSequence,
                                 static_cast<std::uint8_t>(from + taken < s.nextEventSequence ? 1 : 0)};
    return kSessionDone;
}

} // namespace tavro
