#pragma once

#include "Rules/MatchRules.h"
#include "Session/CampaignSession.h"
#include "TavroSaga/Session/TavroAssaultPlan.h"
#include "TavroSaga/Session/TavroCampaignCommand.h"
#include "TavroSaga/Session/TavroCampaignNotice.h"
#include "TavroSaga/Session/TavroCampaignState.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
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

    // The record itself, for the screens that show it whole. The verified load takes the record its own
    // holder built (that holder keeps a fresh record) and installs it here, destroying the old one.
    const FTavroCampaignState* GetCampaignState() const { return State.get(); }
    std::unique_ptr<FTavroCampaignState> TakeCampaignState();
    void InstallCampaignState(std::unique_ptr<FTavroCampaignState> NewState);

    // Player commands. Arguments a code does not use keep these values.
    static constexpr std::uint8_t kUnusedFocus = 1;
    static constexpr std::uint8_t kUnusedProject = 1;
    static constexpr std::uint32_t kUnusedRetreatThreshold = 50;
    bool SubmitCommand(ETavroCampaignCommand Code, tavro::HexCoord Target = {},
                       tavro::EntityId Settlement = 0, std::uint8_t Focus = kUnusedFocus,
                       tavro::EntityId Unit = 0, std::uint8_t Project = kUnusedProject, std::uint8_t Art = 0,
                       const FTavroAssaultPlan* Plan = nullptr,
                       std::uint32_t RetreatThreshold = kUnusedRetreatThreshold);
    bool FoundSettlement(tavro::EntityId Party);
    bool EndTurn();
    bool MoveExplorer(tavro::EntityId Party, tavro::HexCoord Hex);
    bool SetSettlementFocus(tavro::EntityId Settlement, std::uint8_t Focus);
    bool ProcureProject(tavro::EntityId Settlement);
    bool MoveUnit(tavro::EntityId Unit, tavro::HexCoord Hex);
    bool AttackHex(tavro::EntityId Unit, tavro::HexCoord Hex);
    bool RestUnit(tavro::EntityId Unit);
    bool FortifyUnit(tavro::EntityId Unit);
    bool DeclareWar();
    bool OfferPeace();
    bool AcceptPeace();
    bool AcceptAccord();
    bool DeclineAccord();
    bool DeclinePeace();
    bool ChooseResearch(std::uint8_t Art);
    bool SendEnvoy();
    bool OpenCaravanTrade();
    bool SubmitCoordinatedAssault(const FTavroAssaultPlan& Plan);

    // Rejection sentences.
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

    // Notices, flags and events the controller takes.
    std::vector<tavro::presentation_v9::PresentationEvent> TakePendingPresentationEvents();
    std::uint8_t ConsumeMapResetRequest();
    bool ConsumeWarDeclaredNotice();
    bool ConsumeFirstContactNotice();
    std::uint8_t ConsumeCompletedResearch();
    std::int32_t GetNoticeCount() const;
    std::int64_t GetNoticeId(std::int32_t Index) const;
    const tavro::ResearchStatus& GetResearchState() const;
    std::uint64_t GetKnownArtMask() const;
    const tavro::MatchRules& GetMatchRules() const;

    // Queries and previews that the submission itself relies on.
    bool IsAtWar() const;
    bool CanOpenDiplomacy() const;
    std::string GetCityName(tavro::EntityId Settlement) const;
    void ResetAssaultPreview();

private:
    std::unique_ptr<FTavroCampaignState> State;
};

} // namespace tavro::saga
