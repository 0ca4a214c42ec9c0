#pragma once

#include "Platform/Scene/SceneColors.h"
#include "Platform/Scene/ShaderProgram.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace tavro::platform {

class Texture;

struct MaterialParameters {
    std::map<std::string, float, std::less<>> scalars;
    std::map<std::string, LinearRgba, std::less<>> vectors;
    std::map<std::string, std::shared_ptr<const Texture>, std::less<>> textures;

    friend bool operator==(const MaterialParameters&, const MaterialParameters&) = default;
};

// A named set of parameter values for one shader program. An asset material stands alone; a dynamic
// instance has a parent whose values it shows until it overrides them. Only the parameters the program
// declares can be set, so a misspelt name is refused rather than silently drawn with nothing.
class Material {
public:
    Material(std::string name, ShaderProgram program);
    // A dynamic instance, named after its parent; nullptr without a parent.
    static std::shared_ptr<Material> makeInstance(std::shared_ptr<const Material> parent);

    const std::string& name() const { return name_; }
    ShaderProgram program() const { return program_; }
    // The asset this instance was made from; nullptr for an asset.
    const Material* parent() const { return parent_.get(); }

    bool setScalar(std::string_view name, float value);
    bool setVector(std::string_view name, LinearRgba value);
    // A null texture is refused.
    bool setTexture(std::string_view name, std::shared_ptr<const Texture> texture);

    // This material's value, else its parent's, else the program's default (0, black, none when the program
    // does not declare the name).
    float scalar(std::string_view name) const;
    LinearRgba vector(std::string_view name) const;
    std::shared_ptr<const Texture> texture(std::string_view name) const;

    // The values set on this material itself.
    const MaterialParameters& ownParameters() const { return own_; }

private:
    std::string name_;
    ShaderProgram program_;
    std::shared_ptr<const Material> parent_;
    MaterialParameters own_;
};

} // namespace tavro::platform
