/*
 * Turns each refresh of unit entries and events into meshes that move on a presentation clock of
 * their own. ApplyUnitSnapshot feeds moves, attacks and final placements to the shared Timeline,
 * then matches Visuals to the tracks that exist, borrowing skeletal meshes from a pool that grows
 * but does not shrink. TickUnitPresentation advances that Timeline between refreshes through
 * StepPresentation, which also runs the work and deploy timers and removes units whose deaths have
 * finished. Both paths end in UpdateUnitVisuals. Visuals is the record of who holds which pool
 * slot, so erasing a visual is what frees its mesh for reuse.
 */
#include "TavroSaga/Units/TavroUnitPresentationComponent.h"

#include "TavroSaga/Audio/TavroSoundCueCatalog.h"
#include "TavroSaga/Geometry/HexLayout.h"
#include "TavroSaga/Text/NameVariants.h"
#include "TavroSaga/Units/TavroAttackProfile.h"
#include "TavroSaga/Units/TavroUnitAnimInstance.h"
#include "TavroSaga/Units/TavroUnitAnimationRate.h"
#include "TavroSaga/Units/TavroUnitMeshFit.h"
#include "TavroSaga/Units/TavroUnitMotionMath.h"

#include "Platform/Animation/AnimationClip.h"
#include "Platform/Animation/SkeletalMesh.h"
#include "Platform/Animation/SkeletalMeshComponent.h"
#include "Platform/Assets/AssetRegistry.h"
#include "Platform/Assets/LivingUnitRigs.h"
#include "Platform/Scene/InstancedMeshComponent.h"
#include "Platform/Scene/Material.h"
#include "Platform/Scene/TextComponent.h"
#include "Platform/World/Actor.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <variant>

