/*
 * Paints the tile yield overlay into a draw list and checks the badges it produces: opacity,
 * layers, size, place in the row, and how rows move away from banners, destination points and one
 * another. A stage struct holds the inputs and hands them to the widget through callbacks, with
 * world points equal to window pixels so that expected positions can be worked out by hand. Most
 * tests fill the stage, make the overlay, paint it through a fixture and read back the shapes; the
 * last binds its own arguments to leave inputs out.
 */
#include "Support/InterfaceTestSupport.h"

#include "TavroSaga/Interface/TavroUiTheme.h"
#include "TavroSaga/Map/TavroTileYieldOverlay.h"

#include "Platform/Scene/Texture.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tavro::saga {
namespace {

using platform::BoxShape;
using platform::TextShape;
using platform::UiRect;
using platform::Vector3;

constexpr float kWidth = 1000;
constexpr float kHeight = 700;

// World points are window pixels here, and the view's right is g / 180 pixels long, so that 180 world
// units along it span g pixels: every badge size follows from g alone.
struct FYieldStage {
    std::vector<FTavroYieldOverlayTile> Tiles;
    float Span = 160;
    ETavroYieldDisplayMode Mode = ETavroYieldDisplayMode::Full;
    std::vector<UiRect> Banners;
    std::vector<Vector3> Avoided;
    // The position is the yield kind passed to YieldIcon: 0 food, 1 gold, 2 science. A 2 x 2
    // texture takes 16 bytes, four a pixel.
    std::array<std::shared_ptr<const platform::Texture>, 3> Icons{
        std::make_shared<const platform::Texture>("food", 2, 2, std::vector<std::uint8_t>(16, 200)),
        std::make_shared<const platform::Texture>("gold", 2, 2, std::vector<std::uint8_t>(16, 200)),
        std::make_shared<const platform::Texture>("science", 2, 2, std::vector<std::uint8_t>(16, 200))};
    bool bProjects = true;

