#pragma once

#include "Platform/Scene/SceneColors.h"

#include <cstdint>
#include <span>
#include <string_view>

namespace tavro::platform {

// The shader programs our renderer has; every material names one. The per-instance custom floats a
// program reads are the ones its components declare:
// - Land: 54 for a tile column (edge weight, visibility weight, own tint, ground layer, then per corner
//   tint, ground layer, coast flag, water shallowness, visibility and height), 2 for the dunes and river
//   banks (elevation or size, visibility weight).
// - Water: 20 for a tile (shallowness, visibility weight, then per corner shallowness, coast flag and
//   visibility), 2 for river ribbons (size, visibility weight).
// - Mountain: 2 (shade, visibility weight); the rock layers come in the vertex colours.
// - Default: the vertex colours, lit; 3 floats, when declared, tint the pieces whose vertex alpha is below
//   one half (a model's civilization colour); 1 float, when declared, is the visibility weight.
// - BasicShape, Marker, Cartography, Fog: a flat "Color" (or "Tint") over the mesh; Text: glyphs.
// - Skinned: skeletal meshes, their bone matrices as the instance data; the vertex colours, lit, with
//   "TeamColor" on the pieces whose vertex alpha is below one half.
enum class ShaderProgram : std::uint8_t {
    Default,
    BasicShape,
    Land,
    Water,
    Mountain,
    Fog,
    Cartography,
    Marker,
    Text,
    Skinned
};

enum class ParameterKind : std::uint8_t { Scalar, Vector, Texture };

// A parameter a program reads, with the value it has when a material sets none. A texture parameter
// without a texture falls back to the program's own neutral map.
struct ParameterDeclaration {
    std::string_view name;
    ParameterKind kind = ParameterKind::Scalar;
    float scalar = 0;
    LinearRgba vector{};
};

std::string_view programName(ShaderProgram program);
std::span<const ParameterDeclaration> programParameters(ShaderProgram program);
// The declaration of a parameter of the program, or nullptr.
const ParameterDeclaration* findProgramParameter(ShaderProgram program, std::string_view name,
                                                 ParameterKind kind);

inline constexpr ShaderProgram kEveryShaderProgram[] = {
    ShaderProgram::Default,  ShaderProgram::BasicShape, ShaderProgram::Land,        ShaderProgram::Water,
    ShaderProgram::Mountain, ShaderProgram::Fog,        ShaderProgram::Cartography, ShaderProgram::Marker,
    ShaderProgram::Text,     ShaderProgram::Skinned};

} // namespace tavro::platform
