#pragma once

#include "TavroSaga/Interface/TavroInterfaceIconKind.h"

#include "Rules/Arts.h"
#include "Rules/MatchRules.h"
#include "Session/ResearchAndTreasuryRecords.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace tavro::saga {

// What the research tab sums up of a campaign: its research record, the arts its rules make playable,
// the cost of the art under research, its rules and how many arts the plan holds. The defaults are the
// tab's own before any campaign: the hearth mastered out of every art.
struct FTavroResearchTabFacts {
    tavro::ResearchStatus Research{.masteredArts = tavro::artBit(tavro::kTheHearthArt)};
    std::uint64_t InScopeArts = tavro::artsThrough(tavro::kLastArt);
    std::uint32_t CurrentCost = 0;
    tavro::MatchRules Rules = tavro::kDefaultMatchRules;
    std::size_t PlannedArts = 0;
    // The key that opens the research screen, as the game's key table spells it; empty names none.
    std::string ResearchKey;
};

// "Era 2 · 9/25 arts": the era reached, held to the campaign's final era where its rules limit it.
std::string FormatEraProgressText(const FTavroResearchTabFacts& Facts);
// The art under research with its progress, the turns left and the plan; or why nothing is.
std::string FormatResearchStatusText(const FTavroResearchTabFacts& Facts);
// The category icon of the art under research; a star once every playable art is mastered, a warning
// while none is chosen.
ETavroInterfaceIconKind GetResearchTabIconKind(const FTavroResearchTabFacts& Facts);
// Progress over cost, 0 to 1; 0 with nothing under research.
float GetResearchProgressFraction(const FTavroResearchTabFacts& Facts);

} // namespace tavro::saga
