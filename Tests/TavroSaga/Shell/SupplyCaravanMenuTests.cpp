/*
 * Plays a campaign up to its first supply caravan and follows that caravan through choosing a
 * source, picking a camp, delivering and stopping. The shell's menu hands the chosen city to the
 * controller, which then holds the pick until a hex is assigned. The controller used here records
 * its clearing, autosave and refresh calls, so the tests can check their order as well as their
 * effect. Later steps build on the state left by earlier ones, so the long test cannot be
 * reordered freely.
 */
#include "Support/InterfaceTestSupport.h"
#include "Support/ShellCampaignFixture.h"

#include "TavroSaga/Controller/TavroPlayerController.h"
#include "TavroSaga/Interface/TavroInterfaceTextures.h"
#include "TavroSaga/Interface/TavroUiTheme.h"
#include "TavroSaga/Session/TavroMatchRuleChecks.h"
#include "TavroSaga/Session/TavroSupplyTexts.h"
#include "TavroSaga/Shell/TavroGameShell.h"
#include "TavroSaga/Units/TavroSupplyCaravanMenu.h"

#include "Platform/UI/DrawList.h"
#include "Rules/Arts.h"
#include "Rules/SettlementProjectKind.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace tavro::saga {
namespace {

using platform::Key;
using testing::PaintFixture;
using testing::PointerAt;

// Plays the startup campaign on to its first supply caravan: the capital, then Trapping and Weaving, then
// the caravan itself. False when the script no longer gets there.
bool PlayToFirstSupplyCaravan(FTavroCampaignSession& Holder) {
    // The campaign is created first, because the settler party's hex is read from it. If creation
    // fails, the second half is not evaluated.
    if (!testing::CreateDefaultCampaign(Holder) ||
        !Holder.Submit(tavro::FoundSettlementPayload{Holder.GetFirstSettlerPartyHex()})) {
        return false;
    }
    const tavro::EntityId Capital = Holder.GetLastFoundedSettlementId();
    // One art at a time: the second is chosen only after the turns spent on the first. The loops
    // stop after 40 turns, so a campaign that gets stuck ends the test instead of hanging it.
    for (const std::uint8_t Art : {tavro::kTrappingArt, tavro::kWeavingArt}) {
        if (!Holder.Submit(tavro::ChooseResearchPayload{Art})) {
            return false;
        }
        // Art n has bit n - 1 in the mastered set: art 1 is the value 1, art 5 the value 16.
        const std::uint64_t Bit = std::uint64_t{1} << (Art - 1);
        for (int Turn = 0; Turn < 40 && (Holder.GetResearchState().masteredArts & Bit) == 0; ++Turn) {
            Holder.Submit(tavro::EndTurnPayload{});
        }
    }
    if (!Holder.Submit(tavro::SetProjectPayload{
            Capital, static_cast<std::uint8_t>(tavro::SettlementProject::SupplyCaravan)})) {
        return false;
    }
    for (int Turn = 0; Turn < 40 && Holder.GetCaravanOverview().caravans.empty(); ++Turn) {
        Holder.Submit(tavro::EndTurnPayload{});
    }
    // True promises at least one caravan, which lets the caller take the front of the list.
    return !Holder.GetCaravanOverview().caravans.empty();
}

// A controller whose later rules stand in as their Parts say: the selection knows a selected supply
// caravan, leaving targeting drops the supply pick, and the autosave and refresh are noted.
class FSupplyController : public ATavroPlayerController {
public:
    // A selected unit takes precedence: the party counts only while no unit is selected.
    bool IsSupplyCaravanSelected() const override {
        return SelectedUnit == 0 && Session->IsSupplyCaravan(SelectedParty);
    }
    // Records the call and really drops the pick. Choosing a source must therefore clear first and
    // set its own fields afterwards, or the new pick would be wiped.
    void ClearTargeting() override {
        Calls.push_back("clear targeting");
        TargetingMode = ETavroTargetingMode::None;
        SupplyRouteTargeting = false;
        SupplyRouteSource = 0;
    }
    // Only noted, so these tests show that a save was asked for and when, not what it would
    // contain.
    void Autosave() override { Calls.push_back("autosave"); }
    void RefreshPresentation(bool bRebuildWorld) override {
        // The two kinds are told apart, so an expected "refresh" also says that no rebuild of the
        // world was asked for.
        Calls.push_back(bRebuildWorld ? "full refresh" : "refresh");
    }
    // Hands the list over and leaves an empty one, so each expectation sees just the calls made
    // since the last take.
    std::vector<std::string> TakeCalls() { return std::exchange(Calls, {}); }

private:
    std::vector<std::string> Calls;
};

class SupplyCaravanMenuTest : public ::testing::Test {
protected:
    SupplyCaravanMenuTest() {
        SetInterfaceTextureLoader(
            [](std::string_view) { return std::shared_ptr<const platform::UiImage>(); });
    }
    // The loader is shared by the process, so it is reset here and not left to the next test.
    ~SupplyCaravanMenuTest() override { SetInterfaceTextureLoader({}); }

