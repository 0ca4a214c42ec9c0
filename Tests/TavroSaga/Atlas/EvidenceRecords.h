#pragma once

#include "TavroSaga/Atlas/TavroAtlasIndex.h"

#include "Platform/Base/UrlOpener.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace tavro::saga::test {

// A historical entry with the few fields the evidence panel reads; approved unless told otherwise.
inline FTavroAtlasEntry EvidenceEntry(std::string Id, std::string Title, std::string EntryType = "event",
                                      std::optional<int> Start = std::nullopt,
                                      std::optional<int> End = std::nullopt) {
    FTavroAtlasEntry Entry;
    Entry.Kind = ETavroAtlasRecordKind::HistoricalEntry;
    Entry.Id = std::move(Id);
    Entry.Title = std::move(Title);
    Entry.EntryType = std::move(EntryType);
    Entry.StartYear = Start;
    Entry.EndYear = End;
    Entry.Review.State = "approved";
    return Entry;
}

// Fills Category where EvidenceEntry fills EntryType, and leaves the years and the review state as
// a new entry has them.
inline FTavroAtlasEntry EvidenceConcept(std::string Id, std::string Title,
                                        std::string Category = "logistics") {
    FTavroAtlasEntry Entry;
    Entry.Kind = ETavroAtlasRecordKind::GameplayConcept;
    Entry.Id = std::move(Id);
    Entry.Title = std::move(Title);
    Entry.Category = std::move(Category);
    return Entry;
}

inline FTavroAtlasCitation WebCitation(std::string Id, std::string Kind, std::string Link) {
    FTavroAtlasCitation Citation;
    Citation.Id = std::move(Id);
    Citation.Kind = std::move(Kind);
    Citation.Title = "Histories";
    Citation.IdentifierType = "url";
    Citation.Identifier = std::move(Link);
    return Citation;
}

// The records in index order, as the pack loader leaves them.
inline FTavroAtlasIndex EvidenceIndex(std::vector<FTavroAtlasEntry> Entries) {
    FTavroAtlasIndex Index;
    Index.Entries = std::move(Entries);
    // Callers may list entries in any order; those that compare equal keep the order given.
    std::stable_sort(Index.Entries.begin(), Index.Entries.end(), AtlasEntryLess);
    return Index;
}

// Records the programs it is asked to start instead of starting them.
class FRecordingLinkLauncher final : public platform::ProgramLauncher {
public:
    // Calls are kept in order, repeats included, and each is answered with a default-made Status.
    platform::Status launch(const std::vector<std::string>& Arguments) override {
        Launches.push_back(Arguments);
        return {};
    }
    std::vector<std::vector<std::string>> Launches;
};

// Keeps order and duplicates, so a test sees both. No pointer may be null.
inline std::vector<std::string> IdsOf(const std::vector<const FTavroAtlasEntry*>& Records) {
    std::vector<std::string> Ids;
    for (const FTavroAtlasEntry* Record : Records) {
        Ids.push_back(Record->Id);
    }
    return Ids;
}

} // namespace tavro::saga::test
