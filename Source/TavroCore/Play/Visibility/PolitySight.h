#pragma once

#include "Foundation/EntityId.h"
#include "World/HexCoord.h"

#include <cstdint>
#include <vector>

namespace tavro {

class SimulationState;
class WorldMap;

// Every tile one polity sees now, marked once by its explorers, settlements and units, so that a
// whole-map pass asks per tile what isHexVisible would answer without scanning every seer again.
class PolitySight {
public:
    PolitySight(const SimulationState& state, EntityId polity);

    bool isVisible(HexCoord hex) const;
    bool isVisibleIndex(std::uint64_t tileIndex) const {
        return tileIndex < visible_.size() && visible_[tileIndex] != 0;
    }
    // Nonzero for every tile seen, by canonical tile index.
    const std::vector<std::uint8_t>& visibleTiles() const { return visible_; }

private:
    const WorldMap* map_;
    std::vector<std::uint8_t> visible_; // by canonical tile index
};

} // namespace tavro
