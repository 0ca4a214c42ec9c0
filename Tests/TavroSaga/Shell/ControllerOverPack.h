#pragma once

#include "Controller/ControllerFakes.h"

#include "TavroSaga/Framework/TavroAtlasBasePack.h"
#include "TavroSaga/Interface/TavroInterfaceTextures.h"

#include "Platform/Base/ContentFolder.h"

#include <memory>
#include <string>

namespace tavro::saga::testing {

// A player controller in the world whose Atlas is the base pack as the game reads it from that content
// folder, with the interface's textures left out.
inline ATavroPlayerController& SpawnControllerOverPack(FControllerWorld& Play,
                                                       const std::string& ContentFolder) {
    SetInterfaceTextureLoader([](std::string_view) { return std::shared_ptr<const platform::UiImage>(); });
    platform::setContentFolderForTesting(ContentFolder);
    FTavroControllerServices Services;
    Services.Atlas = std::make_shared<FTavroAtlasBasePack>();
    ATavroPlayerController& Controller =
        Play.World.spawnActor<ATavroPlayerController>(platform::Transform::identity(), Services);
    platform::setContentFolderForTesting(std::nullopt);
    return Controller;
}

} // namespace tavro::saga::testing
