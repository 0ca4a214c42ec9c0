#pragma once

#include "TavroSaga/Session/TavroMovePreview.h"

#include "Platform/World/Vectors.h"
#include "World/HexCoord.h"

#include <string>
#include <vector>

namespace tavro::saga {

// The route's cost line of the map's badge and the journey status: when it arrives, or why it cannot go.
std::string FormatRouteCost(const FTavroMovePreview& Preview);

// The turns a journey still needs, "1" when it arrives this turn; empty for a route that is not well formed.
std::string FormatJourneyTurns(const FTavroMovePreview& Preview);

// Whether the route runs from its start over at least one step with one cost per step.
bool IsWellFormedRoute(const FTavroMovePreview& Preview);

// The last step of the route this turn's movement reaches, passing over blocked steps; the start when the
// route is not well formed.
tavro::HexCoord FurthestReachableStep(const FTavroMovePreview& Preview,
                                      const std::vector<tavro::HexCoord>& Blocked);

// The centre of a hex in the world for a layout of the given hex size, at height Z.
platform::Vector3 HexToWorld(tavro::HexCoord Hex, float HexSize, double Z);

} // namespace tavro::saga
