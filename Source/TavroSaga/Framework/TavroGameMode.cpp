/*
 * Sets up play in two stages. The constructor picks the pawn type, stores a factory for the player
 * controller and settles the cubemap path; BeginPlay later spawns the sun and, if that path is not
 * empty, the sky. The path is thus the one result handed from construction to the start of play.
 */
#include "TavroSaga/Framework/TavroGameMode.h"

#include "TavroSaga/Controller/TavroPlayerController.h"
#include "TavroSaga/Framework/TavroCameraPawn.h"

#include "Platform/Assets/AssetRegistry.h"
#include "Platform/World/Lights.h"
#include "Platform/World/World.h"

namespace tavro::saga {
namespace {

bool AssetExistsInRegistry(std::string_view Path) {
    return platform::assetRegistry().findTexture(Path) != nullptr;
}

// Looked up at the first construction and kept for the process, as the assets do not change while it runs.
const std::string& FindDaylightCubemapOnce(const FTavroAssetLookup& Lookup) {
    // The static is filled by the first call alone; a later call gets that answer whatever Lookup
    // it passes.
    static const std::string Found =
        Lookup(DaylightCubemapPath) ? std::string(DaylightCubemapPath) : std::string();
    return Found;
}

} // namespace

ATavroGameMode::ATavroGameMode(FTavroControllerServices Services, FTavroAssetLookup AssetLookup) {
    setPawnType<ATavroCameraPawn>();
    setPlayerControllerFactory(
        [Services = std::move(Services)]() -> std::unique_ptr<platform::PlayerController> {
            // The factory keeps its own Services and passes them on unmoved, so it can build more
            // than one controller.
            return std::make_unique<ATavroPlayerController>(Services);
        });
    // A lookup passed in is asked directly and bypasses the process-wide result, so neither can
    // affect the other.
    DaylightCubemap = AssetLookup ? (AssetLookup(DaylightCubemapPath) ? std::string(DaylightCubemapPath) : "")
                                  : FindDaylightCubemapOnce(AssetExistsInRegistry);
}

void ATavroGameMode::BeginPlay() {
    platform::GameMode::beginPlay();
    platform::World& Home = *world();

    platform::SunActor& Sun = Home.spawnActor<platform::SunActor>();
    Sun.setWorldOrientation(platform::Orientation{-55.0, -32.0, 0.0});
    platform::SunlightValues& SunLight = Sun.light().values();
    SunLight.movable = true;
    SunLight.intensity = 3.6f;
    SunLight.color = platform::LinearRgba::fromSrgb(1.0f, 0.94f, 0.82f);

    if (DaylightCubemap.empty()) {
        return;
    }
    platform::SkyActor& Sky = Home.spawnActor<platform::SkyActor>();
    platform::SkyAmbienceValues& SkyLight = Sky.light().values();
    SkyLight.movable = true;
    SkyLight.source = platform::SkySource::CubeTexture;
    SkyLight.cubemapPath = DaylightCubemap;
    SkyLight.intensity = 0.75f;
    SkyLight.color = platform::LinearRgba{0.82f, 0.9f, 1.0f, 1.0f};
}

} // namespace tavro::saga
