/*
 * Drives a unit timeline by hand and checks what it samples at chosen moments. Unit placements are
 * synced first, then moves and attacks are queued, the clock is advanced in steps, and poses,
 * projectiles, impacts and finished deaths are read back. No real time passes, so a test can stand
 * just before or just after an event and compare exact numbers. Moves and attacks draw on one
 * rising sequence of ids, which is why the ids within a test must increase. The expected figures
 * rest on default timings, so changing a default in the timeline means working these numbers out
 * again.
 */
#include "TavroSaga/Units/TavroUnitTimeline.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tavro::saga {
namespace {

using platform::Transform;
using platform::Vector3;

Transform at(double x, double y = 0.0) {
    return Transform{{x, y, 0.0}, {}, {1.0, 1.0, 1.0}};
}

// Each test gets a new fixture, so its clock starts at 0 and no ids have been seen. The placements
// list mirrors the last full refresh: a sync passes the whole list, and a unit left out of it
// counts as gone.
class UnitTimeline : public ::testing::Test {
protected:
    void place(std::uint64_t id, double x, float stride = 125.0f, float sinkDepth = 0.0f) {
        // Appends without looking for the id, so placing the same unit twice would list it twice.
        // Tests that move or remove a unit edit the list themselves and sync again.
        placements.push_back({id, at(x), 0, stride, sinkDepth});
        timeline.SyncPlacements(placements);
    }

    // A walk along the x axis through the given points, each step of cost 1.
    bool walk(std::uint64_t eventId, std::uint64_t unitId, std::initializer_list<double> xs,
              bool animated = true) {
        FTavroMoveRequest request;
        request.EventId = eventId;
        request.MoverId = unitId;
        request.bAnimatedTravel = animated ? 1 : 0;
        request.bMoverHasVisual = request.bShown = request.bWholePathVisible = 1;
        for (double x : xs) {
            request.Points.push_back({{x, 0.0, 0.0}, 1});
        }
        // The final transform matches the last point, so the end of the walk and the resting place
        // agree. The check for an empty path is needed because back() on an empty vector is
        // undefined.
        request.FinalTransform = at(request.Points.empty() ? 0.0 : request.Points.back().Location.x);
        return timeline.QueueMove(request);
    }

    // Builds an attack that is sound as it stands, running from x = 0 to x = 100, where the tests
    // place attacker and target. Wind-up, recovery, lunge and the rest keep their defaults, so a
    // test sets only the field it is about.
    FTavroAttackTrack attack(std::uint64_t id, std::uint64_t attacker, std::uint64_t target) const {
        FTavroAttackTrack request;
        request.AttackId = id;
        request.AttackerId = attacker;
        request.TargetUnitId = target;
        request.LaunchPoint = {0.0, 0.0, 0.0};
        request.TargetPoint = {100.0, 0.0, 0.0};
        request.bAttackerAnimates = request.bTargetAnimates = request.bTargetHexVisible = 1;
        return request;
    }

    // Takes an absolute time and turns it into a step. Targets must rise within a test: one at or
    // behind the current clock gives a step of zero or less, which Advance ignores.
    void runTo(double clock) { timeline.Advance(clock - timeline.GetClock()); }

