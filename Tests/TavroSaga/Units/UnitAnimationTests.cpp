/*
 * The tests feed unit snapshots and events to a presentation component, advance its clock, and
 * then check which clip each unit shows, at what time and with what fade. State runs one way:
 * refresh hands over the units and events, a tick or playTo lets the component pick a sequence,
 * and the animation instance and the recorded cues show the outcome. A first refresh without
 * events puts the units in place, so that the next one has something to move or strike. Two tests
 * skip that path and work on an animation instance directly, to pin down the fade rules and the
 * pose blending.
 */
#include "UnitPresentationFixture.h"

#include "TavroSaga/Units/TavroUnitAnimInstance.h"

#include "Platform/Animation/AnimationClip.h"
#include "Platform/Animation/SkeletalMesh.h"
#include "Platform/Animation/SkeletalMeshComponent.h"

#include <algorithm>
#include <cmath>

namespace tavro::saga::test {
namespace {

using platform::LivingUnitState;

constexpr std::uint8_t kWarband = 1;
constexpr std::uint8_t kWarGalley = 3;
constexpr std::uint8_t kCatapult = 10;

class UnitAnimation : public UnitPresentationTest {
protected:
    // The unit must already have a mesh, so call this after a refresh that contains the id; the
    // result of FindUnitMesh is dereferenced at once.
    UTavroUnitAnimInstance& animationOf(std::uint64_t id) {
        auto* animation =
            dynamic_cast<UTavroUnitAnimInstance*>(presentation->FindUnitMesh(id)->animationInstance());
        EXPECT_NE(animation, nullptr);
        return *animation;
    }

    // Clips come from the same component that animates the units, so the tests can compare
    // pointers: an equal pointer means the very same clip, not one with the same name.
    std::shared_ptr<const platform::AnimationClip> clip(std::uint8_t asset, LivingUnitState state) const {
        return presentation->FindSequence(asset, state);
    }

