#include "Platform/Backends/MaterialShaders.h"

namespace tavro::platform {
namespace {

constexpr const char* vertexCommon = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv0;
layout(location = 3) in vec2 aUv1;
layout(location = 4) in vec2 aUv2;
layout(location = 5) in vec4 aColor;
uniform mat4 uViewProjection;
uniform samplerBuffer uInstances;
uniform int uStride;
uniform int uCustomCount;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
out vec2 vUv;
out float vTop;

mat4 instanceTransform() {
    int base = gl_InstanceID * uStride;
    return mat4(texelFetch(uInstances, base), texelFetch(uInstances, base + 1), texelFetch(uInstances, base + 2),
                texelFetch(uInstances, base + 3));
}
vec4 customTexel(int texel) { return texelFetch(uInstances, gl_InstanceID * uStride + 4 + texel); }
// Unchecked: for records the program knows the length of.
float customAt(int index) { return customTexel(index / 4)[index % 4]; }
float custom(int index, float fallback) { return index < uCustomCount ? customAt(index) : fallback; }
// Rotation and scale only: the inverse transpose is the matrix with each column divided by its length squared.
vec3 worldNormal(mat4 m, vec3 n) {
    mat3 b = mat3(m);
    vec3 lengths = vec3(dot(b[0], b[0]), dot(b[1], b[1]), dot(b[2], b[2]));
    vec3 w = b * (n / max(lengths, vec3(1e-12)));
    return dot(w, w) > 0.0 ? normalize(w) : vec3(0.0, 0.0, 1.0);
}
void place(mat4 m, vec4 world) {
    vWorld = world.xyz;
    vNormal = worldNormal(m, aNormal);
    vColor = aColor;
    vUv = aUv0;
    vTop = aNormal.z > 0.5 ? 1.0 : 0.0;
    gl_Position = uViewProjection * world;
}
)";

constexpr const char* vertexPlain = R"(
void main() {
    mat4 m = instanceTransform();
    place(m, m * vec4(aPosition, 1.0));
}
)";

// Corner blending of the hex column: UV 1 holds the corner number (0 at the centres) and UV 2 the distance
// from the centre; the inner top (0.62 across) shows the tile's own values, the band beyond it fades to the
// values shared at the corner, so neighbouring tiles meet without a seam.
constexpr const char* vertexCornerBlend = R"(
int cornerIndex() { return int(aUv1.x + 0.5) - 1; }
float towardCorner() { return cornerIndex() >= 0 ? clamp((aUv2.x - 0.62) / 0.38, 0.0, 1.0) : 0.0; }
)";

// Only the top blends toward its corners (the walls and the bottom keep the tile's own values), so most
// corners of a column read two texels of its record.
constexpr const char* vertexLand = R"(
out vec3 vTint;
out float vLayer;
out float vCoast;
out float vShallow;
out float vVisibility;
out float vElevation;
void main() {
    mat4 m = instanceTransform();
    vec4 world = m * vec4(aPosition, 1.0);
    int c = cornerIndex();
    float w = aUv1.y > 0.5 ? towardCorner() : 0.0;
    vCoast = 0.0;
    vShallow = 1.0;
    if (uCustomCount >= 54) {
        vec4 first = customTexel(0);
        vec4 second = customTexel(1);
        vElevation = first.x;
        vVisibility = first.y;
        vTint = vec3(first.z, first.w, second.x);
        vLayer = second.y;
        if (c >= 0 && w > 0.0) {
            vTint = mix(vTint, vec3(customAt(6 + 3 * c), customAt(7 + 3 * c), customAt(8 + 3 * c)), w);
            vLayer = w > 0.5 ? customAt(24 + c) : vLayer;
            vCoast = customAt(30 + c) * w;
            vShallow = mix(1.0, customAt(36 + c), w);
            vVisibility = mix(vVisibility, customAt(42 + c), w);
            float cornerHeight = customAt(48 + c);
            // A height of 0 means none was given.
            if (cornerHeight > 0.0) {
                world.z = mix(world.z, cornerHeight, w);
            }
        }
    } else {
        // Dunes and river banks: elevation (or river size) and visibility weight.
        vElevation = custom(0, 0.0);
        vVisibility = custom(1, 1.0);
        vTint = vec3(1.0);
        vLayer = 3.0;
    }
    place(m, world);
}
)";

