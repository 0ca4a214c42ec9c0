/*
 * Gives each kind of caller its own way into findRoute, which does all the searching. The
 * functions differ only in the request they fill in: whether undiscovered tiles may be crossed,
 * the movement domain, the full movement per turn and the right of coastal passage. The variants
 * with a context also hand over its cached terrain and working arrays.
 */
#include "Play/Movement/RouteFinding.h"
#include "Rules/ExplorerMovement.h"

namespace tavro {

namespace {

// Explorers share one full movement, while unit callers pass their own. This is the allowance per
// turn; what is left this turn travels in the mover.
constexpr auto kExplorerFullMovement = static_cast<std::uint32_t>(kExplorerBaseMovement);

} // namespace

// Explorers are fixed to the Land domain, and coastal passage is the one exception a caller can
// grant them.
RouteResult findExplorerRoute(const WorldMap& map, const WorldClimate& climate, const RouteMover& mover,
                              const KnownTileSet& known, HexCoord destination, GameplayRevision revision,
                              bool coastalPassage) {
    return findRoute(map, climate, mover, known, destination,
                     {false, MovementDomain::Land, revision, kExplorerFullMovement, coastalPassage});
}

// Differs from findExplorerRoute only in the first flag, so a previewed path may cross tiles that
// the real move would refuse.
RouteResult findExplorerPreviewRoute(const WorldMap& map, const WorldClimate& climate,
                                     const RouteMover& mover, const KnownTileSet& known, HexCoord destination,
                                     GameplayRevision revision, bool coastalPassage) {
    return findRoute(map, climate, mover, known, destination,
                     {true, MovementDomain::Land, revision, kExplorerFullMovement, coastalPassage});
}

// Units never get coastal passage; where they may go rests on the domain.
RouteResult findUnitRoute(const WorldMap& map, const WorldClimate& climate, const RouteMover& mover,
                          const KnownTileSet& known, HexCoord destination, MovementDomain domain,
                          GameplayRevision revision, std::uint32_t fullMovement) {
    return findRoute(map, climate, mover, known, destination, {false, domain, revision, fullMovement, false});
}

RouteResult findUnitRouteInContext(RouteContext& context, const RouteMover& mover, const KnownTileSet& known,
                                   HexCoord destination, MovementDomain domain, GameplayRevision revision,
                                   std::uint32_t fullMovement) {
    // Map and climate are taken from the context itself, so the search cannot be paired with
    // terrain cached for another world.
    return findRoute(context.map(), context.climate(), mover, known, destination,
                     {false, domain, revision, fullMovement, false}, &context);
}

RouteResult findUnitRouteThroughUnknown(const WorldMap& map, const WorldClimate& climate,
                                        const RouteMover& mover, const KnownTileSet& known,
                                        HexCoord destination, MovementDomain domain,
                                        GameplayRevision revision, std::uint32_t fullMovement) {
    return findRoute(map, climate, mover, known, destination, {true, domain, revision, fullMovement, false});
}

RouteResult findUnitRouteThroughUnknownInContext(RouteContext& context, const RouteMover& mover,
                                                 const KnownTileSet& known, HexCoord destination,
                                                 MovementDomain domain, GameplayRevision revision,
                                                 std::uint32_t fullMovement) {
    // The context keeps the terrain of every tile asked for, whatever the discovery flag, so one
    // context can serve this search and the discovered-only one in turn.
    return findRoute(context.map(), context.climate(), mover, known, destination,
                     {true, domain, revision, fullMovement, false}, &context);
}

} // namespace tavro
