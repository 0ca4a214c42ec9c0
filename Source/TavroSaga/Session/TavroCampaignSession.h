#pragma once

#include "Commands/Command.h"
#include "Platform/UI/UiColour.h"
#include "Rules/MatchRules.h"
#include "Session/CampaignSession.h"
#include "Session/SaveOperations.h"
#include "TavroSaga/Session/TavroAssaultPlan.h"
#include "TavroSaga/Session/TavroAttackForecast.h"
#include "TavroSaga/Session/TavroCampaignNotice.h"
#include "TavroSaga/Session/TavroCampaignState.h"
#include "TavroSaga/Session/TavroCivilizationEntry.h"
#include "TavroSaga/Session/TavroFoundRecord.h"
#include "TavroSaga/Session/TavroMovePreview.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tavro::saga {

// The game's holder of one campaign: every screen reads the campaign through it and submits every player
// command through it. It owns one campaign record and replaces it whole on every change.
class FTavroCampaignSession {
public:
    FTavroCampaignSession();
    ~FTavroCampaignSession();
    FTavroCampaignSession(const FTavroCampaignSession&) = delete;
    FTavroCampaignSession& operator=(const FTavroCampaignSession&) = delete;

    // Lifetime and creation.
    bool IsCampaignRunning() const;
    const tavro::presentation_v9::PresentationSnapshot& GetPresentation() const;
    const std::string& GetStatusText() const;
    const std::string& GetReplayStatusText() const;
    std::uint64_t GetRevision() const;
    bool CreateCampaign(std::uint64_t Seed, std::int32_t Radius, std::uint32_t PopulationGroupCount,
                        std::uint8_t Civilization, std::uint8_t Difficulty, std::uint8_t WorldKind,
                        const tavro::MatchRules& Rules);
    bool VerifyReplay();
    // Installs a verified save in place of this holder's campaign. Any status but 0 keeps the record;
    // progress is reported through the core's callback, which may cancel.
    bool LoadCampaignSave(tavro::SessionStatus& OutStatus, std::span<const std::uint8_t> Image,
                          tavro::SaveMetadata& OutMetadata, std::vector<std::uint8_t>& OutPayload,
                          tavro::LoadProgressCallback Progress, void* Context);

    // The record itself, for the screens that show it whole. The verified load takes the record its own
    // holder built (that holder keeps a fresh record) and installs it here, destroying the old one.
    const FTavroCampaignState* GetCampaignState() const { return State.get(); }
    std::unique_ptr<FTavroCampaignState> TakeCampaignState();
    void InstallCampaignState(std::unique_ptr<FTavroCampaignState> NewState);

    // The player's order in the core's words, issued by the player's polity. The status line takes the
    // order's feedback or its rejection; answers whether the core accepted it. The setup commands are no
    // player's orders and are refused without a word.
    bool Submit(const tavro::CommandPayload& Payload);

    // Rejection sentences. The core's messages name a settlement by this word and its id.
    static constexpr std::string_view kCoreSettlementWord = "settlement ";
    static std::string DescribeRejectionCode(std::uint8_t Code);
    static std::string DescribeRejection(const tavro::CommandVerdict& Verdict);
    static std::string DescribeFoundingRejection(const tavro::CommandVerdict& Verdict);

    // Refresh from the core, on a record that is not installed yet.
    static bool RefreshFromCore(FTavroCampaignState& Record, bool bVerifyReplay);
    static std::optional<FTavroCampaignNotice>
    MakeUnitDestroyedNotice(const tavro::presentation_v9::PresentationAttackResolved& Attack);
    static FTavroCampaignNotice
    MakeSettlementTakenNotice(const tavro::presentation_v9::PresentationSettlementCaptured& Capture);
    std::string FormatEventLog() const;
    void ClearNotices();
    bool DismissNotice(std::int64_t Id);
    // A notice of the game's own beside the campaign's (a settings file it could not read whole); false,
    // adding nothing, without a campaign record to hold it.
    bool AddGameNotice(std::string Title, std::string Body);

    // Notices, flags and events the controller takes.
    std::vector<tavro::presentation_v9::PresentationEvent> TakePendingPresentationEvents();
    std::uint8_t ConsumeMapResetRequest();
    bool ConsumeWarDeclaredNotice();
    bool ConsumeFirstContactNotice();
    std::uint8_t ConsumeCompletedResearch();
    std::int32_t GetNoticeCount() const;
    std::int64_t GetNoticeId(std::int32_t Index) const;
    // The colour of the civilization a notice concerns: the rival's for the rival polity, else the player's;
    // a dark bronze for an index outside the list.
    platform::UiColour GetNoticeCivilizationColor(std::int32_t Index) const;
    // A notice's title, a line break and its body; empty for an index outside the list.
    std::string GetNoticeText(std::int32_t Index) const;
    // "AT WAR" while the player is at war with the rival, else "AT PEACE".
    std::string GetWarStatusLabel() const;
    const tavro::ResearchStatus& GetResearchState() const;
    std::uint64_t GetKnownArtMask() const;
    const tavro::MatchRules& GetMatchRules() const;
    // The whole match record beside its rules: the decision, the winner and both lists of standings; an
    // empty record without a campaign.
    const tavro::MatchSummary& GetMatchSummary() const;
    // The paced cost of the art under research; 0 with nothing under research or no campaign.
    std::uint32_t GetCurrentResearchCost() const;

