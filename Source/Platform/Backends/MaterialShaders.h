#pragma once

#include "Platform/Scene/ShaderProgram.h"

#include <string>

namespace tavro::platform {

// The GLSL of each of our programs. Every program reads its instances from one buffer texture: per
// instance four texels of its transform's columns, then its custom floats, four to a texel.
std::string vertexShaderSource(ShaderProgram program);
std::string fragmentShaderSource(ShaderProgram program);
// Drawn after the opaque programs, blended over them without writing depth.
bool isBlendedProgram(ShaderProgram program);
// Drawn from both sides, as a sheet of water is: a ribbon wound to face down still shows from above.
bool isTwoSidedProgram(ShaderProgram program);

} // namespace tavro::platform
