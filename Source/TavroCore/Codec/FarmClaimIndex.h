#pragma once

// The farms and settlement tiles of a decoded list, sorted once so that asking whether a settlement's
// next farm has a free tile costs a few searches however the list is ordered.

#include "State/EntityRecords.h"
#include "World/WorldMap.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace tavro {

class FarmClaimIndex {
public:
    explicit FarmClaimIndex(const std::vector<Settlement>& settlements);

    // A free Land tile in the first ring, or with farm reach also in the second, where no farm stands and,
    // with farm reach, no other settlement stands on or beside it.
    bool hasCandidate(const WorldMap& map, const Settlement& settlement, bool farmReach) const;

private:
    bool isFarm(HexCoord h) const;
    bool nearOtherSettlement(HexCoord h, EntityId self) const;

    std::vector<std::uint64_t> farms_;
    std::vector<std::pair<std::uint64_t, EntityId>> settlementTiles_;
};

} // namespace tavro
