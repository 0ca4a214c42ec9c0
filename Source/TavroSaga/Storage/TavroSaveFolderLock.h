#pragma once

#include "Platform/Base/Failure.h"
#include "Platform/Base/FileLock.h"

#include <optional>
#include <string>
#include <string_view>

namespace tavro::saga {

inline constexpr std::string_view kSaveFolderInUseSentence =
    "Tavro Saga is already running with this save folder.";
// Beside the saves; the listing reads only save files, so it never shows.
inline constexpr std::string_view kSaveFolderLockName = "tavro-saga.lock";

// One game per save folder, so that two never rotate the same autosave: the lock of the folder's lock file,
// held while the game runs. A folder another game holds is a failure with the sentence above; a folder
// that cannot be made or locked at all gives no lock and the game runs on, its saves reporting their own
// failures.
platform::Outcome<std::optional<platform::FileLock>> LockSaveFolder(const std::string& Folder);

} // namespace tavro::saga
