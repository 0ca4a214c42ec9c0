/*
 * Checks the camera pawn and the game mode as they stand in a running world. The pawn is tested
 * first alone, then through key and wheel input, then by direct calls while the controller's state
 * forbids some of them. The game mode is tested for the pawn, controller and lights it sets up.
 * Its sky light depends on a lookup for one cubemap, either passed in by the test or answered by
 * the shared asset registry.
 */
#include "Controller/ControllerFakes.h"

#include "Platform/Assets/AssetRegistry.h"
#include "Platform/Scene/Texture.h"
#include "Platform/World/Lights.h"

#include <gtest/gtest.h>

namespace tavro::saga::testing {
namespace {

using platform::Key;

constexpr double Cos35 = 0.8191520442889918;
// The heading matches the spring arm's yaw of -35, so the expected pans can be written out from
// it.
constexpr double Sin35 = 0.573576436351046;

TEST(CameraPawn, AnArmOf3600AtPitchMinus58AndYawMinus35WithAFixedExposure) {
    ATavroCameraPawn Pawn;
    // The pawn asks for no tick of its own; in these tests it moves through input and direct
    // calls.
    EXPECT_FALSE(Pawn.isTickEnabled());
    EXPECT_EQ(Pawn.rootComponent(), Pawn.SceneRoot);
    EXPECT_EQ(Pawn.SpringArm->parent(), Pawn.SceneRoot);
    EXPECT_EQ(Pawn.Camera->parent(), Pawn.SpringArm);
    EXPECT_EQ(Pawn.SpringArm->length(), 3600);
    EXPECT_EQ(Pawn.GetZoomDistance(), 3600);
    EXPECT_TRUE(Pawn.SpringArm->localOrientation().nearlyEquals(platform::Orientation{-58, -35, 0}, 1e-9));
    EXPECT_EQ(Pawn.Camera->fieldOfViewDegrees(), 42);
    EXPECT_EQ(Pawn.Camera->exposure(), (platform::ExposureSettings{true, 0.0f, false}));

    // Without its arm the pawn still answers with the starting distance instead of reading through
    // a null pointer.
    Pawn.SpringArm = nullptr;
    EXPECT_EQ(Pawn.GetZoomDistance(), 3600);
}

TEST(CameraPawn, TheAxesPanAndZoomInPlay) {
    FControllerWorld Play;
    const platform::Vector3 Start = Play.Pawn->worldPosition();
    // The key is held for exactly one frame of 1/60 s, so the pan is 3600 × 0.55 / 60 = 33 units
    // along the heading.
    Play.Input.keyDown(Key::W);
    Play.Frame(1.0 / 60);
    Play.Input.keyUp(Key::W);
    EXPECT_TRUE(
        Play.Pawn->worldPosition().nearlyEquals(Start + platform::Vector3{33 * Cos35, -33 * Sin35, 0}, 1e-9));

    // One notch in gives 3600 - 650 = 2950. Three notches out then give 2950 + 3 × 650 = 4900, so
    // steps add up from the current arm and not from the starting one.
    Play.Input.wheel(1);
    Play.Frame();
    EXPECT_EQ(Play.Pawn->GetZoomDistance(), 2950);
    Play.Input.wheel(-3);
    Play.Frame();
    EXPECT_EQ(Play.Pawn->GetZoomDistance(), 4900);
}

// Each case gets a fresh world, so an earlier pan or zoom cannot leak into the next comparison.
TEST(CameraPawn, ABlockedMapStopsPanZoomAndDragWhileTheTargetCursorStopsOnlyPan) {
    struct Case {
        const char* Name;
        bool bBlocked, bCursor;
        bool bPans, bZooms;
    };
    for (const Case& Each :
         {Case{"open map", false, false, true, true}, Case{"screen open", true, false, false, false},
          Case{"target cursor", false, true, false, true}}) {
        FControllerWorld Play;
        Play.Controller->bResearchScreenOpen = Each.bBlocked;
        Play.Controller->TargetCursorActive = Each.bCursor;
        Play.Frame(); // a frame of 1/60 s for the pan's time
        const platform::Vector3 Start = Play.Pawn->worldPosition();
        // The two moves are at right angles, so they cannot cancel out and hide a pan that did
        // happen.
        Play.Pawn->MoveForward(1.0f);
        Play.Pawn->MoveRight(-1.0f);
        EXPECT_EQ(Play.Pawn->worldPosition() != Start, Each.bPans) << Each.Name;
        Play.Pawn->Zoom(1.0f);
        EXPECT_EQ(Play.Pawn->GetZoomDistance() != 3600, Each.bZooms) << Each.Name;
        const platform::Vector3 BeforeDrag = Play.Pawn->worldPosition();
        // A drag drops the height: {10, 20, 30} moves the pawn by {10, 20, 0}. It follows the
        // blocked flag alone, so the target cursor leaves it working.
        Play.Pawn->PanBy({10, 20, 30});
        EXPECT_EQ(Play.Pawn->worldPosition() == BeforeDrag + platform::Vector3({10, 20, 0}), !Each.bBlocked)
            << Each.Name;
    }
}

TEST(GameMode, NamesThePawnAndTheControllerAndLightsTheScene) {
    FControllerWorld Play;
    EXPECT_NE(dynamic_cast<ATavroPlayerController*>(Play.World.playerController()), nullptr);
    EXPECT_EQ(Play.World.playerController()->pawn(), Play.Pawn);

    platform::SunActor* Sun = Play.World.findActor<platform::SunActor>();
    ASSERT_NE(Sun, nullptr);
    EXPECT_TRUE(Sun->worldOrientation().nearlyEquals(platform::Orientation{-55, -32, 0}, 1e-9));
    const platform::SunlightValues& Light = Sun->light().values();
    EXPECT_EQ(Light.intensity, 3.6f);
    EXPECT_EQ(Light.color, platform::LinearRgba::fromSrgb(1.0f, 0.94f, 0.82f));
    EXPECT_TRUE(Light.movable);
    // Without the cubemap there is no sky light.
    EXPECT_EQ(Play.World.findActor<platform::SkyActor>(), nullptr);
    // An empty path records that the lookup did not find the cubemap.
    EXPECT_EQ(dynamic_cast<ATavroGameMode*>(Play.World.gameMode())->DaylightCubemap, "");
}

TEST(GameMode, TheSkyLightsOnlyWithItsCubemap) {
    std::vector<std::string> Asked;
    platform::World World;
    // Records each path asked for and always says yes, so the sky light is made without any asset
    // being registered.
    World.startPlay<ATavroGameMode>(FTavroControllerServices{}, [&](std::string_view Path) {
        Asked.emplace_back(Path);
        return true;
    });
    // Comparing the whole list also proves that the lookup was asked just once.
    EXPECT_EQ(Asked, (std::vector<std::string>{
                         "/Engine/MapTemplates/Sky/DaylightAmbientCubemap.DaylightAmbientCubemap"}));
    platform::SkyActor* Sky = World.findActor<platform::SkyActor>();
    ASSERT_NE(Sky, nullptr);
    const platform::SkyAmbienceValues& Light = Sky->light().values();
    EXPECT_EQ(Light.source, platform::SkySource::CubeTexture);
    // The light must carry the same path that was looked up.
    EXPECT_EQ(Light.cubemapPath, Asked.front());
    EXPECT_EQ(Light.intensity, 0.75f);
    EXPECT_EQ(Light.color, (platform::LinearRgba{0.82f, 0.9f, 1.0f, 1.0f}));
    EXPECT_TRUE(Light.movable);
    EXPECT_NE(World.findActor<platform::SunActor>(), nullptr);
}

// This test relies on process-wide state: the answer is fixed by the first game mode made without
// a lookup, so the texture has to be registered before that one is built.
TEST(GameMode, TheRegistryIsAskedForTheCubemapOnceAProcess) {
    // The only game mode of this binary made without a lookup of its own.
    platform::assetRegistry().add(
        std::string(DaylightCubemapPath),
        std::make_shared<const platform::Texture>("Daylight", 1, 1, std::vector<std::uint8_t>(4)));
    {
        platform::World World;
        World.startPlay<ATavroGameMode>();
        EXPECT_NE(World.findActor<platform::SkyActor>(), nullptr);
    }
    // Found at the first construction, kept for the process.
    platform::assetRegistry().clear();
    // The registry is empty by now, so a sky light here can only come from the kept answer.
    platform::World World;
    World.startPlay<ATavroGameMode>();
    EXPECT_NE(World.findActor<platform::SkyActor>(), nullptr);
}

} // namespace
} // namespace tavro::saga::testing