constexpr const char* vertexWater = R"(
out float vShallow;
out float vCoast;
out float vVisibility;
void main() {
    mat4 m = instanceTransform();
    int c = cornerIndex();
    float w = towardCorner();
    if (uCustomCount >= 20) {
        vShallow = custom(0, 0.0);
        vVisibility = custom(1, 1.0);
        vCoast = 0.0;
        if (c >= 0) {
            vShallow = mix(vShallow, custom(2 + c, 0.0), w);
            vCoast = custom(8 + c, 0.0) * w;
            vVisibility = mix(vVisibility, custom(14 + c, 1.0), w);
        }
    } else {
        // River ribbons: size and visibility weight; rivers read as shallow water.
        vShallow = 0.75 + 0.08 * custom(0, 1.0);
        vVisibility = custom(1, 1.0);
        vCoast = 0.0;
    }
    place(m, m * vec4(aPosition, 1.0));
}
)";

constexpr const char* vertexModel = R"(
out vec3 vInstanceTint;
out float vVisibility;
out float vShade;
void main() {
    mat4 m = instanceTransform();
    // Models: three floats are the civilization colour; mountains: shade and visibility weight; scenery: one
    // float, the visibility weight.
    vInstanceTint = uCustomCount >= 3 ? vec3(custom(0, 1.0), custom(1, 1.0), custom(2, 1.0)) : vec3(-1.0);
    vShade = uCustomCount == 2 ? custom(0, 1.0) : 1.0;
    vVisibility = uCustomCount == 1 ? custom(0, 1.0) : (uCustomCount == 2 ? custom(1, 1.0) : 1.0);
    place(m, m * vec4(aPosition, 1.0));
}
)";

// Skinned meshes: per instance one matrix per bone in world space, the three rows of its affine 3 x 4 (three
// texels each), from the first texel on.
constexpr const char* vertexBoneRows = R"(
uniform int uFirstTexel;
int boneTexel(float bone) { return uFirstTexel + gl_InstanceID * uStride + 3 * int(bone + 0.5); }
)";

// Each vertex carried by up to four bones.
constexpr const char* vertexSkinned = R"(
layout(location = 6) in vec4 aBones;
layout(location = 7) in vec4 aWeights;
mat4 boneMatrix(float bone) {
    int texel = boneTexel(bone);
    return transpose(mat4(texelFetch(uInstances, texel), texelFetch(uInstances, texel + 1),
                          texelFetch(uInstances, texel + 2), vec4(0.0, 0.0, 0.0, 1.0)));
}
void main() {
    mat4 m = boneMatrix(aBones.x);
    if (aWeights.x < 1.0) {
        m = aWeights.x * m;
        if (aWeights.y > 0.0) {
            m += aWeights.y * boneMatrix(aBones.y);
        }
        if (aWeights.z > 0.0) {
            m += aWeights.z * boneMatrix(aBones.z);
        }
        if (aWeights.w > 0.0) {
            m += aWeights.w * boneMatrix(aBones.w);
        }
    }
    place(m, m * vec4(aPosition, 1.0));
}
)";

// Faceted figures: one bone a vertex and one colour a face, so the vertex stage does the least the
// software renderer runs on the drawing thread (three fetches, no normal) and the colour is flat.
constexpr const char* vertexFaceted = R"(
layout(location = 6) in float aBone;
uniform vec4 uTeamColor;
flat out vec3 vAlbedo;
void main() {
    int texel = boneTexel(aBone);
    vec4 p = vec4(aPosition, 1.0);
    vec4 world = vec4(dot(texelFetch(uInstances, texel), p), dot(texelFetch(uInstances, texel + 1), p),
                      dot(texelFetch(uInstances, texel + 2), p), 1.0);
    vWorld = world.xyz;
    vAlbedo = aColor.a < 0.5 ? uTeamColor.rgb : aColor.rgb;
    gl_Position = uViewProjection * world;
}
)";

