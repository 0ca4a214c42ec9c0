/*
 * Makes the recordings in a folder known to the asset registry without reading them. The names
 * come from the directory listing, and a loader stored with each path opens its file later.
 */
#include "TavroSaga/Audio/TavroNarrationRecordings.h"

#include "TavroSaga/Audio/TavroNarration.h"

#include "Platform/Assets/AssetRegistry.h"
#include "Platform/Audio/WavFile.h"
#include "Platform/Base/FileOperations.h"
#include "Platform/Base/FileSystem.h"
#include "Platform/Base/UserFolders.h"

namespace tavro::saga {

std::size_t RegisterNarrationRecordings(platform::AssetRegistry& Registry, const std::string& Folder) {
    if (Folder.empty()) {
        return 0;
    }
    auto Files = platform::listMatchingFiles(platform::fileSystem(), Folder, "*.wav");
    if (!Files) {
        return 0;
    }
    std::size_t Registered = 0;
    for (const std::string& File : Files.value()) {
        // The pattern ensures the four characters of ".wav" are there to drop: "quote_archer.wav"
        // becomes "quote_archer".
        const std::string Name = File.substr(0, File.size() - 4);
        if (!IsNarrationAssetName(Name)) {
            continue;
        }
        const std::string Path = platform::joinPath(Folder, File);
        // Path and Name are captured by copy because the loader runs after this loop has ended.
        Registry.add(NarrationAssetPath(Name), std::make_shared<const platform::SoundSource>([Path, Name] {
                         auto Read = platform::readWavFile(platform::fileSystem(), Path, Name);
                         if (Read) {
                             return std::move(Read).value();
                         }
                         // The loader must return a sound, so a failed read yields one that has a
                         // name and no samples.
                         platform::Sound Silence;
                         Silence.name = Name;
                         return Silence;
                     }));
        ++Registered;
    }
    return Registered;
}

} // namespace tavro::saga