    // Queries and previews that the submission itself relies on.
    bool IsAtWar() const;
    bool CanOpenDiplomacy() const;
    std::string GetCityName(tavro::EntityId Settlement) const;
    void ResetAssaultPreview();

    // ---- Campaign queries. Each answers a fixed value while no campaign runs, so screens ask freely.
    std::uint64_t GetTurn() const;
    std::int32_t GetMapRadius() const;
    std::uint8_t GetDifficulty() const;
    std::uint8_t GetWorldKind() const;
    std::uint64_t GetTreasuryGold() const;
    std::uint64_t GetCaravanIncomePerTurn() const;
    std::uint64_t GetMarketIncome() const;
    std::uint64_t GetLocalCommerceIncome() const;
    std::uint64_t GetIncomePerTurn() const;
    std::uint64_t GetTotalGoldEarned() const;
    std::uint64_t GetTotalGoldSpent() const;
    FTavroCivilizationIdentity GetPlayerCivilization() const;
    FTavroCivilizationIdentity GetRivalCivilization() const;
    const tavro::RelationSummary& GetRivalRelation() const;
    const tavro::DiplomaticEvidence& GetDiplomaticEvidence() const;
    const tavro::CaravanOverview& GetCaravanOverview() const;
    const std::unordered_map<tavro::EntityId, std::string>& GetCityNames() const;
    bool HasSettlerParty() const;
    bool IsSettlerParty(tavro::EntityId Party) const;
    bool IsSupplyCaravan(tavro::EntityId Id) const;
    tavro::EntityId GetFirstSettlerPartyId() const;
    tavro::HexCoord GetSettlerPartyHex(tavro::EntityId Party) const;
    tavro::EntityId GetLastFoundedSettlementId() const;
    std::uint8_t GetUnitType(tavro::EntityId Unit) const;
    std::string GetUnitName(tavro::EntityId Unit) const;
    std::int32_t GetUnitAttackRange(tavro::EntityId Unit) const;
    bool IsWithinAttackRange(tavro::EntityId Unit, std::int32_t Distance) const;
    std::uint8_t GetUnitDomain(tavro::EntityId Unit) const;
    FTavroFoundRecord<tavro::SettlementOccupation> FindSettlementOccupation(tavro::EntityId Settlement) const;
    // What the mastered arts give one of the player's settlements (its research traditions' morale among
    // them); not found without a campaign or for any other settlement.
    FTavroFoundRecord<tavro::SettlementArtEffects> FindSettlementArtEffects(tavro::EntityId Settlement) const;
    FTavroFoundRecord<tavro::SupplyCaravanStatus> FindSupplyCaravanStatus(tavro::EntityId Caravan) const;

    // ---- The map as the player knows it, and what stands on it.
    // 0 for a hex that is no tile of the map (or without a campaign), 1 unknown, 2 discovered, 3 in sight.
    std::uint8_t GetTileKnowledge(tavro::HexCoord Hex) const;
    // The first settler party's hex, the zero hex without one; the parties' ids in ascending order.
    tavro::HexCoord GetFirstSettlerPartyHex() const;
    std::vector<tavro::EntityId> GetSettlerPartyIds() const;
    // While at war, the hexes of every unit and settlement that is not the player's, in ascending packed
    // order; empty at peace.
    std::vector<tavro::HexCoord> GetHostileHexes() const;
    // The hexes of every unit and settlement that is not the player's, at peace too, each once.
    std::vector<tavro::HexCoord> GetForeignOccupiedHexes() const;
    // Where the unit may not stop: the foreign-occupied hexes and, under stacking rules, the tiles whose
    // slots of the unit's role and domain are full (its own tile excepted). Empty for an unknown unit.
    std::vector<tavro::HexCoord> GetBlockedHexes(tavro::EntityId Unit) const;
    const tavro::FocusOption* FindCityResearchBenefit(tavro::EntityId Settlement, std::uint8_t Focus) const;

    // ---- Tile inspection: the whole text of a hex, and its yields line alone (empty for a hex the player
    // has not explored or that is not on the map).
    std::string DescribeTile(tavro::HexCoord Hex) const;
    std::string DescribeTileYields(tavro::HexCoord Hex) const;

