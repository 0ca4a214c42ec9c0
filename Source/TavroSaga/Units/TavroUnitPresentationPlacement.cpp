// Placing the living units each frame: turning, animating and fitting their meshes, moving the markers
// that follow them, and keeping each shown health one blow behind the campaign.
#include "TavroSaga/Units/TavroUnitPresentationComponent.h"

#include "TavroSaga/Audio/TavroSoundCueCatalog.h"
#include "TavroSaga/Geometry/HexLayout.h"
#include "TavroSaga/Units/TavroUnitMeshFit.h"
#include "TavroSaga/Units/TavroUnitMotionMath.h"

#include "Platform/Animation/SkeletalMesh.h"
#include "Platform/Animation/SkeletalMeshComponent.h"
#include "Platform/Scene/InstancedMeshComponent.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tavro::saga {
namespace {

// This caps the turn per frame: a frame of 0.02 seconds allows at most 10.8 degrees.
constexpr double kTurnDegreesPerSecond = 540.0;
constexpr double kFacingTolerance = 0.0001;
// A boat rides 14 above its tile, bobbing 0.8 either way.
constexpr double kBoatRide = 14.0;
constexpr double kBoatBob = 0.8;
constexpr double kBoatBobPerSecond = 1.8;
constexpr double kHiddenScale = 0.0001;
// How far a marker keeps clear above the unit's highest bone.
constexpr double kMeshTopClearance = 12.0;
// The shown fraction of an emptied bar: it vanishes.
constexpr double kEmptiedBarFraction = 1e-8;
// The bar mesh is 100 units long, so half of it is 50 per unit of scale.
constexpr double kBarHalfLengthPerScale = 50.0;

} // namespace

// The order matters. Impacts come first because settling reads the counts and the flag they leave
// behind, and meshes are placed before markers because FollowUnit reads the displayed rotation and
// the bone positions.
void UTavroUnitPresentationComponent::UpdateUnitVisuals() {
    ProcessImpacts();
    SettleHealthDisplays();
    for (auto& [unitId, visual] : Visuals) {
        PlaceUnitVisual(unitId, visual);
    }
    for (FTavroUnitMarker& marker : Markers) {
        FollowUnit(marker);
    }
    UpdateCombatFeedback();
    if (!Timeline->HasActivity()) {
        ImpactLabels.clear();
    }
}

// Runs in two passes. The first handles impacts crossed since the last call, with their handler,
// sound and bookkeeping. The second applies the queued health, also for attacks whose flash is
// still being sampled.
void UTavroUnitPresentationComponent::ProcessImpacts() {
    bHealthChanged = 0;
    std::vector<std::uint64_t> landed = Timeline->TakeCrossedImpacts();
    for (std::uint64_t attackId : landed) {
        if (AttackImpactHandler) {
            AttackImpactHandler(attackId);
        }
        const auto cue = ImpactCues.find(attackId);
        if (cue != ImpactCues.end()) {
            const FTavroImpactCue& impact = cue->second;
            PlayUnitCue(ImpactCueForAttack(impact.AttackerKind, impact.bRanged != 0,
                                           static_cast<std::uint8_t>(impact.ProjectileKind)),
                        attackId, impact.ImpactPoint);
            ImpactCues.erase(cue);
        }
        AnnouncedAttacks.erase(attackId);
    }
    // An impact the clock stepped over still lands while its flash runs.
    for (const FTavroImpactSample& sample : Timeline->SampleImpacts()) {
        if (std::find(landed.begin(), landed.end(), sample.AttackId) == landed.end()) {
            landed.push_back(sample.AttackId);
        }
    }
    for (std::uint64_t attackId : landed) {
        const auto pending = PendingHealthChanges.find(attackId);
        if (pending == PendingHealthChanges.end()) {
            continue;
        }
        // The changes are moved out before the entry is erased, since erasing destroys the vector.
        // With the entry gone, an attack sampled again on later frames finds nothing and can't
        // count down twice.
        const std::vector<FTavroPendingHealth> changes = std::move(pending->second);
        PendingHealthChanges.erase(pending);
        for (const FTavroPendingHealth& change : changes) {
            const auto display = HealthDisplays.find(change.UnitId);
            if (display == HealthDisplays.end()) {
                continue;
            }
            FTavroHealthDisplay& shown = display->second;
            shown.ShownHealth = change.Health;
            // With two blows queued, the first shows its own health and leaves a count of 1. The
            // last one sets the count to 0 and marks the record as settled by impact, which stops
            // SettleHealthDisplays from replacing the blow's value with the target while the fight
            // goes on.
            if (shown.PendingImpacts >= 2) {
                --shown.PendingImpacts;
            } else {
                shown.PendingImpacts = 0;
                shown.bSettledByImpact = 1;
            }
            bHealthChanged = 1;
        }
    }
}