    FTavroUnitTimeline timeline;
    std::vector<FTavroUnitPlacement> placements;
};

TEST_F(UnitTimeline, AWalkEasesInAndOutAndIsHalfwayAlongHalfwayInTime) {
    place(1, 0.0);
    ASSERT_TRUE(walk(10, 1, {0.0, 100.0, 200.0, 300.0}));
    ASSERT_EQ(timeline.GetMoves().size(), 1u);
    // Three segments of cost 1 at 0.45 s each make 1.35 s.
    EXPECT_NEAR(timeline.GetMoves()[0].Duration, 1.35, 1e-6);
    // The refresh that came with the move already stands the unit at its destination.
    placements = {{1, at(300.0), 0, 125.0f, 0.0f}};
    timeline.SyncPlacements(placements);
    runTo(0.1);
    // At an even pace the unit would be at 0.1 / 1.35 * 300, about 22.2, so easing in must leave
    // it short of that.
    EXPECT_LT(timeline.SamplePose(1).Transform.location.x, 0.1 / 1.35 * 300.0) << "starts slowly";
    EXPECT_EQ(timeline.SamplePose(1).State, kUnitStateWalk);
    runTo(0.675);
    EXPECT_NEAR(timeline.SamplePose(1).Transform.location.x, 150.0, 1e-3);
    runTo(1.351);
    EXPECT_NEAR(timeline.SamplePose(1).Transform.location.x, 300.0, 1e-9);
    EXPECT_EQ(timeline.SamplePose(1).State, kUnitStateIdle);
    EXPECT_FALSE(timeline.HasActivity());
}

TEST_F(UnitTimeline, StepCostsLengthenSegmentsUpToTheLongest) {
    place(1, 0.0);
    FTavroMoveRequest request;
    request.EventId = 5;
    request.MoverId = 1;
    request.bMoverHasVisual = request.bShown = request.bWholePathVisible = 1;
    // Four points make three segments, and each segment is timed by the cost of the point it
    // arrives at. Cost 0 takes 0.45 s, the same as cost 1 elsewhere, cost 3 takes 0.57 s, and cost
    // 9 stops at the longest, 0.62 s.
    request.Points = {{{0, 0, 0}, 1}, {{100, 0, 0}, 0}, {{200, 0, 0}, 3}, {{300, 0, 0}, 9}};
    request.FinalTransform = at(300.0);
    ASSERT_TRUE(timeline.QueueMove(request));
    const auto& durations = timeline.GetMoves()[0].SegmentDurations;
    ASSERT_EQ(durations.size(), 3u);
    EXPECT_NEAR(durations[0], 0.45, 1e-6);
    EXPECT_NEAR(durations[1], 0.57, 1e-6);
    EXPECT_NEAR(durations[2], 0.62, 1e-6);
}

TEST_F(UnitTimeline, TwoQueuedMovesChainAndTheWalkCycleCarriesOn) {
    place(1, 0.0, 100.0f);
    ASSERT_TRUE(walk(10, 1, {0.0, 150.0}));
    ASSERT_TRUE(walk(11, 1, {150.0, 300.0}));
    const auto& moves = timeline.GetMoves();
    ASSERT_EQ(moves.size(), 2u);
    EXPECT_NEAR(moves[1].Start, 0.45, 1e-6) << "the second starts when the first ends";
    // The offset carries the distance already walked into the next move. Without it the phase
    // below would be 75 / 100 = 0.75, and the legs would jump where the two walks meet.
    EXPECT_NEAR(moves[1].DistanceOffset, 150.0, 1e-6);
    runTo(0.45 + 0.225);
    // Halfway through the second walk: 150 + 75 walked, a quarter into the third cycle of 100.
    EXPECT_NEAR(timeline.SamplePose(1).Phase, 0.25, 1e-4);
    EXPECT_NEAR(timeline.SamplePose(1).Transform.location.x, 225.0, 1e-3);
}

TEST_F(UnitTimeline, APathOfOnlyItsStartOrARepeatedIdAddsNothing) {
    place(1, 0.0);
    // The refused move still uses up id 10. That is why the sound path after it is refused too,
    // and why attack 9 fails although attacks and moves are queued by different calls.
    EXPECT_FALSE(walk(10, 1, {0.0}));
    EXPECT_FALSE(walk(10, 1, {0.0, 100.0})) << "the id was seen";
    EXPECT_FALSE(timeline.QueueAttack(attack(9, 1, 0))) << "lower than one seen";
    EXPECT_TRUE(timeline.GetMoves().empty());
    EXPECT_TRUE(timeline.GetAttacks().empty());
}

TEST_F(UnitTimeline, WithoutAnimatedTravelAUnitJumpsAtOnceOrWhenItsEarlierAnimationsEnd) {
    place(1, 0.0);
    ASSERT_TRUE(walk(10, 1, {0.0, 100.0}, false));
    // Compared exactly, since a jump takes the final transform as given instead of interpolating
    // towards it.
    EXPECT_EQ(timeline.SamplePose(1).Transform.location.x, 100.0);
    EXPECT_TRUE(timeline.GetMoves().empty());
    ASSERT_TRUE(walk(11, 1, {100.0, 200.0}));
    // Queued while walk 11 is still to be played, so the jump has to wait for 0.45 s. Applied at
    // once, it would put the unit at 300 in the middle of its walk.
    ASSERT_TRUE(walk(12, 1, {200.0, 300.0}, false));
    runTo(0.3);
    EXPECT_LT(timeline.SamplePose(1).Transform.location.x, 200.0);
    runTo(0.45);
    EXPECT_EQ(timeline.SamplePose(1).Transform.location.x, 300.0) << "jumped when the walk ended";
}

TEST_F(UnitTimeline, ALungeStepsInHoldsDipsAtTheBlowAndReturns) {
    place(1, 0.0);
    place(2, 100.0);
    FTavroAttackTrack request = attack(20, 1, 2);
    request.Lunge = 30.0f;
    ASSERT_TRUE(timeline.QueueAttack(request));
    struct Case {
        double clock;
        double offset;
    };
    // Wind-up 0.3, no travel, recovery 0.25: the impact at 0.3, the end at 0.7.
    for (const Case& c : {Case{0.15, 7.5}, Case{0.3, 30.0}, Case{0.375, 27.6},
                          Case{0.449, 30.0 - 2.4 * std::sin(0.149 / 0.15 * platform::kPi)},
                          Case{0.69, 30.0 * (1.0 - 1.08 * 0.96 * 0.96)}}) {
        runTo(c.clock);
        EXPECT_NEAR(timeline.SamplePose(1).Transform.location.x, c.offset, 1e-3) << c.clock;
    }
    EXPECT_EQ(timeline.SamplePose(2).Facing, Vector3{}) << "a rammed target keeps its heading";
    runTo(0.7001);
    EXPECT_TRUE(timeline.GetAttacks().empty()) << "a melee attack ends after 0.7 s";
}

TEST_F(UnitTimeline, ADyingTargetDefendsDiesAtTheImpactAndIsDroppedWhenItsDeathHasPlayed) {
    struct Case {
        float sinkDepth;
        double droppedAfterImpact;
    };
    for (const Case& c : {Case{0.0f, 1.5}, Case{40.0f, 2.4}}) {
        // The fixture is made once for the test, not once for each case. A new timeline puts the
        // clock back to 0 and forgets id 20, which would otherwise be refused the second time.
        FTavroUnitTimeline fresh;
        timeline = fresh;
        placements.clear();
        place(1, 0.0);
        place(2, 100.0, 125.0f, c.sinkDepth);
        FTavroAttackTrack request = attack(20, 1, 2);
        request.bTargetDies = 1;
        // The attack has to be queued before the refresh that leaves out unit 2. It marks the unit
        // as dying, and without that the sync would remove the unit at once and no death could
        // play.
        ASSERT_TRUE(timeline.QueueAttack(request));
        // The refresh no longer lists the dead unit.
        placements.erase(placements.begin() + 1);
        timeline.SyncPlacements(placements);
        runTo(0.2);
        EXPECT_EQ(timeline.SamplePose(2).State, kUnitStateDefend);
        runTo(0.31);
        EXPECT_EQ(timeline.SamplePose(2).State, kUnitStateDeath);
        runTo(1.5);
        EXPECT_EQ(timeline.SamplePose(2).Transform.location.z<0.0, c.sinkDepth> 0.0f)
            << "sinks only with a depth";
        // With the impact at 0.3, the unit is dropped at 1.8 without a sink depth and at 2.7 with
        // one. Sampling 0.01 s either side pins the moment down.
        runTo(0.3 + c.droppedAfterImpact - 0.01);
        EXPECT_TRUE(timeline.SamplePose(2).bValid) << c.sinkDepth;
        EXPECT_TRUE(timeline.TakeFinishedDeaths().empty());
        runTo(0.3 + c.droppedAfterImpact + 0.01);
        EXPECT_FALSE(timeline.SamplePose(2).bValid) << c.sinkDepth;
        EXPECT_EQ(timeline.TakeFinishedDeaths(), std::vector<std::uint64_t>{2});
    }
}

TEST_F(UnitTimeline, AUnitMissingFromARefreshVanishesAtOnceUnlessItIsDying) {
    place(1, 0.0);
    place(2, 100.0);
    placements.clear();
    // No attack has marked either unit as dying, so both tracks go during the sync itself, without
    // the clock moving.
    timeline.SyncPlacements(placements);
    EXPECT_TRUE(timeline.GetTracks().empty());
}

TEST_F(UnitTimeline, FlightTimeGrowsWithDistanceBetweenTheShortestAndTheLongest) {
    place(1, 0.0);
    place(2, 100.0);
    struct Case {
        std::int32_t hexes;
        float travel;
    };
    std::uint64_t id = 30;
    double previousEnd = 0.0;
    // The clock stays at 0 while all three are queued, so each has to line up behind the one
    // before. Three hexes already reach the longest flight, 0.45 s, and six add nothing.
    for (const Case& c : {Case{1, 0.25f}, Case{3, 0.45f}, Case{6, 0.45f}}) {
        FTavroAttackTrack request = attack(++id, 1, 2);
        request.bRanged = 1;
        request.DistanceHexes = c.hexes;
        ASSERT_TRUE(timeline.QueueAttack(request));
        const FTavroAttackTrack& queued = timeline.GetAttacks().back();
        EXPECT_NEAR(queued.Travel, c.travel, 1e-6) << c.hexes;
        EXPECT_NEAR(queued.Start, previousEnd, 1e-9) << "back to back, from the first one's end";
        previousEnd = queued.EndTime();
    }
}

TEST_F(UnitTimeline, AGalleyRamWaitsForItsWindUpAndLastsItsRecovery) {
    place(1, 0.0);
    place(2, 100.0);
    FTavroAttackTrack request = attack(20, 1, 2);
    request.WindUp = 0.7f;
    request.Recovery = 0.7f;
    ASSERT_TRUE(timeline.QueueAttack(request));
    EXPECT_NEAR(timeline.GetAttacks()[0].ImpactTime(), 0.7, 1e-6);
    // Between impact and recovery lies the same 0.15 s hold as in the lunge: 0.7 + 0.15 + 0.7 =
    // 1.55.
    EXPECT_NEAR(timeline.GetAttacks()[0].EndTime(), 1.55, 1e-6);
    runTo(0.69);
    EXPECT_TRUE(timeline.TakeCrossedImpacts().empty());
    runTo(0.71);
    EXPECT_EQ(timeline.TakeCrossedImpacts(), std::vector<std::uint64_t>{20});
    EXPECT_EQ(timeline.SampleImpacts().size(), 1u);
}

TEST_F(UnitTimeline, UnsoundAttacksAreRefusedButTheirIdsCount) {
    place(1, 0.0);
    // Each attack is built anew with a single bad value, so a refusal can have only that cause.
    // Target 0 is not the cause, as the volley test queues attacks with it.
    FTavroAttackTrack bad = attack(40, 1, 0);
    bad.WindUp = 0.0f;
    EXPECT_FALSE(timeline.QueueAttack(bad));
    bad = attack(41, 1, 0);
    bad.ReleasePhase = 1.5f;
    EXPECT_FALSE(timeline.QueueAttack(bad));
    bad = attack(42, 1, 0);
    bad.ShotOffsets = {{{std::nan(""), 0, 0}, {}}};
    EXPECT_FALSE(timeline.QueueAttack(bad));
    EXPECT_EQ(timeline.GetHighestEventId(), 42u);
    EXPECT_TRUE(timeline.GetAttacks().empty());
}

TEST_F(UnitTimeline, TheShotsOfAVolleyLandInTurnAndArcByKindAndLength) {
    place(1, 0.0);
    FTavroAttackTrack volley = attack(50, 1, 0);
    volley.bRanged = 1;
    volley.DistanceHexes = 3;
    volley.ProjectileKind = ETavroProjectileKind::Arrow;
    volley.ShotOffsets.resize(4);
    ASSERT_TRUE(timeline.QueueAttack(volley));
    // Released at 0.3, travel 0.45: shots land at 100, 94, 88 and again 100 per cent.
    struct Case {
        double clock;
        std::size_t inFlight;
    };
    // The third shot lands first, at 88 per cent of the travel, then the second at 94, then the
    // first and fourth together at 100. The cases sample between these marks, so the count goes 4,
    // 3, 2, 0, after none before the release.
    for (const Case& c : {Case{0.29, 0}, Case{0.3 + 0.45 * 0.87, 4}, Case{0.3 + 0.45 * 0.89, 3},
                          Case{0.3 + 0.45 * 0.95, 2}, Case{0.3 + 0.45 * 1.01, 0}}) {
        runTo(c.clock);
        EXPECT_EQ(timeline.SampleProjectiles().size(), c.inFlight) << c.clock;
    }

    struct Arc {
        ETavroProjectileKind kind;
        double length;
        double apex;
    };
    std::uint64_t id = 60;
    // At mid-flight the height is the apex. An arrow rises 18 per cent of its length, 18 for 100,
    // but is capped at 95 where 1000 would give 180. A catapult stone rises 28 per cent, 84 for
    // 300.
    for (const Arc& arc :
         {Arc{ETavroProjectileKind::Arrow, 100.0, 18.0}, Arc{ETavroProjectileKind::Arrow, 1000.0, 95.0},
          Arc{ETavroProjectileKind::CatapultStone, 300.0, 84.0}}) {
        FTavroUnitTimeline flight;
        flight.SyncPlacements({{1, at(0.0), 0, 0.0f, 0.0f}});
        FTavroAttackTrack shot = attack(++id, 1, 0);
        shot.bRanged = 1;
        shot.ProjectileKind = arc.kind;
        shot.TargetPoint = {arc.length, 0.0, 0.0};
        ASSERT_TRUE(flight.QueueAttack(shot));
        // The distance in hexes is left at its default, which gives the shortest travel, 0.25 s.
        // Half of that after the release at 0.3 is the middle of the flight.
        flight.Advance(0.3 + 0.125);
        const auto samples = flight.SampleProjectiles();
        ASSERT_EQ(samples.size(), 1u);
        EXPECT_NEAR(samples[0].Progress, 0.5, 1e-6);
        EXPECT_NEAR(samples[0].Position.z, arc.apex, 1e-3) << arc.length;
        EXPECT_NEAR(samples[0].Position.x, arc.length / 2.0, 1e-3);
        EXPECT_NEAR(samples[0].Direction.length(), 1.0, 1e-9);
    }
}

TEST_F(UnitTimeline, AStepThatIsNotAForwardStepChangesNothing) {
    place(1, 0.0);
    ASSERT_TRUE(walk(10, 1, {0.0, 100.0}));
    // A NaN or infinite step must be turned away before it is added, because the clock could not
    // return to a finite time afterwards.
    for (double step : {0.0, -1.0, std::nan(""), HUGE_VAL}) {
        timeline.Advance(step);
        EXPECT_EQ(timeline.GetClock(), 0.0) << step;
    }
}

} // namespace
} // namespace tavro::saga
