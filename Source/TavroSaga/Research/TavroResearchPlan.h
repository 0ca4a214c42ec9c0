#pragma once

#include "TavroSaga/Research/TavroArtIds.h"
#include "TavroSaga/Research/TavroResearchPath.h"

#include "Session/ResearchAndTreasuryRecords.h"

#include <string>
#include <string_view>
#include <vector>

namespace tavro::saga {

// The art and every prerequisite it still needs (those not excluded), each before the arts that need it:
// the first prerequisite's chain, then the next one's, then the art. Empty for the root and unknown ids.
std::vector<std::string> ArtPrerequisiteClosure(std::string_view TargetArt, const FTavroArtIdSet& Excluded);

// The arts that count as known for the order of a plan: the root, the mastered arts and the art under
// research.
FTavroArtIdSet BuildKnownArtSet(const tavro::ResearchStatus& Research);

// True when the id names a catalog row whose prerequisites are all in Known; false for the root and for
// ids naming no row.
bool ArePrerequisitesKnown(std::string_view ArtId, const FTavroArtIdSet& Known);

// The plan after asking for the target: the old plan cleaned of the root, the art under research,
// mastered arts, repeats and unknown ids, then the target's missing arts in learning order. The first
// art whose era is still closed stops the way, and the path is then the cleaned plan alone. Only mastered
// arts open an era.
FTavroResearchPath ResolveResearchPlan(std::string_view TargetArt, const FTavroArtIdSet& Mastered,
                                       std::string_view CurrentArt, const std::vector<std::string>& Plan);
// The same resolution for its gate alone (the path stays empty), for texts that only name the gate.
FTavroResearchPath ResolveResearchGate(std::string_view TargetArt, const FTavroArtIdSet& Mastered,
                                       std::string_view CurrentArt, const std::vector<std::string>& Plan);

} // namespace tavro::saga