void UTavroUnitPresentationComponent::SettleHealthDisplays() {
    // Once the timeline is quiet, leftover changes can no longer land, so they are dropped and the
    // bars are released to their targets. A frame that has just changed a bar skips this, so the
    // blow's value is shown for at least that frame.
    if (!Timeline->HasActivity() && bHealthChanged == 0) {
        PendingHealthChanges.clear();
        for (auto& [unitId, display] : HealthDisplays) {
            display.PendingImpacts = 0;
            display.bSettledByImpact = 0;
        }
    }
    for (auto display = HealthDisplays.begin(); display != HealthDisplays.end();) {
        FTavroHealthDisplay& shown = display->second;
        // A record waiting for a blow, or just settled by one, keeps its shown health. The others
        // jump to the target.
        if (shown.PendingImpacts == 0 && shown.bSettledByImpact == 0) {
            shown.ShownHealth = shown.TargetHealth;
        }
        // A record stays while a marker refresh has seen it, a visual exists or a blow is pending.
        // Erasing returns the next iterator, which is why the loop advances by hand.
        if (shown.bSeen != 0 || Visuals.contains(display->first) || shown.PendingImpacts > 0) {
            ++display;
        } else {
            display = HealthDisplays.erase(display);
        }
    }
}

void UTavroUnitPresentationComponent::PlaceUnitVisual(std::uint64_t unitId, FTavroUnitVisual& visual) {
    const FTavroUnitPose pose = Timeline->SamplePose(unitId);
    if (pose.bValid == 0) {
        return;
    }
    const platform::Vector3& facing = pose.Facing;
    // Idle poses carry a fixed default facing and dying ones may carry none. Ignoring both keeps
    // the unit turned the way it last moved or fought.
    if (!pose.State.empty() && pose.State != kUnitStateIdle &&
        (std::abs(facing.x) > kFacingTolerance || std::abs(facing.y) > kFacingTolerance)) {
        visual.TargetYaw = static_cast<float>(platform::radiansToDegrees(std::atan2(facing.y, facing.x)));
    }
    const double shownYaw = visual.DisplayedRotation.toOrientation().yaw;
    const double mostTurn = kTurnDegreesPerSecond * FrameStep;
    // The difference is wrapped before it is clamped, so a turn from 170 to -170 degrees goes 20
    // degrees across the seam instead of 340 the long way round.
    const double turn = std::clamp(platform::wrapDegrees(visual.TargetYaw - shownYaw), -mostTurn, mostTurn);
    visual.DisplayedRotation = YawRotation(shownYaw + turn);

    // A visual without a pooled mesh stops here, but its rotation has already advanced, and a boat
    // marker can still read it.
    if (visual.PoolIndex < 0 || static_cast<std::size_t>(visual.PoolIndex) >= MeshPool.size()) {
        return;
    }
    platform::SkeletalMeshComponent& mesh = *MeshPool[static_cast<std::size_t>(visual.PoolIndex)];
    mesh.setVisibility(!IsUnitAboard(unitId), true);
    AnimateUnitVisual(unitId, visual, pose, mesh);
    platform::Transform placed = pose.Transform;
    placed.rotation = visual.DisplayedRotation;
    mesh.setWorldPlacement(FitUnitTransform(mesh.mesh().get(), placed));
}

