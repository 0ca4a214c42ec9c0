#pragma once

#include "TavroSaga/Units/TavroAttackProfile.h"

#include "Platform/World/Vectors.h"

#include <vector>

namespace tavro::platform {
class AnimationClip;
}

namespace tavro::saga {

// Where each shot of a volley leaves, in the attacker mesh's own space, as its attack clip stands at the
// release; empty without a clip or pattern, or when any shot's bone is missing.
std::vector<platform::Vector3> GetVolleyLaunchPoints(const platform::AnimationClip* attackClip,
                                                     const FTavroAttackProfile& profile);

} // namespace tavro::saga
