#pragma once

#include <memory>

namespace tavro::platform {

class Material;

// What a mesh is drawn with when neither its component nor its own slot names a material: its vertex
// colours, lit.
std::shared_ptr<const Material> defaultMaterial();
// What world-space text is drawn with.
std::shared_ptr<const Material> textMaterial();

} // namespace tavro::platform
