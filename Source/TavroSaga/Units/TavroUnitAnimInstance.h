#pragma once

#include "Platform/Animation/AnimationInstance.h"
#include "Platform/Animation/Pose.h"

#include <memory>

namespace tavro::platform {
class AnimationClip;
}

namespace tavro::saga {

class UTavroUnitAnimInstance;

// What the pose is evaluated from: its own copy of the instance's clips and times, so evaluation reads
// nothing the game thread writes.
class FTavroUnitAnimInstanceProxy {
public:
    virtual ~FTavroUnitAnimInstanceProxy() = default;

    // Copies the clips and times and works out how far the cross-fade has come (smoothstep).
    virtual void PreUpdate(const UTavroUnitAnimInstance& instance, double deltaSeconds);
    // The current clip, faded over the previous one while the fade runs; the reference pose without a clip.
    virtual void Evaluate(const platform::SkeletalMesh& mesh, platform::Pose& output);

    std::shared_ptr<const platform::AnimationClip> CurrentSequence;
    std::shared_ptr<const platform::AnimationClip> PreviousSequence;
    float CurrentTime = 0.0f;
    float PreviousTime = 0.0f;
    float BlendAlpha = 1.0f;

private:
    platform::Pose PreviousPose;
};

// A living unit's animation: one clip at a time with a short cross-fade from the one before. It does
// nothing by itself; the unit presentation writes every member each frame.
class UTavroUnitAnimInstance : public platform::AnimationInstance {
public:
    std::shared_ptr<const platform::AnimationClip> CurrentSequence;
    std::shared_ptr<const platform::AnimationClip> PreviousSequence;
    float CurrentTime = 0.0f;
    float PreviousTime = 0.0f;
    float BlendElapsed = 0.0f;
    // 0 when there is nothing to fade from.
    float BlendDuration = 0.0f;

    std::unique_ptr<FTavroUnitAnimInstanceProxy> CreateAnimInstanceProxy() const;
    const FTavroUnitAnimInstanceProxy* GetProxy() const { return Proxy.get(); }

    // How far the running cross-fade has come, eased; 1 when none runs.
    float CrossFadeWeight() const;
    // Both clips none and every time and blend value 0, so a reused mesh never fades from another unit.
    void Clear();
    // Shows the clip at the play position, fading over blend time from what showed before. A switch in
    // the first half of a running fade keeps the older pose to fade from.
    void ShowSequence(const std::shared_ptr<const platform::AnimationClip>& sequence, float playPosition,
                      float blendTime, float deltaSeconds);

    void copyForEvaluation(double deltaSeconds) override;
    void evaluate(const platform::SkeletalMesh& mesh, platform::Pose& pose) override;

private:
    std::unique_ptr<FTavroUnitAnimInstanceProxy> Proxy;
};

} // namespace tavro::saga
