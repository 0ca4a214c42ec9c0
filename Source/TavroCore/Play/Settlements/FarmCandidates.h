#pragma once

#include "State/EntityRecords.h"
#include "World/WorldMap.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace tavro {

// The farms and settlement tiles of a settlement list, sorted once, so that a reader judging every
// settlement of a long list asks a few searches per tile instead of scanning the list.
class FarmCandidateIndex {
public:
    explicit FarmCandidateIndex(const std::vector<Settlement>& settlements);

    bool isFarm(HexCoord h) const;
    // Whether a settlement other than self stands on the hex or beside it.
    bool nearOtherSettlement(HexCoord h, EntityId self) const;

private:
    std::vector<std::uint64_t> farms_;
    std::vector<std::pair<std::uint64_t, EntityId>> settlementTiles_;
};

// A settlement's farms are kept by r, then q.
constexpr bool farmOrderBefore(HexCoord a, HexCoord b) {
    return a.r != b.r ? a.r < b.r : a.q < b.q;
}

// The Land tiles where the settlement's next farm may go, sorted by r then q: its first ring, and with
// the second-ring flag (the research effect of Boundary Stones) its second ring away from every other
// settlement; none once it has its most farms.
std::vector<HexCoord> farmCandidateTiles(const WorldMap& map, const FarmCandidateIndex& claims,
                                         const Settlement& settlement, bool secondRing);
std::vector<HexCoord> farmCandidateTiles(const WorldMap& map, const std::vector<Settlement>& settlements,
                                         const Settlement& settlement, bool secondRing);

} // namespace tavro