// Builds the placement afresh from BaseTransform each frame, so offsets, scaling and hiding never
// add up from one frame to the next. The steps run in order: bar length, unit offset, boat
// handling, then clearance above the mesh.
void UTavroUnitPresentationComponent::FollowUnit(FTavroUnitMarker& marker) {
    if (marker.Component == nullptr || marker.InstanceIndex < 0 ||
        static_cast<std::size_t>(marker.InstanceIndex) >= marker.Component->instanceCount()) {
        return;
    }
    platform::Transform placed = marker.BaseTransform;
    const FTavroUnitPose pose = Timeline->SamplePose(marker.UnitId);
    // The marker moves by as much as the unit has left the position it was attached at, and stays
    // put when the timeline has no pose for it.
    const platform::Vector3 offset =
        pose.bValid != 0 ? pose.Transform.location - marker.BasePosition : platform::Vector3{};
    if (marker.bHealthBar != 0) {
        if (const FTavroHealthDisplay* display = FindHealthDisplay(marker.UnitId)) {
            const double whole =
                display->MaximumHealth < 1
                    ? 0.0
                    : Clamp01(static_cast<double>(display->ShownHealth) / display->MaximumHealth);
            // A living unit keeps at least the minimum sliver, while zero health shrinks the bar
            // to almost nothing. With 10 of 40 health, a minimum of 0.1 and a full length of 2,
            // the scale is 0.5 and the centre sits 25 units from the bar's start.
            const double shown = display->ShownHealth < 1
                                     ? kEmptiedBarFraction
                                     : std::max(static_cast<double>(marker.MinimumShownFraction), whole);
            const double length = shown * marker.BarLength;
            placed.scale.x = length;
            placed.location = marker.BarStart + marker.BarDirection * (length * kBarHalfLengthPerScale);
        }
    }
    placed.location += offset;

    const FTavroUnitVisual* visual = FindVisual(marker.UnitId);
    // Mode 2 marks a boat, shown only while its unit is aboard. Mode 1 marks something shown only
    // while the unit is not aboard. Other modes ignore boarding.
    if (marker.AboardMode == 1 || marker.AboardMode == 2) {
        const bool aboard = IsUnitAboard(marker.UnitId);
        if (marker.AboardMode == 2) {
            if (visual != nullptr) {
                placed.rotation = visual->DisplayedRotation;
            }
            // The tile is looked up after the offset is applied, so the boat takes the height of
            // the hex it is passing over. The unit id shifts the sine, which keeps neighbouring
            // boats from bobbing in step.
            const HexCoord under =
                WorldToHex(placed.location.x, placed.location.y, static_cast<float>(kMapHexSize));
            placed.location.z = HeightAt(TileHeights, under) + kBoatRide +
                                kBoatBob * std::sin(static_cast<double>(marker.UnitId) +
                                                    PresentationTime * kBoatBobPerSecond);
        }
        if ((marker.AboardMode == 2 && !aboard) || (marker.AboardMode == 1 && aboard)) {
            // Hiding by scale keeps the instance in place, so the stored index stays usable when
            // the marker has to reappear.
            placed.scale = {kHiddenScale, kHiddenScale, kHiddenScale};
        }
    }

    if (marker.bFollowMeshTop != 0) {
        if (platform::SkeletalMeshComponent* mesh = FindUnitMesh(marker.UnitId)) {
            // This is the marker's own Y axis, and the marker is pushed against it. The loop finds
            // how far the outermost bone reaches in that opposite direction, measured from the
            // marker.
            const platform::Vector3 up = placed.rotation.rotate({0.0, 1.0, 0.0});
            const platform::Transform meshPlace = mesh->worldPlacement();
            double highest = -std::numeric_limits<double>::infinity();
            for (const platform::Transform& bone : mesh->componentPose()) {
                const platform::Vector3 at = meshPlace.transformPoint(bone.location);
                highest = std::max(highest, (placed.location - at).dot(up));
            }
            if (!mesh->componentPose().empty()) {
                // Clamping at zero means a marker already clear of the mesh is left alone, never
                // pulled closer.
                const double clearance = std::max(highest + kMeshTopClearance, 0.0);
                // When the axis points clearly downwards, the marker rises straight up instead, by
                // enough to gain the same distance along the axis: a clearance of 30 with up.z at
                // -0.5 lifts it 60 units. The -0.1 limit keeps that division from blowing up.
                placed.location +=
                    up.z >= -0.1 ? up * -clearance : platform::Vector3{0.0, 0.0, -clearance / up.z};
            }
        }
    }
    marker.Component->updateInstanceTransform(static_cast<std::size_t>(marker.InstanceIndex), placed,
                                              platform::InstanceSpace::World);
}

} // namespace tavro::saga
