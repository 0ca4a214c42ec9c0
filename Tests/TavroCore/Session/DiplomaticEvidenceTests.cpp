/*
 * Compares the diplomatic evidence built for the player with what the simulation answers when
 * asked directly. A helper plays a campaign up to match setup, decodes its state and records
 * contact with the rival. The tests may then add decisions to that state before the evidence is
 * built. Assessment, response, history and the verdicts of seven orders are each checked against
 * the state or the rule they come from.
 */
#include "SessionFixtures.h"

#include "Play/Diplomacy/DiplomaticDecisionRule.h"
#include "Session/CampaignSessionState.h"
#include "Session/DiplomaticEvidenceBuild.h"
#include "State/SimulationState.h"

#include <gtest/gtest.h>

namespace tavro {
namespace {

using test::commit;
using test::kSessionPlayer;

// A campaign of the revision in which the player and the rival have met.
SimulationState metRival(GameplayRevision revision, EntityId& rival) {
    // The world must be generated before the match is set up, because the setup command is given
    // by the player's polity, which does not exist until then.
    CampaignSession session;
    EXPECT_EQ(session.create(test::kSessionSeed, kMostEventWindow), kSessionDone);
    EXPECT_EQ(commit(session, test::generateWorld(14)).rejected, 0);
    const MatchRules rules{3, 150, 1, 1, 3, revision};
    EXPECT_EQ(
        commit(session, Command{kSessionPlayer, SetupMatchPayload{12, CivilizationKind::Greece, 2, rules}})
            .rejected,
        0);
    // Decoding the session's bytes gives a separate state that can be changed directly, without
    // commands, and that outlives the local session.
    SimulationState state = SimulationState::readCanonical(session.state()->stateBytes());
    // The last polity is taken as the rival, which holds only while setup places another polity
    // behind the player's. The id goes out through the parameter, so callers may use it only after
    // this call.
    rival = state.polities().back().id;
    state.recordContact(kSessionPlayer, rival);
    EXPECT_TRUE(state.havePolitiesMet(kSessionPlayer, rival)) << rival;
    return state;
}

// The seven orders in the order the diplomacy screen shows their verdicts.
std::vector<Command> diplomaticOrders(EntityId rival) {
    // Position matters: order i is checked against actionVerdicts[i], so the envoy at index 1
    // answers to the second verdict. A new or moved order has to change in both places.
    return {Command{kSessionPlayer, DeclareWarPayload{rival}},
            Command{kSessionPlayer, SendEnvoyPayload{rival}},
            Command{kSessionPlayer, AcceptAccordPayload{rival}},
            Command{kSessionPlayer, DeclineAccordPayload{rival}},
            Command{kSessionPlayer, OfferPeacePayload{rival}},
            Command{kSessionPlayer, AcceptPeacePayload{rival}},
            Command{kSessionPlayer, DeclinePeacePayload{rival}}};
}

void expectVerdictsOfTheSevenOrders(const SimulationState& state, EntityId rival,
                                    const DiplomaticEvidence& evidence) {
    const std::vector<Command> orders = diplomaticOrders(rival);
    for (std::size_t i = 0; i < orders.size(); ++i) {
        // Validation only asks the rules and leaves the const state alone, so all seven orders are
        // judged on the same position.
        const std::optional<CommandRejection> rejection = state.validateCommand(orders[i]);
        EXPECT_EQ(evidence.actionVerdicts[i].rejected, rejection ? 1 : 0) << i;
        // A refusal with reason 0 shows as code 1, so code 0 can only mean that the order is
        // allowed.
        EXPECT_EQ(evidence.actionVerdicts[i].code, rejection ? rejection->reason + 1 : 0) << i;
        EXPECT_EQ(evidence.actionVerdicts[i].text(), rejection ? rejection->message : "") << i;
    }
}

TEST(DiplomaticEvidence, BeforeExplainedDiplomacyOnlyTheAssessmentAndVerdictsAreFilled) {
    EntityId rival = 0;
    // Revision 9 lies before explained diplomacy and the 22 used below lies after it. The tests do
    // not pin where between them it begins.
    const SimulationState state = metRival(9, rival);
    const std::optional<DiplomaticEvidence> evidence = diplomaticEvidenceOf(state, kSessionPlayer, rival);
    ASSERT_TRUE(evidence.has_value());
    EXPECT_EQ(evidence->explainedDiplomacy, 0);
    // The assessment is the rival's view of the player, so the rival comes first here, while the
    // evidence call names the player first.
    EXPECT_EQ(evidence->assessment, *state.assessDiplomacy(rival, kSessionPlayer));
    EXPECT_EQ(evidence->response, 0);
    EXPECT_EQ(evidence->recentDecisionCount, 0);
    EXPECT_EQ(evidence->recentDecisions, DiplomaticEvidence{}.recentDecisions);
    expectVerdictsOfTheSevenOrders(state, rival, *evidence);
}

TEST(DiplomaticEvidence, ShowsTheNewestThreeDecisionsNewestFirst) {
    struct Case {
        int recorded;
        std::uint8_t shown;
    };
    // The cases cover no history, a partly filled list and one more decision than the three slots
    // can show.
    for (const Case c : {Case{0, 0}, Case{1, 1}, Case{4, 3}}) {
        SCOPED_TRACE(c.recorded);
        EntityId rival = 0;
        SimulationState state = metRival(22, rival);
        for (int i = 0; i < c.recorded; ++i) {
            const DiplomaticAssessment evidence = *state.assessDiplomacy(rival, kSessionPlayer);
            // The value 2 + i differs at each call, running from 2 to 5 for four decisions, so the
            // recorded entries can be told apart.
            ASSERT_TRUE(state.recordDiplomaticDecision(rival, kSessionPlayer, 0, evidence,
                                                       static_cast<std::uint8_t>(2 + i), false));
        }
        const std::optional<DiplomaticEvidence> evidence = diplomaticEvidenceOf(state, kSessionPlayer, rival);
        ASSERT_TRUE(evidence.has_value());
        EXPECT_EQ(evidence->explainedDiplomacy, 1);
        // The assessment is taken again after the recording, so the expected response rests on the
        // same state as the evidence.
        const DiplomaticAssessment assessment = *state.assessDiplomacy(rival, kSessionPlayer);
        EXPECT_EQ(evidence->response, decideDiplomaticResponse({assessment, state.matchDifficulty(),
                                                                state.matchRules().victorySet, false}));
        ASSERT_EQ(evidence->recentDecisionCount, c.shown);
        const DiplomaticHistory history = *state.diplomaticMemoryOf(rival, kSessionPlayer);
        for (std::size_t slot = 0; slot < DiplomaticEvidence::kRecentDecisionSlots; ++slot) {
            if (slot < c.shown) {
                // The history runs from oldest to newest and the slots run the other way. With
                // four entries, slots 0, 1 and 2 take entries 3, 2 and 1, and entry 0 is left out.
                EXPECT_EQ(evidence->recentDecisions[slot], history.entries()[history.count - 1 - slot])
                    << slot;
            } else {
                // An empty slot has reason 1, not 0, so the number of shown decisions must come
                // from recentDecisionCount.
                EXPECT_EQ(evidence->recentDecisions[slot].action, 0) << slot;
                EXPECT_EQ(evidence->recentDecisions[slot].reason, 1) << slot;
                EXPECT_EQ(evidence->recentDecisions[slot].sequence, 0u) << slot;
            }
        }
        // With nothing recorded both sequences are 0 and the comparison would fail, so it waits
        // for two real entries.
        if (c.shown > 1) {
            EXPECT_GT(evidence->recentDecisions[0].sequence, evidence->recentDecisions[1].sequence);
        }
        expectVerdictsOfTheSevenOrders(state, rival, *evidence);
    }
}

} // namespace
} // namespace tavro