namespace tavro::saga {

namespace {

using platform::LivingUnitState;

constexpr std::string_view kBasicShapesFolder = "/Engine/BasicShapes";
constexpr std::string_view kTeamColorParameter = "TeamColor";
// A ship sinks a little deeper than it is tall, so it is gone before it is dropped.
constexpr double kSinkDepthPerHeight = 1.15;
// Measured in presentation time, not wall time: at an animation rate of 2 the work clip state
// lasts 0.8 real seconds.
constexpr float kCaravanWorkSeconds = 1.6f;
// The most presentation time of old animations that new events queue behind.
constexpr double kMostSecondsQueuedBehind = 2.5;
constexpr std::uint8_t kRoutePhaseUnderway = 1;

// Flattens asset and state into one row per asset, so state 3 of asset 2 lies at 2 *
// kLivingUnitStateCount + 3. The result is not bounded here; FindSequence checks it against the
// array.
std::size_t sequenceIndex(std::uint8_t assetIndex, LivingUnitState state) {
    return static_cast<std::size_t>(assetIndex) * platform::kLivingUnitStateCount +
           static_cast<std::size_t>(state);
}

// Gates the calls to IsNavalUnitKind in this file, so that it is asked only about 1 to 10. Index
// 0, the settler party, and indexes above 10 are valid assets but not unit kinds, and count as not
// naval.
bool isUnitKind(std::uint8_t assetIndex) {
    return assetIndex >= 1 && assetIndex <= 10;
}

HexCoord hexOf(const FTavroUnitEntry& entry) {
    return HexCoord{entry.HexQ, entry.HexR};
}

} // namespace

UTavroUnitPresentationComponent::UTavroUnitPresentationComponent(std::string name)
    : UTavroUnitPresentationComponent(std::move(name), platform::assetRegistry()) {}

// The timeline exists from construction on, and ResetPresentation swaps it for a new one, so the
// other methods use it without a null check.
UTavroUnitPresentationComponent::UTavroUnitPresentationComponent(std::string name,
                                                                 const platform::AssetRegistry& assets)
    : platform::ActorComponent(std::move(name)), Assets(&assets),
      Timeline(std::make_shared<FTavroUnitTimeline>()) {
    SphereMesh = assets.findMesh(platform::assetPath(kBasicShapesFolder, "Sphere"));
    CylinderMesh = assets.findMesh(platform::assetPath(kBasicShapesFolder, "Cylinder"));
    ConeMesh = assets.findMesh(platform::assetPath(kBasicShapesFolder, "Cone"));
}

UTavroUnitPresentationComponent::~UTavroUnitPresentationComponent() = default;

void UTavroUnitPresentationComponent::LoadUnitAssets() {
    if (bAssetsLoaded != 0) {
        return;
    }
    // Set before the lookups, so the registry is asked once per component. A mesh or clip that
    // came back null stays null, and HasLivingVisuals then decides whether the asset can be shown.
    bAssetsLoaded = 1;
    const auto rows = platform::livingUnitAssets();
    for (std::size_t index = 0; index < rows.size(); ++index) {
        const platform::LivingUnitAsset& row = rows[index];
        UnitMeshes[index] = Assets->findSkeletalMesh(platform::livingUnitMeshPath(row));
        for (int state = 0; state < platform::kLivingUnitStateCount; ++state) {
            const auto living = static_cast<LivingUnitState>(state);
            // States the row does not have keep a null clip, which FindSequence passes on as "no
            // such animation".
            if (row.has(living)) {
                UnitSequences[sequenceIndex(static_cast<std::uint8_t>(index), living)] =
                    Assets->findAnimationClip(platform::livingUnitClipPath(row, living));
            }
        }
    }
}

const platform::SkeletalMesh* UTavroUnitPresentationComponent::MeshOf(std::uint8_t assetIndex) const {
    return assetIndex < UnitMeshes.size() ? UnitMeshes[assetIndex].get() : nullptr;
}

std::shared_ptr<const platform::AnimationClip>
UTavroUnitPresentationComponent::FindSequence(std::uint8_t assetIndex, LivingUnitState state) const {
    const std::size_t index = sequenceIndex(assetIndex, state);
    return index < UnitSequences.size() ? UnitSequences[index] : nullptr;
}

bool UTavroUnitPresentationComponent::HasLivingVisuals(std::uint8_t assetIndex) const {
    if (MeshOf(assetIndex) == nullptr) {
        return false;
    }
    return FindSequence(assetIndex, LivingUnitState::Idle) != nullptr ||
           (isUnitKind(assetIndex) && IsNavalUnitKind(assetIndex) &&
            FindSequence(assetIndex, LivingUnitState::Walk) != nullptr);
}

// Returns the pool slot now set up for the entry, or -1 if it has no living visual or the owner is
// not in a world. The slot is not marked as taken here: the caller must store the index in Visuals
// before the next call, or the same mesh would be handed out twice.
std::int32_t UTavroUnitPresentationComponent::AcquireUnitMesh(const FTavroUnitEntry& entry) {
    if (!HasLivingVisuals(entry.AssetIndex)) {
        return -1;
    }
    platform::Actor* actor = owner();
    if (actor == nullptr || actor->world() == nullptr) {
        return -1;
    }
    // Occupancy is worked out afresh from Visuals. With three meshes and slots 0 and 2 held, the
    // search stops at 1; with all three held it reaches the end, giving index 3, which equals the
    // pool size and makes a new mesh.
    std::vector<bool> used(MeshPool.size(), false);
    for (const auto& [unitId, visual] : Visuals) {
        if (visual.PoolIndex >= 0 && static_cast<std::size_t>(visual.PoolIndex) < used.size()) {
            used[static_cast<std::size_t>(visual.PoolIndex)] = true;
        }
    }
    const auto free = std::find(used.begin(), used.end(), false);
    const std::size_t index = static_cast<std::size_t>(free - used.begin());
    if (index == MeshPool.size()) {
        auto& created =
            actor->createComponent<platform::SkeletalMeshComponent>("LivingUnit" + std::to_string(index));
        if (platform::SceneComponent* root = actor->rootComponent()) {
            created.attachTo(*root);
        }
        // The presentation updates each mesh's pose itself, once a frame.
        created.setTickEnabled(false);
        // Both vectors grow together because one index addresses the mesh and its materials.
        MeshPool.push_back(&created);
        PoolMaterials.emplace_back();
    }
    platform::SkeletalMeshComponent& mesh = *MeshPool[index];
    const std::shared_ptr<const platform::SkeletalMesh>& asset = UnitMeshes[entry.AssetIndex];
    mesh.setMesh(asset);
    mesh.makeAnimationInstance<UTavroUnitAnimInstance>();
    mesh.setVisibility(true, true);
    FPooledMaterials& materials = PoolMaterials[index];
    // A slot that last showed the same mesh keeps its material instances and only needs a new
    // colour. Another mesh may have other slots, so its instances are rebuilt.
    if (materials.Mesh != asset) {
        // Made fresh from the new mesh's own slots, not from the last unit's instances.
        materials.Mesh = asset;
        materials.Materials.clear();
        for (std::size_t slot = 0; slot < mesh.materialSlotCount(); ++slot) {
            mesh.setMaterial(slot, nullptr);
            materials.Materials.push_back(mesh.createDynamicMaterial(slot));
        }
    }
    // Also runs for reused materials, otherwise the unit would wear the colour of the slot's
    // previous holder. Slots for which no instance was made are left as they are.
    for (std::size_t slot = 0; slot < materials.Materials.size(); ++slot) {
        if (materials.Materials[slot]) {
            materials.Materials[slot]->setVector(kTeamColorParameter, entry.TeamColor);
            mesh.setMaterial(slot, materials.Materials[slot]);
        }
    }
    return static_cast<std::int32_t>(index);
}

// Hides the mesh and clears its animation, but the slot counts as free only once no visual names
// it. The -1 of a visual without a mesh ends at the first test, which must come before the cast to
// an unsigned index.
void UTavroUnitPresentationComponent::ReleaseUnitMesh(std::int32_t poolIndex) {
    if (poolIndex < 0 || static_cast<std::size_t>(poolIndex) >= MeshPool.size()) {
        return;
    }
    platform::SkeletalMeshComponent& mesh = *MeshPool[static_cast<std::size_t>(poolIndex)];
    mesh.setVisibility(false, true);
    if (auto* animation = dynamic_cast<UTavroUnitAnimInstance*>(mesh.animationInstance())) {
        animation->Clear();
    }
}

// The order matters: old animations are hurried first, events are applied while Visuals still
// holds the previous entries, and VisibilityBefore is replaced only after the events have been
// judged against it.
void UTavroUnitPresentationComponent::ApplyUnitSnapshot(const std::vector<FTavroUnitEntry>& entries,
                                                        const TileVisibilityMap& visibility,
                                                        const TileHeightMap& tileHeights,
                                                        const std::vector<PresentationEvent>* events,
                                                        const HexSet& aboardHexes) {
    if (events != nullptr && !events->empty()) {
        HurryQueuedAnimations();
    }
    LoadUnitAssets();
    VisibilityNow = visibility;
    TileHeights = tileHeights;
    AboardHexes = aboardHexes;

    // Holds pointers into the caller's entries, so it must not outlive this call.
    PresentEntries present;
    std::vector<FTavroUnitPlacement> placements;
    for (const FTavroUnitEntry& entry : entries) {
        const auto sight = VisibilityNow.find(hexOf(entry));
        // A skipped entry gets no placement, as if the unit were absent from the refresh. The
        // range test also protects the direct index into livingUnitAssets() below.
        if (entry.Id == 0 || entry.AssetIndex >= platform::kLivingUnitAssetCount ||
            sight == VisibilityNow.end() || sight->second != static_cast<std::uint8_t>(TileSight::InView)) {
            continue;
        }
        SetHealthDisplay(entry.Id, entry.Health, entry.MaximumHealth);
        const platform::SkeletalMesh* mesh = MeshOf(entry.AssetIndex);
        const platform::Transform fitted = FitUnitTransform(mesh, entry.Transform);
        const bool bNaval = isUnitKind(entry.AssetIndex) && IsNavalUnitKind(entry.AssetIndex);
        const bool bShip = platform::livingUnitAssets()[entry.AssetIndex].ship;
        FTavroUnitPlacement placement;
        placement.UnitId = entry.Id;
        placement.Transform = entry.Transform;
        placement.bNaval = bNaval ? 1 : 0;
        // Uses the fitted scale, so the depth matches the size drawn: a mesh 100 high at scale 2
        // sinks 1.15 * 2 * 100 = 230. Without a mesh there is no height to measure and the depth
        // is 0.
        placement.SinkDepth =
            bNaval && mesh != nullptr
                ? static_cast<float>(kSinkDepthPerHeight * fitted.scale.z * mesh->bounds().size().z)
                : 0.0f;
        // The catapult rolls, so its stride is one wheel circumference, pi times the scaled
        // diameter. Others on land use the scaled walking stride, and ships keep the placement's
        // default.
        if (entry.AssetIndex == platform::kCatapultAsset) {
            placement.Stride = static_cast<float>(fitted.scale.x * platform::kPi * platform::kWheelDiameter);
        } else if (!bShip) {
            placement.Stride = static_cast<float>(fitted.scale.x * platform::kWalkStride);
        }
        present[entry.Id] = {&entry, placement};
        placements.push_back(placement);
    }

    // Events go to the timeline before the placements, so moves and attacks are known when the
    // final standing places are synced.
    if (events != nullptr) {
        ApplyPresentationEvents(*events, present);
    }
    Timeline->SyncPlacements(placements);

    // The track decides, not the entry list: a unit gone from the refresh keeps its mesh as long
    // as the timeline still has something of it to play, such as its death.
    for (auto visual = Visuals.begin(); visual != Visuals.end();) {
        if (Timeline->FindTrack(visual->first) == nullptr) {
            ReleaseUnitMesh(visual->second.PoolIndex);
            visual = Visuals.erase(visual);
        } else {
            ++visual;
        }
    }

    for (const FTavroUnitPlacement& placement : placements) {
        const FTavroUnitEntry& entry = *present.at(placement.UnitId).Entry;
        const auto shown = Visuals.find(entry.Id);
        if (shown != Visuals.end()) {
            FTavroUnitVisual& visual = shown->second;
            // Compares the old entry with the new one, so it must run before the old one is
            // overwritten. A caravan underway to (4, 2) that is now in another phase at (4, 2) has
            // arrived; one that left the phase at (3, 2) has not.
            const bool bArrived =
                entry.AssetIndex == kSupplyCaravanAssetIndex &&
                visual.Entry.RoutePhase == kRoutePhaseUnderway && entry.RoutePhase != kRoutePhaseUnderway &&
                entry.HexQ == visual.Entry.RouteDestinationQ && entry.HexR == visual.Entry.RouteDestinationR;
            if (bArrived) {
                // Only a request: the caravan may still be walking on screen, so StepPresentation
                // starts the timer once its pose is idle.
                visual.bWorkPending = 1;
            }
            visual.Entry = entry;
            continue;
        }
        FTavroUnitVisual visual;
        visual.Entry = entry;
        // The visual is kept even when this yields -1; such a unit is tracked but has no mesh.
        visual.PoolIndex = AcquireUnitMesh(entry);
        // Shown and target yaw start equal, so a new unit does not begin with a turn.
        visual.DisplayedRotation = YawRotation(kUnitRestingYaw);
        visual.TargetYaw = kUnitRestingYaw;
        Visuals.emplace(entry.Id, std::move(visual));
    }

    SettleHealthDisplays();
    VisibilityBefore = visibility;
    // FrameStep is 0 here, so this places everything without any time passing.
    UpdateUnitVisuals();
}

void UTavroUnitPresentationComponent::ApplyPresentationEvents(const std::vector<PresentationEvent>& events,
                                                              const PresentEntries& present) {
    // Where each shown unit stood at the last refresh, since Visuals has not yet taken the new
    // entries. The handlers get it by mutable reference and share it across the whole batch.
    RecordedHexes recorded;
    for (const auto& [unitId, visual] : Visuals) {
        recorded[unitId] = hexOf(visual.Entry);
    }
    // Collected in a pass of its own because a unit's move can come before the attack that
    // destroys it, and ApplyMoveEvent needs to know the outcome already.
    std::unordered_set<std::uint64_t> dying;
    for (const PresentationEvent& event : events) {
        const auto* attack = std::get_if<presentation_v9::PresentationAttackResolved>(&event);
        if (attack == nullptr) {
            continue;
        }
        const auto inView = [&](const TileVisibilityMap& map) {
            const auto sight = map.find(attack->targetHex);
            return sight != map.end() && sight->second == static_cast<std::uint8_t>(TileSight::InView);
        };
        // A fight counts if its target hex was in view before the refresh or is now, so losing
        // sight of the hex in the same refresh does not hide the death.
        if (!inView(VisibilityBefore) && !inView(VisibilityNow)) {
            continue;
        }
        if (attack->attackerDestroyed != 0) {
            dying.insert(attack->attackerUnit);
        }
        if (attack->targetDestroyed != 0) {
            dying.insert(attack->targetUnit);
        }
    }
    // Keeps the order of the events. Explorers and units differ only in field names and share one
    // handler; other event types are passed over.
    for (const PresentationEvent& event : events) {
        if (const auto* party = std::get_if<presentation_v9::PresentationExplorerMoved>(&event)) {
            ApplyMoveEvent(party->sequence, party->explorer, party->from, party->to, party->path, present,
                           dying, recorded);
        } else if (const auto* unit = std::get_if<presentation_v9::PresentationUnitMoved>(&event)) {
            ApplyMoveEvent(unit->sequence, unit->unit, unit->from, unit->to, unit->path, present, dying,
                           recorded);
        } else if (const auto* attack = std::get_if<presentation_v9::PresentationAttackResolved>(&event)) {
            ApplyAttackEvent(*attack, present, recorded);
        }
    }
}

void UTavroUnitPresentationComponent::TickUnitPresentation(double deltaSeconds) {
    if (!std::isfinite(deltaSeconds) || deltaSeconds < 0.0) {
        return;
    }
    StepPresentation(CurrentUnitAnimationRate() * deltaSeconds);
}

void UTavroUnitPresentationComponent::HurryQueuedAnimations() {
    // With 6.0 seconds queued the excess is 3.5, played in a single step, which leaves 2.5. With
    // 1.8 queued it is negative and nothing is skipped.
    const double excess = Timeline->GetSecondsQueuedAhead() - kMostSecondsQueuedBehind;
    if (excess <= 0.0) {
        return;
    }
    // PlayUnitCue drops cues while this is set, so it must be cleared again right after the step
    // or the map would stay silent.
    bCuesMuted = true;
    StepPresentation(excess);
    bCuesMuted = false;
}

// Takes presentation time, already scaled by the rate. Poses for the work timers are sampled
// before the timeline advances, and finished deaths are removed before UpdateUnitVisuals places
// what is left.
void UTavroUnitPresentationComponent::StepPresentation(double step) {
    for (auto& [unitId, visual] : Visuals) {
        const FTavroUnitPose pose = Timeline->SamplePose(unitId);
        // Arrival work waits until the unit has a valid pose with no state or the idle one, so it
        // does not start in the middle of a walk.
        if (visual.bWorkPending != 0 && pose.bValid != 0 &&
            (pose.State.empty() || pose.State == kUnitStateIdle)) {
            visual.bWorkPending = 0;
            visual.WorkTimer = 0.0f;
        }
        // A negative timer means not running. One started just above takes this step at once, and
        // one at 1.5 with a step of 0.2 passes 1.6 and goes back to -1.
        if (visual.WorkTimer >= 0.0f) {
            visual.WorkTimer += static_cast<float>(step);
            if (visual.WorkTimer >= kCaravanWorkSeconds) {
                visual.WorkTimer = -1.0f;
            }
        }
    }
    // Nonzero only while this method runs; it is put back to 0 at the end so that a refresh
    // between frames does not count the step again.
    FrameStep = static_cast<float>(step);
    PresentationTime += step;
    Timeline->Advance(step);
    for (auto& [unitId, visual] : Visuals) {
        if (visual.DeployTimer < 0.0f) {
            continue;
        }
        visual.DeployTimer += static_cast<float>(step);
        const auto deploy = FindSequence(visual.Entry.AssetIndex, LivingUnitState::Deploy);
        // Without a deploy clip the timer ends at its first step, so IsAnimating does not wait for
        // something that cannot play.
        if (!deploy || deploy->playLength() <= visual.DeployTimer) {
            visual.DeployTimer = -1.0f;
        }
    }
    for (std::uint64_t unitId : Timeline->TakeFinishedDeaths()) {
        const auto visual = Visuals.find(unitId);
        if (visual != Visuals.end()) {
            ReleaseUnitMesh(visual->second.PoolIndex);
            Visuals.erase(visual);
        }
        // Done even when the unit has no visual, so no health display outlives its unit's death.
        HealthDisplays.erase(unitId);
    }
    UpdateUnitVisuals();
    FrameStep = 0.0f;
}

// Everything keyed by unit or event id goes, so ids of the next campaign cannot meet leftovers of
// this one.
void UTavroUnitPresentationComponent::ResetPresentation() {
    Timeline = std::make_shared<FTavroUnitTimeline>();
    Visuals.clear();
    Markers.clear();
    ImpactLabels.clear();
    HealthDisplays.clear();
    PendingHealthChanges.clear();
    VisibilityBefore.clear();
    VisibilityNow.clear();
    TileHeights.clear();
    AboardHexes.clear();
    ImpactCues.clear();
    AnnouncedAttacks.clear();
    bHealthChanged = 0;
    // Visuals is already empty, so every slot is free; this pass hides the meshes themselves, and
    // releasing an idle one again does no harm.
    for (std::size_t index = 0; index < MeshPool.size(); ++index) {
        ReleaseUnitMesh(static_cast<std::int32_t>(index));
    }
    for (platform::InstancedMeshComponent* piece :
         {StoneProjectiles, ShaftProjectiles, HeadProjectiles, FletchingProjectiles, ImpactFlashes}) {
        // These components stay null until EnsureCombatVisuals has created them, and a reset may
        // come earlier.
        if (piece != nullptr) {
            piece->clearInstances();
        }
    }
    if (ImpactLabel != nullptr) {
        ImpactLabel->setVisibility(false);
    }
}

// Pending work counts too, because it becomes a running timer only in a later step.
bool UTavroUnitPresentationComponent::IsAnimating() const {
    return Timeline->HasActivity() || std::any_of(Visuals.begin(), Visuals.end(), [](const auto& entry) {
               const FTavroUnitVisual& visual = entry.second;
               return visual.DeployTimer >= 0.0f || visual.WorkTimer >= 0.0f || visual.bWorkPending != 0;
           });
}

FTavroUnitPose UTavroUnitPresentationComponent::GetUnitPose(std::uint64_t unitId) const {
    return Timeline->SamplePose(unitId);
}

std::optional<platform::Vector3>
UTavroUnitPresentationComponent::FindAnimatedUnitLocation(std::uint64_t unitId) const {
    const FTavroUnitPose pose = GetUnitPose(unitId);
    return pose.bValid != 0 ? std::optional<platform::Vector3>(pose.Transform.location) : std::nullopt;
}

// Answers for asset index 0 only. It uses the animated location rather than the entry's hex,
// because the entry already names the end of the move while the party is still crossing.
bool UTavroUnitPresentationComponent::IsUnitAboard(std::uint64_t unitId) const {
    const FTavroUnitVisual* visual = FindVisual(unitId);
    if (visual == nullptr || visual->Entry.AssetIndex != 0) {
        return false;
    }
    const FTavroUnitPose pose = GetUnitPose(unitId);
    if (pose.bValid == 0) {
        return false;
    }
    const platform::Vector3& at = pose.Transform.location;
    return AboardHexes.contains(WorldToHex(at.x, at.y, static_cast<float>(kMapHexSize)));
}

// Walk and move states both count as marching. The cue name is copied into a string of its own, so
// the result does not depend on the storage behind the view.
std::vector<FTavroMarchingUnit> UTavroUnitPresentationComponent::ListMarchingUnits() const {
    std::vector<FTavroMarchingUnit> marching;
    for (const auto& [unitId, visual] : Visuals) {
        const std::optional<std::string_view> cue = MarchCueForUnitKind(visual.Entry.AssetIndex);
        if (!cue) {
            continue;
        }
        const FTavroUnitPose pose = GetUnitPose(unitId);
        if (pose.bValid != 0 && (pose.State == kUnitStateWalk || pose.State == kUnitStateMove)) {
            marching.push_back({unitId, std::string(*cue), pose.Transform.location});
        }
    }
    return marching;
}

void UTavroUnitPresentationComponent::PlayUnitCue(std::string_view cueName, std::uint64_t id,
                                                  const platform::Vector3& position) const {
    // A cue that comes while muted is dropped, not saved for later.
    if (cueName.empty() || !CuePlayer || bCuesMuted) {
        return;
    }
    CuePlayer(PickNameVariant(cueName, CombatCueVariantCount(cueName), id), position);
}

const FTavroUnitVisual* UTavroUnitPresentationComponent::FindVisual(std::uint64_t entityId) const {
    const auto visual = Visuals.find(entityId);
    return visual != Visuals.end() ? &visual->second : nullptr;
}

// Null both for an unknown unit and for one that is shown without a pooled mesh.
platform::SkeletalMeshComponent* UTavroUnitPresentationComponent::FindUnitMesh(std::uint64_t unitId) const {
    const FTavroUnitVisual* visual = FindVisual(unitId);
    if (visual == nullptr || visual->PoolIndex < 0 ||
        static_cast<std::size_t>(visual->PoolIndex) >= MeshPool.size()) {
        return nullptr;
    }
    return MeshPool[static_cast<std::size_t>(visual->PoolIndex)];
}

platform::Vector3 UTavroUnitPresentationComponent::GetStandingPoint(HexCoord hex,
                                                                    std::uint8_t unitKind) const {
    const MapPlaneVector centre = HexCentreOnPlane(hex);
    // Ships sit 4 units lower than the rest: on a tile at height 100 they stand at 114, others at
    // 118. Index 0 is no unit kind and gets the higher value.
    const double rise = isUnitKind(unitKind) && IsNavalUnitKind(unitKind) ? 14.0 : 18.0;
    return {centre.x, centre.y, HeightAt(TileHeights, hex) + rise};
}

// The two maps differ only while ApplyUnitSnapshot is running; once it has copied the new
// visibility into VisibilityBefore, both tests give the same answer.
bool UTavroUnitPresentationComponent::IsHexVisible(HexCoord hex) const {
    const auto inView = [hex](const TileVisibilityMap& map) {
        const auto sight = map.find(hex);
        return sight != map.end() && sight->second == static_cast<std::uint8_t>(TileSight::InView);
    };
    return inView(VisibilityNow) || inView(VisibilityBefore);
}

} // namespace tavro::saga
