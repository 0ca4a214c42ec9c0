#pragma once

#include "Presentation/PresentationSnapshotV9.h"
#include "Session/UnitQueryRecords.h"
#include "World/HexCoord.h"

#include <string>

namespace tavro::saga {

// The inspector's and the hover hint's texts of one hex, from the snapshot of a running campaign.
std::string DescribePresentedTile(const tavro::presentation_v9::PresentationSnapshot& Snapshot,
                                  tavro::HexCoord Hex);
// "Food · Gold · Science · Resource · Farm" of a tile the player knows; empty for any other hex.
std::string DescribePresentedTileYields(const tavro::presentation_v9::PresentationSnapshot& Snapshot,
                                        tavro::HexCoord Hex);

// The unit inspector's supply line, from the unit's rest forecast and the name of the settlement that
// supplies it (empty when none does).
std::string FormatUnitSupplyStatus(const tavro::RestForecast& Forecast, const std::string& SourceName);

} // namespace tavro::saga
