/*
 * Renders a small fixture world off screen and checks the resulting pixels and the lists of
 * batches that feed the renderer. Most tests follow one path: build a world, take its camera view,
 * gather mesh batches and lighting, draw into the bound target, read the pixels back, and look at
 * the pixel where the same camera projects a known point. The GL context, renderer and target come
 * from a shared fixture that sets them up anew for each test. Tests that look only at gathered
 * batches or computed lighting use no GL context at all.
 */
#include "FixtureScene.h"

#include "Platform/Backends/OffscreenGlContext.h"
#include "Platform/Backends/RenderTarget.h"
#include "Platform/Backends/SceneRenderer.h"
#include "Platform/Backends/Screenshot.h"
#include "Platform/Backends/WorldRenderView.h"
#include "Platform/Backends/WorldScene.h"
#include "Platform/Backends/WorldTextRenderer.h"
#include "Platform/Scene/InstancedMeshComponent.h"
#include "Platform/World/Lights.h"
#include "Support/TestOutputFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>

namespace tavro::platform {
namespace {

using fixture::Expected;

// Judges a pixel by how its channels relate, with wide margins, because lighting shifts the exact
// values. For example 120, 100, 60 passes as Land: 120 is over 60 + 30, 100 is over 60 and 120 is
// over 90. The fourth byte is not read.
bool looksLike(Expected expected, std::span<const std::uint8_t, 4> p) {
    const int r = p[0];
    const int g = p[1];
    const int b = p[2];
    switch (expected) {
    case Expected::Land:
        return r > b + 30 && g > b && r > 90;
    case Expected::Water:
        return b > r + 15 && b > 50;
    case Expected::RedModel:
        return r > 2 * g && r > 2 * b && r > 80;
    case Expected::GreenShape:
        return g > r + 30 && g > b + 30;
    case Expected::StandIn:
        return true;
    }
    // Reached only by a value outside the cases above, which then counts as a mismatch.
    return false;
}

class SceneRendering : public ::testing::Test {
protected:
    // The context comes first because the renderer and target make GL objects, which need a
    // current context. A failed ASSERT leaves SetUp at once, and gtest then skips the test body,
    // so no test meets a null member.
    void SetUp() override {
        Outcome<std::unique_ptr<OffscreenGlContext>> context = OffscreenGlContext::create();
        ASSERT_TRUE(context) << context.failure().message;
        context_ = std::move(context).value();
        Outcome<std::unique_ptr<SceneRenderer>> renderer = SceneRenderer::create();
        ASSERT_TRUE(renderer) << renderer.failure().message;
        renderer_ = std::move(renderer).value();
        Outcome<std::unique_ptr<RenderTarget>> target =
            RenderTarget::create(fixture::kPictureWidth, fixture::kPictureHeight);
        ASSERT_TRUE(target) << target.failure().message;
        target_ = std::move(target).value();
    }

    // Draws one frame of the world and also writes it to the test output folder, so a failing test
    // leaves a picture to look at. A failed write is only an EXPECT: the test is marked failed,
    // but the pixels still go back to the caller.
    std::shared_ptr<const Texture> render(const World& world, const std::string& screenshot) {
        const RenderView view = fixture::fixtureView(world);
        // The target must be bound before the draw, or the frame would go to whatever framebuffer
        // was bound before.
        target_->bind();
        renderer_->draw(view, worldLighting(world), gatherMeshBatches(world, view));
        std::shared_ptr<const Texture> picture = target_->readPixels(screenshot);
        LocalFileSystem files;
        EXPECT_TRUE(writeScreenshot(files, test::testOutputPath(screenshot), *picture));
        return picture;
    }

    // The pixel where the world's camera projects the point; fails the test when it is off the picture.
    static std::optional<std::array<int, 3>> pixelAt(const World& world, const Texture& picture,
                                                     const Vector3& point) {
        // The range is tested on the fractional position, before it is cut to whole pixels. A
        // position of -0.5 would cut to 0 and pass for the first column, though it lies off the
        // picture. Width and height themselves are already outside. Callers get nullopt and make
        // the assertion themselves.
        std::optional<Vector2> screen = fixture::fixtureProject(world, point);
        if (!screen || screen->x < 0 || screen->y < 0 || screen->x >= picture.width() ||
            screen->y >= picture.height()) {
            return std::nullopt;
        }
        std::span<const std::uint8_t, 4> p =
            picture.pixel(static_cast<std::uint32_t>(screen->x), static_cast<std::uint32_t>(screen->y));
        return std::array<int, 3>{p[0], p[1], p[2]};
    }

