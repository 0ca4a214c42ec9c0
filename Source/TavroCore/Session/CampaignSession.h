#pragma once

#include "Commands/Command.h"
#include "Presentation/PresentationEventsV9.h"
#include "Presentation/PresentationSnapshotV9.h"
#include "Session/CaravanOverviewRecords.h"
#include "Session/DiplomacyQueryRecords.h"
#include "Session/OrderPreviewRecords.h"
#include "Session/ResearchAndTreasuryRecords.h"
#include "Session/RosterAndMatchRecords.h"
#include "Session/SaveOperations.h"
#include "Session/SessionRecords.h"
#include "Session/SettlementQueryRecords.h"
#include "Session/UnitQueryRecords.h"
#include "State/SupplyRecords.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace tavro {

struct CampaignSessionState;

// Facade status codes.
inline constexpr std::uint8_t kSessionDone = 0;
inline constexpr std::uint8_t kSessionFailed = 1;
inline constexpr std::uint8_t kSessionBadArgument = 2;
inline constexpr std::uint8_t kSessionNoCampaign = 3;
inline constexpr std::uint8_t kSessionStartBeyondEvents = 4;

inline constexpr std::uint64_t kMostEventWindow = 4096;
inline constexpr std::uint64_t kMostEventPage = 4096;
inline constexpr std::uint64_t kMostLedgerPage = 4096;

// The one authoritative copy of a campaign. Every operation answers a status and writes its out records
// only when it answers 0; no exception leaves it, and a failure leaves the session as it was.
class CampaignSession {
public:
    CampaignSession();
    ~CampaignSession();
    CampaignSession(CampaignSession&& other) noexcept;
    CampaignSession& operator=(CampaignSession&& other) noexcept;
    CampaignSession(const CampaignSession&) = delete;
    CampaignSession& operator=(const CampaignSession&) = delete;

    bool isValid() const { return state_ != nullptr; }

    std::uint8_t create(std::uint64_t seed, std::uint64_t eventWindow);
    std::uint8_t stateHash(std::uint64_t& out) const;
    std::uint8_t copyPresentationSnapshot(presentation_v9::PresentationSnapshot& out) const;
    // The same snapshot handed over in place of a copy, for a reader that keeps it: the session builds it
    // again should it be asked once more.
    std::uint8_t takePresentationSnapshot(presentation_v9::PresentationSnapshot& out) const;
    // Keeps the memory of the campaign this one replaced and of the snapshot it showed, for the next
    // command's encoding and snapshot to be written into instead of fresh memory.
    void reuseMemoryOf(CampaignSession replaced, presentation_v9::PresentationSnapshot shown) noexcept;

    std::uint8_t submitCommand(const Command& command, CampaignSession& successor, CommandVerdict& verdict);
    std::uint8_t submitAndCommit(const Command& command, CommandVerdict& verdict);

    std::uint8_t readPresentationEvents(std::uint64_t start, std::uint64_t count,
                                        std::vector<presentation_v9::PresentationEvent>& out,
                                        PresentationEventPage& page) const;
    // The same page seen in the window itself, for a reader that copies only what it keeps: the view
    // lasts until the session changes.
    std::uint8_t viewPresentationEvents(std::uint64_t start, std::uint64_t count,
                                        std::span<const presentation_v9::PresentationEvent>& out,
                                        PresentationEventPage& page) const;
    std::uint8_t verifyReplay(SessionReplayCheck& out) const;
    std::uint8_t warfareFeedback(WarfareFeedback& out) const;