constexpr const char* fragmentCommon = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
in vec2 vUv;
in float vTop;
out vec4 fragColour;
uniform vec3 uTowardSun;
uniform vec3 uSunColor;
uniform vec3 uSkyColor;
uniform vec3 uHazeColor;
uniform vec3 uHaze;
uniform vec3 uEye;
uniform vec4 uColor;
uniform vec4 uTint;
uniform vec4 uDeepTint;
uniform vec4 uShallowTint;

const vec3 kInk = vec3(0.055, 0.035, 0.02);
const vec3 kParchment = vec3(0.66, 0.54, 0.34);

// A world's sun and sky come in any strength; the frame is exposed so that level ground in full sun shows
// its own albedo, as paper under daylight does, instead of burning out to white.
float exposure() {
    vec3 level = uSkyColor + uSunColor * max(normalize(uTowardSun).z, 0.0);
    return 1.0 / max(dot(level, vec3(0.3, 0.59, 0.11)), 1.0);
}
vec3 lit(vec3 albedo, vec3 n) {
    float sun = max(dot(normalize(n), normalize(uTowardSun)), 0.0);
    return albedo * (uSkyColor + uSunColor * sun) * exposure();
}
// The normal of the drawn surface itself, facing up: tops that follow corner heights are not flat.
vec3 surfaceNormal() {
    vec3 n = cross(dFdx(vWorld), dFdy(vWorld));
    if (dot(n, n) < 1e-12) {
        return normalize(vNormal);
    }
    n = normalize(n);
    return n.z < 0.0 ? -n : n;
}
// A remembered place fades to the sepia of an old chart; a place in view keeps its colour.
vec3 remembered(vec3 colour, float weight) {
    float grey = dot(colour, vec3(0.3, 0.59, 0.11));
    vec3 sepia = vec3(grey) * vec3(1.05, 0.88, 0.66) * 0.72;
    return mix(sepia, colour, clamp((weight - 0.56) / 0.44, 0.0, 1.0));
}
// Anti-aliased ink line where value crosses a multiple of spacing.
float inkLines(float value, float spacing, float width) {
    float v = value / spacing;
    float d = abs(fract(v - 0.5) - 0.5);
    float w = max(fwidth(v), 1e-4);
    return 1.0 - clamp((d - width) / w, 0.0, 1.0);
}
vec4 finish(vec3 colour, float alpha) {
    float distance = length(vWorld - uEye);
    float haze = clamp((distance - uHaze.x) / max(uHaze.y - uHaze.x, 1.0), 0.0, 1.0) * uHaze.z;
    colour = mix(colour, uHazeColor, haze);
    // Gamma 2 for the screen: close to sRGB and cheap on a software renderer.
    return vec4(sqrt(clamp(colour, 0.0, 1.0)), alpha);
}
)";

// Land: parchment washed with the ground's tint, ink stipple or hatching by ground layer, contour lines on
// rising ground, a sandy wash and an ink coastline toward the sea, earthen column sides.
constexpr const char* fragmentLand = R"(
in vec3 vTint;
in float vLayer;
in float vCoast;
in float vShallow;
in float vVisibility;
in float vElevation;
void main() {
    vec3 base = mix(kParchment, vTint * uTint.rgb, 0.82);
    if (vTop < 0.5) {
        vec3 side = base * 0.45 + kInk * 0.3;
        fragColour = finish(remembered(lit(side, vNormal), vVisibility), 1.0);
        return;
    }
    int layer = int(vLayer + 0.5);
    vec2 p = vWorld.xy;
    float ink = 0.0;
    if (layer == 1) {
        vec2 cell = fract(p / 14.0) - 0.5;
        ink = 1.0 - smoothstep(0.12, 0.2, length(cell));
    } else if (layer == 2) {
        ink = inkLines(p.x + p.y, 16.0, 0.06) * 0.8;
    } else if (layer == 3) {
        vec2 cell = fract(p / 9.0 + vec2(0.5 * floor(p.y / 9.0), 0.0)) - 0.5;
        ink = (1.0 - smoothstep(0.06, 0.12, length(cell))) * 0.6;
    } else if (layer == 4) {
        base = mix(base, vec3(0.86, 0.86, 0.82), 0.4);
    }
    vec3 colour = mix(base, kInk, ink * 0.35);
    colour = mix(colour, kInk, inkLines(vWorld.z, 7.0, 0.03) * 0.25 * smoothstep(0.05, 0.3, vElevation));
    // Toward the sea: a pale sand wash, then the coastline itself in ink.
    colour = mix(colour, vec3(0.78, 0.68, 0.46), smoothstep(0.1, 0.45, vCoast) * 0.7);
    colour = mix(colour, kInk, smoothstep(0.55, 0.75, vCoast) * 0.9);
    fragColour = finish(remembered(lit(colour, surfaceNormal()), vVisibility), 1.0);
}
)";

