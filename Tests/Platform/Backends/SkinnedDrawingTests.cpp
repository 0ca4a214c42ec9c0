/*
 * Checks skinned figures in two stages: first the batches gathered from a world, with their bone
 * matrices and grouping, then the pictures drawn from them. The gathering tests need no GL context
 * and compare numbers; the picture tests render rigs off screen and count pixels in each figure's
 * projected box, or compare two renderings pixel by pixel. Figures are placed by a shared helper,
 * and a test that animates one calls updateAnimationNow before gathering, because the drawn pose
 * changes only with an update.
 */
#include "Platform/Animation/ThreeBoneFixture.h"

#include "Platform/Animation/SkeletalMeshComponent.h"
#include "Platform/Assets/BasicShapes.h"
#include "Platform/Assets/LivingUnitAssets.h"
#include "Platform/Assets/LivingUnitRigs.h"
#include "Platform/Backends/OffscreenGlContext.h"
#include "Platform/Backends/RenderTarget.h"
#include "Platform/Backends/SceneRenderer.h"
#include "Platform/Backends/Screenshot.h"
#include "Platform/Backends/WorldRenderView.h"
#include "Platform/Backends/WorldScene.h"
#include "Platform/Scene/Material.h"
#include "Platform/Scene/MeshComponent.h"
#include "Platform/World/Actor.h"
#include "Platform/World/CameraView.h"
#include "Platform/World/World.h"
#include "Support/TestOutputFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace tavro::platform {
namespace {

// The camera viewport and the render target both use this size, so a projected point can be used
// directly as a pixel position.
constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr LinearRgba kRedTeam{0.75f, 0.06f, 0.05f, 1};
constexpr LinearRgba kBlueTeam{0.05f, 0.12f, 0.8f, 1};

CameraView cameraLookingAt(const Vector3& eye, const Vector3& target) {
    const Vector3 d = target - eye;
    CameraView camera;
    camera.location = eye;
    camera.rotation = Orientation{radiansToDegrees(std::atan2(d.z, std::hypot(d.x, d.y))),
                                  radiansToDegrees(std::atan2(d.y, d.x)), 0}
                          .toQuaternion();
    camera.fieldOfViewDegrees = 90;
    camera.viewport = {kWidth, kHeight};
    return camera;
}

// Plays one clip at a set time.
class ClipAtTime : public AnimationInstance {
public:
    ClipAtTime(std::shared_ptr<const AnimationClip> clip, double time)
        : clip_(std::move(clip)), time_(time) {}
    // Ignores elapsed time, so a picture comes out the same on every run. Without a clip the pose
    // is left as it was handed in.
    void evaluate(const SkeletalMesh& mesh, Pose& pose) override {
        (void)mesh;
        if (clip_) {
            clip_->sample(time_, pose);
        }
    }

private:
    std::shared_ptr<const AnimationClip> clip_;
    double time_;
};

// Spawns an actor whose only job is to hold one figure. The actor belongs to the world, so the
// returned reference is good only while that world lives. The mesh may be null, which one test
// uses.
SkeletalMeshComponent& addFigure(World& world, std::shared_ptr<const SkeletalMesh> mesh,
                                 const Transform& place) {
    Actor& actor = world.spawnActor<Actor>();
    auto& component = actor.createComponent<SkeletalMeshComponent>("Figure");
    actor.setRootComponent(&component);
    component.setMesh(std::move(mesh));
    component.setWorldPlacement(place);
    return component;
}

// The result points into the given list, so that list must outlive it. Callers therefore keep the
// batches in a variable, or use the result within a single expression.
std::vector<const RenderBatch*> skinnedBatches(const std::vector<RenderBatch>& batches) {
    std::vector<const RenderBatch*> skinned;
    for (const RenderBatch& batch : batches) {
        if (batch.skinnedMesh) {
            skinned.push_back(&batch);
        }
    }
    return skinned;
}

// Compares the gathered bone matrices with ones worked out separately from the same two clips, at
// both ends of the fade and in the middle.
TEST(SkinnedGathering, TheDrawnPoseFollowsTheInstanceAfterUpdateNow) {
    World world;
    auto skeleton = fixture::threeBoneSkeleton();
    auto bend = fixture::bendClip(skeleton);
    auto twist = fixture::twistClip(skeleton);
    SkeletalMeshComponent& figure =
        addFigure(world, fixture::threeBoneMesh(skeleton), Transform::at({0, 0, 0}));
    auto& instance = figure.makeAnimationInstance<fixture::FadingInstance>();
    const std::shared_ptr<Material> team = figure.createDynamicMaterial(0);
    const RenderView view = renderViewOf(cameraLookingAt({-300, 0, 100}, {0, 0, 10}));

    // Repeats the whole pose path by hand: sample both clips, blend, bring the bones from parent
    // space into component space, then make skinning matrices. The clip times 2.0 and 0.5 must
    // match the ones given to the instance in the loop below.
    const auto expectedBones = [&](double weight) {
        Pose blended;
        blendPoses(bend->sample(2.0), twist->sample(0.5), weight, blended);
        Pose component;
        composeComponentSpace(*skeleton, blended, component);
        std::vector<float> floats;
        for (std::size_t bone = 0; bone < component.size(); ++bone) {
            // The inverse reference is applied first, taking a vertex from the mesh's rest
            // position into the bone's own space; the posed bone then carries it to its new place.
            // Swapping the factors would give different matrices.
            const auto matrix =
                (Matrix4::fromTransform(component[bone]) * figure.mesh()->inverseReference()[bone])
                    .toFloats();
            floats.insert(floats.end(), matrix.begin(), matrix.end());
        }
        return floats;
    };
    // The sizes are compared first because this form of std::equal would otherwise read past the
    // end of a shorter second list.
    const auto near = [](const std::vector<float>& a, const std::vector<float>& b) {
        return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                                  [](float x, float y) { return std::abs(x - y) < 1e-4f; });
    };
    for (double weight : {0.0, 0.5, 1.0}) {
        SCOPED_TRACE(weight);
        // Twist is listed first here, while blendPoses above takes bend first.
        instance.game = {twist, 0.5, bend, 2.0, weight};
        figure.updateAnimationNow();
        const std::vector<RenderBatch> batches = gatherMeshBatches(world, view);
        const auto skinned = skinnedBatches(batches);
        ASSERT_EQ(skinned.size(), 1u);
        EXPECT_EQ(skinned[0]->material, team);
        EXPECT_EQ(skinned[0]->instanceCount(), 1u);
        EXPECT_TRUE(near(skinned[0]->boneMatrices, expectedBones(weight)));
    }
    // Until the next update the drawn pose stays.
    instance.game.weight = 0.0;
    // The temporary batch list lives until the end of the full expression, so the pointer taken
    // from it is still good when the matrices are read.
    EXPECT_TRUE(near(skinnedBatches(gatherMeshBatches(world, view))[0]->boneMatrices, expectedBones(1.0)));
}

