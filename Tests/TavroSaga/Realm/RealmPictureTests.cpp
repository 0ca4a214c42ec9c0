/*
 * Draws the treasury ledger and the settlement banner into textures and checks the colours that
 * come out. Each picture yields the pixels together with the draw list behind them: a test looks
 * up a text in the list to learn where it landed, then samples pixels beside or inside it. This
 * keeps the checks free of fixed coordinates. Each screen is also drawn without its rows, and the
 * same spots are sampled there to prove that the colour came from the rows.
 */
#include "Support/InterfacePictures.h"
#include "Support/InterfaceTestSupport.h"

#include "TavroSaga/Interface/TavroUiTheme.h"
#include "TavroSaga/Realm/TavroSettlementBanner.h"
#include "TavroSaga/Realm/TavroTreasuryLedgerScreen.h"

#include "Platform/Base/FileSystem.h"
#include "Platform/Scene/Texture.h"
#include "Platform/UI/FontLibrary.h"
#include "Platform/UI/Overlay.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <optional>

namespace tavro::saga {
namespace {

using Rgb = std::array<int, 3>;

// The realm's widgets drawn off screen with the real renderer and fonts, over black.
class RealmPictures : public ::testing::Test {
protected:
    void SetUp() override {
        Rig.Open();
        // A fatal failure here makes the test framework skip the test body, which matters because
        // Picture dereferences the fonts without asking.
        ASSERT_NE(Rig.Fonts, nullptr);
    }

    struct FPicture {
        std::shared_ptr<const platform::Texture> Pixels;
        platform::DrawList List;
    };

    // Gives the widget a host of its own, lets one frame pass and paints it to a texture and a
    // file. With bCentred the widget keeps its desired size in the middle, as the banner needs;
    // without it the widget fills the whole picture, as a screen does.
    FPicture Picture(std::shared_ptr<platform::Widget> Widget, int Width, int Height, const char* File,
                     bool bCentred) {
        platform::WidgetHost Host(*Rig.Fonts);
        Host.setViewportSize({static_cast<float>(Width), static_cast<float>(Height)});
        const auto Align =
            bCentred ? platform::HorizontalAlignment::Center : platform::HorizontalAlignment::Fill;
        const auto VAlign =
            bCentred ? platform::VerticalAlignment::Center : platform::VerticalAlignment::Fill;
        Host.addLayer(platform::makeWidget<platform::Overlay>(
                          platform::Overlay::Arguments().slot(platform::Overlay::Slot(std::move(Widget))
                                                                  .horizontalAlignment(Align)
                                                                  .verticalAlignment(VAlign))),
                      0);
        FPicture Out;
        Host.tick(1.0f / 60);
        Out.Pixels = Rig.Paint(Host, Width, Height, File, Out.List);
        return Out;
    }

    // Coordinates are cut down to whole pixels, so 12.7 reads column 12. They must not be
    // negative, since they become unsigned.
    static Rgb At(const platform::Texture& Pixels, float X, float Y) {
        return testing::PixelAt(Pixels, static_cast<std::uint32_t>(X), static_cast<std::uint32_t>(Y));
    }
    // Theme colours are linear while the pixels hold sRGB bytes, so a colour is encoded before the
    // two are compared. For example 0.5 gives 1.055 * 0.749 - 0.055 = 0.735, which is byte 188 and
    // not 128.
    static int Srgb8(float Linear) {
        const float Encoded =
            Linear <= 0.0031308f ? 12.92f * Linear : 1.055f * std::pow(Linear, 1 / 2.4f) - 0.055f;
        return static_cast<int>(std::lround(255 * Encoded));
    }
    // Each channel is judged alone: with a tolerance of 6 an expected 100 accepts 94 to 106. One
    // channel outside its range is enough to fail.
    static bool Near(const Rgb& Seen, const platform::UiColour& Linear, int Tolerance = 6) {
        const Rgb Expected{Srgb8(Linear.r), Srgb8(Linear.g), Srgb8(Linear.b)};
        for (int Channel = 0; Channel < 3; ++Channel) {
            if (std::abs(Seen[Channel] - Expected[Channel]) > Tolerance) {
                return false;
            }
        }
        return true;
    }
    // Finds the first shape whose text matches exactly, in the order of the draw list. A text
    // drawn twice gives its first place, and a missing one gives nullopt, which the tests also use
    // to prove that something is not drawn.
    static std::optional<platform::TextShape> TextOf(const platform::DrawList& List,
                                                     const std::string& Text) {
        for (const platform::TextShape& Shape : testing::shapesOf<platform::TextShape>(List)) {
            if (Shape.text == Text) {
                return Shape;
            }
        }
        return std::nullopt;
    }
    // Pixels in a box whose red clearly leads: the danger ink of outgoing gold.
    static int RedIn(const platform::Texture& Pixels, float Left, float Top, float Width, float Height) {
        // The lead must be more than 50 over both other channels: (200, 149, 149) counts, (200,
        // 150, 150) does not. White, grey and black pixels never count.
        return testing::CountPixels(Pixels, {Left, Top, Width, Height},
                                    [](const Rgb& P) { return P[0] > P[1] + 50 && P[0] > P[2] + 50; });
    }