    // Searching backwards from position 0 can match at the start alone, which makes rfind a prefix
    // test. A prefix such as "attack_spear_" therefore counts a cue whatever suffix it was played
    // with.
    std::size_t countCues(std::string_view prefix) const {
        return static_cast<std::size_t>(
            std::count_if(cues.begin(), cues.end(),
                          [prefix](const PlayedCue& cue) { return cue.Name.rfind(prefix, 0) == 0; }));
    }
};

TEST_F(UnitAnimation, AGalleyRowsOnItsMoveClipAndIdlesOnItWhenItHasNoIdle) {
    refresh({unit(3, kWarGalley, {0, 0})});
    refresh({unit(3, kWarGalley, {1, 0})}, {move(10, 3, {{0, 0}, {1, 0}})});
    presentation->TickUnitPresentation(0.1);
    ASSERT_NE(clip(kWarGalley, LivingUnitState::Walk), nullptr);
    EXPECT_EQ(clip(kWarGalley, LivingUnitState::Walk)->name(), "AN_TavroWarGalley_Move");
    EXPECT_EQ(animationOf(3).CurrentSequence, clip(kWarGalley, LivingUnitState::Walk));

    const auto& galley = platform::livingUnitAssets()[kWarGalley];
    // A path that holds another kind of asset answers no clip.
    assets.add(platform::livingUnitClipPath(galley, LivingUnitState::Idle),
               assets.findMesh("/Engine/BasicShapes/Cube.Cube"));
    // A second component is built after the idle path has been given a mesh, so its lookups meet
    // the altered registry.
    auto& bare = host->createComponent<UTavroUnitPresentationComponent>("Bare", assets);
    bare.ApplyUnitSnapshot({unit(3, kWarGalley, {0, 0})}, visibility, heights, nullptr, aboard);
    EXPECT_TRUE(bare.HasLivingVisuals(kWarGalley));
    bare.TickUnitPresentation(0.1);
    auto* idle = dynamic_cast<UTavroUnitAnimInstance*>(bare.FindUnitMesh(3)->animationInstance());
    ASSERT_NE(idle, nullptr);
    // The fallback is made when the sequence is chosen, not in the lookup: FindSequence still
    // answers null for Idle, while the instance shows the Walk clip.
    EXPECT_EQ(bare.FindSequence(kWarGalley, LivingUnitState::Idle), nullptr);
    EXPECT_EQ(idle->CurrentSequence, bare.FindSequence(kWarGalley, LivingUnitState::Walk));
}

TEST_F(UnitAnimation, ACatapultDeploysOnceWhenItStopsAndNotWhenItMovesOnFirst) {
    refresh({unit(8, kCatapult, {0, 0})});
    refresh({unit(8, kCatapult, {1, 0})}, {move(10, 8, {{0, 0}, {1, 0}})});
    // By 0.46 s the one-hex move is over and the deploy has begun.
    playTo(0.46);
    const auto deploy = clip(kCatapult, LivingUnitState::Deploy);
    ASSERT_NE(deploy, nullptr);
    EXPECT_EQ(animationOf(8).CurrentSequence, deploy);
    EXPECT_EQ(countCues("catapult_winch"), 1u);
    EXPECT_TRUE(presentation->IsAnimating());
    // The deploy began no later than 0.46 s, so its full length after that is enough for it to
    // end; the extra 0.05 s keeps the check clear of the boundary.
    playTo(0.46 + deploy->playLength() + 0.05);
    EXPECT_FALSE(presentation->IsAnimating());
    EXPECT_EQ(animationOf(8).CurrentSequence, clip(kCatapult, LivingUnitState::Idle));
    EXPECT_EQ(countCues("catapult_winch"), 1u) << "once";

    refresh({unit(8, kCatapult, {2, 0})}, {move(11, 8, {{1, 0}, {2, 0}})});
    // playTo takes a time on the timeline's clock, not a duration. The clock has run on since the
    // first move, so the second stop has to be reckoned from its current value.
    const double stopped = presentation->GetTimeline().GetClock() + 0.46;
    playTo(stopped);
    // A DeployTimer of zero or more means a deploy is running and a negative one means none is.
    // Without this check the test could pass with no deploy to interrupt.
    ASSERT_GE(presentation->FindVisual(8)->DeployTimer, 0.0f);
    refresh({unit(8, kCatapult, {3, 0})}, {move(12, 8, {{2, 0}, {3, 0}})});
    presentation->TickUnitPresentation(1.0 / 60.0);
    EXPECT_LT(presentation->FindVisual(8)->DeployTimer, 0.0f) << "moving again stops the deploy";
    EXPECT_EQ(animationOf(8).CurrentSequence, clip(kCatapult, LivingUnitState::Walk));
}

// Follows one instance through four clips. A switch in the first half of a fade keeps the older
// clip as the source, and a later switch takes the newer one, so the figure fades from whichever
// pose showed more strongly.
TEST_F(UnitAnimation, ASwitchInTheFirstHalfOfAFadeKeepsTheOlderPoseToFadeFrom) {
    refresh({unit(1, kWarband, {0, 0})});
    const auto idle = clip(kWarband, LivingUnitState::Idle);
    const auto attack = clip(kWarband, LivingUnitState::Attack);
    const auto hit = clip(kWarband, LivingUnitState::Hit);
    const auto death = clip(kWarband, LivingUnitState::Death);
    // The instance stands alone, so no tick can choose another sequence between the calls.
    UTavroUnitAnimInstance fade;
    // The arguments are the clip, its time, the fade wanted and the time passed since the last
    // call. With no earlier clip the 0.18 s asked for is dropped and the duration stays 0.
    fade.ShowSequence(idle, 0.0f, 0.18f, 0.0f);
    EXPECT_EQ(fade.PreviousSequence, nullptr) << "nothing to fade from";
    EXPECT_EQ(fade.BlendDuration, 0.0f);
    fade.ShowSequence(attack, 0.1f, 0.18f, 0.02f);
    EXPECT_EQ(fade.PreviousSequence, idle);
    EXPECT_EQ(fade.BlendDuration, 0.18f);
    // The attack has had 0.02 s of its 0.18 s fade, far from the middle, so idle stays the source
    // while the duration becomes the 0.1 s of the new request.
    fade.ShowSequence(hit, 0.0f, 0.1f, 0.02f);
    EXPECT_EQ(fade.CurrentSequence, hit);
    EXPECT_EQ(fade.PreviousSequence, idle) << "the attack had barely begun to show";
    EXPECT_EQ(fade.BlendDuration, 0.1f);
    // Showing the same clip again carries the fade on: 0.02 s from the switch and 0.04 s now make
    // 0.06 s of 0.1 s, which is past the middle.
    fade.ShowSequence(hit, 0.02f, 0.1f, 0.04f);
    ASSERT_GE(fade.CrossFadeWeight(), 0.5f);
    fade.ShowSequence(death, 0.0f, 0.25f, 0.02f);
    EXPECT_EQ(fade.PreviousSequence, hit) << "half done: the newer pose is the one faded from";
    EXPECT_EQ(fade.BlendDuration, 0.25f);
    // The 0.3 s passed exceeds the 0.25 s fade, so the weight stops at 1.
    fade.ShowSequence(death, 0.3f, 0.25f, 0.3f);
    EXPECT_EQ(fade.PreviousSequence, nullptr) << "a finished fade lets the old clip go";
    EXPECT_EQ(fade.CrossFadeWeight(), 1.0f);
}

TEST_F(UnitAnimation, TheProxyBlendsTheTwoClipsByTheEasedWeight) {
    refresh({unit(1, kWarband, {0, 0})});
    UTavroUnitAnimInstance& animation = animationOf(1);
    animation.CurrentSequence = clip(kWarband, LivingUnitState::Attack);
    animation.PreviousSequence = clip(kWarband, LivingUnitState::Idle);
    animation.CurrentTime = 0.2f;
    // 0.09 s of a 0.18 s fade is exactly half, where the eased weight is 0.5 like the plain ratio.
    // The expected pose can then be worked out without repeating the easing curve.
    animation.BlendElapsed = 0.09f;
    animation.BlendDuration = 0.18f;
    platform::SkeletalMeshComponent& mesh = *presentation->FindUnitMesh(1);
    // The mesh is updated directly because a presentation tick would choose the unit's sequence
    // afresh and replace the values set above.
    mesh.updateAnimationNow();
    ASSERT_NE(animation.GetProxy(), nullptr);
    EXPECT_NEAR(animation.GetProxy()->BlendAlpha, 0.5f, 1e-6);
    const platform::Pose blended = mesh.localPose();
    const platform::Pose current = animation.CurrentSequence->sample(animation.CurrentTime);
    // The test gives the outgoing clip no time of its own, so it is sampled at its start.
    const platform::Pose previous = animation.PreviousSequence->sample(0.0);
    platform::Pose expected;
    platform::blendPoses(previous, current, 0.5, expected);
    ASSERT_EQ(blended.size(), expected.size());
    for (std::size_t bone = 0; bone < blended.size(); ++bone) {
        EXPECT_TRUE(blended[bone].nearlyEquals(expected[bone], 1e-6)) << bone;
    }
    animation.Clear();
    mesh.updateAnimationNow();
    const platform::Pose rest = platform::referencePose(*mesh.mesh()->skeleton());
    for (std::size_t bone = 0; bone < rest.size(); ++bone) {
        EXPECT_TRUE(mesh.localPose()[bone].nearlyEquals(rest[bone], 1e-12))
            << "without a clip, the rest pose";
    }
}

TEST_F(UnitAnimation, ABracedUnitHoldsTheMiddleOfItsDefendClipUntilItIsAttacked) {
    FTavroUnitEntry braced = unit(2, kWarband, {1, 0});
    // Posture 2 is the braced stance; the attack below finds the unit still in it.
    braced.Posture = 2;
    refresh({unit(1, kWarband, {0, 0}), braced});
    presentation->TickUnitPresentation(0.05);
    const auto defend = clip(kWarband, LivingUnitState::Defend);
    EXPECT_EQ(animationOf(2).CurrentSequence, defend);
    EXPECT_NEAR(animationOf(2).CurrentTime, defend->playLength() * 0.5, 1e-6);
    refresh({unit(1, kWarband, {0, 0}), braced}, {attack(20, 1, 2, {1, 0}, 6, 4)});
    playTo(0.25);
    EXPECT_EQ(animationOf(2).CurrentSequence, defend);
    // The attack arrives with the clock at 0.05 s and its wind-up lasts 0.3 s. At 0.25 s the phase
    // is 0.2 / 0.3, so the defend clip stands at two thirds of its length instead of the held
    // middle.
    EXPECT_NEAR(animationOf(2).CurrentTime, defend->playLength() * (0.25 - 0.05) / 0.3, 1e-4)
        << "the attack's own defence, by its phase";
    // The blow falls at 0.05 + 0.3 = 0.35 s, so by 0.4 s the hit reaction has taken over from the
    // defence.
    playTo(0.4);
    EXPECT_EQ(animationOf(2).CurrentSequence, clip(kWarband, LivingUnitState::Hit));
    EXPECT_EQ(animationOf(2).BlendDuration, 0.1f) << "a hit fades in quickly";
}

TEST_F(UnitAnimation, IdlersLoopOutOfStepByTheirIdsElevenStepsRound) {
    refresh({unit(3, kWarband, {0, 0}), unit(4, kWarband, {1, 0}), unit(14, kWarband, {2, 0})});
    presentation->TickUnitPresentation(0.05);
    const double length = clip(kWarband, LivingUnitState::Idle)->playLength();
    // Adding the length before fmod keeps the difference from going negative when the second
    // unit's loop has already wrapped round and the first's has not.
    const auto apart = [&](std::uint64_t a, std::uint64_t b) {
        return std::fmod(animationOf(b).CurrentTime - animationOf(a).CurrentTime + length, length);
    };
    // Neighbouring ids start 0.19 s apart, and the offset repeats after eleven ids: 3 and 14 both
    // leave 3 when divided by 11, so they move in step.
    EXPECT_NEAR(apart(3, 4), 0.19, 1e-5);
    EXPECT_NEAR(apart(3, 14), 0.0, 1e-5);
}

TEST_F(UnitAnimation, EnteringAStatePlaysItsCueOnceAndADyingShipSinks) {
    refresh({unit(1, kWarband, {0, 0}), unit(2, kWarband, {1, 0}), unit(5, kWarGalley, {3, 0}),
             unit(6, kWarGalley, {4, 0})});
    std::vector<UTavroUnitPresentationComponent::PresentationEvent> events = {
        attack(20, 1, 2, {1, 0}, 0, 10)};
    auto sinking = attack(21, 6, 5, {3, 0}, 0, 10);
    sinking.targetDestroyed = 1;
    // The first attack already sits in the event variant, so its flag is set through std::get; the
    // second is changed before it is pushed.
    std::get<presentation_v9::PresentationAttackResolved>(events[0]).targetDestroyed = 1;
    events.push_back(sinking);
    // The new snapshot no longer lists units 2 and 5. Their visuals must outlive it, or neither
    // death could be shown.
    refresh({unit(1, kWarband, {0, 0}), unit(6, kWarGalley, {4, 0})}, events);
    // Both attacks start at clock 0. At 0.5 s the warband's blow at 0.3 s has landed, while the
    // galley's at 0.7 s is still to come, so its wind-up cue has played but its impact is left for
    // the later checks.
    playTo(0.5);
    EXPECT_EQ(countCues("attack_spear_"), 1u) << "the warband's wind-up";
    EXPECT_EQ(countCues("ram_charge"), 1u) << "the galley's";
    EXPECT_EQ(countCues("death_fall_"), 1u);
    EXPECT_EQ(countCues("block_shield_"), 1u) << "the melee impact";
    playTo(1.0);
    EXPECT_EQ(countCues("ship_sink"), 1u);
    EXPECT_EQ(countCues("ram_impact"), 1u);
    EXPECT_EQ(animationOf(5).BlendDuration, 0.25f) << "death fades in slowly";
    EXPECT_LT(presentation->GetUnitPose(5).Transform.location.z, 18.0) << "the ship sinks";
    // The figure is due to go at 0.3 + 1.5 = 1.8 s, and 1.81 s is just past that. The ship stays
    // until 0.7 + 2.4 = 3.1 s, so it must still be there.
    playTo(0.3 + 1.51);
    EXPECT_FALSE(presentation->HasVisual(2)) << "a fallen figure is gone 1.5 s after the blow";
    // A displayed health of -1 means that no such unit is shown.
    EXPECT_EQ(presentation->GetDisplayedHealth(2), -1);
    EXPECT_TRUE(presentation->HasVisual(5));
    playTo(0.7 + 2.41);
    EXPECT_FALSE(presentation->HasVisual(5)) << "a ship 2.4 s after its blow";
}

} // namespace
} // namespace tavro::saga::test
