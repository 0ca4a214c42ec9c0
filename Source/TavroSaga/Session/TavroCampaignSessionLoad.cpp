/*
 * Replaces the current campaign with one read from a save image. The image is probed and its rules
 * are checked before the full load, and everything is built in a separate record. State,
 * OutMetadata and OutPayload are written only after the last step that can fail, so a failed load
 * leaves the current campaign alone and reports through OutStatus.
 */
#include "TavroSaga/Session/TavroCampaignSession.h"

#include "TavroSaga/Session/TavroMatchRuleChecks.h"

#include "Session/SaveStatusTexts.h"

#include <utility>

namespace tavro::saga {
namespace {

constexpr const char* kLoadRefreshFailure =
    "The saved campaign could not refresh its display. Your current campaign is unchanged.";
constexpr const char* kVerifiedReplayLine = "Save replay: verified; every boundary and final state match";
constexpr const char* kLoadedStatusLine = "Campaign loaded. Saved journeys and exploration are paused.";

} // namespace

bool FTavroCampaignSession::LoadCampaignSave(tavro::SessionStatus& OutStatus,
                                             std::span<const std::uint8_t> Image,
                                             tavro::SaveMetadata& OutMetadata,
                                             std::vector<std::uint8_t>& OutPayload,
                                             tavro::LoadProgressCallback Progress, void* Context) {
    tavro::SaveMetadata Probed;
    OutStatus = tavro::probeSave(Image, Probed);
    if (OutStatus.code != tavro::kSaveDone) {
        return false;
    }
    if (!IsSupportedCampaignRules(Probed.rules)) {
        OutStatus = MakeEditionRefusalStatus();
        return false;
    }

    auto Next = std::make_unique<FTavroCampaignState>();
    tavro::SaveMetadata Metadata;
    std::vector<std::uint8_t> Payload;
    OutStatus = Next->Session.loadVerifiedSave(Image, Metadata, Payload, Progress, Context);
    if (OutStatus.code != tavro::kSaveDone) {
        return false;
    }

    std::vector<tavro::CivilizationRosterEntry> Roster;
    if (Next->Session.civilizationRoster(Roster) != tavro::kSessionDone) {
        OutStatus = tavro::SessionStatus::make(tavro::kSaveFailed, kLoadRefreshFailure);
        return false;
    }
    // Each entry goes to Player or Rival by its isPlayer flag; within one side a later entry
    // replaces an earlier one.
    for (const tavro::CivilizationRosterEntry& Entry : Roster) {
        (Entry.isPlayer != 0 ? Next->Player : Next->Rival) =
            FTavroCivilizationEntry{Entry.polity, CivilizationOfRoster(Entry.civilization), Entry.isPlayer};
    }
    // Metadata is read here while it is still whole; it is moved into OutMetadata at the end.
    Next->Difficulty = Metadata.difficulty;
    Next->WorldKind = Metadata.worldMap;
    Next->VictoryAcknowledged = Metadata.continuation ? 1 : 0;
    if (!RefreshFromCore(*Next, false)) {
        OutStatus = tavro::SessionStatus::make(tavro::kSaveFailed, kLoadRefreshFailure);
        return false;
    }

    // The loaded campaign starts with no events of its own to tell.
    Next->PendingEvents.clear();
    // Reset after RefreshFromCore, so that anything it raised while reading the loaded position is
    // dropped as well.
    Next->EventsExpired = 0;
    Next->FirstContactPending = 0;
    Next->CompletedResearch = 0;
    Next->WarDeclaredPending = 0;
    Next->ReplayStatusText = kVerifiedReplayLine;
    Next->StatusText = kLoadedStatusLine;

    // The previous record is destroyed here, and references into it end.
    ReplaceState(std::move(Next));
    OutMetadata = std::move(Metadata);
    OutPayload = std::move(Payload);
    return true;
}

} // namespace tavro::saga
