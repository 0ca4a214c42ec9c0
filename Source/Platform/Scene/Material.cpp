/*
 * Stores parameter values for a shader program and resolves reads through a chain of parents.
 * Setters ask the program whether it declares the name with that kind, and write only to this
 * material. Getters walk from this material upwards and stop at the first value found; scalars and
 * vectors then fall back to the program's declaration. Because the walk happens on each read, a
 * later change to a parent shows in instances that do not override it.
 */
#include "Platform/Scene/Material.h"

#include <utility>

namespace tavro::platform {
namespace {

// Returns a pointer so that a stored 0 differs from no entry. The std::less<> maps allow the
// lookup by string_view without building a string.
template <typename Value>
const Value* findValue(const std::map<std::string, Value, std::less<>>& values, std::string_view name) {
    auto found = values.find(name);
    return found == values.end() ? nullptr : &found->second;
}

} // namespace

Material::Material(std::string name, ShaderProgram program) : name_(std::move(name)), program_(program) {}

std::shared_ptr<Material> Material::makeInstance(std::shared_ptr<const Material> parent) {
    if (parent == nullptr) {
        return nullptr;
    }
    auto instance = std::make_shared<Material>(parent->name(), parent->program());
    // The move comes last because the line above still reads the parent. The instance shares
    // ownership, so its chain of parents lives at least as long as it does.
    instance->parent_ = std::move(parent);
    return instance;
}

bool Material::setScalar(std::string_view name, float value) {
    if (findProgramParameter(program_, name, ParameterKind::Scalar) == nullptr) {
        return false;
    }
    own_.scalars.insert_or_assign(std::string(name), value);
    return true;
}

bool Material::setVector(std::string_view name, LinearRgba value) {
    if (findProgramParameter(program_, name, ParameterKind::Vector) == nullptr) {
        return false;
    }
    own_.vectors.insert_or_assign(std::string(name), value);
    return true;
}

bool Material::setTexture(std::string_view name, std::shared_ptr<const Texture> texture) {
    // Since null is refused, an instance can replace an inherited texture but cannot hide it.
    if (texture == nullptr || findProgramParameter(program_, name, ParameterKind::Texture) == nullptr) {
        return false;
    }
    own_.textures.insert_or_assign(std::string(name), std::move(texture));
    return true;
}

float Material::scalar(std::string_view name) const {
    for (const Material* material = this; material != nullptr; material = material->parent()) {
        // The pointer is tested, not the value: an instance that sets 0 over a parent's 0.5 reads
        // 0, and one that sets nothing reads 0.5.
        if (const float* value = findValue(material->own_.scalars, name)) {
            return *value;
        }
    }
    const ParameterDeclaration* declaration = findProgramParameter(program_, name, ParameterKind::Scalar);
    return declaration == nullptr ? 0.0f : declaration->scalar;
}

LinearRgba Material::vector(std::string_view name) const {
    for (const Material* material = this; material != nullptr; material = material->parent()) {
        if (const LinearRgba* value = findValue(material->own_.vectors, name)) {
            return *value;
        }
    }
    // An instance takes its parent's program, so asking this material's own program gives the same
    // default as asking the root's.
    const ParameterDeclaration* declaration = findProgramParameter(program_, name, ParameterKind::Vector);
    return declaration == nullptr ? LinearRgba{0, 0, 0, 0} : declaration->vector;
}

std::shared_ptr<const Texture> Material::texture(std::string_view name) const {
    for (const Material* material = this; material != nullptr; material = material->parent()) {
        if (const auto* value = findValue(material->own_.textures, name)) {
            return *value;
        }
    }
    // Textures have no fallback to the declaration, so null can mean either an undeclared name or
    // one that nothing in the chain has set.
    return nullptr;
}

} // namespace tavro::platform
