/*
 * Checks the play HUD piece by piece: the top bar, the menu button, the notice strip, the turn
 * button, the side panels, the map layer bar, the Atlas button and the hover hint. Many checks
 * read plain facts from the controller or the session and pass them to functions that give back a
 * text, a colour or a visibility. Others paint the shell in a host and send pointer events at
 * places taken from the painted layout, so a paint has to come before the lookup. The yield
 * display mode, the texture loader and the unattended flag outlive a single test and are put back.
 */
#include "Support/InterfaceTestSupport.h"
#include "Support/ShellCampaignFixture.h"

#include "TavroSaga/Controller/TavroPlayerController.h"
#include "TavroSaga/Interface/TavroInterfaceTextures.h"
#include "TavroSaga/Interface/TavroUiTheme.h"
#include "TavroSaga/Map/TavroYieldDisplayLook.h"
#include "TavroSaga/Realm/TavroNoticeStyle.h"
#include "TavroSaga/Session/TavroMatchRuleChecks.h"
#include "TavroSaga/Shell/TavroGameShell.h"
#include "TavroSaga/Shell/TavroMapLayerGuide.h"
#include "TavroSaga/Shell/TavroShellHudFacts.h"

#include "Platform/Base/ProcessFlags.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace tavro::saga {
namespace {

using platform::Visibility;
using testing::PaintFixture;
using testing::PointerAt;

// A controller whose first pending reminder a test chooses, and which counts the turns it is asked to end.
class FHudController : public ATavroPlayerController {
public:
    // Gives the same reminder whatever the argument is. An untouched Reminder stands for nothing
    // pending, which lets the turn button end the turn.
    FTavroTurnReminder FindPendingReminder(bool) const override { return Reminder; }
    // Counts the request without playing a turn, so the campaign under test stays as the test set
    // it.
    void OnEndTurn() override { ++EndTurnCount; }
    FTavroTurnReminder Reminder;
    int EndTurnCount = 0;
};

class GameShellHudTest : public ::testing::Test {
protected:
    GameShellHudTest() {
        SetInterfaceTextureLoader(
            [](std::string_view) { return std::shared_ptr<const platform::UiImage>(); });
        testing::CreateDefaultCampaign(*Controller.GetCampaignSession());
        Shell = testing::MakeHostedShell(Controller, false);
    }
    ~GameShellHudTest() override {
        // The yield mode belongs to the theme and not to this fixture. Mode 0 is the full display,
        // the one the yield tests expect to start from.
        TavroUiTheme::SaveYieldDisplayMode(0, false);
        SetInterfaceTextureLoader({});
    }

    // Notices titled "Notice 1" to "Notice N", each with its number as id.
    void PostNotices(int Count) {
        testing::EditCampaign(Controller, [Count](FTavroCampaignState& State) {
            // Clearing first makes the count exact, whatever notices the campaign already held.
            State.Notices.clear();
            for (int Index = 1; Index <= Count; ++Index) {
                State.Notices.push_back({Index, "Notice " + std::to_string(Index), "Body.", 0});
            }
        });
    }
    // Gathers the painted texts in drawing order. A paragraph that wraps gives one entry for each
    // of its lines.
    static std::vector<std::string> TextsOf(const platform::DrawList& List) {
        std::vector<std::string> Out;
        for (const platform::TextShape& Text : testing::shapesOf<platform::TextShape>(List)) {
            Out.push_back(Text.text);
        }
        return Out;
    }
    // Reads the facts anew on each call, so a check after EditCampaign sees the edited state.
    FTavroTopBarFacts TopBar() const { return ReadTopBarFacts(Controller.GetCampaignSession()); }
    // Looks for an entry equal to the whole text, so part of a longer line does not count.
    static bool Shows(const std::vector<std::string>& Texts, const std::string& Text) {
        return std::find(Texts.begin(), Texts.end(), Text) != Texts.end();
    }