// Of five figures only one may be gathered: the others are invisible, hidden in play, without a
// mesh, or behind the camera, which stands at x = -300 and looks toward larger x.
TEST(SkinnedGathering, HiddenFiguresAndFiguresWithoutAMeshAreNotGathered) {
    World world;
    auto skeleton = fixture::threeBoneSkeleton();
    auto mesh = fixture::threeBoneMesh(skeleton);
    SkeletalMeshComponent& shown = addFigure(world, mesh, Transform::at({0, 0, 0}));
    SkeletalMeshComponent& hidden = addFigure(world, mesh, Transform::at({0, 50, 0}));
    SkeletalMeshComponent& hiddenInPlay = addFigure(world, mesh, Transform::at({0, -50, 0}));
    SkeletalMeshComponent& empty = addFigure(world, nullptr, Transform::at({0, 0, 50}));
    SkeletalMeshComponent& behind = addFigure(world, mesh, Transform::at({-600, 0, 0}));
    hidden.setVisibility(false);
    hiddenInPlay.setHiddenInPlay(true);
    const RenderView view = renderViewOf(cameraLookingAt({-300, 0, 100}, {0, 0, 10}));
    const std::vector<RenderBatch> batches = gatherMeshBatches(world, view);
    const auto skinned = skinnedBatches(batches);
    ASSERT_EQ(skinned.size(), 1u);
    // Element 13 of a 16-float matrix is the y translation. Zero rules out the two hidden figures,
    // which stand at 50 and -50.
    EXPECT_FLOAT_EQ(skinned[0]->transforms[13], 0.0f);
    (void)shown;
    (void)empty;
    (void)behind;
    hidden.setVisibility(true);
    const std::vector<RenderBatch> both = gatherMeshBatches(world, view);
    // Two figures of one mesh in one material are one draw of two.
    ASSERT_EQ(skinnedBatches(both).size(), 1u);
    EXPECT_EQ(skinnedBatches(both)[0]->instanceCount(), 2u);
}

