/*
 * Finds records, claims and strings by walking their vectors from the front, so the first match
 * wins among duplicates, and defines the title order used for sorting. The pointers returned lead
 * into the vector searched and last only until it changes.
 */
#include "TavroSaga/Atlas/TavroAtlasIndex.h"

#include "TavroSaga/Atlas/TavroAtlasIgnoringCase.h"

namespace tavro::saga {

const FTavroAtlasEntry* FTavroAtlasIndex::FindEntryById(std::string_view Id) const {
    for (const FTavroAtlasEntry& Entry : Entries) {
        if (AtlasEqualsIgnoringCase(Entry.Id, Id)) {
            return &Entry;
        }
    }
    return nullptr;
}

bool AtlasEntryLess(const FTavroAtlasEntry& A, const FTavroAtlasEntry& B) {
    const int ByTitle = AtlasCompareIgnoringCase(A.Title, B.Title);
    if (ByTitle != 0) {
        return ByTitle < 0;
    }
    // Records whose title and id differ at most in case are equivalent, neither less than the
    // other, so only a stable sort keeps their order fixed.
    return AtlasCompareIgnoringCase(A.Id, B.Id) < 0;
}

const FTavroAtlasClaim* FindAtlasItemByKey(const std::vector<FTavroAtlasClaim>& Claims,
                                           std::string_view EvidenceKind) {
    for (const FTavroAtlasClaim& Claim : Claims) {
        if (AtlasEqualsIgnoringCase(Claim.EvidenceKind, EvidenceKind)) {
            return &Claim;
        }
    }
    return nullptr;
}

const std::string* FindAtlasString(const std::vector<std::string>& Strings, std::string_view Wanted) {
    for (const std::string& Element : Strings) {
        if (AtlasEqualsIgnoringCase(Element, Wanted)) {
            return &Element;
        }
    }
    return nullptr;
}

} // namespace tavro::saga
