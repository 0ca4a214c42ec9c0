/*
 * Makes the save folder and then takes the lock inside it, so the order matters: the lock file
 * needs its folder. Success with an empty optional means that the game runs without a lock.
 */
#include "TavroSaga/Storage/TavroSaveFolderLock.h"

#include "Platform/Base/FileOperations.h"
#include "Platform/Base/FileSystem.h"
#include "Platform/Base/UserFolders.h"

#include <cerrno>

namespace tavro::saga {

platform::Outcome<std::optional<platform::FileLock>> LockSaveFolder(const std::string& Folder) {
    if (Folder.empty() || !platform::makeFolderTree(platform::fileSystem(), Folder)) {
        return std::optional<platform::FileLock>();
    }
    platform::Outcome<platform::FileLock> Taken =
        platform::FileLock::take(platform::joinPath(Folder, kSaveFolderLockName));
    if (Taken) {
        return std::optional<platform::FileLock>(std::move(Taken).value());
    }
    // Only a lock held elsewhere becomes a failure; any other error falls through to no lock.
    if (Taken.failure().systemError == EWOULDBLOCK) {
        return platform::Failure{EWOULDBLOCK, std::string(kSaveFolderInUseSentence)};
    }
    return std::optional<platform::FileLock>();
}

} // namespace tavro::saga
