/*
 * Draws the unit introduction card and the mastery card off screen and checks them by the colours
 * of sampled pixels and by the shapes in the recorded draw list. A card goes into a widget host,
 * gets one tick and is painted into a texture, while the same paint fills the list. The fixture
 * keeps the latest host, so a test can still ask where a widget was laid out. The test of the
 * credits needs no pixels and builds a separate host for each quotation.
 */
#include "TavroSaga/Atlas/TavroArtQuotations.h"
#include "TavroSaga/Atlas/TavroAtlasIndex.h"
#include "TavroSaga/Research/TavroMasteryCard.h"
#include "TavroSaga/Research/TavroUnitPortrait.h"
#include "TavroSaga/Units/TavroUnitIntroductionCard.h"

#include "Support/InterfacePictures.h"
#include "Support/NarrationFake.h"

#include "Platform/Scene/Texture.h"
#include "Platform/UI/TextLayout.h"
#include "Platform/UI/WidgetHost.h"

#include <gtest/gtest.h>

#include <array>

namespace tavro::saga {
namespace {

using Rgb = std::array<int, 3>;
using platform::UiVec2;

constexpr std::uint32_t kWidth = 1280;
constexpr std::uint32_t kHeight = 800;
// Grey rather than black, so that a dimming layer drawn over it lowers the sampled values.
constexpr float kClearGrey = 0.5f;

// Both cards drawn off screen over a grey "map" with the real renderer and fonts.
class CardPictures : public ::testing::Test {
protected:
    void SetUp() override {
        Rig.Open();
        ASSERT_NE(Rig.Fonts, nullptr);
    }

    // Each call replaces the host, so a path asked of Host afterwards belongs to the latest
    // picture. The card itself is shared with the caller, who may change it between two calls and
    // compare the pictures.
    std::shared_ptr<const platform::Texture> Picture(const std::shared_ptr<platform::Widget>& Card,
                                                     const char* File, platform::DrawList& List) {
        Host = std::make_unique<platform::WidgetHost>(*Rig.Fonts);
        Host->setViewportSize({static_cast<float>(kWidth), static_cast<float>(kHeight)});
        Host->addLayer(Card, 0);
        Host->tick(0.0f);
        return Rig.Paint(*Host, kWidth, kHeight, File, List, kClearGrey);
    }

    // Keeps the first three channels of one pixel. Fractions are cut off, so 259.9 reads column
    // 259; the position must not be negative, because converting a negative float to an unsigned
    // number is undefined.
    static Rgb At(const platform::Texture& Picture, UiVec2 Window) {
        const auto P =
            Picture.pixel(static_cast<std::uint32_t>(Window.x), static_cast<std::uint32_t>(Window.y));
        return {P[0], P[1], P[2]};
    }
    static void ExpectNear(const Rgb& Actual, const Rgb& Expected, int Tolerance, const std::string& What) {
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(Actual[i], Expected[i], Tolerance) << What << " channel " << i;
    }
    // Whether any pixel of the rectangle is blue ink (the accent of the light theme).
    static bool HasBlueInk(const platform::Texture& Picture, UiVec2 Origin, UiVec2 Size) {
        for (float Y = Origin.y; Y < Origin.y + Size.y; ++Y)
            for (float X = Origin.x; X < Origin.x + Size.x; ++X) {
                const Rgb P = At(Picture, {X, Y});
                // Blue has to lead red by more than 40. Grey has no lead at all, and the parchment
                // tested in this file, 232, 216, 180, gives 180 - 232 = -52, so neither counts as
                // ink.
                if (P[2] - P[0] > 40)
                    return true;
            }
        return false;
    }

