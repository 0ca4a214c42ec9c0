#pragma once

#include "Platform/Base/FileSystem.h"
#include "TavroSaga/Atlas/TavroAtlasIndex.h"

#include <string>
#include <string_view>
#include <vector>

namespace tavro::saga {

// The base pack's two folders, under the game's content folder.
inline constexpr std::string_view kAtlasHistoricalEntryFolder =
    "Packs/tavro_saga.base/content/historical_entry";
inline constexpr std::string_view kAtlasGameplayConceptFolder =
    "Packs/tavro_saga.base/content/gameplay_concept";

// All or nothing: every historical entry, then every gameplay concept, each folder in file-name order,
// replaces the index's records in index order. The first problem stops the load, leaves the index as it
// was and is named in Error.
bool LoadAtlasBasePack(platform::FileSystem& Files, std::string_view ContentFolder, FTavroAtlasIndex& Index,
                       std::string& Error);

// Appends the records of one folder's ".json" files (plain files only, no sub-folders).
bool ScanAtlasPackFolder(platform::FileSystem& Files, const std::string& Folder, ETavroAtlasRecordKind Kind,
                         std::vector<FTavroAtlasEntry>& Records, std::string& Error);

// Reads the listed files of the folder, in the order given, and appends their records.
bool LoadAtlasPackFile(platform::FileSystem& Files, const std::string& Folder,
                       const std::vector<std::string>& Names, ETavroAtlasRecordKind Kind,
                       std::vector<FTavroAtlasEntry>& Records, std::string& Error);

} // namespace tavro::saga
