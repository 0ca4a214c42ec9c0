// Choosing each unit's clip from its pose and three local conditions, with the cues of entering a state.
#include "TavroSaga/Units/TavroUnitPresentationComponent.h"

#include "TavroSaga/Audio/TavroSoundCueCatalog.h"
#include "TavroSaga/Units/TavroAttackProfile.h"
#include "TavroSaga/Units/TavroUnitAnimInstance.h"
#include "TavroSaga/Units/TavroUnitMotionMath.h"

#include "Platform/Animation/AnimationClip.h"
#include "Platform/Animation/SkeletalMeshComponent.h"
#include "Platform/Assets/LivingUnitRigs.h"

#include <array>
#include <cmath>

namespace tavro::saga {
namespace {

using platform::LivingUnitState;

constexpr std::uint8_t kBracedPosture = 2;
// Idling units loop out of step: this far apart per id, eleven steps round.
constexpr double kIdleStagger = 0.19;
// Ids that leave the same remainder by 11 idle in step; the offsets run from 0 to 1.9 seconds.
constexpr std::uint64_t kIdleStaggerSteps = 11;
constexpr float kHitBlendSeconds = 0.1f;
constexpr float kDeathBlendSeconds = 0.25f;
constexpr float kBlendSeconds = 0.18f;

// The order must match the values of LivingUnitState, because stateOf casts the index of the
// matching name to that enum.
constexpr std::array<std::string_view, platform::kLivingUnitStateCount> kStateNames = {
    kUnitStateIdle, kUnitStateWalk,  kUnitStateAttack, kUnitStateDefend,
    kUnitStateHit,  kUnitStateDeath, kUnitStateWork,   kUnitStateDeploy};

// The move state shares the walk clip, and a name not in the table falls back to Idle.
LivingUnitState stateOf(std::string_view name) {
    if (name == kUnitStateMove) {
        return LivingUnitState::Walk;
    }
    for (std::size_t index = 0; index < kStateNames.size(); ++index) {
        if (kStateNames[index] == name) {
            return static_cast<LivingUnitState>(index);
        }
    }
    return LivingUnitState::Idle;
}

bool isNavalAsset(std::uint8_t assetIndex) {
    return assetIndex >= 1 && assetIndex <= 10 && IsNavalUnitKind(assetIndex);
}

} // namespace

// Settles the state name first, then finds a clip, plays the cue of a newly entered state and
// shows the clip at a computed position. An idle pose may be replaced by deploy, brace or work;
// each test needs the name to be idle still, so deploy wins over brace and brace over work.
void UTavroUnitPresentationComponent::AnimateUnitVisual(std::uint64_t unitId, FTavroUnitVisual& visual,
                                                        const FTavroUnitPose& pose,
                                                        platform::SkeletalMeshComponent& mesh) {
    const std::uint8_t asset = visual.Entry.AssetIndex;
    std::string_view name = pose.State.empty() ? kUnitStateIdle : pose.State;
    // A catapult that stops walking starts to deploy. LastState then becomes deploy below, so the
    // timer is not reset on the next frame.
    if (asset == platform::kCatapultAsset && name == kUnitStateIdle && visual.LastState == kUnitStateWalk) {
        visual.DeployTimer = 0.0f;
    }
    // Any other state cancels a deployment; a negative timer means none is running.
    if (name != kUnitStateIdle) {
        visual.DeployTimer = -1.0f;
    }
    bool bHold = false;
    if (name == kUnitStateIdle && visual.DeployTimer >= 0.0f) {
        name = kUnitStateDeploy;
    }
    if (name == kUnitStateIdle && visual.Entry.Posture == kBracedPosture) {
        name = kUnitStateDefend;
        bHold = true;
    }
    if (name == kUnitStateIdle && visual.WorkTimer >= 0.0f) {
        name = kUnitStateWork;
    }

    std::shared_ptr<const platform::AnimationClip> sequence = FindSequence(asset, stateOf(name));
    if (!sequence) {
        sequence = FindSequence(asset, LivingUnitState::Idle);
    }
    if (!sequence && isNavalAsset(asset)) {
        sequence = FindSequence(asset, LivingUnitState::Walk);
    }
    // Leaves before LastState changes, so the cue of the new state is still due once a clip is
    // found.
    if (!sequence) {
        return;
    }

    // Compares the name after the substitutions above, so a cue sounds on entering a state and not
    // on each frame spent in it.
    if (name != visual.LastState) {
        std::string_view cue;
        if (name == kUnitStateAttack) {
            cue = WindUpCueForUnitKind(asset).value_or(std::string_view{});
        } else if (name == kUnitStateDeath) {
            cue = isNavalAsset(asset) ? "ship_sink" : "death_fall";
        } else if (name == kUnitStateDeploy) {
            cue = "catapult_winch";
        }
        PlayUnitCue(cue, unitId, pose.Transform.location);
        visual.LastState = name;
    }

    const double length = sequence->playLength();
    // States not handled below, such as walk or attack, follow the phase of the pose: 0.25 of a 2
    // second clip is 0.5.
    double position = length * Clamp01(pose.Phase);
    if (name == kUnitStateWork) {
        position = std::min(length, static_cast<double>(visual.WorkTimer));
    } else if (name == kUnitStateDeploy) {
        position = std::min(length, static_cast<double>(visual.DeployTimer));
    } else if (bHold) {
        // A braced unit holds the middle of the defend clip as a still.
        position = length * 0.5;
    } else if (name == kUnitStateIdle) {
        const double offset = static_cast<double>(unitId % kIdleStaggerSteps) * kIdleStagger;
        // Unit 13 has the offset 2 * 0.19 = 0.38, so at time 5 in a 2 second clip it stands at
        // 1.38. An empty clip skips fmod, which would give NaN.
        position = length > 0.0 ? std::fmod(offset + PresentationTime, length) : 0.0;
    }

    if (auto* animation = dynamic_cast<UTavroUnitAnimInstance*>(mesh.animationInstance())) {
        const float blend = name == kUnitStateHit     ? kHitBlendSeconds
                            : name == kUnitStateDeath ? kDeathBlendSeconds
                                                      : kBlendSeconds;
        animation->ShowSequence(sequence, static_cast<float>(position), blend, FrameStep);
    }
    mesh.updateAnimationNow(FrameStep);
}

} // namespace tavro::saga
