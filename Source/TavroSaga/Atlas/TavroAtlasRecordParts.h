#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tavro::saga {

// The parts an Atlas record is made of, each a plain value in file order.

enum class ETavroAtlasRecordKind : std::uint8_t { HistoricalEntry = 0, GameplayConcept = 1 };

// One paragraph of an entry and the evidence behind it.
struct FTavroAtlasClaim {
    std::string Id;
    std::string Text;
    std::string EvidenceKind;
    // Ids of citations of the same record.
    std::vector<std::string> CitationIds;
};

struct FTavroAtlasCitation {
    std::string Id;
    std::string Kind;
    std::string Title;
    std::vector<std::string> Contributors;
    std::string Publication;
    std::int32_t Year = 0; // 0: no year
    std::string Locator;
    std::string IdentifierType; // "url" marks a web link
    std::string Identifier;
};

struct FTavroAtlasRelationship {
    std::string EntryId;
    std::string Relation;
};

struct FTavroAtlasContributor {
    std::string Id;
    std::string Name;
    std::string Role;
};

struct FTavroAtlasAuthorship {
    std::string Method;
    std::vector<FTavroAtlasContributor> Contributors;
    bool bSyntheticTestData = false;
};

struct FTavroAtlasReview {
    std::string State;
    std::string ReviewerId;
    std::string ReviewerName;
    std::string ReviewedOn;
    std::string Notes;
};

struct FTavroAtlasLicense {
    std::string SpdxId;
    std::string RightsHolder;
    std::string Attribution;
};

struct FTavroAtlasMedia {
    std::string Id;
    std::string Kind;
    std::string SourceUri;
    std::string AltText;
    FTavroAtlasLicense License;
};

} // namespace tavro::saga
