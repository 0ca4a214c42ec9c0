#pragma once

#include <optional>
#include <string>

namespace tavro::platform {

// The command-line value that names another content folder, as "TavroContentDirectory=/path".
inline constexpr const char* kContentFolderSwitch = "TavroContentDirectory";

// The game's read-only content (the Atlas packs among it): the folder the command line names, else the
// "Content" folder installed beside the program. Tests install fixture folders instead.
std::string contentFolder();
// nullopt restores the command line's or the installed folder.
void setContentFolderForTesting(std::optional<std::string> folder);

// The folder that holds the running program; empty when the system cannot say.
std::string programFolder();

} // namespace tavro::platform
