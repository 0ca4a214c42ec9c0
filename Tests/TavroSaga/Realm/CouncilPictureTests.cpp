/*
 * Paints the diplomacy screen and the assault planner off screen and checks the colours of chosen
 * pixels. Picture renders a widget and fills Drawn, OriginOf looks a text up in Drawn, and a pixel
 * near that origin is then compared with a theme colour. OriginOf thus answers for the latest
 * picture only and has to be called after it. Theme colours pass through Shown first, because the
 * pixels are compared as 8-bit sRGB values.
 */
#include "Support/InterfacePictures.h"

#include "TavroSaga/Interface/TavroUiTheme.h"
#include "TavroSaga/Realm/TavroAssaultPlanner.h"
#include "TavroSaga/Realm/TavroDiplomacyScreen.h"

#include "Platform/Scene/Texture.h"
#include "Platform/UI/FontLibrary.h"
#include "Platform/UI/WidgetHost.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace tavro::saga {
namespace {

using Rgb = std::array<int, 3>;

// The standard sRGB curve: a straight line close to black and a power curve above it, then clamped
// and rounded to a byte. A linear 0.5 becomes about 0.735 and so 188, not 128, which is why theme
// values cannot simply be multiplied by 255.
int ToSrgb8(float Linear) {
    const float Encoded =
        Linear <= 0.0031308f ? Linear * 12.92f : 1.055f * std::pow(Linear, 1 / 2.4f) - 0.055f;
    return static_cast<int>(std::lround(std::clamp(Encoded, 0.0f, 1.0f) * 255));
}

Rgb Shown(platform::UiColour Colour) {
    return {ToSrgb8(Colour.r), ToSrgb8(Colour.g), ToSrgb8(Colour.b)};
}

// Each screen drawn off screen with the real renderer and fonts, its picture left in the build folder.
class CouncilPictures : public ::testing::Test {
protected:
    // The rig has to be opened before its fonts are used. A fatal failure here keeps the test body
    // from running, so Picture can dereference the fonts without a check of its own.
    void SetUp() override {
        Rig.Open();
        ASSERT_NE(Rig.Fonts, nullptr);
    }

    // Paints the widget at the window size, writes the picture and keeps what was drawn for finding texts.
    std::shared_ptr<const platform::Texture> Picture(std::shared_ptr<platform::Widget> Root,
                                                     platform::UiVec2 Window, const char* File) {
        // Every picture gets a host of its own, so no layer of an earlier one is painted again.
        // Drawn is emptied for the same reason: OriginOf could otherwise find a text from the
        // picture before.
        platform::WidgetHost Host(*Rig.Fonts);
        Host.setViewportSize(Window);
        Host.addLayer(std::move(Root), 0);
        Drawn.clear();
        return Rig.Paint(Host, static_cast<int>(Window.x), static_cast<int>(Window.y), File, Drawn);
    }

    // The whole text must match, and the first match in drawing order wins. A missing text fails
    // the test but does not stop it; the caller goes on with a zero origin, so a colour mismatch
    // after "not drawn" may only be a consequence.
    platform::UiVec2 OriginOf(std::string_view Text) const {
        for (const platform::DrawElement& Element : Drawn.elements())
            if (const auto* Shape = std::get_if<platform::TextShape>(&Element.shape);
                Shape && Shape->text == Text)
                return Shape->origin;
        ADD_FAILURE() << "not drawn: " << Text;
        return {};
    }

    // The cast drops the fraction, so 103.7 reads pixel 103. Coordinates must not be negative, as
    // the cast to unsigned is not defined for them.
    static Rgb At(const platform::Texture& Pixels, float X, float Y) {
        return testing::PixelAt(Pixels, static_cast<std::uint32_t>(X), static_cast<std::uint32_t>(Y));
    }
    static void ExpectNear(const Rgb& Actual, const Rgb& Expected, int Tolerance, const std::string& What) {
        testing::ExpectPixelNear(Actual, Expected, Tolerance, What);
    }

