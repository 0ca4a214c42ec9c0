#include "Support/TestOutputFolder.h"

#include "TavroSaga/Interface/TavroUiTheme.h"
#include "TavroSaga/Realm/TavroAssaultPlanner.h"
#include "TavroSaga/Realm/TavroDiplomacyScreen.h"

#include "Platform/Backends/OffscreenGlContext.h"
#include "Platform/Backends/RenderTarget.h"
#include "Platform/Backends/Screenshot.h"
#include "Platform/Backends/UiRenderer.h"
#include "Platform/Scene/Texture.h"
#include "Platform/UI/FontLibrary.h"
#include "Platform/UI/WidgetHost.h"

#include <gtest/gtest.h>

#include <epoxy/gl.h>

#include <array>
#include <cmath>

namespace tavro::saga {
namespace {

using Rgb = std::array<int, 3>;

int ToSrgb8(float Linear) {
    const float Encoded =
        Linear <= 0.0031308f ? Linear * 12.92f : 1.055f * std::pow(Linear, 1 / 2.4f) - 0.055f;
    return static_cast<int>(std::lround(std::clamp(Encoded, 0.0f, 1.0f) * 255));
}

Rgb Shown(platform::UiColour Colour) {
    return {ToSrgb8(Colour.r), ToSrgb8(Colour.g), ToSrgb8(Colour.b)};
}

// Each screen drawn off screen with the real renderer and fonts, its picture left in the build folder.
class RealmPictures : public ::testing::Test {
protected:
    void SetUp() override {
        auto context = platform::OffscreenGlContext::create();
        ASSERT_TRUE(context) << context.failure().message;
        context_ = std::move(context).value();
        auto renderer = platform::UiRenderer::create();
        ASSERT_TRUE(renderer) << renderer.failure().message;
        renderer_ = std::move(renderer).value();
        auto fonts = platform::FontLibrary::open();
        ASSERT_TRUE(fonts) << fonts.failure().message;
        fonts_ = std::move(fonts).value();
    }

    // Paints the widget at the window size, writes the picture and keeps what was drawn for finding texts.
    std::shared_ptr<const platform::Texture> Picture(std::shared_ptr<platform::Widget> Root,
                                                     platform::UiVec2 Window, const char* File) {
        platform::WidgetHost Host(*fonts_);
        Host.setViewportSize(Window);
        Host.addLayer(std::move(Root), 0);
        auto Target = platform::RenderTarget::create(static_cast<int>(Window.x), static_cast<int>(Window.y));
        EXPECT_TRUE(Target) << Target.failure().message;
        Target.value()->bind();
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        Drawn.clear();
        Host.paint(Drawn);
        renderer_->draw(Drawn, *fonts_, static_cast<int>(Window.x), static_cast<int>(Window.y));
        auto Pixels = Target.value()->readPixels(File);
        platform::LocalFileSystem Files;
        EXPECT_TRUE(platform::writeScreenshot(Files, test::testOutputPath(File), *Pixels));
        return Pixels;
    }

    platform::UiVec2 OriginOf(std::string_view Text) const {
        for (const platform::DrawElement& Element : Drawn.elements())
            if (const auto* Shape = std::get_if<platform::TextShape>(&Element.shape);
                Shape && Shape->text == Text)
                return Shape->origin;
        ADD_FAILURE() << "not drawn: " << Text;
        return {};
    }

    static Rgb At(const platform::Texture& Pixels, float X, float Y) {
        const auto P = Pixels.pixel(static_cast<std::uint32_t>(X), static_cast<std::uint32_t>(Y));
        return {P[0], P[1], P[2]};
    }
    static void ExpectNear(const Rgb& Actual, const Rgb& Expected, int Tolerance, const std::string& What) {
        for (int I = 0; I < 3; ++I)
            EXPECT_NEAR(Actual[I], Expected[I], Tolerance) << What << " channel " << I;
    }

