#pragma once

#include "TavroSaga/Audio/TavroMarchingUnit.h"
#include "TavroSaga/Geometry/HexKeyedMaps.h"
#include "TavroSaga/Units/TavroUnitEntry.h"
#include "TavroSaga/Units/TavroUnitMarker.h"
#include "TavroSaga/Units/TavroUnitTimeline.h"
#include "TavroSaga/Units/TavroUnitVisual.h"

#include "Presentation/PresentationEventsV9.h"

#include "Platform/Assets/LivingUnitAssets.h"
#include "Platform/World/ActorComponent.h"
#include "Platform/World/Vectors.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace tavro::platform {
class AnimationClip;
class AssetRegistry;
class InstancedMeshComponent;
class Material;
class SkeletalMesh;
class SkeletalMeshComponent;
class StaticMesh;
class TextComponent;
} // namespace tavro::platform

namespace tavro::saga {

// Called with the attack event id whenever an attack's impact is presented.
using FTavroAttackImpactHandler = std::function<void(std::uint64_t attackEventId)>;

// Plays a named map cue at a world position.
using FTavroMapCuePlayer = std::function<void(std::string_view cueName, const platform::Vector3& location)>;

// The living units of the map: one animated mesh per unit in view, in its civilization's colour, that
// walks, fights, is hit, dies and sinks on its own presentation clock, with the markers that follow it.
// The map actor drives it; it never reads or changes the campaign.
class UTavroUnitPresentationComponent : public platform::ActorComponent {
public:
    using PresentationEvent = presentation_v9::PresentationEvent;

    // The unit meshes and clips come from the registry given (the process's own by default), which must
    // outlive the component.
    explicit UTavroUnitPresentationComponent(std::string name);
    UTavroUnitPresentationComponent(std::string name, const platform::AssetRegistry& assets);
    ~UTavroUnitPresentationComponent() override;

    void SetCuePlayer(FTavroMapCuePlayer player) { CuePlayer = std::move(player); }
    const FTavroMapCuePlayer& GetCuePlayer() const { return CuePlayer; }
    // Replaces any earlier binding of the per-impact notification.
    void SetAttackImpactHandler(FTavroAttackImpactHandler handler) {
        AttackImpactHandler = std::move(handler);
    }
    const FTavroAttackImpactHandler& GetAttackImpactHandler() const { return AttackImpactHandler; }

    // Before a new or loaded campaign: a new timeline and nothing shown; the mesh pool, the loaded assets,
    // the cue player and the presentation time stay.
    void ResetPresentation();
    // Something is still to be seen: a move, a fight or a death on the timeline, or a deploy or work clip.
    bool IsAnimating() const;
    FTavroUnitPose GetUnitPose(std::uint64_t unitId) const;
    // Where a unit the timeline tracks stands now.
    std::optional<platform::Vector3> FindAnimatedUnitLocation(std::uint64_t unitId) const;
    // The shown health, -1 for a unit without a display.
    std::int32_t GetDisplayedHealth(std::uint64_t unitId) const;
    // A settler party whose animated place is a hex it crosses by boat.
    bool IsUnitAboard(std::uint64_t unitId) const;
    // Every unit walking now whose kind has a march loop, where it is.
    std::vector<FTavroMarchingUnit> ListMarchingUnits() const;
    // Picks the cue's variant by the id and plays it there; nothing for no cue or no cue player.
    void PlayUnitCue(std::string_view cueName, std::uint64_t id, const platform::Vector3& position) const;

    // Advances walks, fights and markers by the frame's time times the animation rate. A step that is not
    // finite or negative changes nothing.
    void TickUnitPresentation(double deltaSeconds);