    testing::FInterfacePictureRig Rig;
    platform::DrawList Drawn;
};

TEST_F(CouncilPictures, TheCouncilAtPeaceAndAtWar) {
    auto Council = platform::makeWidget<STavroDiplomacyScreen>(STavroDiplomacyScreen::FArguments());
    FTavroDiplomacyRefresh Values;
    Values.bSaltRoadsMastered = true;
    Council->Refresh(Values);
    auto Peace = Picture(Council, {1280, 800}, "TavroCouncilAtPeace.png");
    ExpectNear(At(*Peace, 4, 4), Shown(TavroUiTheme::Night), 8, "night backdrop");
    // Available rows are navy, the declaration crimson, the peace row (unavailable at peace) slate.
    const platform::UiVec2 Trade = OriginOf("TRADE  [T]");
    // Four pixels up and left of the text's origin is still inside the row but clear of the
    // letters, so the sample is the fill colour.
    ExpectNear(At(*Peace, Trade.x - 4, Trade.y - 4), Shown(TavroUiTheme::Navy), 8, "trade row");
    const platform::UiVec2 War = OriginOf("DECLARE WAR  [W]");
    ExpectNear(At(*Peace, War.x - 4, War.y - 4), Shown(TavroUiTheme::Crimson), 8, "declare war");
    // The caption has no key hint while peace cannot be sued for. As OriginOf compares whole
    // texts, finding it also proves that the hint is absent.
    const platform::UiVec2 Peaceful = OriginOf("SUE FOR PEACE");
    ExpectNear(At(*Peace, Peaceful.x - 4, Peaceful.y - 4), Shown(TavroUiTheme::Slate), 8, "peace row");
    // The Persian leader's stand-in portrait fills its column: his purple robe at the foot of it.
    ExpectNear(At(*Peace, 1004, 740), {88, 40, 96}, 12, "portrait robe");

    // The same screen is refreshed, not rebuilt, so this also checks that rows already made change
    // their colour and caption.
    Values.bAtWar = true;
    Council->Refresh(Values);
    auto AtWar = Picture(Council, {1280, 800}, "TavroCouncilAtWar.png");
    const platform::UiVec2 Badge = OriginOf("AT WAR");
    ExpectNear(At(*AtWar, Badge.x - 4, Badge.y - 2), Shown(TavroUiTheme::WarRed), 8, "war badge");
    // At war the caption loses its "  [W]" and the row turns from crimson to slate.
    const platform::UiVec2 Declared = OriginOf("DECLARE WAR");
    ExpectNear(At(*AtWar, Declared.x - 4, Declared.y - 4), Shown(TavroUiTheme::Slate), 8,
               "declare war at war");
}

TEST_F(CouncilPictures, ThePlannerOverTheMap) {
    tavro::CoordinatedAssaultPreview Preview;
    // Only the first entry of strikes is filled in, and the count says so.
    Preview.strikeCount = 1;
    Preview.approachSectors = 1;
    Preview.strikes[0].formation = 10;
    Preview.strikes[0].blocked = 0;
    Preview.strikes[0].preview.attackerHealthBefore = 100;
    // The health falls below zero here, while the cost line looked up later reads "Health 100 →
    // 0": the planner shows no negative health. The destroyed flag goes with its "WILL BE LOST".
    Preview.strikes[0].preview.attackerHealthAfter = -4;
    Preview.strikes[0].preview.attackerDestroyed = 1;
    FTavroAssaultPlannerSource Source;
    Source.IsCampaignRunning = [] { return true; };
    Source.GameplayRevision = [] { return std::uint8_t{22}; };
    Source.Revision = [] { return std::uint64_t{1}; };
    // Formation 10 has to be the same in this list, in UnitsThatCanAttack, in the preview's strike
    // and in the call to Open, so that all of them speak of one attacker.
    Source.PlayerUnits = [] { return std::vector<FTavroAssaultCandidate>{{10, 1, {1, 0}}}; };
    Source.UnitName = [](tavro::EntityId) { return std::string("Warband"); };
    Source.UnitsThatCanAttack = [](tavro::HexCoord) { return std::vector<tavro::EntityId>{10}; };
    Source.PreviewAssault = [](const FTavroAssaultPlan&) { return true; };
    // Preview is captured by copy at this point, so its fields must be filled in before; a later
    // change would not reach the planner.
    Source.AssaultPreview = [Preview] { return Preview; };
    Source.AssaultPreviewMessage = [] { return std::string(); };
    Source.ResetAssaultPreview = [] {};
    Source.StatusText = [] { return std::string(); };
    auto Planner = platform::makeWidget<STavroAssaultPlanner>(
        STavroAssaultPlanner::FArguments().OnConfirm([](FTavroAssaultPlan) { return true; }));
    // The source and the target are handed over here, so the planner is opened before it is
    // painted.
    ASSERT_TRUE(Planner->Open(Source, {0, 0}, 10));
    auto Pixels = Picture(Planner, {1280, 800}, "TavroAssaultPlanner.png");
    // The map's shade outside the box, the lost strike's cost in danger ink.
    ExpectNear(At(*Pixels, 4, 4), {0, 0, 0}, 2, "shade over the map");
    const platform::UiVec2 Title = OriginOf("COORDINATED ASSAULT");
    // The title lies well in from the left and top edges, which shows that the box leaves a margin
    // and that the pixel at (4, 4) belongs to the shade.
    EXPECT_GT(Title.x, 240);
    EXPECT_GT(Title.y, 80);
    bool bDangerInk = false;
    const platform::UiVec2 Cost = OriginOf("Health 100 \u2192 0 \u00b7 WILL BE LOST");
    const Rgb Danger = Shown(TavroUiTheme::Danger);
    // Letter edges are blended with the background, so no single pixel is sure to carry the pure
    // ink. The scan covers 80 by 14 pixels from the line's origin and stops at the first one
    // within 12 of the danger colour in all three channels; the flag in both loop conditions ends
    // both loops at once.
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
