#include "Play/Setup/SetupWorlds.h"
#include "Support/ScriptedGameChecks.h"

#include "Rules/SettlementProjectKind.h"
#include "Rules/UnitKinds.h"
#include "State/DiplomacyRecords.h"
#include "State/EntityLookups.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace tavro::test {
namespace {

constexpr EntityId kPlayer = 1;
constexpr EntityId kRival = 5;
constexpr std::uint32_t kSmallRivalTown = 300;

// Conquest and Score, 150 turns, from the third era on, so both sides begin with a warband and an archer
// and know Envoy Roads.
constexpr MatchRules kThirdEraRules{3, 150, 2, 3, 3, 22};

struct Decision {
    std::uint8_t action;
    std::uint8_t reason;
    bool automatic;
    friend bool operator==(const Decision&, const Decision&) = default;
};

class Campaign {
public:
    // A flat authored world with the Greek start six hexes west of the Persian one, on Standard.
    Campaign() : state_(stateWithAuthoredWorld(plainAuthoredWorld(8, 0, {-3, 0}, {3, 0}))) {
        command(Command{kPlayer, setupPayload(2, 2, CivilizationKind::Greece, kThirdEraRules)});
        // The rival's town, smaller, works on a Monument for the whole script, so that it trains no unit
        // and the forces at the frontier stay as the script has them.
        for (Settlement& settlement : state_.settlements()) {
            if (settlement.ownerPolity == kRival) {
                settlement.project = static_cast<std::uint8_t>(SettlementProject::Monument);
                settlement.population = kSmallRivalTown;
                settlement.defense = static_cast<std::uint32_t>(state_.maxDefenseOf(settlement));
                findFoundingGroup(state_.populationGroups(), settlement.id)->size = kSmallRivalTown;
            }
        }
        expectDecodesToSameBytes(state_);
    }

    void command(const Command& command) {
        const CommandOutcome outcome = state_.applyCommand(command);
        if (outcome.rejection) {
            throw std::logic_error("scripted command refused: " + outcome.rejection->message);
        }
        expectDecodesToSameBytes(state_);
    }
    void endTurn() { command(Command{kPlayer, EndTurnPayload{}}); }
    void move(std::uint8_t kind, HexCoord destination) {
        command(Command{kPlayer, MoveUnitPayload{unitOf(kind), destination}});
    }
    void rest(std::uint8_t kind) { command(Command{kPlayer, RestPayload{unitOf(kind)}}); }

    // The decider's latest decision toward the other side.
    Decision latest(EntityId decider) const {
        const DiplomaticHistory history =
            *state_.diplomaticMemoryOf(decider, decider == kPlayer ? kRival : kPlayer);
        const DiplomaticDecision& d = history.entries().back();
        return {d.action, d.reason, d.automatic};
    }
    std::uint64_t decisions() const { return state_.nextDiplomaticDecisionSequence() - 1; }
    EntityId unitOf(std::uint8_t kind) const {
        for (const Unit& unit : state_.units()) {
            if (unit.ownerPolity == kPlayer && unit.kind == kind) {
                return unit.id;
            }
        }
        throw std::logic_error("the player has no unit of that kind");
    }

