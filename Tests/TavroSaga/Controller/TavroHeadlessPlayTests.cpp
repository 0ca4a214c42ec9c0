#include "SelectionFixture.h"

#include "Session/HolderFixture.h"
#include "TavroSaga/Controller/Services/TavroCameraServices.h"
#include "TavroSaga/Geometry/HexLayout.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tavro::saga::testing {
namespace {

using platform::Key;

bool Logged(const Journal& Log, std::string_view Line) {
    return std::find(Log.begin(), Log.end(), Line) != Log.end();
}

// The startup campaign of Greece on turn 3: the capital at (4, -9) with its first Warband standing in it.
// The camera is panned so that the screen's centre looks at the capital.
struct FPlayedCampaign {
    FSelectionWorld Play;
    FSelectionController& Controller = *Play.Controller;
    FTavroCampaignSession& Holder = *Controller.GetCampaignSession();

    FPlayedCampaign() {
        test::FoundCapitalAndTrainWarbands(Holder);
        test::EndTurnsUntil(Holder, 3);
        Controller.RefreshPresentation(false);
        Play.Input.mouseMove(640, 360);
        Play.Frame();
        platform::Vector3 Looked;
        EXPECT_TRUE(Controller.DeprojectCursorToMap(Looked));
        const MapPlaneVector Capital = HexCentreOnPlane(test::kCapitalHex);
        Play.Pawn->PanBy(platform::Vector3{Capital.x - Looked.x, Capital.y - Looked.y, 0.0});
        Play.Frame();
    }

    void ClickCentre() {
        Play.Input.buttonDown(Key::MouseLeft);
        Play.Frame();
        Play.Input.buttonUp(Key::MouseLeft);
        Play.Frame();
    }
};

TEST(HeadlessPlay, ClicksKeysAndTheCursorDriveTheSelection) {
    FPlayedCampaign Game;
    FSelectionController& Controller = Game.Controller;
    const tavro::HexCoord Capital = test::kCapitalHex;
    const auto Warband =
        std::find_if(Game.Holder.GetPresentation().units.begin(), Game.Holder.GetPresentation().units.end(),
                     [](const PresentationUnit& Unit) { return Unit.id == test::kFirstWarband; });
    ASSERT_NE(Warband, Game.Holder.GetPresentation().units.end());
    ASSERT_EQ(Warband->location, Capital);

    // The cursor over the capital: its tile hint is the description's first line over the yields.
    const std::string Description = Game.Holder.DescribeTile(Capital);
    const std::string Hint =
        Description.substr(0, Description.find('\n')) + "\n" + Game.Holder.DescribeTileYields(Capital);
    EXPECT_EQ(Controller.HoverHex, Capital);
    EXPECT_EQ(Controller.HoverHintText, Hint);
    EXPECT_EQ(Game.Play.Shell->HoverHint, Hint);

    // Escape lets go of what the start selected; clicks then take the city, its Warband, the city again.
    Game.Play.Input.tap(Key::Escape);
    Game.Play.Frame();
    EXPECT_FALSE(Controller.TargetHexSet);
    Game.Play.Cues.clear();
    Game.Play.Map->Marks.clear();
    Game.ClickCentre();
    EXPECT_EQ(Controller.GetSelectedSettlement(), test::kCapital);
    EXPECT_EQ(Controller.GetSelectedUnitId(), 0u);
    EXPECT_TRUE(Logged(Game.Play.Map->Marks, "map focus 4,-9 kind 2"));
    const presentation_v9::PresentationSettlement& City = Game.Holder.GetPresentation().settlements.front();
    EXPECT_EQ(Controller.GetSelectedHealth(),
              (FTavroSelectedHealth{static_cast<std::int32_t>(City.defense),
                                    static_cast<std::int32_t>(City.maximumDefense), true}));

    Game.ClickCentre();
    EXPECT_EQ(Controller.GetSelectedUnitId(), test::kFirstWarband);
    EXPECT_EQ(Game.Play.Cues, (std::vector<std::string>{"select kind 1"}));
    EXPECT_TRUE(Logged(Game.Play.Map->Marks, "map focus 4,-9 kind 1"));
    EXPECT_EQ(Controller.GetSelectedUnitName(), "Warband");
    EXPECT_TRUE(Controller.DescribeSelectedUnit().starts_with("Greece Warband 10 at (4, -9)\n"))
        << Controller.DescribeSelectedUnit();
    EXPECT_EQ(Controller.GetSelectedHealth(), (FTavroSelectedHealth{100, 100, true}));

    // J sets the Warband aside and moves on.
    Game.Play.Log.clear();
    Game.Play.Input.tap(Key::J);
    Game.Play.Frame();
    EXPECT_TRUE(Controller.SetAsideThisTurn.contains(test::kFirstWarband));
    EXPECT_TRUE(Logged(Game.Play.Log, "follow-up 10"));

    // The next unit key from the city's selection finds the Warband again: the cycle keeps set-aside units.
    Game.ClickCentre();
    EXPECT_EQ(Controller.GetSelectedUnitId(), 0u);
    Game.Play.Input.tap(Key::Period);
    Game.Play.Frame();
    EXPECT_EQ(Controller.GetSelectedUnitId(), test::kFirstWarband);

    // A cursor off the map hides the hint and the hover marker.
    Game.Play.Input.mouseMove(640, 0);
    Game.Play.Pawn->PanBy(platform::Vector3{1.0e6, 0.0, 0.0});
    Game.Play.Frame();
    EXPECT_FALSE(Controller.bHoverInfoShown);
    EXPECT_FALSE(Game.Play.Shell->HoverHint.has_value());
    EXPECT_TRUE(Logged(Game.Play.Log, "map hover 0"));
}

} // namespace
} // namespace tavro::saga::testing
