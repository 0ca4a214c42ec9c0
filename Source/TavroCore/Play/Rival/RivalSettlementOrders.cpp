/*
 * Gives each settlement of a rival its orders for the turn: a focus, a project when it has none,
 * and, in a match without the Wealth victory, an attempt to procure that project. orderProject
 * walks a fixed priority, from missing unit kinds through more Warbands, ships and an Archer to a
 * Market. The towns share one working copy of the census, in which accepted orders for the
 * single-unit kinds are marked, so that a later town does not order the same kind again.
 */
#include "Play/Rival/RivalStrategicSteps.h"

#include "Rules/Arts.h"
#include "Rules/RivalStrategy.h"
#include "Rules/RuleFeatures.h"
#include "Rules/SettlementProjects.h"
#include "State/EntityLookups.h"
#include "State/SimulationState.h"
#include "World/WorldMap.h"

#include <vector>

namespace tavro {
namespace {

// A neighbour without a surface tile counts as not Ocean.
bool touchesOcean(const SimulationState& state, HexCoord hex) {
    for (const HexCoord neighbour : hexNeighbours(hex)) {
        const std::optional<SurfaceTile> surface = state.worldMap().surfaceAt(neighbour);
        if (surface && surface->terrainClass == kTerrainOcean) {
            return true;
        }
    }
    return false;
}

// One of the kinds the rival wants a single unit of: the revision that brings it, and whether the
// census (or an order earlier this turn) has it already.
struct WantedKind {
    SettlementProject project;
    bool (*introduced)(GameplayRevision);
    // Points into the working census of the caller, so a mark set for one town is seen by the
    // rival's later towns.
    bool* present;
    // Compared with the military count taken before the orders, which units ordered this turn do
    // not raise.
    std::uint32_t minimumMilitary;
};

bool orders(SimulationState& state, EntityId rival, EntityId settlement, SettlementProject project) {
    return !state.applySetProject(rival, SetProjectPayload{settlement, static_cast<std::uint8_t>(project)})
                .rejection;
}

// The first project of the rival's list that applies; returns once one was ordered, accepted or not.
void orderProject(SimulationState& state, EntityId rival, EntityId settlement, const RivalCensus& census,
                  RivalCensus& ordered) {
    const GameplayRevision revision = state.gameplayRevision();
    const WantedKind kinds[] = {
        {SettlementProject::Spearline, hasCombinedArms, &ordered.spearline, 0},
        {SettlementProject::Swordband, hasCombinedArms, &ordered.swordband, 0},
        {SettlementProject::JavelinHunters, hasSkirmisherTactics, &ordered.javelinHunters, 0},
        {SettlementProject::Slingers, hasSkirmisherTactics, &ordered.slingers, 0},
        {SettlementProject::CompositeBowmen, hasSkirmisherTactics, &ordered.compositeBowmen, 0},
        {SettlementProject::Catapult, hasSiegeWarfare, &ordered.catapult, 2},
    };
    for (const WantedKind& kind : kinds) {
        const auto project = static_cast<std::uint8_t>(kind.project);
        // The first kind to pass all four tests ends the search even when its order is rejected;
        // its flag then stays false, and the next idle town can try it again. With a military
        // count of 1 the Catapult is passed over, since it needs 2.
        if (kind.introduced(revision) && !*kind.present && census.militaryCount >= kind.minimumMilitary &&
            state.hasMasteredArt(rival, projectRequiredArt(project))) {
            *kind.present = orders(state, rival, settlement, kind.project);
            return;
        }
    }
    // Orders do not raise the count, so while it is below the target every idle town that gets
    // this far asks for a Warband in the same turn.
    if (census.militaryCount < rivalRecruitmentTarget(state.matchDifficulty())) {
        orders(state, rival, settlement, SettlementProject::Warband);
        return;
    }
    const Settlement* s = findSettlement(state.settlements(), settlement);
    // The naval count stays as counted too, so several coastal towns can each order a ship in one
    // turn.
    if (census.navalCount < kRivalNavalTarget && touchesOcean(state, s->location)) {
        orders(state, rival, settlement,
               census.warGalley ? SettlementProject::SiegeShip : SettlementProject::WarGalley);
        return;
    }
    if (!census.archer) {
        orders(state, rival, settlement, SettlementProject::Archer);
        return;
    }
    if (!s->marketMarker && state.hasMasteredArt(rival, kCoinageArt)) {
        orders(state, rival, settlement, SettlementProject::Market);
    }
}

} // namespace

void orderRivalSettlements(SimulationState& state, EntityId rival, const RivalCensus& census) {
    // Ids are collected first because the orders below change the state; each town is then looked
    // up by id instead of being held by reference across those calls.
    std::vector<EntityId> towns;
    for (const Settlement& settlement : state.settlements()) {
        if (settlement.ownerPolity == rival) {
            towns.push_back(settlement.id);
        }
    }
    const GameplayRevision revision = state.gameplayRevision();
    const bool wealth = state.matchRules().allows(VictoryCondition::Wealth);
    RivalCensus ordered = census;
    for (const EntityId town : towns) {
        const Settlement* s = findSettlement(state.settlements(), town);
        if (s == nullptr) {
            continue;
        }
        if (s->focus == 0 && !hasCitySpecialization(revision)) {
            state.applySetFocus(
                rival, SetFocusPayload{town, static_cast<std::uint8_t>(SettlementFocus::Sustenance)});
        }
        state.chooseRivalFocus(rival, town, census.militaryCount);
        // The pointer s was taken before the focus orders, so the project is read through a new
        // lookup.
        if (findSettlement(state.settlements(), town)->project == 0) {
            orderProject(state, rival, town, census, ordered);
        }
        // Read once more because orderProject may just have set a project, which can then be
        // procured in the same turn. An empty validation result means there is no objection.
        if (!wealth && findSettlement(state.settlements(), town)->project != 0 &&
            !state.validateProcureProject(rival, ProcureProjectPayload{town})) {
            state.applyProcureProject(rival, ProcureProjectPayload{town});
        }
    }
}

} // namespace tavro
