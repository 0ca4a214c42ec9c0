/*
 * Drives the front-end menu pages over a fake host and checks what they paint and what they ask
 * for. A test builds a page, shows it in a paint fixture, then alternates between changing the
 * host's fields and reading the captions of a fresh paint, so the pages have to follow the host's
 * state without being rebuilt. Clicks land where a caption was painted, and the requests they
 * cause pile up in the host's list, which is compared as a whole and in order. The last test nests
 * the pages in their container and checks which layer shows.
 */
#include "FrontEndHostFake.h"
#include "Support/InterfaceTestSupport.h"

#include "TavroSaga/Menus/TavroCampaignSetupPage.h"
#include "TavroSaga/Menus/TavroFrontEndPages.h"
#include "TavroSaga/Menus/TavroGameMenu.h"
#include "TavroSaga/Menus/TavroMatchResultScreen.h"
#include "TavroSaga/Menus/TavroMatchRulesPage.h"
#include "TavroSaga/Menus/TavroTitleMenu.h"

#include "Platform/UI/TextBlock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace tavro::saga::test {
namespace {

using platform::Key;

// A page painted with the fixed-metrics font, its texts read back and its buttons clicked by caption.
class FrontEndPagesTest : public ::testing::Test {
protected:
    // Works for a page whose FArguments takes Host and Look. The page gets a bare pointer to the
    // fixture's own Host, so it must not outlive the fixture.
    template <typename Page> std::shared_ptr<Page> Make() {
        return platform::makeWidget<Page>(typename Page::FArguments().Host(&Host).Look(Styles.Look()));
    }
    // Replaces any earlier fixture, so a test that loops over cases starts each one with a new
    // paint surface and only the new page on it.
    void Show(std::shared_ptr<platform::Widget> Widget) {
        Fixture = std::make_unique<testing::PaintFixture>(std::move(Widget), platform::UiVec2{1280, 800});
    }
    // Each call paints again. That is why a test can change a host field and check the result on
    // the next line, with no refresh step between them.
    std::vector<platform::TextShape> Texts() {
        return testing::shapesOf<platform::TextShape>(Fixture->paint());
    }
    std::vector<std::string> Captions() {
        std::vector<std::string> Out;
        for (const platform::TextShape& Shape : Texts()) {
            Out.push_back(Shape.text);
        }
        return Out;
    }
    // Compares whole captions, so the double spaces and key hints such as "  [N]" have to match
    // exactly.
    bool Shows(const std::string& Caption) {
        const auto All = Captions();
        return std::find(All.begin(), All.end(), Caption) != All.end();
    }
    // The result points into the caller's vector and is null when nothing matches. Keep that
    // vector in a named variable for as long as the pointer is used; passing a temporary would
    // leave it dangling. With duplicate captions the first one painted wins.
    const platform::TextShape* Find(const std::vector<platform::TextShape>& Shapes,
                                    const std::string& Caption) {
        for (const platform::TextShape& Shape : Shapes) {
            if (Shape.text == Caption) {
                return &Shape;
            }
        }
        return nullptr;
    }
    // Looks the caption up in a fresh paint and does a full move, press and release four units
    // inside the text's origin, which lands on the button that carries the text. A missing caption
    // ends only this helper: the failure is recorded, but the calling test runs on.
    void Click(const std::string& Caption) {
        const auto Shapes = Texts();
        const platform::TextShape* Shape = Find(Shapes, Caption);
        ASSERT_NE(Shape, nullptr) << Caption;
        const auto At = testing::PointerAt(Shape->origin.x + 4, Shape->origin.y + 4, Key::MouseLeft);
        Fixture->host.pointerMoved(At);
        Fixture->host.pointerPressed(At);
        Fixture->host.pointerReleased(At);
    }

