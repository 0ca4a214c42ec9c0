#pragma once

#include "Platform/Scene/RuntimeMesh.h"

#include <memory>
#include <string>
#include <vector>

namespace tavro::platform {

class Material;

struct MaterialSlot {
    std::string name;
    std::shared_ptr<const Material> material; // none: the component's or the renderer's default
};

// A finished mesh, as an asset: the data of a runtime mesh, its bounds, and its material slot. It never
// changes once made, so renderers may keep what they upload for it.
class StaticMesh {
public:
    StaticMesh(std::string name, RuntimeMesh data, std::shared_ptr<const Material> material = nullptr);

    const std::string& name() const { return name_; }
    const RuntimeMesh& data() const { return data_; }
    const MeshBounds& bounds() const { return bounds_; }
    const std::vector<MaterialSlot>& materialSlots() const { return slots_; }

private:
    std::string name_;
    RuntimeMesh data_;
    MeshBounds bounds_;
    std::vector<MaterialSlot> slots_;
};

// The one way a built description becomes a mesh: one slot named after the description's slot name.
std::shared_ptr<const StaticMesh> makeStaticMesh(std::string name, RuntimeMesh description,
                                                 std::shared_ptr<const Material> material = nullptr);

} // namespace tavro::platform
