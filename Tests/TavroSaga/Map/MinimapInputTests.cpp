// Presses and drags on the minimap over the started game, through the interface's own pointer routing.
#include "MapView/MapViewStage.h"

#include "Map/MinimapOverController.h"
#include "Support/InterfaceTestSupport.h"
#include "TavroSaga/Controller/Services/TavroCameraServices.h"
#include "TavroSaga/Framework/TavroCameraPawn.h"
#include "TavroSaga/Framework/TavroCameraRules.h"
#include "TavroSaga/Geometry/HexLayout.h"
#include "TavroSaga/Map/TavroMinimap.h"
#include "TavroSaga/Map/TavroMinimapGeometry.h"

#include <gtest/gtest.h>

#include <optional>

namespace tavro::saga {
namespace {

using platform::Key;
using testing::PointerAt;

// Drives the minimap with pointer events sent through Fixture.host and reads the outcome from the
// camera pawn, using two explored hexes and one unexplored hex taken from the stage's own
// snapshot.
class MinimapInput : public ::testing::Test {
protected:
    void SetUp() override {
        Fixture.paint();
        const presentation_v9::PresentationSnapshot& Snapshot = Stage.snapshot();
        Radius = Snapshot.mapRadius;
        for (const auto& Tile : Snapshot.tiles) {
            // A tile of visibility 0 goes to Unexplored, the first known one to Explored and the
            // next known one to Other. Once a slot is filled, later tiles leave it alone.
            std::optional<HexCoord>& Slot = Tile.visibility == 0 ? Unexplored : Explored ? Other : Explored;
            if (!Slot)
                Slot = Tile.hex;
        }
        // A fatal failure in SetUp skips the test body, so the tests can dereference the three
        // hexes without a check.
        ASSERT_TRUE(Explored && Other && Unexplored);
    }

    // Uses the same size that Fixture gives the minimap; with another size the point could fall on
    // a different hex.
    platform::UiVec2 PointOf(HexCoord Hex) const {
        return MinimapPointOfHex(Hex, Radius, kMinimapDesiredSize);
    }
    // Where the camera stands on the map plane.
    platform::Vector2 Camera() const {
        const platform::Vector3 At = Stage.controller->GetCameraPawn()->GetCameraLocation();
        return {At.x, At.y};
    }
    static platform::Vector2 Over(HexCoord Hex) { return {HexCentreOnPlane(Hex).x, HexCentreOnPlane(Hex).y}; }
    void Press(platform::UiVec2 At) { Fixture.host.pointerPressed(PointerAt(At.x, At.y, Key::MouseLeft)); }
    void Move(platform::UiVec2 At) { Fixture.host.pointerMoved(PointerAt(At.x, At.y)); }
    void Release(platform::UiVec2 At) { Fixture.host.pointerReleased(PointerAt(At.x, At.y, Key::MouseLeft)); }

    // Initialised in this order: the minimap needs the stage's controller and the fixture needs
    // the minimap. Destruction runs the other way round.
    testing::FMapViewStage Stage;
    std::shared_ptr<STavroMinimap> Minimap = testing::MakeMinimapOver(*Stage.controller);
    testing::PaintFixture Fixture{Minimap, kMinimapDesiredSize};
    std::int32_t Radius = 0;
    std::optional<HexCoord> Explored;
    std::optional<HexCoord> Other;
    std::optional<HexCoord> Unexplored;
};

TEST_F(MinimapInput, ADragMovesTheCameraOnlyOverExploredGroundAndEndsWithTheButton) {
    Press(PointOf(*Explored));
    EXPECT_EQ(Camera(), Over(*Explored));
    EXPECT_TRUE(Minimap->IsDragging());
    EXPECT_EQ(Fixture.host.capturedWidget(), Minimap);
    // The camera stays, but the drag goes on, as the next move shows.
    Move(PointOf(*Unexplored));
    EXPECT_EQ(Camera(), Over(*Explored)) << "unexplored ground keeps the camera";
    Move(PointOf(*Other));
    EXPECT_EQ(Camera(), Over(*Other));
    Release(PointOf(*Other));
    EXPECT_FALSE(Minimap->IsDragging());
    EXPECT_EQ(Fixture.host.capturedWidget(), nullptr);
    Move(PointOf(*Explored));
    EXPECT_EQ(Camera(), Over(*Other)) << "a move without the button moves nothing";
}

TEST_F(MinimapInput, LosingTheCaptureEndsTheDrag) {
    Press(PointOf(*Explored));
    // No release is sent: deactivating the window has to end the drag by itself.
    Fixture.host.windowDeactivated();
    EXPECT_FALSE(Minimap->IsDragging());
    Move(PointOf(*Other));
    EXPECT_EQ(Camera(), Over(*Explored));
}

TEST_F(MinimapInput, PressesOnUnexploredGroundOrWhileTheMapIsBlockedMoveNothingButAreTaken) {
    const platform::Vector2 Before = Camera();
    ASSERT_NE(Over(*Other), Before) << "a press that moved would show";
    struct Case {
        const char* Name;
        HexCoord Hex;
        bool bAtlasOpen;
    };
    // Each case has one reason to refuse: the first hex is unexplored with the Atlas closed, the
    // second is explored with it open.
    for (const Case& C : {Case{"unexplored", *Unexplored, false}, Case{"the Atlas is open", *Other, true}}) {
        Stage.controller->bAtlasOpen = C.bAtlasOpen;
        const platform::UiVec2 At = PointOf(C.Hex);
        EXPECT_TRUE(Fixture.host.pointerPressed(PointerAt(At.x, At.y, Key::MouseLeft))) << C.Name;
        EXPECT_EQ(Camera(), Before) << C.Name;
        Release(At);
    }
}

TEST_F(MinimapInput, TheViewFrameShowsUntilACornerOfTheViewLooksAboveTheHorizon) {
    // Paints anew on each call, so a camera change between calls shows. The frame is told from
    // other lines by its five points, as a closed outline of four corners needs, and its thickness
    // of 3.
    const auto Frames = [this] {
        std::size_t Count = 0;
        for (const platform::LineShape& Line : testing::shapesOf<platform::LineShape>(Fixture.paint()))
            Count += Line.points.size() == 5 && Line.thickness == 3 ? 1 : 0;
        return Count;
    };
    EXPECT_EQ(Frames(), 1u);
    auto* Pawn = dynamic_cast<ATavroCameraPawn*>(Stage.controller->GetCameraPawn());
    ASSERT_NE(Pawn, nullptr);
    // Looking only 8 degrees down, the upper corners of the view rise above the horizon, where
    // their sight lines meet no ground, so the frame cannot be closed.
    Pawn->SpringArm->setLocalOrientation(platform::Orientation{-8.0, CameraYawDegrees, 0.0});
    EXPECT_EQ(Frames(), 0u);
}

} // namespace
} // namespace tavro::saga
