#include "AtlasShippedIndex.h"
#include "Support/InterfacePictures.h"

#include "TavroSaga/Atlas/TavroAtlasWorkspace.h"
#include "TavroSaga/Shell/TavroGameShellParts.h"

#include "Platform/Scene/Texture.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/DrawList.h"
#include "Platform/UI/TextLayout.h"
#include "Platform/UI/WidgetHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

namespace tavro::saga::test {
namespace {

using Rgb = std::array<int, 3>;

// The workspace's 1120 by 650 box inside its parchment (28 and 24 round it), centred in 1280 by 800.
constexpr std::uint32_t kBoxLeft = (1280 - 1176) / 2 + 28;
constexpr std::uint32_t kBoxRight = kBoxLeft + 1120;
// The page header's left edge and top: the two columns before the page, their margins and the page's
// padding; below the header, the rule, the view selector, the narration bar and the settings.
constexpr std::uint32_t kHeaderLeft = kBoxLeft + 184 + 8 + 8 + 304 + 8 + 8 + 26;
constexpr std::uint32_t kHeaderTop = 330;
// Inside the unit portrait, 168 wide at the page column's right edge.
constexpr std::uint32_t kPortraitX = kBoxRight - 26 - 84;
constexpr std::uint32_t kPortraitY = kHeaderTop + 100;

class AtlasWorkspacePictures : public ::testing::Test {
protected:
    void SetUp() override {
        Rig.Open();
        ASSERT_NE(Rig.Fonts, nullptr);
    }

    std::shared_ptr<const platform::Texture> PictureOf(const std::string& Key, const char* File) {
        FTavroAtlasNarrationPort Quiet;
        auto Workspace = STavroAtlasWorkspace::Create(STavroAtlasWorkspace::FArguments()
                                                          .AtlasIndex(&ShippedAtlasIndex())
                                                          .Narration(std::move(Quiet))
                                                          .KeyHints(MakeAtlasKeyHints()));
        const std::string Topic = Key.starts_with("atlas:civilization") ? "civ" : "unit";
        EXPECT_TRUE(Workspace->GetBrowser().SelectCatalogKey(
            Key, Topic == "civ" ? ETavroAtlasTopic::Civilizations : ETavroAtlasTopic::Units));
        platform::WidgetHost Host(*Rig.Fonts);
        constexpr int Width = 1280;
        constexpr int Height = 800;
        Host.setViewportSize({Width, Height});
        Host.addLayer(Workspace, 0);
        return Rig.Paint(Host, Width, Height, File);
    }

    // A new workspace as the shell hosts it (with the inspector bound), painted at one window size.
    struct FPainted {
        std::shared_ptr<STavroAtlasWorkspace> Workspace;
        std::unique_ptr<platform::WidgetHost> Host;
        platform::DrawList List;
    };
    std::unique_ptr<FPainted> PaintNew(int Width, int Height, const std::string& File) {
        auto Painted = std::make_unique<FPainted>();
        Painted->Workspace = STavroAtlasWorkspace::Create(STavroAtlasWorkspace::FArguments()
                                                              .AtlasIndex(&ShippedAtlasIndex())
                                                              .Narration(FTavroAtlasNarrationPort())
                                                              .OnOpenAdvancedSources([] {})
                                                              .KeyHints(MakeAtlasKeyHints()));
        Painted->Host = std::make_unique<platform::WidgetHost>(*Rig.Fonts);
        Painted->Host->setViewportSize({static_cast<float>(Width), static_cast<float>(Height)});
        Painted->Host->addLayer(Painted->Workspace, 0);
        Rig.Paint(*Painted->Host, Width, Height, File, Painted->List);
        return Painted;
    }
    static const platform::TextShape* Find(const platform::DrawList& List, std::string_view Text) {
        for (const platform::DrawElement& Element : List.elements()) {
            const auto* Shape = std::get_if<platform::TextShape>(&Element.shape);
            if (Shape != nullptr && Shape->text == Text) {
                return Shape;
            }
        }
        return nullptr;
    }
    float WidthOf(const platform::TextShape& Shape) const {
        return platform::measureLineWidth(Shape.text, Shape.font, *Rig.Fonts) * Shape.scale;
    }
    // The button a painted caption lies on.
    static platform::UiRect ButtonUnder(const platform::WidgetHost& Host, const platform::TextShape& Shape) {
        for (const auto& Entry : Host.hitTest({Shape.origin.x + 1, Shape.origin.y + 2})) {
            if (dynamic_cast<const platform::Button*>(Entry.widget.get()) != nullptr) {
                return Entry.geometry.windowRect();
            }
        }
        return {};
    }

    static Rgb At(const platform::Texture& Picture, std::uint32_t X, std::uint32_t Y) {
        const auto Pixel = Picture.pixel(X, Y);
        return {Pixel[0], Pixel[1], Pixel[2]};
    }
    static bool IsNavy(const Rgb& Colour) { return Colour[2] > Colour[0] + 40 && Colour[2] > 80; }

