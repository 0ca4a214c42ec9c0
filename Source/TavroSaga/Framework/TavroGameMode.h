#pragma once

#include "TavroSaga/Controller/TavroControllerServices.h"

#include "Platform/World/GameMode.h"

#include <functional>
#include <string>
#include <string_view>

namespace tavro::saga {

// The daylight sky's cube texture; without it the scene has no sky light.
inline constexpr std::string_view DaylightCubemapPath =
    "/Engine/MapTemplates/Sky/DaylightAmbientCubemap.DaylightAmbientCubemap";

// Whether an asset of that path exists.
using FTavroAssetLookup = std::function<bool(std::string_view Path)>;

// The rules of play: the camera pawn and the player controller, and the sun and sky over the map.
class ATavroGameMode : public platform::GameMode {
public:
    // Services go to the player controller it spawns; the lookup finds the sky's cubemap.
    explicit ATavroGameMode(FTavroControllerServices Services = {}, FTavroAssetLookup AssetLookup = {});

    // The cubemap's path when it exists, else empty.
    std::string DaylightCubemap;

protected:
    void beginPlay() override { BeginPlay(); }

private:
    void BeginPlay();
};

} // namespace tavro::saga
