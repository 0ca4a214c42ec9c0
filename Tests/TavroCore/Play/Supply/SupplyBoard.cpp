/*
 * Builds the bare board that supply tests start from and puts single facts onto it: units, known
 * tiles, mastered arts and caravan records. A test takes a fresh state from supplyBoard, and the
 * other helpers then edit that state directly, with no command and so no command check in between.
 * The two record builders touch no state; the caller adds what they return.
 */
#include "Play/Supply/SupplyBoard.h"

#include "Support/StateFixtures.h"

#include "State/EntityLookups.h"

#include <stdexcept>

namespace tavro::test {

SimulationState supplyBoard(GameplayRevision revision) {
    SimulationState state = decode(midGameState(kNewestStateVersion, revision, 12, 10));
    // Clears whatever units the decoded mid-game state brings, so that a test meets just those it
    // places itself.
    state.units().clear();
    return state;
}

EntityId placeUnit(SimulationState& state, EntityId owner, UnitKind kind, HexCoord at, std::uint8_t posture,
                   std::int32_t health) {
    const EntityId id = state.allocateEntityId();
    const auto k = static_cast<std::uint8_t>(kind);
    state.units().push_back(Unit{.id = id,
                                 .ownerPolity = owner,
                                 .location = at,
                                 .kind = k,
                                 .strength = unitKindStrength(k),
                                 .health = health,
                                 .currentMovement = unitKindMovement(k),
                                 .posture = posture,
                                 .ammunition = unitKindAmmunition(k),
                                 .reactions = 0,
                                 .attacks = 0,
                                 .movedMarker = false});
    return id;
}

void knowOnly(SimulationState& state, EntityId polity, const std::vector<HexCoord>& tiles) {
    KnownTileSet* known = findKnownTileSet(std::span<KnownTileSet>(state.polityKnowledge()), polity);
    if (known == nullptr) {
        throw std::logic_error("board polity has no knowledge");
    }
    *known = KnownTileSet(polity, state.worldMap());
    for (const HexCoord hex : tiles) {
        // Radius 0 reveals the hex alone, without its neighbours.
        known->revealRadius(state.worldMap(), hex, 0);
    }
}

std::vector<HexCoord> row(std::int32_t r, std::int32_t fromQ, std::int32_t toQ) {
    std::vector<HexCoord> hexes;
    // Both ends count: row(0, -3, 3) gives seven hexes, and a fromQ above toQ gives none.
    for (std::int32_t q = fromQ; q <= toQ; ++q) {
        hexes.push_back(HexCoord{q, r});
    }
    return hexes;
}

void masterArt(SimulationState& state, EntityId polity, std::uint8_t art) {
    ResearchState* research = findResearchState(state.researchStates(), polity);
    if (research == nullptr) {
        throw std::logic_error("board polity has no research");
    }
    // Arts count from 1 to 64: art 1 sets bit 0 and art 5 sets bit 4. The OR keeps arts mastered
    // earlier.
    research->masteredArts |= std::uint64_t{1} << (art - 1);
}

SupplyCaravan idleCaravan(EntityId id, EntityId owner) {
    return SupplyCaravan{.caravan = id,
                         .ownerPolity = owner,
                         .sourceSettlement = 0,
                         .destination = HexCoord{0, 0},
                         .cargo = 0,
                         .phase = static_cast<std::uint8_t>(CaravanPhase::Idle)};
}

Explorer caravanExplorer(EntityId id, EntityId owner, HexCoord at) {
    return Explorer{.id = id, .ownerPolity = owner, .location = at, .currentMovement = 0, .band = 0};
}

} // namespace tavro::test
