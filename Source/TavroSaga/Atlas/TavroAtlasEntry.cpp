/*
 * Answers what sort of record an entry is and which citations and claims belong together. The
 * classification tests read the entry's own fields and mostly ignore letter case, while the link
 * from claim to citation compares ids exactly. Returned pointers lead into the entry's own
 * vectors, so they hold just as long as the entry lives and those vectors stay unchanged.
 */
#include "TavroSaga/Atlas/TavroAtlasEntry.h"

#include "TavroSaga/Atlas/TavroAtlasIgnoringCase.h"

#include <algorithm>

namespace tavro::saga {
namespace {

bool IsConcept(const FTavroAtlasEntry& Entry) {
    return Entry.Kind == ETavroAtlasRecordKind::GameplayConcept;
}

} // namespace

// A concept passes without a look at its review state.
bool FTavroAtlasEntry::IsApproved() const {
    return IsConcept(*this) || AtlasEqualsIgnoringCase(Review.State, "approved");
}

// One sign out of four is enough, and the record kind is not tested. The id must include the dot:
// "civilization.x" matches, "civilizations" does not.
bool FTavroAtlasEntry::IsCivilizationRecord() const {
    return AtlasEqualsIgnoringCase(EntryType, "civilization") ||
           AtlasEqualsIgnoringCase(Category, "civilizations") ||
           AtlasStartsWithIgnoringCase(Id, "civilization.") ||
           std::any_of(Tags.begin(), Tags.end(),
                       [](const std::string& Tag) { return AtlasEqualsIgnoringCase(Tag, "civilization"); });
}

bool FTavroAtlasEntry::IsSettlementConcept() const {
    return IsConcept(*this) && (AtlasEqualsIgnoringCase(Category, "settlements") ||
                                AtlasEqualsIgnoringCase(Category, "population") ||
                                AtlasEqualsIgnoringCase(Category, "buildings"));
}

bool FTavroAtlasEntry::IsWorldConcept() const {
    return IsConcept(*this) && (AtlasEqualsIgnoringCase(Category, "world") ||
                                AtlasEqualsIgnoringCase(Id, "knowledge.exploration"));
}

const FTavroAtlasCitation* FTavroAtlasEntry::FindCitationByKind(std::string_view CitationKind) const {
    for (const FTavroAtlasCitation& Citation : Citations) {
        if (AtlasEqualsIgnoringCase(Citation.Kind, CitationKind)) {
            return &Citation;
        }
    }
    return nullptr;
}

// Keeps claim order, and lists a claim once even if it repeats the citation id.
std::vector<const FTavroAtlasClaim*>
FTavroAtlasEntry::FindClaimsCiting(const FTavroAtlasCitation& Citation) const {
    std::vector<const FTavroAtlasClaim*> Citing;
    Citing.reserve(Claims.size());
    for (const FTavroAtlasClaim& Claim : Claims) {
        if (std::find(Claim.CitationIds.begin(), Claim.CitationIds.end(), Citation.Id) !=
            Claim.CitationIds.end()) {
            Citing.push_back(&Claim);
        }
    }
    return Citing;
}

} // namespace tavro::saga