    testing::UserFolderFixture Folders;
    FHudController Controller;
    std::shared_ptr<STavroGameShell> Shell;
};

TEST_F(GameShellHudTest, TheStatusLineNamesTheTurnTheTreasuryAndTheWarOrTheOutcome) {
    const tavro::EntityId Player = Controller.GetCampaignSession()->GetPlayerCivilization().Polity;
    const tavro::EntityId Rival = Controller.GetCampaignSession()->GetRivalCivilization().Polity;
    // A TurnLimit of 0 leaves out the part after the slash, and a Winner of 0 means that the match
    // is undecided. The last two rows are still at war to show that the outcome takes the place of
    // the war, in the text and in the colour.
    struct Case {
        const char* Name;
        std::uint32_t TurnLimit;
        bool bAtWar;
        tavro::EntityId Winner;
        const char* Expected;
        platform::UiColour Colour;
    };
    const Case Cases[] = {
        {"unlimited, at peace", 0, false, 0, "Greece   ·   TURN 0   ·   0 GOLD  (+0)   ·   AT PEACE",
         TavroUiTheme::Ink},
        {"a limit, at war", 150, true, 0, "Greece   ·   TURN 0 / 150   ·   0 GOLD  (+0)   ·   AT WAR",
         TavroUiTheme::Danger},
        {"won while at war", 150, true, Player, "Greece   ·   TURN 0 / 150   ·   0 GOLD  (+0)   ·   VICTORY",
         TavroUiTheme::Ink},
        {"lost while at war", 0, true, Rival, "Greece   ·   TURN 0   ·   0 GOLD  (+0)   ·   DEFEAT",
         TavroUiTheme::Ink},
    };
    for (const Case& C : Cases) {
        testing::EditCampaign(Controller, [&C](FTavroCampaignState& State) {
            // Each row sets every field the status line depends on, so a winner or a war from the
            // row before cannot linger.
            State.Match.rules.turnLimit = C.TurnLimit;
            State.AtWar = C.bAtWar ? 1 : 0;
            State.Match.winningCondition = C.Winner != 0 ? 1 : 0;
            State.Match.winner = C.Winner;
            State.Presentation.turn = 0;
            State.Treasury = {};
        });
        EXPECT_EQ(FormatTopBarStatus(TopBar()), C.Expected) << C.Name;
        EXPECT_EQ(TopBarStatusColour(TopBar()), C.Colour) << C.Name;
    }

    // Without a session the facts still give a usable title, colour and tooltip.
    EXPECT_EQ(FormatTopBarStatus(ReadTopBarFacts(nullptr)), "TAVRO SAGA");
    EXPECT_EQ(TopBarStatusColour(ReadTopBarFacts(nullptr)), TavroUiTheme::Ink);
    EXPECT_EQ(FormatIncomeToolTip(ReadTopBarFacts(nullptr)),
              "+0 per turn · Local commerce 0 · Caravan 0 · Markets 0\n"
              "Local commerce: 1 per city plus gold from its worked tiles.");
}

TEST_F(GameShellHudTest, TheIncomeToolTipNamesEachPartUnderItsOwnLabel) {
    testing::EditCampaign(Controller, [](FTavroCampaignState& State) {
        // The balance is no part of the income: 3 + 5 + 7 gives the +15, while the 40 shows only
        // as the gold in hand.
        State.Treasury.balance = 40;
        State.Treasury.localCommerceIncome = 3;
        State.Treasury.tradeActive = 5;
        State.Treasury.marketIncome = 7;
    });
    EXPECT_EQ(FormatIncomeToolTip(TopBar()), "+15 per turn · Local commerce 3 · Caravan 5 · Markets 7\n"
                                             "Local commerce: 1 per city plus gold from its worked tiles.");
    EXPECT_NE(FormatTopBarStatus(TopBar()).find("40 GOLD  (+15)"), std::string::npos);
}

TEST_F(GameShellHudTest, TheTopBarTheIncomeToolTipAndTheTreasuryTabGroupTheirGoldAlike) {
    testing::EditCampaign(Controller, [](FTavroCampaignState& State) {
        // The balance and the income both pass a thousand, 1,200 + 0 + 34 = 1,234, so a place that
        // forgot the comma would show up.
        State.Treasury.balance = 12345;
        State.Treasury.localCommerceIncome = 1200;
        State.Treasury.tradeActive = 0;
        State.Treasury.marketIncome = 34;
    });
    EXPECT_NE(FormatTopBarStatus(TopBar()).find("   ·   12,345 GOLD  (+1,234)   ·   "), std::string::npos)
        << FormatTopBarStatus(TopBar());
    EXPECT_EQ(FormatIncomeToolTip(TopBar()),
              "+1,234 per turn · Local commerce 1,200 · Caravan 0 · Markets 34\n"
              "Local commerce: 1 per city plus gold from its worked tiles.");
    EXPECT_EQ(TreasuryTabSummary(ReadScreenTabFacts(*Shell)), "12,345 gold · +1,234 per turn");
    EXPECT_EQ(TreasuryGoldText(ReadScreenTabFacts(*Shell)), "12,345");
}

TEST_F(GameShellHudTest, AFailedSaveTurnsTheMenuGlyphCrimsonUntilTheNextSaveSucceeds) {
    EXPECT_EQ(GameMenuGlyphColour(ReadGameMenuButtonFacts(&Controller)), TavroUiTheme::Cream);
    EXPECT_EQ(GameMenuButtonToolTip(ReadGameMenuButtonFacts(&Controller)),
              "Game menu: settings, save and load  ·  Esc");

    // The flag decides the colour and lets the status text into the tooltip. After the successful
    // save below there is a status text too, but the tooltip leaves it out.
    Controller.bSaveFailed = true;
    Controller.StatusText = "The save folder could not be written.";
    EXPECT_EQ(GameMenuGlyphColour(ReadGameMenuButtonFacts(&Controller)), TavroUiTheme::Crimson);
    EXPECT_EQ(GameMenuButtonToolTip(ReadGameMenuButtonFacts(&Controller)),
              "Game menu  ·  Esc\nThe save folder could not be written.");
    // The three bars follow the flag at paint time.
    PaintFixture Fixture(Shell, {1280, 720});
    const auto Boxes = testing::shapesOf<platform::BoxShape>(Fixture.paint());
    EXPECT_EQ(std::count_if(Boxes.begin(), Boxes.end(),
                            [](const platform::BoxShape& Bar) {
                                // The colour on screen is the brush's tint times the shape's own
                                // colour, so the product is compared. The size of 22 by 3 picks
                                // out the glyph's bars among the other boxes.
                                return Bar.brush.tint * Bar.colour == TavroUiTheme::Crimson &&
                                       Bar.rect.width == 22 && Bar.rect.height == 3;
                            }),
              3);

    Controller.bSaveFailed = false;
    Controller.StatusText = "Autosaved turn 1 · previous autosave retained";
    EXPECT_EQ(GameMenuGlyphColour(ReadGameMenuButtonFacts(&Controller)), TavroUiTheme::Cream);
    EXPECT_EQ(GameMenuButtonToolTip(ReadGameMenuButtonFacts(&Controller)),
              "Game menu: settings, save and load  ·  Esc");

    // Under a modal screen the button keeps its room but does not show.
    EXPECT_EQ(Shell->GetGameMenuButtonVisibility(), Visibility::Visible);
    Controller.bTreasuryOpen = true;
    // Hidden and not Collapsed, so the rest of the top bar does not shift when a modal screen
    // opens.
    EXPECT_EQ(Shell->GetGameMenuButtonVisibility(), Visibility::Hidden);
}

TEST_F(GameShellHudTest, FourNoticesShowAndDismissingTheFirstBringsInTheFifth) {
    // Six notices are more than the strip's four places, so dismissing one has another to bring
    // in.
    PostNotices(6);
    PaintFixture Fixture(Shell, {1280, 720});
    Fixture.paint();
    for (int Row = 0; Row < 4; ++Row) {
        EXPECT_TRUE(IsNoticeRowShown(Controller.GetCampaignSession(), Row)) << Row;
    }
    // Rows count from 0, so with six notices 6 is the first row past the list and -1 lies before
    // it.
    EXPECT_FALSE(IsNoticeRowShown(Controller.GetCampaignSession(), 6));
    EXPECT_FALSE(IsNoticeRowShown(Controller.GetCampaignSession(), -1));
    EXPECT_EQ(NoticeRowText(Controller.GetCampaignSession(), 3), "Notice 4\nBody.");

    // A click on the first notice, right of DISMISS ALL and its gap, dismisses it; the rest move up.
    const auto Path = Fixture.host.pathTo(*Shell->GetNotificationsBorder());
    ASSERT_FALSE(Path.empty());
    const platform::UiRect Strip = Path.back().geometry.windowRect();
    // DISMISS ALL takes 42 pixels and the gap 8, and another 21 reaches the middle of a 42-wide
    // notice button, 71 in all.
    const float FirstNotice = Strip.left + 42 + 8 + 21;
    // The press and the release go to the same point, which together make one click.
    Fixture.host.pointerPressed(PointerAt(FirstNotice, Strip.top + 21, platform::Key::MouseLeft));
    Fixture.host.pointerReleased(PointerAt(FirstNotice, Strip.top + 21, platform::Key::MouseLeft));
    EXPECT_EQ(Controller.GetCampaignSession()->GetNoticeCount(), 5);
    EXPECT_EQ(NoticeRowText(Controller.GetCampaignSession(), 0), "Notice 2\nBody.");
    EXPECT_EQ(NoticeRowText(Controller.GetCampaignSession(), 3), "Notice 5\nBody.");

    // A row past the list dismisses nothing; DISMISS ALL empties it and the strip collapses.
    EXPECT_TRUE(Shell->DismissNotice(7).isHandled());
    EXPECT_EQ(Controller.GetCampaignSession()->GetNoticeCount(), 5);
    EXPECT_TRUE(Shell->DismissAllNotices().isHandled());
    EXPECT_EQ(Controller.GetCampaignSession()->GetNoticeCount(), 0);
    EXPECT_EQ(Shell->GetNoticesPanelVisibility(), Visibility::Collapsed);
}

TEST_F(GameShellHudTest, TheStripHidesUnderTheChronicleTheAtlasTheMenuAndTheDecisionsScreen) {
    PostNotices(2);
    EXPECT_EQ(Shell->GetNoticesPanelVisibility(), Visibility::Visible);
    // Each Close must fully undo its Open, since the rows share one shell and the strip has to be
    // visible again before the next row.
    struct Case {
        const char* Name;
        std::function<void()> Open;
        std::function<void()> Close;
    };
    const Case Cases[] = {
        {"the Why Chronicle", [&] { Controller.ToggleRightPanel(); }, [&] { Controller.ToggleRightPanel(); }},
        {"the Atlas", [&] { Controller.bAtlasOpen = true; }, [&] { Controller.bAtlasOpen = false; }},
        {"the menu", [&] { Shell->SetMenuVisible(true); }, [&] { Shell->SetMenuVisible(false); }},
        {"the decisions screen", [&] { Shell->SetInspectedCity(1); }, [&] { Shell->ClearInspectedCity(); }},
    };
    for (const Case& C : Cases) {
        C.Open();
        EXPECT_EQ(Shell->GetNoticesPanelVisibility(), Visibility::Collapsed) << C.Name;
        C.Close();
        EXPECT_EQ(Shell->GetNoticesPanelVisibility(), Visibility::Visible) << C.Name;
    }
    EXPECT_EQ(Controller.GetCampaignSession()->GetNoticeCount(), 2) << "hiding keeps the notices";
    // A shell without a controller still answers: the strip is collapsed and a dismissal counts as
    // handled.
    auto Orphan = STavroGameShell::Create(STavroGameShell::FArguments().bShowMenu(false));
    EXPECT_EQ(Orphan->GetNoticesPanelVisibility(), Visibility::Collapsed);
    EXPECT_TRUE(Orphan->DismissNotice(0).isHandled());
    EXPECT_EQ(NoticeRowIconKind(nullptr, 0),
              static_cast<std::uint8_t>(ETavroInterfaceIconKind::DoubleChevronRight));
    EXPECT_EQ(NoticeRowColour(nullptr, 0), TavroUiTheme::Ink);
}

TEST_F(GameShellHudTest, ClicksOnTheStripAndTheChronicleNeverReachTheMap) {
    PostNotices(1);
    Controller.ToggleRightPanel();
    PaintFixture Fixture(Shell, {1280, 720});
    Fixture.paint();
    bool bReachedMap = false;
    // The host calls this only for pointer events that no widget took, so the flag stands for a
    // click that went through to the map.
    Fixture.host.setUnhandledPointerHandler(
        [&](platform::PointerPhase, const platform::PointerEvent&) { bReachedMap = true; });
    const auto ChroniclePath = Fixture.host.pathTo(*Shell->GetChronicleBorder());
    ASSERT_FALSE(ChroniclePath.empty());
    const platform::UiRect Chronicle = ChroniclePath.back().geometry.windowRect();
    EXPECT_TRUE(Fixture.host.pointerPressed(
        PointerAt(Chronicle.left + 40, Chronicle.top + 60, platform::Key::MouseLeft)));
    EXPECT_FALSE(bReachedMap) << "the chronicle's text";

    // The strip is collapsed while the chronicle is out, so the panel is put away and the shell
    // painted again before the strip is looked up.
    Controller.ToggleRightPanel();
    Fixture.paint();
    const auto StripPath = Fixture.host.pathTo(*Shell->GetNotificationsBorder());
    ASSERT_FALSE(StripPath.empty());
    const platform::UiRect Strip = StripPath.back().geometry.windowRect();
    // Between DISMISS ALL and the notice: the strip's own background.
    EXPECT_TRUE(Fixture.host.pointerPressed(
        PointerAt(Strip.left + 42 + 4, Strip.top + 21, platform::Key::MouseLeft)));
    EXPECT_FALSE(bReachedMap) << "the strip's background";
    // A press on the background must not act as a press on either button beside it, so the notice
    // is still there.
    EXPECT_EQ(Controller.GetCampaignSession()->GetNoticeCount(), 1);
}

TEST_F(GameShellHudTest, TheTurnButtonEndsTheTurnOrLeadsToTheFirstReminder) {
    EXPECT_EQ(TurnButtonCaption(ReadTurnButtonFacts(&Controller)), "NEXT TURN  [Space]");
    EXPECT_EQ(TurnButtonToolTip(ReadTurnButtonFacts(&Controller)),
              "Every city is producing and every unit has orders. End the turn.");
    // With no reminder pending, the click goes straight to the controller's end of turn.
    EXPECT_TRUE(Shell->OnTurnButtonClicked().isHandled());
    EXPECT_EQ(Controller.EndTurnCount, 1);

    // Kind 5 is the reminder to choose research. While it is pending the button changes its
    // caption, and a click leads to the reminder and leaves the turn count at one.
    Controller.Reminder.Kind = 5;
    EXPECT_EQ(TurnButtonCaption(ReadTurnButtonFacts(&Controller)), "CHOOSE RESEARCH");
    EXPECT_EQ(TurnButtonToolTip(ReadTurnButtonFacts(&Controller)),
              "Something still needs you before the turn ends — click to jump "
              "straight to it. Space still force-ends the turn.");
    Shell->OnTurnButtonClicked();
    EXPECT_EQ(Controller.EndTurnCount, 1) << "a reminder is acted on, not the end of the turn";

    auto Orphan = STavroGameShell::Create(STavroGameShell::FArguments().bShowMenu(false));
    EXPECT_EQ(TurnButtonCaption(ReadTurnButtonFacts(nullptr)), "NEXT TURN  [Space]");
    EXPECT_TRUE(Orphan->OnTurnButtonClicked().isHandled());
}

TEST_F(GameShellHudTest, BothPanelsStartHiddenAndTheInspectorTakesTheMapPanelsPlace) {
    EXPECT_EQ(InspectorPanelVisibility(ReadSidePanelFacts(&Controller)), Visibility::Collapsed);
    EXPECT_EQ(ChroniclePanelVisibility(ReadSidePanelFacts(&Controller)), Visibility::Collapsed);
    EXPECT_EQ(Shell->GetMapPanelVisibility(), Visibility::Visible);
    // The arrow shows which way the panel will move: right to bring out the left panel, left to
    // put it away again. The right panel's arrows are the mirror image.
    EXPECT_EQ(LeftPanelToggleGlyph(ReadSidePanelFacts(&Controller)), "▶");
    EXPECT_EQ(RightPanelToggleGlyph(ReadSidePanelFacts(&Controller)), "◀");

    EXPECT_TRUE(Shell->ToggleLeftPanel().isHandled());
    EXPECT_EQ(InspectorPanelVisibility(ReadSidePanelFacts(&Controller)), Visibility::Visible);
    EXPECT_EQ(Shell->GetMapPanelVisibility(), Visibility::Collapsed);
    EXPECT_EQ(LeftPanelToggleGlyph(ReadSidePanelFacts(&Controller)), "◀");
    EXPECT_EQ(ChroniclePanelVisibility(ReadSidePanelFacts(&Controller)), Visibility::Collapsed)
        << "the chronicle is its own";
    Shell->ToggleLeftPanel();
    EXPECT_EQ(Shell->GetMapPanelVisibility(), Visibility::Visible);

    Shell->ToggleRightPanel();
    EXPECT_EQ(ChroniclePanelVisibility(ReadSidePanelFacts(&Controller)), Visibility::Visible);
    EXPECT_EQ(RightPanelToggleGlyph(ReadSidePanelFacts(&Controller)), "▶");

    // The map panel also yields to the Atlas, a menu page and a city screen.
    Controller.bAtlasOpen = true;
    EXPECT_EQ(Shell->GetMapPanelVisibility(), Visibility::Collapsed);
    Controller.bAtlasOpen = false;
    Shell->SetMenuVisible(true);
    EXPECT_EQ(Shell->GetMapPanelVisibility(), Visibility::Collapsed);
    Shell->SetMenuVisible(false);
    Shell->SetInspectedCity(1);
    EXPECT_EQ(Shell->GetMapPanelVisibility(), Visibility::Collapsed);

    auto Orphan = STavroGameShell::Create(STavroGameShell::FArguments().bShowMenu(false));
    // Without a controller the facts report both side panels as shown, the opposite of the start
    // with one, while the map panel stays collapsed.
    EXPECT_EQ(InspectorPanelVisibility(ReadSidePanelFacts(nullptr)), Visibility::Visible);
    EXPECT_EQ(ChroniclePanelVisibility(ReadSidePanelFacts(nullptr)), Visibility::Visible);
    EXPECT_EQ(Orphan->GetMapPanelVisibility(), Visibility::Collapsed);
    EXPECT_EQ(LeftPanelToggleGlyph(ReadSidePanelFacts(nullptr)), "◀");
    EXPECT_EQ(RightPanelToggleGlyph(ReadSidePanelFacts(nullptr)), "▶");
    EXPECT_TRUE(Orphan->ToggleLeftPanel().isHandled());
    EXPECT_EQ(SessionStatusLine(nullptr), "Presentation controller unavailable.");
    EXPECT_EQ(RoutePreviewLine(nullptr), "No explorer route is available.");
}

TEST_F(GameShellHudTest, AfterVerifyReplayTheReplayLineChangesAtTheNextPaint) {
    // The replay line is looked for in the inspector's painted text, so the panel has to be out
    // first.
    Shell->ToggleLeftPanel();
    // A made-up line is put in so that the check can tell a changed text from one that was never
    // refreshed.
    testing::EditCampaign(Controller,
                          [](FTavroCampaignState& State) { State.ReplayStatusText = "Replay: stale line"; });
    PaintFixture Fixture(Shell, {1280, 720});
    EXPECT_TRUE(Shows(TextsOf(Fixture.paint()), "Replay: stale line"));
    EXPECT_TRUE(Shell->OnVerifyReplayClicked().isHandled());
    const auto Texts = TextsOf(Fixture.paint());
    EXPECT_FALSE(Shows(Texts, "Replay: stale line"));
    // The new line, wrapped in the panel, starts the first of its painted lines.
    const std::string Verified = Controller.GetCampaignSession()->GetReplayStatusText();
    EXPECT_TRUE(std::any_of(Texts.begin(), Texts.end(), [&Verified](const std::string& Line) {
        // A painted line counts if the full text begins with it. The minimum of 10 characters is
        // needed because an empty or very short text could be a prefix by chance.
        return Line.size() >= 10 && Verified.starts_with(Line);
    })) << Verified;
}

TEST_F(GameShellHudTest, ThreeYieldClicksReturnToFullAndTheFileHoldsIt) {
    struct Step {
        const char* Badge;
        const char* Caption;
    };
    // The clicks go from full to subtle, to hidden and back to full, so the test relies on
    // starting at full, which is checked first.
    const Step Steps[] = {
        {"30%", "YIELDS · SUBTLE  [Y]"}, {"OFF", "YIELDS · HIDDEN  [Y]"}, {"FULL", "YIELDS · FULL  [Y]"}};
    EXPECT_EQ(std::string(CurrentYieldDisplayLook().Badge), "FULL");
    for (const Step& S : Steps) {
        EXPECT_TRUE(Shell->CycleYieldDisplayMode().isHandled());
        EXPECT_EQ(std::string(CurrentYieldDisplayLook().Badge), S.Badge);
        EXPECT_EQ(YieldDisplayCaption(CurrentYieldDisplayLook()), S.Caption);
    }
    EXPECT_EQ(TavroUiTheme::GetYieldDisplayMode(), ETavroYieldDisplayMode::Full);
    std::ifstream File(TavroUiTheme::InterfaceSettingsPath());
    std::stringstream Contents;
    Contents << File.rdbuf();
    // The full display is stored as 0, so the file must hold the mode of the last click and not of
    // an earlier one.
    EXPECT_NE(Contents.str().find("YieldDisplayMode=0"), std::string::npos) << Contents.str();

    // An unattended run changes the mode but writes nothing.
    std::filesystem::remove(TavroUiTheme::InterfaceSettingsPath());
    // The flag holds for the whole process, so it is set for this one call and cleared before the
    // checks, which might otherwise end the test early.
    platform::ProcessFlags::setUnattendedForTesting(true);
    Shell->CycleYieldDisplayMode();
    platform::ProcessFlags::setUnattendedForTesting(false);
    EXPECT_EQ(TavroUiTheme::GetYieldDisplayMode(), ETavroYieldDisplayMode::Subtle);
    EXPECT_FALSE(std::filesystem::exists(TavroUiTheme::InterfaceSettingsPath()));
}

TEST_F(GameShellHudTest, EachMapLayerHasItsGuideAndTheCaptionNamesTheLayer) {
    EXPECT_EQ(MapLayerAtlasGuideRecord(0), "world.generated_map");
    EXPECT_EQ(MapLayerAtlasGuideRecord(1), "world.hydrology");
    EXPECT_EQ(MapLayerAtlasGuideRecord(2), MapLayerAtlasGuideRecord(3)) << "temperature and rainfall";
    EXPECT_EQ(MapLayerAtlasGuideRecord(2), "world.climate");
    EXPECT_EQ(MapLayerCaption(&Controller), "NORMAL");
    // The bar's fourth button, rainfall, then its first, the normal layer; the fifth cycles the yields.
    PaintFixture Fixture(Shell, {1280, 720});
    Fixture.paint();
    const auto Path = Fixture.host.pathTo(*Shell->GetMapLayerBar());
    ASSERT_FALSE(Path.empty());
    const platform::UiRect Bar = Path.back().geometry.windowRect();
    // Clicks the middle of one of five equal places and paints again, so the next click meets the
    // updated bar. On a bar 200 wide, slot 3 is hit 140 pixels from its left edge.
    auto ClickSlot = [&](int Slot) {
        const float X = Bar.left + (Slot + 0.5f) * Bar.width / 5;
        Fixture.host.pointerPressed(PointerAt(X, Bar.top + Bar.height / 2, platform::Key::MouseLeft));
        Fixture.host.pointerReleased(PointerAt(X, Bar.top + Bar.height / 2, platform::Key::MouseLeft));
        Fixture.paint();
    };
    ClickSlot(3);
    EXPECT_EQ(Controller.GetMapMode(), 3);
    EXPECT_EQ(MapLayerCaption(&Controller), "RAINFALL");
    ClickSlot(0);
    EXPECT_EQ(Controller.GetMapMode(), 0);
    // The fifth place leaves the map layer alone and moves the yield display one step on, from
    // full to subtle.
    ClickSlot(4);
    EXPECT_EQ(TavroUiTheme::GetYieldDisplayMode(), ETavroYieldDisplayMode::Subtle);
    EXPECT_EQ(CurrentYieldDisplayLook().ButtonColour, (platform::UiColour{0.72f, 0.72f, 0.72f, 1}));
    Controller.SetMapModeRainfall();
    EXPECT_TRUE(Shell->OpenMapLayerAtlasGuide().isHandled());
}

} // namespace
} // namespace tavro::saga

