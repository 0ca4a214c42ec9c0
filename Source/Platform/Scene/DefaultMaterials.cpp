/*
 * Creates each of two shared materials on its first request, in a function-local static, so later
 * callers receive the same read-only object.
 */
#include "Platform/Scene/DefaultMaterials.h"

#include "Platform/Scene/Material.h"

namespace tavro::platform {

std::shared_ptr<const Material> defaultMaterial() {
    static const auto material = std::make_shared<const Material>("Default", ShaderProgram::Default);
    return material;
}

std::shared_ptr<const Material> textMaterial() {
    static const auto material = std::make_shared<const Material>("Text", ShaderProgram::Text);
    return material;
}

} // namespace tavro::platform
