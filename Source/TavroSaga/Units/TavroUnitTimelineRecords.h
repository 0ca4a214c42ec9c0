#pragma once

#include "TavroSaga/Units/TavroProjectileKind.h"

#include "Platform/World/Transform.h"
#include "Platform/World/Vectors.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace tavro::saga {

// The state names a unit's clips are chosen by; none is an empty name.
inline constexpr std::string_view kUnitStateIdle = "Idle";
inline constexpr std::string_view kUnitStateWalk = "Walk";
inline constexpr std::string_view kUnitStateMove = "Move";
inline constexpr std::string_view kUnitStateAttack = "Attack";
inline constexpr std::string_view kUnitStateDefend = "Defend";
inline constexpr std::string_view kUnitStateHit = "Hit";
inline constexpr std::string_view kUnitStateDeath = "Death";
inline constexpr std::string_view kUnitStateWork = "Work";
inline constexpr std::string_view kUnitStateDeploy = "Deploy";

// One shown unit on the timeline: where it rests and where the latest refresh put it.
struct FTavroUnitTrack {
    platform::Transform CurrentTransform;
    platform::Transform TargetTransform;
    std::uint8_t bNaval = 0;
    // When the unit's queued moves and fights end.
    double BusyUntil = 0.0;
    std::uint8_t bTargetPending = 0;
    // One walk cycle's distance; 0 for ships.
    float Stride = 0.0f;
    // All path lengths queued for the unit, so a next walk continues the cycle.
    float WalkedDistance = 0.0f;
    double DeathStart = -1.0;
    float SinkDepth = 0.0f;
};

// A walk along a path: n + 1 points for n segments, eased over the whole.
struct FTavroMoveTrack {
    std::uint64_t MoveId = 0;
    std::uint64_t UnitId = 0;
    std::vector<platform::Vector3> Points;
    std::vector<float> SegmentDurations;
    platform::Transform FinalTransform;
    double Start = 0.0;
    float Duration = 0.0f;
    double DistanceOffset = 0.0;
};

// Where one shot of a volley leaves from and lands, relative to the volley's launch and target points.
struct FTavroShotOffset {
    platform::Vector3 Start;
    platform::Vector3 End;
};

// One attack as shown: wind-up to release, flight to impact, recovery, and a short impact window.
struct FTavroAttackTrack {
    std::uint64_t AttackId = 0;
    std::uint64_t AttackerId = 0;
    // 0 when the target is a settlement.
    std::uint64_t TargetUnitId = 0;
    platform::Vector3 LaunchPoint;
    platform::Vector3 TargetPoint;
    std::int32_t DistanceHexes = 1;
    std::uint8_t bRanged = 0;
    std::uint8_t bAttackerDies = 0;
    std::uint8_t bTargetDies = 0;
    std::uint8_t bTargetHexVisible = 0;
    platform::Transform AdvanceTransform;
    std::uint8_t bHasAdvance = 0;
    // How far the attacker's clip has played at the release.
    float ReleasePhase = 0.5f;
    ETavroProjectileKind ProjectileKind = ETavroProjectileKind::None;
    std::vector<FTavroShotOffset> ShotOffsets;
    float WindUp = 0.3f;
    float Recovery = 0.25f;
    // How far the attacker steps toward the target; 0 for ranged attacks.
    float Lunge = 0.0f;
    double Start = 0.0;
    float Travel = 0.0f;
    std::uint8_t bAttackerAnimates = 0;
    std::uint8_t bTargetAnimates = 0;
    std::uint8_t bProjectile = 0;

    double ImpactTime() const { return Start + WindUp + Travel; }
    double EndTime() const { return ImpactTime() + Recovery + kImpactWindowSeconds; }

    // The flash and the label last this long after the impact; the track ends as long after its recovery.
    static constexpr double kImpactWindowSeconds = 0.15;
};

// What a refresh places for one unit.
struct FTavroUnitPlacement {
    std::uint64_t UnitId = 0;
    platform::Transform Transform;
    std::uint8_t bNaval = 0;
    float Stride = 0.0f;
    float SinkDepth = 0.0f;
};

// A unit's sampled pose: where it stands, where it faces (zero keeps its heading), its state and how far
// into the state's clip.
struct FTavroUnitPose {
    platform::Transform Transform;
    platform::Vector3 Facing;
    std::string_view State;
    float Phase = 0.0f;
    std::uint8_t bValid = 0;
};

// One point of a move's path with the cost of the step that reaches it.
struct FTavroMovePoint {
    platform::Vector3 Location;
    std::uint32_t Cost = 1;
};

struct FTavroMoveRequest {
    std::uint64_t EventId = 0;
    std::uint64_t MoverId = 0;
    std::uint8_t bNaval = 0;
    std::uint8_t bAnimatedTravel = 1;
    platform::Transform FinalTransform;
    std::vector<FTavroMovePoint> Points;
    std::uint8_t bMoverHasVisual = 0;
    std::uint8_t bShown = 0;
    std::uint8_t bWholePathVisible = 0;
};

// One shot in flight.
struct FTavroProjectileSample {
    std::uint64_t AttackId = 0;
    std::uint64_t AttackerId = 0;
    platform::Vector3 Position;
    platform::Vector3 Direction;
    platform::Vector3 TailPoint;
    float Progress = 0.0f;
    ETavroProjectileKind ProjectileKind = ETavroProjectileKind::None;
};

// One attack whose impact flash is running.
struct FTavroImpactSample {
    std::uint64_t AttackId = 0;
    platform::Vector3 ImpactPoint;
    float Progress = 0.0f;
};

} // namespace tavro::saga
