#pragma once

#include "TavroSaga/Units/TavroUnitTimelineRecords.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace tavro::saga {

// The cosmetic clock and script of what units do on the map. The campaign jumps from state to state; the
// timeline plays each jump out over presentation seconds and answers, for every unit at any moment, its
// pose. Only the unit presentation writes it; it never touches the campaign.
class FTavroUnitTimeline {
public:
    struct FPathSample {
        platform::Vector3 Position;
        double WalkedDistance = 0.0;
    };

    double GetClock() const { return Clock; }
    std::uint64_t GetHighestEventId() const { return HighestEventId; }
    const std::unordered_map<std::uint64_t, FTavroUnitTrack>& GetTracks() const { return Tracks; }
    const FTavroUnitTrack* FindTrack(std::uint64_t unitId) const;
    const std::vector<FTavroMoveTrack>& GetMoves() const { return Moves; }
    const std::vector<FTavroAttackTrack>& GetAttacks() const { return Attacks; }

    // After each refresh: placed units get or update their tracks; the rest leave, unless they are dying.
    void SyncPlacements(const std::vector<FTavroUnitPlacement>& placements);
    // A step that is not finite or not above 0 changes nothing.
    void Advance(double step);

    FTavroUnitPose SamplePose(std::uint64_t unitId) const;
    platform::Transform TransformAt(std::uint64_t unitId, double time) const;
    // A move without points is never sampled: it answers its final location.
    static FPathSample SamplePath(const FTavroMoveTrack& move, double time);
    bool IsUnitBusy(std::uint64_t unitId) const;
    bool HasActivity() const;
    // Presentation seconds until every queued move, attack and death has played out (0 when idle).
    double GetSecondsQueuedAhead() const;
    void RemoveUnit(std::uint64_t unitId);

    // True when a track was added. Event ids count for moves and attacks alike and only grow.
    bool QueueMove(const FTavroMoveRequest& request);
    // The request's start, travel and projectile flag are decided here; its animates flags ask for the
    // two sides to play, and a side plays only when it has a track.
    bool QueueAttack(const FTavroAttackTrack& request);

    std::vector<FTavroProjectileSample> SampleProjectiles() const;
    std::vector<FTavroImpactSample> SampleImpacts() const;

    // Taken out whole: the lists are empty afterwards.
    std::vector<std::uint64_t> TakeCrossedImpacts();
    std::vector<std::uint64_t> TakeFinishedDeaths();

private:
    bool IsDyingSideOfRunningAttack(std::uint64_t unitId) const;
    void ResolveEndedAttack(const FTavroAttackTrack& attack);
    void NoteFinishedDeath(std::uint64_t unitId);
    FTavroUnitTrack* FindTrackToChange(std::uint64_t unitId);

    double Clock = 0.0;
    std::uint64_t HighestEventId = 0;
    std::unordered_map<std::uint64_t, FTavroUnitTrack> Tracks;
    std::vector<FTavroMoveTrack> Moves;
    std::vector<FTavroAttackTrack> Attacks;
    std::vector<std::uint64_t> CrossedImpacts;
    std::vector<std::uint64_t> FinishedDeaths;
};

} // namespace tavro::saga