// The figures are red, blue and red, each with a dynamic material of its own. Grouping must
// therefore go by the colour values, not by which material object a figure holds.
TEST(SkinnedGathering, FiguresOfOneMeshAndColourShareADrawAndAnotherColourHasItsOwn) {
    World world;
    auto skeleton = fixture::threeBoneSkeleton();
    auto mesh = fixture::threeBoneMesh(skeleton);
    const LinearRgba colours[] = {{1, 0, 0, 1}, {0, 0, 1, 1}, {1, 0, 0, 1}};
    for (int i = 0; i < 3; ++i) {
        SkeletalMeshComponent& figure = addFigure(world, mesh, Transform::at({0, 40.0 * i, 0}));
        figure.createDynamicMaterial(0)->setVector("TeamColor", colours[i]);
        figure.updateAnimationNow();
    }
    const RenderView view = renderViewOf(cameraLookingAt({-300, 40, 100}, {0, 40, 10}));
    const std::vector<RenderBatch> batches = gatherMeshBatches(world, view);
    const auto skinned = skinnedBatches(batches);
    ASSERT_EQ(skinned.size(), 2u);
    EXPECT_EQ(skinned[0]->instanceCount(), 2u);
    // Each instance brings its own full set of bones, 16 floats per matrix, one set after the
    // other.
    EXPECT_EQ(skinned[0]->boneMatrices.size(), 2 * skeleton->boneCount() * 16);
    // The second instance's matrix starts at float 16, so its y translation is at 16 + 13 = 29.
    // The third figure stands at 40 * 2 = 80.
    EXPECT_FLOAT_EQ(skinned[0]->transforms[16 + 13], 80.0f) << "the third figure follows the first";
    EXPECT_EQ(skinned[1]->instanceCount(), 1u);
    EXPECT_EQ(skinned[1]->material->vector("TeamColor").b, 1.0f);
}

// The pixels of a picture inside the screen box of a world box.
struct ColourCount {
    int red = 0;
    int blue = 0;
};

// Asks for a clear lead of red over both other channels, so brown ground or grey shading does not
// count. A pixel of 150, 60, 50 passes, while 150, 90, 50 fails because 150 is not over 180.
bool isRed(std::span<const std::uint8_t, 4> p) {
    return p[0] > 80 && p[0] > 2 * p[1] && p[0] > 2 * p[2];
}
// Green is held to a looser limit than red, since the blue team colour has more green in it: 60,
// 110, 180 still counts, as 180 is over 120 and over 110 + 40.
bool isBlue(std::span<const std::uint8_t, 4> p) {
    return p[2] > 80 && p[2] > 2 * p[0] && p[2] > p[1] + 40;
}

