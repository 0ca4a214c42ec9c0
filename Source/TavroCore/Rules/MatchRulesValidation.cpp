/*
 * Judges the rules of a campaign and which projects they admit. validateMatchRules reads the raw
 * bytes in a fixed order and returns the sentence for the first failure, while isUnitTypeAvailable
 * weighs a project against the final era and expects rules that already passed.
 */
#include "Rules/MatchRulesValidation.h"

#include "Rules/ResearchPacing.h"
#include "Rules/RuleFeatures.h"
#include "Rules/SettlementProjects.h"

namespace tavro {

namespace {

bool isSupportedTurnLimit(std::uint32_t turnLimit) {
    return turnLimit == 0 || turnLimit == 150 || turnLimit == 250 || turnLimit == 400;
}

} // namespace

std::optional<std::string> validateMatchRules(const MatchRules& rules) {
    // The four condition bits add up to 15, so one range test rejects both an empty set and
    // unknown bits.
    if (rules.victorySet == 0 || rules.victorySet > 15) {
        return "Choose at least one supported victory condition.";
    }
    if (!isSupportedTurnLimit(rules.turnLimit)) {
        return "Choose a turn limit of 150, 250, 400, or unlimited.";
    }
    if (rules.allows(VictoryCondition::Score) && rules.turnLimit == 0) {
        return "Score needs a turn limit. Choose 150, 250, or 400 turns.";
    }
    if (rules.eraPacing < 1 || rules.eraPacing > 4) {
        return "Choose Swift, Standard, Epic, or Marathon research pacing.";
    }
    // The lower bound of finalEra follows from the other tests: it may not be below startingEra,
    // which is at least 1. Start 2 with final 1 fails, 2 with 2 passes.
    if (rules.startingEra < 1 || rules.startingEra > 3 || rules.finalEra < rules.startingEra ||
        rules.finalEra > 3) {
        return "The final era must be at least the starting era, within Eras One to Three.";
    }
    if (!isSupportedGameplayRevision(rules.gameplayRevision)) {
        return "The campaign gameplay revision is unsupported.";
    }
    return std::nullopt;
}

std::uint8_t unlockingArtOfUnitType(std::uint8_t project) {
    return projectRequiredArt(project);
}

bool isUnitTypeAvailable(std::uint8_t project, const MatchRules& rules) {
    if (!hasFinalEraLimits(rules.gameplayRevision)) {
        return true;
    }
    // The two ships are decided by era alone and return before the art test below.
    if (project == static_cast<std::uint8_t>(SettlementProject::WarGalley)) {
        return rules.finalEra == 2 || rules.finalEra == 3;
    }
    if (project == static_cast<std::uint8_t>(SettlementProject::SiegeShip)) {
        return rules.finalEra == 3;
    }
    // Art 0 means that no art unlocks the project, so no era can rule it out.
    const std::uint8_t art = unlockingArtOfUnitType(project);
    return art == 0 || artWithinFinalEra(art, rules);
}

} // namespace tavro
