/*
 * Asks the core what an order would do, without carrying it out, and turns the answers into
 * forecasts and sentences. The Preview and Estimate methods store their result in State for the
 * getters, while the Describe methods return a sentence. Attack and assault answers are cached
 * under the state hash, so a repeated question about an unchanged position does not reach the
 * core; routes are asked anew each time. True from PreviewAttack, PreviewCoordinatedAssault,
 * PreviewUnitMove or an Estimate method means that the core answered, not that the order is
 * allowed.
 */
#include "TavroSaga/Session/TavroCampaignSession.h"

#include "Platform/Base/Utf8Text.h"
#include "Rules/AttackRejections.h"
#include "Rules/RuleFeatures.h"
#include "Rules/UnitKinds.h"
#include "Rules/UnitPosture.h"
#include "TavroSaga/Session/TavroAttackForecastText.h"
#include "TavroSaga/Session/TavroRestForecastText.h"
#include "TavroSaga/Text/FormattedLine.h"
#include "TavroSaga/Text/GoldFigures.h"

#include <string>

namespace tavro::saga {
namespace {

using tavro::presentation_v9::PresentationSnapshot;
using tavro::presentation_v9::PresentationUnit;

// Searches by id; the pointer leads into Snapshot and lasts no longer than its unit list. Null
// means that the snapshot does not hold the unit.
const PresentationUnit* FindSnapshotUnit(const PresentationSnapshot& Snapshot, tavro::EntityId Id) {
    for (const PresentationUnit& Unit : Snapshot.units) {
        if (Unit.id == Id) {
            return &Unit;
        }
    }
    return nullptr;
}

FTavroMovePreview MovePreviewOf(const tavro::RoutePreview& Route) {
    FTavroMovePreview Preview;
    Preview.Mover = Route.mover;
    Preview.Start = tavro::HexCoord::unpack(Route.start);
    Preview.Destination = tavro::HexCoord::unpack(Route.destination);
    // The steps name only their destinations, so the start hex is added first. A path of 3 steps
    // gives 4 RouteHexes and 3 StepCosts, and StepCosts[i] is the cost of going from RouteHexes[i]
    // to RouteHexes[i + 1].
    Preview.RouteHexes.reserve(Route.path.size() + 1);
    Preview.RouteHexes.push_back(Preview.Start);
    Preview.StepCosts.reserve(Route.path.size());
    for (const tavro::RouteStep& Step : Route.path) {
        Preview.RouteHexes.push_back(Step.destination);
        Preview.StepCosts.push_back(Step.cost);
    }
    Preview.RouteCost = Route.routeCost;
    Preview.MovementLeft = Route.movementLeft;
    Preview.Allowed = Route.rejected == 0 ? 1 : 0;
    Preview.Estimate = Route.estimate;
    return Preview;
}

constexpr const char* kExplorerRouteNeedsCampaign = "Start a campaign before previewing explorer movement.";
constexpr const char* kUnitRouteNeedsCampaign = "Start a campaign before previewing unit movement.";

std::int32_t StepsOf(const FTavroMovePreview& Preview) {
    // MovePreviewOf puts the start hex in first, so a missing path gives 0. An empty RouteHexes
    // would give -1.
    return static_cast<std::int32_t>(Preview.RouteHexes.size()) - 1;
}

// "settlement 42 has ..." reads better as "Corinth has ...": the id and its word give way to the name.
std::string NamingTheCity(std::string Sentence, tavro::EntityId Settlement, const std::string& CityName) {
    // The closing space is part of the prefix so that settlement 4 does not match a sentence about
    // settlement 42.
    const std::string Prefix =
        std::string(FTavroCampaignSession::kCoreSettlementWord) + std::to_string(Settlement) + " ";
    if (!platform::startsWithIgnoringAsciiCase(Sentence, Prefix)) {
        return Sentence;
    }
    // Starts one character early to keep that space: with the 14 characters of "settlement 42 ",
    // substr(13) yields " has ..." and the result is "Corinth has ...".
    return CityName + Sentence.substr(Prefix.size() - 1);
}

} // namespace

// Stores a forecast in AttackPreview and returns whether there is an answer for this unit and
// target. A forbidden attack also returns true, with Allowed 0 and the refusal as its text.
bool FTavroCampaignSession::PreviewAttack(tavro::EntityId Unit, tavro::HexCoord Target) {
    if (!IsCampaignRunning()) {
        return false;
    }
    FTavroCampaignState& Record = *State;
    // The state hash is part of the key, so a changed position makes the stored forecast stale
    // without anyone clearing it. Refusals are cached too.
    if (Record.AttackPreviewValid != 0 && Record.AttackPreviewUnit == Unit &&
        Record.AttackPreviewTarget == Target && Record.AttackPreviewStateHash == Record.StateHash()) {
        return true;
    }
    tavro::AttackPreview Core;
    ++CorePreviewQuestions;
    // On failure the earlier forecast and its key stay as they were; only the status text changes.
    if (Record.Session.previewAttack(Unit, Target.packed(), Core) != tavro::kSessionDone) {
        Record.StatusText = "The authoritative session could not preview that attack.";
        return false;
    }
    FTavroAttackForecast Forecast;
    Forecast.Attacker = Core.attacker;
    Forecast.TargetUnit = Core.targetUnit;
    Forecast.TargetSettlement = Core.targetSettlement;
    Forecast.GarrisonUnit = Core.garrisonUnit;
    Forecast.GarrisonReactions = Core.garrisonReactions;
    Forecast.GarrisonAmmunition = Core.garrisonAmmunition;
    // Garrisons answer attacks on their city under the tactical organization rules.
    Forecast.GarrisonRules = tavro::hasTacticalOrganization(Record.Match.rules.gameplayRevision) ? 1 : 0;
    const tavro::HexCoord CoreTarget = tavro::HexCoord::unpack(Core.targetHex);
    Forecast.TargetQ = CoreTarget.q;
    Forecast.TargetR = CoreTarget.r;
    Forecast.AttackerHealthBefore = static_cast<std::int32_t>(Core.attackerHealthBefore);
    Forecast.AttackerHealthAfter = Core.attackerHealthAfter;
    Forecast.TargetHealthBefore = static_cast<std::int32_t>(Core.targetHealthBefore);
    Forecast.TargetHealthAfter = Core.targetHealthAfter;
    Forecast.DamageDealt = Core.damageDealt;
    Forecast.DamageTaken = Core.damageTaken;
    // A unit missing from the snapshot gets kind 0, and the ranges and CanCapture below are then
    // looked up for that kind.
    const PresentationUnit* Attacker = FindSnapshotUnit(Record.Presentation, Unit);
    Forecast.AttackerKind = Attacker != nullptr ? Attacker->kind : 0;
    Forecast.MinimumRange = static_cast<std::int32_t>(tavro::unitKindMinRange(Forecast.AttackerKind));
    Forecast.MaximumRange = static_cast<std::int32_t>(tavro::unitKindMaxRange(Forecast.AttackerKind));
    Forecast.Allowed = Core.rejected == 0 ? 1 : 0;
    Forecast.AttackerDestroyed = Core.attackerDestroyed;
    Forecast.TargetDestroyed = Core.targetDestroyed;
    Forecast.Captures = Core.captures;
    Forecast.CanCapture = tavro::unitKindCapturesCities(Forecast.AttackerKind) ? 1 : 0;
    // Comes last because FormatAttackForecastText is handed the forecast and needs the fields
    // above filled in.
    Forecast.Text =
        Forecast.Allowed != 0 ? FormatAttackForecastText(Forecast) : DescribeRejectionCode(Core.code);
    Record.AttackPreview = std::move(Forecast);
    Record.AttackPreviewUnit = Unit;
    Record.AttackPreviewTarget = Target;
    Record.AttackPreviewStateHash = Record.StateHash();
    Record.AttackPreviewValid = 1;
    return true;
}

// Returns the player's units that may attack Target, not the targets. A fresh search runs
// PreviewAttack for each candidate and so leaves AttackPreview on the last one answered, while a
// cached list leaves it alone.
std::vector<tavro::EntityId> FTavroCampaignSession::FindTargetsInRange(tavro::HexCoord Target) {
    if (!IsCampaignRunning()) {
        return {};
    }
    if (State->TargetsValid != 0 && State->TargetsTarget == Target &&
        State->TargetsStateHash == State->StateHash()) {
        return State->TargetsInRange;
    }
    std::vector<tavro::EntityId> Attackers;
    for (const PresentationUnit& Unit : State->Presentation.units) {
        // Units that are foreign, out of movement, of unknown kind or out of reach are dropped
        // first, which spares the core a question for each. The kind is looked up before
        // unitKindReaches uses it.
        if (Unit.owned == 0 || Unit.movement == 0 || tavro::findUnitKindRow(Unit.kind) == nullptr) {
            continue;
        }
        if (!tavro::unitKindReaches(Unit.kind,
                                    static_cast<std::int32_t>(tavro::hexDistance(Unit.location, Target)))) {
            continue;
        }
        // Both parts are needed: true alone only says that AttackPreview is now about this unit.
        if (PreviewAttack(Unit.id, Target) && State->AttackPreview.Allowed != 0) {
            Attackers.push_back(Unit.id);
        }
    }
    State->TargetsInRange = Attackers;
    State->TargetsTarget = Target;
    State->TargetsStateHash = State->StateHash();
    State->TargetsValid = 1;
    return Attackers;
}

// Works like PreviewAttack, with the whole plan as the key. The core's answer and the message are
// stored together, so GetAssaultPreview and GetAssaultPreviewMessage speak of the same plan.
bool FTavroCampaignSession::PreviewCoordinatedAssault(const FTavroAssaultPlan& Plan) {
    if (!IsCampaignRunning()) {
        return false;
    }
    FTavroCampaignState& Record = *State;
    if (Record.AssaultPreviewValid != 0 && Record.AssaultPlanStateHash == Record.StateHash() &&
        Record.AssaultPlanKey == Plan) {
        return true;
    }
    const tavro::CoordinatedAttack CorePlan = ToCoreAssault(Plan);
    tavro::CoordinatedAssaultPreview Preview;
    ++CorePreviewQuestions;
    if (Record.Session.previewCoordinatedAssault(CorePlan, Preview) != tavro::kSessionDone) {
        Record.StatusText = "The authoritative session could not preview the coordinated assault.";
        return false;
    }
    Record.AssaultPreviewMessage =
        Preview.rejected != 0
            ? DescribeRejectionCode(Preview.code)
            : FormatLine("COORDINATED ASSAULT · %u formations · %u approach sectors",
                         {std::uint32_t{Preview.strikeCount}, std::uint32_t{Preview.approachSectors}});
    Record.AssaultPreview = Preview;
    Record.AssaultPlanKey = Plan;
    Record.AssaultPlanStateHash = Record.StateHash();
    Record.AssaultPreviewValid = 1;
    return true;
}

const tavro::CoordinatedAssaultPreview& FTavroCampaignSession::GetAssaultPreview() const {
    // Marked as rejected so that a session without a record does not look like an assault that may
    // go ahead.
    static const tavro::CoordinatedAssaultPreview EmptyPreview{.rejected = 1};
    return State ? State->AssaultPreview : EmptyPreview;
}

std::string FTavroCampaignSession::GetAssaultPreviewMessage() const {
    return State ? State->AssaultPreviewMessage : std::string();
}

void FTavroCampaignSession::ResetAssaultPreview() {
    if (!State) {
        return;
    }
    State->ForgetAssaultPreview();
}

// Returns true only for a route that is allowed and has at least one step, unlike PreviewUnitMove,
// which returns true whenever the core answers. An answered preview is stored either way.
bool FTavroCampaignSession::PreviewExplorerMove(tavro::EntityId Party, tavro::HexCoord Destination) {
    // A record can exist without a running campaign, and the status text can be written only if
    // there is one.
    if (!IsCampaignRunning()) {
        if (State) {
            State->StatusText = kExplorerRouteNeedsCampaign;
        }
        return false;
    }
    tavro::RoutePreview Route;
    if (State->Session.previewExplorerMove(Party, Destination.packed(), Route) != tavro::kSessionDone) {
        State->StatusText = "The authoritative session could not preview that route.";
        return false;
    }
    FTavroMovePreview Preview = ExplorerPreviewOf(Route);
    Preview.Message = Preview.Allowed != 0
                          ? FormatLine("Route: %d steps · cost %u · budget %u · %u remaining.",
                                       {StepsOf(Preview), Preview.RouteCost, Preview.MovementAvailable,
                                        Preview.MovementLeft})
                          : FormatLine("Route unavailable: %s.", {DescribeRejectionCode(Route.code)});
    // Worked out before the move below, which takes the hexes out of Preview.
    const bool bMoves = Preview.Allowed != 0 && StepsOf(Preview) >= 1;
    State->ExplorerMovePreview = std::move(Preview);
    return bMoves;
}

bool FTavroCampaignSession::PreviewFirstPartyMove(tavro::HexCoord Destination) {
    return PreviewExplorerMove(GetFirstSettlerPartyId(), Destination);
}

bool FTavroCampaignSession::EstimateExplorerRoute(tavro::EntityId Party, tavro::HexCoord Destination) {
    if (!IsCampaignRunning()) {
        if (State) {
            State->StatusText = kExplorerRouteNeedsCampaign;
        }
        return false;
    }
    tavro::RoutePreview Route;
    if (State->Session.estimateExplorerRoute(Party, Destination.packed(), Route) != tavro::kSessionDone) {
        State->StatusText = "The authoritative session could not estimate that route.";
        return false;
    }
    FTavroMovePreview Preview = ExplorerPreviewOf(Route);
    // An estimate is judged by whether it has a path, not by Allowed, so a route marked as not
    // allowed still shows its steps and cost.
    Preview.Message =
        StepsOf(Preview) >= 1
            ? FormatLine("Estimated route: %d steps · cost about %u.", {StepsOf(Preview), Preview.RouteCost})
            : FormatLine("Estimated route unavailable: %s.", {DescribeRejectionCode(Route.code)});
    State->ExplorerMovePreview = std::move(Preview);
    // True even when no route was found; the message then carries the reason.
    return true;
}

bool FTavroCampaignSession::EstimateUnitRoute(tavro::EntityId Unit, tavro::HexCoord Destination) {
    if (!IsCampaignRunning()) {
        if (State) {
            State->StatusText = kUnitRouteNeedsCampaign;
        }
        return false;
    }
    tavro::RoutePreview Route;
    if (State->Session.estimateUnitMove(Unit, Destination.packed(), Route) != tavro::kSessionDone) {
        State->StatusText = "The authoritative session could not estimate that move.";
        return false;
    }
    FTavroMovePreview Preview = UnitPreviewOf(Route);
    Preview.Message =
        StepsOf(Preview) >= 1
            ? FormatLine("Estimated move: %d steps · cost about %u.", {StepsOf(Preview), Preview.RouteCost})
            : FormatLine("Estimated move unavailable: %s.", {DescribeRejectionCode(Route.code)});
    State->UnitMovePreview = std::move(Preview);
    return true;
}

bool FTavroCampaignSession::PreviewUnitMove(tavro::EntityId Unit, tavro::HexCoord Destination) {
    if (!IsCampaignRunning()) {
        if (State) {
            State->StatusText = kUnitRouteNeedsCampaign;
        }
        return false;
    }
    tavro::RoutePreview Route;
    if (State->Session.previewUnitMove(Unit, Destination.packed(), Route) != tavro::kSessionDone) {
        State->StatusText = "The authoritative session could not preview that move.";
        return false;
    }
    FTavroMovePreview Preview = UnitPreviewOf(Route);
    // A refused move is put to the core a second time as an order, because DescribeMoveOrder words
    // the full verdict and not just the route's code. If that check fails, it also writes the
    // status text.
    Preview.Message = Preview.Allowed != 0 ? FormatLine("Move costs %u of %u movement.",
                                                        {Preview.RouteCost, Preview.MovementAvailable})
                                           : DescribeMoveOrder(Unit, Destination);
    State->UnitMovePreview = std::move(Preview);
    return true;
}

FTavroMovePreview FTavroCampaignSession::ExplorerPreviewOf(const tavro::RoutePreview& Route) const {
    FTavroMovePreview Preview = MovePreviewOf(Route);
    // MovementAvailable is the route's budget here and SecondBudget the party's maximum movement,
    // whereas UnitPreviewOf puts the route's budget in SecondBudget. A party not in the
    // presentation keeps the default SecondBudget.
    Preview.MovementAvailable = Route.movementBudget;
    for (const tavro::presentation_v9::PresentationExplorer& Explorer : State->Presentation.explorers) {
        if (Explorer.id == Route.mover) {
            Preview.SecondBudget = Explorer.maximumMovement;
            break;
        }
    }
    return Preview;
}

FTavroMovePreview FTavroCampaignSession::UnitPreviewOf(const tavro::RoutePreview& Route) const {
    FTavroMovePreview Preview = MovePreviewOf(Route);
    const PresentationUnit* Unit = FindSnapshotUnit(State->Presentation, Route.mover);
    // The snapshot's movement is used for own units alone; a foreign or missing unit gets 0.
    Preview.MovementAvailable = Unit != nullptr && Unit->owned != 0 ? Unit->movement : 0;
    Preview.SecondBudget = Route.movementBudget;
    return Preview;
}

// Finds a unit's UnitDetails record, which serves more than retreats: GetBlockedHexes takes its
// stacking data from it. Found is 0 without a campaign or a match.
FTavroFoundRecord<tavro::UnitDetails> FTavroCampaignSession::FindRetreatStatus(tavro::EntityId Unit) const {
    if (IsCampaignRunning()) {
        for (const tavro::UnitDetails& Details : State->UnitDetails) {
            if (Details.unit == Unit) {
                return {Details, 1};
            }
        }
    }
    return {};
}

// Found is 0 when there is no forecast for the unit, and DescribeRestOrder then falls back on the
// fixed healing figure.
FTavroFoundRecord<tavro::RestForecast> FTavroCampaignSession::FindRestForecast(tavro::EntityId Unit) const {
    if (IsCampaignRunning()) {
        for (const tavro::RestForecast& Forecast : State->RestForecasts) {
            if (Forecast.unit == Unit) {
                return {Forecast, 1};
            }
        }
    }
    return {};
}

bool FTavroCampaignSession::CanFoundSettlement(tavro::EntityId Party) const {
    if (!IsSettlerParty(Party) || IsSupplyCaravan(Party)) {
        return false;
    }
    // The order names a place, not a party, so the hex where the party stands is what the core
    // judges.
    tavro::CommandVerdict Verdict;
    return ValidateForPlayer(tavro::FoundSettlementPayload{GetSettlerPartyHex(Party)}, Verdict) &&
           Verdict.rejected == 0;
}

bool FTavroCampaignSession::CanProcureProject(tavro::EntityId Settlement) const {
    if (!IsCampaignRunning()) {
        return false;
    }
    tavro::ProcurementPreview Preview;
    // Both must hold: the core answered, and its verdict does not refuse the purchase.
    return State->Session.previewProcurement(State->Presentation.playerPolity, Settlement, Preview) ==
               tavro::kSessionDone &&
           Preview.verdict.rejected == 0;
}

std::string FTavroCampaignSession::DescribeFoundSettlementOrder(tavro::EntityId Party) {
    // Asked before IsSettlerParty so that a caravan gets its own sentence, whatever that check
    // says of it.
    if (IsSupplyCaravan(Party)) {
        return "Supply Caravans cannot found cities; select an ordinary settler party.";
    }
    if (!IsSettlerParty(Party)) {
        return "You need a settler party to found a settlement.";
    }
    tavro::CommandVerdict Verdict;
    if (!ValidateForPlayer(tavro::FoundSettlementPayload{GetSettlerPartyHex(Party)}, Verdict)) {
        return Failed("The authoritative session could not validate founding.");
    }
    return Verdict.rejected != 0 ? DescribeFoundingRejection(Verdict)
                                 : "Found a settlement where this settler party stands.";
}

std::string FTavroCampaignSession::DescribeMoveOrder(tavro::EntityId Unit, tavro::HexCoord Destination) {
    if (!IsCampaignRunning()) {
        return "Start a campaign before moving units.";
    }
    tavro::CommandVerdict Verdict;
    if (!ValidateForPlayer(tavro::MoveUnitPayload{Unit, Destination}, Verdict)) {
        return Failed("The authoritative session could not validate the move.");
    }
    return Verdict.rejected != 0 ? DescribeRejection(Verdict) : "Move the selected unit here.";
}

std::string FTavroCampaignSession::DescribeAttackOrder(tavro::EntityId Unit, tavro::HexCoord Target) {
    if (!IsCampaignRunning()) {
        return "Start a campaign before attacking.";
    }
    tavro::CommandVerdict Verdict;
    if (!ValidateForPlayer(tavro::AttackPayload{Unit, Target}, Verdict)) {
        return Failed("The authoritative session could not validate the attack.");
    }
    if (Verdict.rejected != 0) {
        return DescribeAttackRefusal(Verdict);
    }
    // The text comes from the cache if this attack was already previewed. If the preview fails or
    // does not allow the attack, the general sentence below is returned.
    if (PreviewAttack(Unit, Target) && State->AttackPreview.Allowed != 0) {
        return State->AttackPreview.Text;
    }
    return "Attack the hostile force on that tile.";
}

std::string FTavroCampaignSession::DescribeAttackRefusal(const tavro::CommandVerdict& Verdict) {
    // Walls at zero are the one refusal whose core wording does not tell the player what to do next.
    if (Verdict.code == tavro::kRejectCaptureNeedsMelee + 1) {
        return DescribeRejectionCode(Verdict.code);
    }
    return DescribeRejection(Verdict);
}

std::string FTavroCampaignSession::DescribeFortifyOrder(tavro::EntityId Unit) {
    if (!IsCampaignRunning()) {
        return "Start a campaign before fortifying units.";
    }
    tavro::CommandVerdict Verdict;
    if (!ValidateForPlayer(tavro::FortifyPayload{Unit}, Verdict)) {
        return Failed("The authoritative session could not validate Fortify.");
    }
    // The number comes from the rules' constant, so the sentence follows a change there; the
    // doubled percent sign prints as one.
    return Verdict.rejected != 0
               ? DescribeRejection(Verdict)
               : FormatLine("Fortify: hold position with +%u%% defender strength until moving or attacking.",
                            {tavro::kFortifiedDefenceBonusPercent});
}

std::string FTavroCampaignSession::DescribeRestOrder(tavro::EntityId Unit) {
    if (!IsCampaignRunning()) {
        return "Start a campaign before ordering units to rest.";
    }
    tavro::CommandVerdict Verdict;
    if (!ValidateForPlayer(tavro::RestPayload{Unit}, Verdict)) {
        return Failed("The authoritative session could not validate Rest.");
    }
    if (Verdict.rejected != 0) {
        return DescribeRejection(Verdict);
    }
    const FTavroFoundRecord<tavro::RestForecast> Forecast = FindRestForecast(Unit);
    // Under supply rules the unit's own forecast is worded; without them, or without a forecast,
    // the fixed figure is used.
    if (Forecast.Found != 0 && Forecast.Value.supplyRules != 0) {
        return DescribeRestForecast(Forecast.Value);
    }
    return FormatLine("Rest: hold position and heal %u health next Upkeep.", {tavro::kRestingHealingShown});
}

std::string FTavroCampaignSession::DescribeSetProjectOrder(tavro::EntityId Settlement, std::uint8_t Project) {
    if (!IsCampaignRunning()) {
        return "Start a campaign before choosing a project.";
    }
    tavro::CommandVerdict Verdict;
    if (!ValidateForPlayer(tavro::SetProjectPayload{Settlement, Project}, Verdict)) {
        return Failed("The authoritative session could not validate the project.");
    }
    // The core's refusal may open with the settlement's id, which NamingTheCity replaces with the
    // city's name.
    return Verdict.rejected != 0
               ? NamingTheCity(DescribeRejection(Verdict), Settlement, GetCityName(Settlement))
               : "Set this as the settlement's project.";
}

std::string FTavroCampaignSession::DescribeProcurement(tavro::EntityId Settlement) {
    if (!IsCampaignRunning()) {
        return "Start a campaign before procuring a project.";
    }
    tavro::ProcurementPreview Preview;
    if (State->Session.previewProcurement(State->Presentation.playerPolity, Settlement, Preview) !=
        tavro::kSessionDone) {
        return Failed("The authoritative session could not price this project.");
    }
    // A refusal is returned in place of the price. QueryProcurement, by contrast, returns the cost
    // without looking at the verdict.
    if (Preview.verdict.rejected != 0) {
        return DescribeRejection(Preview.verdict);
    }
    return FormatLine("Spend %s treasury gold to finish the current project now. Requires Glyph Tallies and "
                      "Salt Roads.",
                      {FormatGold(Preview.cost)});
}

// Returns whether the core could judge the order; whether it would accept it is in
// OutVerdict.rejected. State is read without a check, so callers must first make sure that there
// is a campaign.
bool FTavroCampaignSession::ValidateForPlayer(tavro::CommandPayload Payload,
                                              tavro::CommandVerdict& OutVerdict) const {
    const tavro::Command Order{State->Presentation.playerPolity, std::move(Payload)};
    return State->Session.validateOrder(Order, OutVerdict) == tavro::kSessionDone;
}

// Writes the sentence to the status text and gives it back, so that a Describe method can report
// and return in one step. It needs a record in State.
std::string FTavroCampaignSession::Failed(std::string Sentence) {
    State->StatusText = Sentence;
    return Sentence;
}

// PreviewAttack and PreviewCoordinatedAssault raise this count just before asking the core, so a
// cached answer leaves it unchanged. The route previews do not add to it.
std::uint64_t FTavroCampaignSession::GetCorePreviewQuestionCount() const {
    return CorePreviewQuestions;
}

} // namespace tavro::saga
