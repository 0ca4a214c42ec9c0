/*
 * Passes a missing data folder on as an empty path instead of joining onto nothing.
 */
#include "TavroSaga/Storage/TavroSavedDataFolder.h"

#include "Platform/Base/UserFolders.h"

namespace tavro::saga {

std::string TavroSavedDataFolder() {
    const std::string& data = platform::userFolders().data;
    return data.empty() ? std::string() : platform::joinPath(data, "TavroSaga");
}

} // namespace tavro::saga
