/*
 * Joins the Atlas service to the pack loader, giving it the platform's file system and content
 * folder.
 */
#include "TavroSaga/Framework/TavroAtlasBasePack.h"

#include "Platform/Base/ContentFolder.h"
#include "TavroSaga/Atlas/TavroAtlasPackLoader.h"

namespace tavro::saga {

bool FTavroAtlasBasePack::LoadAtlasBasePack(FTavroAtlasIndex& Index, std::string& Error) {
    // The saga:: qualifier selects the free function; the bare name would find this member.
    return saga::LoadAtlasBasePack(platform::fileSystem(), platform::contentFolder(), Index, Error);
}

} // namespace tavro::saga
