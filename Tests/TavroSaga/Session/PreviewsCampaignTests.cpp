/*
 * Asks a running campaign what an order would do before it is given, and checks the answers:
 * attack forecasts, routes, estimates and one-line order checks. Previews leave their result in
 * the campaign record, where the tests read it, while the Describe calls return their text
 * directly. Attack, assault and target questions are cached until the state changes, which a
 * counter of questions put to the core makes visible. A preview's return value and its Allowed
 * field are separate: a question can be answered with a refusal.
 */
#include "QueriesCampaignFixture.h"

#include <functional>
#include <string>
#include <vector>

namespace tavro::saga::test {
namespace {

// Searching backwards from position 0 can match only at the very start, so the rest of the text is
// not scanned.
bool StartsWith(const std::string& Text, const std::string& Prefix) {
    return Text.rfind(Prefix, 0) == 0;
}

// A question wrapped as a function, so that one loop can put three different calls through the
// same sequence of asks.
struct CachedQuestion {
    const char* Name;
    std::function<void(FoundedCampaign&)> Ask;
};

// Asking the same attack, assault or targets question again at the same state answers from the cache;
// after an accepted command the question goes to the core again.
TEST(PreviewsCampaign, ACachedQuestionReachesTheCoreOncePerState) {
    const CachedQuestion Questions[] = {
        {"PreviewAttack", [](FoundedCampaign& C) { C.Holder.PreviewAttack(C.Warband, EastOf(C.CityHex)); }},
        {"FindTargetsInRange", [](FoundedCampaign& C) { C.Holder.FindTargetsInRange(EastOf(C.CityHex)); }},
        {"PreviewCoordinatedAssault",
         [](FoundedCampaign& C) {
             C.Holder.PreviewCoordinatedAssault(
                 FTavroAssaultPlan{EastOf(C.CityHex), {C.Warband, 0, 0}, {0, 0}});
         }},
    };
    for (const CachedQuestion& Question : Questions) {
        // A fresh campaign for each question keeps the counter and the cache free of the previous
        // one, so the expected counts are 1 and 2 for all three.
        FoundedCampaign Campaign;
        FoundAndTrain(Campaign);
        ASSERT_NE(Campaign.Warband, 0u) << Campaign.Holder.GetStatusText();
        Question.Ask(Campaign);
        Question.Ask(Campaign);
        EXPECT_EQ(Campaign.Holder.GetCorePreviewQuestionCount(), 1u) << Question.Name;
        // An accepted command changes the state, so the same question must reach the core again;
        // an old answer could describe units that have since moved or fallen.
        ASSERT_TRUE(Campaign.Holder.Submit(tavro::EndTurnPayload{})) << Campaign.Holder.GetStatusText();
        Question.Ask(Campaign);
        EXPECT_EQ(Campaign.Holder.GetCorePreviewQuestionCount(), 2u) << Question.Name << " after a command";
    }
}

// The state stays the same here and only the target differs, so the cache has to compare the
// question itself. The record then holds the later target.
TEST(PreviewsCampaign, AnotherQuestionIsNotAnsweredFromTheCache) {
    FoundedCampaign Campaign;
    FoundAndTrain(Campaign);
    ASSERT_NE(Campaign.Warband, 0u);
    FTavroCampaignSession& Holder = Campaign.Holder;
    Holder.PreviewAttack(Campaign.Warband, EastOf(Campaign.CityHex));
    Holder.PreviewAttack(Campaign.Warband, EastOf(EastOf(Campaign.CityHex)));
    EXPECT_EQ(Holder.GetCorePreviewQuestionCount(), 2u);
    EXPECT_EQ(RecordOf(Holder).AttackPreviewTarget, EastOf(EastOf(Campaign.CityHex)));
}

TEST(PreviewsCampaign, ARefusedAttackCarriesTheSentenceOfItsCode) {
    FoundedCampaign Campaign;
    FoundAndTrain(Campaign);
    ASSERT_NE(Campaign.Warband, 0u);
    // The call returns true because the core answered, although the answer is a refusal. Allowed
    // is 0 and Text holds the reason, while attacker, kind and range are still filled in.
    ASSERT_TRUE(Campaign.Holder.PreviewAttack(Campaign.Warband, EastOf(Campaign.CityHex)));
    const FTavroAttackForecast& Forecast = RecordOf(Campaign.Holder).AttackPreview;
    EXPECT_EQ(Forecast.Allowed, 0);
    EXPECT_EQ(Forecast.Attacker, Campaign.Warband);
    EXPECT_EQ(Forecast.AttackerKind, 1);
    EXPECT_EQ(Forecast.MaximumRange, 1);
    EXPECT_EQ(Forecast.Text, "no hostile unit or settlement holds that tile");
    EXPECT_TRUE(Campaign.Holder.FindTargetsInRange(EastOf(Campaign.CityHex)).empty());
}

// A preview of a move to the party's own hex returns false, while an estimate of the same move
// returns true; both leave their reason in Message. Previews and estimates share
// ExplorerMovePreview, so each call replaces the result before it.
TEST(PreviewsCampaign, SettlerPartyRoutes) {
    FTavroCampaignSession Holder;
    ASSERT_TRUE(CreateStartupCampaign(Holder));
    const tavro::EntityId Party = Holder.GetFirstSettlerPartyId();
    const tavro::HexCoord Start = Holder.GetSettlerPartyHex(Party);

    EXPECT_FALSE(Holder.PreviewExplorerMove(Party, Start)) << "no step to take";
    EXPECT_EQ(RecordOf(Holder).ExplorerMovePreview.Message,
              "Route unavailable: the explorer is already at that destination.");

    ASSERT_TRUE(Holder.PreviewFirstPartyMove(EastOf(Start)));
    const FTavroMovePreview& Route = RecordOf(Holder).ExplorerMovePreview;
    EXPECT_EQ(Route.Mover, Party);
    // The route includes the starting hex, so one step gives two hexes but one step cost.
    ASSERT_EQ(Route.RouteHexes.size(), 2u);
    EXPECT_EQ(Route.RouteHexes.front(), Start);
    EXPECT_EQ(Route.RouteHexes.back(), EastOf(Start));
    EXPECT_EQ(Route.StepCosts.size(), 1u);
    EXPECT_EQ(Route.MovementAvailable, 4u);
    EXPECT_EQ(Route.SecondBudget, 4u);
    EXPECT_EQ(Route.Estimate, 0);
    EXPECT_TRUE(StartsWith(Route.Message, "Route: 1 steps · cost ")) << Route.Message;
    EXPECT_NE(Route.Message.find(" · budget 4 · "), std::string::npos) << Route.Message;

    EXPECT_TRUE(Holder.EstimateExplorerRoute(Party, EastOf(Start)));
    EXPECT_TRUE(
        StartsWith(RecordOf(Holder).ExplorerMovePreview.Message, "Estimated route: 1 steps · cost about "));
    EXPECT_EQ(RecordOf(Holder).ExplorerMovePreview.Estimate, 1);
    EXPECT_TRUE(Holder.EstimateExplorerRoute(Party, Start)) << "an estimate is answered even without a step";
    EXPECT_EQ(RecordOf(Holder).ExplorerMovePreview.Message,
              "Estimated route unavailable: the explorer is already at that destination.");
    EXPECT_EQ(Holder.GetStatusText(), "Greece campaign 909 ready — select a population to found.")
        << "previews leave the status line alone";
}

TEST(PreviewsCampaign, UnitRoutes) {
    FoundedCampaign Campaign;
    FoundAndTrain(Campaign);
    ASSERT_NE(Campaign.Warband, 0u);
    FTavroCampaignSession& Holder = Campaign.Holder;
    const tavro::HexCoord Step = EastOf(Campaign.CityHex);

    // Move refers to the record's own preview, which the later calls overwrite, so its values are
    // checked before the next question is asked.
    ASSERT_TRUE(Holder.PreviewUnitMove(Campaign.Warband, Step));
    const FTavroMovePreview& Move = RecordOf(Holder).UnitMovePreview;
    EXPECT_EQ(Move.Allowed, 1);
    EXPECT_EQ(Move.MovementAvailable, 4u);
    EXPECT_EQ(Move.SecondBudget, 4u) << "the core's budget of a unit";
    EXPECT_TRUE(StartsWith(Move.Message, "Move costs ")) << Move.Message;
    EXPECT_NE(Move.Message.find(" of 4 movement."), std::string::npos) << Move.Message;

    const tavro::HexCoord Unknown{-10, 5};
    // An order that cannot be carried out still counts as answered: the call returns true with
    // Allowed at 0, and the message is the same sentence DescribeMoveOrder gives.
    EXPECT_TRUE(Holder.PreviewUnitMove(Campaign.Warband, Unknown));
    EXPECT_EQ(RecordOf(Holder).UnitMovePreview.Allowed, 0);
    EXPECT_EQ(RecordOf(Holder).UnitMovePreview.Message, Holder.DescribeMoveOrder(Campaign.Warband, Unknown));
    EXPECT_NE(RecordOf(Holder).UnitMovePreview.Message, "Move the selected unit here.");

    EXPECT_TRUE(Holder.EstimateUnitRoute(Campaign.Warband, Step));
    EXPECT_TRUE(StartsWith(RecordOf(Holder).UnitMovePreview.Message, "Estimated move: 1 steps · cost about "))
        << "one step keeps the plural pattern";
}

// Expected is a std::string and not a literal, because the sentence for an attack on an empty tile
// is put together from the city's coordinates.
struct OrderCase {
    const char* Name;
    std::function<std::string(FoundedCampaign&)> Describe;
    std::string Expected;
};

TEST(PreviewsCampaign, OrderChecksAnswerOneLine) {
    FoundedCampaign Campaign;
    FoundAndTrain(Campaign);
    ASSERT_NE(Campaign.Warband, 0u);
    // Puts project 2 under way, so that asking for 2 is refused as already in work while 1 remains
    // open to choose.
    ASSERT_TRUE(Campaign.Holder.Submit(tavro::SetProjectPayload{Campaign.City, 2}));
    // The table is built after the founding because one expected sentence reads CityHex: for a
    // city at (4, -9) it would name the tile (5, -9).
    const OrderCase Cases[] = {
        {"move", [](FoundedCampaign& C) { return C.Holder.DescribeMoveOrder(C.Warband, EastOf(C.CityHex)); },
         "Move the selected unit here."},
        {"fortify", [](FoundedCampaign& C) { return C.Holder.DescribeFortifyOrder(C.Warband); },
         "Fortify: hold position with +25% defender strength until moving or attacking."},
        {"rest under supply rules", [](FoundedCampaign& C) { return C.Holder.DescribeRestOrder(C.Warband); },
         "Rest: +0 health and +0 ammunition next Upkeep at this location."},
        {"attack on an empty tile",
         [](FoundedCampaign& C) { return C.Holder.DescribeAttackOrder(C.Warband, EastOf(C.CityHex)); },
         "no hostile unit or settlement holds (" + std::to_string(Campaign.CityHex.q + 1) + ", " +
             std::to_string(Campaign.CityHex.r) + ")"},
        {"the project under way names the city",
         [](FoundedCampaign& C) { return C.Holder.DescribeSetProjectOrder(C.City, 2); },
         "Athens is already working on that project"},
        {"an unknown city", [](FoundedCampaign& C) { return C.Holder.DescribeSetProjectOrder(99, 1); },
         "City does not exist"},
        {"a project that is open",
         [](FoundedCampaign& C) { return C.Holder.DescribeSetProjectOrder(C.City, 1); },
         "Set this as the settlement's project."},
        {"procurement before its arts",
         [](FoundedCampaign& C) { return C.Holder.DescribeProcurement(C.City); },
         "procurement requires Coinage or Glyph Tallies and Salt Roads"},
        {"procurement of no city", [](FoundedCampaign& C) { return C.Holder.DescribeProcurement(0); },
         "The authoritative session could not price this project."},
        {"founding with a unit",
         [](FoundedCampaign& C) { return C.Holder.DescribeFoundSettlementOrder(C.Warband); },
         "You need a settler party to found a settlement."},
    };
    for (const OrderCase& Case : Cases) {
        EXPECT_EQ(Case.Describe(Campaign), Case.Expected) << Case.Name;
    }
    EXPECT_FALSE(Campaign.Holder.CanProcureProject(Campaign.City));
    EXPECT_EQ(Campaign.Holder.GetStatusText(), "The authoritative session could not price this project.")
        << "a failure leaves its sentence in the status line";
}

// The check takes the id of a settler party. Both 0 and an id that belongs to no party give false.
TEST(PreviewsCampaign, FoundingChecks) {
    FTavroCampaignSession Holder;
    ASSERT_TRUE(CreateStartupCampaign(Holder));
    const tavro::EntityId Party = Holder.GetFirstSettlerPartyId();
    EXPECT_TRUE(Holder.CanFoundSettlement(Party));
    EXPECT_EQ(Holder.DescribeFoundSettlementOrder(Party),
              "Found a settlement where this settler party stands.");
    EXPECT_FALSE(Holder.CanFoundSettlement(0));
    EXPECT_FALSE(Holder.CanFoundSettlement(Party + 1000));
}

} // namespace
} // namespace tavro::saga::test

