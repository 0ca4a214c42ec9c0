/*
 * Walks the session's event window page by page, handing events to a visitor as it goes instead of
 * collecting them.
 */
#include "TavroSaga/Session/TavroEventPages.h"

#include "TavroSaga/Session/TavroFeedLimits.h"

#include <span>

namespace tavro::saga {

std::uint8_t ReadEventPages(const tavro::CampaignSession& Session, std::uint64_t Start,
                            const FTavroEventVisitor& Visit, FTavroEventPages& Out) {
    Out = {Start, false, 0};
    std::span<const tavro::presentation_v9::PresentationEvent> Page;
    tavro::PresentationEventPage Reply;
    do {
        const std::uint8_t Status =
            Session.viewPresentationEvents(Out.NextStart, kEventsPerRead, Page, Reply);
        ++Out.Reads;
        if (Status != tavro::kSessionDone) {
            // The failed read is counted too, NextStart still names the page that failed, and
            // events from earlier pages have already been visited.
            return Status;
        }
        Out.bGap = Out.bGap || Reply.gap != 0;
        for (const auto& Event : Page) {
            Visit(Event, Reply.gap != 0);
        }
        Out.NextStart = Reply.nextStart;
    } while (Reply.more != 0);
    return tavro::kSessionDone;
}

} // namespace tavro::saga