    const SimulationState& state() const { return state_; }

private:
    SimulationState state_;
};

constexpr auto kArcher = static_cast<std::uint8_t>(UnitKind::Archer);
constexpr auto kWarband = static_cast<std::uint8_t>(UnitKind::Warband);

// The player founds its capital; the rival meets the player's archer before its town, declares war on the
// threat, offers peace once the player's warband evens the frontier, waits out a refusal while its archer
// fights on, and keeps the peace the player accepts.
Campaign playWarAndPeace() {
    Campaign game;
    // The player's capital at its start, six hexes from the rival's town, beyond each other's reach.
    game.command(Command{kPlayer, FoundSettlementPayload{{-3, 0}}});
    EXPECT_FALSE(game.state().havePolitiesMet(kPlayer, kRival));
    // Three hexes to the edge of what the player knows, where the rival's town sees the archer, then the
    // last hex the march revealed.
    game.move(kArcher, {0, 0});
    EXPECT_TRUE(game.state().havePolitiesMet(kPlayer, kRival));
    game.move(kArcher, {1, 0});
    EXPECT_TRUE(game.state().havePolitiesMet(kPlayer, kRival));
    EXPECT_EQ(game.state().metTurn(kPlayer, kRival), 0u);

    game.endTurn();
    EXPECT_TRUE(game.state().areAtWar(kPlayer, kRival));
    EXPECT_EQ(game.state().diplomaticRelations().front().declaringPolity, kRival);
    EXPECT_EQ(game.latest(kRival), (Decision{2, 7, true}));

    game.move(kWarband, {1, -1});
    game.endTurn();
    EXPECT_EQ(game.state().pendingPeaceOfferFrom(kPlayer, kRival), kRival);
    EXPECT_EQ(game.latest(kRival), (Decision{3, 7, true}));

    game.command(Command{kPlayer, DeclinePeacePayload{kRival}});
    EXPECT_EQ(game.latest(kPlayer), (Decision{5, 1, false}));
    game.endTurn();
    EXPECT_EQ(game.latest(kRival), (Decision{1, 13, true}));
    const std::uint64_t waiting = game.decisions();
    // The rival's archer has been wearing the player's archer down; the warband joins it and both rest,
    // so the frontier is even again when the wait after the refusal is over.
    game.move(kWarband, {1, 0});
    game.endTurn();
    EXPECT_EQ(game.decisions(), waiting) << "the same wait is not recorded twice";
    EXPECT_FALSE(game.state().hasPendingPeaceOffer(kPlayer, kRival));
    game.rest(kArcher);
    game.rest(kWarband);
    game.endTurn();
    EXPECT_EQ(game.latest(kRival), (Decision{3, 7, true}));

    game.command(Command{kPlayer, AcceptPeacePayload{kRival}});
    EXPECT_FALSE(game.state().areAtWar(kPlayer, kRival));
    game.endTurn();
    EXPECT_EQ(game.latest(kRival), (Decision{0, 4, true}));
    game.endTurn();
    game.endTurn();
    EXPECT_FALSE(game.state().areAtWar(kPlayer, kRival)) << "even forces are no reason for war on Standard";
    EXPECT_EQ(game.latest(kRival), (Decision{0, 10, true}));
    EXPECT_EQ(game.state().turnCounter(), 8u);
    return game;
}

TEST(RivalDiplomacyCampaign, TheRivalMeetsDeclaresOffersPeaceAndIsAnswered) {
    const Campaign game = playWarAndPeace();

    // The last four of the rival's six decisions, and the player's two answers.
    const DiplomaticHistory rival = *game.state().diplomaticMemoryOf(kRival, kPlayer);
    ASSERT_EQ(rival.count, 4);
    EXPECT_EQ(rival.decisions[0].sequence, 4u);
    EXPECT_EQ(rival.decisions[0].turn, 2u);
    EXPECT_EQ(rival.decisions[3].sequence, 8u);
    EXPECT_EQ(rival.decisions[3].turn, 7u);
    const DiplomaticHistory player = *game.state().diplomaticMemoryOf(kPlayer, kRival);
    ASSERT_EQ(player.count, 2);
    EXPECT_EQ(player.decisions[0].sequence, 3u);
    EXPECT_EQ(player.decisions[1].sequence, 6u);
    EXPECT_EQ(player.decisions[1].action, 4);

    // The rival's kept courses (a continued war, twice a maintained peace) and the player's refusal.
    std::size_t rivalEvents = 0;
    std::size_t playerEvents = 0;
    for (const DomainEvent& event : game.state().domainEvents()) {
        if (const auto* decided = std::get_if<DiplomaticDecisionEvent>(&event)) {
            ++(decided->decidingPolity == kRival ? rivalEvents : playerEvents);
        }
    }
    EXPECT_EQ(rivalEvents, 3u);
    EXPECT_EQ(playerEvents, 1u);
}

TEST(RivalDiplomacyCampaign, TheSameScriptPlaysTheSameGame) {
    const Campaign first = playWarAndPeace();
    const Campaign second = playWarAndPeace();
    EXPECT_EQ(first.state().writeCanonical(), second.state().writeCanonical());
    EXPECT_EQ(first.state().turnBoundaries(), second.state().turnBoundaries());
    EXPECT_EQ(first.state().domainEvents(), second.state().domainEvents());
}

} // namespace
} // namespace tavro::test
