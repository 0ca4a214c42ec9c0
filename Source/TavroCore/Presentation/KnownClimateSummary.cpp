/*
 * Walks the whole map by tile index and folds the climate of the tiles a polity knows into ranges
 * and counts. The result reflects the knowledge held in the state at the time of the call.
 */
#include "Presentation/KnownClimateSummary.h"

#include "State/SimulationState.h"

#include <algorithm>
#include <stdexcept>

namespace tavro::presentation_detail_v4 {

PresentationKnownClimateSummary knownClimateSummary(const SimulationState& state, EntityId polity,
                                                    bool polityExists) {
    PresentationKnownClimateSummary summary;
    // An unknown polity and one without a known tile set both get the default summary.
    const KnownTileSet* known = polityExists ? findKnownTileSet(state.polityKnowledge(), polity) : nullptr;
    if (known == nullptr) {
        return summary;
    }
    const std::vector<ClimateTile>& climate = state.climate().tiles();
    const std::uint64_t tiles = state.worldMap().tileCount();
    for (std::uint64_t index = 0; index < tiles; ++index) {
        if (!known->containsIndex(index)) {
            continue;
        }
        // A known tile without climate data means the state is inconsistent, so the call throws
        // instead of returning a partial summary.
        if (index >= climate.size()) {
            throw std::logic_error("canonical climate coordinate is out of bounds");
        }
        const ClimateTile& tile = climate[static_cast<std::size_t>(index)];
        // The first known tile sets both ends of each range. Starting from the zero defaults would
        // give temperatures 5 and 9 a minimum of 0 instead of 5.
        if (summary.knownTiles == 0) {
            summary.minimumTemperature = summary.maximumTemperature = tile.temperature;
            summary.minimumRainfall = summary.maximumRainfall = tile.rainfall;
        } else {
            summary.minimumTemperature = std::min(summary.minimumTemperature, tile.temperature);
            summary.maximumTemperature = std::max(summary.maximumTemperature, tile.temperature);
            summary.minimumRainfall = std::min(summary.minimumRainfall, tile.rainfall);
            summary.maximumRainfall = std::max(summary.maximumRainfall, tile.rainfall);
        }
        ++summary.knownTiles;
        if (tile.freshwaterClass == kFreshwaterFresh) {
            ++summary.riverTiles;
        } else if (tile.freshwaterClass == 2) {
            ++summary.class2Tiles;
        }
    }
    return summary;
}

} // namespace tavro::presentation_detail_v4
