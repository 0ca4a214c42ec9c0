#pragma once

#include "Rules/Arts.h"
#include "Rules/MatchDifficulty.h"
#include "Session/CampaignSession.h"
#include "TavroSaga/Session/TavroAssaultPlan.h"
#include "TavroSaga/Session/TavroAttackForecast.h"
#include "TavroSaga/Session/TavroCampaignNotice.h"
#include "TavroSaga/Session/TavroCivilizationEntry.h"
#include "TavroSaga/Session/TavroLedgerLine.h"
#include "TavroSaga/Session/TavroMovePreview.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace tavro::saga {

// The worlds a campaign is played on.
inline constexpr std::uint8_t kGeneratedWorldKind = 1;
inline constexpr std::uint8_t kAuthoredWorldKind = 2;
// The difficulty a record holds until a campaign sets its own.
inline constexpr std::uint8_t kStandardDifficulty =
    static_cast<std::uint8_t>(tavro::MatchDifficulty::Standard);

// Everything the interface shows of one campaign between two changes. A record is never edited by a
// command: creation, every answered command and a verified load build a new one and replace the old whole.
struct FTavroCampaignState {
    FTavroCampaignState();
    ~FTavroCampaignState();
    FTavroCampaignState(FTavroCampaignState&&) noexcept;
    FTavroCampaignState& operator=(FTavroCampaignState&&) noexcept;

    std::vector<tavro::presentation_v9::PresentationEvent> PendingEvents;
    std::uint8_t EventsExpired = 0;
    tavro::CampaignSession Session;
    tavro::presentation_v9::PresentationSnapshot Presentation;
    std::uint64_t NextEventSequence = 0;
    tavro::SessionReplayCheck ReplayCheck{.mismatch = 1};
    FTavroMovePreview ExplorerMovePreview;
    FTavroMovePreview UnitMovePreview;
    FTavroAttackForecast AttackPreview;
    tavro::CoordinatedAssaultPreview AssaultPreview;
    FTavroAssaultPlan AssaultPlanKey;
    std::uint64_t AssaultPlanStateHash = 0;
    std::uint8_t AssaultPreviewValid = 0;
    std::string AssaultPreviewMessage;
    tavro::EntityId AttackPreviewUnit = 0;
    tavro::HexCoord AttackPreviewTarget;
    std::uint64_t AttackPreviewStateHash = 0;
    std::uint8_t AttackPreviewValid = 0;
    std::vector<tavro::EntityId> TargetsInRange;
    tavro::HexCoord TargetsTarget;
    std::uint64_t TargetsStateHash = 0;
    std::uint8_t TargetsValid = 0;
    std::uint64_t LastCommandValue = 0;
    std::uint64_t EventWindow = tavro::kMostEventWindow;
    std::string StatusText = "No campaign is running.";
    std::string ReplayStatusText = "Replay: not available";
    std::vector<std::string> EventFeed;
    std::unordered_map<tavro::EntityId, std::vector<std::string>> CityHistories;
    std::unordered_map<tavro::EntityId, std::string> CityNames;
    std::vector<FTavroCampaignNotice> Notices;
    FTavroCivilizationEntry Player;
    FTavroCivilizationEntry Rival;
    tavro::ResearchStatus Research;
    std::uint64_t KnownArtMask = kEveryArtMask;
    tavro::MatchSummary Match;
    std::vector<tavro::UnitDetails> UnitDetails;
    std::vector<tavro::RestForecast> RestForecasts;
    std::vector<tavro::SettlementOccupation> SettlementOccupations;
    std::vector<tavro::SettlementArtEffects> SettlementArtEffects;
    std::vector<tavro::SupplyCaravan> SupplyCaravans;
    tavro::CaravanOverview Caravans;
    tavro::WarfareFeedback Warfare;
    std::uint8_t WarfareValid = 0;
    std::vector<tavro::SettlementFocusOptions> FocusOptions;
    tavro::TreasurySummary Treasury;
    std::vector<FTavroLedgerLine> Ledger;
    tavro::RelationSummary RivalRelation;
    tavro::DiplomaticEvidence DiplomaticEvidence;
    std::uint8_t Difficulty = kStandardDifficulty;
    std::uint8_t WorldKind = kGeneratedWorldKind;
    std::uint8_t VictoryAcknowledged = 0;
    std::uint8_t FirstContactPending = 0;
    std::uint8_t CompletedResearch = 0;
    std::uint8_t WarDeclaredPending = 0;
    std::uint8_t AtWar = 0;
    std::int64_t NextNoticeId = -1;

    // The assault preview returns to the empty one (refused, no target, five unused strikes) and its key
    // no longer matches any plan.
    void ForgetAssaultPreview();
    // The hash of the held state, 0 without a campaign; the session works it out once, when first asked.
    std::uint64_t StateHash() const;

    // The arts of all three eras.
    static constexpr std::uint64_t kEveryArtMask = tavro::artsThrough(tavro::kLastArt);
};

} // namespace tavro::saga
