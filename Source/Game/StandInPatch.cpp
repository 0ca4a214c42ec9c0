/*
 * Puts a patch of hex columns with a town and a warband into a world as one actor, and gives a
 * game mode a pawn that carries a fixed camera. Both build their components in their constructors:
 * first the root, then the parts attached to it. The game mode does not spawn the patch;
 * spawnStandInPatch does that separately.
 */
#include "StandInPatch.h"

#include "Platform/Assets/BasicShapes.h"
#include "Platform/Assets/StandInModels.h"
#include "Platform/Scene/InstancedMeshComponent.h"
#include "Platform/Scene/Material.h"
#include "Platform/World/CameraBoom.h"
#include "Platform/World/Lights.h"
#include "Platform/World/Pawn.h"
#include "Platform/World/ViewCamera.h"
#include "Platform/World/World.h"

#include <algorithm>

namespace tavro::game {

using namespace tavro::platform;

namespace {

constexpr double hexStep = 173.20508075688772;
constexpr double hexHalfStep = 86.60254037844386;
constexpr double hexRowSpacing = 150.0;
constexpr int patchRadius = 4;
constexpr double surfaceHeight = 19.2;

// A step in q moves along x only, while a step in r moves one row along y and half a step along x.
// Tile (2, 1) therefore lies at x = 433.01, y = 150.
Vector3 hexCentre(int q, int r, double z) {
    return {q * hexStep + r * hexHalfStep, r * hexRowSpacing, z};
}

class StandInCameraPawn : public Pawn {
public:
    StandInCameraPawn() {
        // Spawning places the root; the arm keeps its own angle below it.
        SceneComponent& root = createComponent<SceneComponent>("Root");
        setRootComponent(&root);
        CameraBoom& boom = createComponent<CameraBoom>("CameraBoom");
        boom.attachTo(root);
        boom.setRelativeLocation({250.0, 0.0, 0.0});
        boom.setRelativeRotation(Rotator{-58.0, -35.0, 0.0});
        boom.setLength(2600.0);
        ViewCamera& camera = createComponent<ViewCamera>("Camera");
        // The camera hangs on the boom and gets no place or angle of its own here, so the boom's
        // settings decide the view.
        camera.attachTo(boom);
        camera.setFieldOfViewDegrees(60.0);
    }
};

// Land east of q = 0 rising eastward, sea west of it, a town and a warband on the land. The basic
// cylinder (100 across, 100 high, centred) stands in for the tile columns.
class StandInPatch : public Actor {
public:
    StandInPatch() {
        SceneComponent& root = createComponent<SceneComponent>("Root");
        // Must come before the calls to tiles and model, which attach their components to
        // rootComponent() and dereference it without a test.
        setRootComponent(&root);
        const std::shared_ptr<const StaticMesh> column = makeCylinderShape();
        InstancedMeshComponent& land = tiles("LandTiles", column, ShaderProgram::Land);
        InstancedMeshComponent& water = tiles("OceanTiles", column, ShaderProgram::Water);
        for (int r = -patchRadius; r <= patchRadius; ++r) {
            // q, r and q + r all stay within the radius, so the patch is a hexagon and not a
            // slanted square: row 4 runs from q = -4 to 0.
            for (int q = std::max(-patchRadius, -r - patchRadius);
                 q <= std::min(patchRadius, -r + patchRadius); ++q) {
                const bool isLand = q >= 0;
                const double top = surfaceHeight + (isLand ? 8.0 * q : 0.0);
                const double bottom = isLand ? -128.0 : 0.0;
                InstancedMeshComponent& tile = isLand ? land : water;
                // The cylinder is centred, so each tile is placed halfway between its bottom and
                // top and scaled by its height over 100. Land at q = 2 reaches from -128 to 35.2:
                // centre -46.4, scale 1.632. Sea reaches from 0 to 19.2: centre 9.6, scale 0.192.
                const std::size_t i = tile.addInstance(Transform::at(hexCentre(q, r, (top + bottom) / 2.0),
                                                                     {}, {2.0, 2.0, (top - bottom) / 100.0}));
                const float data[2] = {isLand ? 0.1f * static_cast<float>(q) : 0.0f, 1.0f};
                // The two values belong to the instance just added, so the index comes from
                // addInstance. Their number matches the count that tiles sets on the component.
                tile.setCustomData(i, data);
            }
        }
        // Both heights repeat the tile formula, 19.2 plus 8 for each q, so that the models meet
        // the tops of their tiles at 27.2 and 35.2.
        model("Town", StandInModel::GreekTown, hexCentre(1, 0, surfaceHeight + 8.0));
        model("Warband", StandInModel::ShieldWarband, hexCentre(2, 1, surfaceHeight + 16.0));
    }

private:
    InstancedMeshComponent& tiles(std::string name, std::shared_ptr<const StaticMesh> mesh,
                                  ShaderProgram program) {
        InstancedMeshComponent& component = createComponent<InstancedMeshComponent>(name);
        component.attachTo(*rootComponent());
        component.setMesh(std::move(mesh));
        // The name is used twice: the component gets it first, and only this last use may move it
        // away.
        component.setMaterial(0, std::make_shared<Material>(std::move(name), program));
        component.setCustomDataCount(2);
        return component;
    }
    void model(std::string name, StandInModel which, const Vector3& at) {
        MeshComponent& component = createComponent<MeshComponent>(std::move(name));
        component.attachTo(*rootComponent());
        component.setMesh(makeStandInModel(which));
        component.setRelativeLocation(at);
    }
};

} // namespace

StandInGameMode::StandInGameMode() {
    setPawnClass<StandInCameraPawn>();
}

void spawnStandInPatch(World& world) {
    world.spawnActor<StandInPatch>();
}

} // namespace tavro::game
