/*
 * Checks the rules behind the city decisions without building a widget: which production choices
 * get through for a revision, final era and mask of mastered arts, and how priorities, refusals
 * and verdict buffers become captions and tooltips. The offer tests mostly go through Offered,
 * which filters kProductionChoices with IsProductionChoiceOffered and compares labels as a set, so
 * the order of the table does not matter. The priority tests start from Option, which fills in
 * every gain, and then change only the fields they are about. The tests share no mutable state.
 */
#include "TavroSaga/Realm/TavroCityDecisionTexts.h"

#include "Rules/Arts.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace tavro::saga {
namespace {

// Sets bits 0 to kLastArt - 1, one for each art number from 1 up; a last art of 3 would give
// binary 111. The shift needs the 64-bit one and a kLastArt below 64.
constexpr std::uint64_t kEveryArt = (std::uint64_t{1} << tavro::kLastArt) - 1;

// Art n sits in bit n - 1, so {1, 3} gives binary 101. Art numbers must start at 1, since 0 would
// shift by a negative count; an empty list gives 0, nothing mastered.
std::uint64_t Mastered(std::initializer_list<std::uint8_t> Arts) {
    std::uint64_t Mask = 0;
    for (const std::uint8_t Art : Arts) {
        Mask |= std::uint64_t{1} << (Art - 1);
    }
    return Mask;
}

// The labels serve as keys, so two offered choices with one label would count once. Comparing the
// set's size with the table's size therefore also needs every label to be distinct.
std::set<std::string> Offered(std::uint8_t Revision, std::uint8_t FinalEra, std::uint64_t Arts) {
    tavro::MatchRules Rules;
    Rules.gameplayRevision = Revision;
    Rules.finalEra = FinalEra;
    std::set<std::string> Captions;
    for (const FTavroProductionChoice& Choice : kProductionChoices) {
        if (IsProductionChoiceOffered(Choice.Project, Rules, Arts)) {
            Captions.insert(std::string(Choice.Label));
        }
    }
    return Captions;
}

TEST(CityDecisionTexts, AnEraOneCampaignHidesWhatLiesBeyondItsEra) {
    const std::set<std::string> Always{"Warband", "Farm", "Storehouse", "Great monument"};
    EXPECT_EQ(Offered(22, 1, 0), Always) << "nothing mastered";
    // The full mask also holds arts of later eras, yet only four captions join the basic ones: the
    // final era of 1 holds the rest back, not a missing art.
    std::set<std::string> EraOne = Always;
    EraOne.insert({"Slingers", "Javelin Hunters", "Archer", "Supply Caravan"});
    EXPECT_EQ(Offered(22, 1, kEveryArt), EraOne) << "every art of any era mastered";
    std::set<std::string> WithSlingers = Always;
    WithSlingers.insert("Slingers");
    EXPECT_EQ(Offered(22, 1, Mastered({tavro::kFlintknappingArt})), WithSlingers);
}

// Where a project arrives with a revision, both sides of the step are asked: the caravan is absent
// at 18 and present at 19, the catapult absent at 7 and present at 8.
TEST(CityDecisionTexts, TheRevisionDecidesWhichProjectsExist) {
    EXPECT_EQ(Offered(18, 3, kEveryArt).count("Supply Caravan"), 0u);
    EXPECT_EQ(Offered(19, 3, kEveryArt).count("Supply Caravan"), 1u);
    const std::set<std::string> Five = Offered(5, 3, kEveryArt);
    for (const char* Missing :
         {"Spearline", "Swordband", "Javelin Hunters", "Slingers", "Composite Bowmen", "Catapult"}) {
        EXPECT_EQ(Five.count(Missing), 0u) << Missing;
    }
    EXPECT_EQ(Five.count("War galley"), 1u) << "before the final era limits a galley is always built";
    EXPECT_EQ(Offered(7, 3, kEveryArt).count("Catapult"), 0u);
    EXPECT_EQ(Offered(8, 3, kEveryArt).count("Catapult"), 1u);
    // With the final era at 3 and every art mastered, revision 22 must offer the whole table, so a
    // row gated any further breaks this line.
    EXPECT_EQ(Offered(22, 3, kEveryArt).size(), kProductionChoices.size());
    EXPECT_TRUE(Offered(23, 3, kEveryArt).empty()) << "a revision this build does not know offers nothing";
    tavro::MatchRules Rules;
    Rules.gameplayRevision = 22;
    // The table's project ids run from 1 to 15; the ids just outside must be refused even with
    // every art mastered.
    EXPECT_FALSE(IsProductionChoiceOffered(0, Rules, kEveryArt));
    EXPECT_FALSE(IsProductionChoiceOffered(16, Rules, kEveryArt));
}

// Each gain has a different number, so an effect line built from the wrong field shows the wrong
// figure. The switch cost keeps its default, which the tooltip text reads as free.
tavro::FocusOption Option(std::uint8_t Focus) {
    tavro::FocusOption Each;
    Each.focus = Focus;
    Each.foodPerTurn = 3;
    Each.productionPerTurn = 2;
    Each.researchPerTurn = 4;
    Each.explorerMovement = 1;
    Each.expansionPeople = 200;
    Each.expansionTurns = 6;
    Each.verdict.rejected = 0;
    return Each;
}

TEST(CityDecisionTexts, TheActivePriorityShowsNoCost) {
    struct Case {
        std::uint8_t Focus;
        std::uint8_t Active;
        std::uint64_t Cost;
        const char* Effect;
    };
    // The first row has a cost of 30 but is active, so no cost part may follow its effect. Among
    // the inactive rows a cost of 0 reads "Free" and any other cost is given in gold.
    const Case Cases[] = {
        {1, 1, 30, "+3 food / turn"},
        {2, 0, 0, "200 people / 6 turns · Free"},
        {3, 0, 25, "+1 explorer movement · 25 gold"},
        {4, 0, 0, "+2 production / turn · Free"},
        {5, 0, 40, "+4 research / turn · 40 gold"},
    };
    for (const Case& Each : Cases) {
        tavro::FocusOption Choice = Option(Each.Focus);
        Choice.current = Each.Active;
        Choice.switchCost = Each.Cost;
        EXPECT_EQ(FormatPriorityEffect(Choice), Each.Effect);
        EXPECT_EQ(FormatPriorityToolTip(Choice),
                  std::string(Each.Effect) + "\nThe production queue stays unchanged.");
    }
}

TEST(CityDecisionTexts, TheToolTipGivesTheRefusalAndTheAbandonedExpansion) {
    tavro::FocusOption Choice = Option(1);
    Choice.expansionProgressAbandoned = 3;
    Choice.verdict.rejected = 1;
    const std::string Why = "Not enough gold to change the priority.";
    // Only the characters are copied, with no terminator; the length set next is what tells the
    // reader where the message ends.
    std::memcpy(Choice.verdict.message.data(), Why.data(), Why.size());
    Choice.verdict.length = static_cast<std::uint16_t>(Why.size());
    EXPECT_EQ(FormatPriorityToolTip(Choice), "+3 food / turn · Free\n" + Why +
                                                 "\nChanging abandons 3 turn(s) of expansion progress.\nThe "
                                                 "production queue stays unchanged.");
}

TEST(CityDecisionTexts, AVerdictIsReadByItsLengthWithinItsBuffer) {
    tavro::CommandVerdict Verdict;
    // Eight bytes are the seven letters of "Too far" and the written NUL, and the length of 8
    // counts that NUL as part of the message.
    std::memcpy(Verdict.message.data(), "Too far\0", 8);
    Verdict.length = 8;
    EXPECT_EQ(VerdictMessageText(Verdict), "Too far") << "a trailing NUL is dropped";
    Verdict.length = 3;
    EXPECT_EQ(VerdictMessageText(Verdict), "Too");
    Verdict.message.fill('a');
    Verdict.length = 60000;
    EXPECT_EQ(VerdictMessageText(Verdict), std::string(tavro::CommandVerdict::kMessageBytes, 'a'))
        << "a stored length past the buffer reads the buffer only";
    // 0xC3 opens a two-byte UTF-8 sequence, and a length of 1 cuts it off before its second byte.
    // The expected bytes EF BF BD are the replacement character U+FFFD.
    Verdict.message[0] = static_cast<char>(0xC3);
    Verdict.length = 1;
    EXPECT_EQ(VerdictMessageText(Verdict), "\xEF\xBF\xBD") << "invalid UTF-8 is replaced";
}

TEST(CityDecisionTexts, TheStatusNamesThePriorityAndItsCarryover) {
    // The carryover comes from the option, not from the focus number: a null option gives the note
    // on the original rules as the last line, while an option with a reserve of 7 gives
    // "Carryover: 7 production".
    EXPECT_EQ(FormatPriorityStatus(1, nullptr),
              "Current priority: Sustenance\nStays active until you change it.\n"
              "Original rules · new campaigns add more priorities.");
    tavro::FocusOption Craft = Option(4);
    Craft.productionReserve = 7;
    EXPECT_EQ(FormatPriorityStatus(4, &Craft),
              "Current priority: Craft\nStays active until you change it.\nCarryover: 7 production");
}

TEST(CityDecisionTexts, EveryChoiceHasItsOwnProject) {
    // A project listed twice would make the set smaller than the table. The set is sorted, so its
    // first and last elements are the lowest and highest project ids.
    std::set<std::uint8_t> Projects;
    for (const FTavroProductionChoice& Choice : kProductionChoices) {
        Projects.insert(Choice.Project);
    }
    EXPECT_EQ(Projects.size(), kProductionChoices.size());
    // Each caption names the one key that queues its project on the screen.
    EXPECT_EQ(ProductionChoiceCaption(kProductionChoices[0]), "Warband  [W]");
    EXPECT_EQ(ProductionChoiceCaption(kProductionChoices.back()), "Great monument  [O]");
    EXPECT_EQ(PriorityCaption(kCityPriorityRows[4]), "Learning  [5]");
    EXPECT_EQ(*Projects.begin(), 1);
    EXPECT_EQ(*Projects.rbegin(), 15);
}

} // namespace
} // namespace tavro::saga
