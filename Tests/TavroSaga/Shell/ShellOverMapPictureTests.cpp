// The shell over the started game: the yield badges, a supply plate and the minimap with its view frame,
// drawn off screen over the map as the player sees it.
#include "MapView/MapViewStage.h"

#include "Support/InterfacePictures.h"
#include "Support/InterfaceTestSupport.h"
#include "Support/TestOutputFolder.h"
#include "TavroSaga/Controller/Services/TavroCameraServices.h"
#include "TavroSaga/Geometry/HexLayout.h"
#include "TavroSaga/Interface/TavroUiTheme.h"
#include "TavroSaga/Map/TavroMinimap.h"
#include "TavroSaga/Map/TavroTileYieldOverlay.h"
#include "TavroSaga/Map/TavroUnitSupplyOverlay.h"
#include "TavroSaga/Shell/TavroGameShell.h"

#include "Platform/Backends/UiRenderer.h"
#include "Platform/UI/FontLibrary.h"
#include "Platform/UI/WidgetHost.h"
#include "Platform/UI/WorldWidgetLayer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace tavro::saga {
namespace {

using testing::kMapPictureHeight;
using testing::kMapPictureWidth;
constexpr std::uint8_t kWarbandProject = 1;

// A linear channel as the interface's renderer writes it to the screen, with a gamma of 2.2.
int OnScreen(float Linear) {
    // Clamping keeps a negative channel out of the power and holds the result within 0 to 255. A
    // linear 0.5 becomes about 0.73 and is written as 186.
    return static_cast<int>(std::lround(255 * std::pow(std::clamp(Linear, 0.0f, 1.0f), 1 / 2.2f)));
}

// Alpha is left out, so the result is the screen colour only where the colour is drawn opaque.
testing::PictureRgb OnScreen(const platform::UiColour& Colour) {
    return {OnScreen(Colour.r), OnScreen(Colour.g), OnScreen(Colour.b)};
}

// The started game with its first town and a warband stepped out of it, the shell over it and the
// town's banner laid on the screen beneath the shell.
class ShellOverMap : public ::testing::Test {
protected:
    // The warband comes first, so the shell is created over a game that already has its town and
    // unit. A failed assertion here keeps the test body from running.
    void SetUp() override {
        ASSERT_TRUE(RaiseAWarband());
        Shell = STavroGameShell::Create(
            STavroGameShell::FArguments().OwnerController(Stage.controller).bShowMenu(false));
        // The controller and the shell must know each other: the shell got its controller as an
        // argument, and this gives the controller its shell.
        Stage.controller->Shell = Shell;
        Host.setViewportSize({kMapPictureWidth, kMapPictureHeight});
        // The world's widgets go in at 50 and the shell at 100, which paints the town's banner
        // beneath the shell. The picture test builds its own host with the same two numbers.
        Host.addLayer(platform::makeWidget<platform::WorldWidgetLayer>(
                          platform::WorldWidgetLayer::Arguments().world(&Stage.world)),
                      50);
        Host.addLayer(Shell, 100);
    }

    // Plays real commands instead of placing a unit by hand. False means that no explorer was
    // there, the town was refused or no unit came within 40 turns, and SetUp then fails.
    bool RaiseAWarband() {
        FTavroCampaignSession& Session = *Stage.controller->GetCampaignSession();
        // The empty check stands first, so front() is never reached on an empty list.
        if (Session.GetPresentation().explorers.empty() ||
            !Session.Submit(
                tavro::FoundSettlementPayload{Session.GetPresentation().explorers.front().location})) {
            return false;
        }
        for (int Turn = 0; Turn < 40 && Session.GetPresentation().units.empty(); ++Turn) {
            // Taken by value, because its id is still used after a submit that may change the
            // presentation it was read from.
            const presentation_v9::PresentationSettlement Town =
                Session.GetPresentation().settlements.front();
            // A project is set only when the town has none, so one under way is not ordered again.
            // The result of procuring is ignored: a refusal costs nothing here, as the turn ends
            // either way and the next round tries again.
            if (Town.project == 0) {
                Session.Submit(tavro::SetProjectPayload{Town.id, kWarbandProject});
            }
            Session.Submit(tavro::ProcureProjectPayload{Town.id});
            Session.Submit(tavro::EndTurnPayload{});
        }
        if (Session.GetPresentation().units.empty()) {
            return false;
        }
        // Also a copy, so every try starts from the hex where the unit was raised.
        const presentation_v9::PresentationUnit Raised = Session.GetPresentation().units.front();
        // Tries the neighbours in turn and stops at the first accepted move. An offset of (1, 0)
        // from (3, 4) asks for (4, 4). Stepping out keeps the unit's plate away from the town's
        // hex.
        for (const HexCoord Offset : HexNeighbourOffsets) {
            if (Session.Submit(tavro::MoveUnitPayload{
                    Raised.id, {Raised.location.q + Offset.q, Raised.location.r + Offset.r}})) {
                break;
            }
        }
        // The commands went straight to the session, so the controller is told to catch up before
        // the camera is set over the town and the stage settles.
        Stage.controller->RefreshPresentation(true);
        Stage.controller->GetCameraPawn()->MoveOverMapPoint(
            HexCentreOnPlane(Session.GetPresentation().settlements.front().location).x,
            HexCentreOnPlane(Session.GetPresentation().settlements.front().location).y);
        Stage.settle();
        // The warband is short of supply for the picture's sake.
        Stage.controller->SupplyMarkers = {{Session.GetPresentation().units.front().id, 0}};
        return true;
    }

