/*
 * Makes the default skinned material on the first call and shares that one object with all
 * callers.
 */
#include "Platform/Animation/SkinnedMaterial.h"

#include "Platform/Scene/Material.h"

namespace tavro::platform {

std::shared_ptr<const Material> skinnedMaterial() {
    static const auto material = std::make_shared<const Material>("Skinned", ShaderProgram::Skinned);
    return material;
}

} // namespace tavro::platform
