/*
 * Plays unit moves, attacks and deaths against one clock and answers where a unit stands and which
 * animation it shows at the current moment. SyncPlacements supplies the resting transforms, which
 * wait while a unit is busy. Advance moves the clock, folds finished moves and attacks into the
 * tracks, and starts and ends deaths. SamplePose then reads tracks, moves and attacks without
 * changing them. Crossed impacts and finished deaths collect in lists until a caller takes them.
 */
#include "TavroSaga/Units/TavroUnitTimeline.h"

#include "TavroSaga/Units/TavroUnitMotionMath.h"

#include "Platform/Assets/LivingUnitRigs.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>
#include <utility>

namespace tavro::saga {
namespace {

// A ship has no stride: its oars beat one cycle every 0.62 seconds.
constexpr double kStridelessCyclesPerSecond = 1.6129032;
constexpr double kFacingLookAhead = 0.01;
constexpr double kDeathClipSeconds = platform::kDeathClipLength;
constexpr double kSinkSeconds = 2.4;
constexpr double kHitClipsPerSecond = 1.0 / platform::kHitClipLength;
constexpr double kRecoilPerSecond = 6.6666665;
constexpr double kRecoilDip = 0.08;
constexpr double kShortestRecovery = 0.0001;
constexpr double kDeathOnLandSeconds = 1.5;
constexpr double kDeathWhenSinkingSeconds = 2.4;

bool hasEnded(const FTavroMoveTrack& move, double time) {
    return time >= move.Start + move.Duration;
}

// The interval includes its start and excludes its end. A move starting at 2 and lasting 1 runs at
// 2 and has ended at 3, so a follow-up starting at 3 never overlaps it.
bool isRunning(const FTavroMoveTrack& move, double time) {
    return move.Start <= time && time < move.Start + move.Duration;
}

double fraction(double value) {
    return value - std::floor(value);
}

// Sinks like a stone: slowly at first.
double sinkOffset(double elapsed, float depth) {
    // Depth follows k to the power 1.5: after 1.2 of the 2.4 seconds k is 0.5 and about 35 percent
    // of the depth is reached. Beyond 2.4 seconds the offset stays at the full depth.
    const double k = Clamp01(elapsed / kSinkSeconds);
    return std::sqrt(k) * k * depth;
}

void appendOnce(std::vector<std::uint64_t>& list, std::uint64_t id) {
    if (std::find(list.begin(), list.end(), id) == list.end()) {
        list.push_back(id);
    }
}

} // namespace

const FTavroUnitTrack* FTavroUnitTimeline::FindTrack(std::uint64_t unitId) const {
    const auto track = Tracks.find(unitId);
    return track != Tracks.end() ? &track->second : nullptr;
}

FTavroUnitTrack* FTavroUnitTimeline::FindTrackToChange(std::uint64_t unitId) {
    const auto track = Tracks.find(unitId);
    return track != Tracks.end() ? &track->second : nullptr;
}

// SyncPlacements asks this before dropping a unit that has lost its placement. A unit that is
// about to fall in an unfinished attack must keep its track, or there would be nothing left to
// animate.
bool FTavroUnitTimeline::IsDyingSideOfRunningAttack(std::uint64_t unitId) const {
    return std::any_of(Attacks.begin(), Attacks.end(), [&](const FTavroAttackTrack& attack) {
        const bool dyingAttacker =
            attack.AttackerId == unitId && attack.bAttackerDies != 0 && attack.bAttackerAnimates != 0;
        const bool dyingTarget =
            attack.TargetUnitId == unitId && attack.bTargetDies != 0 && attack.bTargetAnimates != 0;
        return (dyingAttacker || dyingTarget) && Clock < attack.EndTime();
    });
}

// Takes the full list of units that stand somewhere. Known units get a new target, unknown ones
// appear at their placement at once, and units missing from the list are removed unless they are
// dying or about to.
void FTavroUnitTimeline::SyncPlacements(const std::vector<FTavroUnitPlacement>& placements) {
    std::unordered_set<std::uint64_t> present;
    for (const FTavroUnitPlacement& placement : placements) {
        // A rejected placement is not counted as present, so an existing unit with a zero id or a
        // non-finite transform is treated like one missing from the list.
        if (placement.UnitId == 0 || !IsFiniteTransform(placement.Transform)) {
            continue;
        }
        present.insert(placement.UnitId);
        if (FTavroUnitTrack* track = FindTrackToChange(placement.UnitId)) {
            track->SinkDepth = placement.SinkDepth;
            track->TargetTransform = placement.Transform;
            track->bNaval = placement.bNaval;
            track->Stride = placement.Stride;
            track->bTargetPending = 1;
            // A busy unit keeps its current transform, so the new target doesn't cut its move or
            // attack short. Advance applies the target once the unit is free.
            if (!IsUnitBusy(placement.UnitId)) {
                track->CurrentTransform = placement.Transform;
                track->BusyUntil = Clock;
            }
            continue;
        }
        FTavroUnitTrack track;
        track.CurrentTransform = placement.Transform;
        track.TargetTransform = placement.Transform;
        track.bNaval = placement.bNaval;
        track.Stride = placement.Stride;
        track.SinkDepth = placement.SinkDepth;
        track.BusyUntil = Clock;
        track.bTargetPending = 1;
        Tracks.emplace(placement.UnitId, track);
    }
    // Ids are gathered first because RemoveUnit erases from the map this loop walks.
    std::vector<std::uint64_t> leaving;
    for (auto& [unitId, track] : Tracks) {
        if (present.contains(unitId)) {
            continue;
        }
        // Without this, Advance would later snap a departed unit to an outdated target.
        track.bTargetPending = 0;
        if (track.DeathStart < 0.0 && !IsDyingSideOfRunningAttack(unitId)) {
            leaving.push_back(unitId);
        }
    }
    for (std::uint64_t unitId : leaving) {
        RemoveUnit(unitId);
    }
}

// Attacks involving the unit are not simply deleted, since the other side may still be animating.
// They lose this unit's part, and go only when neither side, projectile nor visible target hex is
// left to show.
void FTavroUnitTimeline::RemoveUnit(std::uint64_t unitId) {
    Tracks.erase(unitId);
    std::erase_if(Moves, [unitId](const FTavroMoveTrack& move) { return move.UnitId == unitId; });
    for (FTavroAttackTrack& attack : Attacks) {
        if (attack.AttackerId == unitId) {
            attack.bAttackerAnimates = 0;
            attack.bProjectile = 0;
        }
        if (attack.TargetUnitId == unitId) {
            attack.bTargetAnimates = 0;
        }
    }
    std::erase_if(Attacks, [](const FTavroAttackTrack& attack) {
        return attack.bTargetHexVisible == 0 && attack.bAttackerAnimates == 0 &&
               attack.bTargetAnimates == 0 && attack.bProjectile == 0;
    });
}

void FTavroUnitTimeline::NoteFinishedDeath(std::uint64_t unitId) {
    appendOnce(FinishedDeaths, unitId);
}

// Advance calls this for attacks already taken out of the list. A side that dies either begins its
// death on its track or, if it has no track or was not animated, is reported dead at once.
void FTavroUnitTimeline::ResolveEndedAttack(const FTavroAttackTrack& attack) {
    const auto resolveSide = [&](std::uint64_t unitId, bool bAnimates, bool bAttacker) {
        if (unitId == 0) {
            return;
        }
        FTavroUnitTrack* track = FindTrackToChange(unitId);
        if (track != nullptr && bAnimates) {
            // Death is dated from the impact, not from the end of the attack. SamplePose already
            // played the death clip and the sinking from that moment, so the animation carries on
            // without a restart.
            track->DeathStart = attack.ImpactTime();
            if (bAttacker && attack.Lunge > 0.0f) {
                // A fallen attacker lies where its lunge took it.
                track->CurrentTransform.location +=
                    HorizontalDirection(attack.LaunchPoint, attack.TargetPoint) * attack.Lunge;
            }
            return;
        }
        NoteFinishedDeath(unitId);
        Tracks.erase(unitId);
    };
    if (attack.bAttackerDies != 0) {
        resolveSide(attack.AttackerId, attack.bAttackerAnimates != 0, true);
    }
    if (attack.bTargetDies != 0) {
        resolveSide(attack.TargetUnitId, attack.bTargetAnimates != 0, false);
    }
}

// The order of the steps matters. Impacts are detected before ended attacks are removed, attacks
// are resolved before deaths are checked, so one long step can start and finish a death, and
// waiting targets are applied last, when it is known who is free.
void FTavroUnitTimeline::Advance(double step) {
    if (!std::isfinite(step) || step <= 0.0) {
        return;
    }
    const double previous = Clock;
    Clock += step;

    for (const FTavroAttackTrack& attack : Attacks) {
        const double impact = attack.ImpactTime();
        // The start of the step is excluded and its end included, so an impact exactly on a frame
        // boundary is counted once: at 1.0 it belongs to the step from 0.9 to 1.0, not to the next
        // one.
        if (previous < impact && impact <= Clock) {
            appendOnce(CrossedImpacts, attack.AttackId);
        }
    }

    std::unordered_set<std::uint64_t> walking;
    for (const FTavroMoveTrack& move : Moves) {
        walking.insert(move.UnitId);
    }
    for (std::uint64_t unitId : walking) {
        FTavroUnitTrack* track = FindTrackToChange(unitId);
        if (track == nullptr) {
            continue;
        }
        platform::Transform transform = track->CurrentTransform;
        // This relies on a unit's moves being listed in order of start. Ended moves each hand over
        // their final transform, and the first one still running sets the location and stops the
        // search.
        for (const FTavroMoveTrack& move : Moves) {
            if (move.UnitId != unitId || Clock < move.Start) {
                continue;
            }
            if (hasEnded(move, Clock)) {
                transform = move.FinalTransform;
                continue;
            }
            transform.location = SamplePath(move, Clock).Position;
            break;
        }
        track->CurrentTransform = transform;
    }

    for (std::size_t index = 0; index < Moves.size();) {
        if (!hasEnded(Moves[index], Clock)) {
            ++index;
            continue;
        }
        const std::uint64_t unitId = Moves[index].UnitId;
        if (FTavroUnitTrack* track = FindTrackToChange(unitId)) {
            // The final transform has to be read while the move is still listed, because
            // TransformAt finds it there. The index stays put after the erase, since the next move
            // slides into its place.
            track->CurrentTransform = TransformAt(unitId, Clock);
        }
        Moves.erase(Moves.begin() + static_cast<std::ptrdiff_t>(index));
    }

    std::vector<FTavroAttackTrack> ended;
    std::erase_if(Attacks, [&](const FTavroAttackTrack& attack) {
        if (Clock < attack.EndTime()) {
            return false;
        }
        // The ended attacks are copied out so that they can be resolved after they have left the
        // list.
        ended.push_back(attack);
        return true;
    });
    for (const FTavroAttackTrack& attack : ended) {
        ResolveEndedAttack(attack);
    }

    std::vector<std::uint64_t> dead;
    for (const auto& [unitId, track] : Tracks) {
        if (track.DeathStart < 0.0) {
            continue;
        }
        // A unit that sinks lasts as long as the sinking takes. A death at 10 ends at 12.4 with a
        // sink depth and at 11.5 without one.
        const double lasts = track.SinkDepth > 0.0f ? kDeathWhenSinkingSeconds : kDeathOnLandSeconds;
        if (Clock >= track.DeathStart + lasts) {
            dead.push_back(unitId);
        }
    }
    for (std::uint64_t unitId : dead) {
        NoteFinishedDeath(unitId);
        RemoveUnit(unitId);
    }

    for (auto& [unitId, track] : Tracks) {
        // Units that are free and not dying settle on their latest placement. The pending flag
        // stays set, so this repeats on each step until the placement changes or goes away.
        if (track.bTargetPending != 0 && track.DeathStart < 0.0 && !IsUnitBusy(unitId)) {
            track.CurrentTransform = track.TargetTransform;
            track.BusyUntil = Clock;
        }
    }
}

// Finds the place on a path by time. Easing is applied to the whole move, not to each segment, so
// the unit speeds up and slows down once instead of at each corner.
FTavroUnitTimeline::FPathSample FTavroUnitTimeline::SamplePath(const FTavroMoveTrack& move, double time) {
    // A segment needs both a duration and two points, so the shorter list decides. The empty check
    // keeps the unsigned subtraction from wrapping round. Without segments the final location is
    // used.
    const std::size_t segments =
        std::min(move.SegmentDurations.size(), move.Points.empty() ? std::size_t{0} : move.Points.size() - 1);
    if (segments == 0) {
        return {move.FinalTransform.location, 0.0};
    }
    const double duration = move.Duration;
    const double u = duration > 0.0 ? Clamp01((time - move.Start) / duration) : 1.0;
    const double eased = SmoothStep(u) * duration;

    // The last segment is the default, which covers the end of the move and durations whose sum
    // falls slightly short through rounding.
    std::size_t segment = segments - 1;
    double cumulative = 0.0;
    for (std::size_t k = 0; k < segments; ++k) {
        if (cumulative + move.SegmentDurations[k] > eased) {
            segment = k;
            break;
        }
        cumulative += move.SegmentDurations[k];
    }
    double segmentStart = 0.0;
    double walkedBefore = 0.0;
    for (std::size_t k = 0; k < segment; ++k) {
        segmentStart += move.SegmentDurations[k];
        walkedBefore += (move.Points[k + 1] - move.Points[k]).length();
    }
    const double segmentDuration = move.SegmentDurations[segment];
    // With segments of 1 and 3 seconds, the middle of the move lies at 2 seconds: the second
    // segment, begun at 1, is a third done. A segment without duration counts as fully walked,
    // which also avoids dividing by zero.
    const double f = segmentDuration > 0.0 ? Clamp01((eased - segmentStart) / segmentDuration) : 1.0;
    const platform::Vector3& from = move.Points[segment];
    const platform::Vector3& to = move.Points[segment + 1];
    return {from + (to - from) * f, walkedBefore + f * (to - from).length()};
}

// Applies the same rule as Advance, but for any given time and without touching the track. Path
// sampling sets only the location, so rotation and scale come from the track or the last ended
// move. An unknown unit starts from the identity.
platform::Transform FTavroUnitTimeline::TransformAt(std::uint64_t unitId, double time) const {
    const FTavroUnitTrack* track = FindTrack(unitId);
    platform::Transform transform =
        track != nullptr ? track->CurrentTransform : platform::Transform::identity();
    for (const FTavroMoveTrack& move : Moves) {
        if (move.UnitId != unitId || time < move.Start) {
            continue;
        }
        if (hasEnded(move, time)) {
            transform = move.FinalTransform;
            continue;
        }
        transform.location = SamplePath(move, time).Position;
        break;
    }
    return transform;
}

// Seconds until everything now queued has played out, or 0 when nothing is.
double FTavroUnitTimeline::GetSecondsQueuedAhead() const {
    double last = Clock;
    for (const FTavroMoveTrack& move : Moves) {
        last = std::max(last, move.Start + move.Duration);
    }
    for (const FTavroAttackTrack& attack : Attacks) {
        last = std::max(last, attack.EndTime());
        // A death still to come is counted at the longer, sinking length whatever the unit, so the
        // answer may run slightly over for deaths on land.
        if (attack.bAttackerDies != 0 || attack.bTargetDies != 0) {
            last = std::max(last, attack.ImpactTime() + kDeathWhenSinkingSeconds);
        }
    }
    for (const auto& [unitId, track] : Tracks) {
        if (track.DeathStart >= 0.0) {
            const double lasts = track.SinkDepth > 0.0f ? kDeathWhenSinkingSeconds : kDeathOnLandSeconds;
            last = std::max(last, track.DeathStart + lasts);
        }
    }
    return last - Clock;
}

// Start times are not checked, so moves and attacks that are queued but have not begun also count.
// This keeps a new placement from shifting a unit before its turn comes.
bool FTavroUnitTimeline::IsUnitBusy(std::uint64_t unitId) const {
    const bool moving = std::any_of(Moves.begin(), Moves.end(), [&](const FTavroMoveTrack& move) {
        return move.UnitId == unitId && Clock < move.Start + move.Duration;
    });
    return moving || std::any_of(Attacks.begin(), Attacks.end(), [&](const FTavroAttackTrack& attack) {
               return (attack.AttackerId == unitId || attack.TargetUnitId == unitId) &&
                      Clock < attack.EndTime();
           });
}

bool FTavroUnitTimeline::HasActivity() const {
    return !Moves.empty() || !Attacks.empty() ||
           std::any_of(Tracks.begin(), Tracks.end(),
                       [](const auto& entry) { return entry.second.DeathStart >= 0.0; });
}

// Builds the pose in layers: a death on the track decides alone, otherwise a running move sets
// state and facing, and a running attack then overrides them. The result stays invalid for a unit
// without a track.
FTavroUnitPose FTavroUnitTimeline::SamplePose(std::uint64_t unitId) const {
    FTavroUnitPose pose;
    const FTavroUnitTrack* track = FindTrack(unitId);
    if (track == nullptr) {
        return pose;
    }
    pose.bValid = 1;
    pose.Transform = TransformAt(unitId, Clock);
    pose.Facing = {1.0, 0.0, 0.0};
    pose.State = kUnitStateIdle;

    if (track->DeathStart >= 0.0) {
        const double elapsed = Clock - track->DeathStart;
        pose.State = kUnitStateDeath;
        pose.Phase = static_cast<float>(Clamp01(elapsed / kDeathClipSeconds));
        pose.Transform.location.z -= sinkOffset(elapsed, track->SinkDepth);
        // A zero facing tells the caller to leave the unit turned as it is, so a body doesn't
        // swing round while falling.
        pose.Facing = {};
        return pose;
    }

    const auto running = std::find_if(Moves.begin(), Moves.end(), [&](const FTavroMoveTrack& move) {
        return move.UnitId == unitId && isRunning(move, Clock);
    });
    if (running != Moves.end()) {
        pose.State = track->bNaval != 0 ? kUnitStateMove : kUnitStateWalk;
        // With a stride, the cycle follows the distance walked, so the steps keep pace with the
        // easing. A stride of 80 after 100 units plus an offset of 20 gives 1.5 cycles, hence a
        // phase of 0.5.
        const double cycle =
            track->Stride > 0.0f
                ? (SamplePath(*running, Clock).WalkedDistance + running->DistanceOffset) / track->Stride
                : (Clock - running->Start) * kStridelessCyclesPerSecond;
        pose.Phase = static_cast<float>(fraction(cycle));
        // The facing comes from the position a moment later, capped at the end of the move so that
        // it doesn't look into the next one.
        const double ahead = running->Start + std::min(Clock - running->Start + kFacingLookAhead,
                                                       static_cast<double>(running->Duration));
        pose.Facing = NormalizedOrZero(TransformAt(unitId, ahead).location - pose.Transform.location);
    }

    const auto fight = std::find_if(Attacks.begin(), Attacks.end(), [&](const FTavroAttackTrack& attack) {
        const bool side = (attack.AttackerId == unitId && attack.bAttackerAnimates != 0) ||
                          (attack.TargetUnitId == unitId && attack.bTargetAnimates != 0);
        return side && attack.Start <= Clock && Clock < attack.EndTime();
    });
    if (fight == Attacks.end()) {
        return pose;
    }
    const FTavroAttackTrack& attack = *fight;
    const bool bAttacker = attack.AttackerId == unitId && attack.bAttackerAnimates != 0;
    const double g = Clock - attack.Start;
    const double impact = static_cast<double>(attack.WindUp) + attack.Travel;
    const double windUp = attack.WindUp;
    const double lunge = attack.Lunge;
    const bool bDies = bAttacker ? attack.bAttackerDies != 0 : attack.bTargetDies != 0;

    // The attacker looks at its target. A target hit by a lunge gets no facing and keeps its own,
    // while one hit from a distance turns towards the launch point.
    if (attack.bAttackerAnimates != 0) {
        pose.Facing = bAttacker ? NormalizedOrZero(attack.TargetPoint - attack.LaunchPoint)
                                : (lunge > 0.0 ? platform::Vector3{}
                                               : NormalizedOrZero(attack.LaunchPoint - attack.TargetPoint));
    } else if (lunge > 0.0) {
        pose.Facing = {};
    }

    if (bAttacker && lunge > 0.0) {
        double offset = 0.0;
        // The lunge grows with the square of the time: halfway through the wind-up it has covered
        // a quarter of its length. A wind-up of zero never enters this branch, so the division is
        // sound.
        if (g < windUp) {
            offset = lunge * (g / windUp) * (g / windUp);
        } else if (bDies || g - impact < FTavroAttackTrack::kImpactWindowSeconds) {
            offset = lunge -
                     std::sin(Clamp01((g - impact) * kRecoilPerSecond) * platform::kPi) * lunge * kRecoilDip;
        } else {
            // A survivor eases back to its starting point during the recovery. The lower bound
            // keeps a recovery of zero from dividing by zero.
            const double back = Clamp01((g - impact - FTavroAttackTrack::kImpactWindowSeconds) /
                                        std::max(static_cast<double>(attack.Recovery), kShortestRecovery));
            offset = lunge * (1.0 - SmoothStep(back));
        }
        pose.Transform.location += HorizontalDirection(attack.LaunchPoint, attack.TargetPoint) * offset;
    }

    // A death takes over from the attack, defend and hit states at the moment of impact, while the
    // attack itself is still listed. ResolveEndedAttack later continues from the same moment.
    if (bDies && g >= impact) {
        pose.State = kUnitStateDeath;
        pose.Phase = static_cast<float>(Clamp01((g - impact) / kDeathClipSeconds));
        pose.Transform.location.z -= sinkOffset(g - impact, track->SinkDepth);
    } else if (bAttacker) {
        const double p = attack.ReleasePhase;
        pose.State = kUnitStateAttack;
        // The wind-up plays the clip up to the release phase, and the rest is spread over travel,
        // impact window and recovery. With a release phase of 0.4, the clip stands at 0.2 halfway
        // through the wind-up and reaches 0.4 just as the blow is let go.
        pose.Phase = static_cast<float>(
            g < windUp ? p * Clamp01(g / windUp)
                       : p + (1.0 - p) * Clamp01((g - windUp) / (attack.Travel + attack.Recovery +
                                                                 FTavroAttackTrack::kImpactWindowSeconds)));
    } else if (g < impact) {
        pose.State = kUnitStateDefend;
        pose.Phase = static_cast<float>(impact <= 0.0 ? 0.0 : Clamp01(g / impact));
    } else {
        pose.State = kUnitStateHit;
        pose.Phase = static_cast<float>(Clamp01((g - impact) * kHitClipsPerSecond));
    }
    return pose;
}

// Hands the list over and leaves an empty one, so each crossed impact is reported to one caller
// only. TakeFinishedDeaths works the same way.
std::vector<std::uint64_t> FTavroUnitTimeline::TakeCrossedImpacts() {
    return std::exchange(CrossedImpacts, {});
}

std::vector<std::uint64_t> FTavroUnitTimeline::TakeFinishedDeaths() {
    return std::exchange(FinishedDeaths, {});
}

} // namespace tavro::saga
