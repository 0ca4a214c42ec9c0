#include "Play/Settlements/SettlementExpansion.h"

#include "State/SimulationState.h"

namespace tavro {

std::optional<HexCoord> expansionDestination(const WorldMap&, const WorldClimate&,
                                             const std::vector<Settlement>&,
                                             const std::vector<PopulationGroup>&, const Settlement&,
                                             GameplayRevision, std::uint8_t) {
    // Pending: the nearest free Land tile three or more hexes from every settlement (settlement expansion).
    return std::nullopt;
}

void SimulationState::expandSettlements() {
    // Pending: Expansion settlements send out settlers every third turn (settlement expansion).
}

} // namespace tavro
