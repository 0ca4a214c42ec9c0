#include "FixtureCamera.h"
#include "FixtureScene.h"

#include "Platform/Backends/OffscreenGlContext.h"
#include "Platform/Backends/RenderTarget.h"
#include "Platform/Backends/SceneRenderer.h"
#include "Platform/Backends/Screenshot.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>

namespace tavro::platform {
namespace {

using fixture::Expected;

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
    }
    return false;
}

class SceneRendering : public ::testing::Test {
protected:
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

    std::shared_ptr<const Texture> render(const fixture::FixtureScene& scene) {
        target_->bind();
        renderer_->draw(fixture::cameraRenderView(), RenderLighting{}, scene.batches);
        return target_->readPixels("fixture");
    }

    std::unique_ptr<OffscreenGlContext> context_;
    std::unique_ptr<SceneRenderer> renderer_;
    std::unique_ptr<RenderTarget> target_;
};

TEST_F(SceneRendering, TheFixtureShowsItsLandWaterAndModelsWhereTheCameraProjectsThem) {
    const fixture::FixtureScene scene = fixture::makeFixtureScene();
    std::shared_ptr<const Texture> picture = render(scene);
    LocalFileSystem files;
    const std::string path = (std::filesystem::current_path() / "TavroFixtureScene.png").string();
    ASSERT_TRUE(writeScreenshot(files, path, *picture));
    ASSERT_TRUE(std::filesystem::exists(path));

    // Not blank: many colours, sampled on a coarse grid.
    std::set<std::uint32_t> colours;
    for (std::uint32_t y = 0; y < picture->height(); y += 16) {
        for (std::uint32_t x = 0; x < picture->width(); x += 16) {
            std::span<const std::uint8_t, 4> p = picture->pixel(x, y);
            colours.insert(p[0] << 16 | p[1] << 8 | p[2]);
        }
    }
    EXPECT_GT(colours.size(), 50u);

    for (const fixture::SamplePoint& sample : scene.samples) {
        std::optional<std::pair<double, double>> screen =
            fixture::cameraProject(sample.world[0], sample.world[1], sample.world[2]);
        ASSERT_TRUE(screen) << sample.what;
        const auto [x, y] = *screen;
        ASSERT_TRUE(x >= 0 && y >= 0 && x < picture->width() && y < picture->height()) << sample.what;
        std::span<const std::uint8_t, 4> p =
            picture->pixel(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y));
        EXPECT_TRUE(looksLike(sample.expected, p)) << sample.what << " at (" << x << ", " << y << ") shows "
                                                   << int(p[0]) << ", " << int(p[1]) << ", " << int(p[2]);
    }
}

TEST_F(SceneRendering, EachStandInModelChangesThePictureWhereTheCameraProjectsIt) {
    fixture::FixtureScene scene = fixture::makeFixtureScene();
    std::shared_ptr<const Texture> without = render(scene);
    scene.batches.insert(scene.batches.end(), scene.standIns.begin(), scene.standIns.end());
    std::shared_ptr<const Texture> with = render(scene);
    LocalFileSystem files;
    ASSERT_TRUE(writeScreenshot(
        files, (std::filesystem::current_path() / "TavroFixtureStandIns.png").string(), *with));
    for (const fixture::SamplePoint& sample : scene.standInSamples) {
        std::optional<std::pair<double, double>> screen =
            fixture::cameraProject(sample.world[0], sample.world[1], sample.world[2]);
        ASSERT_TRUE(screen) << sample.what;
        const auto x = static_cast<std::uint32_t>(screen->first);
        const auto y = static_cast<std::uint32_t>(screen->second);
        ASSERT_TRUE(x < with->width() && y < with->height()) << sample.what;
        std::span<const std::uint8_t, 4> before = without->pixel(x, y);
        std::span<const std::uint8_t, 4> after = with->pixel(x, y);
        const int change =
            std::abs(before[0] - after[0]) + std::abs(before[1] - after[1]) + std::abs(before[2] - after[2]);
        EXPECT_GT(change, 30) << sample.what << " at (" << x << ", " << y << ")";
    }
}

TEST_F(SceneRendering, AFrameWithoutBatchesShowsOnlyTheBackground) {
    std::shared_ptr<const Texture> picture = render({});
    const RenderLighting lighting;
    std::span<const std::uint8_t, 4> p = picture->pixel(640, 360);
    EXPECT_NEAR(p[0], lighting.background[0] * 255, 1.0);
    EXPECT_NEAR(p[2], lighting.background[2] * 255, 1.0);
}

} // namespace
} // namespace tavro::platform