    // Order validation and previews: they act for the session's player, change nothing, and a refused
    // order comes back with status 0 in its record. Defined in OrderValidation.cpp, AttackPreview.cpp,
    // CoordinatedAssaultPreview.cpp, RoutePreview.cpp and ProcurementPreview.cpp.
    std::uint8_t validateOrder(const Command& command, CommandVerdict& out) const;
    std::uint8_t previewAttack(EntityId unit, std::uint64_t targetHex, AttackPreview& out) const;
    std::uint8_t previewCoordinatedAssault(const CoordinatedAttack& plan,
                                           CoordinatedAssaultPreview& out) const;
    std::uint8_t previewExplorerMove(EntityId explorer, std::uint64_t destination, RoutePreview& out) const;
    std::uint8_t estimateExplorerRoute(EntityId explorer, std::uint64_t destination, RoutePreview& out) const;
    std::uint8_t estimateUnitMove(EntityId unit, std::uint64_t destination, RoutePreview& out) const;
    std::uint8_t previewUnitMove(EntityId unit, std::uint64_t destination, RoutePreview& out) const;
    std::uint8_t previewProcurement(EntityId polity, EntityId settlement, ProcurementPreview& out) const;

    // The player's realm, one entry per settlement or unit of the player in state order. Defined in
    // SettlementQueries.cpp, UnitQueries.cpp and ResearchAndTreasuryQueries.cpp.
    std::uint8_t settlementDetails(std::vector<SettlementFocusOptions>& out) const;
    std::uint8_t occupationInfo(std::vector<SettlementOccupation>& out) const;
    std::uint8_t settlementArtEffects(std::vector<SettlementArtEffects>& out) const;
    std::uint8_t playerSupplyCaravans(std::vector<SupplyCaravan>& out) const;
    std::uint8_t unitDetails(std::vector<UnitDetails>& out) const;
    std::uint8_t restForecasts(std::vector<RestForecast>& out) const;
    std::uint8_t researchStatus(EntityId polity, ResearchStatus& out) const;
    std::uint8_t treasurySummary(EntityId polity, TreasurySummary& out) const;
    std::uint8_t treasuryLedgerEntries(EntityId polity, std::uint64_t fromSequence, std::uint64_t count,
                                       std::vector<TreasuryLedgerEntry>& out) const;
    std::uint8_t retainedSettlementRecords(std::vector<RetainedSettlementRecord>& out) const;

    // Peoples, relations, caravans and the match. Defined in DiplomacyQueries.cpp, CaravanQueries.cpp and
    // RosterAndMatchQueries.cpp.
    std::uint8_t civilizationRoster(std::vector<CivilizationRosterEntry>& out) const;
    std::uint8_t relationSummary(EntityId a, EntityId b, RelationSummary& out) const;
    std::uint8_t diplomaticEvidence(EntityId polity, DiplomaticEvidence& out) const;
    bool havePolitiesMet(EntityId a, EntityId b) const;
    bool areAtWar(EntityId a, EntityId b) const;
    std::uint8_t caravanOverview(CaravanOverview& out) const;
    std::uint8_t matchSummary(MatchSummary& out) const;

    // The running campaign as a save image; the session is not changed.
    SessionStatus captureSave(const SaveRequest& request, std::vector<std::uint8_t>& out) const;
    // Accepts the image only when its whole history, replayed in a temporary campaign, reproduces it
    // byte for byte; this handle, the metadata and the payload change only on code 0.
    SessionStatus loadVerifiedSave(std::span<const std::uint8_t> image, SaveMetadata& metadata,
                                   std::vector<std::uint8_t>& payload, LoadProgressCallback progress,
                                   void* context);

    // For the queries and the save: the held state, or null without a campaign.
    const CampaignSessionState* state() const { return state_.get(); }

private:
    friend void armPostApplyFailureForTesting(CampaignSession& session);
    // The verified load's replay of every command before the last: the command is applied to the held
    // state itself, not to a copy, as a failure discards the whole temporary campaign; a session it
    // failed on holds no campaign state any more.
    std::uint8_t commitToHistory(const Command& command);
    std::unique_ptr<CampaignSessionState> state_;
};

// A test seam: the next submission fails after its command was applied. Nothing else sets it.
void armPostApplyFailureForTesting(CampaignSession& session);

} // namespace tavro