    testing::FInterfacePictureRig Rig;
    // Declared after the rig and therefore destroyed before it, since the host is built on the
    // rig's fonts.
    std::unique_ptr<platform::WidgetHost> Host;
    testing::FNarrationFake Narration;
};

TEST_F(CardPictures, TheSlingersIntroductionWithItsStandInPortrait) {
    FTavroAtlasIndex Atlas;
    FTavroAtlasEntry Entry;
    Entry.Id = "unit.slingers";
    Entry.Summary = "Slingers threw stones from the flanks of the line.";
    Entry.Review.State = "approved";
    Atlas.Entries.push_back(Entry);
    auto Card = platform::makeWidget<STavroUnitIntroductionCard>(
        STavroUnitIntroductionCard::FArguments().Narration(Narration.Controls()));
    FTavroUnitIntroduction Slingers;
    Slingers.Code = 3;
    Slingers.Turn = 12;
    Slingers.IdCount = 1;
    Slingers.Ids = {7};
    Card->PresentUnit(Slingers, &Atlas, 1, true, false);

    platform::DrawList List;
    const auto Taken = Picture(Card, "unit-introduction-slingers.png", List);
    ASSERT_TRUE(Taken);
    // The path ends at the portrait itself, so its last entry holds the portrait's place in the
    // window.
    const std::vector<platform::WidgetHost::PathEntry> Path = Host->pathTo(Card->GetPortrait());
    ASSERT_FALSE(Path.empty());
    const platform::WidgetGeometry& Portrait = Path.back().geometry;
    // The 512 x 640 stand-in is drawn 200 x 250 inside the 4-unit frame.
    const float Scale = 200.0f / 512.0f;
    // Takes a point in the picture's own pixels to the window. The scale is 0.390625, so the point
    // (256, 150) lies 4 + 100 = 104 units from the portrait's left edge and about 4 + 58.6 = 62.6
    // from its top.
    auto ImagePoint = [&](float X, float Y) { return Portrait.toWindow({4 + X * Scale, 4 + Y * Scale}); };
    ExpectNear(At(*Taken, ImagePoint(256, 150)), {52, 38, 26}, 24, "the figure's head");
    ExpectNear(At(*Taken, ImagePoint(60, 120)), {232, 216, 180}, 24, "parchment beside the figure");
    ExpectNear(At(*Taken, ImagePoint(256 - 18, 520 + 40)), {52, 38, 26}, 24, "the code's U");
    const Rgb Corner = At(*Taken, {4, 4});
    EXPECT_LT(Corner[0], 100) << "the map behind the card is dimmed";
}

TEST_F(CardPictures, AnArtMasteredWithItsQuotation) {
    auto Card = platform::makeWidget<STavroMasteryCard>(STavroMasteryCard::FArguments()
                                                            .QuotationLookup(LookUpResearchQuotation)
                                                            .Narration(Narration.Controls()));
    platform::DrawList Hidden;
    // Taken before a quotation is played. This picture is the control for the ink and for the
    // dimming: both are judged by how the second picture differs from it.
    const auto Control = Picture(Card, "mastery-card-hidden.png", Hidden);
    ASSERT_TRUE(Control);
    const UiVec2 Middle{kWidth / 2.0f, kHeight / 2.0f};

    Card->PlayQuoteNarration("iron-arrowheads", "");
    platform::DrawList List;
    const auto Taken = Picture(Card, "mastery-card-iron-arrowheads.png", List);
    ASSERT_TRUE(Taken);
    const std::string Opening = std::string("“") + FindArtQuotation("iron-arrowheads")->Quotation;
    // A negative x means not found yet. It lets the first match in paint order win and makes the
    // check after the loop fail when there is no match.
    UiVec2 QuoteOrigin{-1, -1};
    // The opening quotation mark takes three bytes in UTF-8, so the six bytes compared are the
    // mark and the first three bytes of the quotation. Comparing just the start still finds the
    // first line when the quotation is broken over several.
    for (const platform::DrawElement& Element : List.elements())
        if (const auto* Text = std::get_if<platform::TextShape>(&Element.shape))
            if (QuoteOrigin.x < 0 && Opening.starts_with(Text->text.substr(0, 6)) &&
                Text->text.starts_with("“"))
                QuoteOrigin = Text->origin;
    ASSERT_GE(QuoteOrigin.x, 0) << "the quotation is painted";
    EXPECT_TRUE(HasBlueInk(*Taken, QuoteOrigin, {240, 22})) << "the quotation in accent ink";
    // The same rectangle has no blue before the quotation is played, so the ink found above does
    // not come from the backdrop.
    EXPECT_FALSE(HasBlueInk(*Control, QuoteOrigin, {240, 22}));
    const Rgb Grey = At(*Control, {4, 4});
    const Rgb Dimmed = At(*Taken, {4, 4});
    EXPECT_LT(Dimmed[0], Grey[0] - 30) << "the research screen behind is dimmed";
    // Column 640 - 330 = 310, halfway down the window.
    EXPECT_GT(At(*Taken, {Middle.x - 330, Middle.y})[0], 180) << "parchment under the card's left edge";
}

// The credit is one right-aligned line: a credit too long for the card starts at the left margin and runs
// past the right one, so every credit that fits ends where the others do.
TEST_F(CardPictures, EveryQuotationCreditFitsOnOneLineOfTheCard) {
    std::vector<std::pair<std::string, float>> RightEdges;
    for (const FTavroArtQuotation& Row : BuildArtQuotationTable()) {
        // A new card and host for each row keep the credit of one quotation out of the list of the
        // next.
        auto Card = platform::makeWidget<STavroMasteryCard>(STavroMasteryCard::FArguments()
                                                                .QuotationLookup(LookUpResearchQuotation)
                                                                .Narration(Narration.Controls()));
        platform::WidgetHost Layout(*Rig.Fonts);
        Layout.setViewportSize({static_cast<float>(kWidth), static_cast<float>(kHeight)});
        Layout.addLayer(Card, 0);
        Card->PlayQuoteNarration(Row.ArtId, "");
        Layout.tick(0.0f);
        platform::DrawList List;
        Layout.paint(List);
        const std::string Credit = "— " + std::string(Row.Source);
        // The right edge is the text's origin plus its measured width times its scale. The whole
        // credit must match, so one that was split or shortened would add no entry and lower the
        // count checked below.
        for (const platform::DrawElement& Element : List.elements())
            if (const auto* Text = std::get_if<platform::TextShape>(&Element.shape);
                Text && Text->text == Credit)
                RightEdges.emplace_back(
                    Credit, Text->origin.x +
                                platform::measureLineWidth(Text->text, Text->font, *Rig.Fonts) * Text->scale);
    }
    // This has to be a fatal check: with no entries the search below would return the end
    // iterator, which must not be read.
    ASSERT_GE(RightEdges.size(), 36u) << "every mastered art shows its credit";
    // The shortest credit, counted in bytes, serves as the reference because it is the least
    // likely to overrun the card. A credit that does overrun ends further right and differs from
    // it by more than one unit.
    const auto Shortest =
        std::min_element(RightEdges.begin(), RightEdges.end(),
                         [](const auto& A, const auto& B) { return A.first.size() < B.first.size(); });
    for (const auto& [Credit, Right] : RightEdges)
        EXPECT_NEAR(Right, Shortest->second, 1.0f) << Credit;
}

} // namespace
} // namespace tavro::saga