// Water: the deep and shallow tints muted toward an old chart's sea blues, engraved ripple lines that
// thicken with depth, and wave lines echoing the coast.
constexpr const char* fragmentWater = R"(
in float vShallow;
in float vCoast;
in float vVisibility;
void main() {
    vec3 deep = mix(uDeepTint.rgb, vec3(0.035, 0.075, 0.1), 0.45);
    vec3 shallow = mix(uShallowTint.rgb, vec3(0.28, 0.38, 0.36), 0.45);
    float s = clamp(vShallow, 0.0, 1.0);
    vec3 colour = mix(deep, shallow, s * s);
    if (vTop < 0.5) {
        fragColour = finish(remembered(colour * 0.6, vVisibility), 1.0);
        return;
    }
    colour = mix(colour, kInk, inkLines(vWorld.y + 6.0 * sin(vWorld.x / 90.0), 22.0, 0.04) * (1.0 - s) * 0.35);
    float waves = max(inkLines(vCoast, 0.3, 0.04) * step(0.2, vCoast), 0.0);
    colour = mix(colour, vec3(0.55, 0.62, 0.58), waves * 0.5);
    colour = mix(colour, vec3(0.62, 0.66, 0.58), smoothstep(0.85, 1.0, vCoast) * 0.6);
    fragColour = finish(remembered(lit(colour, vNormal), vVisibility), 1.0);
}
)";

constexpr const char* fragmentModel = R"(
in vec3 vInstanceTint;
in float vVisibility;
in float vShade;
void main() {
    vec3 albedo = vColor.rgb;
    if (vInstanceTint.r >= 0.0 && vColor.a < 0.5) {
        albedo = vInstanceTint;
    }
    fragColour = finish(remembered(lit(albedo * vShade, vNormal), vVisibility), 1.0);
}
)";

// A skinned figure's civilization-coloured pieces take its team colour.
constexpr const char* fragmentSkinned = R"(
uniform vec4 uTeamColor;
void main() {
    vec3 albedo = vColor.a < 0.5 ? uTeamColor.rgb : vColor.rgb;
    fragColour = finish(lit(albedo, vNormal), 1.0);
}
)";

// A flat face's normal is the plane its pixels lie in, turned toward the eye: culling leaves only faces
// seen from their front.
constexpr const char* fragmentFaceted = R"(
flat in vec3 vAlbedo;
void main() {
    vec3 n = cross(dFdx(vWorld), dFdy(vWorld));
    vec3 towardEye = uEye - vWorld;
    n = dot(n, n) > 1e-20 ? (dot(n, towardEye) < 0.0 ? -n : n) : towardEye;
    fragColour = finish(lit(vAlbedo, n), 1.0);
}
)";

