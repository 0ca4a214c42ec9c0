// Moves and attacks of the campaign's events as tracks of the timeline, and what a fight shows: shots in
// flight, the flash of an impact and the loss it floats above the target.
#include "TavroSaga/Units/TavroUnitPresentationComponent.h"

#include "TavroSaga/Audio/TavroSoundCueCatalog.h"
#include "TavroSaga/Geometry/HexLayout.h"
#include "TavroSaga/Interface/TavroUiTheme.h"
#include "TavroSaga/Units/TavroAttackProfile.h"
#include "TavroSaga/Units/TavroUnitMeshFit.h"
#include "TavroSaga/Units/TavroUnitMotionMath.h"
#include "TavroSaga/Units/TavroVolleyLaunchPoints.h"

#include "Platform/Animation/SkeletalMesh.h"
#include "Platform/Scene/InstancedMeshComponent.h"
#include "Platform/Scene/Material.h"
#include "Platform/Scene/TextComponent.h"
#include "Platform/World/Actor.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace tavro::saga {
namespace {

using platform::LivingUnitState;
using platform::Vector3;

// The target point stands this high above its tile: 18 to the unit's feet and 72 to its chest; a ship's
// deck is lower.
constexpr double kLandStandRise = 18.0;
constexpr double kLandChestRise = 72.0;
constexpr double kNavalStandRise = 14.0;
constexpr double kNavalChestRise = 35.0;
constexpr double kNavalLaunchRise = 48.0;
// Multiplied by the attacker's Z scale, so a unit at half scale launches from 52 above its
// location.
constexpr double kLandLaunchRisePerScale = 104.0;
constexpr double kLateralSpread = 44.0;
constexpr double kNavalLateralSpread = 22.0;
// Stands in for the target's hull when the rammed target is not a ship or has no mesh.
constexpr double kRamTargetRadius = 30.0;
constexpr double kShortestLunge = 12.0;
constexpr double kLabelRise = 65.0;
constexpr double kFlashStart = 12.0;
constexpr double kFlashGrowth = 35.0;
constexpr double kFlashHeight = 2.0;
constexpr double kStoneScale = 0.14;
constexpr double kSlingStoneScale = 0.07;
// A bar of X scale s reaches 50 * s to each side of its middle; UpdateCombatFeedback uses this to
// find the middle of the full bar.
constexpr double kBarHalfLengthPerScale = 50.0;
constexpr platform::Orientation kLabelRotation{58.0, 145.0, 0.0};
constexpr platform::ByteColor kLabelColour{255, 220, 145, 255};
constexpr double kLabelWorldSize = 24.0;

// A shot's jitter from the attack id and a salt: always the same for the same attack.
std::uint64_t jitterValue(std::uint64_t attackId, std::uint64_t salt) {
    std::uint64_t h = attackId * 0x9E3779B97F4A7C15ull + salt * 0xBF58476D1CE4E5B9ull;
    h ^= h >> 29;
    // The result lies in 0 to 2000, which ApplyAttackEvent scales to a range centred on zero: 1000
    // gives no shift.
    return h % 2001;
}

// The rotation turning one unit axis onto a direction.
platform::Quaternion rotationOnto(const Vector3& axis, const Vector3& direction) {
    const Vector3 to = NormalizedOrZero(direction);
    // Without a direction there is nothing to turn to, so the result is the default rotation.
    if (to.lengthSquared() == 0.0) {
        return {};
    }
    // Rounding can carry the product of two unit vectors just past 1, where acos would return NaN.
    const double cosine = std::clamp(axis.dot(to), -1.0, 1.0);
    Vector3 pivot = axis.cross(to);
    // A vanishing cross product means the two are parallel or opposite, and only the sign of the
    // cosine tells which.
    if (pivot.lengthSquared() < 1e-12) {
        if (cosine > 0.0) {
            return {};
        }
        // Opposite: any axis square to it will do.
        pivot = std::abs(axis.x) < 0.9 ? axis.cross({1.0, 0.0, 0.0}) : axis.cross({0.0, 1.0, 0.0});
    }
    return platform::Quaternion::fromAxisAngle(pivot, std::acos(cosine));
}

struct FProjectilePart {
    double Length = 0.0;
    double Thickness = 0.0;
};

// Overall is head plus shaft, for an arrow 7 + 64 = 71. The fletching is not added because it lies
// over the end of the shaft.
struct FProjectileShape {
    FProjectilePart Head;
    FProjectilePart Shaft;
    FProjectilePart Fletching;
    double Overall = 0.0;
};

FProjectileShape shapeOf(ETavroProjectileKind kind) {
    switch (kind) {
    case ETavroProjectileKind::Javelin:
        return {{12.0, 2.6}, {118.0, 1.5}, {0.0, 0.0}, 130.0};
    case ETavroProjectileKind::SiegeBolt:
        return {{13.0, 4.2}, {95.0, 2.4}, {16.0, 3.8}, 108.0};
    default:
        // Covers arrows and any kind without a case of its own; DrawProjectile handles both kinds
        // of stone before it asks for a shape.
        return {{7.0, 2.2}, {64.0, 1.2}, {12.0, 2.0}, 71.0};
    }
}

// Caps at the largest signed value, so a huge count cannot turn negative in the conversion.
std::int32_t healthOf(std::uint32_t value) {
    return static_cast<std::int32_t>(
        std::min<std::uint32_t>(value, std::numeric_limits<std::int32_t>::max()));
}

} // namespace