    // Empties the attached markers and clears every health display's seen mark before a refresh.
    void BeginMarkerRefresh();
    // Registers a marker instance that follows the unit; a bar also sets the unit's health display. An
    // instance index below 0 or no component registers nothing.
    void AttachMarker(std::uint64_t unitId, platform::InstancedMeshComponent* component,
                      std::int32_t instanceIndex, const platform::Transform& baseTransform,
                      const platform::Vector3& basePosition, bool bHealthBar, std::int32_t health,
                      std::int32_t maximumHealth, const platform::Vector3& barDirection,
                      float minimumShownFraction, bool bFollowMeshTop, std::uint8_t aboardMode);
    // The first time shows the health at once; later only the target moves. Nothing for unit 0 or a
    // maximum below 1.
    void SetHealthDisplay(std::uint64_t unitId, std::int32_t health, std::int32_t maximumHealth);
    const std::vector<FTavroUnitMarker>& GetMarkers() const { return Markers; }
    const FTavroHealthDisplay* FindHealthDisplay(std::uint64_t unitId) const;
    bool HasVisual(std::uint64_t entityId) const { return Visuals.contains(entityId); }
    const FTavroUnitVisual* FindVisual(std::uint64_t entityId) const;
    // A mesh is loaded for the index with its idle clip, or a ship's move clip: living visuals replace the
    // index's instanced markers.
    bool HasLivingVisuals(std::uint8_t assetIndex) const;
    // Creates the projectile meshes, the impact flashes and the impact label once each.
    void EnsureCombatVisuals(const std::shared_ptr<const platform::StaticMesh>& impactRingMesh,
                             const std::shared_ptr<const platform::Material>& traceMaterial,
                             const std::shared_ptr<const platform::Material>& ringMaterial,
                             const std::shared_ptr<const platform::Material>& baseMaterial);
    // Takes the refresh's entries (units in view only) and its new events; moves and attacks become
    // tracks of the timeline, and everything is placed once at once.
    void ApplyUnitSnapshot(const std::vector<FTavroUnitEntry>& entries, const TileVisibilityMap& visibility,
                           const TileHeightMap& tileHeights, const std::vector<PresentationEvent>* events,
                           const HexSet& aboardHexes);

    // A health to show for the unit when the attack's impact lands; nothing for a unit without a display.
    void AddPendingHealth(std::uint64_t attackId, std::uint64_t unitId, std::int32_t health);
    // Where a unit of the kind stands on a hex.
    platform::Vector3 GetStandingPoint(HexCoord hex, std::uint8_t unitKind) const;
    // In view now, or in view before this refresh.
    bool IsHexVisible(HexCoord hex) const;

    const FTavroUnitTimeline& GetTimeline() const { return *Timeline; }
    double GetPresentationTime() const { return PresentationTime; }
    const std::vector<platform::SkeletalMeshComponent*>& GetMeshPool() const { return MeshPool; }
    platform::SkeletalMeshComponent* FindUnitMesh(std::uint64_t unitId) const;
    std::shared_ptr<const platform::AnimationClip> FindSequence(std::uint8_t assetIndex,
                                                                platform::LivingUnitState state) const;
    const std::unordered_map<std::uint64_t, FTavroImpactLabel>& GetImpactLabels() const {
        return ImpactLabels;
    }
    const std::unordered_map<std::uint64_t, FTavroImpactCue>& GetImpactCues() const { return ImpactCues; }
    platform::InstancedMeshComponent* GetStoneProjectiles() const { return StoneProjectiles; }
    platform::InstancedMeshComponent* GetShaftProjectiles() const { return ShaftProjectiles; }
    platform::InstancedMeshComponent* GetHeadProjectiles() const { return HeadProjectiles; }
    platform::InstancedMeshComponent* GetFletchingProjectiles() const { return FletchingProjectiles; }
    platform::InstancedMeshComponent* GetImpactFlashes() const { return ImpactFlashes; }
    platform::TextComponent* GetImpactLabel() const { return ImpactLabel; }

private:
    struct FPresentEntry {
        const FTavroUnitEntry* Entry = nullptr;
        FTavroUnitPlacement Placement;
    };
    using PresentEntries = std::unordered_map<std::uint64_t, FPresentEntry>;
    using RecordedHexes = std::unordered_map<std::uint64_t, HexCoord>;
    using MovePath = decltype(presentation_v9::PresentationUnitMoved::path);

    // The pooled mesh's own team-coloured materials, made for one mesh.
    struct FPooledMaterials {
        std::shared_ptr<const platform::SkeletalMesh> Mesh;
        std::vector<std::shared_ptr<platform::Material>> Materials;
    };

