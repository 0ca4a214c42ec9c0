// Every screen laid out at the window sizes a player meets, with the game's interface scale, over a full
// campaign: long names, six-digit gold, ten saves and a long Atlas entry. A screen is one row of the table.
#include "Atlas/EvidenceRecords.h"
#include "Support/InterfacePictures.h"
#include "Support/InterfaceTestSupport.h"
#include "Support/LayoutChecks.h"
#include "Support/SaveFolderScope.h"

#include "TavroSaga/Controller/TavroPlayerController.h"
#include "TavroSaga/Interface/TavroInterfaceScale.h"
#include "TavroSaga/Interface/TavroInterfaceTextures.h"
#include "TavroSaga/Research/TavroArtContent.h"
#include "TavroSaga/Research/TavroDefaultCampaignRules.h"
#include "TavroSaga/Research/TavroTechTreeScreen.h"
#include "TavroSaga/Research/TavroUnitCatalogRow.h"
#include "TavroSaga/Session/TavroCampaignSession.h"
#include "TavroSaga/Session/TavroCampaignState.h"
#include "TavroSaga/Shell/TavroGameShell.h"

#include "Platform/UI/FontLibrary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tavro::saga {
namespace {

using Page = ETavroShellPage;

constexpr const char* kLongCityName = "Aigai of the Seven Springs beneath Mount Bermion";
// The HUD row looks for this number as "987,654 GOLD", so a new value here needs the same change
// in that row.
constexpr std::uint64_t kSixDigitGold = 987654;
constexpr int kSaveCount = 10;
// The long Atlas entries are words of this.
constexpr const char* kLongSummaryWord = "xxxxxxxxx";

// One campaign, one shell and one controller for a screen: the screen's opener brings them to it.
class FScreenLayoutWorld {
public:
    // Builds the campaign but no shell: the openers make that with MakeShell, so they can pick the
    // menu or change the campaign first. Nothing can be asserted as fatal in a constructor, so a
    // failure is left in bCreated for the tests to check.
    FScreenLayoutWorld() {
        SetInterfaceTextureLoader(
            [](std::string_view) { return std::shared_ptr<const platform::UiImage>(); });
        // Each save gets its own name, image number and time: the numbers run from 1 to 10, and
        // the times lie 60 apart, the last at 1700000540.
        for (int Save = 0; Save < kSaveCount; ++Save) {
            Saves.Put("campaign-" + std::to_string(Save),
                      test::MakeProbeCleanImage(static_cast<std::uint8_t>(Save + 1), 1700000000 + Save * 60));
        }
        FTavroCampaignSession& Holder = *Controller.GetCampaignSession();
        // The second half runs only when the campaign was made, as it asks the holder for a
        // settler party. If either half fails, bCreated is false, the turns and the record edits
        // are skipped, and Capital stays 0.
        bCreated = Holder.CreateCampaign(909, 14, 2, 1, 2, 1, kDefaultCampaignRules) &&
                   Holder.Submit(tavro::FoundSettlementPayload{
                       Holder.GetSettlerPartyHex(Holder.GetFirstSettlerPartyId())});
        if (bCreated) {
            Capital = Holder.GetLastFoundedSettlementId();
            for (int Turn = 0; Turn < 3; ++Turn) {
                Holder.Submit(tavro::EndTurnPayload{});
            }
            // Under research, so the research screen's progress line is written.
            for (std::uint8_t Art = 2; Art < 40 && !Holder.Submit(tavro::ChooseResearchPayload{Art}); ++Art) {
            }
            // The gold and the city name are written after the turns have been played, so no
            // turn's income can shift the balance from the number the HUD row expects. State is
            // moved back into the holder and must not be used after that.
            auto State = Holder.TakeCampaignState();
            State->Treasury.balance = kSixDigitGold;
            State->CityNames[Capital] = kLongCityName;
            Holder.InstallCampaignState(std::move(State));
        }
        // Every first-era art has a long entry, so the research screen and the mastery card show one.
        std::vector<FTavroAtlasEntry> Entries;
        // The entry's key is "research." followed by what FindResearchArtByNumber gives for the
        // number. The research and mastery rows both use art 2, so that number has to stay within
        // this range.
        for (std::uint8_t Art = 1; Art <= 12; ++Art) {
            FTavroAtlasEntry Long =
                test::EvidenceEntry(std::string("research.") + std::string(FindResearchArtByNumber(Art)),
                                    "The long and disputed beginnings of a discovery");
            // Adds 120 words of nine letters and a space, 1,200 characters on top of what the
            // entry already holds. The spaces matter: they give the text places to wrap.
            for (int Word = 0; Word < 120; ++Word) {
                Long.Summary += std::string(kLongSummaryWord) + " ";
            }
            Entries.push_back(std::move(Long));
        }
        *Controller.GetAtlas() = test::EvidenceIndex(std::move(Entries));
    }
    // The controller's link to the shell goes first, while both still exist; the members then go
    // in reverse order, Shell before the Controller it was given a pointer to. The texture loader
    // is not owned by this object, so it is put back by hand or it would stay set for later tests.
    ~FScreenLayoutWorld() {
        Controller.Shell.reset();
        SetInterfaceTextureLoader({});
    }