    std::shared_ptr<STavroGameShell> MakeShell(ATavroPlayerController* Owner) {
        auto Shell =
            STavroGameShell::Create(STavroGameShell::FArguments().OwnerController(Owner).bShowMenu(false));
        // The link back is made only when there is a controller; a shell without one is a case
        // under test.
        if (Owner != nullptr) {
            Owner->Shell = Shell;
        }
        return Shell;
    }
    // Paints the menu by itself and lists its texts in the order painted. Comparing the whole list
    // also catches any extra text.
    static std::vector<std::string> TextsOf(const std::shared_ptr<platform::Widget>& Menu) {
        PaintFixture Fixture(Menu, {800, 600});
        std::vector<std::string> Texts;
        for (const platform::TextShape& Shape : testing::shapesOf<platform::TextShape>(Fixture.paint())) {
            Texts.push_back(Shape.text);
        }
        return Texts;
    }

    testing::UserFolderFixture Folders;
};

TEST_F(SupplyCaravanMenuTest, WithoutAnOwnedCityTheMenuIsItsOneSentence) {
    FSupplyController Controller;
    ASSERT_TRUE(testing::CreateDefaultCampaign(*Controller.GetCampaignSession()));
    const auto Shell = MakeShell(&Controller);
    const std::vector<std::string> NoCity{std::string(kNoSupplySourceText)};
    EXPECT_EQ(TextsOf(Shell->BuildSupplyCaravanMenu()), NoCity) << "a campaign before its first city";
    EXPECT_EQ(TextsOf(MakeShell(nullptr)->BuildSupplyCaravanMenu()), NoCity) << "no controller";
    // The fixed metrics font makes the measured width independent of installed fonts.
    platform::FixedMetricsFont Font;
    EXPECT_EQ(Shell->BuildSupplyCaravanMenu()->desiredSize({Font}).x, 330);
}

TEST_F(SupplyCaravanMenuTest, AScriptedCaravanGetsItsSourceItsCampAndStops) {
    FSupplyController Controller;
    FTavroCampaignSession& Holder = *Controller.GetCampaignSession();
    ASSERT_TRUE(PlayToFirstSupplyCaravan(Holder));
    const auto Shell = MakeShell(&Controller);
    // Ids and hexes are copied out here, since the commands below change the lists they come from.
    const tavro::EntityId Caravan = Holder.GetCaravanOverview().caravans.front().caravan.caravan;
    const tavro::EntityId Capital = Holder.GetPresentation().settlements.front().id;
    const tavro::HexCoord Home = Holder.GetPresentation().settlements.front().location;
    // Asserted, because the menu offers only the player's own cities and the rest of the test
    // needs this one in it.
    ASSERT_TRUE(Holder.GetPresentation().settlements.front().owned);

    // Nothing opens before the caravan is selected, nor while the map takes no input.
    EXPECT_TRUE(Shell->ToggleSupplyCaravanMenu().isHandled());
    // Toggling reports the click as handled even when the menu stays shut.
    EXPECT_FALSE(Shell->IsSupplyRouteMenuOpen());
    // With no caravan selected the description is empty, unlike the message for a selected caravan
    // without a status at the end.
    EXPECT_EQ(Controller.DescribeSelectedSupplyCaravan(), "");
    Controller.SelectedParty = Caravan;
    Controller.bAtlasOpen = true;
    Shell->ToggleSupplyCaravanMenu();
    EXPECT_FALSE(Shell->IsSupplyRouteMenuOpen());
    Controller.bAtlasOpen = false;
    Shell->ToggleSupplyCaravanMenu();
    EXPECT_TRUE(Shell->IsSupplyRouteMenuOpen());
    Shell->ToggleSupplyCaravanMenu();
    EXPECT_FALSE(Shell->IsSupplyRouteMenuOpen());
    // Opened once more after the close, so that the source button has an open menu to shut.
    Shell->ToggleSupplyCaravanMenu();
    ASSERT_TRUE(Shell->IsSupplyRouteMenuOpen());
    EXPECT_TRUE(
        Controller.DescribeSelectedSupplyCaravan().starts_with("SUPPLY CARAVAN\nIdle — choose a source"));

    // The menu lists the capital; its button starts the camp pick.
    const auto Menu = Shell->BuildSupplyCaravanMenu();
    // The menu is painted by itself, without the shell around it, yet its button still acts on the
    // shell it was built from.
    PaintFixture Fixture(Menu, {800, 600});
    const auto Texts = testing::shapesOf<platform::TextShape>(Fixture.paint());
    ASSERT_EQ(Texts.size(), 1u);
    EXPECT_EQ(Texts[0].text, "Load from " + Holder.GetCityName(Capital));
    EXPECT_EQ(Texts[0].colour, TavroUiTheme::Cream);
    const platform::UiVec2 Button = Texts[0].origin;
    Fixture.host.pointerPressed(PointerAt(Button.x + 2, Button.y + 2, Key::MouseLeft));
    Fixture.host.pointerReleased(PointerAt(Button.x + 2, Button.y + 2, Key::MouseLeft));
    // Choosing a source closes the menu, clears the old targeting and starts the new pick, in that
    // order as far as the fields show: the pick survives the clearing.
    EXPECT_FALSE(Shell->IsSupplyRouteMenuOpen());
    EXPECT_EQ(Controller.TakeCalls(), std::vector<std::string>{"clear targeting"});
    EXPECT_TRUE(Controller.SupplyRouteTargeting);
    // The mode is the one for moves, so the separate flag is what marks this as the pick of a
    // camp.
    EXPECT_EQ(Controller.TargetingMode, ETavroTargetingMode::Move);
    EXPECT_EQ(Controller.SupplyRouteSource, Capital);
    EXPECT_EQ(Controller.StatusText,
              "SUPPLY ROUTE: click discovered Land for the forward camp. Escape cancels without spending.");

    // A city that is not the player's starts nothing.
    Controller.SupplyRouteTargeting = false;
    // The flag was lowered by hand just before, so it would show if this unknown city started a
    // pick.
    Shell->OnSupplySourceChosen(Capital + 1000);
    EXPECT_FALSE(Controller.SupplyRouteTargeting);
    // Starts the pick again for the steps below, and the calls it makes are thrown away so that
    // they do not turn up in later expectations.
    Shell->OnSupplySourceChosen(Capital);
    Controller.TakeCalls();

    // The hovered hex is validated: water never holds a camp, some discovered land does.
    std::optional<tavro::HexCoord> Sea;
    std::optional<tavro::HexCoord> Land;
    for (const auto& Tile : Holder.GetPresentation().tiles) {
        if (Tile.visibility == 0) {
            continue;
        }
        // An empty verdict means the hex can hold the camp; otherwise it is the reason, in words
        // the player sees.
        const std::string Verdict = Holder.ValidateSupplyRoute(Caravan, Capital, Tile.hex.q, Tile.hex.r);
        if (Tile.terrainClass == 16 && !Sea) {
            Sea = Tile.hex;
            EXPECT_EQ(Verdict, "Supply Caravans and camps require passable Land, never mountains or water.");
        } else if (Tile.terrainClass == 17 && Verdict.empty() &&
                   (!Land || tavro::hexDistance(Tile.hex, Home) > tavro::hexDistance(*Land, Home))) {
            Land = Tile.hex; // the farthest, so that the caravan is still on its way after a turn
        }
    }
    // Both are dereferenced below, so a map without either ends the test here.
    ASSERT_TRUE(Sea && Land);
    // The preview is stored text that the description adds as its last line while a camp is being
    // picked.
    Controller.RoutePreviewText = "CAMP preview";
    EXPECT_EQ(Controller.DescribeSelectedSupplyCaravan(),
              "SUPPLY CARAVAN\nClick discovered Land to set the forward camp. Escape cancels.\nRoutes avoid "
              "visible foreign forces and use terrain movement costs.\nCAMP preview");

    // Blocked input orders nothing; a refused camp keeps the pick; a good one assigns the route.
    Controller.bAtlasOpen = true;
    // Blocked input returns before anything is recorded, so there is not even a refresh.
    EXPECT_FALSE(Controller.AssignSupplyRoute(*Land));
    EXPECT_TRUE(Controller.TakeCalls().empty());
    Controller.bAtlasOpen = false;
    // A refused camp refreshes but neither saves nor clears, which leaves the player free to click
    // another hex.
    EXPECT_FALSE(Controller.AssignSupplyRoute(*Sea));
    EXPECT_EQ(Controller.TakeCalls(), std::vector<std::string>{"refresh"});
    EXPECT_TRUE(Controller.SupplyRouteTargeting);
    EXPECT_EQ(Holder.GetStatusText(),
              "Command rejected: Supply Caravans and camps require passable Land, never mountains or water.");
    // The same pick is still open after the refusal. This time it is cleared first, then the game
    // is saved, and the refresh comes last.
    EXPECT_TRUE(Controller.AssignSupplyRoute(*Land));
    EXPECT_EQ(Controller.TakeCalls(), (std::vector<std::string>{"clear targeting", "autosave", "refresh"}));
    EXPECT_EQ(Controller.StatusText, "Recurring supply route assigned.");
    // Even a good hex is refused now, because assigning the route ended the pick.
    EXPECT_FALSE(Controller.AssignSupplyRoute(*Land)) << "no longer picking a camp";
    const auto Assigned = Holder.FindSupplyCaravanStatus(Caravan);
    // Found is checked before the value is used.
    ASSERT_TRUE(Assigned.Found);
    EXPECT_TRUE(HasForwardCamp(Assigned.Value));
    EXPECT_EQ(Assigned.Value.caravan.destination, *Land);
    EXPECT_TRUE(
        Controller.DescribeSelectedSupplyCaravan().starts_with("SUPPLY CARAVAN\nLoading and departing"));
    // One turn takes the caravan from loading to delivering. A nearer camp might already be
    // reached by then, hence the farthest land above.
    ASSERT_TRUE(Holder.Submit(tavro::EndTurnPayload{}));
    EXPECT_EQ(Holder.FindSupplyCaravanStatus(Caravan).Value.condition,
              static_cast<std::uint8_t>(tavro::SupplyCaravanCondition::Delivering));
    EXPECT_TRUE(
        Controller.DescribeSelectedSupplyCaravan().starts_with("SUPPLY CARAVAN\nDelivering provisions"));

    // STOP ROUTE: nothing while blocked, then the route ends.
    Controller.bAtlasOpen = true;
    Controller.StopSupplyRoute();
    EXPECT_TRUE(Controller.TakeCalls().empty());
    Controller.bAtlasOpen = false;
    Controller.StopSupplyRoute();
    // Stopping refreshes before it saves, the reverse of assigning, so the two lists are not
    // interchangeable.
    EXPECT_EQ(Controller.TakeCalls(), (std::vector<std::string>{"clear targeting", "refresh", "autosave"}));
    EXPECT_EQ(Controller.StatusText,
              "Supply route stopped; paid cargo and delivered reserves are preserved.");
    // The caravan still has a status after the stop; only its camp is gone.
    EXPECT_FALSE(HasForwardCamp(Holder.FindSupplyCaravanStatus(Caravan).Value));

    // A caravan the holder has no status for says so.
    std::unique_ptr<FTavroCampaignState> Record = Holder.TakeCampaignState();
    // The state is taken out, stripped of its caravan records and put back. The caravan stays
    // selected, so the description has to report the missing status instead of returning empty
    // text.
    Record->Caravans.caravans.clear();
    Holder.InstallCampaignState(std::move(Record));
    EXPECT_EQ(Controller.DescribeSelectedSupplyCaravan(), "Supply Caravan status is unavailable.");
}

} // namespace
} // namespace tavro::saga
