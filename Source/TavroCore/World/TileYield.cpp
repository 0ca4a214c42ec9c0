/*
 * Adds up what a tile yields from its landform, elevation, fresh water, resource and farm. The
 * resource and landform are derived first, and each part is kept in its own field beside the food
 * total.
 */
#include "World/TileYield.h"

#include "World/SurfaceFertility.h"
#include "World/TileFeature.h"

namespace tavro {

namespace {

// Only the lowest land is fertile enough for the extra food: at most elevation 1/2.
bool isFertileLowland(const SurfaceTile& surface, LandformClass landform) {
    // Fertility depends on elevation alone, so dry land has to be excluded by its landform.
    if (landform == LandformClass::DryFlatlands || landform == LandformClass::Mountains) {
        return false;
    }
    // Hills start at elevation 13/25, where fertility is 0.74, so they miss this bound and only
    // wet and moderate flatlands can pass.
    return surfaceFertility(surface) >= Fixed::fromRatio(3, 4);
}

} // namespace

std::uint32_t landformFood(LandformClass landform) {
    switch (landform) {
    case LandformClass::WetFlatlands:
        return 2;
    case LandformClass::ModerateFlatlands:
    case LandformClass::Hills:
        return 1;
    case LandformClass::NotLand:
    case LandformClass::DryFlatlands:
    case LandformClass::Mountains:
        return 0;
    }
    return 0;
}

TileYield tileYieldOf(HexCoord hex, const SurfaceTile& surface, const ClimateTile& climate, bool farm,
                      bool researchLandscape) {
    TileYield yield;
    const ResourceKind resource = tileFeature(hex, surface, climate, researchLandscape);
    yield.resource = static_cast<std::uint8_t>(resource);
    // Off land the resource is None and the other fields keep their defaults, even when farm is
    // set.
    if (surface.terrainClass != kTerrainLand) {
        return yield;
    }
    const LandformClass landform = landformClass(surface, climate);
    yield.landformFood = landformFood(landform);
    yield.lowlandFood = isFertileLowland(surface, landform) ? kLowlandFood : 0;
    yield.freshwaterFood = climate.freshwaterClass == kFreshwaterFresh ? kFreshwaterFood : 0;
    yield.resourceFood = resource == ResourceKind::Rivergrain ? kResourceYield : 0;
    yield.gold = resource == ResourceKind::Sunstone ? kResourceYield : 0;
    yield.science = resource == ResourceKind::Skyglass ? kResourceYield : 0;
    yield.farmFood = farm ? kFarmFood : 0;
    // Food parts stack; gold and science stay out of the total.
    yield.totalFood =
        yield.farmFood + yield.resourceFood + yield.freshwaterFood + yield.lowlandFood + yield.landformFood;
    return yield;
}

} // namespace tavro
