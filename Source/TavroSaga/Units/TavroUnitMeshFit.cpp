/*
 * Shrinks an oversized model by one factor on all axes, so it keeps its proportions.
 */
#include "TavroSaga/Units/TavroUnitMeshFit.h"

#include "Platform/Animation/SkeletalMesh.h"

#include <algorithm>
#include <cmath>

namespace tavro::saga {
namespace {

constexpr double kLargestUnitSize = 180.0;

} // namespace

platform::Transform FitUnitTransform(const platform::SkeletalMesh* mesh,
                                     const platform::Transform& transform) {
    if (mesh == nullptr) {
        return transform;
    }
    const platform::Vector3 size = mesh->bounds().size();
    const platform::Vector3& scale = transform.scale;
    // The footprint is measured along its diagonal, so the limit holds at any yaw.
    const double across = std::hypot(size.x * scale.x, size.y * scale.y);
    const double high = size.z * scale.z;
    // Flooring the sizes at 1 avoids division by zero. 360 across and 90 high gives min(1, 0.5, 2)
    // = 0.5.
    const double factor =
        std::min({1.0, kLargestUnitSize / std::max(across, 1.0), kLargestUnitSize / std::max(high, 1.0)});
    platform::Transform fitted = transform;
    fitted.scale = scale * factor;
    return fitted;
}

} // namespace tavro::saga
