/*
 * Works out the per-user folders from the environment and keeps one copy for the process. The
 * first userFolders call fills the copy and later calls reuse it, so a changed variable goes
 * unnoticed until setUserFoldersForTesting clears the copy with nullopt. Both functions hold the
 * same mutex while they touch it.
 */
#include "Platform/Base/UserFolders.h"

#include <cstdlib>
#include <mutex>

namespace tavro::platform {
namespace {

std::optional<std::string> absoluteVariable(const char* name) {
    const char* value = std::getenv(name);
    // An empty value fails the slash test as well, its first character being the terminator, so it
    // counts as unset.
    if (value == nullptr || value[0] != '/') {
        return std::nullopt;
    }
    return std::string(value);
}

std::string folderFrom(const char* variable, std::string_view fallbackUnderHome) {
    if (std::optional<std::string> value = absoluteVariable(variable)) {
        return *value;
    }
    if (std::optional<std::string> home = absoluteVariable("HOME")) {
        return joinPath(*home, fallbackUnderHome);
    }
    return {};
}

std::mutex foldersGuard;
std::optional<UserFolders>& installedFolders() {
    static std::optional<UserFolders> folders;
    return folders;
}

} // namespace

UserFolders UserFolders::fromEnvironment() {
    return UserFolders{folderFrom("XDG_DATA_HOME", ".local/share"), folderFrom("XDG_CONFIG_HOME", ".config")};
}

const UserFolders& userFolders() {
    const std::lock_guard lock(foldersGuard);
    std::optional<UserFolders>& folders = installedFolders();
    if (!folders) {
        folders = UserFolders::fromEnvironment();
    }
    return *folders;
}

void setUserFoldersForTesting(std::optional<UserFolders> folders) {
    const std::lock_guard lock(foldersGuard);
    installedFolders() = std::move(folders);
}

std::string joinPath(std::string_view base, std::string_view part) {
    if (!part.empty() && part.front() == '/') {
        return std::string(part);
    }
    if (base.empty()) {
        return std::string(part);
    }
    // "/home/a" and "/home/a/" joined with "b" both give "/home/a/b"; an empty part leaves the
    // base ending in a slash.
    std::string joined(base);
    if (joined.back() != '/') {
        joined.push_back('/');
    }
    joined += part;
    return joined;
}

} // namespace tavro::platform
