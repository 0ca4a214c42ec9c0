#pragma once

#include "Support/PlayStates.h"
#include "Support/StateFixtures.h"

#include "Rules/Arts.h"
#include "State/EntityLookups.h"
#include "State/SimulationState.h"

#include <initializer_list>
#include <limits>
#include <stdexcept>

namespace tavro::test {

// The mid-game campaign: the player (polity 1) rules settlement 3 at (0, 0), working on a Warband with 5
// points, farming (1, -1) and (-1, 1), its warband on (1, 0); the rival (polity 2) rules settlement 4 at
// (4, -2), its warband on (4, -1).
inline constexpr EntityId kPlayer = 1;
inline constexpr EntityId kRival = 2;
inline constexpr EntityId kCapital = 3;
inline constexpr EntityId kRivalTown = 4;

inline constexpr std::uint64_t kMostSequence = std::numeric_limits<std::uint64_t>::max();

// The same campaign on a smaller island: Land reaches only four hexes out, so the rival's town is coastal.
inline SimulationState coastalCampaign(GameplayRevision revision) {
    return decode(midGameState(kNewestStateVersion, revision, 8, 4));
}

inline Settlement& settlementNamed(SimulationState& state, EntityId id) {
    Settlement* settlement = findSettlement(state.settlements(), id);
    if (settlement == nullptr) {
        throw std::logic_error("fixture lost its settlement");
    }
    return *settlement;
}

// The settlement and its founding group grow together, as the reader wants them.
inline void setPopulation(SimulationState& state, EntityId settlement, std::uint32_t people) {
    PopulationGroup* group = findFoundingGroup(state.populationGroups(), settlement);
    if (group == nullptr) {
        throw std::logic_error("fixture settlement has no founding group");
    }
    settlementNamed(state, settlement).population = people;
    group->size = people;
}

inline void master(SimulationState& state, EntityId polity, std::initializer_list<std::uint8_t> arts) {
    ResearchState* research = findResearchState(state.researchStates(), polity);
    if (research == nullptr) {
        throw std::logic_error("fixture polity has no research");
    }
    for (const std::uint8_t art : arts) {
        research->masteredArts |= artBit(art);
    }
}

// Gold the polity has honestly earned at its markets, so that the state still reads back.
inline void fund(SimulationState& state, EntityId polity, std::uint64_t gold) {
    TreasuryAccount* account = findTreasuryAccount(state.treasuryAccounts(), polity);
    if (account == nullptr) {
        throw std::logic_error("fixture polity has no treasury");
    }
    account->balance = gold;
    account->marketGoldEarned = std::max(account->marketGoldEarned, gold);
}

template <typename Event> const Event* lastEventOf(const SimulationState& state) {
    for (auto it = state.domainEvents().rbegin(); it != state.domainEvents().rend(); ++it) {
        if (const Event* event = std::get_if<Event>(&*it)) {
            return event;
        }
    }
    return nullptr;
}

template <typename Event> std::size_t countEvents(const SimulationState& state) {
    std::size_t count = 0;
    for (const DomainEvent& event : state.domainEvents()) {
        count += std::holds_alternative<Event>(event) ? 1 : 0;
    }
    return count;
}

} // namespace tavro::test
