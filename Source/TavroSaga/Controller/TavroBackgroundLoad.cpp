/*
 * Loads a saved campaign into a fresh session and hands it over only when everything in the save
 * passes its checks. The file's bytes are read first, then the session is restored from them while
 * progress goes to the pending load, and last the sidecar's orders, production queues and
 * introductions are checked against that session. The first failure ends the load with a message
 * in Error.
 */
#include "TavroSaga/Controller/TavroBackgroundLoad.h"

#include "TavroSaga/Controller/TavroSaveSidecar.h"
#include "TavroSaga/Controller/TavroSaveSidecarChecks.h"
#include "TavroSaga/Storage/TavroSaveFileReading.h"
#include "TavroSaga/Text/ReplacedUtf8.h"

#include <memory>
#include <string_view>

namespace tavro::saga {
namespace {

constexpr const char* kInvalidOrders =
    "Saved unit or city orders are invalid or belong to another civilization. Current campaign unchanged.";
constexpr const char* kIntroductionAfterCampaign =
    "Saved unit introduction is dated after the campaign. Current campaign unchanged.";

} // namespace

bool ReportLoadProgress(void* Context, std::uint64_t Completed, std::uint64_t Total) {
    auto& Pending = *static_cast<FTavroPendingLoad*>(Context);
    Pending.CompletedSteps.exchange(Completed);
    Pending.TotalSteps.exchange(Total);
    // A false return signals that a cancel was requested.
    return Pending.bCancelRequested.load() == 0;
}

FTavroLoadResult LoadCampaignFromImage(std::span<const std::uint8_t> Image, FTavroPendingLoad& Pending) {
    FTavroLoadResult Result;
    // Held locally until the end, so a failed load never puts a half-checked session into the
    // result; Metadata and Payload may already be filled by then.
    auto Loaded = std::make_unique<FTavroCampaignSession>();
    tavro::SessionStatus Status;
    if (!Loaded->LoadCampaignSave(Status, Image, Result.Metadata, Result.Payload, &ReportLoadProgress,
                                  &Pending)) {
        // The core's sentence may quote the file; it shows as text only.
        Result.Error = ReplaceInvalidUtf8(Status.text());
        return Result;
    }

    FTavroSaveSidecar Parts;
    // ReadSaveSidecar must come first, as it fills the Parts that both validators examine.
    if (!ReadSaveSidecar(Result.Payload, Parts) || !ValidateSavedOrders(Parts.Orders, *Loaded) ||
        !ValidateSavedProductionQueues(Parts.ProductionQueues, *Loaded)) {
        Result.Error = kInvalidOrders;
        return Result;
    }
    for (const FTavroUnitIntroduction& Introduction : Parts.Introductions.Pending) {
        // The same turn is allowed: at turn 12 an introduction of turn 12 passes, while one of
        // turn 13 refuses the whole save.
        if (Loaded->GetTurn() < Introduction.Turn) {
            Result.Error = kIntroductionAfterCampaign;
            return Result;
        }
    }
    Result.Introductions = std::move(Parts.Introductions);
    Result.Session = std::move(Loaded);
    return Result;
}

FTavroLoadResult LoadCampaignInBackground(const std::string& SaveId, const std::string& Folder,
                                          FTavroPendingLoad& Pending) {
    std::vector<std::uint8_t> Bytes;
    std::string Error;
    if (!ReadCampaignSaveFile(SaveId, Bytes, Error, Folder)) {
        FTavroLoadResult Result;
        Result.Error = std::move(Error);
        return Result;
    }
    return LoadCampaignFromImage(Bytes, Pending);
}

} // namespace tavro::saga
