/*
 * Tests what surrounds the rules of the single command kinds: whether the issuer is known, whether
 * the match has ended, whether a founding hex is visible, and what an accepted command records
 * besides its own effect. Reason codes show how far a command got, because the frame and a kind's
 * own rules answer with different ones. Most tests start from midGameCampaign(22), and several
 * compare canonical bytes before and after to show that a refusal leaves the state alone.
 */
#include "Support/PlayStates.h"
#include "Support/ScriptedGameChecks.h"

#include "Commands/Command.h"
#include "State/EntityLookups.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>

namespace tavro::test {
namespace {

// A default payload of the kind, for commands whose fields the frame never reads.
template <std::size_t... I> CommandPayload defaultPayloadOf(std::size_t kind, std::index_sequence<I...>) {
    // Turns a kind known at run time into a variant index, which must be known at compile time.
    // The fold compares kind with 0, 1, 2 and so on, and || stops at the first match, once the
    // payload is built. It relies on CommandKind values following the order of the payload's
    // alternatives; a number past the last one leaves the default payload.
    CommandPayload payload;
    ((kind == I ? (payload = CommandPayload(std::in_place_index<I>), true) : false) || ...);
    return payload;
}
CommandPayload defaultPayload(CommandKind kind) {
    return defaultPayloadOf(static_cast<std::size_t>(kind), std::make_index_sequence<kCommandKindCount>{});
}

// Applies the command for real, so a command that is accepted changes the state.
std::optional<CommandRejection> rejectionOf(SimulationState& state, const Command& command) {
    return state.applyCommand(command).rejection;
}

// The player conquers: the rival's only town is gone.
void endMatchWithPlayerWin(SimulationState& state) {
    std::erase_if(state.settlements(), [](const Settlement& s) { return s.ownerPolity == 2; });
    // Must follow the removal of the town: a founding group is dropped when its settlement can no
    // longer be found.
    std::erase_if(state.populationGroups(), [&](const PopulationGroup& g) {
        return g.associationKind == kFoundingGroup &&
               findSettlement(state.settlements(), g.associatedSettlement) == nullptr;
    });
    state.matchOutcome() = kMatchPlayerWon;
    state.winnerPolity() = state.playerPolity();
    state.winningCondition() = static_cast<std::uint8_t>(VictoryCondition::Conquest);
    state.matchEndedTurn() = state.turnCounter();
    // Computed last, so that the standings are drawn from the position without the rival's town.
    state.finalStandings() = state.computeFinalStandings();
}

TEST(CommandFrame, BeforeAWorldExistsOnlyTheBootstrapIssuerReachesTheWorldRules) {
    for (const CommandKind kind : {CommandKind::GenerateWorld, CommandKind::LoadAuthoredWorld}) {
        // Has a seed but no world yet, which is what makes issuer 1 the bootstrap issuer instead
        // of a polity.
        SimulationState state(909);
        const std::optional<CommandRejection> rejection =
            state.validateCommand(Command{2, defaultPayload(kind)});
        ASSERT_TRUE(rejection.has_value());
        EXPECT_EQ(rejection->reason, 3u);
        EXPECT_EQ(rejection->message, "command issuer 2 is invalid; bootstrap issuer is 1");
        // Issuer 1 goes on to the world rules: a world of radius 0 is generated, an empty asset is refused.
        const std::optional<CommandRejection> byBootstrap =
            state.validateCommand(Command{1, defaultPayload(kind)});
        if (kind == CommandKind::GenerateWorld) {
            EXPECT_FALSE(byBootstrap.has_value());
        } else {
            ASSERT_TRUE(byBootstrap.has_value());
            // Reason 38, not 3, shows that the issuer was accepted and the refusal came from the
            // world rules.
            EXPECT_EQ(byBootstrap->reason, 38u);
        }
    }
}

TEST(CommandFrame, AfterAWorldExistsTheWorldCommandsNeedAPolityAsIssuer) {
    SimulationState state = midGameCampaign(22);
    const std::optional<CommandRejection> rejection =
        state.validateCommand(Command{7, GenerateWorldPayload{8, 909, 1}});
    ASSERT_TRUE(rejection.has_value());
    EXPECT_EQ(rejection->reason, 3u);
    EXPECT_EQ(rejection->message, "command issuer 7 does not identify an authoritative polity");
    // A polity's world command reaches the world rules, which refuse a second world.
    const std::optional<CommandRejection> byPolity =
        state.validateCommand(Command{2, GenerateWorldPayload{8, 909, 1}});
    ASSERT_TRUE(byPolity.has_value());
    EXPECT_EQ(byPolity->reason, 5u);
    EXPECT_EQ(byPolity->message, "world generation requires an uninitialized state");
}

TEST(CommandFrame, AnUnknownIssuerIsRefusedByApplyCommandAndChangesNothing) {
    for (const CommandKind kind :
         {CommandKind::MoveExplorer, CommandKind::MoveUnit, CommandKind::EndTurn, CommandKind::DeclareWar}) {
        SimulationState state = midGameCampaign(22);
        const std::vector<std::uint8_t> before = state.writeCanonical();
        // The payloads are defaults, so the answer must come from the issuer alone, before any
        // field is judged.
        const CommandOutcome outcome = state.applyCommand(Command{99, defaultPayload(kind)});
        ASSERT_TRUE(outcome.rejection.has_value()) << static_cast<int>(kind);
        EXPECT_EQ(outcome.rejection->reason, 3u);
        EXPECT_EQ(outcome.rejection->message, "command issuer 99 does not identify an authoritative polity");
        EXPECT_EQ(outcome.createdEntity, 0u);
        EXPECT_EQ(state.writeCanonical(), before);
        EXPECT_TRUE(state.domainEvents().empty());
        // For the end of turn this shows that no phase had begun when the refusal came.
        EXPECT_TRUE(state.turnPhaseLog().empty());
    }
}

// A unit move and an end of turn check their own rules as they apply, once: they refuse exactly as their
// validation does, frame first, and leave the state as it was.
TEST(CommandFrame, KindsThatCheckAsTheyApplyRefuseAsTheirValidationDoes) {
    const SimulationState campaign = midGameCampaign(22);
    // Returns a copy of the polity's first unit, which the cases use for ids and hexes that exist
    // in every copied state.
    const auto unitOf = [&](EntityId owner) {
        for (const Unit& unit : campaign.units()) {
            if (unit.ownerPolity == owner) {
                return unit;
            }
        }
        throw std::logic_error("the polity has no unit");
    };
    const Unit own = unitOf(1);
    const Unit rival = unitOf(2);
    // Some cases break more than one rule, such as an unknown issuer after the match. They show
    // that both paths pick the same rule to report, not merely that both refuse.
    const struct {
        const char* name;
        bool matchEnded;
        Command command;
    } cases[] = {
        {"no such unit", false, Command{1, MoveUnitPayload{999999, own.location}}},
        {"the rival's unit", false, Command{1, MoveUnitPayload{rival.id, rival.location}}},
        {"onto the rival's unit", false, Command{1, MoveUnitPayload{own.id, rival.location}}},
        {"off the map", false, Command{1, MoveUnitPayload{own.id, HexCoord{500, 0}}}},
        {"an unknown issuer", false, Command{99, MoveUnitPayload{own.id, own.location}}},
        {"a move after the match", true, Command{1, MoveUnitPayload{own.id, own.location}}},
        {"an unknown issuer after the match", true, Command{99, EndTurnPayload{}}},
        {"an end of turn after the match", true, Command{1, EndTurnPayload{}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh copy for each case, so that ending the match in one does not carry over to the
        // next.
        SimulationState state = campaign;
        if (c.matchEnded) {
            endMatchWithPlayerWin(state);
        }
        const std::vector<std::uint8_t> before = state.writeCanonical();
        const std::optional<CommandRejection> validated = state.validateCommand(c.command);
        // Makes sure that the case is refused at all, since the reason and message are read from
        // this value below.
        ASSERT_TRUE(validated.has_value());
        const CommandOutcome applied = state.applyCommand(c.command);
        ASSERT_TRUE(applied.rejection.has_value());
        EXPECT_EQ(applied.rejection->reason, validated->reason);
        EXPECT_EQ(applied.rejection->message, validated->message);
        EXPECT_EQ(state.writeCanonical(), before);
        EXPECT_TRUE(state.domainEvents().empty());
    }
}

TEST(CommandFrame, AFoundingOnAHexTheIssuerCannotSeeIsRefusedBeforeTheFoundingRules) {
    SimulationState state = midGameCampaign(22);
    const HexCoord unseen{-6, 0};
    // Guards the premise: if the campaign's sight ever reached this hex, the test would no longer
    // be about visibility.
    ASSERT_FALSE(state.isHexVisible(1, unseen));
    const std::optional<CommandRejection> rejection =
        state.validateCommand(Command{1, FoundSettlementPayload{unseen}});
    ASSERT_TRUE(rejection.has_value());
    EXPECT_EQ(rejection->reason, 20u);
    EXPECT_EQ(rejection->message, "settlement location is not currently visible to polity 1");
    // A hex it can see goes on to the founding rules, which refuse the capital's own hex.
    const std::optional<CommandRejection> seen =
        state.validateCommand(Command{1, FoundSettlementPayload{{0, 0}}});
    ASSERT_TRUE(seen.has_value());
    // Reason 1 instead of 20 shows that the command got past the visibility check.
    EXPECT_EQ(seen->reason, 1u);
}

TEST(CommandFrame, AfterTheMatchEndedOnlyContinueMatchPassesTheGuard) {
    SimulationState state = midGameCampaign(22);
    endMatchWithPlayerWin(state);
    // The match was ended by hand, so its bytes are checked before the commands rely on it.
    expectDecodesToSameBytes(state);

    const std::optional<CommandRejection> guarded = rejectionOf(state, Command{1, EndTurnPayload{}});
    ASSERT_TRUE(guarded.has_value());
    EXPECT_EQ(guarded->reason, 33u);
    EXPECT_EQ(guarded->message, "the skirmish has ended; start a new match to issue gameplay commands");
    // A second kind shows that the guard is not special to the end of turn.
    EXPECT_EQ(rejectionOf(state, Command{1, DeclareWarPayload{2}})->reason, 33u);
    EXPECT_EQ(state.turnCounter(), 20u);

    // Continue match is judged by its own rules: the loser may not keep going.
    const std::optional<CommandRejection> byLoser = rejectionOf(state, Command{2, ContinueMatchPayload{}});
    ASSERT_TRUE(byLoser.has_value());
    EXPECT_EQ(byLoser->reason, 37u);
    EXPECT_FALSE(state.continuationActive());

    // The loser's attempt comes earlier on purpose: continuation must still be off when the winner
    // asks. Once it is on, the end of turn refused above is accepted and the counter goes from 20
    // to 21.
    const CommandOutcome continued = state.applyCommand(Command{1, ContinueMatchPayload{}});
    EXPECT_FALSE(continued.rejection.has_value());
    EXPECT_EQ(continued.createdEntity, 0u);
    EXPECT_TRUE(state.continuationActive());
    expectDecodesToSameBytes(state);

    const CommandOutcome ended = state.applyCommand(Command{1, EndTurnPayload{}});
    EXPECT_FALSE(ended.rejection.has_value());
    EXPECT_EQ(state.turnCounter(), 21u);
    expectDecodesToSameBytes(state);
}

TEST(CommandFrame, ContinueMatchAfterADefeatIsRefusedByItsOwnRulesNotByTheGuard) {
    SimulationState state = midGameCampaign(22);
    state.matchOutcome() = kMatchPlayerLost;
    state.winnerPolity() = 2;
    const std::optional<CommandRejection> rejection =
        state.validateCommand(Command{1, ContinueMatchPayload{}});
    ASSERT_TRUE(rejection.has_value());
    // Reason 37 instead of 33 shows that the guard let the command through to its own rules.
    EXPECT_EQ(rejection->reason, 37u);
    EXPECT_EQ(rejection->message, "Keep Going is available once, after the player wins a skirmish");
}

TEST(CommandFrame, ARejectedCommandAppendsNoEventAndKeepsTheSequence) {
    SimulationState state = midGameCampaign(22);
    // A refusal must not use up a sequence number, or the next event would leave a gap. Continuing
    // is refused here because the match has not been won.
    const std::uint64_t sequence = state.nextDomainEventSequence();
    EXPECT_TRUE(rejectionOf(state, Command{1, ContinueMatchPayload{}}).has_value());
    EXPECT_TRUE(state.domainEvents().empty());
    EXPECT_EQ(state.nextDomainEventSequence(), sequence);
}

TEST(CommandFrame, AcceptedKindsCreateNoEntity) {
    SimulationState state = midGameCampaign(22);
    const CommandOutcome ended = state.applyCommand(Command{1, EndTurnPayload{}});
    EXPECT_FALSE(ended.rejection.has_value());
    EXPECT_EQ(ended.createdEntity, 0u);
    expectDecodesToSameBytes(state);
}

TEST(CommandFrame, ACommandThatBringsPolitiesIntoViewRecordsTheirContactInTheSameCall) {
    SimulationState state = midGameCampaign(22);
    // Makes the two polities unmet again while their units and towns stay in sight, so the next
    // accepted command has a contact to find.
    state.polityContacts().clear();
    // The rival's town sees the player's warband three hexes away.
    ASSERT_TRUE(state.isHexVisible(2, state.units().front().location));

    // The rival's turn looks for contacts first, before the turn counter advances; its orders follow.
    EXPECT_FALSE(state.applyCommand(Command{1, EndTurnPayload{}}).rejection.has_value());
    ASSERT_EQ(state.polityContacts().size(), 1u);
    EXPECT_EQ(state.polityContacts().front(), (PolityContact{1, 2, 20}));
    std::vector<PolitiesMetEvent> meetings;
    for (const DomainEvent& event : state.domainEvents()) {
        if (const auto* met = std::get_if<PolitiesMetEvent>(&event)) {
            meetings.push_back(*met);
        }
    }
    ASSERT_EQ(meetings.size(), 1u);
    // The sequence number is taken from the event itself, so the comparison is about the two
    // polities and the turn, 20.
    EXPECT_EQ(meetings.front(), (PolitiesMetEvent{meetings.front().sequence, 1, 2, 20}));
    expectDecodesToSameBytes(state);

    // Marks where the second turn's events begin, so the first meeting is not counted again in the
    // search below.
    const std::size_t events = state.domainEvents().size();
    EXPECT_FALSE(state.applyCommand(Command{1, EndTurnPayload{}}).rejection.has_value());
    EXPECT_EQ(state.polityContacts().size(), 1u);
    for (std::size_t i = events; i < state.domainEvents().size(); ++i) {
        EXPECT_FALSE(std::holds_alternative<PolitiesMetEvent>(state.domainEvents()[i]));
    }
    expectDecodesToSameBytes(state);
}

// The polities could see each other just as in the test above, so the list stays empty only
// because a refused command does not look for contacts.
TEST(CommandFrame, ARejectedCommandRecordsNoContact) {
    SimulationState state = midGameCampaign(22);
    state.polityContacts().clear();
    EXPECT_TRUE(rejectionOf(state, Command{1, ContinueMatchPayload{}}).has_value());
    EXPECT_TRUE(state.polityContacts().empty());
}

} // namespace
} // namespace tavro::test