// Turns one move event into a timeline request. The mover's hex is recorded only if the timeline
// takes the move, and ApplyAttackEvent later reads that record, so events have to be applied in
// their campaign order.
void UTavroUnitPresentationComponent::ApplyMoveEvent(std::uint64_t eventId, std::uint64_t moverId,
                                                     HexCoord start, HexCoord destination,
                                                     const MovePath& path, const PresentEntries& present,
                                                     const std::unordered_set<std::uint64_t>& dying,
                                                     RecordedHexes& recorded) {
    const FTavroUnitVisual* visual = FindVisual(moverId);
    const auto placed = present.find(moverId);
    const FPresentEntry* placement = placed != present.end() ? &placed->second : nullptr;
    // A unit that is no longer present still shows its last move if it is dying, has a visual and
    // ends on a visible hex.
    const bool bShown =
        placement != nullptr || (visual != nullptr && dying.contains(moverId) && IsHexVisible(destination));
    // The present entry is preferred to the visual's own one; with neither, the kind is 0, which
    // the naval test below rejects.
    const std::uint8_t kind = placement != nullptr ? placement->Entry->AssetIndex
                              : visual != nullptr  ? visual->Entry.AssetIndex
                                                   : 0;

    FTavroMoveRequest request;
    request.EventId = eventId;
    request.MoverId = moverId;
    request.bNaval = kind >= 1 && kind <= 10 && IsNavalUnitKind(kind) ? 1 : 0;
    request.bAnimatedTravel = TavroUiTheme::IsAnimatedTravel() ? 1 : 0;
    request.FinalTransform = placement != nullptr ? placement->Placement.Transform
                             : visual != nullptr  ? visual->Entry.Transform
                                                  : platform::Transform::identity();
    // The present entry may lie on another hex than this event's destination, for example when the
    // unit moves again afterwards. Rotation and scale are kept, but the location is taken from the
    // destination, so this move ends where the event says.
    if (placement == nullptr || HexCoord{placement->Entry->HexQ, placement->Entry->HexR} != destination) {
        request.FinalTransform.location = GetStandingPoint(destination, kind);
    }
    request.bMoverHasVisual = visual != nullptr ? 1 : 0;
    request.bShown = bShown ? 1 : 0;
    if (visual != nullptr && bShown) {
        // The path is read as the steps after the start, so the start is added here as the first
        // point, with a cost of 1.
        request.Points.push_back({GetStandingPoint(start, kind), 1});
        // The player's own units count as visible all the way. For others, a single hidden hex,
        // the start included, makes the whole path not visible.
        bool bWholePathVisible = visual->Entry.bBelongsToPlayer != 0 || IsHexVisible(start);
        for (const auto& step : path) {
            request.Points.push_back({GetStandingPoint(step.hex, kind), step.stepCost});
            bWholePathVisible =
                bWholePathVisible && (visual->Entry.bBelongsToPlayer != 0 || IsHexVisible(step.hex));
        }
        request.bWholePathVisible = bWholePathVisible ? 1 : 0;
    }
    if (Timeline->QueueMove(request)) {
        recorded[moverId] = destination;
    }
}

