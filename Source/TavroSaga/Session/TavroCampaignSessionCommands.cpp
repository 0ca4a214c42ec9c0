/*
 * Carries out one player order as a transaction on the whole campaign record. Submit builds a
 * second record, lets the core apply the order into it, words the outcome, refreshes it, and only
 * then puts it in place of State. If the core cannot answer or the refresh fails, the second
 * record is dropped and the current one changes in its status text alone. A rejected order still
 * completes the swap, because its sentence and notice live in the new record. FFeedbackLine words
 * accepted orders, and FRejectionNote adds what a refusal leaves behind.
 */
#include "TavroSaga/Session/TavroCampaignSession.h"

#include "Rules/RuleFeatures.h"
#include "TavroSaga/Session/TavroFeedLimits.h"
#include "TavroSaga/Text/FormattedLine.h"
#include "TavroSaga/Text/TavroCivilizationNames.h"

#include <bit>
#include <utility>
#include <variant>

namespace tavro::saga {
namespace {

// The player's own orders; the setup commands only the core's creation and loading submit.
bool IsPlayerOrder(const tavro::CommandPayload& Payload) {
    // This is a list of exclusions, so a payload kind added later counts as a player order unless
    // it is named here.
    return !std::holds_alternative<tavro::GenerateWorldPayload>(Payload) &&
           !std::holds_alternative<tavro::SetupMatchPayload>(Payload) &&
           !std::holds_alternative<tavro::LoadAuthoredWorldPayload>(Payload);
}

// The line the status shows when the core accepted the order.
struct FFeedbackLine {
    // Used by the founding line alone, whose payload has the place but not the new settlement's
    // id. With value 7 at (3, -1) the text is "Settlement 7 founded at (3, -1)."
    std::uint64_t VerdictValue = 0;
    // Picks between the two envoy sentences: under some revisions an envoy only proposes the
    // accord, under others it takes effect at once.
    tavro::GameplayRevision Revision{};

