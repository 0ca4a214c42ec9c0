#pragma once

#include "Platform/World/Transform.h"

namespace tavro::platform {
class SkeletalMesh;
}

namespace tavro::saga {

// Keeps any unit model within 180 units across and 180 high by scaling it down, never up; without a mesh
// the transform is unchanged.
platform::Transform FitUnitTransform(const platform::SkeletalMesh* mesh,
                                     const platform::Transform& transform);

} // namespace tavro::saga