// Fills an attack track from the event, the visuals and the attacker's current pose, then queues
// it. What the impact will show is stored under the event's sequence, the same number the track
// carries as AttackId, which is how UpdateCombatFeedback finds the label again.
void UTavroUnitPresentationComponent::ApplyAttackEvent(
    const presentation_v9::PresentationAttackResolved& event, const PresentEntries& present,
    RecordedHexes& recorded) {
    const FTavroUnitVisual* attacker = FindVisual(event.attackerUnit);
    // An id of 0 means that no unit was hit; the target may then be a settlement.
    const FTavroUnitVisual* target = event.targetUnit != 0 ? FindVisual(event.targetUnit) : nullptr;
    const bool bTargetVisible = IsHexVisible(event.targetHex);
    const bool bNavalTarget = target != nullptr && target->Entry.AssetIndex >= 1 &&
                              target->Entry.AssetIndex <= 10 && IsNavalUnitKind(target->Entry.AssetIndex);

    FTavroAttackTrack request;
    request.AttackId = event.sequence;
    request.AttackerId = event.attackerUnit;
    request.TargetUnitId = event.targetUnit;
    request.bAttackerDies = event.attackerDestroyed != 0 ? 1 : 0;
    request.bTargetDies = event.targetDestroyed != 0 ? 1 : 0;
    request.bTargetHexVisible = bTargetVisible ? 1 : 0;
    // The visibility of the target hex decides for both sides, so an attacker in plain view does
    // not animate against a hidden hex.
    request.bAttackerAnimates = bTargetVisible && attacker != nullptr ? 1 : 0;
    request.bTargetAnimates = bTargetVisible && target != nullptr ? 1 : 0;
    const MapPlaneVector centre = HexCentreOnPlane(event.targetHex);
    // Land targets are hit 18 + 72 = 90 above the tile, ships 14 + 35 = 49.
    request.TargetPoint = {centre.x, centre.y,
                           HeightAt(TileHeights, event.targetHex) + (bNavalTarget
                                                                         ? kNavalStandRise + kNavalChestRise
                                                                         : kLandStandRise + kLandChestRise)};

    const std::uint8_t kind = attacker != nullptr ? attacker->Entry.AssetIndex : 0;
    if (attacker != nullptr) {
        const bool bNavalAttacker = IsNavalUnitKind(kind);
        const FTavroUnitPose pose = Timeline->SamplePose(event.attackerUnit);
        // The sampled pose is where the timeline has the unit at this moment; the entry's
        // transform serves when there is no valid pose.
        const platform::Transform stands = pose.bValid != 0 ? pose.Transform : attacker->Entry.Transform;
        request.LaunchPoint = stands.location;
        // A fallback height. Ranged units whose attack clip yields launch points replace it below.
        request.LaunchPoint.z +=
            bNavalAttacker ? kNavalLaunchRise : kLandLaunchRisePerScale * attacker->Entry.Transform.scale.z;
        request.bRanged = IsRangedUnitKind(kind) ? 1 : 0;
        const FTavroAttackProfile profile = AttackProfileForKind(kind);
        request.ProjectileKind = profile.ProjectileKind;
        request.ReleasePhase = profile.ReleasePhase;
        request.WindUp = profile.WindUp;
        request.Recovery = profile.Recovery;

        const Vector3 toward = HorizontalDirection(stands.location, request.TargetPoint);
        platform::Transform facing = stands;
        // With the target directly above or below there is no heading on the map, so the unit
        // keeps its rotation.
        if (std::abs(toward.x) > 1e-4 || std::abs(toward.y) > 1e-4 || std::abs(toward.z) > 1e-4) {
            facing.rotation = YawRotation(platform::radiansToDegrees(std::atan2(toward.y, toward.x)));
        }
        const platform::SkeletalMesh* mesh = MeshOf(kind);
        // Launch points and hull length are measured on the model, so they need the transform
        // after fitting; the unfitted scale would put them off an oversized model.
        const platform::Transform world = FitUnitTransform(mesh, facing);

        if (request.bRanged != 0) {
            const auto clip = FindSequence(kind, LivingUnitState::Attack);
            const std::vector<Vector3> points = GetVolleyLaunchPoints(clip.get(), profile);
            if (!points.empty()) {
                const Vector3 base = world.transformPoint(points[0]);
                request.LaunchPoint = base;
                // A single launch point needs no offsets, as LaunchPoint alone describes the shot.
                if (points.size() >= 2) {
                    // The heading turned a quarter turn on the map plane, used to measure how far
                    // to the side each launch point lies.
                    const Vector3 across{-toward.y, toward.x, 0.0};
                    const double spread = bNavalTarget ? kNavalLateralSpread : kLateralSpread;
                    for (std::size_t i = 0; i < points.size(); ++i) {
                        const Vector3 from = world.transformPoint(points[i]);
                        // Keeps a shot on its shooter's side without straying far from the target:
                        // a launch point 60 to the side aims 44 to the side, or 22 against a ship.
                        const double lateral =
                            std::clamp((from - world.location).dot(across), -spread, spread);
                        // Three salts per shot, 1 to 3 for the first and 4 to 6 for the second,
                        // keep the jitters apart. They span 8 either way sideways and in height,
                        // and 12 either way along the line of fire.
                        const double a = jitterValue(event.sequence, 3 * i + 1) * 0.008 - 8.0;
                        const double b = jitterValue(event.sequence, 3 * i + 2) * 0.012 - 12.0;
                        const double c = jitterValue(event.sequence, 3 * i + 3) * 0.008 - 8.0;
                        request.ShotOffsets.push_back(
                            {from - base, across * (lateral + a) + toward * b + Vector3{0.0, 0.0, c}});
                    }
                }
            }
            // Done after the offsets are taken, since those are measured from the first launch
            // point before this push.
            request.LaunchPoint +=
                NormalizedOrZero(request.TargetPoint - request.LaunchPoint) * profile.LaunchPush;
        } else if (profile.bRam != 0 && bNavalAttacker && mesh != nullptr) {
            // A ram lunges until its bow meets the target's hull, so half of the attacker's own
            // length has to come off the distance.
            const double length = mesh->bounds().size().x * world.scale.x;
            double radius = kRamTargetRadius;
            const platform::SkeletalMesh* targetMesh =
                target != nullptr ? MeshOf(target->Entry.AssetIndex) : nullptr;
            if (bNavalTarget && targetMesh != nullptr) {
                const platform::Transform fitted = FitUnitTransform(targetMesh, target->Entry.Transform);
                const double sx = targetMesh->bounds().size().x * fitted.scale.x;
                const double sy = targetMesh->bounds().size().y * fitted.scale.y;
                const Vector3 heading = NormalizedOrZero(target->DisplayedRotation.rotate({1.0, 0.0, 0.0}));
                // Taking the absolute value makes bow and stern equal, so the angle runs from 0
                // for end on to 90 degrees for broadside.
                const double angle = std::acos(std::clamp(std::abs(toward.dot(heading)), 0.0, 1.0));
                const double reach = std::hypot(std::sin(angle) * sx, std::cos(angle) * sy) / 2.0;
                // The radius of an ellipse with axes sx and sy in the direction of the ram. For a
                // hull of 120 by 40 it is 1200 / 20 = 60 end on and 1200 / 60 = 20 broadside. The
                // floor of 1 guards the division.
                radius = (sx * sy / 4.0) / std::max(reach, 1.0);
            }
            const double distance = std::hypot(request.TargetPoint.x - world.location.x,
                                               request.TargetPoint.y - world.location.y);
            // The 10 lets the bow run slightly into the hull: distance 200, length 100 and radius
            // 20 give 200 - 50 - 20 + 10 = 140. The inner cap stops the attacker's centre 30 short
            // of the target point, and the lunge is at least 12 even when the ships already
            // overlap.
            request.Lunge = static_cast<float>(std::max(
                std::min(distance - 0.5 * length - radius + 10.0, std::max(distance - 30.0, kShortestLunge)),
                kShortestLunge));
        }

        const auto recordedHex = recorded.find(event.attackerUnit);
        // This is the hex recorded as the events are applied, not the one in the attacker's
        // present entry, which may already be the hex it advanced to.
        const HexCoord from = recordedHex != recorded.end() ? recordedHex->second : HexCoord{0, 0};
        request.DistanceHexes = static_cast<std::int32_t>(std::min<std::uint32_t>(
            hexDistance(from, event.targetHex), std::numeric_limits<std::int32_t>::max()));
        const auto placed = present.find(event.attackerUnit);
        // A surviving melee attacker that started elsewhere and is now present on the target's hex
        // has moved in after the fight, so the track also carries the transform it ends at.
        if (placed != present.end() && request.bAttackerDies == 0 && request.bRanged == 0 &&
            from != event.targetHex &&
            HexCoord{placed->second.Entry->HexQ, placed->second.Entry->HexR} == event.targetHex) {
            request.AdvanceTransform = placed->second.Placement.Transform;
            request.bHasAdvance = 1;
        }
    }

    // A refused attack leaves no cue, pending health or label behind, as no impact would come to
    // use them.
    if (!Timeline->QueueAttack(request)) {
        return;
    }
    ImpactCues[event.sequence] = {kind, request.bRanged, request.ProjectileKind, request.TargetPoint};
    // Both sides may lose health in one attack, so the values for attacker and target wait under
    // the same attack id.
    AddPendingHealth(event.sequence, event.attackerUnit, healthOf(event.attackerHealthAfter));
    // A settlement's id takes the place of the unit's, so the health change and the label can find
    // its marker in the same way.
    const std::uint64_t targetId = event.targetUnit != 0 ? event.targetUnit : event.targetSettlement;
    if (targetId != 0) {
        AddPendingHealth(event.sequence, targetId, healthOf(event.targetRemaining));
    }
    const std::string word = event.targetSettlement != 0 ? "DEFENSE" : "HEALTH";
    ImpactLabels[event.sequence] = {"-" + std::to_string(event.damageDealt) + " " + word, targetId};
}

