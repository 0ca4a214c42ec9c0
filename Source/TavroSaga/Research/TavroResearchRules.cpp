/*
 * Works out research costs, turns and era gates from the match rules and the mastered arts,
 * without keeping any state. The gate counts mastered catalog rows by era, then compares the era
 * before the wanted one with the threshold; the overload taking a set and IsEraOpen both go
 * through that count.
 */
#include "TavroSaga/Research/TavroResearchRules.h"

#include "TavroSaga/Text/FormattedLine.h"

#include "Rules/Arts.h"
#include "Rules/ResearchPacing.h"
#include "Rules/RuleFeatures.h"

#include <algorithm>

namespace tavro::saga {

std::uint32_t ArtResearchCost(std::uint8_t ArtNumber, const tavro::MatchRules& Rules) {
    return tavro::paceArtCost(ArtNumber, Rules.eraPacing);
}

std::int32_t ArtDisplayCost(const FTavroArtContent& Row, const tavro::MatchRules& Rules) {
    const std::uint8_t Number = ArtNumberOfRow(Row);
    // A row without an art number has no paced cost, so its own ScienceCost is shown.
    return Number != 0 ? static_cast<std::int32_t>(ArtResearchCost(Number, Rules)) : Row.ScienceCost;
}

std::int32_t ResearchTurnsLeft(std::int32_t Remaining, std::int32_t ResearchPerTurn) {
    const std::int64_t PerTurn = std::max(ResearchPerTurn, 1);
    const std::int64_t Science = std::max(Remaining, 0);
    // Adding PerTurn - 1 rounds up: 10 left at 4 a turn gives 13 / 4 = 3. The 64-bit sum keeps
    // large inputs from overflowing.
    return static_cast<std::int32_t>((Science + PerTurn - 1) / PerTurn);
}

FTavroEraArtCounts CountMasteredArtsByEra(const FTavroArtIdSet& Mastered) {
    // The mastered set is small beside the catalog, so it is the one walked; names of no row do not count.
    FTavroEraArtCounts Counts{};
    for (const std::string& Id : Mastered) {
        if (const FTavroArtContent* Row = FindArtContent(Id)) {
            ++Counts[static_cast<std::size_t>(Row->Era)];
        }
    }
    return Counts;
}

std::int32_t ArtsMissingToOpenEra(const FTavroEraArtCounts& Mastered, std::int32_t Era) {
    // Era 1 has no era before it to count. The upper bound keeps the index below inside the array.
    if (Era <= 1 || Era > kArtEraCount) {
        return 0;
    }
    return std::max(tavro::kArtsToOpenNextEra - Mastered[static_cast<std::size_t>(Era - 1)], 0);
}

std::int32_t ArtsMissingToOpenEra(const FTavroArtIdSet& Mastered, std::int32_t Era) {
    return ArtsMissingToOpenEra(CountMasteredArtsByEra(Mastered), Era);
}

bool IsEraOpen(const FTavroResearchView& View, std::int32_t Era) {
    return ArtsMissingToOpenEra(View.MasteredSet, Era) == 0;
}

std::string FormatEraGateMessage(const FTavroResearchPath& Path) {
    if (Path.GateEra <= 0) {
        return {};
    }
    // The word "six" is fixed text while the gate uses kArtsToOpenNextEra, so the two must be kept
    // in step.
    return FormatLine(
        "Era %d opens after six arts of Era %d are mastered. Complete %d more Era %d art%s first; "
        "active and pending projects do not count until completed.",
        {Path.GateEra, Path.GateEra - 1, Path.MissingArts, Path.GateEra - 1,
         Path.MissingArts == 1 ? "" : "s"});
}

bool HasFinalEraLimit(const tavro::MatchRules& Rules) {
    return tavro::hasFinalEraLimits(Rules.gameplayRevision);
}

} // namespace tavro::saga
