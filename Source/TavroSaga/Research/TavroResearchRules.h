#pragma once

#include "TavroSaga/Research/TavroArtContent.h"
#include "TavroSaga/Research/TavroArtIds.h"
#include "TavroSaga/Research/TavroResearchPath.h"
#include "TavroSaga/Research/TavroResearchView.h"

#include "Rules/MatchRules.h"

#include <array>
#include <cstdint>
#include <string>

namespace tavro::saga {

// The science an art costs under the rules' pace; 0 for the root, 0 and any number above 37.
std::uint32_t ArtResearchCost(std::uint8_t ArtNumber, const tavro::MatchRules& Rules);
// What the screens show as an art's cost: the paced cost of a live art, the Standard cost of a preview.
std::int32_t ArtDisplayCost(const FTavroArtContent& Row, const tavro::MatchRules& Rules);
// Turns to gather the remaining science at the given research per turn (taken as at least 1), rounded up.
std::int32_t ResearchTurnsLeft(std::int32_t Remaining, std::int32_t ResearchPerTurn);

// How many more arts of the era before must be mastered to open the era; 0 when it is open. Only
// mastered catalog rows count: the art under research, planned arts and the root do not.
std::int32_t ArtsMissingToOpenEra(const FTavroArtIdSet& Mastered, std::int32_t Era);
// The same over counts taken once, for walks that ask era after era: index e holds the mastered arts of era
// e.
using FTavroEraArtCounts = std::array<std::int32_t, kArtEraCount + 1>;
FTavroEraArtCounts CountMasteredArtsByEra(const FTavroArtIdSet& Mastered);
std::int32_t ArtsMissingToOpenEra(const FTavroEraArtCounts& Mastered, std::int32_t Era);
bool IsEraOpen(const FTavroResearchView& View, std::int32_t Era);

// The gate's sentence, or empty when the path is not gated.
std::string FormatEraGateMessage(const FTavroResearchPath& Path);

// Whether the final era ends research in this campaign's rules.
bool HasFinalEraLimit(const tavro::MatchRules& Rules);

} // namespace tavro::saga
