/*
 * Checks the free functions that edit and describe a campaign setup record. Setters take choices
 * counted from one and ignore those out of range, text functions turn the record into status
 * lines, and CanBeginCampaign decides whether play may start. Each test works on a record of its
 * own, so nothing carries over between them.
 */
#include "TavroSaga/Menus/TavroCampaignSetup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavro::saga::test {
namespace {

// Difficulty, world and rival count already have usable defaults. The missing civilization alone
// blocks the start, which is why the next test can begin after a single choice.
TEST(CampaignSetup, AFreshSetupSaysWhatIsMissingAndCannotBegin) {
    const FTavroCampaignSetup Setup;
    EXPECT_EQ(GetSelectedCivilizationText(Setup), "Select a civilization to lead.");
    EXPECT_EQ(GetDifficultyText(Setup), "Chill · Rivals never start wars; they will defend");
    EXPECT_EQ(GetWorldText(Setup), "Generated · A new landscape for this campaign.");
    EXPECT_EQ(GetRivalsText(Setup), "Selected: 1 rival civilization.");
    EXPECT_FALSE(CanBeginCampaign(Setup));
    EXPECT_EQ(Setup.Rules, (tavro::MatchRules{3, 150, 1, 1, 1, 22}));
}

TEST(CampaignSetup, ChoosingPersiaNamesGreeceAsTheRivalAndBegins) {
    FTavroCampaignSetup Setup;
    SetCivilizationChoice(Setup, 2);
    EXPECT_EQ(GetSelectedCivilizationText(Setup), "Selected: Persia  ·  Rival: Greece");
    EXPECT_TRUE(CanBeginCampaign(Setup));
    // The rival is the civilization not chosen, so choosing again swaps both names in the line.
    SetCivilizationChoice(Setup, 1);
    EXPECT_EQ(GetSelectedCivilizationText(Setup), "Selected: Greece  ·  Rival: Persia");
}

TEST(CampaignSetup, ChoicesOutsideTheirRangeAreIgnored) {
    FTavroCampaignSetup Setup;
    // A valid choice comes first, so that ignoring 3 can be told from clearing the field. The
    // other calls try the values just outside 1 to 4 for difficulty and 1 to 2 for world, and the
    // defaults 4 and 1 must survive.
    SetCivilizationChoice(Setup, 1);
    SetCivilizationChoice(Setup, 3);
    SetDifficultyChoice(Setup, 0);
    SetDifficultyChoice(Setup, 5);
    SetWorldChoice(Setup, 0);
    SetWorldChoice(Setup, 3);
    EXPECT_EQ(Setup.Civilization, 1);
    EXPECT_EQ(Setup.Difficulty, 4);
    EXPECT_EQ(Setup.World, 1);
}

TEST(CampaignSetup, StatusLinesFollowTheChoices) {
    // Plain function pointers are enough, since the lambdas in the table capture nothing.
    struct FCase {
        void (*Change)(FTavroCampaignSetup&);
        std::string (*Line)(const FTavroCampaignSetup&);
        const char* Expected;
    };
    // Some rows write the field directly. The setters ignore 0, so SetWorldChoice could not bring
    // back the unchosen world that the status line has to report.
    const std::vector<FCase> Cases{
        {[](FTavroCampaignSetup& S) { SetDifficultyChoice(S, 1); }, GetDifficultyText,
         "Easy · No rival wars before turn 80; needs 2:1 strength"},
        {[](FTavroCampaignSetup& S) { SetDifficultyChoice(S, 2); }, GetDifficultyText,
         "Standard · Normal rival strength"},
        {[](FTavroCampaignSetup& S) { SetDifficultyChoice(S, 3); }, GetDifficultyText,
         "Hard · Rival walls ×5/4, production ×3/2"},
        {[](FTavroCampaignSetup& S) { S.bDifficultyChosen = false; }, GetDifficultyText,
         "Select a difficulty for this campaign."},
        {[](FTavroCampaignSetup& S) { SetWorldChoice(S, 2); }, GetWorldText,
         "Eastern Mediterranean · Historical starts."},
        {[](FTavroCampaignSetup& S) { S.World = 0; }, GetWorldText, "Select a world map."},
        {[](FTavroCampaignSetup& S) { S.RivalCount = 2; }, GetRivalsText,
         "Select the number of rival civilizations."},
        {[](FTavroCampaignSetup& S) { S.Rules.victorySet = 0; }, GetRivalsText,
         "Choose at least one supported victory condition."},
        {[](FTavroCampaignSetup& S) { S.Rules.turnLimit = 0; }, GetRivalsText,
         "Score needs a turn limit. Choose 150, 250, or 400 turns."},
    };
    for (const FCase& Case : Cases) {
        FTavroCampaignSetup Setup;
        // With the civilization settled first, only the row's own change can stop the campaign
        // from beginning.
        SetCivilizationChoice(Setup, 1);
        Case.Change(Setup);
        EXPECT_EQ(Case.Line(Setup), Case.Expected);
        // Only a chosen difficulty and a valid world, rival count and rules begin.
        const bool bComplete = Setup.bDifficultyChosen && Setup.World != 0 && Setup.RivalCount == 1 &&
                               Setup.Rules.victorySet != 0 && Setup.Rules.turnLimit != 0;
        EXPECT_EQ(CanBeginCampaign(Setup), bComplete) << Case.Expected;
    }
}

TEST(CampaignSetup, AResetRestoresEverythingButThePromptsAnswer) {
    FTavroCampaignSetup Setup;
    Setup.bUnsavedChangesConfirmed = true;
    // These fields are moved away from a fresh setup so that the reset has something to undo. A
    // field added to the record needs a changed value here too, or the comparison below cannot
    // show that it is reset.
    Setup.Civilization = 2;
    Setup.Difficulty = 3;
    Setup.World = 2;
    Setup.Rules = {15, 400, 4, 1, 1, 22};
    Setup.bDifficultyChosen = false;
    Setup.RivalCount = 0;
    Setup.bEraOnePreset = false;
    ResetCampaignSetup(Setup);
    FTavroCampaignSetup Expected;
    Expected.bUnsavedChangesConfirmed = true;
    EXPECT_EQ(Setup, Expected);
}

} // namespace
} // namespace tavro::saga::test