    std::unique_ptr<platform::OffscreenGlContext> context_;
    std::unique_ptr<platform::UiRenderer> renderer_;
    std::unique_ptr<platform::FontLibrary> fonts_;
    platform::DrawList Drawn;
};

TEST_F(RealmPictures, TheCouncilAtPeaceAndAtWar) {
    auto Council = platform::makeWidget<STavroDiplomacyScreen>(STavroDiplomacyScreen::FArguments());
    FTavroDiplomacyRefresh Values;
    Values.bSaltRoadsMastered = true;
    Council->Refresh(Values);
    auto Peace = Picture(Council, {1280, 800}, "TavroCouncilAtPeace.png");
    ExpectNear(At(*Peace, 4, 4), Shown(TavroUiTheme::Night), 8, "night backdrop");
    // Available rows are navy, the declaration crimson, the peace row (unavailable at peace) slate.
    const platform::UiVec2 Trade = OriginOf("TRADE  [T]");
    ExpectNear(At(*Peace, Trade.x - 4, Trade.y - 4), Shown(TavroUiTheme::Navy), 8, "trade row");
    const platform::UiVec2 War = OriginOf("DECLARE WAR  [W]");
    ExpectNear(At(*Peace, War.x - 4, War.y - 4), Shown(TavroUiTheme::Crimson), 8, "declare war");
    const platform::UiVec2 Peaceful = OriginOf("SUE FOR PEACE  [W]");
    ExpectNear(At(*Peace, Peaceful.x - 4, Peaceful.y - 4), Shown(TavroUiTheme::Slate), 8, "peace row");
    // The Persian leader's stand-in portrait fills its column: his purple robe at the foot of it.
    ExpectNear(At(*Peace, 1004, 740), {88, 40, 96}, 12, "portrait robe");

    Values.bAtWar = true;
    Council->Refresh(Values);
    auto AtWar = Picture(Council, {1280, 800}, "TavroCouncilAtWar.png");
    const platform::UiVec2 Badge = OriginOf("AT WAR");
    ExpectNear(At(*AtWar, Badge.x - 4, Badge.y - 2), Shown(TavroUiTheme::WarRed), 8, "war badge");
    const platform::UiVec2 Declared = OriginOf("DECLARE WAR");
    ExpectNear(At(*AtWar, Declared.x - 4, Declared.y - 4), Shown(TavroUiTheme::Slate), 8,
               "declare war at war");
}

TEST_F(RealmPictures, ThePlannerOverTheMap) {
    tavro::CoordinatedAssaultPreview Preview;
    Preview.strikeCount = 1;
    Preview.approachSectors = 1;
    Preview.strikes[0].formation = 10;
    Preview.strikes[0].blocked = 0;
    Preview.strikes[0].preview.attackerHealthBefore = 100;
    Preview.strikes[0].preview.attackerHealthAfter = -4;
    Preview.strikes[0].preview.attackerDestroyed = 1;
    FTavroAssaultPlannerSource Source;
    Source.IsCampaignRunning = [] { return true; };
    Source.GameplayRevision = [] { return std::uint8_t{22}; };
    Source.Revision = [] { return std::uint64_t{1}; };
    Source.PlayerUnits = [] { return std::vector<FTavroAssaultCandidate>{{10, 1, {1, 0}}}; };
    Source.UnitName = [](tavro::EntityId) { return std::string("Warband"); };
    Source.UnitsThatCanAttack = [](tavro::HexCoord) { return std::vector<tavro::EntityId>{10}; };
    Source.PreviewAssault = [](const FTavroAssaultPlan&) { return true; };
    Source.AssaultPreview = [Preview] { return Preview; };
    Source.AssaultPreviewMessage = [] { return std::string(); };
    Source.ResetAssaultPreview = [] {};
    Source.StatusText = [] { return std::string(); };
    auto Planner = platform::makeWidget<STavroAssaultPlanner>(
        STavroAssaultPlanner::FArguments().OnConfirm([](FTavroAssaultPlan) { return true; }));
    ASSERT_TRUE(Planner->Open(Source, {0, 0}, 10));
    auto Pixels = Picture(Planner, {1280, 800}, "TavroAssaultPlanner.png");
    // The map's shade outside the box, the lost strike's cost in danger ink.
    ExpectNear(At(*Pixels, 4, 4), {0, 0, 0}, 2, "shade over the map");
    const platform::UiVec2 Title = OriginOf("COORDINATED ASSAULT");
    EXPECT_GT(Title.x, 240);
    EXPECT_GT(Title.y, 80);
    bool bDangerInk = false;
    const platform::UiVec2 Cost = OriginOf("Health 100 \u2192 0 \u00b7 WILL BE LOST");
    const Rgb Danger = Shown(TavroUiTheme::Danger);
    for (float Y = Cost.y; Y < Cost.y + 14 && !bDangerInk; ++Y)
        for (float X = Cost.x; X < Cost.x + 80 && !bDangerInk; ++X) {
            const Rgb Pixel = At(*Pixels, X, Y);
            bDangerInk = std::abs(Pixel[0] - Danger[0]) < 12 && std::abs(Pixel[1] - Danger[1]) < 12 &&
                         std::abs(Pixel[2] - Danger[2]) < 12;
        }
    EXPECT_TRUE(bDangerInk) << "the lost strike's cost line";
}

} // namespace
} // namespace tavro::saga
