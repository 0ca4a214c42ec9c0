/*
 * Defines the records that carry domain events to a viewer, one struct per reported kind, and the
 * variant that joins them. They are plain values holding ids, numbers and copied routes, with no
 * pointers into the simulation state, so they stay usable after the state changes. The functions
 * append to the caller's vector and never clear it. Records are filled by position with aggregate
 * initialisation, so reordering or inserting a field means changing the matching mapped function
 * too. Equality compares every field.
 */
#pragma once

#include "Foundation/EntityId.h"
#include "Foundation/Fixed.h"
#include "Presentation/KnownClimateSummary.h"
#include "Presentation/PresentationBuildStatus.h"
#include "State/DomainEvent.h"
#include "World/HexCoord.h"

#include <cstdint>
#include <variant>
#include <vector>

namespace tavro {
class SimulationState;
class PolitySight;

// One step of a route the mover followed.
struct PresentationRouteStep {
    HexCoord hex;
    std::uint32_t stepCost = 0;
    Fixed elevationChange;
    // 1 for a steep step, 0 otherwise.
    std::uint32_t steepClimb = 0;

    friend bool operator==(const PresentationRouteStep&, const PresentationRouteStep&) = default;
};

// Not an alternative of the event variant; it sits in the outer namespace beside the route step,
// outside any one generation.
struct PresentationWorkedTile {
    HexCoord hex;
    std::uint8_t farm = 0;
    std::uint32_t food = 0;
    std::uint32_t gold = 0;
    std::uint32_t science = 0;
    std::uint8_t resource = 0;

    friend bool operator==(const PresentationWorkedTile&, const PresentationWorkedTile&) = default;
};
} // namespace tavro

