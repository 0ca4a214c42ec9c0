#pragma once

#include "Presentation/PresentationSnapshotV9.h"

#include <cstdint>
#include <string>

namespace tavro::saga {

// The core's landform of a presented tile (tavro::LandformClass as a byte): 0 unless it is Land.
std::uint8_t ClassifyTileLandform(const presentation_v9::PresentationTile& tile);
// A known Land tile whose landform is mountains.
bool IsMountainTile(const presentation_v9::PresentationTile& tile);

std::string GetBiomeName(std::uint8_t biome);
std::string GetLandformName(const presentation_v9::PresentationTile& tile);

} // namespace tavro::saga
