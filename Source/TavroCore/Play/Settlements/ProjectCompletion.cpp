/*
 * Turns a finished settlement project into its result: a unit, a building marker, a farm or a
 * supply caravan. Both the production turn and gold procurement end here, and the caller decides
 * that the cost is met, as progress is not checked. A false result means the project is blocked
 * and the settlement is unchanged, so the caller can keep it waiting. On success the project is
 * cleared, the result is placed and a completion event is appended, followed by a ledger line for
 * a Market.
 */
#include "Play/Settlements/FarmCandidates.h"
#include "Play/Settlements/ProjectDeployment.h"
#include "Rules/Arts.h"
#include "Rules/SettlementProjects.h"
#include "State/EntityLookups.h"
#include "State/NewUnit.h"
#include "State/SimulationState.h"

#include <algorithm>
#include <stdexcept>

namespace tavro {
namespace {

constexpr std::uint8_t byte(SettlementProject project) {
    return static_cast<std::uint8_t>(project);
}

} // namespace

bool SimulationState::completeSettlementProject(EntityId settlementId, std::uint32_t productionApplied) {
    Settlement* settlement = findSettlement(settlements_, settlementId);
    if (settlement == nullptr) {
        throw std::logic_error("completed project lost its settlement");
    }
    // Kept in a local because every successful branch clears the field, while the event and the
    // later tests still need the value.
    const std::uint8_t project = settlement->project;
    if (project == 0 || (project == byte(SettlementProject::SupplyCaravan) &&
                         !canTrainSupplyCaravan(settlement->ownerPolity))) {
        return false;
    }
    const std::uint32_t cost = projectProductionCost(project);
    EntityId created = 0;
    HexCoord location = settlement->location;
    if (const UnitProjectRow* row = findUnitProjectRow(project)) {
        // Must run before the project is cleared, since projectDeploymentHex reads
        // settlement->project to learn what is being trained and finds no hex for project 0.
        const std::optional<HexCoord> hex = projectDeploymentHex(
            worldMap_, units_, *settlement, gameplayRevision(), deploysOverLimit(*settlement));
        if (!hex) {
            return false;
        }
        settlement->project = 0;
        settlement->projectProgress = 0;
        created = allocateEntityId();
        location = *hex;
        units_.push_back(newUnitRecord(created, settlement->ownerPolity, location, row->unitKind));
        // A polity without a tile record simply gains no sight from the new unit.
        if (KnownTileSet* known =
                findKnownTileSet(std::span<KnownTileSet>(polityKnowledge_), settlement->ownerPolity)) {
            known->revealRadius(worldMap_, location, static_cast<std::int32_t>(unitKindSight(row->unitKind)));
        }
    } else if (project == byte(SettlementProject::Storehouse) ||
               project == byte(SettlementProject::Monument) || project == byte(SettlementProject::Market)) {
        settlement->project = 0;
        settlement->projectProgress = 0;
        // The project matches one of these three comparisons, so one marker is set; the
        // or-assignment leaves the other two as they were.
        settlement->storehouseMarker |= project == byte(SettlementProject::Storehouse);
        settlement->monumentMarker |= project == byte(SettlementProject::Monument);
        settlement->marketMarker |= project == byte(SettlementProject::Market);
    } else if (project == byte(SettlementProject::Farm)) {
        const std::vector<HexCoord> tiles =
            farmCandidateTiles(worldMap_, settlements_, *settlement,
                               artEffectActive(settlement->ownerPolity, kBoundaryStonesArt));
        if (tiles.empty()) {
            // Callers rule this out beforehand: the production turn stops a farm without tiles,
            // and procurement refuses it.
            throw std::logic_error("validated farm project lost every eligible tile");
        }
        settlement->project = 0;
        settlement->projectProgress = 0;
        location = tiles.front();
        // Inserting at the upper bound keeps the farms in farmOrderBefore order, which the binary
        // search itself relies on the next time.
        settlement->farms.insert(
            std::upper_bound(settlement->farms.begin(), settlement->farms.end(), location, farmOrderBefore),
            location);
    } else if (project == byte(SettlementProject::SupplyCaravan)) {
        settlement->project = 0;
        settlement->projectProgress = 0;
        // The caravan's id is not passed back, so the completion event below carries 0 as the
        // created entity, as it does for buildings and farms.
        spawnSupplyCaravan(settlementId);
    } else {
        throw std::logic_error("training project lost its definition");
    }
    const std::uint64_t sequence =
        appendDomainEvent(ProjectCompletedEvent{.settlement = settlementId,
                                                .project = project,
                                                .createdEntity = created,
                                                .location = location,
                                                .cost = cost,
                                                .productionApplied = productionApplied});
    if (project == byte(SettlementProject::Market)) {
        // The line records who built the Market, so that a captured one is told apart.
        const Settlement* built = findSettlement(settlements_, settlementId);
        if (built == nullptr) {
            throw std::logic_error("completed Market lost its settlement");
        }
        // No gold moves, so the amount is 0 and the balance is the present one; the line shares
        // the completion event's sequence.
        appendTreasuryLedgerLine(
            TreasuryLedgerLine{.eventSequence = sequence,
                               .polity = built->ownerPolity,
                               .turn = turnCounter_,
                               .kind = static_cast<std::uint8_t>(TreasuryLedgerKind::MarketBuilt),
                               .goldAmount = 0,
                               .balanceAfter = treasuryBalance(built->ownerPolity),
                               .settlement = settlementId});
    }
    if (project == byte(SettlementProject::Farm)) {
        // The new farm has just used up a tile that another settlement's unfinished farm may have
        // been counting on.
        stopFarmsLeftWithoutTiles();
    }
    return true;
}

} // namespace tavro