    void LoadUnitAssets();
    std::int32_t AcquireUnitMesh(const FTavroUnitEntry& entry);
    void ReleaseUnitMesh(std::int32_t poolIndex);
    const platform::SkeletalMesh* MeshOf(std::uint8_t assetIndex) const;

    void ApplyPresentationEvents(const std::vector<PresentationEvent>& events, const PresentEntries& present);
    void ApplyMoveEvent(std::uint64_t eventId, std::uint64_t moverId, HexCoord start, HexCoord destination,
                        const MovePath& path, const PresentEntries& present,
                        const std::unordered_set<std::uint64_t>& dying, RecordedHexes& recorded);
    void ApplyAttackEvent(const presentation_v9::PresentationAttackResolved& event,
                          const PresentEntries& present, RecordedHexes& recorded);

    // Advances everything by a step of presentation time.
    void StepPresentation(double step);
    // Ends of turn that come faster than their animations play would queue new moves behind a long line of
    // old ones: before new events, the old ones are played ahead silently down to a short remainder.
    void HurryQueuedAnimations();

    // Placement and health, once a frame and once per refresh.
    void UpdateUnitVisuals();
    void ProcessImpacts();
    void SettleHealthDisplays();
    void PlaceUnitVisual(std::uint64_t unitId, FTavroUnitVisual& visual);
    void AnimateUnitVisual(std::uint64_t unitId, FTavroUnitVisual& visual, const FTavroUnitPose& pose,
                           platform::SkeletalMeshComponent& mesh);
    void FollowUnit(FTavroUnitMarker& marker);
    // Projectiles, impact flashes and the impact label.
    void UpdateCombatFeedback();
    void DrawProjectile(const FTavroProjectileSample& sample);

    const platform::AssetRegistry* Assets = nullptr;
    FTavroAttackImpactHandler AttackImpactHandler;
    std::array<std::shared_ptr<const platform::SkeletalMesh>, platform::kLivingUnitAssetCount> UnitMeshes{};
    std::array<std::shared_ptr<const platform::AnimationClip>,
               platform::kLivingUnitAssetCount * platform::kLivingUnitStateCount>
        UnitSequences{};
    std::vector<platform::SkeletalMeshComponent*> MeshPool;
    std::vector<FPooledMaterials> PoolMaterials;
    std::shared_ptr<const platform::StaticMesh> SphereMesh;
    std::shared_ptr<const platform::StaticMesh> CylinderMesh;
    std::shared_ptr<const platform::StaticMesh> ConeMesh;
    platform::InstancedMeshComponent* StoneProjectiles = nullptr;
    platform::InstancedMeshComponent* ShaftProjectiles = nullptr;
    platform::InstancedMeshComponent* HeadProjectiles = nullptr;
    platform::InstancedMeshComponent* FletchingProjectiles = nullptr;
    platform::InstancedMeshComponent* ImpactFlashes = nullptr;
    platform::TextComponent* ImpactLabel = nullptr;
    FTavroMapCuePlayer CuePlayer;
    std::unordered_map<std::uint64_t, FTavroImpactCue> ImpactCues;
    std::unordered_set<std::uint64_t> AnnouncedAttacks;
    std::unordered_map<std::uint64_t, FTavroUnitVisual> Visuals;
    std::vector<FTavroUnitMarker> Markers;
    TileVisibilityMap VisibilityBefore;
    TileVisibilityMap VisibilityNow;
    TileHeightMap TileHeights;
    HexSet AboardHexes;
    std::unordered_map<std::uint64_t, FTavroImpactLabel> ImpactLabels;
    std::unordered_map<std::uint64_t, FTavroHealthDisplay> HealthDisplays;
    std::unordered_map<std::uint64_t, std::vector<FTavroPendingHealth>> PendingHealthChanges;
    std::shared_ptr<FTavroUnitTimeline> Timeline;
    std::uint8_t bAssetsLoaded = 0;
    std::uint8_t bHealthChanged = 0;
    // While old animations are hurried, their cues stay silent.
    bool bCuesMuted = false;
    double PresentationTime = 0.0;
    float FrameStep = 0.0f;
};

} // namespace tavro::saga