namespace tavro::saga {
namespace {

// This test uses the fixture from above: an unnamed namespace opened again in the same source file
// is the same namespace. The button works as a toggle, so the second click must close the Atlas
// without bringing up the menu.
TEST_F(GameShellHudTest, TheAtlasButtonOpensAndClosesTheAtlasDuringPlay) {
    EXPECT_TRUE(Shell->OnAtlasButtonClicked().isHandled());
    EXPECT_TRUE(Controller.IsAtlasOpen());
    EXPECT_EQ(Shell->GetMapPanelVisibility(), Visibility::Collapsed);
    Shell->OnAtlasButtonClicked();
    EXPECT_FALSE(Controller.IsAtlasOpen());
    EXPECT_FALSE(Shell->IsMenuVisible()) << "closed during play, the menu stays hidden";
    auto Orphan = STavroGameShell::Create(STavroGameShell::FArguments().bShowMenu(false));
    EXPECT_TRUE(Orphan->OnAtlasButtonClicked().isHandled());
}

// The hint is set once and then judged by where the pointer is, so moving the pointer alone must
// hide it and show it again.
TEST_F(GameShellHudTest, TheHoverHintKeepsOffTheChronicleAndTheNoticeStrip) {
    PostNotices(1);
    PaintFixture Fixture(Shell, {1280, 720});
    Shell->ShowHoverHint("x", {600, 300}, {1280, 720});
    Fixture.paint();
    const platform::UiRect Strip =
        Fixture.host.pathTo(*Shell->GetNotificationsBorder()).back().geometry.windowRect();
    // 46 pixels in is the gap between DISMISS ALL and the notice, so the strip's bare background
    // has to hide the hint as well, not just its buttons.
    Fixture.host.pointerMoved(PointerAt(Strip.left + 46, Strip.top + 21));
    EXPECT_EQ(Shell->GetHoverHintVisibility(), Visibility::Collapsed) << "over the strip";

    Controller.ToggleRightPanel();
    // Painting again lays out the chronicle that was just brought out, so its rectangle can be
    // looked up.
    Fixture.paint();
    const platform::UiRect Chronicle =
        Fixture.host.pathTo(*Shell->GetChronicleBorder()).back().geometry.windowRect();
    Fixture.host.pointerMoved(PointerAt(Chronicle.left + 40, Chronicle.top + 60));
    EXPECT_EQ(Shell->GetHoverHintVisibility(), Visibility::Collapsed) << "over the chronicle";
    Fixture.host.pointerMoved(PointerAt(700, 600));
    EXPECT_EQ(Shell->GetHoverHintVisibility(), Visibility::HitTestInvisible) << "over the map";
}

} // namespace
} // namespace tavro::saga
