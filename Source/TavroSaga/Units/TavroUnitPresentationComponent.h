#pragma once

#include "TavroSaga/Audio/TavroMarchingUnit.h"
#include "TavroSaga/Geometry/HexKeyedMaps.h"
#include "TavroSaga/Units/TavroUnitEntry.h"

#include "Presentation/PresentationEventsV9.h"

#include "Platform/World/ActorComponent.h"
#include "Platform/World/Vectors.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace tavro::platform {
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

    // Pending: the unit marker registration empties the attached markers and the health displays' seen marks.
    void BeginMarkerRefresh() {}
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
    FTavroMapCuePlayer CuePlayer;
    FTavroAttackImpactHandler AttackImpactHandler;
};

} // namespace tavro::saga
