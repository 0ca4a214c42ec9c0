#pragma once

#include "Presentation/PresentationSnapshotV9.h"

namespace tavro::saga {

// The map's one rule for what a presented tile is: known at all, open sea, or land.
bool IsKnownTile(const presentation_v9::PresentationTile& tile);
bool IsOceanTile(const presentation_v9::PresentationTile& tile);
bool IsLandTile(const presentation_v9::PresentationTile& tile);

} // namespace tavro::saga
