#pragma once

// Rule lookups the state reader judges stored records by. They follow the project, research, food,
// defense and trade rules exactly; the reader keeps its own copies so that a decoded list can be judged
// before it belongs to a state, and so that hostile lists cost no more than their size.

#include "State/SimulationState.h"

#include <cstdint>
#include <vector>

namespace tavro::state_codec {

// Production cost of a project; 0 for no project or an unknown byte.
std::uint32_t projectCost(std::uint8_t project);
// Whether a settlement working on the project can be stored at the state version.
bool projectStorableAtVersion(std::uint8_t project, std::uint32_t version);
bool isNavalUnitProject(std::uint8_t project);
bool hasOceanNeighbour(const WorldMap& map, HexCoord location);

// population / 40 + 80.
std::int64_t maximumDefense(std::uint32_t population);
// Easy x 3 / 4, Hard x 5 / 4, Chill / 2, otherwise unchanged.
std::int64_t difficultyScaledValue(std::int64_t value, std::uint8_t difficulty);

bool artSelectable(const ResearchState& research, std::uint8_t art);

// Whether a settlement still has a free tile for its next farm.
class FarmClaims {
public:
    explicit FarmClaims(const std::vector<Settlement>& settlements);
    bool hasCandidate(const WorldMap& map, const Settlement& settlement, bool secondRing) const;

private:
    bool isFarm(HexCoord h) const;
    bool nearOtherSettlement(HexCoord h, EntityId self) const;

    std::vector<std::uint64_t> farms_;
    std::vector<std::pair<std::uint64_t, EntityId>> settlementTiles_;
};

// Each polity's trade history: the turns of caravan trade over its relations. One pass over the
// relations; a polity whose sum passes 2^64 - 1 is marked instead of wrapping.
struct TradeHistory {
    std::vector<std::uint64_t> turns;
    std::vector<bool> overflowed;
};
TradeHistory tradeHistories(const std::vector<Polity>& polities,
                            const std::vector<DiplomaticRelation>& relations, std::uint64_t turn);

} // namespace tavro::state_codec
