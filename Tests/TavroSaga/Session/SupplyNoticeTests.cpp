/*
 * Checks the texts a player reads when supply goes wrong. Two helpers build caravans and camps,
 * and the tests feed them to the code under test by three routes: a comparison of two caravan
 * overviews, a single warfare detail, and a turn's totals. The comparison works on changes, so a
 * case is a before and an after state plus the settlements still owned. Titles are checked in a
 * table, while bodies are compared word for word in separate tests. No state is shared between the
 * tests.
 */
#include "TavroSaga/Session/TavroSupplyNotices.h"

#include <gtest/gtest.h>

namespace tavro::saga {
namespace {

constexpr tavro::EntityId kPlayer = 1;
constexpr tavro::EntityId kSource = 40;

// A source of 0 builds a caravan without a route: its destination stays the default hex too. The
// cases use this as the after state of a caravan that survives but has lost its camp or its
// source.
tavro::SupplyCaravanStatus Caravan(tavro::EntityId Id, tavro::EntityId Source,
                                   tavro::SupplyCaravanCondition Condition) {
    tavro::SupplyCaravanStatus Status;
    Status.caravan.caravan = Id;
    Status.caravan.ownerPolity = kPlayer;
    Status.caravan.sourceSettlement = Source;
    Status.caravan.destination = Source != 0 ? tavro::HexCoord{3, -2} : tavro::HexCoord{};
    Status.condition = static_cast<std::uint8_t>(Condition);
    return Status;
}

// The camp sits on (3, -2), the same hex as a routed caravan's destination, so the before and
// after camps of a case are the same camp with a different stock.
tavro::SupplyCamp Camp(std::uint16_t Stock) {
    return {kPlayer, tavro::HexCoord{3, -2}, Stock};
}

std::vector<std::string> Titles(const std::vector<FTavroSupplyNotice>& Notices) {
    std::vector<std::string> Out;
    for (const FTavroSupplyNotice& Notice : Notices) {
        Out.push_back(Notice.Title);
    }
    return Out;
}

using Condition = tavro::SupplyCaravanCondition;

// The owned set decides between two losses that look alike in the overviews. When caravan 7 goes
// from source 40 to source 0, the title is FORWARD CAMP LOST if 40 is still owned and SUPPLY
// SOURCE LOST if it is not.
TEST(SupplyNotices, LossesBetweenTwoOverviewsInTheirOrder) {
    struct Case {
        const char* Name;
        tavro::CaravanOverview Before;
        tavro::CaravanOverview After;
        std::unordered_set<tavro::EntityId> Owned;
        std::vector<std::string> Expected;
    };
    // Notices mark a change, not a state. A camp going from 4 to 3, or from 5 to 3, crosses into
    // low reserves and is reported; one going from 3 to 2 was low already, and one first seen at 1
    // has no earlier stock to fall from. In the same way a route that was paused before stays
    // silent.
    const std::vector<Case> Cases = {
        {"nothing changed",
         {{Caravan(7, kSource, Condition::Delivering)}, {Camp(10)}, {}},
         {{Caravan(7, kSource, Condition::Delivering)}, {Camp(10)}, {}},
         {kSource},
         {}},
        {"caravan gone",
         {{Caravan(7, kSource, Condition::Delivering)}, {}, {}},
         {},
         {kSource},
         {"SUPPLY CARAVAN LOST"}},
        {"camp gone, source still owned",
         {{Caravan(7, kSource, Condition::Delivering)}, {}, {}},
         {{Caravan(7, 0, Condition::Idle)}, {}, {}},
         {kSource},
         {"FORWARD CAMP LOST"}},
        {"camp gone with its source",
         {{Caravan(7, kSource, Condition::Delivering)}, {}, {}},
         {{Caravan(7, 0, Condition::Idle)}, {}, {}},
         {},
         {"SUPPLY SOURCE LOST"}},
        {"paused for gold",
         {{Caravan(7, kSource, Condition::Delivering)}, {}, {}},
         {{Caravan(7, kSource, Condition::NeedsGold)}, {}, {}},
         {kSource},
         {"SUPPLY ROUTE PAUSED"}},
        {"paused with no road",
         {{Caravan(7, kSource, Condition::Loading)}, {}, {}},
         {{Caravan(7, kSource, Condition::NoRoad)}, {}, {}},
         {kSource},
         {"SUPPLY ROUTE PAUSED"}},
        {"still paused",
         {{Caravan(7, kSource, Condition::NoRoad)}, {}, {}},
         {{Caravan(7, kSource, Condition::NoRoad)}, {}, {}},
         {kSource},
         {}},
        {"still short of gold",
         {{Caravan(7, kSource, Condition::NeedsGold)}, {}, {}},
         {{Caravan(7, kSource, Condition::NeedsGold)}, {}, {}},
         {kSource},
         {}},
        {"camp falls low", {{}, {Camp(4)}, {}}, {{}, {Camp(3)}, {}}, {kSource}, {"LOW FORWARD RESERVES"}},
        {"camp falls from 5 to 3",
         {{}, {Camp(5)}, {}},
         {{}, {Camp(3)}, {}},
         {kSource},
         {"LOW FORWARD RESERVES"}},
        {"camp stays low", {{}, {Camp(3)}, {}}, {{}, {Camp(2)}, {}}, {kSource}, {}},
        {"a new camp starts low", {{}, {}, {}}, {{}, {Camp(1)}, {}}, {kSource}, {}},
        {"caravan notices before camp notices",
         {{Caravan(7, kSource, Condition::Delivering), Caravan(8, kSource, Condition::Delivering)},
          {Camp(9)},
          {}},
         {{Caravan(8, 0, Condition::Idle)}, {Camp(2)}, {}},
         {kSource},
         {"SUPPLY CARAVAN LOST", "FORWARD CAMP LOST", "LOW FORWARD RESERVES"}},
    };
    for (const Case& Each : Cases) {
        // Whole vectors are compared, so an extra notice, a missing one or a different order fails
        // the case. The last case relies on this: caravan 7 is gone, caravan 8 lost its route and
        // the camp fell from 9 to 2, in that order.
        EXPECT_EQ(Titles(BuildSupplyLossNotices(Each.Before, Each.After, Each.Owned)), Each.Expected)
            << Each.Name;
    }
}

TEST(SupplyNotices, BodiesNameThePauseAndTheCamp) {
    const auto NoGold =
        BuildSupplyLossNotices({{Caravan(7, kSource, Condition::Delivering)}, {}, {}},
                               {{Caravan(7, kSource, Condition::NeedsGold)}, {}, {}}, {kSource});
    ASSERT_EQ(NoGold.size(), 1u);
    EXPECT_EQ(NoGold[0].Body, "The source has no gold to load provisions. Existing reserves still work; the "
                              "caravan retries next turn.");
    // The stock falls from 5 to 2, past the low mark, and the body quotes the new stock. The owned
    // set is empty here, which does not hold back a camp notice.
    const auto Low = BuildSupplyLossNotices({{}, {Camp(5)}, {}}, {{}, {Camp(2)}, {}}, {});
    ASSERT_EQ(Low.size(), 1u);
    EXPECT_EQ(Low[0].Body, "Camp (3, -2) has 2 provisions left. Only delivered stock protects formations; "
                           "check its caravan route.");
}

TEST(SupplyNotices, EventLinesByKind) {
    tavro::WarfareDetail Detail;
    Detail.subject = 12;
    // The detail carries its hex packed into one value, so the expected (-4, 6) also proves that
    // negative coordinates survive the packing.
    Detail.location = tavro::HexCoord{-4, 6}.packed();
    Detail.healthLost = 9;
    Detail.upkeeps = 3;
    // Health lost and upkeeps are both filled in for the whole table, yet 9 appears only in the
    // line of kind 0 and 3 only in that of kind 1. Kind 3 has no text and must give an empty line.
    const std::pair<std::uint8_t, std::string> Cases[] = {
        {0, "Turn 41 · 12 at (-4, 6): formation lost 9 health to isolation."},
        {1, "Turn 41 · 12 at (-4, 6): city occupation began; 3 garrisoned upkeeps remain."},
        {2, "Turn 41 · 12 at (-4, 6): city occupation recovery completed; normal output was restored."},
        {3, ""},
    };
    for (const auto& [Kind, Expected] : Cases) {
        Detail.kind = Kind;
        EXPECT_EQ(FormatSupplyEventLine(Detail, 41), Expected) << int(Kind);
    }
}

TEST(SupplyNotices, FeedSummariesWithCountsAndOmittedDetails) {
    tavro::WarfareFeedback Feedback;
    Feedback.turn = 8;
    // A turn number alone is no news: with the counters still at their defaults the feed is empty.
    EXPECT_TRUE(BuildSupplyLossFeed(Feedback).empty());

    Feedback.isolationLosses = 1;
    Feedback.isolationHealthLost = 6;
    Feedback.recoveriesCompleted = 2;
    // The sentence on omitted details is added to the first notice only. The second body, checked
    // below, ends without it.
    Feedback.detailsOmitted = 5;
    const auto Notices = BuildSupplyLossFeed(Feedback);
    ASSERT_EQ(Titles(Notices), (std::vector<std::string>{"SUPPLY LOSSES", "CITIES INTEGRATED"}));
    EXPECT_EQ(Notices[0].Body,
              "Turn 8: 1 formation lost 6 health to isolation. Restore a route to a friendly city "
              "(coastal for ships). Isolated Rest cannot heal or reload. 5 additional event details "
              "omitted; totals include all events.");
    EXPECT_EQ(Notices[1].Body,
              "Turn 8: 2 cities completed occupation recovery. Normal production, commerce and "
              "research were restored.");

    // With two losses the noun turns plural, and the health figure stays the total of 6, not 6 for
    // each formation.
    Feedback.isolationLosses = 2;
    Feedback.detailsOmitted = 0;
    EXPECT_TRUE(BuildSupplyLossFeed(Feedback)[0].Body.starts_with("Turn 8: 2 formations lost 6 health"));

    // One completed recovery gives the title CITY INTEGRATED, where two gave CITIES INTEGRATED
    // above. The occupation notice comes before the recovery notice.
    tavro::WarfareFeedback Occupied;
    Occupied.turn = 3;
    Occupied.occupationsBegun = 1;
    Occupied.recoveriesCompleted = 1;
    const auto Single = BuildSupplyLossFeed(Occupied);
    ASSERT_EQ(Titles(Single), (std::vector<std::string>{"UNDER OCCUPATION", "CITY INTEGRATED"}));
    EXPECT_EQ(Single[0].Body,
              "Turn 3: 1 city entered occupation. Keep a ground garrison in each city for recovery; "
              "production is halved and local research and commerce pause during occupation.");
}

} // namespace
} // namespace tavro::saga
