/*
 * Answers the evidence panel's questions over a loaded index: which records pass scope, filter and
 * search, which filter values can be offered, and which records an entry links to. A query walks
 * the index once, keeps pointers to the records that pass, then sorts those pointers by title or
 * by timeline. The offered values and the filter test both draw on ForEachFilterValue, so the two
 * agree on what a record carries. Returned pointers lead into the index's own vector and hold only
 * while that vector stays unchanged.
 */
#include "TavroSaga/Atlas/TavroAtlasEvidenceQueries.h"

#include "TavroSaga/Atlas/TavroAtlasIgnoringCase.h"
#include "TavroSaga/Atlas/TavroAtlasSearch.h"

#include <algorithm>

namespace tavro::saga {
namespace {

bool IsHistorical(const FTavroAtlasEntry& Entry) {
    return Entry.Kind == ETavroAtlasRecordKind::HistoricalEntry;
}

bool IsInScope(const FTavroAtlasEntry& Entry, ETavroEvidenceScope Scope) {
    switch (Scope) {
    case ETavroEvidenceScope::All:
        return true;
    case ETavroEvidenceScope::Gameplay:
        return !IsHistorical(Entry);
    case ETavroEvidenceScope::History:
        return IsHistorical(Entry);
    }
    // Reached only when Scope holds a value outside the enum, which then matches no record.
    return false;
}

// 0 end year alone, 1 a start year, 2 undated, 3 a concept.
int TimelineGroup(const FTavroAtlasEntry& Entry) {
    // The kind is tested before the years, so a concept goes last even if it carries a year.
    if (!IsHistorical(Entry)) {
        return 3;
    }
    // A start year decides the group by itself: 1200 to 1250 and 1200 with no end are both group
    // 1, while an end year of 1250 alone is group 0.
    if (Entry.StartYear) {
        return 1;
    }
    return Entry.EndYear ? 0 : 2;
}

// Calls Visit with every value of the mode the record carries.
template <typename Visit>
void ForEachFilterValue(const FTavroAtlasEntry& Entry, ETavroEvidenceFilterMode Mode, Visit&& Each) {
    switch (Mode) {
    case ETavroEvidenceFilterMode::Topic:
        Each(AtlasRecordTopic(Entry));
        return;
    case ETavroEvidenceFilterMode::CitationKind:
        for (const FTavroAtlasCitation& Citation : Entry.Citations) {
            Each(Citation.Kind);
        }
        return;
    case ETavroEvidenceFilterMode::ClaimEvidence:
        for (const FTavroAtlasClaim& Claim : Entry.Claims) {
            Each(Claim.EvidenceKind);
        }
        return;
    case ETavroEvidenceFilterMode::Region:
        for (const std::string& Region : Entry.Regions) {
            Each(Region);
        }
        return;
    }
}

bool PassesFilter(const FTavroAtlasEntry& Entry, ETavroEvidenceFilterMode Mode, std::string_view Value) {
    // Concepts are turned away before the empty value is looked at, so an empty value in Region
    // mode still lists historical entries only, including those that name no region.
    if (Mode != ETavroEvidenceFilterMode::Topic && !IsHistorical(Entry)) {
        return false;
    }
    if (Value.empty()) {
        return true;
    }
    bool bCarries = false;
    ForEachFilterValue(Entry, Mode, [&](const std::string& Each) {
        // The visitor cannot stop the walk, so a match is kept by or-ing: later values that differ
        // do not clear it, and they are no longer compared.
        bCarries = bCarries || AtlasEqualsIgnoringCase(Each, Value);
    });
    return bCarries;
}

} // namespace

// The reference leads into the entry itself, so it must not outlive the entry.
const std::string& AtlasRecordTopic(const FTavroAtlasEntry& Entry) {
    return IsHistorical(Entry) ? Entry.EntryType : Entry.Category;
}

bool CompareAtlasEntriesByTimeline(const FTavroAtlasEntry& A, const FTavroAtlasEntry& B) {
    const int GroupA = TimelineGroup(A);
    const int GroupB = TimelineGroup(B);
    if (GroupA != GroupB) {
        return GroupA < GroupB;
    }
    // Both records are in the same group here, so group 1 means both start years are set and group
    // 0 that both end years are, which is what makes the dereferences valid. Groups 2 and 3 fall
    // through to title order.
    if (GroupA == 1) {
        if (*A.StartYear != *B.StartYear) {
            return *A.StartYear < *B.StartYear;
        }
        // With 1200 as both start years, 1200 to 1250 sorts before 1200 without an end.
        if (A.EndYear.has_value() != B.EndYear.has_value()) {
            return A.EndYear.has_value();
        }
        // Past the test above, either both end years are set or neither is, so asking A also
        // covers B.
        if (A.EndYear && *A.EndYear != *B.EndYear) {
            return *A.EndYear < *B.EndYear;
        }
    } else if (GroupA == 0 && *A.EndYear != *B.EndYear) {
        return *A.EndYear < *B.EndYear;
    }
    return AtlasEntryLess(A, B);
}

std::vector<std::string> CollectEvidenceFilterValues(const FTavroAtlasIndex& Index, ETavroEvidenceScope Scope,
                                                     ETavroEvidenceFilterMode Mode) {
    std::vector<std::string> Values;
    for (const FTavroAtlasEntry& Entry : Index.Entries) {
        // The same rule as in PassesFilter: outside Topic mode a concept offers no values, since
        // choosing one could not bring that concept up.
        if (!IsInScope(Entry, Scope) || (Mode != ETavroEvidenceFilterMode::Topic && !IsHistorical(Entry))) {
            continue;
        }
        ForEachFilterValue(Entry, Mode, [&](const std::string& Each) {
            // Index order decides which spelling stays: Rome followed by ROME leaves only Rome.
            if (FindAtlasString(Values, Each) == nullptr) {
                Values.push_back(Each);
            }
        });
    }
    std::stable_sort(Values.begin(), Values.end(), [](const std::string& A, const std::string& B) {
        return AtlasCompareIgnoringCase(A, B) < 0;
    });
    return Values;
}

std::vector<const FTavroAtlasEntry*>
QueryEvidenceEntries(const FTavroAtlasIndex& Index, std::string_view SearchText, ETavroEvidenceScope Scope,
                     std::string_view FilterValue, ETavroEvidenceOrder Order, ETavroEvidenceFilterMode Mode) {
    std::vector<const FTavroAtlasEntry*> Results;
    for (const FTavroAtlasEntry& Entry : Index.Entries) {
        // The search comes last, so it runs only for records that scope and filter have let
        // through.
        if (IsInScope(Entry, Scope) && PassesFilter(Entry, Mode, FilterValue) &&
            AtlasEntryMatchesSearch(Entry, SearchText)) {
            Results.push_back(&Entry);
        }
    }
    if (Order == ETavroEvidenceOrder::Timeline) {
        std::stable_sort(Results.begin(), Results.end(),
                         [](const FTavroAtlasEntry* A, const FTavroAtlasEntry* B) {
                             return CompareAtlasEntriesByTimeline(*A, *B);
                         });
    } else {
        std::stable_sort(
            Results.begin(), Results.end(),
            [](const FTavroAtlasEntry* A, const FTavroAtlasEntry* B) { return AtlasEntryLess(*A, *B); });
    }
    return Results;
}

std::vector<const FTavroAtlasEntry*> CollectLinkedEntries(const FTavroAtlasIndex& Index,
                                                          const FTavroAtlasEntry& Entry) {
    std::vector<const FTavroAtlasEntry*> Linked;
    // An id that resolves to no record is skipped without a word. Duplicates are found by
    // comparing resolved pointers, so two spellings of one id that differ in case still give a
    // single link.
    const auto Add = [&](std::string_view Id) {
        const FTavroAtlasEntry* Found = Index.FindEntryById(Id);
        if (Found != nullptr && std::find(Linked.begin(), Linked.end(), Found) == Linked.end()) {
            Linked.push_back(Found);
        }
    };
    if (IsHistorical(Entry)) {
        for (const FTavroAtlasRelationship& Relationship : Entry.Relationships) {
            Add(Relationship.EntryId);
        }
        for (const std::string& Mechanic : Entry.MechanicLinks) {
            Add(Mechanic);
        }
    } else {
        for (const std::string& Concept : Entry.RelatedConceptIds) {
            Add(Concept);
        }
        for (const std::string& Historical : Entry.HistoricalEntryIds) {
            Add(Historical);
        }
    }
    // The order of gathering survives only between records that tie on both title and id, because
    // the sort is stable.
    std::stable_sort(Linked.begin(), Linked.end(), [](const FTavroAtlasEntry* A, const FTavroAtlasEntry* B) {
        return AtlasEntryLess(*A, *B);
    });
    return Linked;
}

} // namespace tavro::saga
