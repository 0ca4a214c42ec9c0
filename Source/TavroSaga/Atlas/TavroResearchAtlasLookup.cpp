/*
 * Wraps an index source in a callable that finds an Atlas record by id and reduces it to a
 * historical flag, an approval flag and its summary.
 */
#include "TavroSaga/Atlas/TavroResearchAtlasLookup.h"

#include "TavroSaga/Atlas/TavroAtlasEntry.h"
#include "TavroSaga/Atlas/TavroAtlasIndex.h"

#include <utility>

namespace tavro::saga {

FTavroResearchAtlasLookup MakeResearchAtlasLookup(std::function<const FTavroAtlasIndex*()> IndexSource) {
    // Calling an empty std::function throws, so a missing source gives a default lookup rather
    // than a lambda that would fail at its first question.
    if (!IndexSource) {
        return {};
    }
    return [Source =
                std::move(IndexSource)](std::string_view EntryId) -> std::optional<FTavroResearchAtlasEntry> {
        const FTavroAtlasIndex* Index = Source();
        const FTavroAtlasEntry* Entry = Index != nullptr ? Index->FindEntryById(EntryId) : nullptr;
        if (Entry == nullptr) {
            return std::nullopt;
        }
        return FTavroResearchAtlasEntry{Entry->GetKind() == ETavroAtlasRecordKind::HistoricalEntry,
                                        Entry->IsApproved(), Entry->Summary};
    };
}

} // namespace tavro::saga
