/*
 * Checks the overlay that marks units short of supply: how nearby units merge into one plate,
 * which text and colour the plate gets, when the legend appears and where both are placed. A stage
 * struct supplies markers, pixel positions and the show flag through callbacks, and a fixture
 * paints the widget at a chosen size. Text shapes come out with the plates first and the legend
 * last, which the tests rely on when indexing them.
 */
#include "Support/InterfaceTestSupport.h"

#include "TavroSaga/Interface/TavroUiTheme.h"
#include "TavroSaga/Map/TavroUnitSupplyOverlay.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tavro::saga {
namespace {

using platform::TextShape;
using platform::Vector2;

constexpr const char* kLegend = STavroUnitSupplyOverlay::kLegend;

// Units stand at fixed viewport pixels; the viewport is twice the widget, so pixels halve into its units.
struct FSupplyStage {
    std::vector<FTavroUnitSupplyMarker> Units;
    std::map<std::uint64_t, Vector2> Pixels;
    bool bShow = true;

    std::shared_ptr<STavroUnitSupplyOverlay> Make() {
        STavroUnitSupplyOverlay::FArguments Arguments;
        // The callbacks point back into the stage, so it must outlive the widget made here.
        Arguments.Units([this] { return &Units; })
            .ViewportSize(Vector2{1600, 1200})
            .ShowOverlay([this] { return bShow; })
            .UnitToScreen([this](std::uint64_t Id) -> std::optional<Vector2> {
                const auto Found = Pixels.find(Id);
                // A unit without a pixel entry yields an empty result and gets no plate.
                return Found == Pixels.end() ? std::nullopt : std::optional<Vector2>(Found->second);
            });
        return platform::makeWidget<STavroUnitSupplyOverlay>(std::move(Arguments));
    }
};

TEST(UnitSupplyOverlay, NearUnitsShareAPlateAndTheLegendFollows) {
    struct Case {
        const char* Name;
        std::vector<FTavroUnitSupplyMarker> Units;
        std::vector<std::string> Texts;
        bool bShow = true;
    };
    // Units 1 and 2 stand 20 apart on the widget, unit 3 30 from unit 1; unit 4 has no marker, unit 5 stands
    // off the widget.
    const Case Cases[] = {
        {"two strained units", {{1, 0}, {2, 0}}, {"~ 2", kLegend}},
        {"one of them isolated", {{1, 0}, {2, 1}}, {"! 2", kLegend}},
        {"thirty apart", {{1, 0}, {3, 1}}, {"~", "!", kLegend}},
        {"no marker, off screen, no id", {{4, 0}, {5, 1}, {0, 1}}, {}},
        {"climate mode or blocked input", {{1, 0}, {2, 1}}, {}, false},
    };
    for (const Case& C : Cases) {
        FSupplyStage Stage;
        Stage.Units = C.Units;
        Stage.bShow = C.bShow;
        // Unit 5 lands at 850 on a widget 800 wide. Id 0 has a valid position, so it is the id
        // itself that excludes it.
        Stage.Pixels = {{1, {400, 400}}, {2, {424, 424}}, {3, {460, 400}}, {5, {1700, 400}}, {0, {400, 400}}};
        auto Overlay = Stage.Make();
        testing::PaintFixture Fixture(Overlay, {800, 600});
        const auto Texts = testing::shapesOf<TextShape>(Fixture.paint());
        ASSERT_EQ(Texts.size(), C.Texts.size()) << C.Name;
        for (std::size_t Index = 0; Index < Texts.size(); ++Index)
            EXPECT_EQ(Texts[Index].text, C.Texts[Index]) << C.Name;
        if (!C.Texts.empty()) {
            // The first character of the expected text tells which colour the first plate must
            // have.
            const bool bIsolated = C.Texts[0][0] == '!';
            EXPECT_EQ(Texts[0].colour, bIsolated ? TavroUiTheme::Warning : TavroUiTheme::Accent) << C.Name;
            EXPECT_EQ(Texts.back().colour, TavroUiTheme::Ink) << C.Name;
        }
    }
}

TEST(UnitSupplyOverlay, APlateStandsBelowRightOfItsFirstUnitAndTheLegendAtTheBottom) {
    FSupplyStage Stage;
    Stage.Units = {{1, 0}, {2, 0}};
    Stage.Pixels = {{1, {400, 400}}, {2, {424, 424}}};
    auto Overlay = Stage.Make();
    testing::PaintFixture Fixture(Overlay, {800, 600});
    const auto Texts = testing::shapesOf<TextShape>(Fixture.paint());
    ASSERT_EQ(Overlay->GetPlates().size(), 1u);
    // 12-point text: 8 a character, 20 a line; "~ 2" is 24 wide, its plate 36 by 26.
    const FTavroOverlayRect Plate = Overlay->GetPlates()[0].Rect;
    // The edges are left, top, right and bottom. Unit 1 stands at (200, 200); the plate starts 14
    // right and 8 below, and 36 by 26 gives 250 and 234. The text sits 6 in and 3 down.
    EXPECT_EQ(Plate, (FTavroOverlayRect{214, 208, 250, 234}));
    ASSERT_EQ(Texts.size(), 2u);
    EXPECT_EQ(Texts[0].origin, (platform::UiVec2{220, 211}));
    // The legend, 31 characters, centred 20 above the bottom.
    EXPECT_EQ(Texts[1].origin, (platform::UiVec2{(800 - (248 + 12)) / 2.0f + 6, 600 - 26 - 20 + 3}));
}

TEST(UnitSupplyOverlay, OnATinyWidgetThePlatesAndTheLegendKeepToTheTopLeft) {
    FSupplyStage Stage;
    Stage.Units = {{1, 1}};
    Stage.Pixels = {{1, {40, 20}}};
    auto Overlay = Stage.Make();
    testing::PaintFixture Fixture(Overlay, {60, 20});
    // The unit stands at (1.5, 1 / 3) of the widget; its 20-wide plate still fits across, not down.
    const auto Texts = testing::shapesOf<TextShape>(Fixture.paint());
    ASSERT_EQ(Texts.size(), 2u);
    // Across, 15.5 to 35.5 fits into 60. The plate is 26 high on a widget of 20, so its top is
    // held at 0 and the text sits at 3.
    EXPECT_EQ(Texts[0].origin, (platform::UiVec2{1.5f + 14 + 6, 3}));
    // The legend is larger than the widget both ways, so its corner is held at (0, 0) instead of
    // going negative.
    EXPECT_EQ(Texts[1].origin, (platform::UiVec2{6, 3}));
}

} // namespace
} // namespace tavro::saga
