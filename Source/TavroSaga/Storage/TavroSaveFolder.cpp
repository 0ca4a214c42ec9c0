/*
 * Decides which folder the saves live in, and builds and checks the names of the files in it. A
 * folder from the command line wins over the user's data folder, and an empty path means there is
 * nowhere to save.
 */
#include "TavroSaga/Storage/TavroSaveFolder.h"

#include "TavroSaga/Storage/TavroSavedDataFolder.h"

#include "Platform/Base/Guid.h"
#include "Platform/Base/ProcessFlags.h"
#include "Platform/Base/UserFolders.h"

namespace tavro::saga {
namespace {

constexpr std::string_view kSavesFolderName = "Saves";

} // namespace

std::string ResolveSaveDirectory() {
    // Taken as given: the value is only ever handed to file calls, never to a shell.
    if (const std::optional<std::string> Given =
            platform::ProcessFlags::commandLine().value(kSaveDirectorySwitch);
        Given.has_value() && !Given->empty()) {
        return *Given;
    }
    const std::string Data = TavroSavedDataFolder();
    return Data.empty() ? std::string() : platform::joinPath(Data, kSavesFolderName);
}

bool IsSaveDirectoryGiven() {
    // An empty value counts as given here, while the resolver above still falls back to the data
    // folder for it.
    return platform::ProcessFlags::commandLine().value(kSaveDirectorySwitch).has_value();
}

bool IsValidSaveIdentifier(std::string_view Identifier) {
    if (Identifier.empty() || Identifier.size() > kMostSaveIdentifierLength) {
        return false;
    }
    for (const char C : Identifier) {
        // With no dots or slashes, an accepted identifier cannot lead out of the save folder.
        if (!((C >= 'a' && C <= 'z') || (C >= '0' && C <= '9') || C == '-')) {
            return false;
        }
    }
    return true;
}

std::string SaveFilePath(const std::string& Folder, std::string_view Identifier) {
    return platform::joinPath(Folder, std::string(Identifier) + std::string(kSaveFileExtension));
}

std::optional<std::string> NewNamedSaveIdentifier() {
    const platform::Outcome<platform::Guid> Guid = platform::newGuid();
    if (!Guid) {
        return std::nullopt;
    }
    // 9 characters of prefix and 32 digits make 41, within the limit of 80.
    return std::string(kNamedSavePrefix) + Guid.value().toLowerHex();
}

} // namespace tavro::saga
