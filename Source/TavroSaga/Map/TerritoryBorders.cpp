/*
 * Turns what is known of settlements into styled border bars on the hex map, in two steps.
 * UpdateTerritoryClaimRecords folds a snapshot into the caller's record map, which persists
 * between calls and so keeps settlements that have gone out of sight. BuildTerritoryBorders then
 * hands out hexes from those records and emits a bar for each side where ownership changes. It
 * sorts both records and hexes, because hash map order is unspecified and would otherwise leak
 * into the claims and the segment order.
 */
#include "TavroSaga/Map/TerritoryBorders.h"

#include "TavroSaga/Geometry/HexLayout.h"

#include <algorithm>
#include <cmath>

namespace tavro::saga {
namespace {

constexpr float kBorderLift = 32.0f;
// The bar mesh is 100 units square: a segment nearly the side's length and a thin line across.
constexpr platform::Vector3 kBorderScale{0.98f, 0.075f, 1.0};

struct Claim {
    std::uint64_t owner = 0;
    std::uint64_t settlement = 0;
    std::uint8_t own = 0;
};

bool explored(const TileVisibilityMap& visibility, HexCoord hex) {
    const auto entry = visibility.find(hex);
    return entry != visibility.end() && entry->second != 0;
}

bool remembered(const TileVisibilityMap& visibility, HexCoord hex) {
    const auto entry = visibility.find(hex);
    return entry != visibility.end() && entry->second == static_cast<std::uint8_t>(TileSight::Remembered);
}

ETavroBorderStyle styleOf(const Claim& claim, bool isRemembered) {
    if (claim.own) {
        return isRemembered ? ETavroBorderStyle::RememberedOwn : ETavroBorderStyle::Own;
    }
    return isRemembered ? ETavroBorderStyle::RememberedRival : ETavroBorderStyle::Rival;
}

HexCoord neighbour(HexCoord hex, HexCoord offset) {
    return {hex.q + offset.q, hex.r + offset.r};
}

} // namespace

void UpdateTerritoryClaimRecords(
    TerritoryClaimRecordMap& records, const presentation_v9::PresentationSnapshot& snapshot,
    const TileVisibilityMap& visibility,
    const std::unordered_map<std::uint64_t, std::uint64_t>& heldSettlementOwners) {
    for (const auto& settlement : snapshot.settlements) {
        // A held settlement is skipped even when it is in view, so its recorded owner stays on the
        // map. Only the keys are used here, not the owner ids stored with them.
        if (heldSettlementOwners.contains(settlement.id)) {
            continue;
        }
        const auto sight = visibility.find(settlement.location);
        const bool inView =
            sight != visibility.end() && sight->second == static_cast<std::uint8_t>(TileSight::InView);
        if (inView || settlement.owned) {
            records[settlement.id] = {settlement.id, settlement.owner, settlement.location, settlement.owned};
        }
    }
}

FTavroTerritoryBorders BuildTerritoryBorders(const TerritoryClaimRecordMap& records,
                                             const TileVisibilityMap& visibility,
                                             const TileHeightMap& heights) {
    std::vector<const FTavroTerritoryClaimRecord*> ordered;
    ordered.reserve(records.size());
    for (const auto& [id, record] : records) {
        ordered.push_back(&record);
    }
    // Claims go to whoever comes first, so this order settles disputes: with settlements 3 and 7
    // on adjacent explored hexes, 3 takes both centres and 7 gets what is left of its ring.
    std::sort(ordered.begin(), ordered.end(),
              [](const auto* a, const auto* b) { return a->SettlementId < b->SettlementId; });

    HexMap<Claim> claims;
    std::vector<HexCoord> claimed;
    // emplace does nothing when the hex already has a claim, so the first claimant stays and the
    // hex enters claimed just once.
    auto claim = [&](HexCoord hex, const FTavroTerritoryClaimRecord& record) {
        if (explored(visibility, hex) &&
            claims.emplace(hex, Claim{record.OwnerPolity, record.SettlementId, record.bOwn}).second) {
            claimed.push_back(hex);
        }
    };
    for (const FTavroTerritoryClaimRecord* record : ordered) {
        claim(record->Hex, *record);
        for (const HexCoord offset : HexNeighbourOffsets) {
            claim(neighbour(record->Hex, offset), *record);
        }
    }
    std::sort(claimed.begin(), claimed.end(),
              [](HexCoord a, HexCoord b) { return a.r != b.r ? a.r < b.r : a.q < b.q; });

    FTavroTerritoryBorders borders;
    borders.Claims.reserve(claimed.size());
    for (const HexCoord hex : claimed) {
        const Claim& own = claims.at(hex);
        borders.Claims[hex] = own.settlement;
        const ETavroBorderStyle style = styleOf(own, remembered(visibility, hex));
        const MapPlaneVector centre = HexCentreOnPlane(hex);
        for (const HexCoord offset : HexNeighbourOffsets) {
            const HexCoord next = neighbour(hex, offset);
            const auto other = claims.find(next);
            // Comparing owners rather than settlements merges adjoining settlements of one polity
            // into a single outline. An unclaimed neighbour, explored or not, still gets a bar.
            if (other != claims.end() && other->second.owner == own.owner) {
                continue;
            }
            const MapPlaneVector beyond = HexCentreOnPlane(next);
            const double dx = beyond.x - centre.x;
            const double dy = beyond.y - centre.y;
            const MapPlaneVector side = SharedSideMidpoint(hex, next);
            // The mean of both heights plus the lift: 40 and 60 give 82.
            const float z = (HeightAt(heights, hex) + HeightAt(heights, next)) / 2.0f + kBorderLift;
            // (dx, dy) points across the side, so the bar is turned to the perpendicular (-dy,
            // dx). A neighbour straight along +x gives a quarter turn, and the bar runs along y.
            borders.Segments.push_back(
                {style,
                 {{side.x, side.y, z},
                  platform::Quaternion::fromAxisAngle({0.0, 0.0, 1.0}, std::atan2(dx, -dy)),
                  kBorderScale}});
        }
    }
    return borders;
}

} // namespace tavro::saga