// Can be called repeatedly: each piece is created only while its pointer is null. A piece whose
// mesh is not there yet is passed over and made by a later call that has it.
void UTavroUnitPresentationComponent::EnsureCombatVisuals(
    const std::shared_ptr<const platform::StaticMesh>& impactRingMesh,
    const std::shared_ptr<const platform::Material>& traceMaterial,
    const std::shared_ptr<const platform::Material>& ringMaterial,
    const std::shared_ptr<const platform::Material>& baseMaterial) {
    platform::Actor* actor = owner();
    if (actor == nullptr) {
        return;
    }
    const auto attach = [actor](platform::SceneComponent& piece) {
        if (platform::SceneComponent* root = actor->rootComponent()) {
            piece.attachTo(*root);
        }
    };
    // Takes the pointer by reference, so the new component is stored in the member passed in.
    const auto makePiece = [&](platform::InstancedMeshComponent*& piece, std::string name,
                               const std::shared_ptr<const platform::StaticMesh>& mesh,
                               const platform::LinearRgba& colour) {
        if (piece != nullptr || !mesh) {
            return;
        }
        piece = &actor->createComponent<platform::InstancedMeshComponent>(std::move(name));
        attach(*piece);
        piece->setMesh(mesh);
        // Each piece gets its own material instance because the colour is set on it; a shared one
        // would give all four pieces the last colour.
        if (auto material = platform::Material::makeInstance(baseMaterial ? baseMaterial : traceMaterial)) {
            material->setVector("Color", colour);
            piece->setMaterial(0, material);
        }
    };
    makePiece(StoneProjectiles, "ProjectileStones", SphereMesh, {0.27f, 0.29f, 0.31f, 1.0f});
    makePiece(ShaftProjectiles, "ProjectileShafts", CylinderMesh, {0.24f, 0.15f, 0.07f, 1.0f});
    makePiece(HeadProjectiles, "ProjectileHeads", ConeMesh, {0.30f, 0.31f, 0.33f, 1.0f});
    makePiece(FletchingProjectiles, "ProjectileFletchings", CylinderMesh, {0.80f, 0.76f, 0.66f, 1.0f});
    if (ImpactFlashes == nullptr && impactRingMesh) {
        ImpactFlashes = &actor->createComponent<platform::InstancedMeshComponent>("ImpactFlashes");
        attach(*ImpactFlashes);
        ImpactFlashes->setMesh(impactRingMesh);
        if (ringMaterial) {
            ImpactFlashes->setMaterial(0, ringMaterial);
        }
    }
    if (ImpactLabel == nullptr) {
        ImpactLabel = &actor->createComponent<platform::TextComponent>("ImpactLabel");
        attach(*ImpactLabel);
        ImpactLabel->setWorldSize(kLabelWorldSize);
        ImpactLabel->setAlignment(platform::TextAlignment::Centre, platform::TextAlignment::Start);
        ImpactLabel->setColor(kLabelColour);
        // Stays hidden until UpdateCombatFeedback finds an impact to show.
        ImpactLabel->setVisibility(false);
    }
}

