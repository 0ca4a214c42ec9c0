#pragma once

#include "TavroSaga/Controller/TavroPendingLoad.h"

#include <cstdint>
#include <span>
#include <string>

namespace tavro::saga {

// The core's progress callback over the shared record: it stores the steps and asks to stop once the
// player cancelled, so the cancel takes effect before the next replayed command.
bool ReportLoadProgress(void* Context, std::uint64_t Completed, std::uint64_t Total);

// The worker's part after the file is read: the verified load into a fresh holder, then the payload's
// orders, queues and introductions checked against it. Touches nothing but its own holder and the
// record's counters.
FTavroLoadResult LoadCampaignFromImage(std::span<const std::uint8_t> Image, FTavroPendingLoad& Pending);

} // namespace tavro::saga
