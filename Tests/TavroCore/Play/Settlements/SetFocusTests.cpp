/*
 * Checks the order that gives a settlement its focus, under several gameplay revisions. A table of
 * orders runs through one parameterized test, which builds a mid-game campaign, applies the row's
 * setup, asks for a verdict, issues the order and compares the two answers. Separate tests then
 * follow what an accepted order changes besides the focus byte: the fee and its ledger line,
 * expansion progress, the wealth streak and explorer movement. Setups edit the state directly, so
 * they have to run before the command. Accepted states are also encoded and read back, which
 * catches a change that would not survive saving.
 */
#include "Play/Settlements/SettlementOrderFixtures.h"
#include "Support/ScriptedGameChecks.h"

#include "Rules/Victory.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

namespace tavro::test {
namespace {

using Setup = std::function<void(SimulationState&)>;

// The order carries its focus as a plain byte, which lets the table ask for values that name no
// focus, such as 6 or 255. This converts the named ones.
constexpr auto F = [](SettlementFocus focus) { return static_cast<std::uint8_t>(focus); };

// One order, the state it meets and the expected outcome. A refused row gives the reason code and
// the exact message, while an accepted row leaves the message empty.
struct FocusOrder {
    const char* name;
    GameplayRevision revision;
    EntityId issuer;
    EntityId settlement;
    std::uint8_t focus;
    Setup setup;
    std::optional<std::uint32_t> reason; // empty: accepted
    std::string message;
    // How many FocusChangedEvents the campaign holds afterwards; 0 marks an order that is accepted
    // but changes nothing.
    std::size_t events = 1; // when accepted
};

// The list in the message follows the revision: rows at 8 expect three foci, rows at 12 and 22
// expect five. Craft, byte 4, is refused at 8 and accepted at 9.
const std::string kFiveFoci = " is invalid; choose Sustenance, Expansion, Wayfaring, Craft, or Learning";
const std::string kThreeFoci = " is invalid; choose Sustenance, Expansion, or Wayfaring";

const Setup kNothing = [](SimulationState&) {};
// Writes the focus without an order, so no fee or event comes before the one under test. Focus 0
// means unassigned, which makes the next choice free; a nonzero one makes a different choice a
// paid change from city specialization on.
Setup focusedWith(std::uint8_t focus, std::uint64_t gold) {
    return [focus, gold](SimulationState& s) {
        settlementNamed(s, kCapital).focus = focus;
        fund(s, kPlayer, gold);
    };
}
// The sequence is moved to its maximum after the inner setup has run, so an order that must write
// an event is refused with reason 9. The closure keeps its own copy of the setup, because the
// parameter is gone by the time a test calls it.
Setup withoutEventRoom(Setup setup) {
    return [setup](SimulationState& s) {
        setup(s);
        s.nextDomainEventSequence() = kMostSequence;
    };
}

// Some rows carry two faults to fix the order of the checks. AnotherPolitysTown also asks for
// focus 0 but gets 24, so ownership comes before the focus value. InvalidBeforeTheFee gets 23
// despite an empty treasury, and FeeBeforeEventRoom gets 54 rather than 9. SameFocusChangesNothing
// passes at revision 12 with neither gold nor event room, because nothing is written; at revision
// 5 the same order writes an event and so needs room for it.
const FocusOrder kOrders[] = {
    {"MatchEnded", 22, kPlayer, kCapital, 1, [](SimulationState& s) { s.matchOutcome() = kMatchPlayerWon; },
     33, "the skirmish has ended; start a new match to issue gameplay commands"},
    {"NoSuchSettlement", 22, kPlayer, 98, 1, kNothing, 22, "settlement 98 does not exist"},
    {"AnotherPolitysTown", 22, kPlayer, kRivalTown, 0, kNothing, 24, "settlement 4 is not ruled by polity 1"},
    {"Unassigned", 22, kPlayer, kCapital, 0, kNothing, 23, "settlement focus 0" + kFiveFoci},
    {"PastLearning", 22, kPlayer, kCapital, 6, kNothing, 23, "settlement focus 6" + kFiveFoci},
    {"CraftBeforeCitySpecialization", 8, kPlayer, kCapital, F(SettlementFocus::Craft), kNothing, 23,
     "settlement focus 4" + kThreeFoci},
    {"LastByteBeforeCitySpecialization", 8, kPlayer, kCapital, 255, kNothing, 23,
     "settlement focus 255" + kThreeFoci},
    {"CraftWithCitySpecialization", 9, kPlayer, kCapital, F(SettlementFocus::Craft), kNothing, std::nullopt,
     ""},
    {"InvalidBeforeTheFee", 12, kPlayer, kCapital, 9, focusedWith(1, 0), 23,
     "settlement focus 9" + kFiveFoci},
    {"FirstFocusIsFree", 12, kPlayer, kCapital, F(SettlementFocus::Sustenance), focusedWith(0, 0),
     std::nullopt, ""},
    {"ChangeWithFourGold", 12, kPlayer, kCapital, F(SettlementFocus::Expansion), focusedWith(1, 4), 54,
     "Changing an assigned city focus costs 5 gold; treasury has 4"},
    {"ChangeWithFiveGold", 12, kPlayer, kCapital, F(SettlementFocus::Expansion), focusedWith(1, 5),
     std::nullopt, ""},
    {"FeeBeforeEventRoom", 22, kPlayer, kCapital, F(SettlementFocus::Learning),
     withoutEventRoom(focusedWith(1, 0)), 54, "Changing an assigned city focus costs 5 gold; treasury has 0"},
    {"ChangeWithoutEventRoom", 22, kPlayer, kCapital, F(SettlementFocus::Learning),
     withoutEventRoom(focusedWith(1, 20)), 9, "domain event sequence is at its maximum and cannot advance"},
    {"SameFocusChangesNothing", 12, kPlayer, kCapital, F(SettlementFocus::Sustenance),
     withoutEventRoom(focusedWith(1, 0)), std::nullopt, "", 0},
    {"SameFocusBeforeCitySpecializationIsAnOrder", 5, kPlayer, kCapital, F(SettlementFocus::Sustenance),
     focusedWith(1, 0), std::nullopt, ""},
    {"SameFocusBeforeCitySpecializationNeedsEventRoom", 5, kPlayer, kCapital, F(SettlementFocus::Sustenance),
     withoutEventRoom(focusedWith(1, 0)), 9, "domain event sequence is at its maximum and cannot advance"},
    {"ChangeBeforeCitySpecializationIsFree", 5, kPlayer, kCapital, F(SettlementFocus::Wayfaring),
     focusedWith(1, 0), std::nullopt, ""},
};

class SetFocus : public ::testing::TestWithParam<FocusOrder> {};

TEST_P(SetFocus, ChecksInOrderAndSetsTheFocus) {
    const FocusOrder& c = GetParam();
    SimulationState state = midGameCampaign(c.revision);
    c.setup(state);
    const Command command{c.issuer, SetFocusPayload{c.settlement, c.focus}};
    // Asked before the order is applied, because an accepted order changes the state that a later
    // check would see.
    const std::optional<CommandRejection> verdict = state.validateCommand(command);
    const std::vector<std::uint8_t> before = state.writeCanonical();
    const CommandOutcome outcome = state.applyCommand(command);
    EXPECT_EQ(outcome.rejection, verdict);
    if (c.reason) {
        ASSERT_TRUE(outcome.rejection.has_value());
        EXPECT_EQ(outcome.rejection->reason, *c.reason);
        EXPECT_EQ(outcome.rejection->message, c.message);
        // A refusal must leave no trace, so the whole encoded state is compared and not just the
        // focus.
        EXPECT_EQ(state.writeCanonical(), before);
        return;
    }
    ASSERT_FALSE(outcome.rejection.has_value()) << outcome.rejection->message;
    EXPECT_EQ(settlementNamed(state, c.settlement).focus, c.focus);
    EXPECT_EQ(countEvents<FocusChangedEvent>(state), c.events);
    if (c.events == 0) {
        EXPECT_EQ(state.writeCanonical(), before);
    }
    expectDecodesToSameBytes(state);
}

// gtest builds the test names from these strings, so row names must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Orders, SetFocus, ::testing::ValuesIn(kOrders),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SetFocusFee, AChangedFocusPaysFiveGoldOnTheLedger) {
    SimulationState state = midGameCampaign(12);
    settlementNamed(state, kCapital).focus = F(SettlementFocus::Sustenance);
    ASSERT_EQ(state.treasuryBalance(kPlayer), 20u);
    // Also the expected ledger length for the free choices below, which relies on the fixture
    // starting with equally many lines at revisions 12 and 5.
    const std::size_t lines = state.treasuryLedger().size();
    ASSERT_FALSE(state.applyCommand(Command{kPlayer, SetFocusPayload{kCapital, F(SettlementFocus::Craft)}})
                     .rejection.has_value());
    EXPECT_EQ(state.treasuryBalance(kPlayer), 15u);
    const auto* changed = lastEventOf<FocusChangedEvent>(state);
    ASSERT_NE(changed, nullptr);
    // The sequence is copied from the event itself, so every field but that number is checked.
    // Going from Sustenance (1) to Craft (4) takes 5 gold and leaves 15 of the 20.
    EXPECT_EQ(*changed, (FocusChangedEvent{changed->sequence, kCapital, 4, 1, 4, 5, 15}));
    ASSERT_EQ(state.treasuryLedger().size(), lines + 1);
    // The ledger line repeats the event's sequence, which ties the payment to the focus change
    // that caused it.
    EXPECT_EQ(state.treasuryLedger().back(),
              (TreasuryLedgerLine{lines + 1, changed->sequence, kPlayer, 20,
                                  static_cast<std::uint8_t>(TreasuryLedgerKind::CityPriority), 5, 15,
                                  kCapital, 0, 0}));
    expectDecodesToSameBytes(state);