// Only adds instances for one sample; UpdateCombatFeedback must clear the old ones first, or shots
// would leave copies along their path.
void UTavroUnitPresentationComponent::DrawProjectile(const FTavroProjectileSample& sample) {
    if (sample.ProjectileKind == ETavroProjectileKind::CatapultStone ||
        sample.ProjectileKind == ETavroProjectileKind::SlingStone) {
        if (StoneProjectiles != nullptr) {
            const double scale =
                sample.ProjectileKind == ETavroProjectileKind::CatapultStone ? kStoneScale : kSlingStoneScale;
            StoneProjectiles->addInstance(
                {sample.Position, rotationOnto({1.0, 0.0, 0.0}, sample.Direction), {scale, scale, scale}});
        }
        return;
    }
    // The three parts make one shot, so it is not drawn at all unless every component exists.
    if (ShaftProjectiles == nullptr || HeadProjectiles == nullptr || FletchingProjectiles == nullptr) {
        return;
    }
    const FProjectileShape shape = shapeOf(sample.ProjectileKind);
    // The parts are long along their own Z axis, so that axis is turned onto the flight direction.
    const platform::Quaternion along = rotationOnto({0.0, 0.0, 1.0}, sample.Direction);
    const auto addPart = [&](platform::InstancedMeshComponent& piece, double offset,
                             const FProjectilePart& part) {
        if (part.Length <= 0.0) {
            return;
        }
        // The sample's position is the tip and offsets run back from it: an arrow's head is
        // centred 3.5 behind, its shaft 7 + 32 = 39 behind. This relies on Direction having unit
        // length. On a mesh 100 units in size the scale gives the full length and twice the
        // thickness as width.
        piece.addInstance({sample.Position - sample.Direction * (offset + part.Length / 2.0),
                           along,
                           {0.02 * part.Thickness, 0.02 * part.Thickness, 0.01 * part.Length}});
    };
    addPart(*HeadProjectiles, 0.0, shape.Head);
    addPart(*ShaftProjectiles, shape.Head.Length, shape.Shaft);
    // Ends 2 short of the tail: on an arrow it covers 57 to 69 of 71. A javelin's fletching has no
    // length, so addPart skips it.
    addPart(*FletchingProjectiles, shape.Overall - shape.Fletching.Length - 2.0, shape.Fletching);
}

