#include "Support/ScriptedGameChecks.h"

#include "Commands/Command.h"
#include "Rules/SettlementLimits.h"
#include "Rules/SettlementProjects.h"
#include "State/EntityLookups.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace tavro::test {
namespace {

constexpr EntityId kPlayer = 1;
constexpr int kMostTurns = 60;

// Records the bytes after every command and checks that each state reads back to the same bytes.
class Skirmish {
public:
    Skirmish() : state_(909) {}

    void command(const Command& command) {
        const CommandOutcome outcome = state_.applyCommand(command);
        if (outcome.rejection) {
            throw std::logic_error("scripted command refused: " + outcome.rejection->message);
        }
        created_ = outcome.createdEntity;
        expectDecodesToSameBytes(state_);
        bytes_.push_back(state_.writeCanonical());
    }
    void endTurn() { command(Command{kPlayer, EndTurnPayload{}}); }

    const SimulationState& state() const { return state_; }
    EntityId created() const { return created_; }
    const std::vector<std::vector<std::uint8_t>>& bytes() const { return bytes_; }

private:
    SimulationState state_;
    EntityId created_ = 0;
    std::vector<std::vector<std::uint8_t>> bytes_;
};

const Explorer& settlerParty(const SimulationState& state) {
    for (const Explorer& explorer : state.explorers()) {
        if (explorer.ownerPolity == kPlayer && !state.isSupplyCaravan(explorer.id)) {
            return explorer;
        }
    }
    throw std::logic_error("the player has no settler party");
}

bool producedWarband(const SimulationState& state, EntityId town) {
    for (const DomainEvent& event : state.domainEvents()) {
        const auto* completed = std::get_if<ProjectCompletedEvent>(&event);
        if (completed && completed->settlement == town &&
            completed->project == static_cast<std::uint8_t>(SettlementProject::Warband) &&
            completed->createdEntity != 0) {
            return findUnit(state.units(), completed->createdEntity) != nullptr;
        }
    }
    return false;
}

std::uint64_t balanceOf(const SimulationState& state) {
    return state.treasuryBalance(kPlayer);
}

std::uint32_t fastestExplorer(const SimulationState& state) {
    std::uint32_t fastest = 0;
    for (const Explorer& explorer : state.explorers()) {
        if (explorer.ownerPolity == kPlayer) {
            fastest = std::max(fastest, explorer.currentMovement);
        }
    }
    return fastest;
}

void earnAtLeast(Skirmish& game, std::uint64_t gold) {
    for (int turn = 0; turn < kMostTurns && balanceOf(game.state()) < gold; ++turn) {
        game.endTurn();
    }
    ASSERT_GE(balanceOf(game.state()), gold);
}

void setFocus(Skirmish& game, EntityId town, SettlementFocus focus) {
    game.command(Command{kPlayer, SetFocusPayload{town, static_cast<std::uint8_t>(focus)}});
}

void setProject(Skirmish& game, EntityId town, SettlementProject project) {
    game.command(Command{kPlayer, SetProjectPayload{town, static_cast<std::uint8_t>(project)}});
}

// Found the capital under Expansion and train a Warband until it stands (settlers leave on the way), make
// the town Wayfaring so that the settler party moves farther, buy a Monument outright, and turn the town
// to Craft: every command through the real rules.
Skirmish playSkirmish() {
    Skirmish game;
    game.command(Command{kBootstrapIssuer, GenerateWorldPayload{14, 909, 2}});
    // A start in the third era has the arts that allow buying projects.
    const MatchRules rules{3, 150, 1, 3, 3, 22};
    game.command(Command{kPlayer, SetupMatchPayload{2, CivilizationKind::Greece, 2, rules}});

    game.command(Command{kPlayer, FoundSettlementPayload{settlerParty(game.state()).location}});
    const EntityId town = game.created();
    EXPECT_NE(town, 0u);
    setFocus(game, town, SettlementFocus::Expansion);
    setProject(game, town, SettlementProject::Warband);
    for (int turn = 0; turn < kMostTurns && !producedWarband(game.state(), town); ++turn) {
        game.endTurn();
    }
    EXPECT_TRUE(producedWarband(game.state(), town));

    earnAtLeast(game, kFocusChangeGoldCost);
    setFocus(game, town, SettlementFocus::Wayfaring);
    game.endTurn();
    // The new turn gives the settler party the Wayfaring town's extra step.
    EXPECT_EQ(fastestExplorer(game.state()), 5u);

    setProject(game, town, SettlementProject::Monument);
    // Production lowers the price while the treasury fills; buy the rest once the two meet.
    for (int turn = 0;
         turn < kMostTurns && balanceOf(game.state()) < game.state().procurementCost(kPlayer, town); ++turn) {
        game.endTurn();
    }
    const std::uint64_t price = game.state().procurementCost(kPlayer, town);
    EXPECT_GT(price, 0u);
    const std::uint64_t balanceBefore = balanceOf(game.state());
    game.command(Command{kPlayer, ProcureProjectPayload{town}});
    EXPECT_EQ(balanceOf(game.state()), balanceBefore - price);
    EXPECT_TRUE(findSettlement(game.state().settlements(), town)->monumentMarker);

    earnAtLeast(game, kFocusChangeGoldCost);
    const std::uint32_t movementBefore = fastestExplorer(game.state());
    setFocus(game, town, SettlementFocus::Craft);
    EXPECT_EQ(movementBefore, 5u);
    EXPECT_EQ(fastestExplorer(game.state()), 4u);
    game.endTurn();
    return game;
}

TEST(ScriptedSkirmish, FoundingFocusProductionProcurementAndAFocusChangeReplayToTheSameBytes) {
    const Skirmish first = playSkirmish();
    const Skirmish second = playSkirmish();
    EXPECT_EQ(first.bytes(), second.bytes());
    EXPECT_EQ(first.state().turnBoundaries(), second.state().turnBoundaries());
}

} // namespace
} // namespace tavro::test
