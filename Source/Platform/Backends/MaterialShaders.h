#pragma once

#include "Platform/Scene/ShaderProgram.h"

#include <string>

namespace tavro::platform {

// The GLSL of each of our programs. Every program reads its instances from one buffer texture: per
// instance four texels of its transform's columns, then its custom floats, four to a texel; the skinned
// programs read three texels a bone instead, the rows of its 3 x 4 matrix.
std::string vertexShaderSource(ShaderProgram program);
std::string fragmentShaderSource(ShaderProgram program);
// The skinned program's own form for faceted meshes (SkinnedGpuMesh): the same look from fewer vertices.
std::string facetedSkinnedVertexShaderSource();
std::string facetedSkinnedFragmentShaderSource();
// Drawn after the opaque programs, blended over them without writing depth.
bool isBlendedProgram(ShaderProgram program);
// Drawn from both sides, as a sheet of water is: a ribbon wound to face down still shows from above.
bool isTwoSidedProgram(ShaderProgram program);

} // namespace tavro::platform