// Projects the eight corners of the figure's bounds and counts team colours within the screen
// rectangle around them. The rectangle is looser than the outline of the figure, so it also takes
// in whatever shows beside it.
ColourCount countTeamColours(const Texture& picture, const CameraView& camera, const Transform& place,
                             const MeshBounds& bounds) {
    // The edges start inside out, so the first projected corner sets all four. If no corner
    // projects, left stays beyond right, the loops do not run and both counts are zero.
    double left = kWidth;
    double right = 0;
    double top = kHeight;
    double bottom = 0;
    for (int corner = 0; corner < 8; ++corner) {
        // The three bits of the corner number choose max or min for each axis: corner 5, binary
        // 101, is max x, min y, max z.
        const Vector3 local{corner & 1 ? bounds.max.x : bounds.min.x,
                            corner & 2 ? bounds.max.y : bounds.min.y,
                            corner & 4 ? bounds.max.z : bounds.min.z};
        if (const std::optional<Vector2> screen = camera.project(place.transformPoint(local))) {
            left = std::min(left, screen->x);
            right = std::max(right, screen->x);
            top = std::min(top, screen->y);
            bottom = std::max(bottom, screen->y);
        }
    }
    ColourCount count;
    // Clamped to the picture, because a box partly outside it would otherwise ask for pixels that
    // do not exist.
    for (int y = std::max(0, static_cast<int>(top)); y < std::min(kHeight, static_cast<int>(bottom)); ++y) {
        for (int x = std::max(0, static_cast<int>(left)); x < std::min(kWidth, static_cast<int>(right));
             ++x) {
            const auto p = picture.pixel(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y));
            count.red += isRed(p) ? 1 : 0;
            count.blue += isBlue(p) ? 1 : 0;
        }
    }
    return count;
}

class SkinnedPicture : public testing::Test {
protected:
    // Everything that makes GL objects comes after the context. A failed step ends SetUp, and the
    // test body is not run.
    void SetUp() override {
        Outcome<std::unique_ptr<OffscreenGlContext>> context = OffscreenGlContext::create();
        ASSERT_TRUE(context) << context.failure().message;
        context_ = std::move(context).value();
        Outcome<std::unique_ptr<SceneRenderer>> renderer = SceneRenderer::create();
        ASSERT_TRUE(renderer) << renderer.failure().message;
        renderer_ = std::move(renderer).value();
        Outcome<std::unique_ptr<RenderTarget>> target = RenderTarget::create(kWidth, kHeight);
        ASSERT_TRUE(target) << target.failure().message;
        target_ = std::move(target).value();
    }

    // Uses the camera the caller later projects with, so the picture and the pixel search agree.
    // The name serves both the texture and the file in the output folder.
    std::shared_ptr<const Texture> render(const World& world, const CameraView& camera,
                                          const std::string& name) {
        const RenderView view = renderViewOf(camera);
        target_->bind();
        renderer_->draw(view, worldLighting(world), gatherMeshBatches(world, view));
        std::shared_ptr<const Texture> picture = target_->readPixels(name);
        LocalFileSystem files;
        EXPECT_TRUE(writeScreenshot(files, test::testOutputPath(name), *picture));
        return picture;
    }

    // Earth under the figures, so the picture reads as ground.
    static void addGround(World& world, double length) {
        Actor& actor = world.spawnActor<Actor>();
        auto& ground = actor.createComponent<MeshComponent>("Ground");
        ground.setMesh(makePlaneShape());
        auto earth = std::make_shared<Material>("Earth", ShaderProgram::BasicShape);
        earth->setVector("Color", {0.42f, 0.36f, 0.24f, 1});
        ground.setMaterial(0, earth);
        // Centres the plane on the row, which runs from y = 0 to length, and stretches it with the
        // length plus a margin: for 300 the centre is y = 150 and the y scale 33.
        ground.setWorldPlacement(Transform::at({0, length / 2, 0}, {}, {30, length / 100 + 30, 1}));
    }

    // Declared first so that it is destroyed last, after the renderer and target that hold GL
    // objects made in it.
    std::unique_ptr<OffscreenGlContext> context_;
    std::unique_ptr<SceneRenderer> renderer_;
    std::unique_ptr<RenderTarget> target_;
};

// A figure's place in the picture: turned three-quarters toward the camera, as the map first shows units.
Transform placeInRow(double y) {
    return Transform::at({0, y, 0}, {0, 145, 0});
}