// Mountains: the vertex colour is data, not a colour: height fraction, cliff weight, snow weight and the
// range's tint; the two custom floats are the shade and the visibility weight. Umber rock in the lower
// slopes, pale scree above it, dark cliff faces hatched in ink, and snow on the flat high ground, in the
// chart's palette.
constexpr const char* fragmentMountain = R"(
in float vVisibility;
in float vShade;
void main() {
    float height = clamp(vColor.r, 0.0, 1.0);
    float cliff = clamp(vColor.g, 0.0, 1.0);
    float snow = clamp(vColor.b, 0.0, 1.0);
    float tint = clamp(vColor.a, 0.0, 1.0);
    vec3 rock = mix(vec3(0.3, 0.24, 0.16), vec3(0.36, 0.29, 0.19), tint);
    vec3 scree = mix(vec3(0.5, 0.44, 0.33), vec3(0.55, 0.48, 0.35), tint);
    vec3 face = vec3(0.2, 0.16, 0.11);
    vec3 albedo = mix(rock, scree, smoothstep(0.3, 0.75, height));
    albedo = mix(albedo, face, smoothstep(0.55, 0.85, cliff) * 0.8);
    albedo = mix(albedo, kInk, inkLines(vWorld.z, 9.0, 0.05) * smoothstep(0.6, 0.9, cliff) * 0.35);
    albedo = mix(albedo, vec3(0.86, 0.84, 0.78), smoothstep(0.12, 0.4, snow));
    fragColour = finish(remembered(lit(albedo * vShade, vNormal), vVisibility), 1.0);
}
)";

constexpr const char* fragmentBasicShape = R"(
void main() { fragColour = finish(lit(uColor.rgb, vNormal), 1.0); }
)";

// Markers glow: their colour unlit, a little brighter toward the rim.
constexpr const char* fragmentMarker = R"(
void main() { fragColour = finish(uColor.rgb * (0.9 + 0.2 * vColor.a), 1.0); }
)";

// The unknown: the chart's dark margin with a faint engraved grid.
constexpr const char* fragmentCartography = R"(
void main() {
    float grid = max(inkLines(vWorld.x, 400.0, 0.01), inkLines(vWorld.y, 400.0, 0.01));
    fragColour = finish(mix(uColor.rgb, uColor.rgb * 2.2 + vec3(0.02), grid * 0.5), 1.0);
}
)";

constexpr const char* fragmentFog = R"(
void main() { fragColour = finish(uTint.rgb, 0.55); }
)";

// A mesh given the text material shows its colour; text components have their own renderer.
constexpr const char* fragmentText = R"(
void main() { fragColour = finish(uColor.rgb, uColor.a); }
)";

} // namespace

std::string vertexShaderSource(ShaderProgram program) {
    std::string source = std::string(vertexCommon) + vertexCornerBlend;
    switch (program) {
    case ShaderProgram::Land:
        return source + vertexLand;
    case ShaderProgram::Water:
        return source + vertexWater;
    case ShaderProgram::Default:
    case ShaderProgram::Mountain:
        return source + vertexModel;
    case ShaderProgram::Skinned:
        return source + vertexBoneRows + vertexSkinned;
    case ShaderProgram::BasicShape:
    case ShaderProgram::Fog:
    case ShaderProgram::Cartography:
    case ShaderProgram::Marker:
    case ShaderProgram::Text:
        break;
    }
    return source + vertexPlain;
}

std::string fragmentShaderSource(ShaderProgram program) {
    const std::string common = fragmentCommon;
    switch (program) {
    case ShaderProgram::Land:
        return common + fragmentLand;
    case ShaderProgram::Water:
        return common + fragmentWater;
    case ShaderProgram::Default:
        return common + fragmentModel;
    case ShaderProgram::Mountain:
        return common + fragmentMountain;
    case ShaderProgram::BasicShape:
        return common + fragmentBasicShape;
    case ShaderProgram::Marker:
        return common + fragmentMarker;
    case ShaderProgram::Cartography:
        return common + fragmentCartography;
    case ShaderProgram::Fog:
        return common + fragmentFog;
    case ShaderProgram::Text:
        return common + fragmentText;
    case ShaderProgram::Skinned:
        return common + fragmentSkinned;
    }
    return common + fragmentModel;
}

std::string facetedSkinnedVertexShaderSource() {
    return std::string(vertexCommon) + vertexBoneRows + vertexFaceted;
}

std::string facetedSkinnedFragmentShaderSource() {
    return std::string(fragmentCommon) + fragmentFaceted;
}

bool isBlendedProgram(ShaderProgram program) {
    return program == ShaderProgram::Fog || program == ShaderProgram::Text;
}

bool isTwoSidedProgram(ShaderProgram program) {
    return program == ShaderProgram::Water;
}

} // namespace tavro::platform