    // Host and Styles are declared before Fixture, so they are destroyed after it and the page's
    // pointer to Host stays valid while the widgets are torn down.
    FFakeFrontEndHost Host;
    FFakeMenuStyles Styles;
    std::unique_ptr<testing::PaintFixture> Fixture;
};

TEST_F(FrontEndPagesTest, TheTitleMenuShowsTheRowsItsStateAllows) {
    struct FCase {
        const char* Name;
        bool bRunning;
        bool bContinue;
        bool bNamed;
        std::vector<std::string> Buttons;
    };
    // The lists hold every text that is not fixed, not just buttons. Continue's second line,
    // "Greece — Turn 12", is painted as a text of its own and so has its own entry after the
    // button.
    const std::vector<FCase> Cases{
        {"first start", false, false, false, {"New campaign  [N]", "Options  [O]", "Quit game  [Q]"}},
        {"an autosave",
         false,
         true,
         false,
         {"Continue  [C]", "Greece — Turn 12", "New campaign  [N]", "Options  [O]", "Quit game  [Q]"}},
        {"named saves only",
         false,
         false,
         true,
         {"New campaign  [N]", "Saved campaigns  [L]", "Options  [O]", "Quit game  [Q]"}},
        // Continue never covers a running campaign.
        {"over a campaign",
         true,
         true,
         false,
         {"Return to campaign  [R]", "New campaign  [N]", "Save game  [S]", "Options  [O]",
          "Quit game  [Q]"}},
    };
    // Texts painted in every state. They are filtered out below, so any other unexpected caption
    // still breaks the comparison.
    const std::set<std::string> Fixed{"TAVRO SAGA", "Era One Edition", "Every age leaves a world behind."};
    for (const FCase& Case : Cases) {
        Host.bCampaignBehindMenu = Case.bRunning;
        Host.bContinueSave = Case.bContinue;
        Host.bSavedGames = Case.bNamed;
        Show(Make<STavroTitleMenu>());
        std::vector<std::string> Buttons;
        for (const std::string& Caption : Captions()) {
            if (!Fixed.contains(Caption)) {
                Buttons.push_back(Caption);
            }
        }
        EXPECT_EQ(Buttons, Case.Buttons) << Case.Name;
        EXPECT_TRUE(Shows("TAVRO SAGA")) << Case.Name;
        EXPECT_TRUE(Shows("Era One Edition")) << Case.Name;
    }
}

TEST_F(FrontEndPagesTest, TheTitleMenuButtonsAskTheHost) {
    Host.bContinueSave = true;
    Host.bSavedGames = true;
    Show(Make<STavroTitleMenu>());
    // One painted menu serves all five clicks, because a request is only written down by the fake
    // host and does not move the menu to another page.
    for (const char* Caption :
         {"Continue  [C]", "New campaign  [N]", "Saved campaigns  [L]", "Options  [O]", "Quit game  [Q]"}) {
        Click(Caption);
    }
    EXPECT_EQ(Host.Requests, (std::vector<std::string>{"continue", "page 1", "page 5", "page 3", "quit"}));
}

TEST_F(FrontEndPagesTest, TheGameMenuHasFiveButtonsWithoutANamedSave) {
    Show(Make<STavroGameMenu>());
    // The first two texts are the heading and the campaign line; the remaining five are the
    // buttons. Load game is absent because no named save exists yet.
    const std::vector<std::string> Expected{"Game menu",      "Greece  ·  Turn 12", "Continue  [Esc]",
                                            "Save game  [S]", "Settings  [O]",      "Exit to main menu  [M]",
                                            "Exit game  [Q]"};
    EXPECT_EQ(Captions(), Expected);
    // The page is already built at this point, so the Load game row has to appear from the host's
    // new state alone.
    Host.bSavedGames = true;
    EXPECT_TRUE(Shows("Load game  [L]"));
    for (const char* Caption : {"Continue  [Esc]", "Save game  [S]", "Load game  [L]", "Settings  [O]",
                                "Exit to main menu  [M]", "Exit game  [Q]"}) {
        Click(Caption);
    }
    EXPECT_EQ(Host.Requests,
              (std::vector<std::string>{"return", "page 6", "page 5", "page 3", "exit to title", "quit"}));
}

TEST_F(FrontEndPagesTest, TheSetupBeginsOnlyWhenCompleteAndTintsTheChosenPeople) {
    auto Page = Make<STavroCampaignSetupPage>();
    Show(Page);
    EXPECT_TRUE(Shows("Select a civilization to lead."));
    EXPECT_TRUE(Shows("Chill · Rivals never start wars; they will defend"));
    EXPECT_TRUE(Shows("Generated · A new landscape for this campaign."));
    EXPECT_TRUE(Shows("Selected: 1 rival civilization."));
    EXPECT_FALSE(Page->GetBeginButton()->isEnabledSelf());
    // The button is still painted while disabled, so the click does land on it; the empty request
    // list shows that it was ignored.
    Click("BEGIN CAMPAIGN  ·  Enter");
    EXPECT_TRUE(Host.Requests.empty());

    Click("Persia  [P]");
    // Held in a variable because the Find calls below return pointers into it.
    const auto Shapes = Texts();
    EXPECT_TRUE(Find(Shapes, "Selected: Persia  ·  Rival: Greece"));
    const platform::UiColour Persia = Find(Shapes, "Persia  [P]")->colour;
    const platform::UiColour Greece = Find(Shapes, "Greece  [G]")->colour;
    EXPECT_FLOAT_EQ(Persia.r, TavroUiTheme::Cream.r);
    // The people not chosen is dimmed to 0.55 of the cream text colour, while the chosen one keeps
    // the full value.
    EXPECT_FLOAT_EQ(Greece.r, TavroUiTheme::Cream.r * 0.55f);
    EXPECT_TRUE(Page->GetBeginButton()->isEnabledSelf());

    Click("Hard");
    Click("Eastern Mediterranean");
    // The choices are written straight into the host's setup, Hard as 3 and Eastern Mediterranean
    // as 2, without a request being made.
    EXPECT_EQ(Host.Setup.Difficulty, 3);
    EXPECT_EQ(Host.Setup.World, 2);
    Click("BEGIN CAMPAIGN  ·  Enter");
    Click("Advanced rules  [V]");
    Click("Back  ·  Esc");
    // Only the last three clicks appear here. The earlier click on the disabled begin button and
    // the three choices left no trace.
    EXPECT_EQ(Host.Requests, (std::vector<std::string>{"begin", "page 2", "back"}));

    // A people is still chosen, so it is the empty victory set alone that disables the begin
    // button again.
    Host.Setup.Rules.victorySet = 0;
    EXPECT_TRUE(Shows("Choose at least one supported victory condition."));
    EXPECT_FALSE(Page->GetBeginButton()->isEnabledSelf());
}

TEST_F(FrontEndPagesTest, TheRulesPageEditsTheSetupsRules) {
    Show(Make<STavroMatchRulesPage>());
    EXPECT_TRUE(Shows("✓ Conquest  [F6]"));
    EXPECT_TRUE(Shows("○ Wealth  [F9]"));
    Click("○ Wealth  [F9]");
    Click("150 turns");
    Click("Swift · ½×");
    Click("Era 1");
    // Starting from the defaults, Wealth adds 8 to Conquest 1 and Score 2, giving 11; one click
    // moves the limit from 150 to 250 and the pace from 1 to 2. The era click changes nothing,
    // since the era rows are locked.
    EXPECT_EQ(Host.Setup.Rules, (tavro::MatchRules{11, 250, 2, 1, 1, 22}));
    EXPECT_TRUE(Shows("✓ Wealth  [F9]"));

    // Finds the summary line under either of its wordings, the normal one or the Score fault, so
    // its colour can be compared before and after the rules break. An empty shape comes back if
    // neither is painted, which then fails the checks.
    const auto Summary = [this] {
        for (const platform::TextShape& Shape : Texts()) {
            if (Shape.text.starts_with("Score needs") || Shape.text.starts_with("Era One Edition")) {
                return Shape;
            }
        }
        return platform::TextShape{};
    };
    EXPECT_EQ(Summary().colour, TavroUiTheme::MutedInk);
    // Score is still in the set of 11, so taking the deadline away creates a fault that both the
    // row's explanation and the summary must report.
    Host.Setup.Rules.turnLimit = 0;
    EXPECT_TRUE(Shows("Score cannot run without a deadline. Choose a turn limit."));
    EXPECT_EQ(Summary().text, "Score needs a turn limit. Choose 150, 250, or 400 turns.");
    EXPECT_EQ(Summary().colour, TavroUiTheme::Danger);
    Click("Back to campaign setup  ·  Esc");
    EXPECT_EQ(Host.Requests, (std::vector<std::string>{"back"}));
}

TEST_F(FrontEndPagesTest, TheResultScreenTellsTheOutcomeAndOffersThreeWays) {
    struct FCase {
        bool bRunning;
        std::uint8_t Outcome;
        const char* Headline;
        bool bVictoryBackdrop;
        const char* Record;
    };
    // The third case keeps outcome 1 but has no running holder. The outcome counts as a victory
    // only together with a running holder; otherwise the neutral headline and the unavailable
    // record are shown.
    const std::vector<FCase> Cases{
        {true, 1, "VICTORY", true, "Greece won by Conquest on turn 40."},
        {true, 2, "DEFEAT", false, "Greece won by Conquest on turn 40."},
        {false, 1, "SKIRMISH ENDED", false, "The authoritative match result is unavailable."},
    };
    // One screen serves all the cases, so headline, record and backdrop have to be worked out anew
    // from the host each time.
    auto Screen = Make<STavroMatchResultScreen>();
    Host.bResultPending = true;
    Show(Screen);
    for (const FCase& Case : Cases) {
        Host.bHolderRunning = Case.bRunning;
        Host.Outcome = Case.Outcome;
        EXPECT_TRUE(Shows(Case.Headline));
        EXPECT_TRUE(Shows(Case.Record)) << Case.Headline;
        EXPECT_EQ(Screen->ShowsVictoryBackdrop(), Case.bVictoryBackdrop) << Case.Headline;
    }
    // The loop leaves the host without a running holder, so these clicks also show that the three
    // ways out work when the result is unavailable.
    Click("PLAY AGAIN WITH THESE RULES  ·  Enter");
    Click("CHANGE RULES  ·  R");
    Click("MAIN MENU  ·  M");
    EXPECT_EQ(Host.Requests, (std::vector<std::string>{"play again", "change rules", "title"}));
    Host.bResultPending = false;
    EXPECT_TRUE(Texts().empty());
}

TEST_F(FrontEndPagesTest, ThePageHostShowsOneLayerAtATime) {
    struct FCase {
        ETavroShellPage Page;
        const char* Shown;
    };
    // SaveGame and LoadingCampaign are different pages that share one layer, the campaign menu
    // panel passed in below.
    const std::vector<FCase> Cases{
        {ETavroShellPage::TitleMenu, "Every age leaves a world behind."},
        {ETavroShellPage::CampaignSetup, "Choose your civilization"},
        {ETavroShellPage::MatchRules, "Choose the world you want to win."},
        {ETavroShellPage::GameMenu, "Game menu"},
        {ETavroShellPage::SaveGame, "the campaign menu panel"},
        {ETavroShellPage::LoadingCampaign, "the campaign menu panel"},
    };
    // A plain text block fills the panel's slot, which makes the panel's presence readable as a
    // caption like that of the other layers.
    auto Pages = platform::makeWidget<STavroFrontEndPages>(
        STavroFrontEndPages::FArguments()
            .Host(&Host)
            .Look(Styles.Look())
            .CampaignMenuPanel(platform::makeWidget<platform::TextBlock>(
                platform::TextBlock::Arguments().text(std::string("the campaign menu panel")))));
    Show(Pages);
    // One telltale text for each layer. Collecting all the marks seen and expecting exactly one
    // proves that the right layer shows and also that the others are hidden.
    const std::set<std::string> Marks{"Every age leaves a world behind.", "Choose your civilization",
                                      "Choose the world you want to win.", "Game menu",
                                      "the campaign menu panel"};
    for (const FCase& Case : Cases) {
        Host.Page = Case.Page;
        std::vector<std::string> Seen;
        for (const std::string& Caption : Captions()) {
            if (Marks.contains(Caption)) {
                Seen.push_back(Caption);
            }
        }
        EXPECT_EQ(Seen, std::vector<std::string>{Case.Shown}) << static_cast<int>(Case.Page);
        EXPECT_EQ(Pages->GetPageVisibility(Case.Page), platform::Visibility::Visible);
    }
    // The settings and sound pages are the host's own layers too.
    for (const auto& [Shown, Title] :
         {std::pair{ETavroShellPage::Settings, "Options"}, std::pair{ETavroShellPage::Sound, "Sound"}}) {
        Host.Page = Shown;
        // These two pages have no mark of their own in the set, so they are recognised by their
        // title and by the absence of every mark.
        const std::vector<std::string> Seen = Captions();
        EXPECT_TRUE(Shows(Title)) << Title;
        EXPECT_TRUE(std::none_of(Seen.begin(), Seen.end(), [&](const std::string& Each) {
            return Marks.contains(Each);
        })) << Title;
    }
    EXPECT_EQ(Pages->GetTitleBackdropVisibility(), platform::Visibility::Visible);
    // The same page loses the title backdrop once the menu counts as opened from play.
    Host.bFromPlay = true;
    EXPECT_EQ(Pages->GetTitleBackdropVisibility(), platform::Visibility::Collapsed);
    // A hidden menu overrides the page: TitleMenu is selected, yet nothing is painted and its
    // layer is collapsed.
    Host.bMenuShown = false;
    Host.Page = ETavroShellPage::TitleMenu;
    EXPECT_TRUE(Texts().empty());
    EXPECT_EQ(Pages->GetPageVisibility(ETavroShellPage::TitleMenu), platform::Visibility::Collapsed);
}

} // namespace
} // namespace tavro::saga::test
