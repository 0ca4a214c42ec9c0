/*
 * Builds the multi-line texts for a selected tile, settler party or unit from snapshot records and
 * query results. The unit text is the largest: DescribeUnit lays out identity, health and range,
 * embeds the line from DescribeUnitState, then appends lines for whichever rules are switched on.
 * Query results count only when their Found flag is set, so a failed query drops its lines or
 * leaves a simpler wording. Nothing is kept between calls.
 */
#include "TavroSaga/Controller/TavroSelectionTexts.h"

#include "TavroSaga/Session/TavroCampaignSession.h"
#include "TavroSaga/Text/FormattedLine.h"

#include "Rules/UnitKinds.h"
#include "World/WorldMap.h"

namespace tavro::saga {
namespace {

constexpr std::uint8_t Resting = 1;
constexpr std::uint8_t Fortified = 2;
constexpr std::uint8_t NoResupplyHere = 2;
constexpr std::uint8_t SupportRole = 2;
constexpr std::uint8_t NavalDomain = 2;

// An ammunition count of 0 means something only for a unit that uses ammunition under the action
// rules, so those flags are tested first.
bool IsOutOfAmmunition(const FTavroFoundRecord<tavro::UnitDetails>& Details) {
    return Details.Found != 0 && Details.Value.actionRules != 0 && Details.Value.usesAmmunition != 0 &&
           Details.Value.ammunition == 0;
}

std::uint32_t Count(std::uint8_t Value) {
    return Value;
}

} // namespace

// Owner 0 means no settlement holds the tile, and the description comes back unchanged.
std::string DescribeTileWithTerritory(const std::string& TileDescription, std::uint64_t TerritoryOwner) {
    if (TerritoryOwner == 0) {
        return TileDescription;
    }
    return TileDescription + "\n" + FormatLine("Territory of Settlement %llu", {TerritoryOwner});
}

std::string DescribeSettlerParty(const presentation_v9::PresentationSnapshot& Snapshot,
                                 tavro::EntityId Party) {
    for (const presentation_v9::PresentationExplorer& Entry : Snapshot.explorers) {
        if (Entry.id != Party) {
            continue;
        }
        // The lookup may give null, and the party is then described as being on land.
        const presentation_v9::PresentationTile* Tile = FindPresentedTile(Snapshot, Entry.location);
        const bool bAfloat = Tile != nullptr && Tile->terrainClass == tavro::kTerrainOcean;
        return FormatLine("Settler party %llu at (%d, %d)\nMovement %u/%u · %s",
                          {Entry.id, Entry.location.q, Entry.location.r, Entry.movement,
                           Entry.maximumMovement,
                           bAfloat ? "Coastal canoe — disembark on Land to found a city"
                                   : "Ready to travel or found a city"});
    }
    return "The selected settler party no longer exists.";
}

// Both conditions are needed: a forecast can be found and still have been made without the supply
// rules, and its numbers are then not used.
bool IsRestForecastValid(const FTavroFoundRecord<tavro::RestForecast>& Forecast) {
    return Forecast.Found != 0 && Forecast.Value.supplyRules != 0;
}

// Each stage may overwrite State, so the last one that applies wins. Posture and movement give the
// first wording, the unit details may replace it, and a valid forecast has the final say. A
// fortified unit with no ammunition therefore reads as out of ammunition, not as fortified.
std::string DescribeUnitState(const FTavroUnitReadout& Readout) {
    const presentation_v9::PresentationUnit& Unit = Readout.Unit;
    const bool bMovementLeft = Unit.movement > 0;
    std::string State;
    if (Unit.posture == Resting) {
        // The fixed 15 stands only when no valid forecast follows; otherwise the forecast's own
        // healing figure replaces this text below.
        State = "Resting · heals 15 next Upkeep";
    } else if (Unit.posture == Fortified) {
        State = "Fortified · +25% defender strength";
    } else if (bMovementLeft) {
        State = Readout.bEnemyInReach ? "Enemy in attack range · standing travel halts; choose Move or Attack"
                                      : "Ready";
    } else {
        State = Readout.bEnemyInReach ? "Action spent · movement returns next turn · enemy in range"
                                      : "Action spent · movement returns next turn";
    }

    const bool bOutOfAmmunition = IsOutOfAmmunition(Readout.Details);
    if (Readout.Details.Found != 0) {
        const tavro::UnitDetails& Details = Readout.Details.Value;
        // Lack of ammunition is tested first, so it hides a pending deployment, which in turn
        // hides a spent attack.
        if (bOutOfAmmunition) {
            State = bMovementLeft ? "Out of ammunition · move or Rest to reload"
                                  : "Out of ammunition · Rest when movement returns";
        } else if (Details.mustDeploy != 0) {
            // Movement must remain for this wording; a unit with neither attacks nor movement
            // keeps its "Action spent" text.
            State = "Deploying · can fire next turn";
        } else if (Details.actionRules != 0 && bMovementLeft && Details.attacksLeft == 0) {
            State = "Attack spent · movement remains";
        }
    }

    if (IsRestForecastValid(Readout.Forecast)) {
        const tavro::RestForecast& Forecast = Readout.Forecast.Value;
        // Resting is tested before ammunition here, the reverse of the stage above. A resting unit
        // with 0 ammunition and a forecast of 10 ends as "Resting · heals 10 next Upkeep", though
        // the details stage had just called it out of ammunition.
        if (Unit.posture == Resting) {
            State = FormatLine("Resting · heals %d next Upkeep",
                               {static_cast<std::int32_t>(Forecast.healWhenResting)});
        } else if (bOutOfAmmunition) {
            // The forecast knows whether resting here would reload anything, so its wording
            // replaces the general advice to move or Rest.
            State = Forecast.supplyStatus == NoResupplyHere
                        ? std::string("Out of ammunition · no resupply here")
                        : FormatLine("Out of ammunition · Rest reloads %u when movement allows",
                                     {Count(Forecast.ammunitionRestored)});
        }
    }
    return State;
}

std::string DescribeUnit(const FTavroUnitReadout& Readout) {
    const presentation_v9::PresentationUnit& Unit = Readout.Unit;
    // A presented health, when given, is shown in place of the snapshot's value; the maximum still
    // comes from the snapshot.
    const std::int32_t Health = Readout.PresentedHealth.value_or(static_cast<std::int32_t>(Unit.health));
    // An unknown kind gives a null row. The text then falls back to range 0-0, GROUND and DAMAGE
    // ONLY instead of failing.
    const tavro::UnitKindRow* Kind = tavro::findUnitKindRow(Unit.kind);
    const std::int32_t MinRange = Kind != nullptr ? static_cast<std::int32_t>(Kind->minRange) : 0;
    const std::int32_t MaxRange = Kind != nullptr ? static_cast<std::int32_t>(Kind->maxRange) : 0;
    const bool bNaval = Kind != nullptr && static_cast<std::uint8_t>(Kind->movementDomain) == NavalDomain;
    const bool bCaptures = Kind != nullptr && Kind->capturesCities;

    std::string Text =
        FormatLine("%s %s %llu at (%d, %d)\nHealth %d/%d · Strength %u · Move %u · Range %d-%d\n%s · %s · %s",
                   {Readout.CivilizationName, Readout.UnitName, Unit.id, Unit.location.q, Unit.location.r,
                    Health, static_cast<std::int32_t>(Unit.maximumHealth), Unit.strength, Unit.movement,
                    MinRange, MaxRange, bNaval ? "NAVAL" : "GROUND",
                    bCaptures ? "CAPTURES CITIES" : "DAMAGE ONLY", DescribeUnitState(Readout)});

    if (Readout.Details.Found != 0) {
        const tavro::UnitDetails& Details = Readout.Details.Value;
        // These counters are printed only under the action rules. A reaction budget of 0 reads as
        // NO RETALIATION, while a spent budget of 1 reads as REACTIONS 0/1.
        if (Details.actionRules != 0) {
            Text += FormatLine("\nATTACKS %u/%u", {Count(Details.attacksLeft), Count(Details.attackBudget)});
            Text += Details.reactionBudget != 0
                        ? FormatLine(" · REACTIONS %u/%u",
                                     {Count(Details.reactionsLeft), Count(Details.reactionBudget)})
                        : std::string(" · NO RETALIATION");
            if (Details.usesAmmunition != 0) {
                Text += FormatLine(" · AMMO %u/%u",
                                   {Count(Details.ammunition), Count(Details.ammunitionCapacity)});
            }
        }
        // Stack space is shown for the player's own units only, and does not depend on the action
        // rules.
        if (Unit.owned != 0 && Details.stackingRules != 0) {
            Text +=
                FormatLine("\n%s SPACE %u/%u", {Details.roleClass == SupportRole ? "SUPPORT" : "FRONTLINE",
                                                Count(Details.stackCount), Count(Details.slotCapacity)});
        }
    }
    // The forecast is checked again here, so a supply line left in the readout without a valid
    // forecast is not printed.
    if (IsRestForecastValid(Readout.Forecast) && !Readout.SupplyLine.empty()) {
        Text += "\n" + Readout.SupplyLine;
    }
    return Text;
}

} // namespace tavro::saga
