#pragma once

#include "Session/CampaignSession.h"

#include <cstdint>
#include <functional>

namespace tavro::saga {

// Where a reading of the event window ended, whether events were lost before it and how many core reads
// it took.
struct FTavroEventPages {
    std::uint64_t NextStart = 0;
    bool bGap = false;
    std::uint32_t Reads = 0;
};

// Sees each event with whether its page reported events lost before it; a visitor that keeps an event
// copies it, as the event stands in the session's window.
using FTavroEventVisitor =
    std::function<void(const tavro::presentation_v9::PresentationEvent&, bool bPageGap)>;

// Reads every presentation event from Start on in pages of a few dozen, seen in the window without a copy,
// and hands each to Visit in order. Answers the core's status of the first failing read.
std::uint8_t ReadEventPages(const tavro::CampaignSession& Session, std::uint64_t Start,
                            const FTavroEventVisitor& Visit, FTavroEventPages& Out);

} // namespace tavro::saga