// Rebuilds the shots and flashes from the timeline's samples on each call, then places the single
// label. Nothing drawn is carried over; only AnnouncedAttacks remembers which attacks have been
// heard.
void UTavroUnitPresentationComponent::UpdateCombatFeedback() {
    for (platform::InstancedMeshComponent* piece :
         {StoneProjectiles, ShaftProjectiles, HeadProjectiles, FletchingProjectiles}) {
        if (piece != nullptr) {
            piece->clearInstances();
        }
    }
    for (const FTavroProjectileSample& sample : Timeline->SampleProjectiles()) {
        DrawProjectile(sample);
        // The insert succeeds only for the first sample of an attack, so a volley of many shots
        // over many frames makes one release sound.
        if (AnnouncedAttacks.insert(sample.AttackId).second) {
            const auto release =
                ReleaseCueForProjectileKind(static_cast<std::uint8_t>(sample.ProjectileKind));
            PlayUnitCue(release.value_or(std::string_view{}), sample.AttackId, sample.Position);
            if (sample.ProjectileKind == ETavroProjectileKind::Arrow) {
                PlayUnitCue("volley_flight", sample.AttackId, sample.Position);
            }
        }
    }
    const std::vector<FTavroImpactSample> impacts = Timeline->SampleImpacts();
    if (ImpactFlashes != nullptr) {
        ImpactFlashes->clearInstances();
        for (const FTavroImpactSample& impact : impacts) {
            // Grows from 12 to 47 as the progress goes from 0 to 1; the label below climbs by the
            // same amounts.
            const double size = kFlashStart + kFlashGrowth * impact.Progress;
            ImpactFlashes->addInstance({impact.ImpactPoint, {}, {size, size, kFlashHeight}});
        }
    }
    if (ImpactLabel == nullptr) {
        return;
    }
    ImpactLabel->setVisibility(!impacts.empty());
    if (impacts.empty()) {
        return;
    }
    // There is one label for all impacts, so when several overlap the last sample gets it.
    const FTavroImpactSample& last = impacts.back();
    const auto label = ImpactLabels.find(last.AttackId);
    ImpactLabel->setText(label != ImpactLabels.end() ? label->second.Text : std::string());
    Vector3 base = last.ImpactPoint + Vector3{0.0, 0.0, kLabelRise};
    if (label != ImpactLabels.end()) {
        // The first health bar or mesh top marker of the target with a valid instance sets the
        // label's place; without one it stays 65 above the impact point.
        for (const FTavroUnitMarker& marker : Markers) {
            if (marker.UnitId != label->second.TargetId ||
                (marker.bHealthBar == 0 && marker.bFollowMeshTop == 0) || marker.Component == nullptr ||
                marker.InstanceIndex < 0) {
                continue;
            }
            const auto placed =
                marker.Component->instanceTransform(static_cast<std::size_t>(marker.InstanceIndex));
            if (!placed) {
                continue;
            }
            base = placed->location;
            // The bar shrinks towards its left end, so its middle moves as health falls. At full
            // scale 0.6 and a present scale of 0.2 the label goes (0.6 - 0.2) * 50 = 20 along the
            // bar.
            if (marker.bHealthBar != 0) {
                // Over the middle of the full bar, however short it is now.
                base += marker.BarDirection * ((marker.BarLength - placed->scale.x) * kBarHalfLengthPerScale);
            }
            break;
        }
    }
    // The label rises along its own tilted up axis rather than the world's, so it moves straight
    // up its own face.
    const Vector3 up = kLabelRotation.rotate({0.0, 0.0, 1.0});
    ImpactLabel->setWorldPlacement({base + up * (kFlashStart + kFlashGrowth * last.Progress),
                                    kLabelRotation.toQuaternion(),
                                    {1.0, 1.0, 1.0}});
}

} // namespace tavro::saga
