/*
 * Takes a snapshot of each polity's population, towns, arts, treasury and wealth streak, then
 * scores it and tests it against the victory conditions. computeFinalStandings gathers the numbers
 * from the simulation state, and the other functions read only the standings they are given. The
 * score weights depend on the gameplay revision, so scores compare only within one revision.
 */
#include "Play/Match/FinalStandings.h"

#include "Rules/Arts.h"
#include "Rules/RuleFeatures.h"
#include "Rules/Victory.h"

#include "State/EntityLookups.h"
#include "State/SimulationState.h"

#include <bit>

namespace tavro {

// Each division drops its remainder before the parts are added. Population 100, 4 arts, treasury
// 50 and 2 towns give 10 + 100 + 10 + 120 = 240 with balanced scoring, and 100 + 20 + 5 + 40 = 165
// without it.
ScoreComponents FinalStanding::scoreComponents(GameplayRevision revision) const {
    if (hasBalancedScore(revision)) {
        return {population / 10, std::uint64_t{arts} * 25, treasury / 5, std::uint64_t{towns} * 60};
    }
    return {population, std::uint64_t{arts} * 5, treasury / 10, std::uint64_t{towns} * 20};
}

std::uint64_t FinalStanding::score(GameplayRevision revision) const {
    const ScoreComponents parts = scoreComponents(revision);
    return parts.population + parts.arts + parts.treasury + parts.towns;
}

EntityId scoreLeader(std::span<const FinalStanding> standings, GameplayRevision revision) {
    const FinalStanding* best = nullptr;
    for (const FinalStanding& standing : standings) {
        if (best == nullptr) {
            best = &standing;
            continue;
        }
        const std::uint64_t score = standing.score(revision);
        const std::uint64_t bestScore = best->score(revision);
        // The id decides equal scores, so the result does not depend on the order of the list.
        if (score > bestScore || (score == bestScore && standing.polity < best->polity)) {
            best = &standing;
        }
    }
    return best == nullptr ? 0 : best->polity;
}

bool isSoleTownHolder(std::span<const FinalStanding> standings, const FinalStanding& standing) {
    for (const FinalStanding& other : standings) {
        // Standings are told apart by address, so the standing passed in must be an element of the
        // span. A copy of it would meet its own original there and count as a rival.
        if (&other != &standing && other.towns != 0) {
            return false;
        }
    }
    return true;
}

bool meetsConquest(std::span<const FinalStanding> standings, const FinalStanding& standing) {
    // The town check matters when nobody holds a town: every standing would then pass as sole
    // holder.
    return standing.towns != 0 && isSoleTownHolder(standings, standing);
}

bool meetsMastery(const FinalStanding& standing) {
    return standing.eraArts == kMasteryEraArts;
}

bool meetsWealth(const FinalStanding& standing) {
    return standing.wealthTurns == kWealthStreakTarget;
}

// Gives one standing per polity, in the order of polities(), including those without towns. A
// polity with no research record or no streak entry keeps the initial values of those fields.
std::vector<FinalStanding> SimulationState::computeFinalStandings() const {
    const std::uint64_t eraMask = eraArtMask(matchRules().finalEra);
    std::vector<FinalStanding> standings;
    standings.reserve(polities().size());
    for (const Polity& polity : polities()) {
        FinalStanding standing;
        standing.polity = polity.id;
        for (const Settlement& settlement : settlements()) {
            if (settlement.ownerPolity == polity.id) {
                standing.population += settlement.population;
                ++standing.towns;
            }
        }
        if (const ResearchState* research = findResearchState(researchStates(), polity.id)) {
            // Each mastered art is one bit, so masking and counting bits gives the number of arts
            // in a group: mastered 1011 under mask 0011 counts 2.
            standing.arts =
                static_cast<std::uint32_t>(std::popcount(research->masteredArts & kArtsBeyondTheHearthMask));
            standing.eraArts = static_cast<std::uint32_t>(std::popcount(research->masteredArts & eraMask));
        }
        standing.treasury = treasuryBalance(polity.id);
        for (const WealthStreak& streak : wealthStreaks()) {
            if (streak.polity == polity.id) {
                standing.wealthTurns = streak.wealthTurns;
                break;
            }
        }
        standings.push_back(standing);
    }
    return standings;
}

} // namespace tavro
