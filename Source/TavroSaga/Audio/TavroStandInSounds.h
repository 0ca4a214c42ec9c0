#pragma once

#include "TavroSaga/Audio/TavroSoundCueCatalog.h"

#include "Platform/Audio/Sound.h"

namespace tavro::platform {
class AssetRegistry;
}

namespace tavro::saga {

// The game ships no recordings: every catalog row has a sound made in code, the same every time, levelled
// for its channel; the loops (ambience, music, marches) join without a click.
platform::Sound MakeStandInSound(const FTavroSoundCueEntry& Entry);

// Registers every row's stand-in under its asset path; each is made on its first use.
void RegisterStandInSounds(platform::AssetRegistry& Registry);

} // namespace tavro::saga
