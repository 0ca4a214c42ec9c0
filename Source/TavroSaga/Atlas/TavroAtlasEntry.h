#pragma once

#include "TavroSaga/Atlas/TavroAtlasRecordParts.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavro::saga {

// One Atlas record: a historical entry (sourced history) or a gameplay concept (how a rule or control
// works). Each kind fills only its own fields. Years are astronomical: 0 is 1 BCE.
struct FTavroAtlasEntry {
    ETavroAtlasRecordKind Kind = ETavroAtlasRecordKind::HistoricalEntry;
    std::int32_t SchemaVersion = 0;
    std::string Id;
    std::string Title;
    std::string EntryType;
    std::string Summary;
    std::vector<std::string> Aliases;
    std::vector<FTavroAtlasClaim> Claims;
    std::optional<std::int32_t> StartYear;
    std::optional<std::int32_t> EndYear;
    std::string PeriodLabel;
    std::vector<std::string> Regions;
    std::vector<FTavroAtlasCitation> Citations;
    std::vector<FTavroAtlasRelationship> Relationships;
    std::vector<std::string> MechanicLinks;
    FTavroAtlasAuthorship Authorship;
    FTavroAtlasReview Review;
    FTavroAtlasLicense License;
    std::vector<FTavroAtlasMedia> Media;
    std::string Category;
    std::string Status;
    std::vector<std::string> Rules;
    std::vector<std::string> Controls;
    std::vector<std::string> Tags;
    std::vector<std::string> RelatedConceptIds;
    std::vector<std::string> HistoricalEntryIds;

    ETavroAtlasRecordKind GetKind() const { return Kind; }
    // Every concept; an entry whose review state is "approved" in any letter case.
    bool IsApproved() const;
    bool IsCivilizationRecord() const;
    bool IsSettlementConcept() const;
    bool IsWorldConcept() const;

    const FTavroAtlasCitation* FindCitationByKind(std::string_view CitationKind) const;
    // The claims whose citation ids hold the citation's id exactly, letter case included.
    std::vector<const FTavroAtlasClaim*> FindClaimsCiting(const FTavroAtlasCitation& Citation) const;

    // One-line summaries for lists and panels.
    std::string FormatDateRange() const;
    std::string DescribeSources() const;
    std::string DescribeClaims() const;
    std::string DescribeRegions() const;
    std::string DescribeCitationSupport(const FTavroAtlasCitation& Citation) const;
};

} // namespace tavro::saga
