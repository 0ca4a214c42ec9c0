#pragma once

#include "TavroSaga/Audio/TavroMarchingUnit.h"
#include "TavroSaga/Geometry/HexKeyedMaps.h"
#include "TavroSaga/Units/TavroUnitEntry.h"
#include "TavroSaga/Units/TavroUnitMarker.h"

#include "Presentation/PresentationEventsV9.h"

#include "Platform/World/ActorComponent.h"
#include "Platform/World/Vectors.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tavro::platform {
class InstancedMeshComponent;
class Material;
class StaticMesh;
} // namespace tavro::platform

namespace tavro::saga {

// Called with the attack event id whenever an attack's impact is presented.
using FTavroAttackImpactHandler = std::function<void(std::uint64_t attackEventId)>;

// Plays a named map cue at a world position.
using FTavroMapCuePlayer = std::function<void(std::string_view cueName, const platform::Vector3& location)>;

// The living units of the map: animated meshes that walk, fight, are hit and die.
// Pending: the unit presentation component (its timeline, animation, placement and projectiles) fills this.
class UTavroUnitPresentationComponent : public platform::ActorComponent {
public:
    using platform::ActorComponent::ActorComponent;

    void SetCuePlayer(FTavroMapCuePlayer player) { CuePlayer = std::move(player); }
    const FTavroMapCuePlayer& GetCuePlayer() const { return CuePlayer; }

    // Pending: the unit presentation component's reset empties its visuals, markers and timeline.
    void ResetPresentation() {}
    // Pending: the unit presentation component reports whether any visual still animates.
    bool IsAnimating() const { return false; }
    // Pending: the unit presentation component reports the animated position of a unit it shows.
    std::optional<platform::Vector3> FindAnimatedUnitLocation(std::uint64_t unitId) const {
        (void)unitId;
        return std::nullopt;
    }

    // Pending: the unit presentation component lists the units that walk now with their march cues.
    std::vector<FTavroMarchingUnit> ListMarchingUnits() const { return {}; }

    // Replaces any earlier binding of the per-impact notification.
    void SetAttackImpactHandler(FTavroAttackImpactHandler handler) {
        AttackImpactHandler = std::move(handler);
    }
    const FTavroAttackImpactHandler& GetAttackImpactHandler() const { return AttackImpactHandler; }

    // Pending: the living units advance their walks, fights and markers by the frame's time.
    void TickUnitPresentation(double deltaSeconds) { (void)deltaSeconds; }

    // Empties the attached markers and clears every health display's seen mark before a refresh.
    void BeginMarkerRefresh();
    // Registers a marker instance that follows the unit; a bar also sets the unit's health display. An
    // instance index below 0 or no component registers nothing.
    void AttachMarker(std::uint64_t unitId, platform::InstancedMeshComponent* component, std::int32_t instanceIndex,
                      const platform::Transform& baseTransform, const platform::Vector3& basePosition,
                      bool bHealthBar, std::int32_t health, std::int32_t maximumHealth,
                      const platform::Vector3& barDirection, float minimumShownFraction, bool bFollowMeshTop,
                      std::uint8_t aboardMode);
    // The first time shows the health at once; later only the target moves. Nothing for unit 0 or a
    // maximum below 1.
    void SetHealthDisplay(std::uint64_t unitId, std::int32_t health, std::int32_t maximumHealth);
    const std::vector<FTavroUnitMarker>& GetMarkers() const { return Markers; }
    const FTavroHealthDisplay* FindHealthDisplay(std::uint64_t unitId) const;
    // Pending: the unit presentation component reports whether it shows a visual for the entity.
    bool HasVisual(std::uint64_t entityId) const {
        (void)entityId;
        return false;
    }
    // Pending: the unit presentation component reports whether living visuals replace the markers of an
    // asset index.
    bool HasLivingVisuals(std::uint8_t assetIndex) const {
        (void)assetIndex;
        return false;
    }
    // Pending: the projectiles and combat feedback create the combat visuals once.
    void EnsureCombatVisuals(const std::shared_ptr<const platform::StaticMesh>& impactRingMesh,
                             const std::shared_ptr<const platform::Material>& traceMaterial,
                             const std::shared_ptr<const platform::Material>& ringMaterial,
                             const std::shared_ptr<const platform::Material>& baseMaterial) {
        (void)impactRingMesh;
        (void)traceMaterial;
        (void)ringMaterial;
        (void)baseMaterial;
    }
    // Pending: the unit presentation component turns the entries and events into walks, fights and deaths.
    void ApplyUnitSnapshot(const std::vector<FTavroUnitEntry>& entries, const TileVisibilityMap& visibility,
                           const TileHeightMap& tileHeights,
                           const std::vector<presentation_v9::PresentationEvent>* events,
                           const HexSet& aboardHexes) {
        (void)entries;
        (void)visibility;
        (void)tileHeights;
        (void)events;
        (void)aboardHexes;
    }

private:
    std::vector<FTavroUnitMarker> Markers;
    std::unordered_map<std::uint64_t, FTavroHealthDisplay> HealthDisplays;
    FTavroMapCuePlayer CuePlayer;
    FTavroAttackImpactHandler AttackImpactHandler;
};

} // namespace tavro::saga
