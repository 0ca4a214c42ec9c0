/*
 * Sends settlers out from towns whose focus is expansion. Each such town counts turns; when the
 * period is reached, the code looks for the nearest free land tile, takes the settlers from the
 * town's population group, and adds a new group with an explorer party to lead it. The search is a
 * free function that works only on the lists it is given, while the turn step passes the live
 * state. A town with no destination or too few people waits and tries again.
 */
#include "Play/Settlements/SettlementExpansion.h"

#include "Rules/RuleFeatures.h"
#include "Rules/SettlementLimits.h"
#include "Rules/Sight.h"
#include "State/EntityLookups.h"
#include "State/SimulationState.h"
#include "World/LandformClass.h"
#include "World/SurfaceFertility.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <limits>
#include <stdexcept>
#include <utility>

namespace tavro {
namespace {

constexpr std::uint8_t kExpansionFocus = static_cast<std::uint8_t>(SettlementFocus::Expansion);
// Nearer rings need no search: a town in the settlement list blocks every tile closer than the
// spacing around itself.
constexpr std::int64_t kNearestFreeRing = kSettlementSpacing;
constexpr std::int64_t kBlockedReach = kSettlementSpacing - 1;

// Tiles a destination may not take, by tile index: near a settlement, or under a population group.
std::vector<std::uint8_t> blockedTiles(const WorldMap& map, const std::vector<Settlement>& settlements,
                                       const std::vector<PopulationGroup>& groups) {
    // One byte per tile, so a candidate is tested by a single index instead of by measuring its
    // distance to every town.
    std::vector<std::uint8_t> blocked(static_cast<std::size_t>(map.tileCount()), 0);
    // Coordinates off the map have no index and are ignored, so the loops below need not clip to
    // the map's edge.
    const auto block = [&](HexCoord h) {
        if (const std::optional<std::uint64_t> index = map.tileIndex(h)) {
            blocked[static_cast<std::size_t>(*index)] = 1;
        }
    };
    for (const PopulationGroup& group : groups) {
        block(group.location);
    }
    for (const Settlement& settlement : settlements) {
        const HexCoord c = settlement.location;
        for (std::int64_t dq = -kBlockedReach; dq <= kBlockedReach; ++dq) {
            for (std::int64_t dr = -kBlockedReach; dr <= kBlockedReach; ++dr) {
                // The third hex coordinate follows from the other two, and bounding all three cuts
                // the square of offsets down to a hexagon. With a reach of 2, the offset (2, 1)
                // gives -3 and is skipped, while (2, -1) gives -1 and is kept.
                const std::int64_t ds = -dq - dr;
                // The sums are made in 64 bits, so a neighbour outside the 32-bit range is skipped
                // rather than wrapped onto some other tile.
                const std::int64_t q = std::int64_t{c.q} + dq;
                const std::int64_t r = std::int64_t{c.r} + dr;
                if (ds < -kBlockedReach || ds > kBlockedReach ||
                    q < std::numeric_limits<std::int32_t>::min() ||
                    q > std::numeric_limits<std::int32_t>::max() ||
                    r < std::numeric_limits<std::int32_t>::min() ||
                    r > std::numeric_limits<std::int32_t>::max()) {
                    continue;
                }
                block(HexCoord{static_cast<std::int32_t>(q), static_cast<std::int32_t>(r)});
            }
        }
    }
    return blocked;
}

// Describes the new group and the town it left. The size passed in is the source group's size
// before the settlers were taken, and it must be larger than their number or the figure after the
// move would be wrong.
PopulationPlacedEvent settlersPlaced(const PopulationGroup& group, const SurfaceTile& surface,
                                     const Settlement& source, std::uint32_t sizeBefore) {
    PopulationPlacedEvent event;
    event.populationGroup = group.id;
    event.location = group.location;
    event.size = group.size;
    event.cultureTag = group.cultureTag;
    event.occupationClass = group.occupationClass;
    event.terrainClass = surface.terrainClass;
    event.elevationRaw = surface.elevation.raw();
    event.fertilityRaw = surfaceFertility(surface).raw();
    event.selectionWeight = selectionWeight(surface);
    event.sourceSettlement = source.id;
    event.sourceFocus = source.focus;
    event.thresholdTurns = kExpansionPeriodTurns;
    event.ownerPolity = source.ownerPolity;
    event.sourcePopulationBefore = sizeBefore;
    event.populationMoved = kExpansionSettlers;
    event.sourcePopulationAfter = sizeBefore - kExpansionSettlers;
    return event;
}

} // namespace

std::optional<HexCoord> expansionDestination(const WorldMap& map, const WorldClimate& climate,
                                             const std::vector<Settlement>& settlements,
                                             const std::vector<PopulationGroup>& populationGroups,
                                             const Settlement& expanding, GameplayRevision revision,
                                             std::uint8_t) {
    const std::vector<std::uint8_t> blocked = blockedTiles(map, settlements, populationGroups);
    const bool avoidMountains = hasLivingWorldGameplay(revision);
    const std::vector<ClimateTile>& climateTiles = climate.tiles();
    // The tile index must belong to the same coordinate and lie on the map, since it is used on
    // the blocked list without a check. Mountains are ruled out only under revisions with living
    // world gameplay.
    const auto isCandidate = [&](HexCoord h, std::uint64_t tile) {
        const std::optional<SurfaceTile> surface = map.surfaceAt(h);
        if (!surface || surface->terrainClass != kTerrainLand ||
            blocked[static_cast<std::size_t>(tile)] != 0) {
            return false;
        }
        // Relief decides a mountain before rainfall does, so a missing climate record still answers.
        const ClimateTile tileClimate =
            tile < climateTiles.size() ? climateTiles[static_cast<std::size_t>(tile)] : ClimateTile{};
        return !avoidMountains || landformClass(*surface, tileClimate) != LandformClass::Mountains;
    };

    // The nearest candidate wins, and among equally near ones the first in tile order (smallest r, then
    // q): rings are searched outward from the town and each ring to its end. Every tile of the map lies
    // within the town's distance from the centre plus the radius.
    const HexCoord centre = expanding.location;
    // For a town 3 steps from the centre of a map of radius 10, the farthest tile is 13 steps
    // away, so the search ends after ring 13.
    const std::int64_t farthest = std::int64_t{hexDistance(centre, HexCoord{})} + map.radius();
    const std::array<HexCoord, 6> directions = hexNeighbours(HexCoord{});
    for (std::int64_t d = kNearestFreeRing; d <= farthest; ++d) {
        std::optional<HexCoord> best;
        // The ring walk starts d steps out in direction 4 and turns through the six directions.
        std::int64_t q = std::int64_t{centre.q} + std::int64_t{directions[4].q} * d;
        std::int64_t r = std::int64_t{centre.r} + std::int64_t{directions[4].r} * d;
        // Taking d steps in each of the six directions closes the ring after 6d tiles, 12 of them
        // at distance 2. This relies on the neighbour directions being listed in turning order.
        for (const HexCoord step : directions) {
            for (std::int64_t i = 0; i < d; ++i) {
                // The ring can run past the map's edge, so each position is tested while still in
                // 64 bits. Passing the test makes the narrowing casts lossless and gives the tile
                // an index to read below.
                if (std::max({std::llabs(q), std::llabs(r), std::llabs(q + r)}) <= map.radius()) {
                    const HexCoord h{static_cast<std::int32_t>(q), static_cast<std::int32_t>(r)};
                    // The cheap order test comes first, so terrain and climate are looked up only
                    // for a tile that would replace the best so far. Comparing (r, q) puts q 5, r
                    // -2 ahead of q -1, r 0.
                    if ((!best || std::pair(h.r, h.q) < std::pair(best->r, best->q)) &&
                        isCandidate(h, *map.tileIndex(h))) {
                        best = h;
                    }
                }
                q += step.q;
                r += step.r;
            }
        }
        // The answer is given only once the ring is complete, because a later step may hold a tile
        // earlier in tile order.
        if (best) {
            return best;
        }
    }
    return std::nullopt;
}

void SimulationState::expandSettlements() {
    const GameplayRevision revision = gameplayRevision();
    for (std::size_t i = 0; i < settlements_.size(); ++i) {
        Settlement& settlement = settlements_[i];
        // A town with another focus is passed over with its count unchanged, so progress already
        // made is not cleared here.
        if (settlement.focus != kExpansionFocus) {
            continue;
        }
        ++settlement.expansionProgress;
        if (settlement.expansionProgress < kExpansionPeriodTurns) {
            continue;
        }
        PopulationGroup* source = findFoundingGroup(populationGroups_, settlement.id);
        if (source == nullptr) {
            throw std::logic_error("expanding settlement lacks associated population");
        }
        const Polity* owner = findPolity(polities_, settlement.ownerPolity);
        if (owner == nullptr) {
            throw std::logic_error("expanding settlement lost its owning polity");
        }
        // The live lists are used, so a group placed on its destination earlier in this loop
        // blocks that tile for the towns after it.
        const std::optional<HexCoord> destination = expansionDestination(
            worldMap_, climate_, settlements_, populationGroups_, settlement, revision, owner->civilization);
        // The group must be larger than the settlers it sends, which leaves at least one person at
        // home. The count is set one short of the period, so next turn's increment reaches it
        // again.
        if (source->size <= kExpansionSettlers || !destination) {
            // The settlers try again next turn.
            settlement.expansionProgress = kExpansionPeriodTurns - 1;
            continue;
        }
        // Ids are drawn only after every reason to wait has passed, so a delayed expansion uses
        // none.
        const EntityId groupId = allocateEntityId();
        const EntityId partyId = allocateEntityId();
        // In a skirmish only the player's settlers start from the town; those of other polities
        // appear directly at the destination. A destination must exist in both cases, even when
        // the party starts at home.
        const bool setOutFromHome =
            hasHomeSettlers(revision) && (!skirmish_ || settlement.ownerPolity == playerPolity_);
        const HexCoord spawn = setOutFromHome ? settlement.location : *destination;
        const std::uint32_t sizeBefore = source->size;
        source->size -= kExpansionSettlers;
        // The town's population mirrors its founding group's size and must be lowered before the
        // next statement, which reads it to find the defense limit.
        settlement.population = source->size;
        settlement.defense =
            static_cast<std::uint32_t>(std::min<std::int64_t>(settlement.defense, maxDefenseOf(settlement)));

        const PopulationGroup settlers{
            groupId,         spawn, kExpansionSettlers, kPopulationCultureTag, kPopulationOccupationClass,
            kUnsettledGroup, 0};
        // source points into the list; it is not used past this append.
        populationGroups_.push_back(settlers);
        // The party carries the new group's id, which ties the explorer to the people it leads.
        explorers_.push_back(Explorer{partyId, settlement.ownerPolity, spawn, 0, groupId});
        // A polity without a knowledge record is passed over; the settlers are placed all the
        // same.
        if (KnownTileSet* known =
                findKnownTileSet(std::span<KnownTileSet>(polityKnowledge_), settlement.ownerPolity)) {
            known->revealRadius(worldMap_, spawn, kExplorerSight);
        }
        const SurfaceTile surface = worldMap_.surfaceAt(spawn).value_or(SurfaceTile{});
        appendDomainEvent(settlersPlaced(settlers, surface, settlement, sizeBefore));
        settlement.expansionProgress = 0;
    }
}

} // namespace tavro
