#include "FixtureScene.h"

#include "Platform/Assets/StandInModels.h"
#include "Platform/Backends/WorldRenderView.h"
#include "Platform/Scene/DefaultMaterials.h"
#include "Platform/Scene/InstancedMeshComponent.h"
#include "Platform/Scene/Material.h"
#include "Platform/World/CameraBoom.h"
#include "Platform/World/GameMode.h"
#include "Platform/World/Pawn.h"
#include "Platform/World/PlayerController.h"
#include "Platform/World/ViewCamera.h"

#include <algorithm>
#include <cmath>

namespace tavro::platform::fixture {
namespace {

// Spacing of hexes with a corner radius of 100, the scale the tiles get: 100 times the square root
// of 3 along a row, half of that as the shift per row, and 150 between rows.
constexpr double kStep = 173.20508075688772;
constexpr double kHalfStep = 86.60254037844386;
constexpr double kRowSpacing = 150.0;
constexpr double kPi = 3.14159265358979323846;
constexpr int kRadius = 3;
// The prism's height of 0.16 times the water tiles' scale of 120.
constexpr float kSurface = 19.2f;

// Tile (1, 1) lies at x = 173.2 + 86.6 = 259.8 and y = 150.
Vector3 hexCentre(int q, int r, double z = 0.0) {
    return {q * kStep + r * kHalfStep, r * kRowSpacing, z};
}

// Flat-shaded triangle in the map's winding: the corners share the normal e2 x e1.
void addShaded(RuntimeMesh& mesh, std::uint32_t a, std::uint32_t b, std::uint32_t c, LinearRgba colour) {
    // The result is dereferenced at once, so callers must pass corners for which addTriangle gives
    // a triangle.
    const std::uint32_t triangle = *mesh.addTriangle(a, b, c);
    const auto p = mesh.positions();
    const Vector3 normal = (p[c] - p[a]).cross(p[b] - p[a]).normalized();
    for (int k = 0; k < 3; ++k) {
        MeshCorner& corner = mesh.corner(triangle, k);
        const Vector3& at = p[corner.vertex];
        corner.normal = normal;
        corner.color = colour;
        // Seen from above, x or y from -1 to 1 maps to 0.22 to 0.78, so the prism stays inside the
        // texture.
        corner.uv[0] = {at.x * 0.28 + 0.5, at.y * 0.28 + 0.5};
    }
}

// Gives 0 on the axis and 1 to 6 for the corners at 30, 90 and so on to 330 degrees. The last one
// comes from atan2 as -30, becomes 330, then 300 / 60 = 5, and so number 6.
int cornerNumber(double x, double y) {
    if (std::abs(x) <= 0.0001 && std::abs(y) <= 0.0001) {
        return 0;
    }
    double degrees = std::atan2(y, x) * 180.0 / kPi;
    if (degrees < 0) {
        degrees += 360.0;
    }
    return static_cast<int>(std::lround((degrees - 30.0) / 60.0)) % 6 + 1;
}

// A unit box standing on z = 0.
std::shared_ptr<const StaticMesh> makeCube(LinearRgba colour) {
    RuntimeMesh mesh(1);
    const Vector3 corners[8] = {{-0.5, -0.5, 0}, {0.5, -0.5, 0}, {0.5, 0.5, 0}, {-0.5, 0.5, 0},
                                {-0.5, -0.5, 1}, {0.5, -0.5, 1}, {0.5, 0.5, 1}, {-0.5, 0.5, 1}};
    for (const Vector3& corner : corners) {
        mesh.addVertex(corner);
    }
    // Each face is listed so that addShaded's normal points out of the box. Faces can share the
    // eight vertices because normals and colours belong to the triangle corners.
    const std::uint32_t faces[6][4] = {{0, 1, 2, 3}, {4, 7, 6, 5}, {0, 4, 5, 1},
                                       {1, 5, 6, 2}, {2, 6, 7, 3}, {3, 7, 4, 0}};
    for (const auto& f : faces) {
        addShaded(mesh, f[0], f[1], f[2], colour);
        addShaded(mesh, f[0], f[2], f[3], colour);
    }
    return makeStaticMesh("FixtureCube", std::move(mesh));
}

double landHeight(int q) {
    return 12.0 * q;
}

// The land record of a fixture tile: four ground looks and layers in turn, tiles from r = 2 on only
// remembered, the coast on the west corners of the q = 0 column, corner heights sloping up eastward.
std::vector<float> landCustomData(int q, int r = 0) {
    // The length must match the 54 floats that FixtureMap sets for the land component. Three
    // floats for each of six corners fill 6 to 23, and five blocks of six fill the rest.
    std::vector<float> data(54, 0.0f);
    const std::array<float, 3> looks[4] = {
        {0.55f, 0.47f, 0.29f}, {0.32f, 0.39f, 0.20f}, {0.53f, 0.54f, 0.51f}, {0.66f, 0.53f, 0.32f}};
    // Adding 8 keeps the remainder from going negative without shifting the pattern: q = 0, r = -3
    // gives 5 % 4 = 1.
    const std::array<float, 3> tint = looks[(q + r + 8) % 4];
    data[0] = static_cast<float>(landHeight(q) / 80.0);
    data[1] = r >= 2 ? 0.56f : 1.0f;
    data[5] = static_cast<float>((q + r + 8) % 4);
    std::copy(tint.begin(), tint.end(), data.begin() + 2);
    for (int c = 0; c < 6; ++c) {
        std::copy(tint.begin(), tint.end(), data.begin() + 6 + 3 * c);
        data[24 + c] = data[5];
        // Corner c lies at 30 + 60 * c degrees, so 2 and 3 are at 150 and 210.
        const bool west = c == 2 || c == 3;
        data[30 + c] = q == 0 && west ? 1.0f : 0.0f;
        data[36 + c] = q == 0 && west ? 0.6f : 1.0f;
        data[42 + c] = r >= 2 ? 0.56f : 1.0f;
        const float own = static_cast<float>(landHeight(q)) + kSurface;
        // Neighbouring columns meet at their shared corners: q = 1 has its surface at 31.2 and its
        // east corners at 37.2, and q = 2 has its surface at 43.2 and its west corners at 37.2.
        // The coast drops to the water's surface instead.
        data[48 + c] = q == 0 && west ? kSurface : own + (west ? -6.0f : 6.0f);
    }
    return data;
}

// Two floats for the tile and three blocks of six for its corners, 20 in all as the water
// component expects. Column q = -1 touches the land, so it is shallower, and its east corners, 0
// and 5, carry the coast values.
std::vector<float> waterCustomData(int q) {
    std::vector<float> data(20, 0.0f);
    const float shallowness = q == -1 ? 0.7f : 0.1f;
    data[0] = shallowness;
    data[1] = 1.0f;
    for (int c = 0; c < 6; ++c) {
        const bool east = c == 0 || c == 5;
        data[2 + c] = q == -1 && east ? 0.85f : shallowness;
        data[8 + c] = q == -1 && east ? 1.0f : 0.0f;
        data[14 + c] = 1.0f;
    }
    return data;
}

// Holds the same centre, angles, distance and field of view as camera() in FixtureCamera.cpp;
// changing only one of them makes the two views differ.
class FixtureCameraPawn : public Pawn {
public:
    FixtureCameraPawn() {
        // Spawning places the root; the arm keeps its own angle below it.
        SceneComponent& root = createComponent<SceneComponent>("Root");
        setRootComponent(&root);
        CameraBoom& boom = createComponent<CameraBoom>("CameraBoom");
        boom.attachTo(root);
        boom.setLocalPosition({150.0, 0.0, 20.0});
        boom.setLocalOrientation(Orientation{-58.0, -35.0, 0.0});
        boom.setLength(2000.0);
        ViewCamera& camera = createComponent<ViewCamera>("Camera");
        camera.attachTo(boom);
        camera.setFieldOfViewDegrees(60.0);
    }
};

class FixtureGameMode : public GameMode {
public:
    FixtureGameMode() { setPawnType<FixtureCameraPawn>(); }
};

class FixtureMap : public Actor {
public:
    explicit FixtureMap(bool withStandIns) {
        SceneComponent& root = createComponent<SceneComponent>("Root");
        setRootComponent(&root);
        const std::shared_ptr<const StaticMesh> prism = makeHexPrism();
        auto& land = addInstanced("LandTiles", prism,
                                  std::make_shared<Material>("FixtureLand", ShaderProgram::Land), 54);
        auto& water = addInstanced("OceanTiles", prism,
                                   std::make_shared<Material>("FixtureWater", ShaderProgram::Water), 20);
        // Walks a hexagon of tiles around the origin: q runs from 0 to 3 in row r = -3 and from -3
        // to 3 in row 0, which makes 37 tiles in all.
        for (int r = -kRadius; r <= kRadius; ++r) {
            for (int q = std::max(-kRadius, -r - kRadius); q <= std::min(kRadius, -r + kRadius); ++q) {
                if (q >= 0) {
                    // The column reaches from at most -128 to its surface (the prism is 0.16 high).
                    const double h = landHeight(q);
                    const double z0 = std::min(h - 1.0, -128.0);
                    // The factor 6.25 is 1 / 0.16, so the top ends at h + kSurface. For q = 1 the
                    // scale is (12 + 19.2 + 128) * 6.25 = 995, the height 159.2, and the top -128
                    // + 159.2 = 31.2.
                    const std::size_t i = land.addInstance(
                        Transform::at(hexCentre(q, r, z0), {}, {100, 100, (h + kSurface - z0) * 6.25}));
                    land.setCustomData(i, landCustomData(q, r));
                } else {
                    const std::size_t i =
                        water.addInstance(Transform::at(hexCentre(q, r), {}, {100, 100, 120}));
                    water.setCustomData(i, waterCustomData(q));
                }
            }
        }
        // The box stands on its own z = 0, so placing it at the tile's surface is enough. Its red
        // comes from the vertex colours, while the green box is white and takes its colour from
        // the material.
        addMesh("RedModel", makeCube({0.8f, 0.08f, 0.06f, 1.0f}), defaultMaterial(),
                Transform::at(hexCentre(2, -1, landHeight(2) + kSurface), {}, {60, 60, 60}));
        auto green = std::make_shared<Material>("FixtureShape", ShaderProgram::BasicShape);
        green->setVector("Color", {0.08f, 0.55f, 0.12f, 1.0f});
        addMesh("GreenShape", makeCube(kWhite), green,
                Transform::at(hexCentre(1, 1, landHeight(1) + kSurface), {}, {60, 60, 60}));
        if (withStandIns) {
            for (const auto& [model, q, r] : standIns()) {
                // Without a material, addMesh leaves the one the model brings.
                addMesh(std::string(standInModelName(model)), makeStandInModel(model), nullptr,
                        Transform::at(hexCentre(q, r, landHeight(q) + kSurface)));
            }
        }
    }

