#include "TavroSaga/Session/TavroEventChronicle.h"

#include "Rules/SettlementHappiness.h"
#include "Rules/SettlementProjects.h"
#include "State/SettlementReports.h"
#include "TavroSaga/Session/TavroDisplayNames.h"
#include "TavroSaga/Text/FormattedLine.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <type_traits>

namespace tavro::saga {
namespace {

namespace v9 = presentation_v9;

std::uint64_t CountOf(const auto& List) {
    return static_cast<std::uint64_t>(List.size());
}

// Outcomes 0 to 4 in outcome order.
constexpr std::array<std::string_view, 5> FoodOutcomeNames{"steady", "stored surplus", "drew from storage",
                                                           "grew", "starved"};

std::string FoodOutcomeName(std::uint8_t Outcome) {
    return Outcome < FoodOutcomeNames.size() ? std::string(FoodOutcomeNames[Outcome]) : "unknown outcome";
}

// The name of what a project trains: the unit type of a unit project, else the caravan or a plain "Unit".
std::string TrainedUnitName(std::uint8_t Project) {
    if (Project == static_cast<std::uint8_t>(SettlementProject::SupplyCaravan)) {
        return "Supply Caravan";
    }
    const SettlementProjectRow* Row = findSettlementProjectRow(Project);
    return Row != nullptr && Row->unitKind != 0 ? GetUnitTypeName(Row->unitKind) : "Unit";
}

std::string WinningConditionName(std::uint8_t Condition) {
    switch (static_cast<VictoryCondition>(Condition)) {
    case VictoryCondition::Score:
        return "Score";
    case VictoryCondition::Mastery:
        return "Mastery";
    case VictoryCondition::Wealth:
        return "Wealth";
    default:
        return "Conquest";
    }
}

std::string Line(const v9::PresentationSettlementFounded& E, bool) {
    return FormatLine(
        "#%llu Settlement %llu founded at (%d, %d), population %u.\nWhy: population group %llu "
        "supplied %u founders.",
        {E.sequence, E.settlement, E.location.q, E.location.r, E.population, E.foundingGroup, E.founders});
}

std::string Line(const v9::PresentationFocusChanged& E, bool) {
    const std::string NewFocus = GetSettlementFocusName(E.newFocus);
    return FormatLine(
        "#%llu Settlement %llu chose %s.\nWhy: focus changed from %s to %s; the selected effort "
        "now drives its authoritative turn effect.",
        {E.sequence, E.settlement, NewFocus, GetSettlementFocusName(E.previousFocus), NewFocus});
}

std::string Line(const v9::PresentationWorldGenerated& E, bool) {
    return FormatLine(
        "#%llu World generated — radius %d.\nWhy: campaign world seed %llu and requested radius "
        "%d; climate algorithm v%u, wind direction %u, rainfall reach %u, river threshold "
        "%llu.\nObserver-known climate: %llu tiles and %llu rivers.",
        {E.sequence, E.radius, E.seed, E.radius, E.climateAlgorithmVersion, std::uint32_t{E.windDirection},
         E.rainfallReach, E.riverThreshold, E.knownClimate.knownTiles, E.knownClimate.riverTiles});
}

std::string Line(const v9::PresentationPopulationPlaced& E, bool) {
    if (E.sourceSettlement != 0) {
        return FormatLine(
            "#%llu Population %llu expanded from settlement %llu to (%d, %d), size %u.\nWhy: %s "
            "reached its %u-turn threshold; terrain %u, fertility raw %lld, selection weight %u.",
            {E.sequence, E.populationGroup, E.sourceSettlement, E.location.q, E.location.r, E.size,
             GetSettlementFocusName(E.sourceFocus), E.thresholdTurns, std::uint32_t{E.terrainClass},
             E.fertility.raw(), E.selectionWeight});
    }
    return FormatLine("#%llu Population %llu seeded at (%d, %d), size %u.\nWhy: terrain %u, elevation raw "
                      "%lld, fertility raw %lld, selection weight %u.",
                      {E.sequence, E.populationGroup, E.location.q, E.location.r, E.size,
                       std::uint32_t{E.terrainClass}, E.elevation.raw(), E.fertility.raw(),
                       E.selectionWeight});
}

std::string Line(const v9::PresentationPopulationChanged& E, bool) {
    return FormatLine("#%llu Population %llu at (%d, %d): %u %+d → %u.\nWhy: fertility raw %lld, carrying "
                      "capacity %u, response rate raw %lld.",
                      {E.sequence, E.populationGroup, E.location.q, E.location.r, E.sizeBefore, E.change,
                       E.sizeAfter, E.fertility.raw(), E.carryingCapacity, E.responseRate.raw()});
}

std::string Line(const v9::PresentationFoodResolved& E, bool) {
    return FormatLine(
        "#%llu Settlement %llu resolved food: %u income, %u consumption, net %+lld; stored %u → "
        "%u/%u.\nWhy: %llu worked tile(s), Sustenance +%u; population %u → %u (%s).",
        {E.sequence, E.settlement, E.foodIncome, E.consumption, E.netFood, E.storedBefore, E.storedAfter,
         E.storageCapacity, CountOf(E.workedTiles), E.sustenanceBonus, E.populationBefore, E.populationAfter,
         FoodOutcomeName(E.outcome)});
}

std::string Line(const v9::PresentationExplorerMoved& E, bool) {
    return FormatLine("#%llu Explorer %llu moved from (%d, %d) to (%d, %d).\nWhy: polity %llu followed %llu "
                      "movement steps costing %u; %u movement remains and %llu new tiles were discovered.",
                      {E.sequence, E.explorer, E.from.q, E.from.r, E.to.q, E.to.r, E.owner, CountOf(E.path),
                       E.routeCost, E.movementLeft, E.tilesDiscovered});
}

std::string Line(const v9::PresentationProjectBegun& E, bool) {
    // A farm order ends on its own when no tile is left to farm; nothing new was chosen, so no cost to show.
    if (E.project == static_cast<std::uint8_t>(SettlementProject::None) &&
        E.previousProject == static_cast<std::uint8_t>(SettlementProject::Farm)) {
        return FormatLine(
            "#%llu Settlement %llu: farm order stopped because no eligible tile remains. Invested "
            "work was retained within the production-reserve limit.",
            {E.sequence, E.settlement});
    }
    return FormatLine("#%llu Settlement %llu began a new project.\nWhy: it costs %u production; %u per turn "
                      "from the population puts completion about %u turn(s) out.",
                      {E.sequence, E.settlement, E.cost, E.productionPerTurn, E.turns});
}

std::string Line(const v9::PresentationProjectCompleted& E, bool) {
    if (E.trainedUnit != 0) {
        return FormatLine("#%llu Settlement %llu completed training: %s %llu stands at (%d, %d).\nWhy: "
                          "accumulated production reached the cost of %u at %u per turn.",
                          {E.sequence, E.settlement, TrainedUnitName(E.project), E.trainedUnit,
                           E.unitLocation.q, E.unitLocation.r, E.cost, E.productionPerTurn});
    }
    return FormatLine("#%llu Settlement %llu completed its project.\nWhy: accumulated production reached the "
                      "cost of %u at %u per turn.",
                      {E.sequence, E.settlement, E.cost, E.productionPerTurn});
}

std::string Line(const v9::PresentationUnitMoved& E, bool) {
    return FormatLine("#%llu Unit %llu moved from (%d, %d) to (%d, %d).\nWhy: %llu route step(s) cost %u "
                      "movement; %u remains and %llu new tiles were discovered.",
                      {E.sequence, E.unit, E.from.q, E.from.r, E.to.q, E.to.r, CountOf(E.path), E.routeCost,
                       E.movementLeft, E.tilesDiscovered});
}

std::string Line(const v9::PresentationAttackResolved& E, bool) {
    if (E.targetSettlement != 0) {
        return FormatLine(
            "#%llu Unit %llu attacked settlement %llu at (%d, %d): %d to its defenses (%d "
            "remain), %d taken.\nWhy: effective strength %u against garrison strength %u; walls "
            "retaliate gently.",
            {E.sequence, E.attackerUnit, E.targetSettlement, E.targetHex.q, E.targetHex.r, E.damageDealt,
             static_cast<std::int32_t>(E.targetRemaining), E.damageTaken, E.attackerStrength,
             E.defenderStrength});
    }
    return FormatLine(
        "#%llu Unit %llu struck unit %llu at (%d, %d) for %d, taking %d.\nWhy: effective strength "
        "%u against %u; wounded units fight at reduced power.",
        {E.sequence, E.attackerUnit, E.targetUnit, E.targetHex.q, E.targetHex.r, E.damageDealt, E.damageTaken,
         E.attackerStrength, E.defenderStrength});
}

std::string Line(const v9::PresentationSettlementCaptured& E, bool) {
    // The sack never adds people; a record claiming so shows no loss rather than a wrapped count.
    const std::uint32_t PeopleLost =
        E.populationBefore > E.populationAfter ? E.populationBefore - E.populationAfter : 0;
    return FormatLine(
        "#%llu Settlement %llu at (%d, %d) fell to polity %llu.\nWhy: its defenses reached zero; "
        "the sack cost %u people and the walls were rebuilt at %d for the new ruler.",
        {E.sequence, E.settlement, E.location.q, E.location.r, E.newOwner, PeopleLost,
         static_cast<std::int32_t>(E.defenseAfter)});
}

std::string Line(const v9::PresentationMatchResolved& E, bool) {
    return FormatLine(
        "#%llu %s — %s result. Score %llu to %llu.\nWhy: you hold %u settlement(s) and %u settler "
        "party(s); the rival holds %u settlement(s).",
        {E.sequence, E.outcome == 1 ? "VICTORY" : "DEFEAT", WinningConditionName(E.winningCondition),
         E.winnerScore, E.otherScore, E.playerSettlements, E.playerSettlerParties, E.rivalSettlements});
}

std::string Line(const v9::PresentationUnitPostureChanged& E, bool bRestUnderSupply) {
    const std::string RestClause =
        bRestUnderSupply ? std::string("Rest recovery depends on supply; isolation prevents health and "
                                       "ammunition recovery")
                         : FormatLine("Rest heals %d per Upkeep", {E.restHealing});
    return FormatLine("#%llu Unit %llu %s at (%d, %d).\nWhy: %s; Fortify grants +%u%% defender strength and "
                      "ends on movement or attack.",
                      {E.sequence, E.unit, E.posture == 1 ? "began resting" : "fortified", E.location.q,
                       E.location.r, RestClause, E.fortifyBonus});
}

std::string Line(const v9::PresentationHappinessChanged& E, bool) {
    return FormatLine(
        "#%llu Settlement %llu happiness: %u %+d → %u (target %u).\nWhy: baseline %d, food %+d, "
        "storehouse %+d, monument %+d, crowding %+d, damaged defenses %+d; morale moves by no more "
        "than %d each turn.",
        {E.sequence, E.settlement, std::uint32_t{E.happinessBefore}, std::int32_t{E.change},
         std::uint32_t{E.happinessAfter}, std::uint32_t{E.target}, E.baseline, E.foodSecurity,
         E.storehouseEffect, E.monumentEffect, E.crowding, E.damagedDefenses, kHappinessStep});
}

} // namespace

void FormatChronicleEntry(std::string& OutLine, const presentation_v9::PresentationEvent& Event,
                          bool bRestUnderSupply) {
    OutLine = std::visit(
        [bRestUnderSupply](const auto& Alternative) { return Line(Alternative, bRestUnderSupply); }, Event);
}

} // namespace tavro::saga
