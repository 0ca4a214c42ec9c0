#include "TavroSaga/Session/TavroCampaignSession.h"

#include "Rules/RuleFeatures.h"
#include "TavroSaga/Session/TavroFeedLimits.h"
#include "TavroSaga/Text/FormattedLine.h"
#include "TavroSaga/Text/TavroCivilizationNames.h"

#include <algorithm>
#include <bit>
#include <optional>
#include <utility>

namespace tavro::saga {
namespace {

using Code = ETavroCampaignCommand;

// The arguments of one submission, as the caller passed them.
struct FCommandArguments {
    tavro::HexCoord Target;
    tavro::EntityId Settlement;
    std::uint8_t Focus;
    tavro::EntityId Unit;
    std::uint8_t Project;
    std::uint8_t Art;
    const FTavroAssaultPlan* Plan;
    std::uint32_t RetreatThreshold;
};

// The core command of an interface code, or nothing for a code without one (an assault without a plan).
std::optional<tavro::Command> BuildCommand(Code Order, tavro::EntityId Issuer, tavro::EntityId Rival,
                                           const FCommandArguments& A) {
    switch (Order) {
    case Code::FoundSettlement:
        return tavro::Command{Issuer, tavro::FoundSettlementPayload{A.Target}};
    case Code::EndTurn:
        return tavro::Command{Issuer, tavro::EndTurnPayload{}};
    case Code::MoveExplorer:
        return tavro::Command{Issuer, tavro::MoveExplorerPayload{A.Unit, A.Target}};
    case Code::SetFocus:
        return tavro::Command{Issuer, tavro::SetFocusPayload{A.Settlement, A.Focus}};
    case Code::SetProject:
        return tavro::Command{Issuer, tavro::SetProjectPayload{A.Settlement, A.Project}};
    case Code::ProcureProject:
        return tavro::Command{Issuer, tavro::ProcureProjectPayload{A.Settlement}};
    case Code::MoveUnit:
        return tavro::Command{Issuer, tavro::MoveUnitPayload{A.Unit, A.Target}};
    case Code::Attack:
        return tavro::Command{Issuer, tavro::AttackPayload{A.Unit, A.Target}};
    case Code::Rest:
        return tavro::Command{Issuer, tavro::RestPayload{A.Unit}};
    case Code::Fortify:
        return tavro::Command{Issuer, tavro::FortifyPayload{A.Unit}};
    case Code::AcknowledgeVictory:
        return tavro::Command{Issuer, tavro::ContinueMatchPayload{}};
    case Code::DeclareWar:
        return tavro::Command{Issuer, tavro::DeclareWarPayload{Rival}};
    case Code::OfferPeace:
        return tavro::Command{Issuer, tavro::OfferPeacePayload{Rival}};
    case Code::AcceptPeace:
        return tavro::Command{Issuer, tavro::AcceptPeacePayload{Rival}};
    case Code::AcceptAccord:
        return tavro::Command{Issuer, tavro::AcceptAccordPayload{Rival}};
    case Code::DeclineAccord:
        return tavro::Command{Issuer, tavro::DeclineAccordPayload{Rival}};
    case Code::DeclinePeace:
        return tavro::Command{Issuer, tavro::DeclinePeacePayload{Rival}};
    case Code::ChooseResearch:
        return tavro::Command{Issuer, tavro::ChooseResearchPayload{A.Art}};
    case Code::SendEnvoy:
        return tavro::Command{Issuer, tavro::SendEnvoyPayload{Rival}};
    case Code::OpenTrade:
        return tavro::Command{Issuer, tavro::OpenTradePayload{Rival}};
    case Code::CoordinatedAssault:
        if (A.Plan == nullptr) {
            return std::nullopt;
        }
        return tavro::Command{Issuer,
                              tavro::CoordinatedAttack{A.Plan->Target, A.Plan->Frontline, A.Plan->Support}};
    case Code::PlanRetreat:
        return tavro::Command{Issuer, tavro::PlanRetreatPayload{A.Unit, A.Target, A.RetreatThreshold}};
    case Code::CancelRetreat:
        return tavro::Command{Issuer, tavro::CancelRetreatPayload{A.Unit}};
    case Code::AssignSupplyRoute:
        return tavro::Command{Issuer, tavro::AssignSupplyRoutePayload{A.Unit, A.Settlement, A.Target}};
    case Code::ClearSupplyRoute:
        return tavro::Command{Issuer, tavro::ClearSupplyRoutePayload{A.Unit}};
    }
    return std::nullopt;
}

// The line the status shows when the core accepted the order.
std::string FeedbackLine(Code Order, const FCommandArguments& A, std::uint64_t VerdictValue,
                         tavro::GameplayRevision Revision) {
    const std::int32_t Q = A.Target.q;
    const std::int32_t R = A.Target.r;
    switch (Order) {
    case Code::FoundSettlement:
        return FormatLine("Settlement %llu founded at (%d, %d).", {VerdictValue, Q, R});
    case Code::EndTurn:
        return "Turn completed.";
    case Code::MoveExplorer:
        return FormatLine("Explorer %llu moved to (%d, %d).", {A.Unit, Q, R});
    case Code::SetFocus:
        return FormatLine("Settlement %llu focus changed.", {A.Settlement});
    case Code::SetProject:
        return FormatLine("Settlement %llu project set.", {A.Settlement});
    case Code::ProcureProject:
        return FormatLine("Settlement %llu project procured.", {A.Settlement});
    case Code::MoveUnit:
        return FormatLine("Unit %llu moved to (%d, %d).", {A.Unit, Q, R});
    case Code::Attack:
        return FormatLine("Unit %llu attacked (%d, %d).", {A.Unit, Q, R});
    case Code::Rest:
        return FormatLine("Unit %llu is resting.", {A.Unit});
    case Code::Fortify:
        return FormatLine("Unit %llu is fortified.", {A.Unit});
    case Code::AcknowledgeVictory:
        return "Victory acknowledged. The world remains playable.";
    case Code::DeclareWar:
        return "War is declared.";
    case Code::OfferPeace:
        return "Peace offered. The rival will reassess next turn.";
    case Code::AcceptPeace:
        return "Peace accepted. The war has ended.";
    case Code::AcceptAccord:
        return "Accord accepted. Non-aggression is now in force.";
    case Code::DeclineAccord:
        return "Accord declined. Peace continues without a truce.";
    case Code::DeclinePeace:
        return "Peace offer declined. The war continues.";
    case Code::ChooseResearch:
        return "The chosen art is now being studied.";
    case Code::SendEnvoy:
        return tavro::hasExplainedDiplomacy(Revision)
                   ? "Accord proposed. It begins only if the rival accepts."
                   : "Envoy sent. Non-aggression is now in force.";
    case Code::OpenTrade:
        return "Caravan trade opened.";
    case Code::CoordinatedAssault:
        return "Coordinated assault resolved.";
    case Code::PlanRetreat:
        return "Retreat planned. The route will be checked again after a triggering hit.";
    case Code::CancelRetreat:
        return "Retreat plan cancelled.";
    case Code::AssignSupplyRoute:
        return "Recurring supply route assigned. Deliveries start next turn.";
    case Code::ClearSupplyRoute:
        return "Supply route cancelled. Paid cargo is preserved.";
    }
    return {};
}

// What a submission keeps of the record it replaces; the caches of previews are left behind on purpose,
// so that every preview is asked again after the change.
void CarryOver(FTavroCampaignState& From, FTavroCampaignState& To) {
    To.EventWindow = From.EventWindow;
    To.NextEventSequence = From.NextEventSequence;
    To.ReplayCheck = From.ReplayCheck;
    To.ReplayStatusText = From.ReplayStatusText;
    To.EventFeed = From.EventFeed;
    To.CityHistories = From.CityHistories;
    To.Notices = From.Notices;
    To.ExplorerMovePreview = From.ExplorerMovePreview;
    To.UnitMovePreview = From.UnitMovePreview;
    To.AttackPreview = From.AttackPreview;
    To.AssaultPreview = From.AssaultPreview;
    To.AssaultPreviewMessage = From.AssaultPreviewMessage;
    To.Warfare = From.Warfare;
    To.WarfareValid = From.WarfareValid;
    To.Caravans = From.Caravans;
    To.PendingEvents = From.PendingEvents;
    To.EventsExpired = From.EventsExpired;
    To.Player = From.Player;
    To.Rival = From.Rival;
    To.Research = From.Research;
    To.KnownArtMask = From.KnownArtMask;
    To.Treasury = From.Treasury;
    To.RivalRelation = From.RivalRelation;
    To.DiplomaticEvidence = From.DiplomaticEvidence;
    To.LastCommandValue = From.LastCommandValue;
    To.Difficulty = From.Difficulty;
    To.WorldKind = From.WorldKind;
    To.VictoryAcknowledged = From.VictoryAcknowledged;
    To.FirstContactPending = From.FirstContactPending;
    To.CompletedResearch = From.CompletedResearch;
    To.WarDeclaredPending = From.WarDeclaredPending;
    To.NextNoticeId = From.NextNoticeId;
}

bool PolitiesHaveMet(const FTavroCampaignState& Record) {
    return Record.Session.isValid() &&
           Record.Session.havePolitiesMet(Record.Player.Polity, Record.Rival.Polity);
}

void AddHolderNotice(FTavroCampaignState& Record, std::string Title, std::string Body,
                     tavro::EntityId Polity) {
    Record.Notices.push_back({Record.NextNoticeId--, std::move(Title), std::move(Body), Polity});
}

} // namespace

bool FTavroCampaignSession::SubmitCommand(ETavroCampaignCommand Order, tavro::HexCoord Target,
                                          tavro::EntityId Settlement, std::uint8_t Focus,
                                          tavro::EntityId Unit, std::uint8_t Project, std::uint8_t Art,
                                          const FTavroAssaultPlan* Plan, std::uint32_t RetreatThreshold) {
    if (!State) {
        return false;
    }
    if (!IsCampaignRunning()) {
        State->StatusText = "Start a campaign before submitting commands.";
        return false;
    }
    FTavroCampaignState& Current = *State;
    const FCommandArguments Arguments{Target, Settlement, Focus, Unit, Project, Art, Plan, RetreatThreshold};
    const std::optional<tavro::Command> CoreCommand =
        BuildCommand(Order, Current.Presentation.playerPolity, Current.Rival.Polity, Arguments);
    if (!CoreCommand) {
        return false;
    }

    // Asked before the submission: the successor takes the current session's decode over.
    const bool bCouldOpenDiplomacy = CanOpenDiplomacy();
    const bool bWasAtWar = IsAtWar();
    const std::uint64_t MasteredBefore = GetResearchState().masteredArts;

    auto Next = std::make_unique<FTavroCampaignState>();
    CarryOver(Current, *Next);
    tavro::CommandVerdict Verdict;
    Verdict.rejected = 1;
    if (Current.Session.submitCommand(*CoreCommand, Next->Session, Verdict) != tavro::kSessionDone) {
        Current.StatusText = "The authoritative session could not submit the command.";
        return false;
    }

    const bool bAccepted = Verdict.rejected == 0;
    if (bAccepted) {
        Next->StatusText =
            FeedbackLine(Order, Arguments, Verdict.value, Current.Match.rules.gameplayRevision);
    } else {
        std::string Reason =
            Order == Code::FoundSettlement ? DescribeFoundingRejection(Verdict) : DescribeRejection(Verdict);
        // A reason that is a whole sentence brings its own full stop.
        if (Reason.ends_with('.')) {
            Reason.pop_back();
        }
        Next->StatusText = FormatLine("Command rejected: %s.", {Reason});
    }
    if (bAccepted && Order == Code::AcknowledgeVictory) {
        Next->VictoryAcknowledged = 1;
    }

    if (bAccepted) {
        Next->ExplorerMovePreview = {};
        Next->UnitMovePreview = {};
        Next->AttackPreview = {};
        Next->ForgetAssaultPreview();
        Next->LastCommandValue = Verdict.value;
    } else {
        if (Order == Code::MoveExplorer || Order == Code::MoveUnit) {
            FTavroMovePreview& Preview =
                Order == Code::MoveExplorer ? Next->ExplorerMovePreview : Next->UnitMovePreview;
            Preview.Allowed = 0;
            Preview.Message = Next->StatusText;
        }
        const bool bMove = Order == Code::MoveExplorer || Order == Code::MoveUnit;
        const bool bAttack = Order == Code::Attack || Order == Code::CoordinatedAssault;
        if (bMove || bAttack) {
            AddHolderNotice(*Next, bAttack ? "ATTACK BLOCKED" : "MOVE BLOCKED",
                            FormatLine("Order not carried out: %s.", {DescribeRejection(Verdict)}),
                            Current.Presentation.playerPolity);
        }
    }

    if (!RefreshFromCore(*Next, false)) {
        Current.StatusText = Next->StatusText;
        return false;
    }

    if (!bCouldOpenDiplomacy && PolitiesHaveMet(*Next)) {
        Next->FirstContactPending = 1;
    }
    if (const std::uint64_t NewlyMastered = Next->Research.masteredArts & ~MasteredBefore;
        NewlyMastered != 0) {
        Next->CompletedResearch = static_cast<std::uint8_t>(1 + std::countr_zero(NewlyMastered));
    }
    if (!bWasAtWar && Next->AtWar != 0 && Order != Code::DeclareWar) {
        Next->WarDeclaredPending = 1;
        Next->StatusText = FormatLine("%s has declared war. Prepare your cities before ending your turn.",
                                      {CivilizationDisplayName(Next->Rival.Civilization)});
        Next->EventFeed.push_back("WAR DECLARED — " + Next->StatusText);
        AddHolderNotice(*Next, "WAR DECLARED", Next->StatusText, Next->Rival.Polity);
        KeepNewest(Next->EventFeed, kMostFeedLines);
        KeepNewest(Next->Notices, kMostNotices);
    }

    ReplaceState(std::move(Next));
    return bAccepted;
}

bool FTavroCampaignSession::FoundSettlement(tavro::EntityId Party) {
    if (!IsCampaignRunning() || Party == 0) {
        return false;
    }
    const auto& Explorers = State->Presentation.explorers;
    const auto Listed = std::find_if(Explorers.begin(), Explorers.end(), [&](const auto& Each) {
        return Each.id == Party && Each.owner == State->Presentation.playerPolity;
    });
    const bool bCaravan =
        std::any_of(State->SupplyCaravans.begin(), State->SupplyCaravans.end(),
                    [&](const tavro::SupplyCaravan& Each) { return Each.caravan == Party; });
    if (Listed == Explorers.end() || bCaravan) {
        return false;
    }
    return SubmitCommand(Code::FoundSettlement, Listed->location);
}

bool FTavroCampaignSession::EndTurn() {
    return SubmitCommand(Code::EndTurn);
}

bool FTavroCampaignSession::MoveExplorer(tavro::EntityId Party, tavro::HexCoord Hex) {
    return SubmitCommand(Code::MoveExplorer, Hex, 0, kUnusedFocus, Party);
}

bool FTavroCampaignSession::SetSettlementFocus(tavro::EntityId Settlement, std::uint8_t Focus) {
    return SubmitCommand(Code::SetFocus, {}, Settlement, Focus);
}

bool FTavroCampaignSession::ProcureProject(tavro::EntityId Settlement) {
    return SubmitCommand(Code::ProcureProject, {}, Settlement);
}

bool FTavroCampaignSession::MoveUnit(tavro::EntityId Unit, tavro::HexCoord Hex) {
    return SubmitCommand(Code::MoveUnit, Hex, 0, kUnusedFocus, Unit);
}

bool FTavroCampaignSession::AttackHex(tavro::EntityId Unit, tavro::HexCoord Hex) {
    return SubmitCommand(Code::Attack, Hex, 0, kUnusedFocus, Unit);
}

bool FTavroCampaignSession::RestUnit(tavro::EntityId Unit) {
    return SubmitCommand(Code::Rest, {}, 0, kUnusedFocus, Unit);
}

bool FTavroCampaignSession::FortifyUnit(tavro::EntityId Unit) {
    return SubmitCommand(Code::Fortify, {}, 0, kUnusedFocus, Unit);
}

bool FTavroCampaignSession::DeclareWar() {
    return SubmitCommand(Code::DeclareWar);
}

bool FTavroCampaignSession::OfferPeace() {
    return SubmitCommand(Code::OfferPeace);
}

bool FTavroCampaignSession::AcceptPeace() {
    return SubmitCommand(Code::AcceptPeace);
}

bool FTavroCampaignSession::AcceptAccord() {
    return SubmitCommand(Code::AcceptAccord);
}

bool FTavroCampaignSession::DeclineAccord() {
    return SubmitCommand(Code::DeclineAccord);
}

bool FTavroCampaignSession::DeclinePeace() {
    return SubmitCommand(Code::DeclinePeace);
}

bool FTavroCampaignSession::ChooseResearch(std::uint8_t Art) {
    return SubmitCommand(Code::ChooseResearch, {}, 0, kUnusedFocus, 0, kUnusedProject, Art);
}

bool FTavroCampaignSession::SendEnvoy() {
    return SubmitCommand(Code::SendEnvoy);
}

bool FTavroCampaignSession::OpenCaravanTrade() {
    return SubmitCommand(Code::OpenTrade);
}

bool FTavroCampaignSession::SubmitCoordinatedAssault(const FTavroAssaultPlan& Plan) {
    return SubmitCommand(Code::CoordinatedAssault, Plan.Target, 0, kUnusedFocus, 0, kUnusedProject, 0, &Plan);
}

} // namespace tavro::saga