// Two figures share a mesh but not a colour. Each box must hold plenty of its own colour and none
// of the other, which would show up if the materials of the two were mixed.
TEST_F(SkinnedPicture, TwoFiguresOfOneMeshDrawInTheirOwnTeamColours) {
    World world;
    addGround(world, 300);
    const LivingUnitRig rig = makeLivingUnitRig(1);
    const LinearRgba colours[] = {kRedTeam, kBlueTeam};
    std::vector<Transform> places;
    for (int i = 0; i < 2; ++i) {
        // Puts the figures at y = 75 and 225, either side of the camera's aim at 150.
        places.push_back(placeInRow(75 + 150 * i));
        SkeletalMeshComponent& figure = addFigure(world, rig.mesh, places.back());
        figure.createDynamicMaterial(0)->setVector("TeamColor", colours[i]);
        figure.updateAnimationNow();
    }
    const CameraView camera = cameraLookingAt({-330, 150, 260}, {0, 150, 50});
    std::shared_ptr<const Texture> picture = render(world, camera, "TavroTwoTeamColours.png");
    const ColourCount left = countTeamColours(*picture, camera, places[0], rig.mesh->bounds());
    const ColourCount right = countTeamColours(*picture, camera, places[1], rig.mesh->bounds());
    EXPECT_GT(left.red, 200);
    EXPECT_EQ(left.blue, 0);
    EXPECT_GT(right.blue, 200);
    EXPECT_EQ(right.red, 0);
}

// Draws every rig once in a single picture, each in the middle of one of its clips, so a rig that
// fails to draw in its team colour is named by the trace.
TEST_F(SkinnedPicture, AllTwelveRigsStandInARowAtAMomentOfOneOfTheirClips) {
    World world;
    constexpr double kSpacing = 190;
    const double length = kSpacing * kLivingUnitAssetCount;
    addGround(world, length);
    std::vector<LivingUnitRig> rigs;
    std::vector<Transform> places;
    for (int asset = 0; asset < kLivingUnitAssetCount; ++asset) {
        rigs.push_back(makeLivingUnitRig(asset));
        // A rig may have empty clip slots, so the usable ones are packed together first. The
        // modulo below needs at least one of them; with five, asset 7 would take index 2.
        std::vector<std::shared_ptr<const AnimationClip>> clips;
        for (const auto& clip : rigs.back().clips) {
            if (clip) {
                clips.push_back(clip);
            }
        }
        // A different state along the row, half way through its clip.
        const auto& clip = clips[static_cast<std::size_t>(asset) % clips.size()];
        // Half a spacing is added so that each figure stands in the middle of its stretch: y is
        // 95, then 285, and so on.
        places.push_back(placeInRow(kSpacing * (asset + 0.5)));
        SkeletalMeshComponent& figure = addFigure(world, rigs.back().mesh, places.back());
        figure.makeAnimationInstance<ClipAtTime>(clip, clip->playLength() * 0.5);
        // The first half of the row is red and the second blue; the check after rendering must
        // split the row in the same way.
        figure.createDynamicMaterial(0)->setVector("TeamColor",
                                                   asset < kLivingUnitAssetCount / 2 ? kRedTeam : kBlueTeam);
        figure.updateAnimationNow();
    }
    const CameraView camera = cameraLookingAt({-1050, length / 2, 640}, {0, length / 2, 30});
    std::shared_ptr<const Texture> picture = render(world, camera, "TavroLivingUnitRigs.png");
    ASSERT_EQ(picture->width(), 1280u);
    ASSERT_EQ(picture->height(), 720u);
    for (int asset = 0; asset < kLivingUnitAssetCount; ++asset) {
        SCOPED_TRACE(livingUnitAssets()[asset].name);
        const ColourCount count = countTeamColours(*picture, camera, places[static_cast<std::size_t>(asset)],
                                                   rigs[static_cast<std::size_t>(asset)].mesh->bounds());
        const bool red = asset < kLivingUnitAssetCount / 2;
        // The limit is far lower than for two figures because the camera stands much farther back
        // and each rig covers few pixels.
        EXPECT_GT(red ? count.red : count.blue, 15);
        EXPECT_EQ(red ? count.blue : count.red, 0);
    }
    // Above the figures the picture shows the margin beyond the map.
    const auto sky = picture->pixel(640, 8);
    const RenderLighting lighting;
    EXPECT_NEAR(sky[0], lighting.background[0] * 255, 2);
    EXPECT_NEAR(sky[2], lighting.background[2] * 255, 2);
}

