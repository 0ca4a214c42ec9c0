/*
 * Asks a session what an order would do and holds the answer against what the order does when it
 * is carried out. Two layers of result are kept apart: the returned status says whether the
 * question could be asked, and the record says whether the rules accept the order. A missing
 * campaign or a bad procurement id is answered by the status with the record untouched, while a
 * missing unit or an unreachable hex gives kSessionDone with the refusal in the record. The
 * comparisons work on a local copy of the held state taken before the order is committed.
 */
#include "SessionFixtures.h"

#include "Session/CampaignSessionState.h"
#include "Session/InterfaceCodes.h"
#include "State/EntityLookups.h"
#include "State/SimulationState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>

namespace tavro {
namespace {

using test::commit;
using test::kSessionPlayer;

using test::heldState;

// Tests that give orders to units start here, because they look up a unit owned by kSessionPlayer
// and need one to exist.
CampaignSession sessionWithFormations() {
    return test::sessionStartingInEra(2);
}

TEST(OrderPreview, RouteStatusesBecomeTheCodesOfTheMatchingMoveRejections) {
    struct Case {
        std::uint8_t status;
        std::uint8_t code;
    };
    // Statuses 1 to 7 map to the status plus 13, so 3 becomes 16, but 8 jumps to 69 and a plain
    // offset would not do. Status 0 and the values past the table, 9 and 255, give 0.
    for (const Case c : {Case{0, 0}, Case{1, 14}, Case{2, 15}, Case{3, 16}, Case{4, 17}, Case{5, 18},
                         Case{6, 19}, Case{7, 20}, Case{8, 69}, Case{9, 0}, Case{255, 0}}) {
        EXPECT_EQ(interfaceCodeOfRouteStatus(c.status), c.code) << int(c.status);
    }
}

TEST(OrderPreview, ReasonsOutsideTheRejectionTableGiveCodeZero) {
    struct Case {
        std::uint32_t reason;
        std::uint8_t code;
    };
    // A listed reason maps to itself plus one, which keeps code 0 free for reasons without an
    // entry, since reason 0 is a real one. Reason 70 gives 71 and is the last listed; 71 gives 0
    // rather than 72. The largest 32-bit value checks that an unlisted reason is not cut down to a
    // byte that looks valid.
    for (const Case c : {Case{0, 1}, Case{21, 22}, Case{70, 71}, Case{71, 0}, Case{255, 0}, Case{~0u, 0}}) {
        EXPECT_EQ(interfaceCodeOfReason(c.reason), c.code) << c.reason;
        // A verdict built from a rejection has to agree with the direct lookup, also for a reason
        // without an entry.
        EXPECT_EQ(CommandVerdict::refused(CommandRejection{c.reason, "x"}).code, c.code) << c.reason;
    }
}

TEST(OrderPreview, EveryPreviewAnswersThreeWithoutACampaignAndLeavesItsRecord) {
    const CampaignSession empty;
    CommandVerdict verdict;
    // Each record is given a recognisable value before the call, because a default record could
    // not show whether the call had reset it.
    verdict.value = 7;
    EXPECT_EQ(empty.validateOrder(test::endTurn(), verdict), kSessionNoCampaign);
    EXPECT_EQ(verdict.value, 7u);
    AttackPreview attack{.attacker = 5};
    EXPECT_EQ(empty.previewAttack(1, 0, attack), kSessionNoCampaign);
    EXPECT_EQ(attack, (AttackPreview{.attacker = 5}));
    // Wrapping the four calls in one signature lets the same checks run over the moves and the
    // estimates of both explorers and units.
    const std::function<std::uint8_t(RoutePreview&)> routes[] = {
        [&](RoutePreview& out) { return empty.previewExplorerMove(1, 0, out); },
        [&](RoutePreview& out) { return empty.estimateExplorerRoute(1, 0, out); },
        [&](RoutePreview& out) { return empty.estimateUnitMove(1, 0, out); },
        [&](RoutePreview& out) { return empty.previewUnitMove(1, 0, out); },
    };
    for (const auto& route : routes) {
        RoutePreview untouched;
        untouched.mover = 9;
        RoutePreview out = untouched;
        EXPECT_EQ(route(out), kSessionNoCampaign);
        EXPECT_EQ(out, untouched);
    }
    CoordinatedAssaultPreview assault;
    assault.strikeCount = 4;
    EXPECT_EQ(empty.previewCoordinatedAssault(CoordinatedAttack{}, assault), kSessionNoCampaign);
    EXPECT_EQ(assault.strikeCount, 4);
    ProcurementPreview procurement;
    procurement.settlement = 4;
    EXPECT_EQ(empty.previewProcurement(1, 2, procurement), kSessionNoCampaign);
    EXPECT_EQ(procurement.settlement, 4u);
}

TEST(OrderPreview, ProcurementRefusesMissingOrUnknownIdsBeforeAnything) {
    CampaignSession session = test::startedSession(14);
    const SimulationState state = heldState(session);
    ASSERT_FALSE(state.settlements().empty());
    const EntityId town = state.settlements().front().id;
    const EntityId owner = state.settlements().front().ownerPolity;
    struct Case {
        EntityId polity;
        EntityId settlement;
    };
    // Each row breaks at least one id: zero stands for a missing one and 999 for one that does not
    // exist. The last row passes a real id of the wrong kind, a settlement where a polity belongs,
    // so it is not enough that the number is in use somewhere.
    for (const Case c :
         {Case{0, town}, Case{owner, 0}, Case{0, 0}, Case{999, town}, Case{owner, 999}, Case{town, town}}) {
        ProcurementPreview out;
        out.settlement = 77;
        EXPECT_EQ(session.previewProcurement(c.polity, c.settlement, out), kSessionBadArgument)
            << c.polity << " " << c.settlement;
        // The marker 77 survives, so the refusal comes before the record is filled in.
        EXPECT_EQ(out.settlement, 77u);
    }
}

TEST(OrderPreview, AProcurementPreviewAnswersAsTheOrderThenDoes) {
    CampaignSession session = test::startedSession(14);
    // The town reference points into this local copy, so it can still be used after the commit
    // below changes the session.
    const SimulationState state = heldState(session);
    const Settlement& town = state.settlements().front();
    ProcurementPreview preview;
    ASSERT_EQ(session.previewProcurement(town.ownerPolity, town.id, preview), kSessionDone);
    EXPECT_EQ(preview.settlement, town.id);
    EXPECT_EQ(preview.cost, state.procurementCost(town.ownerPolity, town.id));
    const CommandVerdict done = commit(session, Command{town.ownerPolity, ProcureProjectPayload{town.id}});
    // The preview is compared with the outcome of the order and not with a fixed answer, so the
    // test holds whether the rules accept the project or refuse it.
    EXPECT_EQ(preview.verdict.rejected, done.rejected);
    EXPECT_EQ(preview.verdict.code, done.code);
    EXPECT_EQ(preview.verdict.text(), done.text());
    // A preview carries no result value, even if the order itself would return one, so the value
    // is checked against zero and not against the submitted verdict.
    EXPECT_EQ(preview.verdict.value, 0u);
}

TEST(OrderPreview, ValidatingAnOrderChangesNothingAndMatchesItsSubmission) {
    CampaignSession session = sessionWithFormations();
    std::uint64_t before = 0;
    session.stateHash(before);
    const SimulationState state = heldState(session);
    const Unit& warband = *std::ranges::find(state.units(), kSessionPlayer, &Unit::ownerPolity);
    // The list mixes orders with real ids and ones with an unknown unit, an unknown polity and a
    // war against oneself, so both verdicts are compared across several kinds of refusal.
    const Command orders[] = {
        test::endTurn(),
        Command{kSessionPlayer, RestPayload{warband.id}},
        Command{kSessionPlayer, RestPayload{999}},
        Command{999, EndTurnPayload{}},
        Command{kSessionPlayer, DeclareWarPayload{kSessionPlayer}},
    };
    for (const Command& order : orders) {
        CommandVerdict verdict;
        // The status is kSessionDone for refused orders too; whether the rules agree is read from
        // the verdict.
        ASSERT_EQ(session.validateOrder(order, verdict), kSessionDone);
        std::uint64_t after = 0;
        session.stateHash(after);
        EXPECT_EQ(after, before);
        CampaignSession successor;
        CommandVerdict submitted;
        // The result goes into a separate successor, so the session stays at its starting state
        // for the next order. The hash check in the following round would also catch a submission
        // that altered it.
        ASSERT_EQ(session.submitCommand(order, successor, submitted), kSessionDone);
        EXPECT_EQ(verdict.rejected, submitted.rejected) << int(order.kind());
        EXPECT_EQ(verdict.code, submitted.code);
        EXPECT_EQ(verdict.text(), submitted.text());
        EXPECT_EQ(verdict.value, 0u);
    }
}

TEST(OrderPreview, AnAttackByAMissingUnitIsRefusedWithTheRulesReason) {
    CampaignSession session = sessionWithFormations();
    const std::uint64_t target = HexCoord{1, 0}.packed();
    AttackPreview preview;
    ASSERT_EQ(session.previewAttack(999, target, preview), kSessionDone);
    // The expected code comes from validating the same attack as a command, so the preview is tied
    // to the rules' own reason and not to a number copied into the test.
    CommandVerdict verdict;
    ASSERT_EQ(session.validateOrder(Command{kSessionPlayer, AttackPayload{999, HexCoord{1, 0}}}, verdict),
              kSessionDone);
    // Stops here if the order was accepted, since the code would then give the comparison below
    // nothing to prove.
    ASSERT_EQ(verdict.rejected, 1);
    // Comparing whole records also requires the fields not named here to keep their defaults, so a
    // refused attack shows no leftover forecast.
    EXPECT_EQ(preview,
              (AttackPreview{.rejected = 1, .code = verdict.code, .attacker = 999, .targetHex = target}));
}

TEST(OrderPreview, MissingMoversAreRefusedWithCodeFourteenAndUnitsAlwaysShowABudgetOfFour) {
    CampaignSession session = test::startedSession(14);
    const std::uint64_t somewhere = HexCoord{0, 1}.packed();
    RoutePreview explorer;
    ASSERT_EQ(session.previewExplorerMove(999, somewhere, explorer), kSessionDone);
    EXPECT_EQ(explorer.rejected, 1);
    EXPECT_EQ(explorer.code, 14);
    EXPECT_EQ(explorer.mover, 999u);
    EXPECT_EQ(explorer.destination, somewhere);
    // An explorer's budget comes from the explorer itself, so a missing one has none. The unit
    // previews below report 4 even when no such unit exists.
    EXPECT_EQ(explorer.movementBudget, 0u);
    for (const bool estimate : {false, true}) {
        RoutePreview unit;
        ASSERT_EQ(estimate ? session.estimateUnitMove(999, somewhere, unit)
                           : session.previewUnitMove(999, somewhere, unit),
                  kSessionDone);
        EXPECT_EQ(unit.rejected, 1);
        EXPECT_EQ(unit.code, 14);
        EXPECT_EQ(unit.movementBudget, 4u);
        // The flag tells which question was asked, and it is set on a refusal as well.
        EXPECT_EQ(unit.estimate, estimate ? 1 : 0);
    }
}

// The first neighbour of the mover's hex that the preview accepts.
template <typename Preview> std::optional<RoutePreview> firstAcceptedStep(HexCoord from, Preview preview) {
    // A refused neighbour is normal and still returns kSessionDone, so the choice rests on the
    // record's rejected flag. Each try gets a new record, which keeps a refusal from leaking into
    // the next one. If all neighbours are refused the result is empty, and the callers assert on
    // that.
    for (const HexCoord next : hexNeighbours(from)) {
        RoutePreview out;
        EXPECT_EQ(preview(next.packed(), out), kSessionDone);
        if (out.rejected == 0) {
            return out;
        }
    }
    return std::nullopt;
}

TEST(OrderPreview, AnExplorerMovePreviewIsTheMoveTheCommandMakes) {
    CampaignSession session = test::startedSession(14);
    const SimulationState state = heldState(session);
    const Explorer& party = state.explorers().front();
    const std::optional<RoutePreview> preview =
        firstAcceptedStep(party.location, [&](std::uint64_t to, RoutePreview& out) {
            return session.previewExplorerMove(party.id, to, out);
        });
    ASSERT_TRUE(preview.has_value());
    EXPECT_EQ(preview->code, 0);
    EXPECT_EQ(preview->start, party.location.packed());
    // The budget is what the party has left this turn, not a fixed allowance as for units.
    EXPECT_EQ(preview->movementBudget, party.currentMovement);
    EXPECT_EQ(preview->estimate, 0);
    ASSERT_FALSE(preview->path.empty());
    EXPECT_EQ(preview->path.back().destination.packed(), preview->destination);
    RoutePreview estimate;
    ASSERT_EQ(session.estimateExplorerRoute(party.id, preview->destination, estimate), kSessionDone);
    EXPECT_EQ(estimate.estimate, 1);
    // For a single step within reach, the estimate and the move preview must agree on the path,
    // though they differ in the estimate flag.
    EXPECT_EQ(estimate.path, preview->path);

    // Previews carry hexes in packed form while commands take coordinates, so the accepted
    // destination is unpacked before it is ordered.
    const HexCoord destination = HexCoord::unpack(preview->destination);
    ASSERT_EQ(commit(session, Command{kSessionPlayer, MoveExplorerPayload{party.id, destination}}).rejected,
              0);
    const SimulationState after = heldState(session);
    // The party is looked up again by id, because the earlier reference still shows it as it stood
    // before the move.
    const Explorer* moved = findExplorer(after.explorers(), party.id);
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(moved->location, destination);
    EXPECT_EQ(moved->currentMovement, preview->movementLeft);
    // Cost and remainder must add up to the movement the party began with: a party with 4 that
    // keeps 3 has a route cost of 1.
    EXPECT_EQ(preview->routeCost, party.currentMovement - preview->movementLeft);
}

TEST(OrderPreview, AUnitMovePreviewIsTheMoveTheCommandMakes) {
    CampaignSession session = sessionWithFormations();
    const SimulationState state = heldState(session);
    const auto owned = std::ranges::find(state.units(), kSessionPlayer, &Unit::ownerPolity);
    ASSERT_NE(owned, state.units().end());
    const Unit& warband = *owned;
    const std::optional<RoutePreview> preview =
        firstAcceptedStep(warband.location, [&](std::uint64_t to, RoutePreview& out) {
            return session.previewUnitMove(warband.id, to, out);
        });
    ASSERT_TRUE(preview.has_value());
    EXPECT_EQ(preview->movementBudget, 4u);
    EXPECT_EQ(preview->start, warband.location.packed());
    const HexCoord destination = HexCoord::unpack(preview->destination);
    ASSERT_EQ(commit(session, Command{kSessionPlayer, MoveUnitPayload{warband.id, destination}}).rejected, 0);
    const SimulationState after = heldState(session);
    const Unit* moved = findUnit(after.units(), warband.id);
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(moved->location, destination);
    // The remainder promised before the order must be what the unit has after it, which ties the
    // fixed budget of 4 to the movement the command really spends.
    EXPECT_EQ(moved->currentMovement, preview->movementLeft);
}

} // namespace
} // namespace tavro