    testing::FInterfacePictureRig Rig;
};

// Builds one line for each turn from 1 to 12, oldest first, with incoming and outgoing kinds
// mixed. The picture test relies on turn 11 and turn 10 being the two newest incoming lines and
// turn 12 the newest outgoing one, so changing the order of the kinds changes what it finds.
std::vector<FTavroLedgerLine> ADozenLines() {
    using Kind = ETavroLedgerKind;
    const Kind Kinds[] = {Kind::LocalCommerce,  Kind::Market,        Kind::Procurement,
                          Kind::LocalCommerce,  Kind::RoadOpened,    Kind::CaravanRoad,
                          Kind::CityPriority,   Kind::LocalCommerce, Kind::MarketBuilt,
                          Kind::CapturedMarket, Kind::LocalCommerce, Kind::ForwardProvisions};
    std::vector<FTavroLedgerLine> Lines;
    std::uint64_t Balance = 10;
    for (std::uint64_t Turn = 1; Turn <= 12; ++Turn) {
        const Kind LineKind = Kinds[Turn - 1];
        // The amount is different for each turn that moves gold, which makes it findable as text:
        // turn 12 gives 3 + 12 = 15. Turns 5 and 9 open a road and build a market, and carry 0.
        const std::uint64_t Amount =
            LineKind == Kind::RoadOpened || LineKind == Kind::MarketBuilt ? 0 : 3 + Turn;
        Lines.push_back({Turn, Turn, Turn, LineKind, Amount, Balance += Amount, "A line of the ledger"});
    }
    return Lines;
}

TEST_F(RealmPictures, ADozenLedgerLinesAndTheEmptyLedger) {
    const std::vector<FTavroLedgerLine> Lines = ADozenLines();
    // Both ledgers get the same totals, so the pictures differ only through the lines. The filled
    // one is handed a pointer to the vector above, which therefore has to outlive the widget; the
    // empty one gets null.
    const auto Make = [&](bool bWithLines) {
        return platform::makeWidget<STavroTreasuryLedgerScreen>(
            STavroTreasuryLedgerScreen::Arguments()
                .Totals([] {
                    return FTavroTreasuryTotals{120, 160, 40, 9};
                })
                .Lines([&, bWithLines] { return bWithLines ? &Lines : nullptr; })
                .Generation([] { return std::uint64_t{1}; }));
    };
    // The checks run at two sizes, and the size is part of the file name, as in
    // TavroLedgerDozen1280x720.png, so the second run does not overwrite the first.
    for (const auto& [Width, Height] : {std::pair{1280, 720}, std::pair{1024, 600}}) {
        const std::string Size = std::to_string(Width) + "x" + std::to_string(Height);
        const FPicture Full =
            Picture(Make(true), Width, Height, ("TavroLedgerDozen" + Size + ".png").c_str(), false);
        const FPicture Empty =
            Picture(Make(false), Width, Height, ("TavroLedgerEmpty" + Size + ".png").c_str(), false);

        // The newest line of each list heads it on the background shade: turn 11 in, turn 12 out.
        for (const char* Turn : {"11", "12"}) {
            const auto Shape = TextOf(Full.List, Turn);
            ASSERT_TRUE(Shape) << Turn;
            // The point lies 5 left of the text and 2 below its top, so it hits the fill of the
            // row and not a digit.
            const Rgb Shade = At(*Full.Pixels, Shape->origin.x - 5, Shape->origin.y + 2);
            EXPECT_TRUE(Near(Shade, TavroUiTheme::Background))
                << Size << " turn " << Turn << ": " << Shade[0] << "," << Shade[1] << "," << Shade[2];
        }
        // The second incoming row (turn 10) is on the panel shade.
        const auto Second = TextOf(Full.List, "10");
        ASSERT_TRUE(Second);
        EXPECT_TRUE(Near(At(*Full.Pixels, Second->origin.x - 5, Second->origin.y + 2), TavroUiTheme::Panel))
            << Size;
        // The empty ledger has no "10" to look up, so the place found in the full picture is used
        // again.
        EXPECT_FALSE(Near(At(*Empty.Pixels, Second->origin.x - 5, Second->origin.y + 2), TavroUiTheme::Panel))
            << Size << ": no rows in the empty ledger";

        // Outgoing gold in danger ink.
        const auto Gold = TextOf(Full.List, "-15");
        ASSERT_TRUE(Gold);
        // More than 8 red pixels in a box of 30 by 14 are enough to show the ink without depending
        // on the exact shape of the digits.
        EXPECT_GT(RedIn(*Full.Pixels, Gold->origin.x, Gold->origin.y, 30, 14), 8) << Size;
        EXPECT_EQ(RedIn(*Empty.Pixels, Gold->origin.x, Gold->origin.y, 30, 14), 0) << Size;
        const auto Note = TextOf(Empty.List, std::string(STavroTreasuryLedgerScreen::kEmptyNote));
        ASSERT_TRUE(Note);
        EXPECT_EQ(Note->font.face, platform::FontFace::Italic);
        int Lit = 0;
        // Samples 200 by 10 points from the start of the note. More than 40 of them must be
        // bright, which a text that is listed but not really painted would not reach.
        for (float X = Note->origin.x; X < Note->origin.x + 200; ++X) {
            for (float Y = Note->origin.y; Y < Note->origin.y + 10; ++Y) {
                Lit += At(*Empty.Pixels, X, Y)[0] > 120 ? 1 : 0;
            }
        }
        EXPECT_GT(Lit, 40) << Size << ": the note is drawn";
        EXPECT_FALSE(TextOf(Full.List, std::string(STavroTreasuryLedgerScreen::kEmptyNote)));
    }
}

// A formation at 90 percent that is linked to no other. Group 2 is support with a limit of 2; any
// other group counts as frontline with a limit of 3.
FTavroBannerUnitRow Formation(tavro::EntityId Unit, std::uint8_t Group, const char* Name) {
    const bool bSupport = Group == 2;
    return {Unit,
            Name,
            90,
            Group,
            static_cast<std::uint8_t>(bSupport ? 2 : 3),
            bSupport ? "Support" : "Frontline",
            0};
}

TEST_F(RealmPictures, ABannerWithFourGarrisonRows) {
    const auto Make = [](bool bWithRows) {
        auto Banner = platform::makeWidget<STavroSettlementBanner>(STavroSettlementBanner::Arguments());
        Banner->SetSettlement(1, "Athens", false);
        // These numbers come back as texts below: population 1234 as "POP 1.2K", and project 1
        // with 3 turns left as "WARBAND · 3T".
        Banner->SetProduction(1234, 1, 4, 20, 2, 3);
        if (bWithRows) {
            Banner->SetUnitRows(
                {Formation(1, 1, "Warband"), Formation(2, 1, "Warband"), Formation(3, 2, "Archer"),
                 Formation(4, 2, "Slingers")},
                [](tavro::EntityId) {}, [](tavro::EntityId, tavro::EntityId, bool) {});
        }
        // The garrison is drawn only while the banner is hovered, so without this call the picture
        // with rows would show none. Both banners get it, so the hover cannot explain a difference
        // between them.
        Banner->SetHoveredOnMap(true);
        return Banner;
    };
    const FPicture Rows = Picture(Make(true), 400, 420, "TavroBannerFourRows.png", true);
    const FPicture Plain = Picture(Make(false), 400, 420, "TavroBannerNoRows.png", true);

    // The plate: its night rim and its background fill beside the name.
    const auto Name = TextOf(Rows.List, "Athens");
    ASSERT_TRUE(Name);
    EXPECT_TRUE(Near(At(*Rows.Pixels, Name->origin.x - 1, Name->origin.y - 3), TavroUiTheme::Background, 10));
    // Each formation row is a navy button with its name in parchment ink.
    for (const char* Unit : {"Warband", "Archer", "Slingers"}) {
        // Two rows are called "Warband", and the lookup returns the first of them.
        const auto Row = TextOf(Rows.List, Unit);
        ASSERT_TRUE(Row) << Unit;
        const Rgb Fill = At(*Rows.Pixels, Row->origin.x - 5, Row->origin.y + 4);
        EXPECT_TRUE(Near(Fill, TavroUiTheme::Navy, 10))
            << Unit << ": " << Fill[0] << "," << Fill[1] << "," << Fill[2];
        // At the same point the banner without rows must not be navy, so the colour really belongs
        // to the row.
        EXPECT_FALSE(Near(At(*Plain.Pixels, Row->origin.x - 5, Row->origin.y + 4), TavroUiTheme::Navy, 10))
            << Unit;
    }
    EXPECT_TRUE(TextOf(Rows.List, "GARRISON · 4"));
    EXPECT_TRUE(TextOf(Rows.List, "WARBAND · 3T"));
    EXPECT_TRUE(TextOf(Rows.List, "POP 1.2K"));
    EXPECT_FALSE(TextOf(Rows.List, "+1 OVER LIMIT")) << "two of three and two of two";
}

} // namespace
} // namespace tavro::saga
