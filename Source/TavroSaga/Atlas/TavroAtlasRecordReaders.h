#pragma once

#include "TavroSaga/Atlas/TavroAtlasEntry.h"

#include <string>
#include <string_view>

namespace tavro::saga {

// Schema version 1 of the two content files, one record per file. On success the record replaces Out;
// on failure Out is left as it was and Error holds one line naming the first problem.
bool ReadHistoricalEntry(std::string_view FileText, FTavroAtlasEntry& Out, std::string& Error);
bool ReadGameplayConcept(std::string_view FileText, FTavroAtlasEntry& Out, std::string& Error);

} // namespace tavro::saga
