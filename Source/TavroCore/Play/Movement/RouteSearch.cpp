#include "Play/Movement/RouteFinding.h"
#include "Play/Movement/RouteStepCost.h"
#include "Rules/RuleFeatures.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

namespace tavro {

namespace {

// Neighbour directions in ascending canonical index: the row above, then this row, then the row below.
constexpr std::array<HexCoord, 6> kNeighboursByIndex{
    {{0, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}},
};

// One search: the world, the mover's knowledge and the request.
class RouteSearch {
public:
    // The context holds the terrain facts and the working arrays; a search without a caller's context
    // brings one of its own, which changes no answer, only how often a tile is looked at.
    RouteSearch(const WorldMap& map, const WorldClimate& climate, const KnownTileSet& known,
                const RouteRequest& request, RouteContext& context, bool callersContext)
        : map_(map), climate_(climate), known_(known), request_(request), context_(context),
          callersContext_(callersContext), terrainMovement_(hasTerrainMovement(request.revision)),
          rows_(context.rows()) {}

    bool isKnown(std::uint64_t index) const { return known_.containsIndex(index); }

    // Route passability of an on-map tile.
    bool passes(std::uint64_t index, HexCoord hex) const {
        if (request_.coastalPassage && isKnownCoastalWater(map_, known_, hex)) {
            return true;
        }
        if (usesTerrainFacts()) {
            return passableBy(terrainAt(index, hex));
        }
        return isPassableTerrain(map_, climate_, hex, request_.domain, request_.revision);
    }

    bool isKnownOcean(std::uint64_t index, HexCoord hex) const {
        return isKnown(index) && map_.surfaceAt(hex)->terrainClass == kTerrainOcean;
    }

    // The step as the route reports it, rebuilt from its origin.
    RouteStep reportedStep(HexCoord origin, HexCoord tile) const {
        const std::optional<std::uint64_t> tileIndex = map_.tileIndex(tile);
        if (request_.coastalPassage && tileIndex && isKnownOcean(*tileIndex, tile)) {
            return RouteStep{tile, 1, Fixed(), false};
        }
        if (request_.allowUndiscovered) {
            const std::optional<std::uint64_t> originIndex = map_.tileIndex(origin);
            const bool bothKnown = tileIndex && originIndex && isKnown(*tileIndex) && isKnown(*originIndex);
            return bothKnown ? stepCost(origin, tile) : RouteStep{tile, 1, Fixed(), false};
        }
        return stepCost(origin, tile);
    }

    // Runs the search from the start; the destination is on the map.
    void run(RouteScratch& scratch, HexCoord start, std::uint64_t startIndex, HexCoord destination,
             std::uint64_t destinationIndex) const {
        scratch.beginSearch(map_.tileCount());
        scratch.reach(static_cast<std::uint32_t>(startIndex), 0, RouteScratch::kNoPredecessor);
        scratch.push({hexDistance(start, destination), 0, static_cast<std::uint32_t>(startIndex), start});
        while (!scratch.openEmpty()) {
            const RouteScratch::OpenEntry current = scratch.popSmallest();
            if (current.g != scratch.best(current.index)) {
                continue;
            }
            if (current.index == destinationIndex) {
                return;
            }
            const bool currentKnown = isKnown(current.index);
            const bool currentOnLand = usesTerrainFacts()
                                           ? terrainAt(current.index, current.hex).land
                                           : map_.surfaceAt(current.hex)->terrainClass == kTerrainLand;
            for (const HexCoord offset : kNeighboursByIndex) {
                const HexCoord next{current.hex.q + offset.q, current.hex.r + offset.r};
                const std::optional<std::uint64_t> nextIndex = indexOfNeighbour(next);
                if (!nextIndex) {
                    continue;
                }
                const bool nextKnown = isKnown(*nextIndex);
                if (!nextKnown && !request_.allowUndiscovered) {
                    continue;
                }
                std::optional<TerrainFacts> facts;
                if (nextKnown && usesTerrainFacts()) {
                    facts = terrainAt(*nextIndex, next);
                }
                if (nextKnown && !passesWith(facts, *nextIndex, next)) {
                    continue;
                }
                const std::uint64_t cost =
                    std::uint64_t{current.g} +
                    searchStepCost(current.hex, currentKnown, currentOnLand, next, nextKnown, facts);
                const auto index = static_cast<std::uint32_t>(*nextIndex);
                if (cost >= scratch.best(index)) {
                    continue; // also skips a sum beyond u32, which no best can hold
                }
                const auto g = static_cast<std::uint32_t>(cost);
                scratch.reach(index, g, current.index);
                scratch.push({g + std::uint64_t{hexDistance(next, destination)}, g, index, next});
            }
        }
    }

private:
    // The index of a neighbour of an on-map tile, as WorldMap::tileIndex gives it.
    std::optional<std::uint64_t> indexOfNeighbour(HexCoord hex) const {
        const std::int64_t row = std::int64_t{hex.r} + map_.radius();
        if (row < 0 || row >= static_cast<std::int64_t>(rows_.size())) {
            return std::nullopt;
        }
        const RouteContext::Row& at = rows_[static_cast<std::size_t>(row)];
        if (hex.q < at.firstQ || hex.q > at.lastQ) {
            return std::nullopt;
        }
        return at.start + static_cast<std::uint64_t>(hex.q - at.firstQ);
    }