    // The stage is declared first and so destroyed last, since the layers in the host point into
    // its world. The font precedes the host, which is constructed with it.
    testing::FMapViewStage Stage;
    std::shared_ptr<STavroGameShell> Shell;
    platform::FixedMetricsFont Font;
    std::unique_ptr<platform::FontLibrary> Fonts;
    platform::WidgetHost Host{Font};
};

TEST_F(ShellOverMap, TheSupplyPlateShowsOnlyInTheNormalModeWhileTheMapTakesInput) {
    struct Case {
        const char* Name;
        ETavroMapMode Mode;
        bool bAtlasOpen;
        std::size_t Plates;
    };
    const Case Cases[] = {
        {"normal", ETavroMapMode::Normal, false, 1},
        {"freshwater", ETavroMapMode::Freshwater, false, 0},
        {"rainfall", ETavroMapMode::Rainfall, false, 0},
        {"the Atlas blocks the map", ETavroMapMode::Normal, true, 0},
    };
    for (const Case& C : Cases) {
        // Both fields are set in every round, so nothing carries over from the case before. The
        // Atlas case returns to the normal mode, which leaves the open Atlas as the only reason
        // for its missing plate.
        Stage.controller->MapMode = C.Mode;
        Stage.controller->bAtlasOpen = C.bAtlasOpen;
        platform::DrawList List;
        // The plates are read after a paint, as that is when they follow the mode. Freshwater
        // comes right after a round with one plate, so its zero also shows that old plates are
        // dropped.
        Host.paint(List);
        EXPECT_EQ(Shell->GetSupplyOverlay()->GetPlates().size(), C.Plates) << C.Name;
    }
}

TEST_F(ShellOverMap, ThePictureShowsBadgesClearOfTheBannerAPlateAndTheMinimapFrame) {
    testing::FMapPictureRig Rig;
    // Opened before the renderer is created, because the interface is later drawn into this rig's
    // target and read back from it.
    Rig.open();
    ASSERT_NE(Rig.target, nullptr);
    auto Opened = platform::UiRenderer::create();
    ASSERT_TRUE(Opened) << Opened.failure().message;
    auto OpenedFonts = platform::FontLibrary::open();
    ASSERT_TRUE(OpenedFonts) << OpenedFonts.failure().message;
    // Kept in the fixture, not in the test, so that the fonts outlive the local host that refers
    // to them.
    Fonts = std::move(OpenedFonts).value();
    // The fixture's host measures text with a fixed metrics font. The picture needs real glyphs,
    // so a second host holds the same shell and a world layer of its own.
    platform::WidgetHost Shown(*Fonts);
    Shown.setViewportSize({kMapPictureWidth, kMapPictureHeight});
    Shown.addLayer(platform::makeWidget<platform::WorldWidgetLayer>(
                       platform::WorldWidgetLayer::Arguments().world(&Stage.world)),
                   50);
    Shown.addLayer(Shell, 100);

    // Kept as the picture without the interface, against which the badges are compared below.
    const auto Bare = Rig.render(Stage, "TavroShellOverMap_Bare.png");
    ASSERT_NE(Bare, nullptr);
    // The map again, then the interface over it.
    Rig.render(Stage, "TavroShellOverMap_Bare.png");
    platform::DrawList List;
    Shown.paint(List);
    // Drawn without clearing the target, so the map just rendered stays visible wherever the
    // interface paints nothing.
    Opened.value()->draw(List, *Fonts, kMapPictureWidth, kMapPictureHeight);
    const auto Picture = Rig.target->readPixels("TavroShellOverMap.png");
    platform::LocalFileSystem Files;
    ASSERT_TRUE(platform::writeScreenshot(Files, test::testOutputPath("TavroShellOverMap.png"), *Picture));

    // Yield badges, every row clear of every banner.
    const auto& Rows = Shell->GetTileYieldOverlay()->GetDrawnRows();
    // Without rows, or without banners below, the nested loops would check nothing and pass.
    ASSERT_FALSE(Rows.empty());
    const std::vector<platform::UiRect> Banners = Stage.map->CollectBannerRects();
    ASSERT_FALSE(Banners.empty()) << "the capital's banner was painted";
    for (const FTavroOverlayRect& Row : Rows) {
        for (const platform::UiRect& Banner : Banners) {
            EXPECT_FALSE(Overlaps(Row, {Banner.left, Banner.top, Banner.right(), Banner.bottom()}));
        }
    }
    // Compares one pixel for each row, halfway across and four below its top, in both pictures.
    // Channel differences of 12, 10 and 9 add up to 31 and count as changed.
    int Changed = 0;
    for (const FTavroOverlayRect& Row : Rows) {
        const auto X = static_cast<std::uint32_t>((Row.Left + Row.Right) / 2);
        const auto Y = static_cast<std::uint32_t>(Row.Top + 4);
        const auto A = testing::PixelAt(*Bare, X, Y);
        const auto B = testing::PixelAt(*Picture, X, Y);
        Changed += std::abs(A[0] - B[0]) + std::abs(A[1] - B[1]) + std::abs(A[2] - B[2]) > 30 ? 1 : 0;
    }
    // Over half is asked for, not all, since a sampled pixel may happen to resemble the map
    // beneath it. With seven rows the division gives 3, so at least four must differ.
    EXPECT_GT(Changed, static_cast<int>(Rows.size()) / 2) << "the badges show over the map";

    // The warband's plate in parchment, its fill the parchment shade tinted by itself.
    const auto& Plates = Shell->GetSupplyOverlay()->GetPlates();
    ASSERT_EQ(Plates.size(), 1u);
    const FTavroOverlayRect Plate = Plates[0].Rect;
    // Fill and tint are the same shade, so each channel is multiplied by itself before the gamma:
    // 0.8 becomes 0.64 and reaches the screen as 208.
    const platform::UiColour Shade = TavroUiTheme::ParchmentShade;
    testing::ExpectPixelNear(testing::PixelAt(*Picture, static_cast<std::uint32_t>(Plate.Left + 3),
                                              static_cast<std::uint32_t>((Plate.Top + Plate.Bottom) / 2)),
                             OnScreen(Shade * Shade), 3, "the supply plate");

    // The minimap in the map panel at the lower left, its night background (its lower left corner, under
    // the layer bar and above the layer's caption) and its gold view frame.
    testing::ExpectPixelNear(testing::PixelAt(*Picture, 34, kMapPictureHeight - 76),
                             OnScreen(TavroUiTheme::Night), 2, "the minimap's night");
    // The frame is picked out by its thickness and alpha. A second line with the same pair, or a
    // change to either number, breaks the count below.
    std::vector<platform::LineShape> Lines;
    for (const platform::LineShape& Line : testing::shapesOf<platform::LineShape>(List))
        if (Line.thickness == 3 && Line.colour.a == 0.95f)
            Lines.push_back(Line);
    ASSERT_EQ(Lines.size(), 1u) << "the view frame";
    ASSERT_EQ(Lines[0].points.size(), 5u);
    // Five points are enough for four joined sides. The first two bound one side, and its midpoint
    // is sampled, away from the corners.
    const platform::UiVec2 A = Lines[0].points[0];
    const platform::UiVec2 B = Lines[0].points[1];
    const auto Gold = testing::PixelAt(*Picture, static_cast<std::uint32_t>((A.x + B.x) / 2),
                                       static_cast<std::uint32_t>((A.y + B.y) / 2));
    // High red and green alone would also fit white. Blue has to lie more than 30 below red, which
    // white, with equal channels, cannot meet.
    EXPECT_GT(Gold[0], 220);
    EXPECT_GT(Gold[1], 200);
    EXPECT_GT(Gold[0], Gold[2] + 30) << "gold, not white";
}

} // namespace
} // namespace tavro::saga