    // Openers call this before they touch Shell, which is null until then. With the menu off, it
    // also marks the campaign as started and resets the shell for it, so the screen opens over a
    // game in progress; with the menu on, the shell stays on its title page.
    void MakeShell(bool bShowMenu) {
        Shell = STavroGameShell::Create(
            STavroGameShell::FArguments().OwnerController(&Controller).bShowMenu(bShowMenu));
        Controller.Shell = Shell;
        if (!bShowMenu) {
            Controller.bCampaignStarted = true;
            Shell->ResetForCampaign();
            Shell->SetMenuVisible(false);
        }
    }
    FTavroCampaignSession& Holder() { return *Controller.GetCampaignSession(); }

    // Declared first, so the save folder is set up before the controller is built and is still
    // there when the controller is destroyed.
    test::FSaveFolderScope Saves;
    ATavroPlayerController Controller;
    std::shared_ptr<STavroGameShell> Shell;
    tavro::EntityId Capital = 0;
    bool bCreated = false;
};

// Name is more than a label: the picture test finds its rows by it and builds file names from it,
// so a renamed row must be renamed there too.
struct FScreen {
    const char* Name;
    // A text the screen writes once open: the row lays out what it means to.
    const char* Shows;
    // Runs once on a new world and must call MakeShell, since the test stops if Shell is still
    // null afterwards.
    std::function<void(FScreenLayoutWorld&)> Open;
};

// Matches Text, with its case, anywhere inside a single text run. A phrase that a screen draws as
// two runs is not found, so each row's text has to come from one run; elements that are not text
// are passed over.
bool Writes(const platform::DrawList& List, std::string_view Text) {
    return std::any_of(List.elements().begin(), List.elements().end(),
                       [Text](const platform::DrawElement& E) {
                           const auto* Run = std::get_if<platform::TextShape>(&E.shape);
                           return Run != nullptr && Run->text.find(Text) != std::string::npos;
                       });
}

const FScreen kScreens[] = {
    {"title", "New campaign", [](FScreenLayoutWorld& W) { W.MakeShell(true); }},
    {"campaign setup", "BEGIN CAMPAIGN",
     [](FScreenLayoutWorld& W) {
         W.MakeShell(true);
         W.Shell->SetPage(Page::CampaignSetup);
     }},
    {"match rules", "Back to campaign setup",
     [](FScreenLayoutWorld& W) {
         W.MakeShell(true);
         W.Shell->SetPage(Page::MatchRules);
     }},
    {"game menu", "Continue  [Esc]",
     [](FScreenLayoutWorld& W) {
         W.MakeShell(false);
         W.Controller.OpenGameMenu();
     }},
    {"saved games", "Saved games",
     [](FScreenLayoutWorld& W) {
         W.MakeShell(false);
         // MakeShell(false) has hidden the menu, so it is opened again over the running campaign
         // before the page is turned.
         W.Controller.OpenGameMenu();
         W.Shell->SetPage(Page::SavedGames);
     }},
    {"load", "Returning to your world",
     [](FScreenLayoutWorld& W) {
         W.MakeShell(false);
         W.Controller.OpenGameMenu();
         // The page is opened with a saved game as the pending action, and the row expects the
         // wording for a return to a world. The opener itself loads no save.
         W.Shell->SetPendingAction(ETavroPendingCampaignAction::LoadSavedGame);
         W.Shell->SetPage(Page::LoadingCampaign);
     }},
    {"match result", "VICTORY",
     [](FScreenLayoutWorld& W) {
         W.MakeShell(false);
         // The result is written straight into the record instead of playing a match to its end.
         // No shell call follows, so the shell has to take the result from the installed state.
         // The winner must be the player's own polity for the row's "VICTORY".
         auto State = W.Holder().TakeCampaignState();
         State->Presentation.matchOutcome = 1;
         State->Match.winningCondition = 1;
         State->Match.winner = State->Player.Polity;
         State->Match.endedTurn = 40;
         // One standing has six-digit figures and the other zeros and small numbers, so the table
         // is laid out with both long and short values.
         State->Match.finalStandings = {{State->Player.Polity, 420000, 9, 310000, 3, 9, 0},
                                        {State->Rival.Polity, 0, 4, 80, 0, 4, 0}};
         W.Holder().InstallCampaignState(std::move(State));
     }},
    {"HUD and tabs", "987,654 GOLD",
     [](FScreenLayoutWorld& W) {
         W.MakeShell(false);
         // Selecting the city opens its dashboard, which hides the tabs; closing the panel brings
         // the HUD back, now after a visit to a city.
         W.Shell->SelectCity(W.Capital);
         W.Shell->CloseCityPanel();
     }},
    {"HUD with both panels out", "SELECTED HEX",
     [](FScreenLayoutWorld& W) {
         W.MakeShell(false);
         // These are toggles, so the row depends on a new controller starting with both panels in;
         // a second call would put them away again.
         W.Controller.ToggleLeftPanel();
         W.Controller.ToggleRightPanel();
     }},
    {"research", kLongSummaryWord,
     [](FScreenLayoutWorld& W) {
         W.MakeShell(false);
         W.Controller.ToggleResearchScreen();
         // SelectArt takes the art's name, while ShowMasteredArt in the next row takes its number.
         // The row's text comes from the long Atlas entry, so it is found only when that entry is
         // really shown for the selected art.
         W.Shell->GetTechTreeScreen()->SelectArt(FindResearchArtByNumber(2));
     }},
    {"mastery card", "ART MASTERED",
     [](FScreenLayoutWorld& W) {
         W.MakeShell(false);
         W.Controller.ToggleResearchScreen();
         W.Shell->ShowMasteredArt(2);
     }},
    {"introduction card", "ABOUT THIS UNIT",
     [](FScreenLayoutWorld& W) {
         W.MakeShell(false);
         // The flag and the card are set by hand, so the row needs no such unit in the campaign.
         // IdCount and the single id in Ids have to agree.
         W.Controller.bIntroductionCardOpen = true;
         FTavroUnitIntroduction Introduction;
         Introduction.Code = kSupplyCaravanUnitCode;
         Introduction.IdCount = 1;
         Introduction.Ids = {77};
         W.Shell->PresentUnitIntroduction(Introduction, 3, true, true);
     }},
    {"assault planner", "COORDINATED ASSAULT",
     [](FScreenLayoutWorld& W) {
         W.MakeShell(false);
         W.Shell->OpenAssaultPlanner(W.Holder(), tavro::HexCoord{3, 3}, 0);
     }},
    {"treasury", "PER COMPLETED TURN",
     [](FScreenLayoutWorld& W) {
         W.MakeShell(false);
         W.Controller.ToggleTreasury();
     }},
    {"command card", "100 / 100",
     [](FScreenLayoutWorld& W) {
         // A Warband of the capital's own, the card's fullest selection.
         W.Holder().Submit(tavro::SetProjectPayload{W.Capital, 1});
         // Searches the holder's presentation anew on each call, because ending a turn may add a
         // unit. It gives 0 when the player owns none, which the loop below takes as "not yet".
         const auto OwnUnit = [&W]() -> tavro::EntityId {
             for (const auto& Unit : W.Holder().GetPresentation().units) {
                 if (Unit.owned != 0) {
                     return Unit.id;
                 }
             }
             return 0;
         };
         // Stops at the first own unit, or after 16 turns if none comes. The row relies on one
         // being out by then: with none, SelectUnit would be handed 0.
         for (int Turn = 0; Turn < 16 && OwnUnit() == 0; ++Turn) {
             W.Holder().Submit(tavro::EndTurnPayload{});
         }
         W.MakeShell(false);
         W.Controller.SelectUnit(OwnUnit(), false);
         // It stands in the capital, whose dashboard the selection opens: the card shows once it closes.
         W.Shell->CloseCityPanel();
     }},
    {"settings", "Options",
     [](FScreenLayoutWorld& W) {
         W.MakeShell(true);
         W.Shell->SetPage(Page::Settings);
     }},
    {"sound", "Sound",
     [](FScreenLayoutWorld& W) {
         W.MakeShell(true);
         W.Shell->SetPage(Page::Sound);
     }},
    {"save", "Save",
     [](FScreenLayoutWorld& W) {
         W.MakeShell(false);
         W.Controller.OpenGameMenu();
         W.Shell->SetPage(Page::SaveGame);
     }},
    {"city dashboard and its queue", "CHANGE CITY ORDERS",
     [](FScreenLayoutWorld& W) {
         W.MakeShell(false);
         W.Shell->SelectCity(W.Capital);
     }},
    {"city decisions", "RETURN TO MAP",
     [](FScreenLayoutWorld& W) {
         W.MakeShell(false);
         W.Shell->SelectCity(W.Capital);
         // Works on the selected city, so the selection has to come first.
         W.Shell->InspectSelectedCity();
     }},
    {"diplomacy", "RETURN TO MAP",
     [](FScreenLayoutWorld& W) {
         W.MakeShell(false);
         // The flag is set directly, so the row asks for no contact with the rival; the screen is
         // then told to refresh to match it.
         W.Controller.bDiplomacyOpen = true;
         W.Shell->RefreshDiplomacyScreen();
     }},
    {"Atlas", "THE TAVRO ATLAS",
     [](FScreenLayoutWorld& W) {
         W.MakeShell(false);
         W.Controller.ToggleAtlas();
     }},
    {"evidence inspector", "EVIDENCE INSPECTOR",
     [](FScreenLayoutWorld& W) {
         W.MakeShell(false);
         W.Controller.ToggleAtlas();
         W.Shell->ShowEvidenceInspector();
     }},
};

// The sizes a player meets, from the smallest window the screens are made for up to 3840 x 2160; below it
// the scale stops shrinking (800 x 450, 900 x 560), and a five-by-four window.
const platform::UiVec2 kWindows[] = {{1024, 576},  {1280, 720},  {1920, 1080}, {2560, 1440},
                                     {3840, 2160}, {1280, 1024}, {900, 560},   {800, 450}};

class ScreenLayout : public ::testing::Test {
protected:
    void SetUp() override {
        auto Opened = platform::FontLibrary::open();
        // A fatal failure in SetUp keeps the test body from running, so the tests never use a null
        // Fonts. The value is moved out only after this check.
        ASSERT_TRUE(Opened) << Opened.failure().message;
        Fonts = std::move(Opened).value();
    }
    std::unique_ptr<platform::FontLibrary> Fonts;
};

// Each screen is opened once and then taken through all the windows in turn, so it also has to
// recover from the size before, such as going from 3840 x 2160 to 1280 x 1024.
TEST_F(ScreenLayout, EveryScreenFitsEveryWindowAtTheGamesScale) {
    for (const FScreen& Screen : kScreens) {
        // A new world for each row, since openers end turns, change the record and leave screens
        // open. Host and Checks are declared after it and so are destroyed before it.
        FScreenLayoutWorld World;
        ASSERT_TRUE(World.bCreated);
        Screen.Open(World);
        ASSERT_NE(World.Shell, nullptr) << Screen.Name;
        platform::WidgetHost Host(*Fonts);
        Host.addLayer(World.Shell, 100);
        tavro::test::LayoutChecks Checks(Host, *Fonts, {World.Shell});
        for (const platform::UiVec2 Window : kWindows) {
            Host.setViewportSize(Window);
            // The scale depends on the window, so both are set before the tick that lays the
            // screen out; otherwise the checks would see the old size.
            Host.setScale(FTavroInterfaceScale::ForWindow(Window.x, Window.y));
            Host.tick(0.016f);
            for (const std::string& Fault : Checks.run()) {
                // Does not end the test, so one run reports the faults of all screens and windows
                // together.
                ADD_FAILURE() << Screen.Name << " at " << Window.x << " x " << Window.y << ": " << Fault;
            }
            // A screen that failed to open could pass the layout checks with nothing on it, so its
            // text is looked for again in each window.
            EXPECT_TRUE(Writes(Checks.drawList(), Screen.Shows))
                << Screen.Name << " at " << Window.x << " x " << Window.y << " is not open";
        }
    }
}

// What the player sees of City orders, its dashboard and the Atlas in the two smallest windows: drawn for
// real, every control whole and the layout as clean as the checks above ask.
TEST(ScreenPictures, CityOrdersAndTheAtlasShowEveryControlWholeInTheSmallWindows) {
    testing::FInterfacePictureRig Rig;
    Rig.Open();
    ASSERT_NE(Rig.Fonts, nullptr);
    for (const char* Name : {"city dashboard and its queue", "city decisions", "Atlas"}) {
        const FScreen* Screen = nullptr;
        // Keeps Screen unless the name matches, so an unknown name leaves it null and the
        // assertion below reports it.
        for (const FScreen& Each : kScreens) {
            Screen = std::string_view(Each.Name) == Name ? &Each : Screen;
        }
        ASSERT_NE(Screen, nullptr) << Name;
        for (const platform::UiVec2 Window : {platform::UiVec2{1280, 720}, platform::UiVec2{1024, 576}}) {
            // Made anew for each window, unlike in the table test. Its constructor installs a
            // loader that gives no images, so the loader must be replaced after this line and
            // before Open builds the shell.
            FScreenLayoutWorld World;
            ASSERT_TRUE(World.bCreated);
            // The interface's own stand-in textures, as the game paints them.
            SetInterfaceTextureLoader({});
            Screen->Open(World);
            platform::WidgetHost Host(*Rig.Fonts);
            Host.addLayer(World.Shell, 100);
            Host.setViewportSize(Window);
            Host.setScale(FTavroInterfaceScale::ForWindow(Window.x, Window.y));
            Host.tick(0.016f);
            tavro::test::LayoutChecks Checks(Host, *Rig.Fonts, {World.Shell});
            for (const std::string& Fault : Checks.run()) {
                ADD_FAILURE() << Name << " at " << Window.x << " x " << Window.y << ": " << Fault;
            }
            std::string File = std::string("ScreenAtScale_") + Name + "_" +
                               std::to_string(static_cast<int>(Window.x)) + ".png";
            // The row names hold spaces: "city decisions" at 1024 wide becomes
            // ScreenAtScale_city_decisions_1024.png.
            std::replace(File.begin(), File.end(), ' ', '_');
            const auto Picture =
                Rig.Paint(Host, static_cast<int>(Window.x), static_cast<int>(Window.y), File);
            ASSERT_NE(Picture, nullptr) << File;
            EXPECT_EQ(Picture->width(), static_cast<std::uint32_t>(Window.x)) << File;
        }
    }
}

} // namespace
} // namespace tavro::saga
