#include "Codec/StateBlocks/StateBlocks.h"
#include "Codec/StateRefusal.h"
#include "State/EntityIds.h"
#include "State/EntityLookups.h"

#include "Rules/MatchDifficulty.h"
#include "Rules/SettlementLimits.h"
#include "Rules/UnitKinds.h"

#include <algorithm>
#include <string>

namespace tavro {
namespace {

using std::to_string;

// A settlement founded before population groups were kept began with this many people.
constexpr std::uint32_t kSmallestFoundingPopulation = 120;
constexpr std::uint32_t kLargestFoundingPopulation = 200;

void checkSkirmishTerms(const SimulationStateMembers& m) {
    if (!m.skirmish) {
        if (m.playerPolity != 0 || m.winnerPolity != 0 || m.matchOutcome != 0) {
            refuseState("non-skirmish state cannot carry terminal match fields");
        }
        return;
    }
    if (m.continuationActive && (m.matchOutcome != 1 || m.winnerPolity != m.playerPolity)) {
        refuseState("post-victory continuation requires a player victory");
    }
    for (const Settlement& s : m.settlements) {
        const std::int64_t unscaled = maxSettlementDefense(s.population);
        const std::int64_t allowed =
            s.ownerPolity == m.playerPolity ? unscaled : difficultyScaled(unscaled, m.matchDifficulty);
        if (std::int64_t{s.defense} > allowed) {
            refuseState("settlement defense exceeds its difficulty-adjusted maximum");
        }
    }
    if (m.polities.size() != 2 || !findPolity(m.polities, m.playerPolity)) {
        refuseState("skirmish requires exactly two polities and a valid player polity");
    }
    if (m.matchOutcome != 0 && !findPolity(m.polities, m.winnerPolity)) {
        refuseState("a completed skirmish requires a valid winner polity");
    }
    if (m.matchOutcome == 0 && m.winnerPolity != 0) {
        refuseState("an in-progress skirmish cannot name a winner");
    }
    const std::uint8_t first = m.polities[0].civilization;
    const std::uint8_t second = m.polities[1].civilization;
    if (!isPlayableCivilization(first) || !isPlayableCivilization(second) || first == second) {
        refuseState("skirmish civilizations must be playable and different");
    }
}

void checkSeeding(const SimulationStateMembers& m) {
    if (!m.worldInitialized && !m.populationGroups.empty()) {
        refuseState("uninitialized world cannot contain population groups");
    }
    if (!m.populationsSeeded && (!m.settlements.empty() || !m.populationGroups.empty())) {
        refuseState("unseeded state cannot contain settlements or population groups");
    }
    if (!m.worldInitialized && m.populationsSeeded && m.turnCounter == 0 && m.settlements.empty()) {
        refuseState("uninitialized seeded state requires an elapsed turn or legacy settlement");
    }
    if (!m.populationsSeeded) {
        return;
    }
    if (!m.populationGroups.empty()) {
        std::vector<bool> founded(m.settlements.size(), false);
        std::size_t foundedCount = 0;
        for (const PopulationGroup& g : m.populationGroups) {
            if (g.associationKind != kGroupSettled) {
                continue;
            }
            const auto at =
                std::lower_bound(m.settlements.begin(), m.settlements.end(), g.associatedSettlement,
                                 [](const Settlement& s, EntityId id) { return s.id < id; });
            if (at == m.settlements.end() || at->id != g.associatedSettlement) {
                refuseState("population group " + to_string(g.id) + " references missing settlement " +
                            to_string(g.associatedSettlement));
            }
            if (at->location != g.location || at->population != g.size) {
                refuseState("population group " + to_string(g.id) +
                            " does not match its associated settlement");
            }
            const auto index = static_cast<std::size_t>(at - m.settlements.begin());
            if (founded[index]) {
                refuseState("settlement " + to_string(at->id) + " has multiple founding population groups");
            }
            founded[index] = true;
            ++foundedCount;
        }
        if (foundedCount != m.settlements.size()) {
            refuseState("every settlement requires one associated population group");
        }
    } else {
        for (const Settlement& s : m.settlements) {
            if (s.population < kSmallestFoundingPopulation || s.population > kLargestFoundingPopulation) {
                refuseState("orphan legacy settlement population " + to_string(s.population) +
                            " is outside founding range");
            }
        }
    }
}

void checkEventSequenceFloor(const SimulationStateMembers& m) {
    // Both lists are bounded by the input size, so their sum cannot wrap.
    const std::uint64_t minimum = std::uint64_t{m.populationGroups.size()} + m.settlements.size();
    if (m.nextDomainEventSequence < minimum) {
        refuseState("next domain event sequence " + to_string(m.nextDomainEventSequence) +
                    " is smaller than required minimum " + to_string(minimum));
    }
}

void checkCurrentVisibility(const StateReading& reading, const SimulationStateMembers& m) {
    if (m.worldInitialized) {
        SimulationState::checkVisibleTilesDiscovered(m.worldMap, m.polityKnowledge, m.settlements,
                                                     m.explorers, m.units, reading.version);
    }
}

} // namespace

void checkDecodedLists(const StateReading& reading, const SimulationStateMembers& m) {
    checkSkirmishTerms(m);
    checkSeeding(m);
    checkEventSequenceFloor(m);
    checkCurrentVisibility(reading, m);
    SimulationState::validateEntityIds(m.settlements, m.populationGroups, m.polities, m.explorers, m.units,
                                       m.nextEntityId);
}

} // namespace tavro
