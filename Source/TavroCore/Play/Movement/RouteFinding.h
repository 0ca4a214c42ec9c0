#pragma once

#include "Foundation/EntityId.h"
#include "Play/Movement/RouteContext.h"
#include "Rules/MatchRules.h"
#include "Rules/UnitKinds.h"
#include "World/HexCoord.h"
#include "World/KnownTileSet.h"
#include "World/RouteStep.h"
#include "World/WorldClimate.h"
#include "World/WorldMap.h"

#include <cstdint>
#include <vector>

namespace tavro {

// Who is moving: an explorer's first four fields, or the same built from a unit.
struct RouteMover {
    EntityId id = 0;
    EntityId owner = 0;
    HexCoord location;
    std::uint32_t movement = 0; // left this turn: the route's budget
};

enum class RouteStatus : std::uint8_t {
    Found = 0,
    NoSuchMover = 1,
    NotTheIssuersMover = 2,
    DestinationUnknown = 3, // off the map, or undiscovered while undiscovered tiles are not allowed
    DestinationImpassable = 4,
    NoRoute = 5,
    BeyondMovement = 6, // the path and its cost are filled
    AlreadyThere = 7,
    NoFormationSlot = 8,
};

struct RouteResult {
    std::uint8_t status = 0; // RouteStatus
    EntityId issuer = 0;
    EntityId mover = 0;
    HexCoord start;
    HexCoord destination;
    std::vector<RouteStep> path; // start excluded, destination included
    std::uint32_t cost = 0;
    std::uint32_t movementLeft = 0;

    friend bool operator==(const RouteResult&, const RouteResult&) = default;
};

struct RouteRequest {
    bool allowUndiscovered = false;
    MovementDomain domain = MovementDomain::Land;
    GameplayRevision revision = kLatestGameplayRevision;
    std::uint32_t fullMovement = 0; // the mover's movement per turn
    bool coastalPassage = false;    // a settler party may stand on and cross known coastal water
};

// A* over the tiles from the mover's tile to the destination. Among routes of equal cost the one reached
// first in the order (f, g, tile index) wins, so the answer never depends on the queue. Without a context
// the search works in arrays of its own, freed when it returns.
RouteResult findRoute(const WorldMap& map, const WorldClimate& climate, const RouteMover& mover,
                      const KnownTileSet& known, HexCoord destination, const RouteRequest& request,
                      RouteContext* context = nullptr);

// Explorer moves and supply caravan routes: discovered land only, at an explorer's movement.
RouteResult findExplorerRoute(const WorldMap& map, const WorldClimate& climate, const RouteMover& mover,
                              const KnownTileSet& known, HexCoord destination, GameplayRevision revision,
                              bool coastalPassage);
// Explorer route previews, which may cross undiscovered tiles.
RouteResult findExplorerPreviewRoute(const WorldMap& map, const WorldClimate& climate,
                                     const RouteMover& mover, const KnownTileSet& known, HexCoord destination,
                                     GameplayRevision revision, bool coastalPassage);
RouteResult findUnitRoute(const WorldMap& map, const WorldClimate& climate, const RouteMover& mover,
                          const KnownTileSet& known, HexCoord destination, MovementDomain domain,
                          GameplayRevision revision, std::uint32_t fullMovement);
// The same over the context's world, for callers that plan many routes in one step.
RouteResult findUnitRouteInContext(RouteContext& context, const RouteMover& mover, const KnownTileSet& known,
                                   HexCoord destination, MovementDomain domain, GameplayRevision revision,
                                   std::uint32_t fullMovement);
// Unit route previews and estimates, which may cross undiscovered tiles.
RouteResult findUnitRouteThroughUnknown(const WorldMap& map, const WorldClimate& climate,
                                        const RouteMover& mover, const KnownTileSet& known,
                                        HexCoord destination, MovementDomain domain,
                                        GameplayRevision revision, std::uint32_t fullMovement);
// The same over the context's world, for callers that plan many routes in one step.
RouteResult findUnitRouteThroughUnknownInContext(RouteContext& context, const RouteMover& mover,
                                                 const KnownTileSet& known, HexCoord destination,
                                                 MovementDomain domain, GameplayRevision revision,
                                                 std::uint32_t fullMovement);

// Whether a unit's route that may cross undiscovered tiles may enter the on-map tile, as that search judges
// it: an undiscovered tile always, a discovered one when its terrain lets the domain pass.
bool routeEntersThroughUnknown(RouteContext& context, const KnownTileSet& known, std::uint64_t index,
                               HexCoord hex, MovementDomain domain, GameplayRevision revision);

} // namespace tavro
