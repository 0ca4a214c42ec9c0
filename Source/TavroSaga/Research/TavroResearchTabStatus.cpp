/*
 * Turns one set of campaign facts into the research tab's texts, icon and progress bar value. Each
 * function is computed afresh from the facts and stores nothing. Mastered and playable arts are
 * bit masks, so completion and counts come from mask arithmetic, and a current art of 0 means that
 * nothing is under research.
 */
#include "TavroSaga/Research/TavroResearchTabStatus.h"

#include "TavroSaga/Research/TavroArtContent.h"
#include "TavroSaga/Text/FormattedLine.h"

#include "Rules/RuleFeatures.h"

#include <algorithm>
#include <bit>

namespace tavro::saga {
namespace {

constexpr std::uint64_t kEveryArt = tavro::artsThrough(tavro::kLastArt);

bool IsEveryPlayableArtMastered(const FTavroResearchTabFacts& Facts) {
    // Only playable arts still unmastered leave a bit set; mastered arts outside the scope make no
    // difference.
    return (Facts.InScopeArts & ~Facts.Research.masteredArts) == 0;
}

std::int32_t EraReached(std::uint64_t Mastered) {
    // The higher gate is tested first, because reaching it decides the answer whatever the count
    // for era 1 is.
    if (std::popcount(Mastered & tavro::eraArtMask(2)) >= tavro::kArtsToOpenNextEra) {
        return 3;
    }
    if (std::popcount(Mastered & tavro::eraArtMask(1)) >= tavro::kArtsToOpenNextEra) {
        return 2;
    }
    return 1;
}

const FTavroArtContent* FindResearchedArt(const FTavroResearchTabFacts& Facts) {
    // A number that names no art gives null, and the callers then fall back to a general name or
    // icon.
    const std::string_view Id = FindResearchArtByNumber(Facts.Research.currentArt);
    return Id.empty() ? nullptr : FindArtContent(Id);
}

std::string FormatTurnsLeft(const FTavroResearchTabFacts& Facts) {
    const std::uint32_t PerTurn = Facts.Research.researchPerTurn;
    // Stops here because the rate is the divisor below.
    if (PerTurn == 0) {
        return "no science yet";
    }
    // The subtraction is unsigned and would wrap if progress had passed the cost, so that case
    // counts as nothing missing. With cost 100, progress 30 and 20 a turn, 70 are missing and (70
    // + 19) / 20 gives 4 turns.
    const std::uint64_t Missing = Facts.CurrentCost > Facts.Research.progress
                                      ? std::uint64_t{Facts.CurrentCost} - Facts.Research.progress
                                      : 0;
    const std::uint64_t Turns = (Missing + PerTurn - 1) / PerTurn;
    return FormatLine("%llu turn%s", {Turns, Turns == 1 ? "" : "s"});
}

} // namespace

std::string FormatEraProgressText(const FTavroResearchTabFacts& Facts) {
    const std::uint64_t Mastered = Facts.Research.masteredArts & kEveryArt;
    // Without a final era limit the ceiling is 3, the highest value EraReached returns. With a
    // final era of 2, a player whose arts reach era 3 is still shown era 2.
    const std::int32_t Ceiling =
        tavro::hasFinalEraLimits(Facts.Rules.gameplayRevision) ? std::int32_t{Facts.Rules.finalEra} : 3;
    const std::int32_t Era = std::min(EraReached(Mastered), Ceiling);
    return FormatLine("Era %d · %d/%d arts",
                      {Era, std::popcount(Mastered), std::popcount(Facts.InScopeArts & kEveryArt)});
}

std::string FormatResearchStatusText(const FTavroResearchTabFacts& Facts) {
    if (Facts.Research.currentArt == 0) {
        if (IsEveryPlayableArtMastered(Facts)) {
            return "All current research complete";
        }
        return Facts.ResearchKey.empty() ? std::string("Choose an art to research")
                                         : "Choose an art to research · " + Facts.ResearchKey;
    }
    // A current art that costs nothing has no progress or turns to show, so it gets the completion
    // text.
    if (Facts.CurrentCost == 0) {
        return "All current research complete";
    }
    const FTavroArtContent* Art = FindResearchedArt(Facts);
    const std::string Plan = Facts.PlannedArts > 0
                                 ? FormatLine(" · %d queued", {static_cast<std::int32_t>(Facts.PlannedArts)})
                                 : "";
    return FormatLine("%s\n%u/%u · %s%s",
                      {Art != nullptr ? Art->DisplayName : std::string_view("Research"),
                       Facts.Research.progress, Facts.CurrentCost, FormatTurnsLeft(Facts), Plan});
}

ETavroInterfaceIconKind GetResearchTabIconKind(const FTavroResearchTabFacts& Facts) {
    if (Facts.Research.currentArt != 0) {
        const FTavroArtContent* Art = FindResearchedArt(Facts);
        return Art != nullptr ? ArtCategoryIcon(Art->Category) : ETavroInterfaceIconKind::Anvil;
    }
    return IsEveryPlayableArtMastered(Facts) ? ETavroInterfaceIconKind::StarOverHorizon
                                             : ETavroInterfaceIconKind::WarningTriangle;
}

float GetResearchProgressFraction(const FTavroResearchTabFacts& Facts) {
    // The cost test also keeps the division below from dividing by zero.
    if (Facts.Research.currentArt == 0 || Facts.CurrentCost == 0) {
        return 0;
    }
    const float Fraction =
        static_cast<float>(Facts.Research.progress) / static_cast<float>(Facts.CurrentCost);
    return std::clamp(Fraction, 0.0f, 1.0f);
}

} // namespace tavro::saga
