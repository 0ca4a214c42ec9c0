/*
 * Plays a whole game session in memory and draws the player's view of it off screen, so that map
 * tests can look at real pictures. Constructing a stage starts play and lets the world settle;
 * destroying it ends play. The rig is independent of any stage: open it once, then render takes a
 * stage, draws it into the target, reads the pixels back and also saves them as an image. render
 * uses the target and renderer without checking them, so open must have succeeded first.
 */
#pragma once

#include "Support/TestOutputFolder.h"
#include "TavroSaga/Controller/TavroPlayerController.h"
#include "TavroSaga/Framework/TavroGameMode.h"
#include "TavroSaga/Framework/TavroSagaModule.h"
#include "TavroSaga/Map/TavroHexMapActor.h"
#include "TavroSaga/Session/TavroCampaignSession.h"

#include "Platform/Assets/AssetRegistry.h"
#include "Platform/Assets/BuiltInAssets.h"
#include "Platform/Backends/OffscreenGlContext.h"
#include "Platform/Backends/RenderTarget.h"
#include "Platform/Backends/SceneRenderer.h"
#include "Platform/Backends/Screenshot.h"
#include "Platform/Backends/WorldRenderView.h"
#include "Platform/Backends/WorldScene.h"
#include "Platform/Base/FileSystem.h"
#include "Platform/World/World.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace tavro::saga::testing {

// Both the window resize fed to the world and the render target use these two numbers, so the
// player's view and the picture share one shape, 16:9.
constexpr int kMapPictureWidth = 1280;
constexpr int kMapPictureHeight = 720;

// The game as it starts, with its own module, assets, game mode, controller and map actor, in a window of
// the pictures' size.
struct FMapViewStage {
    platform::World world;
    // Neither pointer is owned here. controller is null if the world's player controller is of
    // another type, and map is null until the spawn callback has run.
    ATavroPlayerController* controller = nullptr;
    ATavroHexMapActor* map = nullptr;

    FMapViewStage() {
        FTavroSagaModule().StartupModule();
        platform::registerBuiltInAssets(platform::assetRegistry());
        FTavroControllerServices services;
        // The callback keeps this and writes map through it, so the stage must stay at one
        // address. The deleted copy operations also rule out moving it.
        services.SpawnMapActor = [this](platform::World& into) -> ITavroMapServices* {
            map = &into.spawnActor<ATavroHexMapActor>();
            return map;
        };
        world.feedInput(platform::InputEvent::resize(kMapPictureWidth, kMapPictureHeight));
        world.startPlay<ATavroGameMode>(std::move(services));
        controller = dynamic_cast<ATavroPlayerController*>(world.playerController());
        settle();
    }
    ~FMapViewStage() { world.endPlay(platform::PlayEndCause::Quitting); }
    FMapViewStage(const FMapViewStage&) = delete;
    FMapViewStage& operator=(const FMapViewStage&) = delete;

    void settle() {
        // Thirty steps of a thirtieth of a second advance the game by one second.
        for (int frame = 0; frame < 30; ++frame) {
            world.tick(1.0 / 30.0);
        }
    }
    const presentation_v9::PresentationSnapshot& snapshot() const {
        return controller->GetCampaignSession()->GetPresentation();
    }
};

// The off-screen context, scene renderer and target the map's pictures are drawn with. Open it in a
// fixture's SetUp; a machine that cannot draw fails the test there.
struct FMapPictureRig {
    // Members are destroyed in reverse order, so the target and the renderer go before the context
    // they were made under.
    std::unique_ptr<platform::OffscreenGlContext> context;
    std::unique_ptr<platform::SceneRenderer> renderer;
    std::unique_ptr<platform::RenderTarget> target;

    // A failed ASSERT leaves only this function, with the later members still null. When SetUp
    // made the call, GoogleTest then skips the test body, so render is not reached with null
    // members.
    void open() {
        auto openedContext = platform::OffscreenGlContext::create();
        ASSERT_TRUE(openedContext) << openedContext.failure().message;
        context = std::move(openedContext).value();
        auto openedRenderer = platform::SceneRenderer::create();
        ASSERT_TRUE(openedRenderer) << openedRenderer.failure().message;
        renderer = std::move(openedRenderer).value();
        auto openedTarget = platform::RenderTarget::create(kMapPictureWidth, kMapPictureHeight);
        ASSERT_TRUE(openedTarget) << openedTarget.failure().message;
        target = std::move(openedTarget).value();
    }

    // The player's view of the stage, written under the build folder; none when the world has no view.
    std::shared_ptr<const platform::Texture> render(const FMapViewStage& stage,
                                                    const std::string& file) const {
        std::optional<platform::RenderView> view = platform::playerRenderView(stage.world);
        // EXPECT records the failure but carries on, so the check below is what keeps the empty
        // view from being dereferenced.
        EXPECT_TRUE(view);
        if (!view) {
            return nullptr;
        }
        target->bind();
        renderer->draw(*view, platform::worldLighting(stage.world),
                       platform::gatherMeshBatches(stage.world, *view));
        std::shared_ptr<const platform::Texture> picture = target->readPixels(file);
        platform::LocalFileSystem files;
        // A failed write marks the test as failed, yet the caller still gets the picture to
        // examine.
        EXPECT_TRUE(platform::writeScreenshot(files, test::testOutputPath(file), *picture));
        return picture;
    }
};

} // namespace tavro::saga::testing