    // ---- Previews, estimates and order checks. They never change the campaign; the attack, assault and
    // targets answers are kept until the state hash changes, and a failure leaves its sentence in the status.
    bool PreviewAttack(tavro::EntityId Unit, tavro::HexCoord Target);
    std::vector<tavro::EntityId> FindTargetsInRange(tavro::HexCoord Target);
    bool PreviewCoordinatedAssault(const FTavroAssaultPlan& Plan);
    const tavro::CoordinatedAssaultPreview& GetAssaultPreview() const;
    std::string GetAssaultPreviewMessage() const;
    bool PreviewExplorerMove(tavro::EntityId Party, tavro::HexCoord Destination);
    bool PreviewFirstPartyMove(tavro::HexCoord Destination);
    bool EstimateExplorerRoute(tavro::EntityId Party, tavro::HexCoord Destination);
    bool EstimateUnitRoute(tavro::EntityId Unit, tavro::HexCoord Destination);
    bool PreviewUnitMove(tavro::EntityId Unit, tavro::HexCoord Destination);
    // The previews the last questions stored; an empty record without a campaign.
    const FTavroMovePreview& GetExplorerMovePreview() const;
    const FTavroMovePreview& GetUnitMovePreview() const;
    const FTavroAttackForecast& GetAttackPreview() const;
    // Forget the cached move previews, back to their empty records.
    void ClearExplorerMovePreview() { State->ExplorerMovePreview = {}; }
    void ClearUnitMovePreview() { State->UnitMovePreview = {}; }
    // Whether the player chose to keep playing after the match result.
    bool IsVictoryAcknowledged() const { return State->VictoryAcknowledged != 0; }
    FTavroFoundRecord<tavro::UnitDetails> FindRetreatStatus(tavro::EntityId Unit) const;
    FTavroFoundRecord<tavro::RestForecast> FindRestForecast(tavro::EntityId Unit) const;
    bool CanFoundSettlement(tavro::EntityId Party) const;
    bool CanProcureProject(tavro::EntityId Settlement) const;
    std::string DescribeFoundSettlementOrder(tavro::EntityId Party);
    std::string DescribeMoveOrder(tavro::EntityId Unit, tavro::HexCoord Destination);
    std::string DescribeAttackOrder(tavro::EntityId Unit, tavro::HexCoord Target);
    // The attack order's line for a refusal.
    static std::string DescribeAttackRefusal(const tavro::CommandVerdict& Verdict);
    std::string DescribeFortifyOrder(tavro::EntityId Unit);
    std::string DescribeRestOrder(tavro::EntityId Unit);
    std::string DescribeSetProjectOrder(tavro::EntityId Settlement, std::uint8_t Project);
    std::string DescribeProcurement(tavro::EntityId Settlement);
    // Why the caravan may not run from the source to a camp at (Q, R); empty when it may.
    std::string ValidateSupplyRoute(tavro::EntityId Caravan, tavro::EntityId Source, std::int32_t Q,
                                    std::int32_t R) const;
    // For tests: how many attack and assault questions went on to the core.
    std::uint64_t GetCorePreviewQuestionCount() const;

    // ---- Saves: the running campaign as a save image, captured by the core; the status is the core's.
    bool SerializeSave(tavro::SessionStatus& OutStatus, const tavro::SaveRequest& Request,
                       std::vector<std::uint8_t>& OutImage) const;

    // ---- The treasury ledger and the city dashboard.
    // The player's ledger lines, oldest first; empty without a campaign.
    const std::vector<FTavroLedgerLine>& GetLedgerLines() const;
    // Changes whenever the holder's lines are replaced by different ones (a new campaign or a load with as
    // many lines included), so that a screen rebuilds on it rather than on the count.
    std::uint64_t GetLedgerGeneration() const { return LedgerGeneration; }
    // The player's visible history of a city, its lines a blank line apart.
    std::string GetCityHistoryText(tavro::EntityId Settlement) const;
    // The gold that buys the rest of the city's running project, whether or not buying is allowed now;
    // 0 without a campaign, a project or an own city.
    std::uint64_t QueryProcurement(tavro::EntityId Settlement) const;

private:
    std::unique_ptr<FTavroCampaignState> State;
    std::uint64_t LedgerGeneration = 0;
    // Every replacement of the record goes through here; answers the record it replaced.
    std::unique_ptr<FTavroCampaignState> ReplaceState(std::unique_ptr<FTavroCampaignState> Next);

    // ---- Helpers of the queries and previews.
    const tavro::presentation_v9::PresentationExplorer* FindSettlerParty(tavro::EntityId Party) const;
    FTavroMovePreview ExplorerPreviewOf(const tavro::RoutePreview& Route) const;
    FTavroMovePreview UnitPreviewOf(const tavro::RoutePreview& Route) const;
    // The order as the player's, validated by the core; false when the core could not answer.
    bool ValidateForPlayer(tavro::CommandPayload Payload, tavro::CommandVerdict& OutVerdict) const;
    // The failure sentence, also left in the status line.
    std::string Failed(std::string Sentence);
    std::uint64_t CorePreviewQuestions = 0;
};

// The snapshot's record of a tile of its map, found by the tiles' canonical order; none off the map.
const tavro::presentation_v9::PresentationTile*
FindPresentedTile(const tavro::presentation_v9::PresentationSnapshot& Snapshot, tavro::HexCoord Hex);

} // namespace tavro::saga