    // The first choice and the older rules cost nothing and write no line.
    for (const GameplayRevision revision : {12, 5}) {
        SimulationState free = midGameCampaign(revision);
        // At revision 12 the capital is still unassigned, so the choice is free as a first one. At
        // revision 5 it gets a focus first, so that a real change is shown to be free.
        if (revision == 5) {
            settlementNamed(free, kCapital).focus = F(SettlementFocus::Sustenance);
        }
        ASSERT_FALSE(
            free.applyCommand(Command{kPlayer, SetFocusPayload{kCapital, F(SettlementFocus::Expansion)}})
                .rejection.has_value());
        EXPECT_EQ(free.treasuryBalance(kPlayer), 20u);
        EXPECT_EQ(free.treasuryLedger().size(), lines);
        const auto* event = lastEventOf<FocusChangedEvent>(free);
        ASSERT_NE(event, nullptr);
        EXPECT_EQ(event->focusChangeDebit, 0u);
        // The balance is reported only under city specialization.
        EXPECT_EQ(event->treasuryBalanceAfter, revision == 12 ? 20u : 0u);
        expectDecodesToSameBytes(free);
    }
}

struct ExpansionReset {
    GameplayRevision revision;
    std::uint8_t from;
    std::uint8_t to;
    std::uint32_t progressAfter; // from 2
};

// What counts is the focus chosen, not whether it differs from the old one: progress stays at 2
// when the new focus is Expansion (2) and drops to 0 otherwise. That is why re-choosing Sustenance
// at revision 5 loses it.
TEST(SetFocusExpansion, OnlyExpansionKeepsItsProgress) {
    const ExpansionReset cases[] = {
        {22, 1, 2, 2},               // to Expansion: kept
        {22, 2, 1, 0},               // away from it: lost
        {22, 1, 3, 0}, {5, 1, 1, 0}, // re-chosen under the older rules: lost
        {5, 2, 2, 2},                // Expansion re-chosen: kept
    };
    for (const ExpansionReset& c : cases) {
        SimulationState state = midGameCampaign(c.revision);
        Settlement& town = settlementNamed(state, kRivalTown);
        town.focus = c.from;
        town.expansionProgress = 2;
        // Exactly the fee, so the changes at revision 22 are accepted with nothing to spare.
        fund(state, kRival, 5);
        ASSERT_FALSE(
            state.applyCommand(Command{kRival, SetFocusPayload{kRivalTown, c.to}}).rejection.has_value());
        EXPECT_EQ(settlementNamed(state, kRivalTown).expansionProgress, c.progressAfter)
            << int{c.revision} << " " << int{c.from} << " " << int{c.to};
        expectDecodesToSameBytes(state);
    }
}

struct StreakCase {
    std::uint64_t balance;
    std::uint8_t streakAfter;
};

TEST(SetFocusFee, PayingTheFeeBelowTheWealthBalanceEndsTheStreak) {
    // The balance after the fee decides. Starting at the victory balance leaves it 5 short and the
    // streak of 3 falls to 0; starting 5 above lands exactly on it, which still counts, so the
    // streak stays at 3.
    const StreakCase cases[] = {{kWealthVictoryBalance, 0}, {kWealthVictoryBalance + 5, 3}};
    for (const StreakCase& c : cases) {
        SimulationState state = midGameCampaign(22);
        state.turnCounter() = 40;
        state.matchRules().victorySet |= static_cast<std::uint8_t>(VictoryCondition::Wealth);
        fund(state, kPlayer, c.balance);
        state.wealthStreaks().front().wealthTurns = 3;
        settlementNamed(state, kCapital).focus = F(SettlementFocus::Sustenance);
        // Checked before the order as well, so a hand-made state that cannot be encoded is not
        // mistaken for a fault of the order.
        expectDecodesToSameBytes(state);
        ASSERT_FALSE(
            state.applyCommand(Command{kPlayer, SetFocusPayload{kCapital, F(SettlementFocus::Learning)}})
                .rejection.has_value());
        EXPECT_EQ(state.treasuryBalance(kPlayer), c.balance - 5);
        EXPECT_EQ(state.wealthStreaks().front().wealthTurns, c.streakAfter) << c.balance;
        expectDecodesToSameBytes(state);
    }
}

TEST(SetFocusWayfaring, LeavingWayfaringLowersExplorersToTheNewLimit) {
    SimulationState state = midGameCampaign(22);
    settlementNamed(state, kCapital).focus = F(SettlementFocus::Wayfaring);
    Explorer& explorer = state.explorers().front();
    ASSERT_EQ(explorer.ownerPolity, kPlayer);
    explorer.currentMovement = 5; // 4 + one Wayfaring town
    expectDecodesToSameBytes(state);

    // Re-choosing runs on a copy, which leaves the original with its 5 steps for the change to
    // Craft.
    SimulationState wayfaring = state;
    ASSERT_FALSE(
        wayfaring.applyCommand(Command{kPlayer, SetFocusPayload{kCapital, F(SettlementFocus::Wayfaring)}})
            .rejection.has_value());
    EXPECT_EQ(wayfaring.explorers().front().currentMovement, 5u) << "re-choosing changes nothing";

    ASSERT_FALSE(state.applyCommand(Command{kPlayer, SetFocusPayload{kCapital, F(SettlementFocus::Craft)}})
                     .rejection.has_value());
    // The limit falls from 5 to 4 within the order itself; no turn has ended in between.
    EXPECT_EQ(state.explorers().front().currentMovement, 4u);
    expectDecodesToSameBytes(state);
}

} // namespace
} // namespace tavro::test
