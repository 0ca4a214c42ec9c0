#pragma once

#include <cstddef>
#include <string>

namespace tavro::platform {
class AssetRegistry;
}

namespace tavro::saga {

// Registers each "<name>.wav" of the folder the build recorded narrations into under the narration path
// of its name; names outside [A-Za-z0-9_]+ are passed over. A file is read on first use, and one that does
// not read plays as silence. Answers how many were registered; a missing folder registers none.
std::size_t RegisterNarrationRecordings(platform::AssetRegistry& Registry, const std::string& Folder);

} // namespace tavro::saga