    // std::visit needs an overload for each payload kind and there is no catch-all here, so a new
    // kind without a sentence does not compile.
    std::string operator()(const tavro::FoundSettlementPayload& P) const {
        return FormatLine("Settlement %llu founded at (%d, %d).", {VerdictValue, P.location.q, P.location.r});
    }
    std::string operator()(const tavro::EndTurnPayload&) const { return "Turn completed."; }
    std::string operator()(const tavro::MoveExplorerPayload& P) const {
        return FormatLine("Explorer %llu moved to (%d, %d).", {P.explorer, P.destination.q, P.destination.r});
    }
    std::string operator()(const tavro::SetFocusPayload& P) const {
        return FormatLine("Settlement %llu focus changed.", {P.settlement});
    }
    std::string operator()(const tavro::SetProjectPayload& P) const {
        return FormatLine("Settlement %llu project set.", {P.settlement});
    }
    std::string operator()(const tavro::ProcureProjectPayload& P) const {
        return FormatLine("Settlement %llu project procured.", {P.settlement});
    }
    std::string operator()(const tavro::MoveUnitPayload& P) const {
        return FormatLine("Unit %llu moved to (%d, %d).", {P.unit, P.destination.q, P.destination.r});
    }
    std::string operator()(const tavro::AttackPayload& P) const {
        return FormatLine("Unit %llu attacked (%d, %d).", {P.unit, P.target.q, P.target.r});
    }
    std::string operator()(const tavro::RestPayload& P) const {
        return FormatLine("Unit %llu is resting.", {P.unit});
    }
    std::string operator()(const tavro::FortifyPayload& P) const {
        return FormatLine("Unit %llu is fortified.", {P.unit});
    }
    std::string operator()(const tavro::ContinueMatchPayload&) const {
        return "Victory acknowledged. The world remains playable.";
    }
    std::string operator()(const tavro::DeclareWarPayload&) const { return "War is declared."; }
    std::string operator()(const tavro::OfferPeacePayload&) const {
        return "Peace offered. The rival will reassess next turn.";
    }
    std::string operator()(const tavro::AcceptPeacePayload&) const {
        return "Peace accepted. The war has ended.";
    }
    std::string operator()(const tavro::AcceptAccordPayload&) const {
        return "Accord accepted. Non-aggression is now in force.";
    }
    std::string operator()(const tavro::DeclineAccordPayload&) const {
        return "Accord declined. Peace continues without a truce.";
    }
    std::string operator()(const tavro::DeclinePeacePayload&) const {
        return "Peace offer declined. The war continues.";
    }
    std::string operator()(const tavro::ChooseResearchPayload&) const {
        return "The chosen art is now being studied.";
    }
    std::string operator()(const tavro::SendEnvoyPayload&) const {
        return tavro::hasExplainedDiplomacy(Revision)
                   ? "Accord proposed. It begins only if the rival accepts."
                   : "Envoy sent. Non-aggression is now in force.";
    }
    std::string operator()(const tavro::OpenTradePayload&) const { return "Caravan trade opened."; }
    std::string operator()(const tavro::CoordinatedAttack&) const { return "Coordinated assault resolved."; }
    std::string operator()(const tavro::PlanRetreatPayload&) const {
        return "Retreat planned. The route will be checked again after a triggering hit.";
    }
    std::string operator()(const tavro::CancelRetreatPayload&) const { return "Retreat plan cancelled."; }
    std::string operator()(const tavro::AssignSupplyRoutePayload&) const {
        return "Recurring supply route assigned. Deliveries start next turn.";
    }
    std::string operator()(const tavro::ClearSupplyRoutePayload&) const {
        return "Supply route cancelled. Paid cargo is preserved.";
    }
    // Never a player's order: refused before it reaches the core.
    std::string operator()(const tavro::GenerateWorldPayload&) const { return {}; }
    std::string operator()(const tavro::SetupMatchPayload&) const { return {}; }
    std::string operator()(const tavro::LoadAuthoredWorldPayload&) const { return {}; }
};

// What a submission keeps of the record it replaces; the caches of previews are left behind on purpose,
// so that every preview is asked again after the change.
void CarryOver(FTavroCampaignState& From, FTavroCampaignState& To) {
    // Fields are copied, not moved, because the old record must stay whole if the core or the
    // refresh fails later. A field left out here starts at its default after each command unless
    // Submit or RefreshFromCore fills it. AttackPreview is copied without its key and valid flag,
    // so it can still be shown, but PreviewAttack will not take it for a cached answer.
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
    // Each notice takes the present value and lowers the counter by one. CarryOver passes the
    // counter on, so ids do not repeat from one command to the next.
    Record.Notices.push_back({Record.NextNoticeId--, std::move(Title), std::move(Body), Polity});
}

// What a rejected order leaves beside the status: a move keeps the sentence in its preview, and a move or an
// attack raises a blocked notice.
struct FRejectionNote {
    FTavroCampaignState& Next;
    const tavro::CommandVerdict& Verdict;
    tavro::EntityId Player = 0;

    void operator()(const tavro::MoveExplorerPayload&) const {
        Blocked(&Next.ExplorerMovePreview, "MOVE BLOCKED");
    }
    void operator()(const tavro::MoveUnitPayload&) const { Blocked(&Next.UnitMovePreview, "MOVE BLOCKED"); }
    void operator()(const tavro::AttackPayload&) const { Blocked(nullptr, "ATTACK BLOCKED"); }
    void operator()(const tavro::CoordinatedAttack&) const { Blocked(nullptr, "ATTACK BLOCKED"); }
    // The exact overloads win over this template, so it takes just the payloads not named above
    // and leaves nothing for them.
    template <typename OtherPayload> void operator()(const OtherPayload&) const {}

