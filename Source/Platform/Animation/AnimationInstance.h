#pragma once

#include "Platform/Animation/Pose.h"

namespace tavro::platform {

class SkeletalMesh;

// What decides a skeletal mesh component's pose; the game derives its own. Updating the component runs the
// copy step and then the evaluation step. The copy step takes from the game's values what evaluation reads,
// so evaluation could run apart from the game; ours runs straight after it.
class AnimationInstance {
public:
    virtual ~AnimationInstance() = default;

    // Nothing by default.
    virtual void copyForEvaluation(double deltaSeconds) { (void)deltaSeconds; }
    // Writes the local pose, which arrives as the mesh's reference pose: an instance that writes nothing
    // shows the reference pose.
    virtual void evaluate(const SkeletalMesh& mesh, Pose& pose) {
        (void)mesh;
        (void)pose;
    }
};

} // namespace tavro::platform
