/*
 * Cross-fades a unit from one animation clip to the next and samples the result into a pose.
 * ShowSequence moves the clips, times and fade on the instance, copyForEvaluation copies them into
 * the proxy, and evaluate samples from that copy alone. A frame needs them in that order, since a
 * change made after the copy is not seen until the next copy.
 */
#include "TavroSaga/Units/TavroUnitAnimInstance.h"

#include "TavroSaga/Units/TavroUnitMotionMath.h"

#include "Platform/Animation/AnimationClip.h"

#include <algorithm>

namespace tavro::saga {

void FTavroUnitAnimInstanceProxy::PreUpdate(const UTavroUnitAnimInstance& instance, double deltaSeconds) {
    (void)deltaSeconds;
    CurrentSequence = instance.CurrentSequence;
    PreviousSequence = instance.PreviousSequence;
    CurrentTime = instance.CurrentTime;
    PreviousTime = instance.PreviousTime;
    BlendAlpha = instance.CrossFadeWeight();
}

void FTavroUnitAnimInstanceProxy::Evaluate(const platform::SkeletalMesh& mesh, platform::Pose& output) {
    (void)mesh;
    if (!CurrentSequence) {
        return;
    }
    CurrentSequence->sample(CurrentTime, output);
    // The weight counts toward the current clip, already sampled into output, so at 1 the older
    // clip need not be sampled at all.
    if (PreviousSequence && BlendAlpha < 1.0f) {
        PreviousSequence->sample(PreviousTime, PreviousPose);
        platform::blendPoses(PreviousPose, output, BlendAlpha, output);
    }
}

std::unique_ptr<FTavroUnitAnimInstanceProxy> UTavroUnitAnimInstance::CreateAnimInstanceProxy() const {
    return std::make_unique<FTavroUnitAnimInstanceProxy>();
}

float UTavroUnitAnimInstance::CrossFadeWeight() const {
    if (!PreviousSequence || BlendDuration <= 0.0f) {
        return 1.0f;
    }
    // With 0.05 elapsed of 0.2 the share is 0.25, which smoothstep eases to about 0.16. The test
    // above also keeps a duration of 0 out of this division.
    return static_cast<float>(SmoothStep(Clamp01(BlendElapsed / BlendDuration)));
}

void UTavroUnitAnimInstance::Clear() {
    CurrentSequence = nullptr;
    PreviousSequence = nullptr;
    CurrentTime = PreviousTime = BlendElapsed = BlendDuration = 0.0f;
}

void UTavroUnitAnimInstance::ShowSequence(const std::shared_ptr<const platform::AnimationClip>& sequence,
                                          float playPosition, float blendTime, float deltaSeconds) {
    const float dt = std::max(deltaSeconds, 0.0f);
    if (sequence == CurrentSequence) {
        BlendElapsed += dt;
    } else {
        // PreviousTime is set only here and not advanced during the fade, so the outgoing clip
        // holds the pose it had at the switch.
        if (!PreviousSequence || BlendDuration <= 0.0f || CrossFadeWeight() >= 0.5f) {
            PreviousSequence = CurrentSequence;
            PreviousTime = CurrentTime;
        }
        CurrentSequence = sequence;
        BlendElapsed = dt;
        // The first clip after Clear has nothing to fade from and shows at full weight at once.
        BlendDuration = PreviousSequence ? blendTime : 0.0f;
    }
    CurrentTime = playPosition;
    // Dropping a finished fade's clip lets the next switch start from the current one.
    if (!(PreviousSequence && BlendDuration > 0.0f && CrossFadeWeight() < 1.0f)) {
        PreviousSequence = nullptr;
    }
}

void UTavroUnitAnimInstance::copyForEvaluation(double deltaSeconds) {
    if (!Proxy) {
        Proxy = CreateAnimInstanceProxy();
    }
    Proxy->PreUpdate(*this, deltaSeconds);
}

void UTavroUnitAnimInstance::evaluate(const platform::SkeletalMesh& mesh, platform::Pose& pose) {
    if (Proxy) {
        Proxy->Evaluate(mesh, pose);
    }
}

} // namespace tavro::saga