namespace tavro::presentation_v6 {

// Sent when the viewer sees the founding location.
struct PresentationSettlementFounded {
    std::uint64_t sequence = 0;
    EntityId settlement = 0;
    HexCoord location;
    std::uint32_t population = 0;
    // Taken from the event's populationGroup, while foundingGroup comes from its
    // foundingPopulationGroup; both are ids, so swapping them would still compile.
    EntityId settledGroup = 0;
    EntityId foundingGroup = 0;
    std::uint32_t founders = 0;
    EntityId settlerParty = 0;
    friend bool operator==(const PresentationSettlementFounded&,
                           const PresentationSettlementFounded&) = default;
};

// Carries three focus values in the order new, previous, requested. They share one type, so the
// compiler cannot catch a mix-up.
struct PresentationFocusChanged {
    std::uint64_t sequence = 0;
    EntityId settlement = 0;
    std::uint8_t newFocus = 0;
    std::uint8_t previousFocus = 0;
    std::uint8_t requestedFocus = 0;
    friend bool operator==(const PresentationFocusChanged&, const PresentationFocusChanged&) = default;
};

struct PresentationWorldGenerated {
    std::uint64_t sequence = 0;
    std::int32_t radius = 0;
    std::uint64_t seed = 0;
    std::uint32_t climateAlgorithmVersion = 0;
    std::uint8_t windDirection = 0;
    std::uint32_t rainfallReach = 0;
    std::uint64_t riverThreshold = 0;
    // The viewer's own knowledge, not a fact of the event: two polities can get different values
    // here for the same generated world.
    presentation_detail_v4::PresentationKnownClimateSummary knownClimate{};
    friend bool operator==(const PresentationWorldGenerated&, const PresentationWorldGenerated&) = default;
};

// Elevation and fertility arrive as raw integers in the domain event and are turned into Fixed
// values on the way in.
struct PresentationPopulationPlaced {
    std::uint64_t sequence = 0;
    EntityId populationGroup = 0;
    HexCoord location;
    std::uint32_t size = 0;
    std::uint8_t cultureTag = 0;
    std::uint8_t occupationClass = 0;
    std::uint8_t terrainClass = 0;
    Fixed elevation;
    Fixed fertility;
    std::uint32_t selectionWeight = 0;
    // 0 when the group did not come from a settlement.
    EntityId sourceSettlement = 0;
    std::uint8_t sourceFocus = 0;
    std::uint32_t thresholdTurns = 0;
    friend bool operator==(const PresentationPopulationPlaced&,
                           const PresentationPopulationPlaced&) = default;
};

struct PresentationPopulationChanged {
    std::uint64_t sequence = 0;
    EntityId populationGroup = 0;
    HexCoord location;
    std::uint32_t sizeBefore = 0;
    // Signed, unlike the sizes around it, because a population can also shrink.
    std::int32_t change = 0;
    std::uint32_t sizeAfter = 0;
    std::uint8_t carriedMarker = 0; // no rule sets them: the domain event has no such fields
    std::uint64_t carriedValue = 0;
    Fixed fertility;
    std::uint32_t carryingCapacity = 0;
    Fixed responseRate;
    friend bool operator==(const PresentationPopulationChanged&,
                           const PresentationPopulationChanged&) = default;
};

// Also used for supply caravans of other polities whose whole route the viewer can see.
struct PresentationExplorerMoved {
    std::uint64_t sequence = 0;
    EntityId issuer = 0;
    EntityId explorer = 0;
    HexCoord from;
    HexCoord to;
    EntityId owner = 0;
    // Owned by the record, so copying the event copies the route; move events where the old one is
    // no longer needed.
    std::vector<PresentationRouteStep> path;
    std::uint32_t routeCost = 0;
    std::uint32_t movementLeft = 0;
    // Nonzero only for a move that the viewing polity issued with its own explorer.
    std::uint64_t tilesDiscovered = 0;
    friend bool operator==(const PresentationExplorerMoved&, const PresentationExplorerMoved&) = default;
};

// Sent only to the polity that owns the settlement when the event is mapped.
struct PresentationProjectBegun {
    std::uint64_t sequence = 0;
    EntityId settlement = 0;
    std::uint8_t project = 0;
    std::uint8_t previousProject = 0;
    std::uint32_t cost = 0;
    std::uint32_t productionPerTurn = 0;
    std::uint32_t turns = 0;
    friend bool operator==(const PresentationProjectBegun&, const PresentationProjectBegun&) = default;
};

struct PresentationProjectCompleted {
    std::uint64_t sequence = 0;
    EntityId settlement = 0;
    std::uint8_t project = 0;
    // Holds the event's createdEntity, with unitLocation taken from the event's location.
    EntityId trainedUnit = 0;
    HexCoord unitLocation;
    std::uint32_t cost = 0;
    // Filled from the completed event's productionApplied, whereas the begun record has it from
    // productionPerTurn.
    std::uint32_t productionPerTurn = 0;
    friend bool operator==(const PresentationProjectCompleted&,
                           const PresentationProjectCompleted&) = default;
};

// Has the same layout as the explorer record but is a separate type, so the variant and its
// visitors can tell the two kinds of move apart.
struct PresentationUnitMoved {
    std::uint64_t sequence = 0;
    EntityId issuer = 0;
    EntityId unit = 0;
    HexCoord from;
    HexCoord to;
    EntityId owner = 0;
    std::vector<PresentationRouteStep> path;
    std::uint32_t routeCost = 0;
    std::uint32_t movementLeft = 0;
    std::uint64_t tilesDiscovered = 0;
    friend bool operator==(const PresentationUnitMoved&, const PresentationUnitMoved&) = default;
};

// Sent to both sides, and to others who see the target hex. Health and strength are copied from
// the event, so the record still describes the fight after a unit is gone.
struct PresentationAttackResolved {
    std::uint64_t sequence = 0;
    EntityId attackerUnit = 0;
    EntityId targetUnit = 0;
    EntityId targetSettlement = 0;
    HexCoord targetHex;
    std::uint32_t attackerHealthAfter = 0;
    // Comes from the event's targetAfter, a single number whether the target is a unit or a
    // settlement.
    std::uint32_t targetRemaining = 0;
    std::uint8_t attackerDestroyed = 0;
    std::uint8_t targetDestroyed = 0;
    std::uint32_t attackerStrength = 0;
    std::uint32_t defenderStrength = 0;
    std::int32_t damageDealt = 0;
    std::int32_t damageTaken = 0;
    friend bool operator==(const PresentationAttackResolved&, const PresentationAttackResolved&) = default;
};

// Names both owners because the state may already show only the new one when the record is read.
struct PresentationSettlementCaptured {
    std::uint64_t sequence = 0;
    EntityId settlement = 0;
    EntityId previousOwner = 0;
    EntityId newOwner = 0;
    HexCoord location;
    std::uint32_t populationBefore = 0;
    std::uint32_t populationAfter = 0;
    std::uint32_t defenseAfter = 0;
    friend bool operator==(const PresentationSettlementCaptured&,
                           const PresentationSettlementCaptured&) = default;
};

// Written from the side of playerPolity, the only viewer that gets it; rivalSettlements holds the
// event's otherSettlements.
struct PresentationMatchResolved {
    std::uint64_t sequence = 0;
    std::uint8_t outcome = 0;
    EntityId playerPolity = 0;
    EntityId winner = 0;
    std::uint32_t playerSettlements = 0;
    std::uint32_t playerSettlerParties = 0;
    std::uint32_t rivalSettlements = 0;
    std::uint8_t winningCondition = 0;
    std::uint64_t winnerScore = 0;
    std::uint64_t otherScore = 0;
    friend bool operator==(const PresentationMatchResolved&, const PresentationMatchResolved&) = default;
};

using PresentationEvent =
    std::variant<PresentationSettlementFounded, PresentationFocusChanged, PresentationWorldGenerated,
                 PresentationPopulationPlaced, PresentationPopulationChanged, PresentationExplorerMoved,
                 PresentationProjectBegun, PresentationProjectCompleted, PresentationUnitMoved,
                 PresentationAttackResolved, PresentationSettlementCaptured, PresentationMatchResolved>;

// Appends the event the player may see of one domain event, or nothing.
void appendPresentationEvents(const SimulationState& state, EntityId polity, bool polityExists,
                              const DomainEvent& event, std::vector<PresentationEvent>& out);
// Takes a sight made earlier, which must belong to this polity and state. Use it for many events,
// since the overload above makes a new sight on each call.
void appendPresentationEvents(const SimulationState& state, EntityId polity, bool polityExists,
                              const PolitySight& sight, const DomainEvent& event,
                              std::vector<PresentationEvent>& out);

} // namespace tavro::presentation_v6
