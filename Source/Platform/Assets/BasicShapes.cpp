/*
 * Builds five simple meshes and one flat material and puts them in an AssetRegistry.
 * registerBasicShapes runs the makers in turn and forms each path from the mesh's own name, so the
 * name a maker passes on is also the key that lookups need. The plane is assembled by hand as a
 * RuntimeMesh; the other four are drawn with a MeshSketch and closed through the helper finished.
 */
#include "Platform/Assets/BasicShapes.h"

#include "Platform/Assets/AssetRegistry.h"
#include "Platform/Assets/MeshSketch.h"
#include "Platform/Scene/Material.h"
#include "Platform/Scene/StaticMesh.h"

namespace tavro::platform {
namespace {

constexpr std::string_view kBasicShapesFolder = "/Engine/BasicShapes";
// Half the width of a shape. Boxes and ellipsoids take half extents, so 50 on each axis reaches
// from -50 to 50.
constexpr double kHalf = 50;
constexpr int kRoundSides = 24;

std::shared_ptr<const StaticMesh> finished(std::string_view name, MeshSketch& sketch) {
    return makeStaticMesh(std::string(name), sketch.finish());
}

} // namespace

std::shared_ptr<const StaticMesh> makePlaneShape() {
    RuntimeMesh mesh(1);
    const std::uint32_t corners[4] = {mesh.addVertex({-kHalf, -kHalf, 0}), mesh.addVertex({kHalf, -kHalf, 0}),
                                      mesh.addVertex({kHalf, kHalf, 0}), mesh.addVertex({-kHalf, kHalf, 0})};
    // Wound so that (c - a) x (b - a) is +Z, the front of every mesh of this layer.
    for (const auto& t : {std::array<int, 3>{0, 3, 2}, std::array<int, 3>{0, 2, 1}}) {
        const std::uint32_t triangle = *mesh.addTriangle(corners[t[0]], corners[t[1]], corners[t[2]]);
        for (int k = 0; k < 3; ++k) {
            MeshCorner& corner = mesh.corner(triangle, k);
            const Vector3 p = mesh.positions()[corner.vertex];
            corner.normal = {0, 0, 1};
            corner.tangent = {1, 0, 0};
            // U grows with x and V falls as y grows: the corner (-50, -50) gets (0, 1) and the
            // corner (50, 50) gets (1, 0).
            corner.uv[0] = {p.x / (2 * kHalf) + 0.5, 0.5 - p.y / (2 * kHalf)};
        }
    }
    return makeStaticMesh("Plane", std::move(mesh));
}

std::shared_ptr<const StaticMesh> makeCubeShape() {
    MeshSketch sketch;
    sketch.box({0, 0, 0}, {kHalf, kHalf, kHalf}, kWhite);
    return finished("Cube", sketch);
}

std::shared_ptr<const StaticMesh> makeSphereShape() {
    MeshSketch sketch;
    sketch.ellipsoid({0, 0, 0}, {kHalf, kHalf, kHalf}, 12, kRoundSides, kWhite, true);
    return finished("Sphere", sketch);
}

std::shared_ptr<const StaticMesh> makeCylinderShape() {
    MeshSketch sketch;
    // A frustum is placed by its base, so it starts at z -50 and rises 100 to be centred on the
    // origin.
    sketch.frustum({0, 0, -kHalf}, kHalf, kHalf, 2 * kHalf, kRoundSides, kWhite);
    return finished("Cylinder", sketch);
}

std::shared_ptr<const StaticMesh> makeConeShape() {
    MeshSketch sketch;
    sketch.frustum({0, 0, -kHalf}, kHalf, 0, 2 * kHalf, kRoundSides, kWhite);
    return finished("Cone", sketch);
}

void registerBasicShapes(AssetRegistry& registry) {
    for (auto make : {makePlaneShape, makeCubeShape, makeSphereShape, makeCylinderShape, makeConeShape}) {
        std::shared_ptr<const StaticMesh> shape = make();
        // The mesh named Cube is stored under "/Engine/BasicShapes/Cube.Cube".
        registry.add(assetPath(kBasicShapesFolder, shape->name()), shape);
    }
    registry.add(assetPath(kBasicShapesFolder, "BasicShapeMaterial"),
                 std::make_shared<const Material>(assetPath(kBasicShapesFolder, "BasicShapeMaterial"),
                                                  ShaderProgram::BasicShape));
}

} // namespace tavro::platform
