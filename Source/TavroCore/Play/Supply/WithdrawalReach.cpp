/*
 * Grows floods of enterable tiles outward from a place and looks for the asking unit's neighbours
 * among them. mayReach finds or starts the flood for its key, and spreadUntil resumes it where the
 * last ask stopped. Each tile is tested at most once per flood, because its mark never returns to
 * unseen.
 */
#include "Play/Supply/WithdrawalReach.h"

#include "Play/Movement/RouteContext.h"
#include "Play/Movement/RouteFinding.h"

#include <algorithm>

namespace tavro {

bool WithdrawalReach::mayReach(EntityId polity, const KnownTileSet& known, MovementDomain domain,
                               GameplayRevision revision, HexCoord place, HexCoord from) {
    const WorldMap& map = routes_.map();
    // A route's first step enters a neighbour of the start, and every step after it enters a tile the flood
    // out of the place enters too, the place itself last.
    std::vector<std::uint32_t> targets;
    for (const HexCoord next : hexNeighbours(from)) {
        if (const std::optional<std::uint64_t> index = map.tileIndex(next)) {
            targets.push_back(static_cast<std::uint32_t>(*index));
        }
    }
    Flood& flood = floodFor(polity, known, domain, revision, place);
    // An earlier ask may have entered one of these tiles already, and then the flood need not
    // grow.
    if (std::any_of(targets.begin(), targets.end(),
                    [&](std::uint32_t index) { return flood.tiles[index] == kEntered; })) {
        return true;
    }
    return spreadUntil(flood, known, targets);
}

// The known tiles are not part of the key, so a flood keeps marks made under earlier knowledge.
// Adding a flood can move the others, so a returned reference must not be held across another
// call.
WithdrawalReach::Flood& WithdrawalReach::floodFor(EntityId polity, const KnownTileSet& known,
                                                  MovementDomain domain, GameplayRevision revision,
                                                  HexCoord place) {
    for (Flood& flood : floods_) {
        if (flood.polity == polity && flood.domain == domain && flood.revision == revision &&
            flood.place == place) {
            return flood;
        }
    }
    Flood& flood = floods_.emplace_back();
    flood.polity = polity;
    flood.domain = domain;
    flood.revision = revision;
    flood.place = place;
    flood.tiles.assign(routes_.map().tileCount(), kUnseen);
    // A place off the map leaves the flood empty, so nothing ever reaches it.
    if (const std::optional<std::uint64_t> index = routes_.map().tileIndex(place)) {
        enter(flood, known, static_cast<std::uint32_t>(*index), place);
    }
    return flood;
}

// Expects an unseen tile. Only entered tiles join the queue, so the flood does not spread through
// closed ones.
void WithdrawalReach::enter(Flood& flood, const KnownTileSet& known, std::uint32_t index, HexCoord hex) {
    // A closed tile stays closed: a discovery never opens one.
    if (!routeEntersThroughUnknown(routes_, known, index, hex, flood.domain, flood.revision)) {
        flood.tiles[index] = kClosed;
        return;
    }
    flood.tiles[index] = kEntered;
    flood.open.push_back({index, hex});
}

bool WithdrawalReach::spreadUntil(Flood& flood, const KnownTileSet& known,
                                  const std::vector<std::uint32_t>& targets) {
    const WorldMap& map = routes_.map();
    const auto targetEntered = [&] {
        return std::any_of(targets.begin(), targets.end(),
                           [&](std::uint32_t target) { return flood.tiles[target] == kEntered; });
    };
    while (flood.next < flood.open.size()) {
        // Taken by copy, because enter appends to flood.open and may move its storage.
        const OpenTile at = flood.open[flood.next++];
        for (const HexCoord next : hexNeighbours(at.hex)) {
            const std::optional<std::uint64_t> nextIndex = map.tileIndex(next);
            if (nextIndex && flood.tiles[*nextIndex] == kUnseen) {
                enter(flood, known, static_cast<std::uint32_t>(*nextIndex), next);
            }
        }
        // Tested only once all neighbours are marked: next has already passed this tile, so
        // stopping halfway would leave its other neighbours unvisited for good.
        if (targetEntered()) {
            return true;
        }
    }
    return false;
}

} // namespace tavro