    std::shared_ptr<STavroTileYieldOverlay> Make() {
        STavroTileYieldOverlay::FArguments Arguments;
        // The callbacks capture this, so the stage must stay in place and outlive the widget. They
        // also read the stage when called, not when the widget is made.
        Arguments.Tiles([this] { return &Tiles; })
            .ViewportSize(platform::Vector2{kWidth, kHeight})
            .ViewRight([this] {
                return Vector3{Span / 180.0, 0, 0};
            })
            .YieldDisplayMode([this] { return Mode; })
            .WorldToScreen([this](const Vector3& P) -> std::optional<platform::Vector2> {
                // An empty result stands for a point that cannot be projected.
                return bProjects ? std::optional<platform::Vector2>({P.x, P.y}) : std::nullopt;
            })
            .YieldIcon([this](std::uint8_t Kind) { return Icons[Kind]; })
            .BannerRects([this] { return Banners; })
            .AvoidPoints([this] { return Avoided; });
        return platform::makeWidget<STavroTileYieldOverlay>(std::move(Arguments));
    }
};

FTavroYieldOverlayTile TileAt(double X, double Y, std::uint32_t Food, std::uint32_t Gold,
                              std::uint32_t Science) {
    FTavroYieldOverlayTile Tile;
    Tile.Centre = {X, Y, 0};
    Tile.Food = Food;
    Tile.Gold = Gold;
    Tile.Science = Science;
    return Tile;
}

std::vector<BoxShape> Icons(const platform::DrawList& List) {
    std::vector<BoxShape> Found;
    // Plates are boxes too, so the image brush is what tells an icon from a plate. The shapes are
    // copied and stay usable apart from the draw list.
    for (const BoxShape& Box : testing::shapesOf<BoxShape>(List))
        if (Box.brush.kind == platform::Brush::Kind::Image)
            Found.push_back(Box);
    return Found;
}

TEST(TileYieldOverlay, TheDisplayModeSetsTheOpacityOfEveryPart) {
    struct Case {
        const char* Name;
        ETavroYieldDisplayMode Mode;
        float Opacity;
        std::size_t Shapes;
    };
    // Three yields with an icon, a plate and a number apiece make 9 shapes. Hidden emits no shapes
    // at all rather than transparent ones.
    const Case Cases[] = {
        {"full", ETavroYieldDisplayMode::Full, 1.0f, 9},
        {"subtle", ETavroYieldDisplayMode::Subtle, 0.3f, 9},
        {"hidden", ETavroYieldDisplayMode::Hidden, 0.0f, 0},
        {"an unknown mode counts as full", static_cast<ETavroYieldDisplayMode>(7), 1.0f, 9},
    };
    for (const Case& C : Cases) {
        FYieldStage Stage;
        Stage.Mode = C.Mode;
        Stage.Tiles = {TileAt(500, 300, 2, 3, 1)};
        auto Overlay = Stage.Make();
        testing::PaintFixture Fixture(Overlay, {kWidth, kHeight});
        const platform::DrawList& List = Fixture.paint();
        EXPECT_EQ(List.elements().size(), C.Shapes) << C.Name;
        EXPECT_FLOAT_EQ(Overlay->GetOpacity(), C.Opacity) << C.Name;
        for (const BoxShape& Icon : Icons(List))
            EXPECT_FLOAT_EQ(Icon.colour.a, C.Opacity) << C.Name;
        for (const TextShape& Number : testing::shapesOf<TextShape>(List))
            EXPECT_FLOAT_EQ(Number.colour.a, C.Opacity) << C.Name;
        // Icons, then plates, then numbers, each a layer above the last.
        for (const platform::DrawElement& Element : List.elements()) {
            // A shape that is not a box is a number. Layers are measured from the first element,
            // which must therefore be an icon; in hidden mode the list is empty and front() is not
            // reached.
            const auto* Box = std::get_if<BoxShape>(&Element.shape);
            const int Expected = !Box ? 2 : Box->brush.kind == platform::Brush::Kind::Image ? 0 : 1;
            EXPECT_EQ(Element.layer - List.elements().front().layer, Expected) << C.Name;
        }
    }
}

TEST(TileYieldOverlay, TheBadgesGrowWithTheZoomAndVanishFarOut) {
    struct Case {
        float Span;
        std::size_t Badges;
        float BadgeSize;
        float FontPoints;
    };
    // The size is 0.3125 x g held between 18 and 64: 128 gives 40, while 57.6 and 204.8 are where
    // the two limits are met exactly. Below g = 32 the badge is dropped instead of shrinking, and
    // the font stops at 24 points.
    const Case Cases[] = {
        {31.9f, 0, 0, 0}, {32, 1, 18, 12},     {57.6f, 1, 18, 12},
        {128, 1, 40, 21}, {204.8f, 1, 64, 24}, {400, 1, 64, 24},
    };
    for (const Case& C : Cases) {
        FYieldStage Stage;
        Stage.Span = C.Span;
        Stage.Tiles = {TileAt(500, 300, 0, 4, 0)};
        testing::PaintFixture Fixture(Stage.Make(), {kWidth, kHeight});
        const platform::DrawList& List = Fixture.paint();
        const auto Found = Icons(List);
        ASSERT_EQ(Found.size(), C.Badges) << "g = " << C.Span;
        // Without a badge there is no shape to index below.
        if (C.Badges == 0)
            continue;
        EXPECT_NEAR(Found[0].rect.width, C.BadgeSize, 1e-3) << "g = " << C.Span;
        EXPECT_NEAR(Found[0].rect.height, C.BadgeSize, 1e-3) << "g = " << C.Span;
        EXPECT_EQ(testing::shapesOf<TextShape>(List).at(0).font.points, C.FontPoints) << "g = " << C.Span;
    }
}

TEST(TileYieldOverlay, ABadgeRowIsCentredOnItsTileAndSkipsAMissingIcon) {
    // g = 160: badges of 50, 58 apart; the row stands 0.4 of a badge below the centre.
    struct Case {
        const char* Name;
        std::array<std::uint32_t, 3> Yields;
        bool bGoldIcon;
        std::vector<float> Lefts;
    };
    // One badge starts at 500 - 25 = 475. Three take 3 x 50 + 2 x 8 = 166, so they start at 500 -
    // 83 = 417. Without the gold icon the row still starts at 417, as for three, and science moves
    // up into the place at 475.
    const Case Cases[] = {
        {"gold alone", {0, 5, 0}, true, {475}},
        {"all three", {2, 5, 1}, true, {417, 475, 533}},
        {"no gold icon", {2, 5, 1}, false, {417, 475}},
    };
    for (const Case& C : Cases) {
        FYieldStage Stage;
        if (!C.bGoldIcon)
            Stage.Icons[1] = nullptr;
        Stage.Tiles = {TileAt(500, 300, C.Yields[0], C.Yields[1], C.Yields[2])};
        testing::PaintFixture Fixture(Stage.Make(), {kWidth, kHeight});
        const auto Found = Icons(Fixture.paint());
        ASSERT_EQ(Found.size(), C.Lefts.size()) << C.Name;
        for (std::size_t Index = 0; Index < Found.size(); ++Index) {
            EXPECT_NEAR(Found[Index].rect.left, C.Lefts[Index], 1e-3) << C.Name << " badge " << Index;
            // 300 + 0.4 x 50 = 320.
            EXPECT_NEAR(Found[Index].rect.top, 320, 1e-3) << C.Name << " badge " << Index;
        }
    }
}

TEST(TileYieldOverlay, ARowOverABannerTakesTheSmallestClearShiftOrIsDropped) {
    // g = 160: a lone food badge's row is 50 wide and 71 high (0.58 x 50 + a 40-unit line + 2).
    struct Case {
        const char* Name;
        float CentreY;
        std::vector<UiRect> Banners;
        std::vector<Vector3> Avoided;
        std::optional<float> Top;
    };
    // The unshifted row covers 320 to 391. A banner counts with 8 added above and below, and a
    // shifted row stops half a unit short. A banner at 300 to 330 thus ends at 338, giving 338.5.
    // One at 348 to 363 becomes 340 to 371, and both ways cost 51.5, so up wins with 268.5. For
    // the tall one the nearer way is 138.5, more than g / 2 = 80. The destination point at 440
    // blocks from 368 down, so the row moves up by 23.5.
    const Case Cases[] = {
        {"nothing in the way", 300, {}, {}, 320},
        {"a banner over its top moves it down", 300, {{450, 300, 100, 30}}, {}, 338.5f},
        {"a banner that only touches it still moves it", 300, {{450, 399, 100, 30}}, {}, 319.5f},
        {"as far up as down: up", 300, {{450, 348, 100, 15}}, {}, 268.5f},
        {"more than half of g away: dropped", 300, {{450, 250, 100, 200}}, {}, std::nullopt},
        {"the only shift leaves the widget: dropped", 10, {{450, 68, 100, 124}}, {}, std::nullopt},
        {"a destination point's square", 300, {}, {{500, 440, 0}}, 296.5f},
    };
    for (const Case& C : Cases) {
        FYieldStage Stage;
        // With the centre at 10 the row covers 30 to 101 and the banner blocks 60 to 200. Up would
        // put the top at -11.5, outside the widget, and down needs 170.5, over the limit of 80.
        Stage.Tiles = {TileAt(500, C.CentreY, 3, 0, 0)};
        Stage.Banners = C.Banners;
        Stage.Avoided = C.Avoided;
        auto Overlay = Stage.Make();
        testing::PaintFixture Fixture(Overlay, {kWidth, kHeight});
        const auto Found = Icons(Fixture.paint());
        ASSERT_EQ(Found.size(), C.Top ? 1u : 0u) << C.Name;
        // A dropped row must not be listed as drawn either.
        EXPECT_EQ(Overlay->GetDrawnRows().size(), Found.size()) << C.Name;
        if (C.Top) {
            EXPECT_NEAR(Found[0].rect.top, *C.Top, 1e-3) << C.Name;
        }
    }
}

TEST(TileYieldOverlay, ALaterRowShiftsClearOfTheBannerAndOfTheRowsDrawnBeforeIt) {
    FYieldStage Stage;
    FTavroYieldOverlayTile Town = TileAt(500, 300, 0, 2, 0);
    // Stage.Banners stays empty here: the banner's place comes from the tile's own anchor, which
    // needs bHasAnchor set.
    Town.BannerAnchor = {500, 420, 0};
    Town.bHasAnchor = 1;
    // The town's own row sits inside its banner's place and moves up off it; the row of the tile below
    // would move up onto the town's row, so it goes down instead.
    Stage.Tiles = {Town, TileAt(500, 330, 1, 0, 0)};
    auto Overlay = Stage.Make();
    testing::PaintFixture Fixture(Overlay, {kWidth, kHeight});
    const auto Found = Icons(Fixture.paint());
    ASSERT_EQ(Found.size(), 2u);
    // The banner's place: 366..428 around its anchor 420.
    EXPECT_NEAR(Found[0].rect.top, 320 - (391 - 366) - 0.5f, 1e-3);
    // This row starts at 350 to 421. Moving up by 55.5 would give 294.5 to 365.5, exactly the
    // town's row. Down to 428.5 costs 78.5, just within the limit of 80.
    EXPECT_NEAR(Found[1].rect.top, 428.5f, 1e-3);
    const auto& Rows = Overlay->GetDrawnRows();
    ASSERT_EQ(Rows.size(), 2u);
    EXPECT_FALSE(Overlaps(Rows[0], Rows[1]));
}

TEST(TileYieldOverlay, MissingInputsDrawNothing) {
    struct Case {
        const char* Name;
        bool bTiles;
        bool bProjects;
        platform::Vector2 Viewport;
    };
    const Case Cases[] = {
        {"no tile list", false, true, {kWidth, kHeight}},
        {"nothing projects", true, false, {kWidth, kHeight}},
        {"a zero viewport", true, true, {0, kHeight}},
    };
    for (const Case& C : Cases) {
        FYieldStage Stage;
        Stage.Tiles = {TileAt(500, 300, 1, 1, 1)};
        Stage.bProjects = C.bProjects;
        STavroTileYieldOverlay::FArguments Arguments;
        // Display mode, banners and avoided points are left unbound. The view right of length 1
        // makes g = 180, large enough for badges, so an empty list is due to the input each case
        // withholds.
        Arguments
            .Tiles([&Stage, &C]() -> STavroTileYieldOverlay::FTileList {
                return C.bTiles ? &Stage.Tiles : nullptr;
            })
            .ViewportSize(C.Viewport)
            .ViewRight(Vector3{1, 0, 0})
            .WorldToScreen([&Stage](const Vector3& P) -> std::optional<platform::Vector2> {
                return Stage.bProjects ? std::optional<platform::Vector2>({P.x, P.y}) : std::nullopt;
            })
            .YieldIcon([&Stage](std::uint8_t Kind) { return Stage.Icons[Kind]; });
        testing::PaintFixture Fixture(platform::makeWidget<STavroTileYieldOverlay>(std::move(Arguments)),
                                      {kWidth, kHeight});
        EXPECT_TRUE(Fixture.paint().elements().empty()) << C.Name;
    }
}

} // namespace
} // namespace tavro::saga