// The same rig as a general skinned mesh: every vertex on its bone twice, half each. Its faces are drawn by
// the weighted program, with the normals the rig was made with.
std::shared_ptr<const SkeletalMesh> asWeightedMesh(const SkeletalMesh& rig) {
    std::vector<SkinnedVertex> vertices = rig.vertices();
    for (SkinnedVertex& vertex : vertices) {
        // Naming the same bone twice at half weight leaves every vertex where it was: 0.5 * M +
        // 0.5 * M = M. This holds because only the first bone of the rig's vertices is kept, so
        // each vertex must hang on that one alone.
        vertex.bones = {vertex.bones[0], vertex.bones[0], 0, 0};
        vertex.weights = {0.5f, 0.5f, 0, 0};
    }
    return std::make_shared<const SkeletalMesh>("Weighted", rig.skeleton(), std::move(vertices),
                                                rig.sections(), rig.materialSlots());
}

// The rigs take the faceted program's short way (normals found per pixel, shared corners); the picture is
// the one the general program draws from the rig's own normals.
TEST_F(SkinnedPicture, AFacetedRigLooksAsTheGeneralProgramDrawsIt) {
    const LivingUnitRig rig = makeLivingUnitRig(1);
    const CameraView camera = cameraLookingAt({-190, 0, 150}, {0, 0, 35});
    const RenderLighting lighting;
    std::vector<std::shared_ptr<const Texture>> pictures;
    // Each mesh gets a world of its own with the same place, clip time and colour, so the mesh is
    // the only thing that differs between the two pictures.
    for (const auto& mesh : {rig.mesh, asWeightedMesh(*rig.mesh)}) {
        World world;
        SkeletalMeshComponent& figure = addFigure(world, mesh, placeInRow(0));
        const auto& walk = rig.clips[static_cast<std::size_t>(LivingUnitState::Walk)];
        figure.makeAnimationInstance<ClipAtTime>(walk, walk->playLength() * 0.3);
        figure.createDynamicMaterial(0)->setVector("TeamColor", kRedTeam);
        figure.updateAnimationNow();
        // The mesh's name is part of the file name, which keeps the second picture from
        // overwriting the first.
        pictures.push_back(render(world, camera, std::string("TavroRig_") + mesh->name() + ".png"));
    }
    int drawn = 0;
    int differing = 0;
    for (std::uint32_t y = 0; y < kHeight; ++y) {
        for (std::uint32_t x = 0; x < kWidth; ++x) {
            const auto faceted = pictures[0]->pixel(x, y);
            const auto weighted = pictures[1]->pixel(x, y);
            // Counts figure pixels in the weighted picture by how far red is from the background.
            // There is no ground in this world, so anything else than background belongs to the
            // figure.
            drawn += std::abs(weighted[0] - static_cast<int>(lighting.background[0] * 255)) > 2 ? 1 : 0;
            int most = 0;
            for (int k = 0; k < 3; ++k) {
                // Takes the largest difference of the three channels. For 100, 80, 60 against 104,
                // 90, 61 that is 10, over the limit of 8, so the pixel counts as differing.
                most = std::max(most, std::abs(faceted[k] - weighted[k]));
            }
            differing += most > 8 ? 1 : 0;
        }
    }
    // Makes sure the figure fills a good part of the picture; with few pixels drawn, the
    // comparison below would say little.
    EXPECT_GT(drawn, 20000);
    // Allows less than half a percent of the drawn pixels to differ, for example along edges: with
    // 24000 drawn, fewer than 120. Differences are counted over the whole picture, so a pixel only
    // the faceted rig covers counts too.
    EXPECT_LT(differing, drawn / 200) << "of " << drawn << " pixels drawn";
}

} // namespace
} // namespace tavro::platform
