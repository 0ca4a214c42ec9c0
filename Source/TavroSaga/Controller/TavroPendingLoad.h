#pragma once

#include "TavroSaga/Controller/Services/TavroUnitIntroductions.h"
#include "TavroSaga/Session/TavroCampaignSession.h"

#include "Platform/Base/BackgroundTasks.h"
#include "Session/SaveFile.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tavro::saga {

// What a background load hands back: the verified campaign in a holder of its own, or why there is none.
// Moved, never copied; an unclaimed holder dies with it.
struct FTavroLoadResult {
    std::unique_ptr<FTavroCampaignSession> Session;
    tavro::SaveMetadata Metadata;
    std::vector<std::uint8_t> Payload;
    // Not present when the payload has none or the load failed before reading it.
    FTavroUnitIntroductions Introductions;
    std::string Error;
};

// What the game thread shares with a background load: the cancel flag it sets, the steps the worker
// reports, and the future of the result. Both sides hold it, so either may let go first.
struct FTavroPendingLoad {
    // The save being loaded, so that a refused autosave can hand Continue to the one before it.
    std::string SaveId;
    std::atomic<std::uint8_t> bCancelRequested{0};
    std::atomic<std::uint64_t> CompletedSteps{0};
    std::atomic<std::uint64_t> TotalSteps{1};
    platform::TaskFuture<FTavroLoadResult> Result;
};

} // namespace tavro::saga
