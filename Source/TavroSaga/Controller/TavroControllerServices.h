#pragma once

#include "TavroSaga/Controller/Services/TavroAtlasServices.h"
#include "TavroSaga/Controller/Services/TavroMapServices.h"
#include "TavroSaga/Controller/Services/TavroShellServices.h"

#include "Platform/Base/BackgroundTasks.h"

#include <functional>
#include <memory>
#include <string_view>

namespace tavro::platform {
class World;
}

namespace tavro::saga {

// What start-up hands the player controller: how to make the map, the shell and the Atlas, where the
// shell is shown, and how interface cues are played. A missing factory means that part is absent.
struct FTavroControllerServices {
    // Spawns the map actor into the world, which owns it.
    std::function<ITavroMapServices*(platform::World&)> SpawnMapActor;
    std::function<std::shared_ptr<ITavroShellServices>(const FTavroGameShellArguments&)> CreateShell;
    std::shared_ptr<ITavroGameViewport> GameViewport;
    std::shared_ptr<ITavroAtlasServices> Atlas;
    // Plays a named interface cue in 2D; nothing when the cue has no sound.
    std::function<void(std::string_view Cue, float Volume)> PlayUiCue;
    // Where a save is verified and loaded; the process's task pool when none is given.
    platform::TaskExecutor* LoadExecutor = nullptr;
    // The game's window writes named saves off the frame; elsewhere a named save is written at once.
    bool bWriteNamedSavesInBackground = false;
};

} // namespace tavro::saga
