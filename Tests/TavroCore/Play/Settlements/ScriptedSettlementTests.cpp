#include "Play/Setup/SetupWorlds.h"
#include "Support/ScriptedGameChecks.h"

#include "Rules/SettlementLimits.h"
#include "State/EntityLookups.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <variant>
#include <vector>

namespace tavro::test {
namespace {

constexpr EntityId kPlayer = 1;

std::size_t eventsOf(const SimulationState& state, std::size_t kind) {
    return static_cast<std::size_t>(std::count_if(state.domainEvents().begin(), state.domainEvents().end(),
                                                  [&](const DomainEvent& e) { return e.index() == kind; }));
}

// Seed 909 on the radius-14 living world: the player founds on its start, makes the town an Expansion town
// and ends seven turns. Returns the bytes after every step.
std::vector<std::vector<std::uint8_t>> playSettlement() {
    SimulationState state = stateWithGeneratedWorld(14, kSetupSeed);
    EXPECT_FALSE(state.applyCommand(Command{kPlayer, setupPayload(2)}).rejection.has_value());
    std::vector<std::vector<std::uint8_t>> steps;
    const Explorer party = state.explorers().front();
    EXPECT_EQ(party.ownerPolity, kPlayer);
    const std::uint32_t founders = findPopulationGroup(state.populationGroups(), party.band)->size;
    EXPECT_GT(founders, kExpansionSettlers) << "the start band must be able to send settlers";

    const CommandOutcome founded =
        state.applyCommand(Command{kPlayer, FoundSettlementPayload{party.location}});
    EXPECT_FALSE(founded.rejection.has_value()) << founded.rejection->message;
    expectDecodesToSameBytes(state);
    steps.push_back(state.writeCanonical());
    Settlement* town = findSettlement(state.settlements(), founded.createdEntity);
    EXPECT_NE(town, nullptr);
    if (town == nullptr) {
        return steps;
    }
    // The focus command comes with the production rules; the town is given its focus directly.
    town->focus = static_cast<std::uint8_t>(SettlementFocus::Expansion);

    for (int turn = 1; turn <= 7; ++turn) {
        const std::size_t towns = state.settlements().size();
        const std::size_t food = eventsOf(state, 5);
        const std::size_t placed = eventsOf(state, 3);
        const std::size_t explorers = state.explorers().size();
        EXPECT_FALSE(state.applyCommand(Command{kPlayer, EndTurnPayload{}}).rejection.has_value()) << turn;
        expectDecodesToSameBytes(state);
        steps.push_back(state.writeCanonical());
        EXPECT_EQ(eventsOf(state, 5), food + towns) << turn;
        // Settlers leave on the third and sixth end of turn, gathering at home.
        const bool expands = turn % 3 == 0;
        EXPECT_EQ(eventsOf(state, 3), placed + (expands ? 1 : 0)) << turn;
        EXPECT_EQ(state.explorers().size(), explorers + (expands ? 1 : 0)) << turn;
        if (expands) {
            EXPECT_EQ(state.explorers().back().location,
                      findSettlement(state.settlements(), founded.createdEntity)->location);
        }
    }
    return steps;
}

TEST(ScriptedSettlement, ATownFeedsGrowsAndSendsSettlersTheSameOnEveryRun) {
    const std::vector<std::vector<std::uint8_t>> first = playSettlement();
    EXPECT_EQ(first.size(), 8u);
    EXPECT_EQ(playSettlement(), first);
}

} // namespace
} // namespace tavro::test
