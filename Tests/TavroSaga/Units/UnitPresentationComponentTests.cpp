/*
 * Runs the presentation component through snapshots, events and ticks and checks the state it
 * shows. A snapshot says at once where the units are and how healthy they are, while its events
 * are queued on a timeline that lets the shown position, heading and health catch up as ticks
 * advance the clock. The tests also cover the mesh pool, the animation rate, cues that stay silent
 * when play is skipped ahead, and units carried by a boat. Times in them are readings of the
 * timeline clock, which starts at zero for each test.
 */
#include "UnitPresentationFixture.h"

#include "TavroSaga/Units/TavroUnitAnimInstance.h"
#include "TavroSaga/Units/TavroUnitAnimationRate.h"

#include "Platform/Animation/AnimationClip.h"
#include "Platform/Animation/SkeletalMeshComponent.h"
#include "Platform/Base/ConsoleRegistry.h"
#include "Platform/Scene/InstancedMeshComponent.h"
#include "Platform/Scene/Material.h"

namespace tavro::saga::test {
namespace {

using platform::LivingUnitState;

constexpr std::uint8_t kWarband = 1;
constexpr std::uint8_t kWarGalley = 3;
constexpr std::uint8_t kCatapult = 10;
constexpr std::uint8_t kCaravan = 11;

using UnitPresentationComponent = UnitPresentationTest;

TEST_F(UnitPresentationComponent, AnUnseenUnitGetsNoVisualAndNoHealthDisplay) {
    visibility[HexCoord{2, 0}] = static_cast<std::uint8_t>(TileSight::Remembered);
    // Four ways to be left out: unit 7 stands on a remembered tile, unit 8 on a hex missing from
    // the visibility map, id 0 is no unit, and asset index 12 has no figure. The last two stand on
    // a visible hex, so sight is not what excludes them.
    refresh({unit(7, kWarband, {2, 0}), unit(8, kWarband, {9, 9}), unit(0, kWarband, {0, 0}),
             unit(9, 12, {0, 0})});
    for (std::uint64_t id : {7u, 8u, 0u, 9u}) {
        EXPECT_FALSE(presentation->HasVisual(id)) << id;
        EXPECT_EQ(presentation->GetDisplayedHealth(id), -1) << id;
    }
    // The same hex with a valid id and asset is shown, and its health appears at once with no
    // count from full.
    refresh({unit(5, kWarband, {0, 0}, 7, 10)});
    EXPECT_TRUE(presentation->HasVisual(5));
    EXPECT_EQ(presentation->GetDisplayedHealth(5), 7);
}

TEST_F(UnitPresentationComponent, AUnitIsTintedInItsColourAndStandsWhereTheRefreshPutIt) {
    FTavroUnitEntry entry = unit(5, kWarband, {1, 0});
    entry.TeamColor = {0.7f, 0.1f, 0.1f, 1.0f};
    refresh({entry});
    platform::SkeletalMeshComponent* mesh = presentation->FindUnitMesh(5);
    ASSERT_NE(mesh, nullptr);
    EXPECT_TRUE(mesh->isShown());
    EXPECT_EQ(mesh->material(0)->vector("TeamColor"), (platform::LinearRgba{0.7f, 0.1f, 0.1f, 1.0f}));
    EXPECT_TRUE(mesh->worldPosition().nearlyEquals(centreOf({1, 0}), 1e-9));
    // The entry's own rotation is the identity, so the 145 degrees come from the component and not
    // from the snapshot.
    EXPECT_TRUE(mesh->worldOrientation().nearlyEquals({0.0, 145.0, 0.0}, 1e-6)) << "a new unit's heading";
}

TEST_F(UnitPresentationComponent, StridesFollowTheWheelTheFeetOrNothingForShips) {
    struct Case {
        std::uint8_t asset;
        float stride;
        float sinks;
    };
    // At a scale of 0.1 the catapult's stride is its wheel's circumference, 30 times pi or
    // 94.24778, scaled to about 9.42. The galley has no stride, and its last value just says that
    // a sink depth above zero is expected.
    for (const Case& c : {Case{kCatapult, 94.24778f * 0.1f, 0.0f}, Case{kWarband, 12.5f, 0.0f},
                          Case{kWarGalley, 0.0f, 1.0f}}) {
        refresh({unit(3, c.asset, {0, 0}, 10, 10, 0.1)});
        const FTavroUnitTrack* track = presentation->GetTimeline().FindTrack(3);
        ASSERT_NE(track, nullptr);
        EXPECT_NEAR(track->Stride, c.stride, 1e-4) << int(c.asset);
        EXPECT_EQ(track->SinkDepth > 0.0f, c.sinks > 0.0f) << int(c.asset);
        // An empty snapshot drops unit 3, so the next kind under the same id starts with a new
        // track.
        refresh({});
    }
}

TEST_F(UnitPresentationComponent, FreedPoolSlotsAreReusedLowestFirst) {
    refresh({unit(1, kWarband, {0, 0}), unit(2, kWarband, {1, 0}), unit(3, kWarband, {2, 0}),
             unit(4, kWarband, {3, 0})});
    ASSERT_EQ(presentation->GetMeshPool().size(), 4u);
    const platform::SkeletalMeshComponent* second = presentation->FindUnitMesh(2);
    // Leaving out units 2 and 4 frees slots 1 and 3 of the pool, while units 1 and 3 keep slots 0
    // and 2.
    refresh({unit(1, kWarband, {0, 0}), unit(3, kWarband, {2, 0})});
    EXPECT_FALSE(second->isShown()) << "a freed mesh is hidden";
    FTavroUnitEntry rival = unit(9, kWarband, {5, 0});
    rival.TeamColor = {0.7f, 0.1f, 0.1f, 1.0f};
    refresh({unit(1, kWarband, {0, 0}), unit(3, kWarband, {2, 0}), unit(8, kCatapult, {4, 0}), rival});
    // Slots are handed out in entry order, lowest free one first: unit 8 gets slot 1 and unit 9
    // gets slot 3.
    EXPECT_EQ(presentation->FindVisual(8)->PoolIndex, 1);
    EXPECT_EQ(presentation->FindVisual(9)->PoolIndex, 3);
    EXPECT_EQ(presentation->GetMeshPool().size(), 4u) << "the pool only grows when it must";
    EXPECT_EQ(presentation->FindUnitMesh(9)->material(0)->vector("TeamColor"), rival.TeamColor)
        << "a reused mesh takes its new unit's colour";
    // Slot 1 last held a warband, so the reused component must also swap its skeletal mesh.
    EXPECT_EQ(presentation->FindUnitMesh(8)->mesh(),
              assets.findSkeletalMesh(platform::livingUnitMeshPath(platform::livingUnitAssets()[kCatapult])));
}

TEST_F(UnitPresentationComponent, TheAnimationRateIsHeldBetweenItsLimits) {
    platform::ConsoleRegistry& registry = platform::consoleRegistry();
    registry.addVariable(UnitAnimationRateName, UnitAnimationRateDefault, UnitAnimationRateHelp);
    struct Case {
        const char* rate;
        double step;
    };
    // A rate that is not a number paces as the default rather than spoiling the clock.
    for (const Case& c : {Case{"10", 0.4}, Case{"0", 0.005}, Case{"2", 0.2}, Case{"nan", 0.1}}) {
        ASSERT_TRUE(registry.setVariable(UnitAnimationRateName, c.rate));
        const double before = presentation->GetPresentationTime();
        presentation->TickUnitPresentation(0.1);
        EXPECT_NEAR(presentation->GetPresentationTime() - before, c.step, 1e-6) << c.rate;
    }
    // The registry is shared by the whole process, so the rate goes back to 1 before other tests
    // read it.
    ASSERT_TRUE(registry.setVariable(UnitAnimationRateName, "1"));
    // A negative or NaN frame time must leave the clock exactly as it was; one NaN added to it
    // would stay there for good.
    for (double bad : {-0.1, std::nan("")}) {
        const double before = presentation->GetPresentationTime();
        presentation->TickUnitPresentation(bad);
        EXPECT_EQ(presentation->GetPresentationTime(), before);
    }
}

TEST_F(UnitPresentationComponent, ACaravanThatReachesItsDestinationWorksForItsClipTime) {
    FTavroUnitEntry caravan = unit(6, kCaravan, {0, 0}, 0, 0);
    caravan.RoutePhase = 1;
    caravan.RouteDestinationQ = 1;
    refresh({caravan});
    caravan.HexQ = 1;
    caravan.Transform.location = centreOf({1, 0});
    // No move event is sent. The work starts from the phase going from 1 to 2 between snapshots
    // while the caravan stands on its destination hex.
    caravan.RoutePhase = 2;
    refresh({caravan});
    EXPECT_TRUE(presentation->IsAnimating());
    // The animation instance picks its sequence during a tick, so one frame has to pass before it
    // is read; the same holds for the idle check at the end.
    presentation->TickUnitPresentation(1.0 / 60.0);
    auto* animation =
        dynamic_cast<UTavroUnitAnimInstance*>(presentation->FindUnitMesh(6)->animationInstance());
    ASSERT_NE(animation, nullptr);
    EXPECT_EQ(animation->CurrentSequence, presentation->FindSequence(kCaravan, LivingUnitState::Work));
    // The two times bracket the end of the work clip, which falls between 1.55 and 1.62 s.
    playTo(1.55);
    EXPECT_TRUE(presentation->IsAnimating());
    playTo(1.62);
    EXPECT_FALSE(presentation->IsAnimating());
    presentation->TickUnitPresentation(1.0 / 60.0);
    EXPECT_EQ(animation->CurrentSequence, presentation->FindSequence(kCaravan, LivingUnitState::Idle));
}

TEST_F(UnitPresentationComponent, AUnitWalkingBackTurnsHalfARoundIn20FramesAndAnIdleOneKeepsItsHeading) {
    const auto yawOf = [&] { return presentation->FindVisual(4)->DisplayedRotation.toOrientation().yaw; };
    refresh({unit(4, kWarband, {0, 0})});
    presentation->TickUnitPresentation(1.0 / 60.0);
    EXPECT_NEAR(yawOf(), 145.0, 1e-6) << "an idle unit keeps its heading";
    refresh({unit(4, kWarband, {1, 0})}, {move(10, 4, {{0, 0}, {1, 0}})});
    // The walk ends at 0.45 s and the turn from 145 to 0 degrees needs 17 frames, so both are over
    // by now.
    playTo(0.7);
    ASSERT_NEAR(yawOf(), 0.0, 1e-6) << "it turned to walk east";
    refresh({unit(4, kWarband, {0, 0})}, {move(11, 4, {{1, 0}, {0, 0}})});
    for (int frame = 1; frame <= 21; ++frame) {
        presentation->TickUnitPresentation(1.0 / 60.0);
        // The heading turns 9 degrees a frame, 540 a second, so frame 20 reaches 180 and frame 21
        // must not go past it. The absolute value accepts a turn either way round. The walk lasts
        // 27 frames, so the unit is still on its way throughout.
        EXPECT_NEAR(std::abs(platform::wrapDegrees(yawOf())), std::min(9.0 * frame, 180.0), 1e-4) << frame;
    }
}

TEST_F(UnitPresentationComponent, AShownHealthWaitsForTheBlowAndTheBarFollowsIt) {
    platform::InstancedMeshComponent& bars = host->createComponent<platform::InstancedMeshComponent>("Bars");
    // Builds the bar as a map refresh would, already at the new health: 1.2 * 6 / 10 = 0.72, and
    // 0.24 for a health of 2. Clearing first keeps the bar at index 0.
    const auto attachBar = [&](std::int32_t health) {
        bars.clearInstances();
        const double scale = 1.2 * health / 10.0;
        bars.addInstance({{0, 0, 120}, {}, {scale, 0.05, 1.0}});
        presentation->AttachMarker(2, &bars, 0, {{0, 0, 120}, {}, {scale, 0.05, 1.0}}, centreOf({1, 0}), true,
                                   health, 10, {0, 1, 0}, 0.1f, false, 0);
    };
    presentation->BeginMarkerRefresh();
    attachBar(6);
    presentation->ApplyUnitSnapshot({unit(1, kWarband, {0, 0}), unit(2, kWarband, {1, 0}, 6)}, visibility,
                                    heights, nullptr, aboard);
    presentation->BeginMarkerRefresh();
    attachBar(2);
    std::vector<UTavroUnitPresentationComponent::PresentationEvent> events = {attack(20, 1, 2, {1, 0}, 2, 4)};
    presentation->ApplyUnitSnapshot({unit(1, kWarband, {0, 0}), unit(2, kWarband, {1, 0}, 2)}, visibility,
                                    heights, &events, aboard);
    EXPECT_EQ(presentation->GetDisplayedHealth(2), 6);
    // The instance was just rebuilt at 0.24, so the snapshot must have stretched it back to the 6
    // still shown.
    EXPECT_NEAR(bars.instanceTransform(0)->scale.x, 0.72, 1e-6) << "the bar keeps its length";
    // The blow lands 0.3 s after the attack starts; these two times sit just before and just after
    // it.
    playTo(0.29);
    EXPECT_EQ(presentation->GetDisplayedHealth(2), 6);
    playTo(0.31);
    EXPECT_EQ(presentation->GetDisplayedHealth(2), 2);
    EXPECT_NEAR(bars.instanceTransform(0)->scale.x, 0.24, 1e-6);
    playTo(1.0);
    EXPECT_EQ(presentation->GetDisplayedHealth(2), 2);
}

TEST_F(UnitPresentationComponent, TwoBlowsInOneTurnLandInTurnAndTheSnapshotTakesOverWhenAllIsStill) {
    refresh({unit(1, kWarband, {0, 0}), unit(3, kWarband, {2, 0}), unit(2, kWarband, {1, 0}, 10)});
    // The snapshot's 3 differs on purpose from the 7 and 4 the blows leave, so each check tells
    // which source the shown value came from.
    refresh({unit(1, kWarband, {0, 0}), unit(3, kWarband, {2, 0}), unit(2, kWarband, {1, 0}, 3)},
            {attack(20, 1, 2, {1, 0}, 7, 3), attack(21, 3, 2, {1, 0}, 4, 3)});
    EXPECT_EQ(presentation->FindHealthDisplay(2)->PendingImpacts, 2);
    EXPECT_EQ(presentation->GetDisplayedHealth(2), 10);
    playTo(0.31);
    EXPECT_EQ(presentation->GetDisplayedHealth(2), 7);
    // The second waits for the first to end: 0.7 + 0.3.
    playTo(0.99);
    EXPECT_EQ(presentation->GetDisplayedHealth(2), 7);
    playTo(1.01);
    EXPECT_EQ(presentation->GetDisplayedHealth(2), 4);
    // The second attack starts at 0.7 s and lasts 0.7 s, so everything is still after 1.4 s.
    playTo(1.41);
    EXPECT_FALSE(presentation->IsAnimating());
    EXPECT_EQ(presentation->GetDisplayedHealth(2), 3) << "the snapshot's value once nothing moves";
}

TEST_F(UnitPresentationComponent, TurnsEndedFasterThanTheyPlayLeaveNewMovesBehindAShortQueueOnly) {
    const auto units = [&](HexCoord walker, std::int32_t struck) {
        return std::vector<FTavroUnitEntry>{unit(4, kWarband, walker), unit(1, kWarband, {2, 0}),
                                            unit(2, kWarband, {3, 0}, struck)};
    };
    refresh(units({0, 0}, 10));
    refresh(units({0, 0}, 6), {attack(5, 1, 2, {3, 0}, 6, 4)});
    // Twenty ends of turn without a frame between them, each walking the unit one hex: 9 s of walks.
    HexCoord at{0, 0};
    for (std::uint64_t turn = 0; turn < 20; ++turn) {
        const HexCoord next{at.q == 0 ? 1 : 0, 0};
        refresh(units(next, 6), {move(10 + turn, 4, {at, next})});
        at = next;
        const FTavroUnitTimeline& timeline = presentation->GetTimeline();
        // A new move may start at most 2.5 s ahead of the clock, and its own 0.45 s comes on top,
        // which makes 2.95 s the longest queue.
        ASSERT_LE(timeline.GetSecondsQueuedAhead(), 2.5 + 0.45 + 1e-9) << turn;
        EXPECT_LE(timeline.GetMoves().back().Start - timeline.GetClock(), 2.5 + 1e-9) << turn;
    }
    // No tick has run, so the clock was advanced by the snapshots themselves as they shortened the
    // queue.
    EXPECT_GT(presentation->GetTimeline().GetClock(), 5.0) << "the old walks were played ahead";
    EXPECT_EQ(presentation->GetDisplayedHealth(2), 6) << "the blow played ahead has landed";
    for (const PlayedCue& cue : cues) {
        // rfind with position 0 returns 0 only for a name that begins with the text, so this
        // rejects the prefix and not just the exact name.
        EXPECT_NE(cue.Name.rfind("block_shield", 0), 0u) << "the blow played ahead stays silent";
    }
    // Three seconds outlast the longest queue of 2.95 s. After an even number of turns the walker
    // is back on hex 0, 0.
    playTo(presentation->GetTimeline().GetClock() + 3.0);
    EXPECT_FALSE(presentation->IsAnimating());
    EXPECT_NEAR(presentation->GetUnitPose(4).Transform.location.x, centreOf(at).x, 1e-6);
}

TEST_F(UnitPresentationComponent, ASettlerPartyOnWaterRidesItsBoatAndItsFigureHides) {
    heights[HexCoord{1, 0}] = 4.0f;
    aboard.insert(HexCoord{1, 0});
    platform::InstancedMeshComponent& canoes =
        host->createComponent<platform::InstancedMeshComponent>("Canoes");
    platform::InstancedMeshComponent& figures =
        host->createComponent<platform::InstancedMeshComponent>("Figures");
    // Registers canoe and figure anew on a hex. They differ in the last argument: 2 marks the one
    // shrunk away on land, 1 the one shrunk away aboard.
    const auto register_ = [&](HexCoord hex) {
        presentation->BeginMarkerRefresh();
        canoes.clearInstances();
        figures.clearInstances();
        canoes.addInstance({centreOf(hex), {}, {0.95, 0.95, 0.95}});
        figures.addInstance({centreOf(hex), {}, {0.9, 0.9, 0.9}});
        presentation->AttachMarker(5, &canoes, 0, *canoes.instanceTransform(0), centreOf(hex), false, 0, 0,
                                   {0, 1, 0}, 0.08f, false, 2);
        presentation->AttachMarker(5, &figures, 0, *figures.instanceTransform(0), centreOf(hex), false, 0, 0,
                                   {0, 1, 0}, 0.08f, false, 1);
    };
    register_({0, 0});
    presentation->ApplyUnitSnapshot({unit(5, 0, {0, 0}, 0, 0)}, visibility, heights, nullptr, aboard);
    // A scale of 0.0001 makes the instance too small to see without removing it, so marker indices
    // stay valid.
    EXPECT_NEAR(canoes.instanceTransform(0)->scale.x, 0.0001, 1e-12) << "no boat on land";
    EXPECT_TRUE(presentation->FindUnitMesh(5)->isShown());
    register_({1, 0});
    presentation->ApplyUnitSnapshot({unit(5, 0, {1, 0}, 0, 0)}, visibility, heights, nullptr, aboard);
    EXPECT_TRUE(presentation->IsUnitAboard(5));
    EXPECT_FALSE(presentation->FindUnitMesh(5)->isShown()) << "the party sits in its canoe";
    EXPECT_NEAR(figures.instanceTransform(0)->scale.x, 0.0001, 1e-12);
    double lowest = 1e9;
    double highest = -1e9;
    // Four seconds of frames, long enough to sample the bobbing. The ride is measured from the
    // tile's height of 4 and must stay within 14 plus or minus 0.8, using more than 1.2 of that
    // 1.6 range.
    for (int frame = 0; frame < 240; ++frame) {
        presentation->TickUnitPresentation(1.0 / 60.0);
        const double ride = canoes.instanceTransform(0)->location.z - 4.0;
        lowest = std::min(lowest, ride);
        highest = std::max(highest, ride);
    }
    EXPECT_GE(lowest, 13.2 - 1e-9);
    EXPECT_LE(highest, 14.8 + 1e-9);
    EXPECT_GT(highest - lowest, 1.2) << "it bobs";
}

} // namespace
} // namespace tavro::saga::test