    // Land and naval movers under terrain movement judge a tile by its terrain facts alone, which
    // isPassableTerrain and routeStepCost compute the same way; a context keeps them between searches.
    bool usesTerrainFacts() const {
        return terrainMovement_ &&
               (request_.domain == MovementDomain::Land || request_.domain == MovementDomain::Naval);
    }
    TerrainFacts terrainAt(std::uint64_t index, HexCoord hex) const { return context_.terrainAt(index, hex); }
    bool passableBy(const TerrainFacts& facts) const {
        return request_.domain == MovementDomain::Land ? facts.passableOnLand : facts.ocean;
    }
    // Route passability, reading the facts already looked up.
    bool passesWith(const std::optional<TerrainFacts>& facts, std::uint64_t index, HexCoord hex) const {
        if (!facts) {
            return passes(index, hex);
        }
        // Known coastal water is ocean, so the facts answer first and the coast is looked at only on water.
        return passableBy(*facts) ||
               (request_.coastalPassage && facts->ocean && isKnownCoastalWater(map_, known_, hex));
    }

    // The search's cost of a step to a neighbour, with the neighbour's terrain facts when it has them.
    std::uint32_t searchStepCost(HexCoord from, bool fromKnown, bool fromLand, HexCoord to, bool toKnown,
                                 const std::optional<TerrainFacts>& facts) const {
        const bool landFacts = facts && request_.domain == MovementDomain::Land;
        if (callersContext_ && landFacts && (!request_.allowUndiscovered || fromKnown)) {
            return limitStepCost(facts->stepCost, request_.revision, request_.fullMovement);
        }
        const bool toOcean = facts ? facts->ocean : map_.surfaceAt(to)->terrainClass == kTerrainOcean;
        if (request_.coastalPassage && toKnown && toOcean) {
            return 1;
        }
        if (request_.allowUndiscovered && (!fromKnown || !toKnown)) {
            return 1;
        }
        // Between two Land tiles routeStepCost is the facts' cost, and their elevations (never negative)
        // cannot overflow its subtraction; a step ashore from water leaves it to check that.
        if (landFacts && fromLand && facts->land) {
            return limitStepCost(facts->stepCost, request_.revision, request_.fullMovement);
        }
        return stepCost(from, to).cost;
    }

    RouteStep stepCost(HexCoord from, HexCoord to) const {
        return routeStepCost(map_, climate_, from, to, request_.domain, request_.revision,
                             request_.fullMovement);
    }

    const WorldMap& map_;
    const WorldClimate& climate_;
    const KnownTileSet& known_;
    const RouteRequest& request_;
    RouteContext& context_;
    bool callersContext_;
    bool terrainMovement_;
    const std::vector<RouteContext::Row>& rows_;
};

} // namespace

bool routeEntersThroughUnknown(RouteContext& context, const KnownTileSet& known, std::uint64_t index,
                               HexCoord hex, MovementDomain domain, GameplayRevision revision) {
    if (!known.containsIndex(index)) {
        return true;
    }
    const RouteRequest request{true, domain, revision, 0, false};
    const RouteSearch search(context.map(), context.climate(), known, request, context, true);
    return search.passes(index, hex);
}

RouteResult findRoute(const WorldMap& map, const WorldClimate& climate, const RouteMover& mover,
                      const KnownTileSet& known, HexCoord destination, const RouteRequest& request,
                      RouteContext* context) {
    RouteResult result{static_cast<std::uint8_t>(RouteStatus::Found),
                       mover.owner,
                       mover.id,
                       mover.location,
                       destination,
                       {},
                       0,
                       mover.movement};
    const auto finish = [&](RouteStatus status) {
        result.status = static_cast<std::uint8_t>(status);
        return result;
    };
    if (mover.location == destination) {
        return finish(RouteStatus::AlreadyThere);
    }
    const std::optional<std::uint64_t> destinationIndex = map.tileIndex(destination);
    const bool destinationKnown = destinationIndex && known.containsIndex(*destinationIndex);
    if (!destinationIndex || (!destinationKnown && !request.allowUndiscovered)) {
        return finish(RouteStatus::DestinationUnknown);
    }
    std::optional<RouteContext> ownContext;
    RouteContext& searchContext = context != nullptr ? *context : ownContext.emplace(map, climate);
    const RouteSearch search(map, climate, known, request, searchContext, context != nullptr);
    if (destinationKnown && !search.passes(*destinationIndex, destination)) {
        return finish(RouteStatus::DestinationImpassable);
    }
    const std::optional<std::uint64_t> startIndex = map.tileIndex(mover.location);
    if (!startIndex) {
        return finish(RouteStatus::NoRoute); // a mover off the map reaches nothing
    }

    RouteScratch& scratch = searchContext.scratch();
    search.run(scratch, mover.location, *startIndex, destination, *destinationIndex);
    const std::uint32_t total = scratch.best(static_cast<std::uint32_t>(*destinationIndex));
    if (total == RouteScratch::kUnreached) {
        return finish(RouteStatus::NoRoute);
    }

    std::vector<HexCoord> tiles;
    for (std::uint32_t at = static_cast<std::uint32_t>(*destinationIndex); at != *startIndex;
         at = scratch.predecessor(at)) {
        tiles.push_back(*map.coordinateAt(at));
    }
    std::reverse(tiles.begin(), tiles.end());
    result.path.reserve(tiles.size());
    HexCoord origin = mover.location;
    for (const HexCoord tile : tiles) {
        result.path.push_back(search.reportedStep(origin, tile));
        origin = tile;
    }
    result.cost = total;
    if (total > mover.movement) {
        return finish(RouteStatus::BeyondMovement);
    }
    result.movementLeft = mover.movement - total;
    return finish(RouteStatus::Found);
}

} // namespace tavro