    // Reads Next.StatusText, so Submit must set the rejection sentence before the visit. Preview
    // is null for attacks, which leave only the notice.
    void Blocked(FTavroMovePreview* Preview, std::string Title) const {
        if (Preview != nullptr) {
            // The carried route stays in the preview; only its permission and its sentence change.
            Preview->Allowed = 0;
            Preview->Message = Next.StatusText;
        }
        AddHolderNotice(
            Next, std::move(Title),
            FormatLine("Order not carried out: %s.", {FTavroCampaignSession::DescribeRejection(Verdict)}),
            Player);
    }
};

} // namespace

bool FTavroCampaignSession::Submit(const tavro::CommandPayload& Payload) {
    if (!State) {
        return false;
    }
    if (!IsCampaignRunning()) {
        State->StatusText = "Start a campaign before submitting commands.";
        return false;
    }
    if (!IsPlayerOrder(Payload)) {
        return false;
    }
    FTavroCampaignState& Current = *State;
    const tavro::Command CoreCommand{Current.Presentation.playerPolity, Payload};

    // What held before the command, to tell what it changed.
    const bool bCouldOpenDiplomacy = CanOpenDiplomacy();
    const bool bWasAtWar = IsAtWar();
    const std::uint64_t MasteredBefore = GetResearchState().masteredArts;

    auto Next = std::make_unique<FTavroCampaignState>();
    CarryOver(Current, *Next);
    tavro::CommandVerdict Verdict;
    // Starts as rejected, so a verdict left unwritten is not read as an acceptance.
    Verdict.rejected = 1;
    if (Current.Session.submitCommand(CoreCommand, Next->Session, Verdict) != tavro::kSessionDone) {
        Current.StatusText = "The authoritative session could not submit the command.";
        return false;
    }
    const bool bAccepted = Verdict.rejected == 0;
    if (bAccepted) {
        // The revision comes from Current because CarryOver does not copy Match and Next has not
        // been refreshed yet.
        Next->StatusText =
            std::visit(FFeedbackLine{Verdict.value, Current.Match.rules.gameplayRevision}, Payload);
    } else {
        std::string Reason = std::holds_alternative<tavro::FoundSettlementPayload>(Payload)
                                 ? DescribeFoundingRejection(Verdict)
                                 : DescribeRejection(Verdict);
        // A reason that is a whole sentence brings its own full stop.
        if (Reason.ends_with('.')) {
            // "Too close." becomes "Command rejected: Too close." with one stop, not two.
            Reason.pop_back();
        }
        Next->StatusText = FormatLine("Command rejected: %s.", {Reason});
    }
    if (bAccepted && std::holds_alternative<tavro::ContinueMatchPayload>(Payload)) {
        Next->VictoryAcknowledged = 1;
    }

    // An accepted order changes the position the previews were made for, so they are cleared. A
    // rejected one keeps them, apart from the move preview that FRejectionNote marks as not
    // allowed.
    if (bAccepted) {
        Next->ExplorerMovePreview = {};
        Next->UnitMovePreview = {};
        Next->AttackPreview = {};
        Next->ForgetAssaultPreview();
        Next->LastCommandValue = Verdict.value;
    } else {
        std::visit(FRejectionNote{*Next, Verdict, Current.Presentation.playerPolity}, Payload);
    }

    // Must run before the comparisons below, which read Research, AtWar and Rival from Next. On
    // failure the order is dropped with Next, even if the core accepted it, and State keeps the
    // old position.
    if (!RefreshFromCore(*Next, false)) {
        Current.StatusText = Next->StatusText;
        return false;
    }

    if (!bCouldOpenDiplomacy && PolitiesHaveMet(*Next)) {
        Next->FirstContactPending = 1;
    }
    // Bits set now but not before are the arts just mastered. From 0b0101 to 0b1101 the new bit is
    // 0b1000, countr_zero gives 3 and CompletedResearch becomes 4; the added 1 keeps 0 free for
    // none. With several new bits the lowest is reported.
    if (const std::uint64_t NewlyMastered = Next->Research.masteredArts & ~MasteredBefore;
        NewlyMastered != 0) {
        Next->CompletedResearch = static_cast<std::uint8_t>(1 + std::countr_zero(NewlyMastered));
    }
    // Catches a war that began while the order was resolved, other than by the player's own
    // declaration. It comes after the feedback line because its sentence replaces that line in
    // StatusText.
    if (!bWasAtWar && Next->AtWar != 0 && !std::holds_alternative<tavro::DeclareWarPayload>(Payload)) {
        Next->WarDeclaredPending = 1;
        Next->StatusText = FormatLine("%s has declared war. Prepare your cities before ending your turn.",
                                      {CivilizationDisplayName(Next->Rival.Civilization)});
        Next->EventFeed.push_back("WAR DECLARED — " + Next->StatusText);
        AddHolderNotice(*Next, "WAR DECLARED", Next->StatusText, Next->Rival.Polity);
        KeepNewest(Next->EventFeed, kMostFeedLines);
        KeepNewest(Next->Notices, kMostNotices);
    }

    // The replaced campaign's memory is written over by the next command, not given back and faulted in anew.
    Next->Session.reuseMemoryOf(std::move(Current.Session), std::move(Current.Presentation));
    // Current refers to the record State owns. The returned old record is dropped and destroyed
    // here, so nothing may use Current after this line, nor any reference a caller kept from the
    // getters. The moves above leave its Ledger alone, which ReplaceState still has to compare.
    ReplaceState(std::move(Next));
    // False also covers a rejected order whose record has already taken over, so it does not mean
    // that State is unchanged.
    return bAccepted;
}

} // namespace tavro::saga
