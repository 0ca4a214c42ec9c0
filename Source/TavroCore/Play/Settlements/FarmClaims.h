#pragma once

#include "Foundation/EntityId.h"
#include "State/EntityRecords.h"
#include "World/HexCoord.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace tavro {

// Who farms each hex, gathered once from the settlement list, so that a pass over every worked tile of
// every settlement asks per hex instead of searching each other settlement's farms.
class FarmClaims {
public:
    // Without enforcement every hex is free to every settlement.
    FarmClaims(const std::vector<Settlement>& settlements, bool enforced);

    // Whether no settlement other than this one farms the hex.
    bool freeFor(EntityId settlement, HexCoord hex) const;

private:
    bool enforced_;
    std::vector<std::pair<std::uint64_t, EntityId>> claims_; // (packed hex, settlement), sorted
};

} // namespace tavro
