#pragma once

#include "Foundation/EntityId.h"
#include "Rules/MatchRules.h"
#include "Rules/UnitKinds.h"
#include "World/HexCoord.h"
#include "World/KnownTileSet.h"

#include <cstdint>
#include <vector>

namespace tavro {

class RouteContext;

// The rival's withdrawals of one phase share one flood out of each supplied place they head for, over the
// tiles a route through undiscovered tiles may enter, grown only as far as the units that ask lie. A flood
// that runs dry holds every tile that can still reach its place: a unit beside none of them has no way
// back, and its route search, which would flood all the map it can reach, is spared. Discoveries only
// close tiles, so what a flood found unreachable stays so while the flood is kept; a tile it reached may
// have closed since, which the route search then finds. The terrain must stay as it was for the floods'
// life, as for the lent route context's.
class WithdrawalReach {
public:
    explicit WithdrawalReach(RouteContext& routes) : routes_(routes) {}

    // False only when no route from `from` to `place`, both on the map and apart, can exist any more.
    bool mayReach(EntityId polity, const KnownTileSet& known, MovementDomain domain,
                  GameplayRevision revision, HexCoord place, HexCoord from);

private:
    // A tile is unseen, entered (a route may stand on it and go on) or closed to routes.
    static constexpr std::uint8_t kUnseen = 0;
    static constexpr std::uint8_t kEntered = 1;
    static constexpr std::uint8_t kClosed = 2;
    struct OpenTile {
        std::uint32_t index;
        HexCoord hex;
    };
    struct Flood {
        EntityId polity = 0;
        MovementDomain domain = MovementDomain::Land;
        GameplayRevision revision = 0;
        HexCoord place;
        std::vector<std::uint8_t> tiles; // by canonical index
        std::vector<OpenTile> open;      // entered tiles in the order entered; those before next have spread
        std::size_t next = 0;
    };

    Flood& floodFor(EntityId polity, const KnownTileSet& known, MovementDomain domain,
                    GameplayRevision revision, HexCoord place);
    void enter(Flood& flood, const KnownTileSet& known, std::uint32_t index, HexCoord hex);
    // Spreads until one of the targets is reached or the flood runs dry; true when one is reached.
    bool spreadUntil(Flood& flood, const KnownTileSet& known, const std::vector<std::uint32_t>& targets);

    RouteContext& routes_;
    std::vector<Flood> floods_;
};

} // namespace tavro
