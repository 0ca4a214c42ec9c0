/*
 * Colours the map: the overlay for a map mode, and the two civilization tints on markers, borders
 * and badges. An overlay is rebuilt from nothing on each call, with one mesh component and one
 * material per climate class, matched by index with the palette. Tints reach a mesh only through
 * FindDynamicMaterial, so a component without a registered dynamic material keeps its look.
 */
#include "TavroSaga/Map/TavroHexMapActor.h"

#include "TavroSaga/Map/MapMaterialParameters.h"
#include "TavroSaga/Map/MapModes.h"

#include "Platform/Scene/InstancedMeshComponent.h"
#include "Platform/Scene/Material.h"
#include "Platform/Scene/TextComponent.h"

#include <algorithm>
#include <utility>

namespace tavro::saga {

void ATavroHexMapActor::SetMapModeOverlay(const PresentationSnapshot& Snapshot, std::uint8_t MapMode) {
    for (InstancedMesh* overlay : ClimateOverlayComponents) {
        overlay->clearInstances();
    }
    // Stored before the early return, because UpdatePresentation passes the mode on when it
    // refreshes, Normal included.
    CurrentMapMode = MapMode;
    if (MapMode == static_cast<std::uint8_t>(ETavroMapMode::Normal)) {
        return;
    }
    const FTavroOverlayPalette& palette = GetOverlayPalette(MapMode);
    // The smaller count wins, so a short material list leaves the remaining classes uncoloured
    // instead of being read past its end.
    const std::size_t coloured = std::min(ClimateOverlayMaterials.size(), kClimateClassCount);
    for (std::size_t i = 0; i < coloured; ++i) {
        if (ClimateOverlayMaterials[i]) {
            ClimateOverlayMaterials[i]->setVector(kColorParameter, palette[i]);
        }
    }
    // River pieces are drawn in the three size classes; the other two keep the tile mesh.
    constexpr std::size_t kRiverClasses = 3;
    const bool rivers = IsRiverOverlay(MapMode);
    const FTavroOverlayInstances overlay = BuildClimateOverlay(Snapshot, MapMode, TileHeightCallback());
    const std::size_t components = std::min(ClimateOverlayComponents.size(), kClimateClassCount);
    for (std::size_t i = 0; i < components; ++i) {
        InstancedMesh& component = *ClimateOverlayComponents[i];
        // Set on every call, since the first three components switch between ribbon and hex tile
        // as the mode changes.
        component.setMesh(rivers && i < kRiverClasses ? RiverRibbonMesh : HexTileMesh);
        for (const platform::Transform& instance : overlay[i]) {
            component.addInstance(instance, platform::InstanceSpace::World);
        }
    }
}

ATavroHexMapActor::DynamicMaterialPointer
ATavroHexMapActor::FindDynamicMaterial(const InstancedMesh* Component) const {
    if (!Component) {
        return nullptr;
    }
    const MaterialPointer material = Component->material(0);
    // The search returns the list's own entry, which gives the dynamic type without a cast; a null
    // slot material is rejected even if the list holds a null.
    const auto found = std::find(DynamicMaterials.begin(), DynamicMaterials.end(), material);
    return material && found != DynamicMaterials.end() ? *found : nullptr;
}

void ATavroHexMapActor::SetCivilizationColors(const platform::LinearRgba& ownColor,
                                              const platform::LinearRgba& rivalColor) {
    // Kept because the unit and caravan entries built later take their team colour from here.
    OwnColor = ownColor;
    RivalColor = rivalColor;
    const platform::LinearRgba bright = BrightCivilizationColor(ownColor);
    // Remembered borders get a colour derived from the owner's, path and order markers a
    // brightened own colour, and the unit focus glow a fixed one that ignores both civilizations.
    const std::vector<std::pair<InstancedMesh*, platform::LinearRgba>> tints = {
        {SettlementBanners, ownColor},
        {ExplorerGroundRings, ownColor},
        {ExplorerBanners, ownColor},
        {WarbandGroundRings, ownColor},
        {HealthBarFills, ownColor},
        {DefenseBarFills, ownColor},
        {OwnTerritoryBorders, ownColor},
        {RivalSettlementBanners, rivalColor},
        {HostileGroundRings, rivalColor},
        {HostileHealthBarFills, rivalColor},
        {RivalDefenseBarFills, rivalColor},
        {RivalTerritoryBorders, rivalColor},
        {RememberedOwnTerritoryBorders, RememberedBorderColor(ownColor)},
        {RememberedRivalTerritoryBorders, RememberedBorderColor(rivalColor)},
        {PathPreview, bright},
        {PathDestination, bright},
        {StandingOrderDestination, bright},
        {SettlementFocusGlow, bright},
        {UnitFocusGlow, kUnitFocusGlowColor},
        {UnitFocusLightHalo, kUnitFocusHaloColor},
    };
    for (const auto& [component, color] : tints) {
        if (const DynamicMaterialPointer material = FindDynamicMaterial(component)) {
            material->setVector(kColorParameter, color);
        }
    }

    const platform::ByteColor text = BadgeTextColor(ownColor);
    const platform::ByteColor halo = BadgeHaloColor(ownColor);
    for (platform::TextComponent* badge : {JourneyBadge, StandingJourneyBadge}) {
        badge->setColor(text);
    }
    // Covers pool badges made earlier; ones made later copy their colour from
    // StandingJourneyBadge.
    for (platform::TextComponent* badge : StandingBadgeTexts) {
        badge->setColor(text);
    }
    for (platform::TextComponent* badge : {JourneyBadgeHalo, StandingJourneyBadgeHalo}) {
        badge->setColor(halo);
    }
    for (platform::TextComponent* badge : StandingBadgeHalos) {
        badge->setColor(halo);
    }
}

} // namespace tavro::saga
