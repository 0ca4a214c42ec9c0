#pragma once

#include "TavroSaga/Atlas/TavroAtlasEntry.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace tavro::saga {

// The loaded Atlas records in index order (title, then id, ignoring case). Filled once at the start of
// play and read-only after, so pointers to its records stay valid.
struct FTavroAtlasIndex {
    std::vector<FTavroAtlasEntry> Entries;

    std::int32_t GetRecordCount() const { return static_cast<std::int32_t>(Entries.size()); }

    // The first record in index order whose id matches ignoring case; null when none does.
    const FTavroAtlasEntry* FindEntryById(std::string_view Id) const;
    const FTavroAtlasEntry* FindEntry(std::string_view Id) const { return FindEntryById(Id); }
};

// Index order: title ignoring case, then id ignoring case.
bool AtlasEntryLess(const FTavroAtlasEntry& A, const FTavroAtlasEntry& B);

// The first claim whose evidence kind matches ignoring case; null when none does.
const FTavroAtlasClaim* FindAtlasItemByKey(const std::vector<FTavroAtlasClaim>& Claims,
                                           std::string_view EvidenceKind);
// The first string that matches ignoring case; null when none does.
const std::string* FindAtlasString(const std::vector<std::string>& Strings, std::string_view Wanted);

} // namespace tavro::saga