    struct StandIn {
        StandInModel model;
        int q;
        int r;
    };
    static std::vector<StandIn> standIns() {
        return {
            {StandInModel::GreekTown, 1, 0}, {StandInModel::PersianTown, 3, -1}, {StandInModel::Woods, 2, 1}};
    }

private:
    InstancedMeshComponent& addInstanced(std::string name, std::shared_ptr<const StaticMesh> mesh,
                                         std::shared_ptr<const Material> material, std::size_t floats) {
        // Attaching needs the root, so the constructor must set it before it calls this.
        auto& component = createComponent<InstancedMeshComponent>(std::move(name));
        component.attachTo(*rootComponent());
        component.setMesh(std::move(mesh));
        component.setMaterial(0, std::move(material));
        component.setCustomDataCount(floats);
        return component;
    }
    void addMesh(std::string name, std::shared_ptr<const StaticMesh> mesh,
                 std::shared_ptr<const Material> material, const Transform& place) {
        auto& component = createComponent<MeshComponent>(std::move(name));
        component.attachTo(*rootComponent());
        component.setMesh(std::move(mesh));
        if (material) {
            component.setMaterial(0, std::move(material));
        }
        component.setLocalPlacement(place);
    }
};

} // namespace

std::shared_ptr<const StaticMesh> makeHexPrism() {
    // Three sets of texture coordinates: addShaded fills the first and the loop at the end the
    // other two.
    RuntimeMesh mesh(3);
    std::uint32_t top[6], inner[6], bottom[6];
    for (int k = 0; k < 6; ++k) {
        const double angle = k * kPi / 3.0 + kPi / 6.0;
        top[k] = mesh.addVertex({std::cos(angle), std::sin(angle), 0.16});
        inner[k] = mesh.addVertex({0.62 * std::cos(angle), 0.62 * std::sin(angle), 0.16});
        bottom[k] = mesh.addVertex({std::cos(angle), std::sin(angle), 0.0});
    }
    const std::uint32_t topCentre = mesh.addVertex({0, 0, 0.16});
    const std::uint32_t bottomCentre = mesh.addVertex({0, 0, 0});
    for (int k = 0; k < 6; ++k) {
        const int n = (k + 1) % 6;
        // Each sixth gets one triangle of the inner top, two for the ring around it, one for the
        // bottom and two for the wall, 36 triangles in all.
        const std::uint32_t triangles[6][3] = {
            {topCentre, inner[n], inner[k]}, {inner[k], top[n], top[k]},
            {inner[k], inner[n], top[n]},    {bottomCentre, bottom[k], bottom[n]},
            {bottom[k], top[k], top[n]},     {bottom[k], top[n], bottom[n]}};
        for (const auto& t : triangles) {
            addShaded(mesh, t[0], t[1], t[2], kWhite);
        }
    }
    for (MeshCorner& corner : mesh.corners()) {
        const Vector3& p = mesh.positions()[corner.vertex];
        // The shader data per corner: its number, 1 for the top and 0 for the bottom, split at
        // half the height, and then its distance from the axis, which is 0, 0.62 or 1.
        corner.uv[1] = {static_cast<double>(cornerNumber(p.x, p.y)), p.z > 0.08 ? 1.0 : 0.0};
        corner.uv[2] = {std::sqrt(p.x * p.x + p.y * p.y), 0.0};
    }
    return makeStaticMesh("FixtureHexPrism", std::move(mesh));
}

FixtureWorld makeFixtureWorld(bool withStandIns) {
    FixtureWorld fixture{std::make_unique<World>(), {}};
    World& world = *fixture.world;
    world.feedInput(InputEvent::resize(kPictureWidth, kPictureHeight));
    world.startPlay<FixtureGameMode>();
    world.spawnActor<FixtureMap>(Transform::identity(), withStandIns);
    // The points lie on visible surfaces; both boxes are 60 high, hence the 60 added for their
    // tops.
    fixture.samples = {
        {"land at (1, 0)", hexCentre(1, 0, landHeight(1) + kSurface), Expected::Land},
        {"land at (3, -2)", hexCentre(3, -2, landHeight(3) + kSurface), Expected::Land},
        {"sea at (-2, 0)", hexCentre(-2, 0, kSurface), Expected::Water},
        {"sea at (-2, 2)", hexCentre(-2, 2, kSurface), Expected::Water},
        {"red model top", hexCentre(2, -1, landHeight(2) + kSurface + 60.0), Expected::RedModel},
        {"green shape top", hexCentre(1, 1, landHeight(1) + kSurface + 60.0), Expected::GreenShape},
    };
    if (withStandIns) {
        for (const auto& [model, q, r] : FixtureMap::standIns()) {
            const double height = makeStandInModel(model)->bounds().max.z;
            // Aims halfway up the model.
            fixture.samples.push_back({std::string(standInModelName(model)),
                                       hexCentre(q, r, landHeight(q) + kSurface + height * 0.5),
                                       Expected::StandIn});
        }
    }
    return fixture;
}

RenderView fixtureView(const World& world) {
    return playerRenderView(world).value_or(RenderView{});
}

std::optional<Vector2> fixtureProject(const World& world, const Vector3& point) {
    // The controller is dereferenced unchecked, so play must have started. The result is empty
    // without a camera view or when the point has no projection.
    std::optional<CameraView> camera = world.playerController()->cameraView();
    return camera ? camera->project(point) : std::nullopt;
}

} // namespace tavro::platform::fixture
