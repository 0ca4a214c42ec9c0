#pragma once

#include "Session/SaveFile.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tavro::saga {

// One save of the folder as the saved-games pages show it.
struct FTavroSaveListEntry {
    std::string Identifier;
    // As the core's probe read it; the record's defaults (difficulty Standard) before that.
    tavro::SaveMetadata Metadata = DefaultMetadata();
    // Why it cannot be loaded; empty for a loadable save.
    std::string Problem;
    bool bLoadable = false;
    // The file's last write as 100-nanosecond ticks since 1601-01-01; 0 when it cannot be read.
    std::uint64_t ModifiedTime = 0;

    static tavro::SaveMetadata DefaultMetadata();
};

// Every save of the folder whose file name is a valid identifier, its header read and probed afresh, newest
// first. The checksum and the blocks are the verified load's to check. Safe on a worker thread.
std::vector<FTavroSaveListEntry> ListCampaignSaves(const std::string& Folder);
// Newer file first; equal times by later creation; then by identifier, ignoring ASCII case.
void SortSaveListEntries(std::vector<FTavroSaveListEntry>& Entries);

} // namespace tavro::saga