namespace tavro::saga::test {
namespace {

// Persia's Warband 9 stands beside the capital once the war has begun; the player's Warband can strike it.
TEST(PreviewsCampaign, AnAllowedAttackShowsItsForecastAndListsItsAttacker) {
    FTavroCampaignSession Holder;
    ASSERT_TRUE(CreateStartupCampaign(Holder));
    FoundCapitalAndTrainWarbands(Holder);
    // Two turns past the declaration is turn 66, when the rival's unit has reached the hex next to
    // the capital. On an earlier turn there may be nothing to attack at that place.
    EndTurnsUntil(Holder, kRivalDeclaresOnTurn + 2);
    // One step from the capital at (4, -9): q goes down by one and r up by one, which is a
    // neighbouring hex and so within the Warband's range of 1.
    const tavro::HexCoord Rival{3, -8};
    // The figures fit together: 100 less 30 dealt leaves the target 70, and 100 less 18 taken
    // leaves the attacker 82.
    const std::string Forecast =
        "ATTACK UNIT · RANGE 1-1\nDEAL 30  |  TAKE 18\nUNIT 100→70  |  ATTACKER 100→82"
        "\nRIGHT-CLICK OR X";

    ASSERT_TRUE(Holder.PreviewAttack(kFirstWarband, Rival)) << Holder.GetStatusText();
    const FTavroAttackForecast& Attack = RecordOf(Holder).AttackPreview;
    EXPECT_EQ(Attack.Allowed, 1);
    EXPECT_EQ(Attack.TargetUnit, 9u);
    EXPECT_EQ(Attack.CanCapture, 1);
    EXPECT_EQ(Attack.GarrisonRules, 1);
    EXPECT_EQ(Attack.Text, Forecast);
    EXPECT_EQ(Holder.FindTargetsInRange(Rival), std::vector<tavro::EntityId>{kFirstWarband});
    // For an allowed attack the order check returns the whole forecast, not a short sentence, so
    // both texts must change together.
    EXPECT_EQ(Holder.DescribeAttackOrder(kFirstWarband, Rival), Forecast);
}

} // namespace
} // namespace tavro::saga::test
