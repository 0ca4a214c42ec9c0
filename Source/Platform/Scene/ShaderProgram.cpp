/*
 * Describes what each shader program can be given: a table of named parameters with their default
 * values, and a display name. The tables are compile-time constants; programParameters chooses the
 * one for a program, and findProgramParameter searches it by name and kind. Views and pointers
 * handed out here lead to static data, so they stay valid for the whole run and nobody has to free
 * them.
 */
#include "Platform/Scene/ShaderProgram.h"

namespace tavro::platform {
namespace {

// A texture entry carries no default value; its scalar of 0 only fills the field.
constexpr ParameterDeclaration texture(std::string_view name) {
    return {name, ParameterKind::Texture, 0, {}};
}
// Each helper fills the one value field that matches its kind, so a reader must check the kind
// before taking a value.
constexpr ParameterDeclaration scalar(std::string_view name, float value) {
    return {name, ParameterKind::Scalar, value, {}};
}
constexpr ParameterDeclaration vector(std::string_view name, LinearRgba value) {
    return {name, ParameterKind::Vector, 0, value};
}

// The land program serves the tile columns (five ground sets) and the single-set ground of dunes and
// river banks.
constexpr ParameterDeclaration kLandParameters[] = {
    texture("Set0Texture"),
    texture("Set0Normal"),
    texture("Set0Roughness"),
    texture("Set1Texture"),
    texture("Set1Normal"),
    texture("Set1Roughness"),
    texture("Set2Texture"),
    texture("Set2Normal"),
    texture("Set2Roughness"),
    texture("Set3Texture"),
    texture("Set3Normal"),
    texture("Set3Roughness"),
    texture("Set4Texture"),
    texture("Set4Normal"),
    texture("Set4Roughness"),
    texture("WaterNormal"),
    texture("LandTexture"),
    texture("LandNormal"),
    texture("LandRoughness"),
    vector("Tint", kWhite),
    scalar("TextureDetail", 1.0f),
    scalar("WorldTextureScale", 0.004166667f),
    scalar("NormalStrength", 0.55f),
    // 1 shows the tiles' relief shading, 0 flattens it under a climate overlay.
    scalar("ReliefBlend", 1.0f),
};
constexpr ParameterDeclaration kWaterParameters[] = {
    texture("WaterNormalA"),
    texture("WaterNormalB"),
    vector("DeepTint", {0.009f, 0.035f, 0.075f, 1}),
    vector("ShallowTint", {0.065f, 0.22f, 0.36f, 1}),
};
constexpr ParameterDeclaration kBasicShapeParameters[] = {vector("Color", kWhite), scalar("Roughness", 0.5f)};
// Shared by the cartography, marker and text programs, so a change here reaches all three.
constexpr ParameterDeclaration kColorParameters[] = {vector("Color", kWhite)};
constexpr ParameterDeclaration kSkinnedParameters[] = {vector("TeamColor", kWhite)};
constexpr ParameterDeclaration kFogParameters[] = {vector("Tint", {0.3f, 0.27f, 0.21f, 1})};

} // namespace

// The switch has no default case, so a compiler can warn when a new program is not handled. The
// return after it covers a value outside the enumerators.
std::string_view programName(ShaderProgram program) {
    switch (program) {
    case ShaderProgram::Default:
        return "default";
    case ShaderProgram::BasicShape:
        return "basic shape";
    case ShaderProgram::Land:
        return "land";
    case ShaderProgram::Water:
        return "water";
    case ShaderProgram::Mountain:
        return "mountain";
    case ShaderProgram::Fog:
        return "fog";
    case ShaderProgram::Cartography:
        return "cartography";
    case ShaderProgram::Marker:
        return "marker";
    case ShaderProgram::Text:
        return "text";
    case ShaderProgram::Skinned:
        return "skinned";
    }
    return "default";
}

std::span<const ParameterDeclaration> programParameters(ShaderProgram program) {
    switch (program) {
    case ShaderProgram::Land:
        return kLandParameters;
    case ShaderProgram::Water:
        return kWaterParameters;
    case ShaderProgram::BasicShape:
        return kBasicShapeParameters;
    case ShaderProgram::Cartography:
    case ShaderProgram::Marker:
    case ShaderProgram::Text:
        return kColorParameters;
    case ShaderProgram::Fog:
        return kFogParameters;
    case ShaderProgram::Skinned:
        return kSkinnedParameters;
    // These two declare no parameters, so they get an empty span and every lookup on them gives
    // nullptr.
    case ShaderProgram::Default:
    case ShaderProgram::Mountain:
        break;
    }
    return {};
}

// Both name and kind must match, and case counts: on BasicShape, "Color" is found as a Vector but
// not as a Scalar. The program matters as well, since "Tint" defaults to white for Land and to a
// brown for Fog.
const ParameterDeclaration* findProgramParameter(ShaderProgram program, std::string_view name,
                                                 ParameterKind kind) {
    // Iterating by reference matters: the address returned is that of the table's entry, not of a
    // local copy.
    for (const ParameterDeclaration& declaration : programParameters(program)) {
        if (declaration.name == name && declaration.kind == kind) {
            return &declaration;
        }
    }
    return nullptr;
}

} // namespace tavro::platform
