/*
 * Founding turns an unsettled population group standing on a hex into a new settlement. Validation
 * runs the checks in a fixed order (match guard, room for an event and an id, terrain, spacing,
 * population, carrying party) and reports the first that fails, changing nothing. Applying runs
 * the same validation again before its first write, so a refused order leaves the state as it was.
 * It then links the group to the new id, adds the settlement, reveals the land around it, removes
 * the party that carried the group and appends the event. Both halves pick the group with the same
 * search, so they agree on which one settles.
 */
#include "Play/Settlements/SettlementFounding.h"

#include "Rules/EventCapacity.h"
#include "Rules/RejectionReasons.h"
#include "Rules/RuleFeatures.h"
#include "Rules/SettlementLimits.h"
#include "Rules/Sight.h"
#include "State/EntityLookups.h"
#include "State/SimulationState.h"
#include "World/LandformClass.h"

#include <limits>
#include <stdexcept>
#include <string>

namespace tavro {
namespace {

constexpr std::uint32_t kRejectLocationOffMap = 0;
constexpr std::uint32_t kRejectSettlementOnHex = 1;
constexpr std::uint32_t kRejectSettlementTooClose = 21;
constexpr std::uint32_t kRejectNoFoundingGroup = 12;
constexpr std::uint32_t kRejectTerrain = 57;

// A counter standing at this value has no further number to give; one below it still passes.
constexpr std::uint64_t kExhausted = std::numeric_limits<std::uint64_t>::max();

// The settler party carrying the group that the founder owns; caravans carry no settlers.
bool foundersCarryGroup(const SimulationState& state, EntityId issuer, HexCoord target, EntityId group) {
    for (const Explorer& explorer : state.explorers()) {
        // All four conditions must hold for one explorer: the issuer's own party on the target hex
        // with a matching band does not count if it is a supply caravan.
        if (explorer.ownerPolity == issuer && explorer.location == target && explorer.band == group &&
            !state.isSupplyCaravan(explorer.id)) {
            return true;
        }
    }
    return false;
}

} // namespace

// The first match in list order wins when several unsettled groups share the hex. The result
// points into the vector passed in, so it must not be used after that vector grows or shrinks;
// null means there is no such group.
const PopulationGroup* findUnsettledPopulationGroup(const std::vector<PopulationGroup>& groups,
                                                    HexCoord hex) {
    for (const PopulationGroup& group : groups) {
        if (group.location == hex && group.associationKind == kUnsettledGroup) {
            return &group;
        }
    }
    return nullptr;
}

// The unnamed civilization argument has no influence on the answer. Mountains are closed only
// under revisions with living world gameplay; older ones accept any land tile, and for them the
// landform is not even computed.
bool canFoundOnTerrain(GameplayRevision revision, std::uint8_t, const SurfaceTile& surface,
                       const ClimateTile& climate) {
    if (surface.terrainClass != kTerrainLand) {
        return false;
    }
    return !hasLivingWorldGameplay(revision) || landformClass(surface, climate) != LandformClass::Mountains;
}

std::optional<CommandRejection>
SimulationState::validateFoundSettlement(EntityId issuer, const FoundSettlementPayload& payload) const {
    // An empty result from this method means the order is accepted, so each helper's answer is
    // passed on only when it holds a rejection.
    if (std::optional<CommandRejection> rejection = checkMatchGuard()) {
        return rejection;
    }
    if (std::optional<CommandRejection> rejection = domainEventCapacityRejection(nextDomainEventSequence())) {
        return rejection;
    }
    // The new settlement needs an id, and this is tested here because applying allocates one after
    // it has begun to rely on the validation.
    if (nextEntityId() == kExhausted) {
        return CommandRejection{kRejectEntitySequenceExhausted,
                                "entity sequence is at its maximum and cannot advance"};
    }
    const HexCoord target = payload.location;
    // The lookup doubles as the map bounds test: a hex outside the radius has no surface, and the
    // code below dereferences the result freely.
    const std::optional<SurfaceTile> surface = worldMap().surfaceAt(target);
    if (!surface) {
        return CommandRejection{kRejectLocationOffMap, "settlement location " + formatHexCoord(target) +
                                                           " is outside map radius " +
                                                           std::to_string(worldMap().radius())};
    }
    const GameplayRevision revision = gameplayRevision();
    const bool land = surface->terrainClass == kTerrainLand;
    // Revisions without art effects skip this test, and the mountain test below looks at land
    // only, so there a target that is not land goes on to the spacing and population checks.
    if (hasArtEffects(revision) && !land) {
        return CommandRejection{kRejectTerrain, "disembark on Land before founding a settlement"};
    }
    const Polity* founder = findPolity(polities(), issuer);
    // An issuer without a polity record gets civilization 0 instead of a rejection.
    const std::uint8_t civilization = founder == nullptr ? 0 : founder->civilization;
    // Relief decides a mountain before rainfall does, so a state without climate records still answers.
    const ClimateTile climateTile = climate().climateAt(worldMap(), target).value_or(ClimateTile{});
    // canFoundOnTerrain also refuses tiles that are not land, so asking for land first keeps the
    // mountain message for mountains.
    if (land && !canFoundOnTerrain(revision, civilization, *surface, climateTile)) {
        return CommandRejection{kRejectTerrain, "settlements cannot be founded on mountain terrain"};
    }
    for (const Settlement& settlement : settlements()) {
        const std::uint32_t distance = hexDistance(settlement.location, target);
        // Distance 0 means the hex itself is taken and has its own code; any other distance below
        // the spacing is too close, while one exactly equal to it passes. The loop stops at the
        // first offender in list order, which need not be the nearest settlement.
        if (distance < kSettlementSpacing) {
            return CommandRejection{
                distance == 0 ? kRejectSettlementOnHex : kRejectSettlementTooClose,
                "settlement " + std::to_string(settlement.id) + " at " + formatHexCoord(settlement.location) +
                    " blocks founding at " + formatHexCoord(target) + "; hex distance " +
                    std::to_string(distance) + " must be at least " + std::to_string(kSettlementSpacing)};
        }
    }
    const PopulationGroup* group = findUnsettledPopulationGroup(populationGroups(), target);
    if (group == nullptr) {
        return CommandRejection{kRejectNoFoundingGroup,
                                "tile " + formatHexCoord(target) + " has no unsettled population group"};
    }
    // Before supply caravans existed in the rules, an unsettled group on the hex was enough,
    // whoever had brought it. With them the issuer must also own the party carrying this very
    // group.
    if (hasSupplyCaravans(revision) && !foundersCarryGroup(*this, issuer, target, group->id)) {
        return CommandRejection{
            kRejectNoFoundingGroup,
            "An owned settler party carrying this population must found the city; caravans cannot settle."};
    }
    return std::nullopt;
}

CommandOutcome SimulationState::applyFoundSettlement(EntityId issuer, const FoundSettlementPayload& payload) {
    if (std::optional<CommandRejection> rejection = validateFoundSettlement(issuer, payload)) {
        return CommandOutcome{std::move(rejection), 0};
    }
    const HexCoord target = payload.location;
    // This search yields a read-only pointer, so the group is looked up again by id below to get
    // one that can be written. The second result is dereferenced unchecked because the id was just
    // read from the same vector.
    const PopulationGroup* found = findUnsettledPopulationGroup(populationGroups_, target);
    if (found == nullptr) {
        throw std::logic_error("validated settlement lost its founding population");
    }
    PopulationGroup& group = *findPopulationGroup(populationGroups_, found->id);
    const EntityId id = allocateEntityId();
    // Changing the kind takes the group out of later searches for unsettled groups, so it cannot
    // found a second town.
    group.associationKind = kFoundingGroup;
    group.associatedSettlement = id;

    Settlement settlement;
    settlement.id = id;
    settlement.location = target;
    settlement.population = group.size;
    settlement.ownerPolity = issuer;
    // maxDefenseOf is handed the unfinished record, so the id, place, population and owner are
    // filled in first; happiness is still at its default here.
    settlement.defense = static_cast<std::uint32_t>(maxDefenseOf(settlement));
    settlement.happiness = kStartingHappiness;
    // Growing the vector can move its elements, which would break pointers to other settlements;
    // the rest of the method keeps only the id and the hex.
    settlements_.push_back(std::move(settlement));

    // A founding the founder saw only from afar must not leave the town's own sight unknown, or the
    // state would no longer read back; where the party stood the tiles are known already.
    if (KnownTileSet* known = findKnownTileSet(std::span<KnownTileSet>(polityKnowledge_), issuer)) {
        known->revealRadius(worldMap_, target, kSettlementSight);
    }
    refreshSettlementSight();

    // Stays 0 in the event when no explorer carries the group, which revisions without supply
    // caravans allow.
    EntityId settlerParty = 0;
    for (auto it = explorers_.begin(); it != explorers_.end(); ++it) {
        if (it->band == group.id) {
            // The id is copied before the erase because the iterator is invalid afterwards, which
            // is also why the loop ends at once.
            settlerParty = it->id;
            explorers_.erase(it);
            break;
        }
    }
    appendDomainEvent(
        SettlementFoundedEvent{0, id, target, group.size, group.id, group.id, group.size, settlerParty});
    // A town next to a neighbour's second ring can take its last free farm tile.
    stopFarmsLeftWithoutTiles();
    return CommandOutcome{std::nullopt, id};
}

} // namespace tavro
