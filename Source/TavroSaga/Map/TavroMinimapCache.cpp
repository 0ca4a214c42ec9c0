/*
 * Flattens a presentation snapshot into one record per tile for the minimap to draw. The tiles
 * must be listed first, because settlements, territory and units are then written onto them
 * through a grid that maps a hex to its place in the list. Tiles of knowledge 0 receive none of
 * these marks, and unit marks need a tile in view. The grid and the claims are thread-local and
 * are refilled on each call.
 */
#include "TavroSaga/Map/TavroMinimapCache.h"

#include "TavroSaga/Geometry/HexLayout.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace tavro::saga {
namespace {

constexpr std::uint8_t kLandTerrainClass = 17;
constexpr std::uint8_t kInView = 2;
constexpr std::int32_t kNoTile = -1;

// The tiles' places by hex: a square grid over the world's bounds, which the tiles of a hex world fill
// three quarters of; hexes outside it are no listed tile.
class FTileIndex {
public:
    // Radius must not be negative. Radius 2 gives a side of 5 and 25 slots for the world's 19
    // hexes; the corners left over stay kNoTile.
    void Reset(std::int32_t Radius) {
        Radius_ = Radius;
        Side_ = 2 * static_cast<std::size_t>(Radius) + 1;
        Slots_.assign(Side_ * Side_, kNoTile);
    }
    // Rows run by r and columns by q: with radius 2, the hex q = -1, r = 1 lands in slot 3 * 5 + 1
    // = 16. The pointer holds until the next Reset.
    std::int32_t* Slot(HexCoord Hex) {
        if (std::abs(Hex.q) > Radius_ || std::abs(Hex.r) > Radius_) {
            return nullptr;
        }
        return &Slots_[static_cast<std::size_t>(Hex.r + Radius_) * Side_ +
                       static_cast<std::size_t>(Hex.q + Radius_)];
    }
    std::int32_t Find(HexCoord Hex) {
        const std::int32_t* Found = Slot(Hex);
        return Found ? *Found : kNoTile;
    }

private:
    std::int32_t Radius_ = 0;
    std::size_t Side_ = 1;
    std::vector<std::int32_t> Slots_;
};

tavro::EntityId KnownOwner(tavro::EntityId Owner, tavro::EntityId PlayerId, tavro::EntityId RivalId) {
    return Owner != 0 && (Owner == PlayerId || Owner == RivalId) ? Owner : 0;
}

} // namespace

void BuildMinimapCache(const presentation_v9::PresentationSnapshot& Snapshot, tavro::EntityId PlayerId,
                       tavro::EntityId RivalId, platform::UiColour PlayerColour,
                       platform::UiColour RivalColour, FTavroMinimapCache& Out) {
    Out.Radius = std::max(Snapshot.mapRadius, 0);
    Out.PlayerId = PlayerId;
    Out.RivalId = RivalId;
    Out.PlayerColour = PlayerColour;
    Out.RivalColour = RivalColour;
    Out.Tiles.clear();
    Out.Tiles.reserve(Snapshot.tiles.size());

    // The work arrays keep their room from one rebuild to the next.
    static thread_local FTileIndex Index;
    Index.Reset(Out.Radius);
    for (const auto& Tile : Snapshot.tiles) {
        // If a hex is listed twice, both records stay but the later one takes the slot and gets
        // the marks.
        if (std::int32_t* Slot = Index.Slot(Tile.hex)) {
            *Slot = static_cast<std::int32_t>(Out.Tiles.size());
        }
        const bool bLand = Tile.visibility != 0 && Tile.terrainClass == kLandTerrainClass;
        Out.Tiles.push_back({Tile.hex, Tile.visibility, static_cast<std::uint8_t>(bLand ? 1 : 0), 0, 0, 0});
    }
    // Hands out pointers into Out.Tiles, which is sound only because the list no longer grows from
    // here on.
    const auto KnownTile = [&Out](std::int32_t At) -> FTavroMinimapTile* {
        return At != kNoTile && Out.Tiles[static_cast<std::size_t>(At)].Knowledge > 0
                   ? &Out.Tiles[static_cast<std::size_t>(At)]
                   : nullptr;
    };

    // The claiming settlement's id per tile, 0 for none; ids are never 0.
    static thread_local std::vector<tavro::EntityId> Claims;
    Claims.assign(Out.Tiles.size(), 0);
    for (const auto& Settlement : Snapshot.settlements) {
        // An owner who is neither player nor rival becomes 0, yet the settlement still claims
        // tiles and can leave them untinted.
        const tavro::EntityId Owner = KnownOwner(Settlement.owner, PlayerId, RivalId);
        if (FTavroMinimapTile* Tile = KnownTile(Index.Find(Settlement.location))) {
            Tile->SettlementOwner = Owner;
        }
        std::array<HexCoord, 7> Claimed{Settlement.location};
        for (std::size_t Step = 0; Step < HexNeighbourOffsets.size(); ++Step) {
            Claimed[Step + 1] = {Settlement.location.q + HexNeighbourOffsets[Step].q,
                                 Settlement.location.r + HexNeighbourOffsets[Step].r};
        }
        for (const HexCoord Hex : Claimed) {
            const std::int32_t At = Index.Find(Hex);
            FTavroMinimapTile* Tile = KnownTile(At);
            tavro::EntityId* Claim = Tile ? &Claims[static_cast<std::size_t>(At)] : nullptr;
            // The lowest settlement id wins whatever the order: 9 claims a tile, 4 then takes it,
            // and 7 changes nothing.
            if (Claim != nullptr && (*Claim == 0 || Settlement.id < *Claim)) {
                *Claim = Settlement.id;
                Tile->TerritoryOwner = Owner;
            }
        }
    }

    const auto MarkInView = [&](HexCoord Hex, tavro::EntityId Owner) {
        FTavroMinimapTile* Tile = KnownTile(Index.Find(Hex));
        if (Tile != nullptr && Tile->Knowledge == kInView) {
            Tile->UnitOwner = KnownOwner(Owner, PlayerId, RivalId);
        }
    };
    for (const auto& Explorer : Snapshot.explorers) {
        MarkInView(Explorer.location, Explorer.owner);
    }
    // Units come after explorers, so on a shared tile the last unit's owner is the one kept.
    for (const auto& Unit : Snapshot.units) {
        MarkInView(Unit.location, Unit.owner);
    }
}

} // namespace tavro::saga
