/*
 * Draws a small fixed patch of hex columns with a town and a warband on it. create makes the
 * renderer and builds the batches once; draw then passes the same batches on with the view and
 * lighting it is given. A batch joins one mesh and material with flat lists of numbers, to which
 * append adds one instance at a time.
 */
#include "GameScene.h"

#include "Platform/Assets/BasicShapes.h"
#include "Platform/Assets/StandInModels.h"
#include "Platform/Backends/SceneRenderer.h"
#include "Platform/Scene/DefaultMaterials.h"

#include <algorithm>

namespace tavro::game {

using namespace tavro::platform;

namespace {

// The distances fit hexes whose corners lie 100 from the centre: neighbours in a row are 100 times
// the root of 3 apart, and each next row lies 150 further on, shifted by half a step.
constexpr double hexStep = 173.20508075688772;
constexpr double hexHalfStep = 86.60254037844386;
constexpr double hexRowSpacing = 150.0;
constexpr int patchRadius = 4;
constexpr float surfaceHeight = 19.2f;

// A column standing on z0 reaching height above it, `across` wide (the basic cylinder is 100 across).
std::array<float, 16> standing(double x, double y, double z0, double across, double height) {
    const float s = static_cast<float>(across / 100.0);
    return {s,
            0,
            0,
            0,
            0,
            s,
            0,
            0,
            0,
            0,
            static_cast<float>(height / 100.0),
            0,
            static_cast<float>(x),
            static_cast<float>(y),
            static_cast<float>(z0 + height / 2.0),
            1};
}

// Each call adds 16 floats and the custom values of one instance. Their number must match the
// batch's own count, 2 for the tiles and 0 for the models, to keep the two lists in step.
void append(RenderBatch& batch, const std::array<float, 16>& transform, std::initializer_list<float> custom) {
    batch.transforms.insert(batch.transforms.end(), transform.begin(), transform.end());
    batch.customFloats.insert(batch.customFloats.end(), custom.begin(), custom.end());
}

// Land to the east of q = 0, sea to the west, a town and a warband on the land.
std::vector<RenderBatch> standInPatch() {
    const std::shared_ptr<const StaticMesh> column = makeCylinderShape();
    RenderBatch land{column, std::make_shared<Material>("StandInLand", ShaderProgram::Land), 2, {}, {}};
    RenderBatch water{column, std::make_shared<Material>("StandInWater", ShaderProgram::Water), 2, {}, {}};
    for (int r = -patchRadius; r <= patchRadius; ++r) {
        // The limits keep q, r and q + r within the radius, which makes a hexagon of 61 tiles: row
        // -4 runs from q = 0 to 4, row 0 from -4 to 4.
        for (int q = std::max(-patchRadius, -r - patchRadius); q <= std::min(patchRadius, -r + patchRadius);
             ++q) {
            const double x = q * hexStep + r * hexHalfStep;
            const double y = r * hexRowSpacing;
            if (q >= 0) {
                // The top rises by 8 for each step of q. At q = 3 the column is 171.2 high, its
                // top is at 43.2 and its first custom value is 0.3.
                append(land, standing(x, y, -128.0, 200.0, 128.0 + surfaceHeight + 8.0 * q),
                       {0.1f * q, 1.0f});
            } else {
                append(water, standing(x, y, 0.0, 200.0, surfaceHeight), {0.0f, 1.0f});
            }
        }
    }
    RenderBatch town{makeStandInModel(StandInModel::GreekTown), defaultMaterial(), 0, {}, {}};
    // The town stands on tile (1, 0), whose top is at 27.2, and the warband below on tile (2, 1),
    // at 35.2. A change to the slope of the land must be carried over to both.
    append(town, standing(hexStep, 0.0, surfaceHeight + 8.0, 100.0, 100.0), {});
    RenderBatch warband{makeStandInModel(StandInModel::ShieldWarband), defaultMaterial(), 0, {}, {}};
    append(warband, standing(2 * hexStep + hexHalfStep, hexRowSpacing, surfaceHeight + 16.0, 100.0, 100.0),
           {});
    return {std::move(land), std::move(water), std::move(town), std::move(warband)};
}

} // namespace

struct GameScene::Parts {
    std::unique_ptr<SceneRenderer> renderer;
    std::vector<RenderBatch> batches;
};

Outcome<std::unique_ptr<GameScene>> GameScene::create() {
    Outcome<std::unique_ptr<SceneRenderer>> renderer = SceneRenderer::create();
    if (!renderer) {
        return renderer.failure();
    }
    auto parts = std::make_unique<Parts>();
    parts->renderer = std::move(renderer).value();
    parts->batches = standInPatch();
    // The constructor is private, so make_unique could not call it.
    return std::unique_ptr<GameScene>(new GameScene(std::move(parts)));
}

GameScene::GameScene(std::unique_ptr<Parts> parts) : parts_(std::move(parts)) {}
// Defined here because unique_ptr can only delete Parts where the struct is complete; the header
// merely declares it.
GameScene::~GameScene() = default;

void GameScene::draw(const RenderView& view, const RenderLighting& lighting) {
    parts_->renderer->draw(view, lighting, parts_->batches);
}

} // namespace tavro::game
