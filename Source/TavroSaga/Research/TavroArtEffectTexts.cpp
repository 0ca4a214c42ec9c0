/*
 * Writes the texts that tell what a selected art unlocks and which arts it leads to. An effect
 * text is chosen by the match's gameplay revision: where the rules in force define the art's
 * effect, a sentence is formatted from the rule constants, so its numbers follow the rules;
 * otherwise the catalog's fixed text is used. Both public getters answer the root art first from
 * constants, because it has no catalog row and would otherwise count as unknown.
 */
#include "TavroSaga/Research/TavroArtEffectTexts.h"

#include "TavroSaga/Research/TavroArtContent.h"
#include "TavroSaga/Text/FormattedLine.h"

#include "Platform/Base/Utf8Text.h"
#include "Rules/Arts.h"
#include "Rules/ResearchYields.h"
#include "Rules/RuleFeatures.h"
#include "Rules/SettlementHappiness.h"
#include "Rules/SettlementLimits.h"
#include "Rules/SettlementProjects.h"
#include "Rules/Sight.h"
#include "Rules/Supply.h"
#include "World/TileYield.h"

namespace tavro::saga {
namespace {

constexpr std::string_view kRootUnlocks =
    "Warband · Settler Party · Explorer Party · Farms · the first fields and the first fires.";
constexpr std::string_view kRootLeadsTo = "Every art of Era 1.";
// Shown for a known art that no other art requires.
constexpr std::string_view kNoDependents = "Its own rewards.";
constexpr std::string_view kNameSeparator = " · ";

bool IsRoot(std::string_view ArtId) {
    return platform::equalsIgnoringAsciiCase(ArtId, TheHearthArtId);
}

std::string SupplyCaravanEffect() {
    // The row is used without a null check, so the project table must keep an entry for the Supply
    // Caravan.
    const auto* Caravan =
        tavro::findSettlementProjectRow(static_cast<std::uint8_t>(tavro::SettlementProject::SupplyCaravan));
    // The six values fill the placeholders strictly in order: cost, cargo, provisions per gold,
    // camp stock, full-supply range, farthest range. A reworded sentence has to keep that order or
    // move the values along with it.
    return FormatLine(
        "Unlocks the noncombat Supply Caravan (%u production). Assign an owned source city and a discovered "
        "land "
        "camp. It buys up to %u provisions at %u per gold, delivers, returns and repeats. Camps hold %u; one "
        "provision sustains one ground formation per upkeep within %u route tiles (Supplied) or %u "
        "(Strained). "
        "Only delivered stock counts; protect the road and caravan.",
        {Caravan->cost, std::uint32_t{tavro::kCaravanCargoCapacity},
         static_cast<std::uint32_t>(tavro::kProvisionsPerGold), std::uint32_t{tavro::kSupplyCampCapacity},
         std::uint32_t{tavro::kCampFullSupplyRange}, std::uint32_t{tavro::kCampMostSupplyRange}});
}

// The direct effects the art-effects rules give; empty for an art they leave to its catalog text.
std::string ArtEffectRule(std::uint8_t Art) {
    switch (Art) {
    case tavro::kWatchCairnsArt:
        return FormatLine(
            "Every city sees +%d tile farther. Newly visible surroundings are revealed immediately, "
            "helping you spot approaching forces.",
            {tavro::kResearchedSettlementSight - tavro::kSettlementSight});
    case tavro::kDugoutCanoesArt:
        return "Civilian settler parties can travel along a known coastline in dugout canoes. Each water "
               "tile must "
               "touch discovered Land. Deep ocean, combat formations and Supply Caravans remain excluded. "
               "Disembark before founding a city.";
    case tavro::kPottersKilnArt:
        return FormatLine(
            "Every city gains +%u food storage, including cities with Storehouses. The growth "
            "threshold does not increase. Captured reserves are limited by the new ruler's storage "
            "capacity.",
            {tavro::kPottersKilnStorageBonus});
    case tavro::kBoundaryStonesArt:
        return FormatLine(
            "Each city can build up to %u farms within %d tiles. Completed outer farms contribute "
            "food, gold and science; one tile is never worked by two cities. Existing farms survive "
            "capture, but new construction follows the ruler's research.",
            {std::uint32_t{tavro::kMostFarmsWithFarmReach},
             static_cast<std::int32_t>(tavro::kFarthestFarmWithFarmReach)});
    case tavro::kBurialRitesArt:
        return FormatLine(
            "Every city gains +%d happiness to its target. Happiness moves toward that target at the "
            "normal gradual rate, improving morale and production as thresholds are reached.",
            {tavro::kBurialRitesHappiness});
    default:
        // Empty means that there is no text here, not an error; the caller then tries the yield
        // rules and last the catalog.
        return {};
    }
}

// The yields the art-yields rules give, a revision before the other effects.
std::string ArtYieldRule(std::uint8_t Art) {
    switch (Art) {
    case tavro::kGrainCultivationArt:
        // The three numbers are the bonus, the new total and the old base. If a farm gave 2 food
        // and the bonus were 1, the text would read +1, then 3 instead of 2.
        return FormatLine("Your completed farms gain +%u food each. The farm improvement contributes %u food "
                          "instead of %u; terrain yields are added separately.",
                          {tavro::kGrainCultivationFarmBonus,
                           tavro::kFarmFood + tavro::kGrainCultivationFarmBonus, tavro::kFarmFood});
    case tavro::kHerbalLoreArt:
        return FormatLine(
            "Rest restores +%d health per upkeep while supplied or strained, capped at full health. "
            "Isolated formations still cannot heal.",
            {static_cast<std::int32_t>(tavro::kHerbalLoreRestBonus)});
    case tavro::kStarReckoningArt:
        return FormatLine(
            "Each owned, unoccupied city generates +%u science per turn, accelerating subsequent "
            "discoveries.",
            {tavro::kStarReckoningResearch});
    default:
        return {};
    }
}

} // namespace

std::string DescribeArtEffect(std::string_view ArtId, tavro::GameplayRevision Revision) {
    const FTavroArtContent* Row = FindArtContent(ArtId);
    if (Row == nullptr) {
        return {};
    }
    // Previews get 0 here, while live arts start at 2, so a preview passes through the rule checks
    // to its catalog text.
    const std::uint8_t Art = ArtNumberOfRow(*Row);
    // Weaving depends on supply routes alone and is tested before the other rules. Neither switch
    // has a case for it, so in a revision without supply routes it keeps its catalog text.
    if (Art == tavro::kWeavingArt && tavro::hasSupplyRoutes(Revision)) {
        return SupplyCaravanEffect();
    }
    if (tavro::hasArtEffects(Revision)) {
        // An empty result must fall through rather than be returned, or an art covered only by the
        // yield rules would show nothing. No art has a case in both switches; if one did, this
        // text would win.
        if (std::string Effect = ArtEffectRule(Art); !Effect.empty()) {
            return Effect;
        }
    }
    if (tavro::hasArtYields(Revision)) {
        if (std::string Effect = ArtYieldRule(Art); !Effect.empty()) {
            return Effect;
        }
    }
    return std::string(Row->EffectText);
}

std::string GetUnlocksText(const FTavroResearchView& View) {
    if (IsRoot(View.SelectedArt)) {
        return std::string(kRootUnlocks);
    }
    // The revision comes from the viewed match, so the same art can read differently from one
    // match to another. An unknown id gives an empty text.
    return DescribeArtEffect(View.SelectedArt, View.MatchRules.gameplayRevision);
}

std::string GetLeadsToText(const FTavroResearchView& View) {
    if (IsRoot(View.SelectedArt)) {
        return std::string(kRootLeadsTo);
    }
    // ArtDependents returns an empty list both for an unknown id and for an art without
    // dependents. This check tells them apart, so an unknown id yields no text instead of the note
    // about its own rewards.
    if (FindArtContent(View.SelectedArt) == nullptr) {
        return {};
    }
    std::string Names;
    for (const std::string_view Dependent : ArtDependents(View.SelectedArt)) {
        // The separator goes before each name but the first, so two dependents A and B give "A ·
        // B" with nothing trailing.
        if (!Names.empty()) {
            Names += kNameSeparator;
        }
        // Dependents are ids of catalog rows, so this lookup always finds one.
        Names += FindArtContent(Dependent)->DisplayName;
    }
    return Names.empty() ? std::string(kNoDependents) : Names;
}

} // namespace tavro::saga
