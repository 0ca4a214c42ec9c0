#pragma once

#include "World/HexCoord.h"
#include "World/TileYield.h"
#include "World/WorldClimate.h"
#include "World/WorldMap.h"

namespace tavro {

// The resource of a Land tile, drawn from a hash of its coordinates, surface and whole climate record so
// that every campaign on the same map sees the same resources without storing them. Under the research
// landscape rules Skyglass also takes two more of the sixteen hash values, except on mountains.
ResourceKind tileFeature(HexCoord hex, const SurfaceTile& surface, const ClimateTile& climate,
                         bool researchLandscape);

} // namespace tavro
