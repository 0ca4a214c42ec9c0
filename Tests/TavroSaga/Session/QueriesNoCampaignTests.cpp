/*
 * Checks what a session holder answers before any campaign exists. The first test asks one holder
 * for numbers, then structures, then texts, and compares each with a fixed value. The second asks
 * for routes, where the answer is false and the explanation is left in the status text. Together
 * they fix what callers may rely on when they query without checking for a campaign first.
 */
#include "TavroSaga/Session/TavroCampaignSession.h"

#include <gtest/gtest.h>

#include <string>

namespace tavro::saga {
namespace {

// Neither value refers to anything, as no campaign is running; they are non-zero so that the
// answers cannot come from a check for id 0 or the origin hex.
constexpr tavro::EntityId someId = 7;
constexpr tavro::HexCoord someHex{2, -1};

// One row type serves counts, ids, flags and enumerated values by widening them all to a signed
// 64-bit number. Flags become 0 or 1. The explicit casts in the table are for wide unsigned
// values, which a braced initialiser would otherwise reject as narrowing.
struct NumberAnswer {
    const char* accessor;
    std::int64_t actual;
    std::int64_t expected;
};

// Holds its own strings, so a row stays valid whatever the accessor returned.
struct TextAnswer {
    const char* accessor;
    std::string actual;
    std::string expected;
};

// Every accessor's fixed answer on a holder that runs no campaign.
TEST(QueriesNoCampaign, EveryAccessorAnswersItsFixedValue) {
    // The same holder answers all the questions in this test, so a query that changed its state
    // could disturb the later checks.
    FTavroCampaignSession holder;
    // The accessors run while this table is built, before any comparison. Most rows expect 0, but
    // difficulty 2, world kind 1 and unit domain 1 are non-zero defaults; returning a plain zero
    // for those would break the contract. PreviewAttack and PreviewCoordinatedAssault must answer
    // false here.
    const NumberAnswer numbers[] = {
        {"GetTurn", static_cast<std::int64_t>(holder.GetTurn()), 0},
        {"GetMapRadius", holder.GetMapRadius(), 0},
        {"GetDifficulty", holder.GetDifficulty(), 2},
        {"GetWorldKind", holder.GetWorldKind(), 1},
        {"GetTreasuryGold", static_cast<std::int64_t>(holder.GetTreasuryGold()), 0},
        {"GetCaravanIncomePerTurn", static_cast<std::int64_t>(holder.GetCaravanIncomePerTurn()), 0},
        {"GetMarketIncome", static_cast<std::int64_t>(holder.GetMarketIncome()), 0},
        {"GetLocalCommerceIncome", static_cast<std::int64_t>(holder.GetLocalCommerceIncome()), 0},
        {"GetIncomePerTurn", static_cast<std::int64_t>(holder.GetIncomePerTurn()), 0},
        {"GetTotalGoldEarned", static_cast<std::int64_t>(holder.GetTotalGoldEarned()), 0},
        {"GetTotalGoldSpent", static_cast<std::int64_t>(holder.GetTotalGoldSpent()), 0},
        {"GetPlayerCivilization polity", static_cast<std::int64_t>(holder.GetPlayerCivilization().Polity), 0},
        {"GetPlayerCivilization civilization", holder.GetPlayerCivilization().Civilization, 0},
        {"GetRivalCivilization polity", static_cast<std::int64_t>(holder.GetRivalCivilization().Polity), 0},
        {"GetRivalCivilization civilization", holder.GetRivalCivilization().Civilization, 0},
        {"GetCaravanOverview caravans",
         static_cast<std::int64_t>(holder.GetCaravanOverview().caravans.size()), 0},
        {"GetCityNames", static_cast<std::int64_t>(holder.GetCityNames().size()), 0},
        {"IsAtWar", holder.IsAtWar(), 0},
        {"CanOpenDiplomacy", holder.CanOpenDiplomacy(), 0},
        {"HasSettlerParty", holder.HasSettlerParty(), 0},
        {"IsSettlerParty", holder.IsSettlerParty(someId), 0},
        {"IsSupplyCaravan", holder.IsSupplyCaravan(someId), 0},
        {"GetFirstSettlerPartyId", static_cast<std::int64_t>(holder.GetFirstSettlerPartyId()), 0},
        {"GetSettlerPartyHex q", holder.GetSettlerPartyHex(someId).q, 0},
        {"GetSettlerPartyHex r", holder.GetSettlerPartyHex(someId).r, 0},
        {"GetLastFoundedSettlementId", static_cast<std::int64_t>(holder.GetLastFoundedSettlementId()), 0},
        {"GetUnitType", holder.GetUnitType(someId), 0},
        {"GetUnitAttackRange", holder.GetUnitAttackRange(someId), 0},
        {"IsWithinAttackRange", holder.IsWithinAttackRange(someId, 1), 0},
        {"GetUnitDomain", holder.GetUnitDomain(someId), 1},
        {"FindSettlementOccupation", holder.FindSettlementOccupation(someId).Found, 0},
        {"FindCityResearchBenefit", holder.FindCityResearchBenefit(someId, 5) != nullptr, 0},
        {"FindRetreatStatus", holder.FindRetreatStatus(someId).Found, 0},
        {"FindRestForecast", holder.FindRestForecast(someId).Found, 0},
        {"CanFoundSettlement", holder.CanFoundSettlement(someId), 0},
        {"CanProcureProject", holder.CanProcureProject(someId), 0},
        {"PreviewAttack", holder.PreviewAttack(someId, someHex), 0},
        {"FindTargetsInRange", static_cast<std::int64_t>(holder.FindTargetsInRange(someHex).size()), 0},
        {"PreviewCoordinatedAssault", holder.PreviewCoordinatedAssault(FTavroAssaultPlan{}), 0},
        {"GetAssaultPreview strikes", holder.GetAssaultPreview().strikeCount, 0},
        {"GetCorePreviewQuestionCount", static_cast<std::int64_t>(holder.GetCorePreviewQuestionCount()), 0},
        {"GetCurrentResearchCost", holder.GetCurrentResearchCost(), 0},
    };
    // EXPECT lets the loop go on after a mismatch, so one run reports every wrong accessor by
    // name.
    for (const NumberAnswer& answer : numbers) {
        EXPECT_EQ(answer.actual, answer.expected) << answer.accessor;
    }
    // The relation is compared as a whole with a value-initialised summary, so a stray value in a
    // field that its equality covers would show.
    EXPECT_EQ(holder.GetRivalRelation(), tavro::RelationSummary{});
    EXPECT_EQ(holder.GetDiplomaticEvidence().recentDecisionCount, 0);

    // Names fall back to a generic word, while the Describe functions return the reason the order
    // is impossible. The founding order differs from the others: it reports the missing settler
    // party, not the missing campaign.
    const TextAnswer texts[] = {
        {"GetCityName", holder.GetCityName(someId), "City"},
        {"GetUnitName", holder.GetUnitName(someId), "Unknown Unit"},
        {"GetAssaultPreviewMessage", holder.GetAssaultPreviewMessage(), ""},
        {"DescribeFoundSettlementOrder", holder.DescribeFoundSettlementOrder(someId),
         "You need a settler party to found a settlement."},
        {"DescribeMoveOrder", holder.DescribeMoveOrder(someId, someHex),
         "Start a campaign before moving units."},
        {"DescribeAttackOrder", holder.DescribeAttackOrder(someId, someHex),
         "Start a campaign before attacking."},
        {"DescribeFortifyOrder", holder.DescribeFortifyOrder(someId),
         "Start a campaign before fortifying units."},
        {"DescribeRestOrder", holder.DescribeRestOrder(someId),
         "Start a campaign before ordering units to rest."},
        {"DescribeSetProjectOrder", holder.DescribeSetProjectOrder(someId, 1),
         "Start a campaign before choosing a project."},
        {"DescribeProcurement", holder.DescribeProcurement(someId),
         "Start a campaign before procuring a project."},
    };
    for (const TextAnswer& answer : texts) {
        EXPECT_EQ(answer.actual, answer.expected) << answer.accessor;
    }
    // Asked last on purpose of order: it shows that none of the questions above, previews
    // included, has replaced the idle status. The route questions in the next test do replace it.
    EXPECT_EQ(holder.GetStatusText(), "No campaign is running.");
}

// Route questions without a campaign answer false and say in the status line what is missing.
TEST(QueriesNoCampaign, RouteQuestionsAskForACampaignFirst) {
    struct RouteQuestion {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing: someId and
        // someHex are constants at namespace scope. The holder is passed as non-const since asking
        // changes its status text.
        bool (*ask)(FTavroCampaignSession&);
        const char* status;
    };
    // Preview and estimate of the same kind of mover share one sentence. PreviewFirstPartyMove
    // takes no id, yet must give the explorer wording too, not a complaint about a missing party.
    const RouteQuestion questions[] = {
        {"PreviewExplorerMove",
         [](FTavroCampaignSession& h) { return h.PreviewExplorerMove(someId, someHex); },
         "Start a campaign before previewing explorer movement."},
        {"PreviewFirstPartyMove", [](FTavroCampaignSession& h) { return h.PreviewFirstPartyMove(someHex); },
         "Start a campaign before previewing explorer movement."},
        {"EstimateExplorerRoute",
         [](FTavroCampaignSession& h) { return h.EstimateExplorerRoute(someId, someHex); },
         "Start a campaign before previewing explorer movement."},
        {"EstimateUnitRoute", [](FTavroCampaignSession& h) { return h.EstimateUnitRoute(someId, someHex); },
         "Start a campaign before previewing unit movement."},
        {"PreviewUnitMove", [](FTavroCampaignSession& h) { return h.PreviewUnitMove(someId, someHex); },
         "Start a campaign before previewing unit movement."},
    };
    for (const RouteQuestion& question : questions) {
        // A new holder for each question is needed because several rows expect the same sentence;
        // with a shared one, a question that set no status could pass on the text left by the row
        // before.
        FTavroCampaignSession holder;
        EXPECT_FALSE(question.ask(holder)) << question.name;
        EXPECT_EQ(holder.GetStatusText(), question.status) << question.name;
    }
}

} // namespace
} // namespace tavro::saga