    // Members are destroyed in reverse order, so the target and renderer go while the context
    // still exists. Moving the context below them would release GL objects after their context is
    // gone.
    std::unique_ptr<OffscreenGlContext> context_;
    std::unique_ptr<SceneRenderer> renderer_;
    std::unique_ptr<RenderTarget> target_;
};

TEST_F(SceneRendering, TheFixtureShowsItsLandWaterAndModelsWhereTheCameraProjectsThem) {
    const fixture::FixtureWorld fixture = fixture::makeFixtureWorld(false);
    std::shared_ptr<const Texture> picture = render(*fixture.world, "TavroFixtureScene.png");
    ASSERT_TRUE(std::filesystem::exists(test::testOutputPath("TavroFixtureScene.png")));

    // Not blank: many colours, sampled on a coarse grid.
    std::set<std::uint32_t> colours;
    for (std::uint32_t y = 0; y < picture->height(); y += 16) {
        for (std::uint32_t x = 0; x < picture->width(); x += 16) {
            std::span<const std::uint8_t, 4> p = picture->pixel(x, y);
            // Packs the three channels into one number so that the set counts distinct colours:
            // 200, 100, 50 becomes 0xC86432. Alpha is left out.
            colours.insert(p[0] << 16 | p[1] << 8 | p[2]);
        }
    }
    EXPECT_GT(colours.size(), 50u);

    // The points come from the fixture together with what should be seen there, so a new sample
    // needs no change here.
    for (const fixture::SamplePoint& sample : fixture.samples) {
        std::optional<std::array<int, 3>> pixel = pixelAt(*fixture.world, *picture, sample.world);
        ASSERT_TRUE(pixel) << sample.what << " is off the picture";
        // Rebuilds four bytes because looksLike takes a span of exactly four. The 255 only fills
        // the alpha place.
        const std::uint8_t p[4] = {static_cast<std::uint8_t>((*pixel)[0]),
                                   static_cast<std::uint8_t>((*pixel)[1]),
                                   static_cast<std::uint8_t>((*pixel)[2]), 255};
        EXPECT_TRUE(looksLike(sample.expected, std::span<const std::uint8_t, 4>(p)))
            << sample.what << " shows " << (*pixel)[0] << ", " << (*pixel)[1] << ", " << (*pixel)[2];
    }
}

TEST_F(SceneRendering, EachStandInModelChangesThePictureWhereTheCameraProjectsIt) {
    const fixture::FixtureWorld without = fixture::makeFixtureWorld(false);
    const fixture::FixtureWorld with = fixture::makeFixtureWorld(true);
    std::shared_ptr<const Texture> before = render(*without.world, "TavroFixtureWithoutStandIns.png");
    std::shared_ptr<const Texture> after = render(*with.world, "TavroFixtureStandIns.png");
    int standIns = 0;
    for (const fixture::SamplePoint& sample : with.samples) {
        if (sample.expected != Expected::StandIn) {
            continue;
        }
        ++standIns;
        // Both pictures are read through the same world's camera, so a and b are the same pixel
        // before and after.
        std::optional<std::array<int, 3>> a = pixelAt(*with.world, *before, sample.world);
        std::optional<std::array<int, 3>> b = pixelAt(*with.world, *after, sample.world);
        ASSERT_TRUE(a && b) << sample.what << " is off the picture";
        // Sums the change over the three channels. From 100, 100, 100 to 115, 90, 110 the change
        // is 15 + 10 + 10 = 35, just enough to pass the limit of 30.
        const int change =
            std::abs((*a)[0] - (*b)[0]) + std::abs((*a)[1] - (*b)[1]) + std::abs((*a)[2] - (*b)[2]);
        EXPECT_GT(change, 30) << sample.what;
    }
    EXPECT_EQ(standIns, 3);
}

// Gathering needs no GL context, so this is a plain TEST without the rendering fixture.
TEST(WorldScene, InstancesOutsideTheViewAreLeftOut) {
    // The fixture's 22 land columns are all in view; one more column goes where each case puts it.
    const struct {
        Vector3 where;
        std::size_t expected;
    } cases[] = {{{150.0, 0.0, 0.0}, 23},
                 {{100000.0, 0.0, 0.0}, 22},
                 {{0.0, -60000.0, 0.0}, 22},
                 {{0.0, 0.0, 90000.0}, 22}};
    for (const auto& c : cases) {
        // Each case gets a fresh world; otherwise the column added by one case would still be
        // there for the next and raise its count.
        const fixture::FixtureWorld fixture = fixture::makeFixtureWorld(false);
        World& world = *fixture.world;
        InstancedMeshComponent* land = world.componentsOfType<InstancedMeshComponent>().front();
        // Confirms that the first instanced component is the land, which is known here by its 54
        // custom floats per instance. The sum below picks out land batches by the same number.
        ASSERT_EQ(land->customDataCount(), 54u);
        land->addInstance(Transform::at(c.where, {}, {100, 100, 100}));
        std::size_t drawn = 0;
        for (const RenderBatch& batch : gatherMeshBatches(world, fixture::fixtureView(world))) {
            // Adds up over all batches, so the result does not depend on how many batches the land
            // is split into. At x = 150 the sum is 22 + 1 = 23; a column far outside leaves it at
            // 22.
            drawn += batch.customFloatCount == 54 ? batch.instanceCount() : 0;
        }
        EXPECT_EQ(drawn, c.expected) << c.where.x << ", " << c.where.y << ", " << c.where.z;
    }
}

// Takes things out of the picture in three ways (visibility, cull distances, hidden in play) and
// expects bare background where they stood.
TEST_F(SceneRendering, HiddenComponentsAndCulledInstancesAreNotDrawn) {
    const fixture::FixtureWorld fixture = fixture::makeFixtureWorld(false);
    World& world = *fixture.world;
    const RenderView view = fixture::fixtureView(world);
    std::size_t landInstances = 0;
    for (const RenderBatch& batch : gatherMeshBatches(world, view)) {
        landInstances += batch.customFloatCount == 54 ? batch.instanceCount() : 0;
    }
    // A baseline before anything is hidden: it shows that the land was really gathered, so its
    // later absence means something.
    EXPECT_EQ(landInstances, 22u);

    std::vector<InstancedMeshComponent*> tiles = world.componentsOfType<InstancedMeshComponent>();
    ASSERT_EQ(tiles.size(), 2u);
    tiles[0]->setVisibility(false);
    // Nearer than any tile: every instance of the other component is culled.
    tiles[1]->setCullDistances(0, 10);
    MeshComponent* red = nullptr;
    for (MeshComponent* mesh : world.componentsOfType<MeshComponent>()) {
        // Keeps the component whose name matches; the ASSERT after the loop catches a fixture that
        // no longer has one.
        red = mesh->name() == "RedModel" ? mesh : red;
    }
    ASSERT_NE(red, nullptr);
    red->setHiddenInPlay(true);
    std::shared_ptr<const Texture> picture = render(world, "TavroFixtureHidden.png");
    for (const fixture::SamplePoint& sample : fixture.samples) {
        // The green shape is left visible on purpose, so its sample would not show background.
        if (sample.expected == Expected::GreenShape) {
            continue;
        }
        std::optional<std::array<int, 3>> pixel = pixelAt(world, *picture, sample.world);
        ASSERT_TRUE(pixel) << sample.what;
        const RenderLighting lighting;
        // Background values run from 0 to 1 and are scaled to bytes, so 0.5 would be 127.5; the
        // tolerance of 1 takes up the rounding. The expected value comes from a default
        // RenderLighting, so the check relies on the fixture world keeping that background.
        EXPECT_NEAR((*pixel)[0], lighting.background[0] * 255, 1.0) << sample.what;
        EXPECT_NEAR((*pixel)[2], lighting.background[2] * 255, 1.0) << sample.what;
    }
}

class TextSign : public Actor {
public:
    explicit TextSign(std::string text) {
        TextComponent& sign = createComponent<TextComponent>("Sign");
        setRootComponent(&sign);
        sign.setText(std::move(text));
        sign.setWorldSize(80);
        sign.setColor({255, 240, 200, 255});
        sign.setAlignment(TextAlignment::Centre, TextAlignment::Centre);
    }
};

// Paints the same view twice, once with text and once without, and counts the pixels that differ
// around the sign. The text renderer is a local of the test, so it is destroyed before the
// fixture's GL context.
TEST_F(SceneRendering, WorldTextShowsFacingTheCameraWhereItStands) {
    Outcome<std::unique_ptr<FontLibrary>> fonts = FontLibrary::open();
    ASSERT_TRUE(fonts) << fonts.failure().message;
    Outcome<std::unique_ptr<WorldTextRenderer>> text = WorldTextRenderer::create();
    ASSERT_TRUE(text) << text.failure().message;
    const fixture::FixtureWorld fixture = fixture::makeFixtureWorld(false);
    World& world = *fixture.world;
    const Vector3 where{300.0, -150.0, 150.0};
    // Turned so that its face (+X) looks back along the camera's view.
    world.spawnActor<TextSign>(Transform::at(where, Orientation{58.0, 145.0, 0.0}), std::string("TAVRO"));
    world.spawnActor<TextSign>(Transform::at({-300.0, 150.0, 150.0}, Orientation{58.0, 145.0, 0.0}),
                               std::string());

    // Text is drawn after the meshes, into the same bound target. Leaving it out is the only
    // difference between the two paintings.
    const auto paintedWith = [&](bool withText) {
        const RenderView view = fixture::fixtureView(world);
        target_->bind();
        renderer_->draw(view, worldLighting(world), gatherMeshBatches(world, view));
        if (withText) {
            const std::vector<WorldTextRun> runs = gatherTextRuns(world);
            // Two signs stand in the world, but only the one with letters may give a run.
            EXPECT_EQ(runs.size(), 1u) << "an empty text is not drawn";
            text.value()->draw(view, worldLighting(world), runs, *fonts.value());
        }
        return target_->readPixels("text");
    };
    std::shared_ptr<const Texture> without = paintedWith(false);
    std::shared_ptr<const Texture> with = paintedWith(true);
    LocalFileSystem files;
    ASSERT_TRUE(writeScreenshot(files, test::testOutputPath("TavroFixtureText.png"), *with));
    std::optional<Vector2> centre = fixture::fixtureProject(world, where);
    ASSERT_TRUE(centre);
    int changed = 0;
    // Looks at a window of 241 by 81 pixels around the projected sign, 19521 in all. The sign must
    // project at least 120 pixels from the left and right edges and 40 from the top and bottom, as
    // the positions are not clamped.
    for (int dy = -40; dy <= 40; ++dy) {
        for (int dx = -120; dx <= 120; ++dx) {
            const auto x = static_cast<std::uint32_t>(centre->x + dx);
            const auto y = static_cast<std::uint32_t>(centre->y + dy);
            // The green channel alone is enough to notice a change; over 400 changed pixels are
            // wanted, about two percent of the window.
            changed += without->pixel(x, y)[1] != with->pixel(x, y)[1] ? 1 : 0;
        }
    }
    EXPECT_GT(changed, 400);
}

// Draws one hand-made column with each shader program in turn. A program that draws nothing leaves
// the background at the probed pixel and fails under its own name.
TEST_F(SceneRendering, EveryProgramDrawsItsMaterial) {
    const fixture::FixtureWorld fixture = fixture::makeFixtureWorld(false);
    const RenderView view = fixture::fixtureView(*fixture.world);
    const Vector3 centre{150.0, 0.0, 0.0};
    const std::optional<Vector2> screen =
        fixture::fixtureProject(*fixture.world, centre + Vector3{0, 0, 19.2});
    ASSERT_TRUE(screen);
    const RenderLighting lighting;
    for (ShaderProgram program : kEveryShaderProgram) {
        auto material = std::make_shared<Material>("Probe", program);
        material->setVector("Color", {0.6f, 0.5f, 0.3f, 1.0f});
        // One tile column of the program, with the most custom floats any program reads.
        RenderBatch batch{fixture::makeHexPrism(), material, 54, {}, std::vector<float>(54, 0.5f)};
        // A column-major matrix: scale 100, 100, 120 on the diagonal and the translation 150, 0, 0
        // in elements 12 to 14. That is the place the probed point was computed from, so the two
        // must change together.
        const std::array<float, 16> column = {100, 0, 0, 0, 0, 100, 0, 0, 0, 0, 120, 0, 150, 0, 0, 1};
        batch.transforms.assign(column.begin(), column.end());
        target_->bind();
        renderer_->draw(view, lighting, std::vector<RenderBatch>{batch});
        std::shared_ptr<const Texture> picture = target_->readPixels("probe");
        std::span<const std::uint8_t, 4> p =
            picture->pixel(static_cast<std::uint32_t>(screen->x), static_cast<std::uint32_t>(screen->y));
        const int difference = std::abs(p[0] - static_cast<int>(lighting.background[0] * 255)) +
                               std::abs(p[1] - static_cast<int>(lighting.background[1] * 255)) +
                               std::abs(p[2] - static_cast<int>(lighting.background[2] * 255));
        // The distance from the background is summed over three channels; more than 20 is well
        // beyond rounding.
        EXPECT_GT(difference, 20) << programName(program);
    }
}

// A batch of one instance that declares 54 floats is tried with 53 and then with 54. The full
// batch is the control: it shows that the probed pixel does change when the column is drawn, so
// background at 53 means the batch was left out.
TEST_F(SceneRendering, ABatchShortOfCustomFloatsIsNotDrawn) {
    const fixture::FixtureWorld fixture = fixture::makeFixtureWorld(false);
    const RenderView view = fixture::fixtureView(*fixture.world);
    const std::optional<Vector2> screen = fixture::fixtureProject(*fixture.world, {150.0, 0.0, 19.2});
    ASSERT_TRUE(screen);
    const std::array<float, 16> column = {100, 0, 0, 0, 0, 100, 0, 0, 0, 0, 120, 0, 150, 0, 0, 1};
    const RenderLighting lighting;
    for (std::size_t floats : {std::size_t{53}, std::size_t{54}}) {
        RenderBatch batch{fixture::makeHexPrism(), std::make_shared<Material>("Land", ShaderProgram::Land),
                          54, std::vector<float>(column.begin(), column.end()),
                          std::vector<float>(floats, 1.0f)};
        target_->bind();
        renderer_->draw(view, lighting, std::vector<RenderBatch>{batch});
        std::shared_ptr<const Texture> picture = target_->readPixels("short");
        std::span<const std::uint8_t, 4> p =
            picture->pixel(static_cast<std::uint32_t>(screen->x), static_cast<std::uint32_t>(screen->y));
        const bool background = std::abs(p[0] - static_cast<int>(lighting.background[0] * 255)) <= 1 &&
                                std::abs(p[2] - static_cast<int>(lighting.background[2] * 255)) <= 1;
        // Both directions in one check: 53 floats must give background, 54 must not.
        EXPECT_EQ(background, floats < 54) << floats << " floats";
    }
}

TEST(WorldLighting, TheWorldsSunAndSkyLightTheFrame) {
    World world;
    EXPECT_EQ(worldLighting(world).sunColor, RenderLighting{}.sunColor)
        << "a world without lights keeps ours";
    // Pitch -90 points the sun straight down, so the direction toward it is +Z, the opposite of
    // where it shines.
    SunActor& sun = world.spawnActor<SunActor>(Transform::at({}, Orientation{-90.0, 0.0, 0.0}));
    sun.light().values().intensity = 2.0f;
    sun.light().values().color = {1.0f, 0.5f, 0.25f, 1.0f};
    SkyActor& sky = world.spawnActor<SkyActor>();
    sky.light().values().intensity = 1.0f;
    sky.light().values().color = {0.5f, 0.5f, 1.0f, 1.0f};
    const RenderLighting lighting = worldLighting(world);
    // A sun shining straight down lights from straight above.
    EXPECT_NEAR(lighting.towardSun[0], 0.0f, 1e-6);
    EXPECT_NEAR(lighting.towardSun[2], 1.0f, 1e-6);
    // The colour is multiplied by the intensity and then by the strength constant. Red is 1.0 * 2
    // = 2.0 and blue 0.25 * 2 = 0.5, each times kSunStrength.
    EXPECT_FLOAT_EQ(lighting.sunColor[0], 2.0f * kSunStrength);
    EXPECT_FLOAT_EQ(lighting.sunColor[2], 0.5f * kSunStrength);
    EXPECT_FLOAT_EQ(lighting.skyColor[2], kSkyStrength);
    // Hiding the light must bring back the same default as having no sun, not a black one.
    sun.light().setVisibility(false);
    EXPECT_EQ(worldLighting(world).sunColor, RenderLighting{}.sunColor) << "a hidden sun is no sun";
}

TEST_F(SceneRendering, AFrameWithoutBatchesShowsOnlyTheBackground) {
    target_->bind();
    // With no batches there is no geometry to place, so the view's first two members can stay at
    // their defaults; only the picture size is given.
    renderer_->draw(RenderView{{}, {}, fixture::kPictureWidth, fixture::kPictureHeight}, RenderLighting{},
                    {});
    std::shared_ptr<const Texture> picture = target_->readPixels("empty");
    const RenderLighting lighting;
    std::span<const std::uint8_t, 4> p = picture->pixel(640, 360);
    EXPECT_NEAR(p[0], lighting.background[0] * 255, 1.0);
    EXPECT_NEAR(p[2], lighting.background[2] * 255, 1.0);
}

} // namespace
} // namespace tavro::platform
