// Queueing moves and attacks on the timeline, and sampling the shots in flight and the impacts.
#include "TavroSaga/Units/TavroUnitTimeline.h"

#include "TavroSaga/Units/TavroUnitMotionMath.h"

#include <algorithm>
#include <cmath>

namespace tavro::saga {
namespace {

// A step's time grows with its cost and is then capped: cost 1 takes 0.45 s, cost 2 takes 0.51 s,
// cost 3 takes 0.57 s, and cost 4 would take 0.63 s but is cut to 0.62 s.
constexpr double kShortestStepSeconds = 0.45;
constexpr double kLongestStepSeconds = 0.62;
constexpr double kStepSecondsPerCost = 0.06;
constexpr double kAdvanceSeconds = 0.36;
// Flight time by distance: 1 hex takes 0.25 s, 2 hexes 0.35 s, and from 3 hexes on it stays at
// 0.45 s.
constexpr double kShortestFlightSeconds = 0.25;
constexpr double kLongestFlightSeconds = 0.45;
constexpr double kFlightSecondsPerHex = 0.1;
// Each shot of a volley lands a little sooner than the one before, three apart.
constexpr double kShotHaste = 0.06;
constexpr double kLowestApex = 18.0;
constexpr double kHighestApex = 95.0;
// The tail and the look-ahead are fractions of the flight, not distances, so a longer shot draws a
// longer tail.
constexpr double kTailLength = 0.08;
constexpr double kDirectionLookAhead = 0.01;

double arcFactor(ETavroProjectileKind kind) {
    switch (kind) {
    case ETavroProjectileKind::Arrow:
        return 0.18;
    case ETavroProjectileKind::Javelin:
        return 0.14;
    case ETavroProjectileKind::SlingStone:
        return 0.08;
    case ETavroProjectileKind::SiegeBolt:
        return 0.06;
    case ETavroProjectileKind::CatapultStone:
        return 0.28;
    default:
        return 0.12;
    }
}

} // namespace

// A refused move returns false, but unless the id itself was the reason, that id is used up and
// the same request can't be queued again later.
bool FTavroUnitTimeline::QueueMove(const FTavroMoveRequest& request) {
    if (request.EventId == 0 || request.EventId <= HighestEventId) {
        return false;
    }
    // The id is recorded before the remaining checks, so a move that isn't shown still blocks
    // older events from being queued after it.
    HighestEventId = request.EventId;
    if (request.MoverId == 0 || request.bMoverHasVisual == 0 || request.bShown == 0 ||
        request.bWholePathVisible == 0 || request.Points.size() < 2 ||
        !IsFiniteTransform(request.FinalTransform) ||
        !std::all_of(request.Points.begin(), request.Points.end(),
                     [](const FTavroMovePoint& point) { return IsFiniteVector(point.Location); })) {
        return false;
    }
    FTavroUnitTrack* track = FindTrackToChange(request.MoverId);
    if (track == nullptr) {
        return false;
    }
    track->bNaval = request.bNaval;
    // A unit plays one thing at a time: the move waits for what is already queued, or starts now
    // if BusyUntil lies in the past.
    const double start = std::max(track->BusyUntil, Clock);

    if (request.bAnimatedTravel == 0) {
        track->TargetTransform = request.FinalTransform;
        track->BusyUntil = start;
        if (start > Clock) {
            // The unit jumps once its earlier animations end.
            FTavroMoveTrack jump;
            // The jump has neither points nor duration, so sampling it can only answer
            // FinalTransform. It still carries the walked distance, as a walk does.
            jump.MoveId = request.EventId;
            jump.UnitId = request.MoverId;
            jump.FinalTransform = request.FinalTransform;
            jump.Start = start;
            jump.DistanceOffset = track->WalkedDistance;
            Moves.push_back(std::move(jump));
        } else {
            track->CurrentTransform = request.FinalTransform;
        }
        return true;
    }

    FTavroMoveTrack move;
    move.MoveId = request.EventId;
    move.UnitId = request.MoverId;
    move.FinalTransform = request.FinalTransform;
    move.Start = start;
    move.DistanceOffset = track->WalkedDistance;
    for (const FTavroMovePoint& point : request.Points) {
        move.Points.push_back(point.Location);
    }
    // The path's ends are replaced: it begins where the timeline has the unit at the start time,
    // and ends exactly on the final transform. This must happen before the lengths are summed
    // below, which use the replaced points. TransformAt is asked before this move joins Moves.
    move.Points.front() = TransformAt(request.MoverId, start).location;
    move.Points.back() = request.FinalTransform.location;
    double length = 0.0;
    // Point j closes segment j - 1, so the first point's cost is not read. A cost of 0 counts as
    // 1. SegmentDurations ends up one shorter than Points, and Duration is their sum.
    for (std::size_t j = 1; j < request.Points.size(); ++j) {
        const double cost = std::max<std::uint32_t>(request.Points[j].Cost, 1);
        const double seconds = std::clamp(kShortestStepSeconds + kStepSecondsPerCost * (cost - 1.0),
                                          kShortestStepSeconds, kLongestStepSeconds);
        move.SegmentDurations.push_back(static_cast<float>(seconds));
        move.Duration += static_cast<float>(seconds);
        length += (move.Points[j] - move.Points[j - 1]).length();
    }
    track->BusyUntil = start + move.Duration;
    // Added only after DistanceOffset took the old value, so this walk starts at the old distance
    // and the next one continues from the new.
    track->WalkedDistance += static_cast<float>(length);
    Moves.push_back(std::move(move));
    return true;
}

// Moves and attacks share HighestEventId, so an attack must have a higher id than any move queued
// before it. As with moves, a refusal after that check still uses the id up.
bool FTavroUnitTimeline::QueueAttack(const FTavroAttackTrack& request) {
    if (request.AttackId == 0 || request.AttackId <= HighestEventId) {
        return false;
    }
    HighestEventId = request.AttackId;
    if (request.AttackerId == 0) {
        return false;
    }
    // The comparisons are false for NaN, and an infinite wind-up, recovery or lunge makes the sum
    // infinite, so one isfinite call on the sum covers all three.
    const bool bSound =
        IsFiniteVector(request.TargetPoint) && std::isfinite(request.ReleasePhase) &&
        request.ReleasePhase >= 0.0f && request.ReleasePhase <= 1.0f && request.WindUp > 0.0f &&
        request.Recovery >= 0.0f && request.Lunge >= 0.0f &&
        std::isfinite(request.WindUp + request.Recovery + request.Lunge) &&
        std::all_of(request.ShotOffsets.begin(), request.ShotOffsets.end(), [](const FTavroShotOffset& shot) {
            return IsFiniteVector(shot.Start) && IsFiniteVector(shot.End);
        });
    if (!bSound) {
        return false;
    }
    // A launch point that isn't finite only takes the attacker out of the attack; the target may
    // still play its side.
    FTavroUnitTrack* attacker = request.bAttackerAnimates != 0 && IsFiniteVector(request.LaunchPoint)
                                    ? FindTrackToChange(request.AttackerId)
                                    : nullptr;
    FTavroUnitTrack* target = request.bTargetAnimates != 0 && request.TargetUnitId != 0
                                  ? FindTrackToChange(request.TargetUnitId)
                                  : nullptr;
    // With neither side playing, the attack is kept only when the target's hex is visible, so that
    // its impact can still be sampled.
    if (attacker == nullptr && target == nullptr && request.bTargetHexVisible == 0) {
        return false;
    }

    FTavroAttackTrack attack = request;
    // Both sides must be free before the attack begins. At clock 10.0, with the attacker busy
    // until 11.2 and the target until 10.5, it starts at 11.2.
    attack.Start = std::max({Clock, attacker != nullptr ? attacker->BusyUntil : Clock,
                             target != nullptr ? target->BusyUntil : Clock});
    if (request.bRanged != 0) {
        const double hexesBeyondFirst = std::max(request.DistanceHexes - 1, 0);
        attack.Travel =
            static_cast<float>(std::clamp(kShortestFlightSeconds + kFlightSecondsPerHex * hexesBeyondFirst,
                                          kShortestFlightSeconds, kLongestFlightSeconds));
    } else {
        attack.Travel = 0.0f;
    }
    attack.bProjectile = request.bRanged != 0 && attacker != nullptr ? 1 : 0;
    attack.bAttackerAnimates = attacker != nullptr ? 1 : 0;
    attack.bTargetAnimates = target != nullptr ? 1 : 0;
    // EndTime reads Start and Travel, so both must be set by now. A melee attack with the default
    // wind-up and recovery ends 0.3 + 0 + 0.25 + 0.15 = 0.7 s after its start.
    const double end = attack.EndTime();
    if (attacker != nullptr) {
        attacker->BusyUntil = end;
    }
    if (target != nullptr) {
        target->BusyUntil = end;
    }
    platform::Vector3 standing;
    if (attacker != nullptr) {
        // A volley queued behind a move leaves from where the attacker will stand.
        standing = TransformAt(request.AttackerId, attack.Start).location;
        // The launch point moves by the same offset as the attacker between its current place and
        // where it stands at the start; for an attacker that stays put the shift is zero.
        attack.LaunchPoint += standing - attacker->CurrentTransform.location;
    }
    Attacks.push_back(attack);

    // A surviving melee attacker may step forward once the attack has ended. The step is an
    // ordinary move under the attack's id, and it extends BusyUntil so that later events wait for
    // it too.
    if (attacker != nullptr && request.bRanged == 0 && request.bAttackerDies == 0 &&
        request.bHasAdvance != 0 && IsFiniteTransform(request.AdvanceTransform)) {
        FTavroMoveTrack advance;
        advance.MoveId = request.AttackId;
        advance.UnitId = request.AttackerId;
        advance.Points = {standing, request.AdvanceTransform.location};
        advance.SegmentDurations = {static_cast<float>(kAdvanceSeconds)};
        advance.Duration = static_cast<float>(kAdvanceSeconds);
        advance.FinalTransform = request.AdvanceTransform;
        advance.Start = end;
        advance.DistanceOffset = attacker->WalkedDistance;
        attacker->WalkedDistance += static_cast<float>((advance.Points[1] - advance.Points[0]).length());
        attacker->BusyUntil = end + kAdvanceSeconds;
        Moves.push_back(std::move(advance));
    }
    return true;
}

std::vector<FTavroProjectileSample> FTavroUnitTimeline::SampleProjectiles() const {
    std::vector<FTavroProjectileSample> samples;
    // An attack without shot offsets still shows one shot.
    static const std::vector<FTavroShotOffset> kSingleShot(1);
    for (const FTavroAttackTrack& attack : Attacks) {
        if (attack.bProjectile == 0 || attack.Start > Clock) {
            continue;
        }
        const std::vector<FTavroShotOffset>& shots =
            attack.ShotOffsets.empty() ? kSingleShot : attack.ShotOffsets;
        // Seconds since the release; negative while the attacker is still winding up.
        const double t = (Clock - attack.Start) - attack.WindUp;
        if (t < 0.0) {
            continue;
        }
        for (std::size_t i = 0; i < shots.size(); ++i) {
            // With a travel of 0.45 s, shots 0, 1 and 2 fly 0.45, 0.423 and 0.396 s, then the
            // pattern repeats. No shot outlasts Travel, so all are gone when the impact begins.
            const double duration = attack.Travel * (1.0 - kShotHaste * static_cast<double>(i % 3));
            if (duration <= 0.0 || t >= duration) {
                continue;
            }
            const platform::Vector3 from = attack.LaunchPoint + shots[i].Start;
            const platform::Vector3 to = attack.TargetPoint + shots[i].End;
            const platform::Vector3 span = to - from;
            // For an arrow, a span of 300 gives an apex of 54; a span of 50 would give 9 and is
            // raised to 18, and a span of 600 would give 108 and is cut to 95.
            const double apex =
                std::clamp(span.length() * arcFactor(attack.ProjectileKind), kLowestApex, kHighestApex);
            const auto pointAt = [&](double u) {
                // A straight line plus a parabola that is 0 at both ends and reaches the apex at u
                // = 0.5.
                return from + span * u + platform::Vector3{0.0, 0.0, 4.0 * apex * u * (1.0 - u)};
            };
            const double s = Clamp01(t / duration);
            FTavroProjectileSample sample;
            sample.AttackId = attack.AttackId;
            sample.AttackerId = attack.AttackerId;
            sample.Position = pointAt(s);
            sample.TailPoint = pointAt(std::max(s - kTailLength, 0.0));
            // Measured from the tail to a point slightly ahead, so there is a direction even at
            // the release, when the tail and the position coincide.
            sample.Direction =
                NormalizedOrZero(pointAt(std::min(s + kDirectionLookAhead, 1.0)) - sample.TailPoint);
            sample.Progress = static_cast<float>(s);
            sample.ProjectileKind = attack.ProjectileKind;
            samples.push_back(sample);
        }
    }
    return samples;
}

std::vector<FTavroImpactSample> FTavroUnitTimeline::SampleImpacts() const {
    std::vector<FTavroImpactSample> samples;
    for (const FTavroAttackTrack& attack : Attacks) {
        const double elapsed = Clock - attack.Start;
        const double impact = static_cast<double>(attack.WindUp) + attack.Travel;
        // The window includes its start but not its end. With a wind-up of 0.3 and a travel of
        // 0.35 it runs from 0.65 to 0.80 s, and at 0.725 s the progress is 0.5.
        if (impact <= elapsed && elapsed < impact + FTavroAttackTrack::kImpactWindowSeconds) {
            samples.push_back(
                {attack.AttackId, attack.TargetPoint,
                 static_cast<float>(Clamp01((elapsed - impact) / FTavroAttackTrack::kImpactWindowSeconds))});
        }
    }
    return samples;
}

} // namespace tavro::saga
