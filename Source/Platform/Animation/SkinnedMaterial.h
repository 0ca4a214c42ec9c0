#pragma once

#include <memory>

namespace tavro::platform {

class Material;

// The skinned program with its defaults (team colour white): what a skeletal mesh's slot without a
// material of its own is drawn with.
std::shared_ptr<const Material> skinnedMaterial();

} // namespace tavro::platform
