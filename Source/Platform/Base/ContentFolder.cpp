/*
 * Tries three sources on each call, and the first that answers wins: an installed override, a
 * non-empty command-line value, then a folder beside the running executable. Only the override is
 * stored, behind one mutex. The result is a path that nothing here checks for existence.
 */
#include "Platform/Base/ContentFolder.h"

#include "Platform/Base/FileOperations.h"
#include "Platform/Base/ProcessFlags.h"
#include "Platform/Base/UserFolders.h"

#include <climits>
#include <mutex>
#include <unistd.h>

namespace tavro::platform {
namespace {

std::mutex folderGuard;
std::optional<std::string>& installedFolder() {
    static std::optional<std::string> folder;
    return folder;
}

} // namespace

std::string contentFolder() {
    {
        const std::lock_guard lock(folderGuard);
        if (installedFolder()) {
            return *installedFolder();
        }
    }
    if (std::optional<std::string> named = ProcessFlags::commandLine().value(kContentFolderSwitch)) {
        if (!named->empty()) {
            return *named;
        }
    }
    const std::string program = programFolder();
    // With no program folder the result is relative and so depends on the working directory.
    return program.empty() ? std::string("Content") : joinPath(program, "Content");
}

void setContentFolderForTesting(std::optional<std::string> folder) {
    const std::lock_guard lock(folderGuard);
    installedFolder() = std::move(folder);
}

std::string programFolder() {
    char path[PATH_MAX];
    // readlink adds no terminating zero, so the string below takes its length from the return
    // value.
    const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0) {
        return {};
    }
    return parentFolder(std::string(path, static_cast<std::size_t>(length)));
}

} // namespace tavro::platform
