#pragma once

#include "TavroSaga/Geometry/HexKeyedMaps.h"

#include "Presentation/PresentationSnapshotV9.h"

#include "Platform/World/Transform.h"

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace tavro::saga {

// What the map remembers of a settlement for its borders.
struct FTavroTerritoryClaimRecord {
    std::uint64_t SettlementId = 0;
    std::uint64_t OwnerPolity = 0;
    HexCoord Hex;
    std::uint8_t bOwn = 0;

    friend bool operator==(const FTavroTerritoryClaimRecord&, const FTavroTerritoryClaimRecord&) = default;
};
using TerritoryClaimRecordMap = std::unordered_map<std::uint64_t, FTavroTerritoryClaimRecord>;

// The four looks of a border side: whose territory, and whether its hex is in view or only remembered.
enum class ETavroBorderStyle : std::uint8_t { Own, RememberedOwn, Rival, RememberedRival };
inline constexpr std::size_t kBorderStyleCount = 4;

struct FTavroBorderSegment {
    ETavroBorderStyle Style = ETavroBorderStyle::Own;
    platform::Transform Transform;
};

struct FTavroTerritoryBorders {
    // Hex -> the settlement whose territory it is.
    HexMap<std::uint64_t> Claims;
    // In the order of the claimed hexes (r, then q), six directions each.
    std::vector<FTavroBorderSegment> Segments;
};

// Records the settlements in view and the player's own as the snapshot shows them; the others, and those
// whose capture is still being held back, keep what was recorded (records are never dropped here).
void UpdateTerritoryClaimRecords(
    TerritoryClaimRecordMap& records, const presentation_v9::PresentationSnapshot& snapshot,
    const TileVisibilityMap& visibility,
    const std::unordered_map<std::uint64_t, std::uint64_t>& heldSettlementOwners);

// Each recorded settlement claims its explored hex and explored neighbours (a lower id first), and every
// side of a claimed hex that does not face the same owner's territory gets a segment.
FTavroTerritoryBorders BuildTerritoryBorders(const TerritoryClaimRecordMap& records,
                                             const TileVisibilityMap& visibility,
                                             const TileHeightMap& heights);

} // namespace tavro::saga
