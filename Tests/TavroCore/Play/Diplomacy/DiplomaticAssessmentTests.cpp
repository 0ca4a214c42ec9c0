/*
 * Checks the evidence that each of two polities gathers about the other before a diplomatic
 * decision. The tests take a mid game at war, move the rival's warband or edit the relation and
 * memory, then compare the assessment from both sides. The two views mirror each other: what is
 * "own" for one is "other" for the other. In the table test the rival's evidence goes on through
 * the decision rule into a recorded decision, and the state is then encoded and read back.
 */
#include "Support/PlayStates.h"
#include "Support/ScriptedGameChecks.h"

#include "Play/Diplomacy/DiplomaticDecisionRule.h"
#include "Rules/Arts.h"
#include "Rules/UnitKinds.h"
#include "State/DiplomacyRecords.h"

#include <gtest/gtest.h>

#include <functional>

namespace tavro::test {
namespace {

// The player has the lower id, so the low fields of the pair's memory are the player's and the
// high ones the rival's.
constexpr EntityId kPlayer = 1;
constexpr EntityId kRival = 2;

// The mid game on turn 20 (the rival declared on turn 15) with the rival's warband, at full health, one
// hex from the player's warband and two from the player's capital.
SimulationState frontierAtWar() {
    SimulationState state = midGameCampaign(22);
    // The rival's warband must stay the last unit, since the cases below also reach it through the
    // back of the list.
    Unit& rivalWarband = state.units().back();
    rivalWarband.location = {2, 0};
    rivalWarband.health = 100;
    // The warband is placed by hand and not marched there, so the rival's knowledge of the tiles
    // around it has to be added by hand as well.
    findKnownTileSet(std::span(state.polityKnowledge()), kRival)->revealRadius(state.worldMap(), {2, 0}, 2);
    return state;
}

DiplomaticRelation& relationOf(SimulationState& state) {
    return state.diplomaticRelations().front();
}

// What either side sees of that frontier: the two warbands and the player's capital engage, the rival's
// town stays out of reach.
DiplomaticAssessment frontierEvidence() {
    // Each full-health warband counts 10, both at the frontier and for capturing. The war declared
    // on turn 15 has lasted 20 - 15 = 5 turns. Fields not set here keep their defaults, and a case
    // must set them if its setup changes them.
    DiplomaticAssessment a;
    a.assessed = true;
    a.atWar = true;
    a.frontierContact = true;
    a.turn = 20;
    a.warTurns = 5;
    a.ownFrontierStrength = 10;
    a.otherFrontierStrength = 10;
    a.ownCapturingStrength = 10;
    a.otherCapturingStrength = 10;
    return a;
}

// The setup changes the state; the other two functions turn the common frontier evidence into what
// each side should then see. They name just the differences, so a change to that common evidence
// reaches nearly all cases.
struct Case {
    const char* name;
    std::function<void(SimulationState&)> setup;
    std::function<void(DiplomaticAssessment&)> player;
    std::function<void(DiplomaticAssessment&)> rival;
};

void nothing(DiplomaticAssessment&) {}

// An assessment is refused when a polity is paired with itself, for id 0 on either side and for an
// unknown id. Clearing the contacts refuses it both ways, even though the pair's war relation is
// still there.
TEST(DiplomaticAssessment, NoneUnlessTwoPolitiesHaveMet) {
    SimulationState state = frontierAtWar();
    EXPECT_FALSE(state.assessDiplomacy(kPlayer, kPlayer));
    EXPECT_FALSE(state.assessDiplomacy(0, kRival));
    EXPECT_FALSE(state.assessDiplomacy(kPlayer, 0));
    EXPECT_FALSE(state.assessDiplomacy(kPlayer, 99));
    EXPECT_TRUE(state.assessDiplomacy(kPlayer, kRival));
    state.polityContacts().clear();
    EXPECT_FALSE(state.assessDiplomacy(kPlayer, kRival));
    EXPECT_FALSE(state.assessDiplomacy(kRival, kPlayer));
}

// Each side's evidence as the pair's relation and memory stand, and the reader takes every one of them
// as the evidence of the rule's decision.
TEST(DiplomaticAssessment, EachSideWeighsTheFrontierAndThePairsStanding) {
    const std::vector<Case> cases{
        {"frontier at war", [](SimulationState&) {}, nothing, nothing},
        {"a pending offer and the war's losses",
         [](SimulationState& s) {
             // The rival made the offer, so the direction reads 1 on its own side and 2 on the
             // player's.
             relationOf(s).peaceOfferedTurn = 19;
             relationOf(s).peaceOfferingPolity = kRival;
             DiplomaticMemory& memory = s.ensureDiplomaticMemory(kRival, kPlayer);
             memory.lowCitiesLost = 2;
             memory.highCitiesLost = 1;
             // The rival may retry on turn 22, so 22 - 20 = 2 turns are left. The player's retry
             // turn is the present one, which leaves zero and so doesn't appear in its expected
             // evidence.
             memory.highPeaceRetryTurn = 22;
             memory.lowPeaceRetryTurn = 20;
         },
         [](DiplomaticAssessment& a) {
             a.peaceOfferDirection = 2;
             a.ownCitiesLost = 2;
             a.otherCitiesLost = 1;
         },
         [](DiplomaticAssessment& a) {
             a.peaceOfferDirection = 1;
             a.ownCitiesLost = 1;
             a.otherCitiesLost = 2;
             a.peaceRetryTurnsLeft = 2;
         }},
        {"a recent peace and the rival's envoy",
         [](SimulationState& s) {
             DiplomaticRelation& relation = relationOf(s);
             relation.stance = static_cast<std::uint8_t>(DiplomaticStance::Peace);
             relation.peaceAcceptedTurn = 17;
             relation.peaceAcceptingPolity = kPlayer;
             s.researchStates()[1].masteredArts |= 1ull << (kEnvoyRoadsArt - 1);
             // The memory belongs to the pair, so the order of the two ids doesn't matter: the low
             // fields are the player's here as in the case above.
             DiplomaticMemory& memory = s.ensureDiplomaticMemory(kPlayer, kRival);
             memory.envoyProposer = kRival;
             // Proposed on turn 18, the envoy has 3 turns left on turn 20. The player's own retry
             // turn of 27 leaves 7.
             memory.envoyProposalTurn = 18;
             // This loss must not show up in the expected evidence, since the pair is at peace; in
             // the war case above the same field is counted.
             memory.lowCitiesLost = 1;
             memory.lowEnvoyRetryTurn = 27;
         },
         [](DiplomaticAssessment& a) {
             a.atWar = false;
             a.warTurns = 0;
             a.peaceAcceptedBefore = true;
             a.turnsSincePeace = 3;
             a.envoyOfferDirection = 2;
             a.proposalTurnsLeft = 3;
             a.envoyRetryTurnsLeft = 7;
         },
         [](DiplomaticAssessment& a) {
             a.atWar = false;
             a.warTurns = 0;
             a.peaceAcceptedBefore = true;
             a.turnsSincePeace = 3;
             a.envoyOfferDirection = 1;
             a.proposalTurnsLeft = 3;
         }},
        {"an accord in force",
         [](SimulationState& s) {
             DiplomaticRelation& relation = relationOf(s);
             relation.stance = static_cast<std::uint8_t>(DiplomaticStance::Peace);
             relation.peaceAcceptedTurn = 16;
             relation.peaceAcceptingPolity = kRival;
             relation.envoySendingPolity = kRival;
             // Both sides see the same 26 - 20 = 6 turns left, whichever of them sent the envoy.
             relation.nonAggressionUntilTurn = 26;
         },
         [](DiplomaticAssessment& a) {
             a.atWar = false;
             a.warTurns = 0;
             a.peaceAcceptedBefore = true;
             a.turnsSincePeace = 4;
             a.accordTurnsRemaining = 6;
         },
         [](DiplomaticAssessment& a) {
             a.atWar = false;
             a.warTurns = 0;
             a.peaceAcceptedBefore = true;
             a.turnsSincePeace = 4;
             a.accordTurnsRemaining = 6;
         }},
        {"a wounded warband weighs less", [](SimulationState& s) { s.units().back().health = 50; },
         [](DiplomaticAssessment& a) {
             // Half health lowers the warband's weight from 10 to 7 and not to 5, so strength
             // doesn't fall in proportion to health.
             a.otherFrontierStrength = 7;
             a.otherCapturingStrength = 7;
         },
         [](DiplomaticAssessment& a) {
             a.ownFrontierStrength = 7;
             a.ownCapturingStrength = 7;
         }},
        {"out of each other's reach",
         [](SimulationState& s) {
             // Far enough away that neither side has anything engaged: contact and all strengths
             // go back to their defaults, while the war and its length remain.
             s.units().back().location = {4, -1};
         },
         [](DiplomaticAssessment& a) {
             const std::uint64_t warTurns = a.warTurns;
             a = {};
             a.assessed = true;
             a.atWar = true;
             a.turn = 20;
             a.warTurns = warTurns;
         },
         [](DiplomaticAssessment& a) {
             const std::uint64_t warTurns = a.warTurns;
             a = {};
             a.assessed = true;
             a.atWar = true;
             a.turn = 20;
             a.warTurns = warTurns;
         }},
    };
    for (const Case& c : cases) {
        SimulationState state = frontierAtWar();
        c.setup(state);
        DiplomaticAssessment player = frontierEvidence();
        c.player(player);
        DiplomaticAssessment rival = frontierEvidence();
        c.rival(rival);
        EXPECT_EQ(state.assessDiplomacy(kPlayer, kRival), player) << c.name;
        EXPECT_EQ(state.assessDiplomacy(kRival, kPlayer), rival) << c.name;

        // Recording needs evidence of the current turn and a matching action and reason, so both
        // are unpacked from the rule's own answer. Written by hand, they could disagree with the
        // evidence and be refused on reading.
        const DiplomaticAssessment evidence = *state.assessDiplomacy(kRival, kPlayer);
        const std::uint16_t decision = decideDiplomaticResponse(
            {evidence, state.matchDifficulty(), state.matchRules().victorySet, false});
        ASSERT_TRUE(state.recordDiplomaticDecision(kRival, kPlayer, diplomaticDecisionAction(decision),
                                                   evidence, diplomaticDecisionReason(decision), true))
            << c.name;
        expectDecodesToSameBytes(state);
    }
}

// A unit threatens the settlements within its range, and only engaged settlements count.
TEST(DiplomaticAssessment, ThreatsAndExposureComeFromEachSidesUnitsInRange) {
    // The archer stands close enough to threaten the player's capital, which the player counts as
    // threatened and the rival as exposed. Its strength of 8 counts at the frontier but not for
    // capturing, as an archer takes no settlements. The rival's town is not engaged and so adds
    // nothing to either count.
    SimulationState state = frontierAtWar();
    state.units().back().location = {1, -1};
    state.units().back().kind = static_cast<std::uint8_t>(UnitKind::Archer);
    state.units().back().strength = 8;
    findKnownTileSet(std::span(state.polityKnowledge()), kRival)->revealRadius(state.worldMap(), {1, -1}, 2);

    const auto player = state.assessDiplomacy(kPlayer, kRival);
    ASSERT_TRUE(player);
    EXPECT_EQ(player->ownSettlementsThreatened, 1u);
    EXPECT_EQ(player->otherSettlementsExposed, 0u);
    EXPECT_EQ(player->otherFrontierStrength, 8u);
    EXPECT_EQ(player->otherCapturingStrength, 0u);
    const auto rival = state.assessDiplomacy(kRival, kPlayer);
    ASSERT_TRUE(rival);
    EXPECT_EQ(rival->ownSettlementsThreatened, 0u);
    EXPECT_EQ(rival->otherSettlementsExposed, 1u);
    EXPECT_EQ(rival->ownFrontierStrength, 8u);
    EXPECT_EQ(rival->ownCapturingStrength, 0u);
}

// A settler party keeps watch over the frontier; a supply caravan, which sees nothing, does not.
TEST(DiplomaticAssessment, SupplyCaravansAreNoPartOfTheFrontier) {
    SimulationState state = frontierAtWar();
    // With the rival's warband out of reach, the settler party is the one thing left that can make
    // contact.
    state.units().back().location = {4, -1};
    Explorer& party = state.explorers().front();
    party.location = {2, -1};
    EXPECT_TRUE(state.assessDiplomacy(kPlayer, kRival)->frontierContact);
    EXPECT_TRUE(state.assessDiplomacy(kRival, kPlayer)->frontierContact);

    // The party keeps its id and place, so the added caravan record alone must end the contact,
    // for both sides.
    SupplyCaravan caravan;
    caravan.caravan = party.id;
    caravan.ownerPolity = kPlayer;
    state.supplyCaravans().push_back(caravan);
    EXPECT_FALSE(state.assessDiplomacy(kPlayer, kRival)->frontierContact);
    EXPECT_FALSE(state.assessDiplomacy(kRival, kPlayer)->frontierContact);
}

} // namespace
} // namespace tavro::test