    testing::FInterfacePictureRig Rig;
};

TEST_F(AtlasWorkspacePictures, ACivilizationPageShowsItsCrestAUnitPageItsPortraitAndAnotherItsTitleAlone) {
    const auto Civilization = PictureOf("atlas:civilization.greece", "AtlasCivilizationPage.png");
    const auto Painted = PictureOf("unit:U001", "AtlasUnitPage.png");
    const auto Unpainted = PictureOf("unit:U006", "AtlasUnitPageWithoutPortrait.png");
    ASSERT_TRUE(Civilization && Painted && Unpainted);
    // The crest's navy field lies inside its square; a unit page has its title there.
    const std::uint32_t FieldX = kHeaderLeft + 10;
    const std::uint32_t FieldY = kHeaderTop + 10;
    EXPECT_TRUE(IsNavy(At(*Civilization, FieldX, FieldY))) << At(*Civilization, FieldX, FieldY)[2];
    EXPECT_FALSE(IsNavy(At(*Painted, FieldX, FieldY)));
    EXPECT_EQ(At(*Painted, 4, 4), At(*Civilization, 4, 4));
    // The portrait stands at the header's right, where a kind without one leaves the page bare.
    EXPECT_NE(At(*Painted, kPortraitX, kPortraitY), At(*Unpainted, kPortraitX, kPortraitY));
    EXPECT_EQ(At(*Unpainted, kPortraitX, kPortraitY), At(*Civilization, kPortraitX, kPortraitY));
}

TEST_F(AtlasWorkspacePictures, ANewWorkspaceShowsEveryTextOfItsBoxAtTheSmallAndTheLargeWindow) {
    for (const auto& [Width, Height] : {std::pair{1280, 720}, std::pair{1920, 1080}}) {
        SCOPED_TRACE(std::to_string(Width) + "x" + std::to_string(Height));
        const auto Painted = PaintNew(Width, Height, "AtlasWorkspace" + std::to_string(Width) + ".png");
        const platform::DrawList& List = Painted->List;
        for (const char* Text : {"THE TAVRO ATLAS",
                                 "Warfare, discovery, civilizations, and evidence",
                                 "ADVANCED SOURCES",
                                 "BACK  [B]",
                                 "FORWARD  [F]",
                                 "CLOSE  [ESC]",
                                 "TOPICS",
                                 "UNITS",
                                 "[1]",
                                 "RULES &",
                                 "[8]",
                                 "Search\u2026 Ctrl/Cmd+F",
                                 "ALL 148",
                                 "IN BUILD",
                                 "OUTSIDE",
                                 "UNITS · 5 RESULTS",
                                 "Warband",
                                 "\u25CF GAMEPLAY  [G]",
                                 "HISTORY  [H]",
                                 "SOURCES  [S]",
                                 "STOP [X]",
                                 "Recorded narration · text always available"}) {
            EXPECT_NE(Find(List, Text), nullptr) << Text;
        }
        // The box sits in the middle of the window.
        const platform::TextShape* Title = Find(List, "THE TAVRO ATLAS");
        ASSERT_NE(Title, nullptr);
        EXPECT_NEAR(Title->origin.x, (Width - 1176) / 2.0f + 28, 1.0f);
        // The title keeps clear of the header's buttons and of the columns below it.
        const platform::TextShape* Advanced = Find(List, "ADVANCED SOURCES");
        const platform::TextShape* Search = Find(List, "Search\u2026 Ctrl/Cmd+F");
        ASSERT_TRUE(Advanced != nullptr && Search != nullptr);
        EXPECT_LT(Title->origin.x + WidthOf(*Title), ButtonUnder(*Painted->Host, *Advanced).left);
        EXPECT_LT(Title->origin.y + Title->pixelSize() * 1.3f, Search->origin.y);
        const platform::TextShape* Subtitle = Find(List, "Warfare, discovery, civilizations, and evidence");
        ASSERT_NE(Subtitle, nullptr);
        const platform::UiRect Buttons = ButtonUnder(*Painted->Host, *Advanced);
        EXPECT_TRUE(Subtitle->origin.y >= Buttons.bottom() ||
                    Subtitle->origin.x + WidthOf(*Subtitle) < Buttons.left);
        // Every status filter caption lies whole on its button.
        for (const char* Caption : {"ALL 148", "IN BUILD", "OUTSIDE"}) {
            const platform::TextShape* Shape = Find(List, Caption);
            ASSERT_NE(Shape, nullptr) << Caption;
            const platform::UiRect Button = ButtonUnder(*Painted->Host, *Shape);
            EXPECT_GE(Shape->origin.x, Button.left) << Caption;
            EXPECT_LE(Shape->origin.x + WidthOf(*Shape), Button.right()) << Caption;
        }
    }
}

} // namespace
} // namespace tavro::saga::test
