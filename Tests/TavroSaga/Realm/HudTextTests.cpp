/*
 * Checks the plain functions that turn facts about the campaign into the texts, colours,
 * visibilities and arrows of the realm's interface. No widget is built: a test fills a small
 * struct of facts, passes it to the function and compares the exact result, down to separators and
 * thousands commas. Fields left at their defaults are part of the checks, since an empty struct
 * stands for a realm without a campaign. Several tests change one field of the same struct between
 * checks, so the order of their lines matters.
 */
#include "TavroSaga/Interface/TavroUiTheme.h"
#include "TavroSaga/Realm/TavroScreenTabTexts.h"
#include "TavroSaga/Realm/TavroSidePanelTexts.h"
#include "TavroSaga/Realm/TavroTopBarTexts.h"

#include <gtest/gtest.h>

#include <string>

namespace tavro::saga {
namespace {

using platform::Visibility;

TEST(HudTexts, TheStatusLineTakesTheLimitTheGoldAndTheOutcomeOverTheWar) {
    FTavroTopBarFacts War;
    War.bHasCampaign = true;
    War.Civilization = 2;
    War.Turn = 41;
    War.TurnLimit = 150;
    War.Gold = 12345;
    War.IncomePerTurn = 1234;
    War.LocalCommerce = 1200;
    War.Markets = 34;
    War.bAtWar = true;
    War.WarStatus = "AT WAR";
    // The copy keeps bAtWar and WarStatus set, so the last case proves that an outcome takes the
    // place of the war text and brings the colour back from Danger to Ink. A limit of 0 drops the
    // " / 150" part.
    FTavroTopBarFacts Won = War;
    Won.TurnLimit = 0;
    Won.Outcome = "VICTORY";
    struct Case {
        const char* Name;
        FTavroTopBarFacts Facts;
        const char* Expected;
        platform::UiColour Colour;
    };
    const Case Cases[] = {
        {"no campaign", FTavroTopBarFacts{}, "TAVRO SAGA", TavroUiTheme::Ink},
        {"at war, undecided", War, "Persia   ·   TURN 41 / 150   ·   12,345 GOLD  (+1,234)   ·   AT WAR",
         TavroUiTheme::Danger},
        {"decided", Won, "Persia   ·   TURN 41   ·   12,345 GOLD  (+1,234)   ·   VICTORY", TavroUiTheme::Ink},
    };
    for (const Case& C : Cases) {
        EXPECT_EQ(FormatTopBarStatus(C.Facts), C.Expected) << C.Name;
        EXPECT_EQ(TopBarStatusColour(C.Facts), C.Colour) << C.Name;
    }
    // The parts add up to the income in the heading: 1,200 local commerce + 0 caravan + 34 markets
    // = 1,234.
    EXPECT_EQ(FormatIncomeToolTip(War), "+1,234 per turn · Local commerce 1,200 · Caravan 0 · Markets 34\n"
                                        "Local commerce: 1 per city plus gold from its worked tiles.");
}

TEST(HudTexts, TheTurnAndMenuButtonsFollowTheResultTheReminderAndAFailedSave) {
    // The first field says that the match is over, the second holds the reminder. The result wins
    // over the reminder, and the reminder over the plain caption.
    EXPECT_EQ(TurnButtonCaption({}), "NEXT TURN  [Space]");
    EXPECT_EQ(TurnButtonCaption({false, "CHOOSE RESEARCH"}), "CHOOSE RESEARCH");
    EXPECT_EQ(TurnButtonCaption({true, "CHOOSE RESEARCH"}), "MATCH RESULT");
    EXPECT_EQ(TurnButtonToolTip({true, ""}), "The match is over. Show its result again.");
    EXPECT_EQ(TurnButtonToolTip({}), "Every city is producing and every unit has orders. End the turn.");
    EXPECT_EQ(GameMenuButtonToolTip({true, "The save folder could not be written."}),
              "Game menu  ·  Esc\nThe save folder could not be written.");
    // Without the failure flag the status text is left out, so "Autosaved" does not appear.
    EXPECT_EQ(GameMenuButtonToolTip({false, "Autosaved"}), "Game menu: settings, save and load  ·  Esc");
    EXPECT_EQ(GameMenuGlyphColour({true, ""}), TavroUiTheme::Crimson);
    EXPECT_EQ(GameMenuGlyphColour({}), TavroUiTheme::Cream);
}

TEST(HudTexts, TheTabsShowOnlyOverTheUncoveredMapAndSumUpTheRunningCampaign) {
    // Default facts have no controller and no running campaign, so each summary falls back to
    // fixed wording.
    const FTavroScreenTabFacts None;
    EXPECT_EQ(ResearchTabVisibility(None), Visibility::Collapsed);
    EXPECT_EQ(DiplomacyTabSummary(None), "The world beyond");
    EXPECT_EQ(TreasuryTabSummary(None), "The counting house");
    EXPECT_EQ(TreasuryGoldText(None), "0");
    EXPECT_EQ(ResearchStatusText(None), "");
    EXPECT_EQ(ResearchTabSummary(None), EraProgressText(None));
    EXPECT_FLOAT_EQ(ResearchProgressWidth(None), 0);

    FTavroScreenTabFacts Running;
    Running.bHasController = true;
    Running.bCampaignRunning = true;
    Running.bAtWar = true;
    Running.RivalCivilization = 2;
    Running.Gold = 12345;
    Running.IncomePerTurn = 1234;
    EXPECT_EQ(ResearchTabVisibility(Running), Visibility::Collapsed) << "a screen covers the map";
    // This flag alone makes the research tab appear; everything else was already set for the check
    // before it.
    Running.bMapUncovered = true;
    EXPECT_EQ(ResearchTabVisibility(Running), Visibility::Visible);
    EXPECT_EQ(DiplomacyTabVisibility(Running), Visibility::Collapsed) << "the rival is not met yet";
    EXPECT_EQ(TreasuryTabVisibility(Running), Visibility::Visible);
    // The summary is worked out even while its tab is collapsed, so text and visibility are tested
    // apart.
    EXPECT_EQ(DiplomacyTabSummary(Running), "Persia · AT WAR");
    EXPECT_EQ(DiplomacyTabIconColour(Running), TavroUiTheme::Crimson);
    EXPECT_EQ(TreasuryTabSummary(Running), "12,345 gold · +1,234 per turn");
    EXPECT_EQ(TreasuryGoldText(Running), "12,345");
    // War and gold stay set in the struct, which shows that the running flag masks them.
    Running.bCampaignRunning = false;
    EXPECT_EQ(DiplomacyTabIconColour(Running), TavroUiTheme::Bronze) << "no war without a running campaign";
    EXPECT_EQ(TreasuryGoldText(Running), "0");
}

TEST(HudTexts, TheEdgeArrowsPointTheWayTheirPanelWillMove) {
    // The first flag is the left panel's and the second the right one's. An open panel's arrow
    // points to its own edge, a closed one's points inward.
    EXPECT_EQ(LeftPanelToggleGlyph({true, false}), "◀");
    EXPECT_EQ(LeftPanelToggleGlyph({false, true}), "▶");
    EXPECT_EQ(RightPanelToggleGlyph({false, true}), "▶");
    EXPECT_EQ(RightPanelToggleGlyph({true, false}), "◀");
    EXPECT_EQ(InspectorPanelVisibility({false, true}), Visibility::Collapsed);
    EXPECT_EQ(ChroniclePanelVisibility({false, true}), Visibility::Visible);
    EXPECT_EQ(ReplayStatusLine(nullptr), "Replay unavailable.");
    EXPECT_EQ(WhyChronicleText(nullptr), "No events.");
}

} // namespace
} // namespace tavro::saga
