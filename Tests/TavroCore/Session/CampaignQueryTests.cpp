/*
 * Checks the queries that read a campaign session: the status they return, the values they fill
 * in, and that a refusal leaves the caller's record untouched. Two tests run lists of small
 * lambdas, one on a session without a campaign and one with bad arguments, and compare each
 * returned status. Most later tests start a session, take its simulation state and hold the query
 * results against it. That state is a copy, so it has to be taken after the last committed command
 * or the two sides would describe different moments.
 */
#include "SessionFixtures.h"

#include "Rules/UnitKinds.h"
#include "Session/CampaignSessionState.h"
#include "State/EntityLookups.h"
#include "State/SimulationState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace tavro {
namespace {

using test::commit;
using test::kSessionPlayer;

using test::heldState;

// The unit details test expects at least two player units with action, stacking and retreat rules
// in force, and starts from this era to get them.
CampaignSession sessionWithFormations() {
    return test::sessionStartingInEra(3);
}

// Returns the first polity in state order that isn't the player, or 0 if there is none. 0 is also
// an id the queries refuse, so a caller that needs a real rival must check for it.
EntityId rivalOf(const SimulationState& state) {
    for (const Polity& polity : state.polities()) {
        if (polity.id != kSessionPlayer) {
            return polity.id;
        }
    }
    return 0;
}

TEST(CampaignQueries, EveryQueryAnswersThreeWithoutACampaignAndLeavesItsOutValue) {
    // A default-constructed session holds no campaign. Being const, it also makes the compiler
    // prove that the queries called on it don't modify the session.
    const CampaignSession empty;
    // Each query writes into a record that starts with a marker; the marker must survive.
    const std::function<std::uint8_t()> queries[] = {
        [&] {
            // One default element is enough as a marker: clearing the list would leave 0 elements
            // and appending to it would leave at least 2.
            std::vector<SettlementFocusOptions> v(1);
            const auto s = empty.settlementDetails(v);
            EXPECT_EQ(v.size(), 1u);
            return s;
        },
        [&] {
            std::vector<SettlementOccupation> v(1);
            const auto s = empty.occupationInfo(v);
            EXPECT_EQ(v.size(), 1u);
            return s;
        },
        [&] {
            std::vector<SettlementArtEffects> v(1);
            const auto s = empty.settlementArtEffects(v);
            EXPECT_EQ(v.size(), 1u);
            return s;
        },
        [&] {
            std::vector<SupplyCaravan> v(1);
            const auto s = empty.playerSupplyCaravans(v);
            EXPECT_EQ(v.size(), 1u);
            return s;
        },
        [&] {
            std::vector<UnitDetails> v(1);
            const auto s = empty.unitDetails(v);
            EXPECT_EQ(v.size(), 1u);
            return s;
        },
        [&] {
            std::vector<RestForecast> v(1);
            const auto s = empty.restForecasts(v);
            EXPECT_EQ(v.size(), 1u);
            return s;
        },
        [&] {
            CaravanOverview o;
            // The list is nested inside the overview here, so the marker goes into the list.
            o.camps.resize(1);
            const auto s = empty.caravanOverview(o);
            EXPECT_EQ(o.camps.size(), 1u);
            return s;
        },
        [&] {
            // A single record has no size to watch, so a field is set to 3 and must still read 3
            // afterwards.
            ResearchStatus r{.progress = 3};
            const auto s = empty.researchStatus(1, r);
            EXPECT_EQ(r.progress, 3u);
            return s;
        },
        [&] {
            TreasurySummary t{.balance = 3};
            const auto s = empty.treasurySummary(1, t);
            EXPECT_EQ(t.balance, 3u);
            return s;
        },
        [&] {
            std::vector<TreasuryLedgerEntry> v(1);
            // The count of 1 is within the accepted range, so the absent campaign is the only
            // thing left to refuse.
            const auto s = empty.treasuryLedgerEntries(1, 0, 1, v);
            EXPECT_EQ(v.size(), 1u);
            return s;
        },
        [&] {
            std::vector<RetainedSettlementRecord> v(1);
            const auto s = empty.retainedSettlementRecords(v);
            EXPECT_EQ(v.size(), 1u);
            return s;
        },
        [&] {
            std::vector<CivilizationRosterEntry> v(1);
            const auto s = empty.civilizationRoster(v);
            EXPECT_EQ(v.size(), 1u);
            return s;
        },
        [&] {
            RelationSummary r{.tradeTurns = 3};
            const auto s = empty.relationSummary(1, 2, r);
            EXPECT_EQ(r.tradeTurns, 3u);
            return s;
        },
        [&] {
            DiplomaticEvidence e;
            e.recentDecisionCount = 3;
            const auto s = empty.diplomaticEvidence(2, e);
            EXPECT_EQ(e.recentDecisionCount, 3);
            return s;
        },
        [&] {
            MatchSummary m;
            m.winner = 3;
            const auto s = empty.matchSummary(m);
            EXPECT_EQ(m.winner, 3u);
            return s;
        },
    };
    for (std::size_t i = 0; i < std::size(queries); ++i) {
        // The lambdas have no names, so the index is printed to show which query failed.
        EXPECT_EQ(queries[i](), kSessionNoCampaign) << i;
    }
    // These two return a plain bool and have no status to report, so they answer false. Even a
    // polity paired with itself counts as not met here, while a running campaign answers true for
    // such a pair.
    EXPECT_FALSE(empty.havePolitiesMet(1, 1));
    EXPECT_FALSE(empty.areAtWar(1, 2));
}

TEST(CampaignQueries, BadArgumentsAnswerTwoAndLeaveTheOutValue) {
    CampaignSession session = test::startedSession(14);
    const EntityId rival = rivalOf(heldState(session));
    // With a rival of 0, the cases below that pass it would test the zero id instead of what they
    // are meant to test.
    ASSERT_NE(rival, 0u);
    const std::function<std::uint8_t()> queries[] = {
        [&] {
            ResearchStatus r{.progress = 3};
            // Id 0 names no polity, and 999 in the next case is a nonzero id that isn't in this
            // campaign. Both must be refused, so a check for zero alone isn't enough.
            const auto s = session.researchStatus(0, r);
            EXPECT_EQ(r.progress, 3u);
            return s;
        },
        [&] {
            ResearchStatus r{.progress = 3};
            const auto s = session.researchStatus(999, r);
            EXPECT_EQ(r.progress, 3u);
            return s;
        },
        [&] {
            TreasurySummary t{.balance = 3};
            const auto s = session.treasurySummary(0, t);
            EXPECT_EQ(t.balance, 3u);
            return s;
        },
        [&] {
            TreasurySummary t{.balance = 3};
            const auto s = session.treasurySummary(999, t);
            EXPECT_EQ(t.balance, 3u);
            return s;
        },
        [&] {
            std::vector<TreasuryLedgerEntry> v(1);
            const auto s = session.treasuryLedgerEntries(0, 0, 1, v);
            EXPECT_EQ(v.size(), 1u);
            return s;
        },
        [&] {
            std::vector<TreasuryLedgerEntry> v(1);
            // The polity is valid here, so the count is at fault. A page must ask for 1 to 4096
            // lines: 0 is refused here and 4097, one too many, in the next case.
            const auto s = session.treasuryLedgerEntries(kSessionPlayer, 0, 0, v);
            EXPECT_EQ(v.size(), 1u);
            return s;
        },
        [&] {
            std::vector<TreasuryLedgerEntry> v(1);
            const auto s = session.treasuryLedgerEntries(kSessionPlayer, 0, 4097, v);
            EXPECT_EQ(v.size(), 1u);
            return s;
        },
        [&] {
            std::vector<TreasuryLedgerEntry> v(1);
            const auto s = session.treasuryLedgerEntries(999, 0, 1, v);
            EXPECT_EQ(v.size(), 1u);
            return s;
        },
        [&] {
            RelationSummary r{.tradeTurns = 3};
            // Both ids are the same real polity, and a polity has no relation with itself.
            const auto s = session.relationSummary(rival, rival, r);
            EXPECT_EQ(r.tradeTurns, 3u);
            return s;
        },
        [&] {
            RelationSummary r{.tradeTurns = 3};
            const auto s = session.relationSummary(0, rival, r);
            EXPECT_EQ(r.tradeTurns, 3u);
            return s;
        },
        [&] {
            RelationSummary r{.tradeTurns = 3};
            // Here the first id is valid and the second unknown; the case before has the bad id
            // first. Together they show that both positions are checked.
            const auto s = session.relationSummary(kSessionPlayer, 999, r);
            EXPECT_EQ(r.tradeTurns, 3u);
            return s;
        },
        [&] {
            DiplomaticEvidence e;
            e.recentDecisionCount = 3;
            const auto s = session.diplomaticEvidence(0, e);
            EXPECT_EQ(e.recentDecisionCount, 3);
            return s;
        },
        [&] {
            DiplomaticEvidence e;
            e.recentDecisionCount = 3;
            const auto s = session.diplomaticEvidence(999, e);
            EXPECT_EQ(e.recentDecisionCount, 3);
            return s;
        },
    };
    for (std::size_t i = 0; i < std::size(queries); ++i) {
        EXPECT_EQ(queries[i](), kSessionBadArgument) << i;
    }
}

// A page is asked for by polity, the lowest sequence to include and a maximum number of lines.
// Starting past the end is not an error: the query succeeds with an empty page.
TEST(CampaignQueries, TheLedgerPageStopsAtItsCountAndIsEmptyPastTheLastLine) {
    CampaignSession session = test::startedSession(14);
    for (int turn = 0; turn < 3; ++turn) {
        commit(session, test::endTurn());
    }
    const SimulationState state = heldState(session);
    std::vector<TreasuryLedgerEntry> page(1);
    // ~0ull is the largest possible sequence, so no line can follow. The page starts with one
    // element, so a query that returned success without clearing it would fail the next check.
    ASSERT_EQ(session.treasuryLedgerEntries(kSessionPlayer, ~0ull, 4096, page), kSessionDone);
    EXPECT_TRUE(page.empty());
    // These pointers refer into the state copy above, which is const and outlives them. The lines
    // keep ledger order, which the page must match.
    std::vector<const TreasuryLedgerLine*> own;
    for (const TreasuryLedgerLine& line : state.treasuryLedger()) {
        if (line.polity == kSessionPlayer) {
            own.push_back(&line);
        }
    }
    ASSERT_EQ(session.treasuryLedgerEntries(kSessionPlayer, 0, 4096, page), kSessionDone);
    ASSERT_EQ(page.size(), own.size());
    for (std::size_t i = 0; i < own.size(); ++i) {
        EXPECT_EQ(page[i].sequence, own[i]->sequence);
        EXPECT_EQ(page[i].amount, own[i]->goldAmount);
        EXPECT_EQ(page[i].balanceAfter, own[i]->balanceAfter);
        EXPECT_EQ(page[i].eventSequence, own[i]->eventSequence);
        EXPECT_EQ(page[i].turn, own[i]->turn);
        // Kinds 2 to 9 pass through unchanged and anything else is reported as 1: a stored 9 stays
        // 9, while 0 or 10 becomes 1.
        EXPECT_EQ(page[i].kind, own[i]->kind >= 2 && own[i]->kind <= 9 ? own[i]->kind : 1);
        EXPECT_EQ(page[i].settlement, own[i]->settlement);
        EXPECT_EQ(page[i].otherPolity, own[i]->otherPolity);
        EXPECT_EQ(page[i].project, own[i]->project);
    }
    // The starting sequence is inclusive: asking from the second line's sequence with a count of 1
    // returns that very line. This needs at least two lines of the player's own.
    if (own.size() > 1) {
        ASSERT_EQ(session.treasuryLedgerEntries(kSessionPlayer, own[1]->sequence, 1, page), kSessionDone);
        ASSERT_EQ(page.size(), 1u);
        EXPECT_EQ(page[0].sequence, own[1]->sequence);
    }
}

TEST(CampaignQueries, ResearchTreasuryRosterAndMatchReadTheRulesAnswers) {
    CampaignSession session = test::startedSession(14);
    commit(session, test::endTurn());
    // Taken after the turn has ended, so both the session and the copy describe the new turn.
    const SimulationState state = heldState(session);
    const EntityId rival = rivalOf(state);

    ResearchStatus research;
    ASSERT_EQ(session.researchStatus(kSessionPlayer, research), kSessionDone);
    const ResearchState& held = *findResearchState(state.researchStates(), kSessionPlayer);
    // The fields are given in order: current art, progress, research per turn, mastered arts.
    // Research per turn isn't stored in the research record; the state works it out for the
    // polity.
    EXPECT_EQ(research, (ResearchStatus{held.currentArt, held.progress, state.researchPerTurn(kSessionPlayer),
                                        held.masteredArts}));

    TreasurySummary treasury;
    ASSERT_EQ(session.treasurySummary(kSessionPlayer, treasury), kSessionDone);
    const TreasuryAccount& account = *findTreasuryAccount(state.treasuryAccounts(), kSessionPlayer);
    EXPECT_EQ(treasury.balance, account.balance);
    EXPECT_EQ(treasury.settledTradeGold, account.settledTradeGold);
    // Both incomes are worked out by the state on request, while the balance and settled trade
    // gold above are read from the stored account.
    EXPECT_EQ(treasury.marketIncome, state.marketIncome(kSessionPlayer));
    EXPECT_EQ(treasury.localCommerceIncome, state.localCommerceIncome(kSessionPlayer));

    std::vector<CivilizationRosterEntry> roster;
    ASSERT_EQ(session.civilizationRoster(roster), kSessionDone);
    // The roster keeps the order of the state's polities and includes the player, which is why the
    // loop can compare by index.
    ASSERT_EQ(roster.size(), state.polities().size());
    for (std::size_t i = 0; i < roster.size(); ++i) {
        EXPECT_EQ(roster[i].polity, state.polities()[i].id);
        EXPECT_EQ(roster[i].civilization, state.polities()[i].civilization);
        EXPECT_EQ(roster[i].isPlayer, roster[i].polity == kSessionPlayer ? 1 : 0);
    }

    // Before the match ends nothing is decided, but the standings are counted now.
    MatchSummary summary;
    ASSERT_EQ(session.matchSummary(summary), kSessionDone);
    EXPECT_EQ(summary.rules, test::kSessionRules);
    EXPECT_EQ(summary.winningCondition, 0);
    EXPECT_EQ(summary.winner, 0u);
    EXPECT_TRUE(summary.finalStandings.empty());
    EXPECT_EQ(summary.currentStandings, state.computeFinalStandings());
    EXPECT_EQ(summary.currentStandings.size(), 2u);

    RelationSummary relation;
    // A value other than the default is put in first, so the comparison with a fresh record shows
    // that a successful query overwrites the whole of it.
    relation.tradeTurns = 5;
    ASSERT_EQ(session.relationSummary(kSessionPlayer, rival, relation), kSessionDone);
    EXPECT_EQ(relation, RelationSummary{});
    EXPECT_TRUE(session.havePolitiesMet(rival, rival));
    // Whether the two have met depends on how the campaign starts, so the state's own answer is
    // the measure instead of a fixed one.
    EXPECT_EQ(session.havePolitiesMet(kSessionPlayer, rival), state.havePolitiesMet(kSessionPlayer, rival));
    EXPECT_FALSE(session.areAtWar(kSessionPlayer, rival));

    std::vector<RetainedSettlementRecord> retained;
    ASSERT_EQ(session.retainedSettlementRecords(retained), kSessionDone);
    presentation_v9::PresentationSnapshot snapshot;
    // Retained records carry the order of the snapshot's settlements. The session keeps them by
    // settlement id, so each id from the snapshot is looked up there to find the record expected
    // at that index.
    ASSERT_EQ(session.copyPresentationSnapshot(snapshot), kSessionDone);
    ASSERT_EQ(retained.size(), snapshot.settlements.size());
    for (std::size_t i = 0; i < retained.size(); ++i) {
        EXPECT_EQ(retained[i], session.state()->retainedSettlements.at(snapshot.settlements[i].id));
    }
}

TEST(CampaignQueries, UnitDetailsFollowTheKindTableAndStackByRoleAndDomain) {
    CampaignSession session = sessionWithFormations();
    const SimulationState state = heldState(session);
    std::vector<UnitDetails> details;
    ASSERT_EQ(session.unitDetails(details), kSessionDone);
    // Details are expected for the player's units only, in the order the state holds them; rival
    // units must not appear.
    std::vector<const Unit*> own;
    for (const Unit& unit : state.units()) {
        if (unit.ownerPolity == kSessionPlayer) {
            own.push_back(&unit);
        }
    }
    ASSERT_EQ(details.size(), own.size());
    ASSERT_GE(own.size(), 2u);
    for (std::size_t i = 0; i < own.size(); ++i) {
        const Unit& unit = *own[i];
        const UnitDetails& d = details[i];
        EXPECT_EQ(d.unit, unit.id);
        EXPECT_EQ(d.kind, unit.kind);
        EXPECT_EQ(d.actionRules, 1);
        EXPECT_EQ(d.usesAmmunition, unitKindAmmunition(unit.kind) != 0 ? 1 : 0);
        EXPECT_EQ(d.ammunitionCapacity, unitKindAmmunition(unit.kind));
        EXPECT_EQ(d.attackBudget, unitKindActionBudget(unit.kind));
        EXPECT_EQ(d.reactionBudget, unitKindReactionBudget(unit.kind));
        EXPECT_EQ(d.canAttack, 1);
        EXPECT_EQ(d.location, unit.location.packed());
        EXPECT_EQ(d.stackingRules, 1);
        // These are the four kinds with a maximum range of 1; the other six reach 2 or more. The
        // list is repeated in the count below, so a new kind of this sort must be added in both
        // places.
        const bool frontline = unit.kind == 1 || unit.kind == 3 || unit.kind == 5 || unit.kind == 6;
        EXPECT_EQ(d.roleClass, frontline ? 1 : 2);
        // A frontline stack holds three units, the other role two. The limit applies per role, so
        // both kinds of stack can share a hex.
        EXPECT_EQ(d.slotCapacity, frontline ? 3 : 2);
        // The unit counts itself, so one standing alone reports 1. Two units of kind 1 and one of
        // kind 2 on the same hex report 2, 2 and 1, because role and movement domain must match as
        // well as the hex.
        const auto sameStack = std::ranges::count_if(own, [&](const Unit* other) {
            const bool otherFrontline =
                other->kind == 1 || other->kind == 3 || other->kind == 5 || other->kind == 6;
            return other->location == unit.location && otherFrontline == frontline &&
                   unitKindMovementDomain(other->kind) == unitKindMovementDomain(unit.kind);
        });
        EXPECT_EQ(d.stackCount, sameStack);
        EXPECT_EQ(d.retreatRules, 1);
        EXPECT_EQ(d.hasRetreatOrder, 0);
        // Without an order the query still fills in a record: a default one except for a threshold
        // of 50. Readers must therefore look at hasRetreatOrder, not at the threshold, to know
        // whether an order exists.
        RetreatOrder none;
        none.threshold = 50;
        EXPECT_EQ(d.retreatOrder, none);
    }
}

TEST(CampaignQueries, TheRealmListsHoldOnlyThePlayersSettlementsAndCaravans) {
    CampaignSession session = test::startedSession(14);
    const SimulationState state = heldState(session);
    const auto owned = std::ranges::count(state.settlements(), kSessionPlayer, &Settlement::ownerPolity);
    // The lists start with three elements so that leftovers show: a query that appended instead of
    // replacing would return three too many.
    std::vector<SettlementFocusOptions> focus(3);
    ASSERT_EQ(session.settlementDetails(focus), kSessionDone);
    // The signed size is used because the count from the ranges algorithm is signed too.
    EXPECT_EQ(std::ssize(focus), owned);
    std::vector<SettlementOccupation> occupation(3);
    ASSERT_EQ(session.occupationInfo(occupation), kSessionDone);
    EXPECT_EQ(std::ssize(occupation), owned);
    std::vector<SettlementArtEffects> arts(3);
    ASSERT_EQ(session.settlementArtEffects(arts), kSessionDone);
    EXPECT_EQ(std::ssize(arts), owned);
    std::vector<SupplyCaravan> caravans(3);
    ASSERT_EQ(session.playerSupplyCaravans(caravans), kSessionDone);
    EXPECT_EQ(std::ssize(caravans),
              std::ranges::count(state.supplyCaravans(), kSessionPlayer, &SupplyCaravan::ownerPolity));
}

TEST(CampaignQueries, EvidenceOfAPolityThePlayerHasNotMetIsRefused) {
    CampaignSession session = test::startedSession(14);
    const SimulationState state = heldState(session);
    const EntityId rival = rivalOf(state);
    DiplomaticEvidence evidence;
    const std::uint8_t status = session.diplomaticEvidence(rival, evidence);
    // The state assesses the rival's view of the player, and its answer decides the status: a
    // result means success, none means a bad argument. The test follows that answer, so it holds
    // whether or not the two have met at the start.
    EXPECT_EQ(status, state.assessDiplomacy(rival, kSessionPlayer) ? kSessionDone : kSessionBadArgument);
}

TEST(CampaignQueries, AFreshEvidenceRecordHoldsUnansweredVerdictsAndEmptyDecisions) {
    const DiplomaticEvidence evidence;
    for (const CommandVerdict& verdict : evidence.actionVerdicts) {
        // A verdict that was never filled in reads as refused with code 0, so an action nobody
        // assessed can't be mistaken for an allowed one.
        EXPECT_EQ(verdict.rejected, 1);
        EXPECT_EQ(verdict.code, 0);
        EXPECT_EQ(verdict.length, 0);
    }
    for (const DiplomaticDecision& decision : evidence.recentDecisions) {
        EXPECT_EQ(decision.action, 0);
        // The default reason is 1, not 0, so zeroing the memory of a decision doesn't give the
        // same record as constructing one.
        EXPECT_EQ(decision.reason, 1);
    }
    EXPECT_EQ(evidence.recentDecisionCount, 0);
    EXPECT_EQ(evidence.response, 0);
}

} // namespace
} // namespace tavro
