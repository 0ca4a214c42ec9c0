#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tavro::platform {

// The per-user folders, following the XDG base directories: data in $XDG_DATA_HOME (else
// ~/.local/share), settings in $XDG_CONFIG_HOME (else ~/.config). A relative XDG value is ignored, as the
// convention asks. Tests point both somewhere else. Empty when neither the variable nor $HOME is set.
struct UserFolders {
    std::string data;
    std::string config;

    static UserFolders fromEnvironment();
};

// The process's folders: from the environment unless a test installed others (nullopt restores).
const UserFolders& userFolders();
void setUserFoldersForTesting(std::optional<UserFolders> folders);

// Joins with one slash; an absolute second part stands alone.
std::string joinPath(std::string_view base, std::string_view part);

} // namespace tavro::platform