namespace tavro {
namespace {

TEST(OrderPreview, DestinationsAtTheCoordinateLimitsAreRefusedInTheRecord) {
    CampaignSession session = sessionWithFormations();
    const SimulationState state = heldState(session);
    const EntityId party = state.explorers().front().id;
    const EntityId warband = std::ranges::find(state.units(), kSessionPlayer, &Unit::ownerPolity)->id;
    constexpr std::int32_t kLow = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t kHigh = std::numeric_limits<std::int32_t>::max();
    // At these extremes, stepping to a neighbour or taking the difference to the mover's hex may
    // not fit in 32 bits. Mixed signs are included because the two axes can then go wrong in
    // opposite directions.
    for (const HexCoord far : {HexCoord{kHigh, kHigh}, HexCoord{kLow, kLow}, HexCoord{kHigh, kLow}}) {
        const std::uint64_t packed = far.packed();
        const std::function<std::uint8_t(RoutePreview&)> routes[] = {
            [&](RoutePreview& out) { return session.previewExplorerMove(party, packed, out); },
            [&](RoutePreview& out) { return session.estimateExplorerRoute(party, packed, out); },
            [&](RoutePreview& out) { return session.estimateUnitMove(warband, packed, out); },
            [&](RoutePreview& out) { return session.previewUnitMove(warband, packed, out); },
        };
        for (const auto& route : routes) {
            RoutePreview out;
            ASSERT_EQ(route(out), kSessionDone);
            EXPECT_EQ(out.rejected, 1);
            // Which reason applies is left open; the refusal has to carry some code that can be
            // shown.
            EXPECT_NE(out.code, 0);
            // The destination comes back exactly as it was passed, so the caller can match the
            // answer to its question even for such a hex.
            EXPECT_EQ(out.destination, packed);
        }
        AttackPreview attack;
        ASSERT_EQ(session.previewAttack(warband, packed, attack), kSessionDone);
        EXPECT_EQ(attack.rejected, 1);
        EXPECT_EQ(attack.targetHex, packed);
        CoordinatedAssaultPreview assault;
        // One real unit is named and the other slots are zero, so the far target is tried with a
        // participant that exists.
        ASSERT_EQ(session.previewCoordinatedAssault(CoordinatedAttack{far, {warband, 0, 0}, {0, 0}}, assault),
                  kSessionDone);
        EXPECT_EQ(assault.rejected, 1);
    }
}

} // namespace
} // namespace tavro
