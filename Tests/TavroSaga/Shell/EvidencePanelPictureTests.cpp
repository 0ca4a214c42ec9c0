#include "Atlas/EvidenceRecords.h"
#include "Support/InterfacePictures.h"
#include "Support/InterfaceTestSupport.h"

#include "TavroSaga/Controller/TavroPlayerController.h"
#include "TavroSaga/Session/TavroMatchRuleChecks.h"
#include "TavroSaga/Shell/TavroGameShell.h"

#include "Platform/Scene/Texture.h"
#include "Platform/UI/DrawList.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tavro::saga {
namespace {

using Rgb = testing::PictureRgb;

// The whole shell over a black map with the panel open on a record.
class EvidencePanelPictures : public ::testing::Test {
protected:
    void SetUp() override {
        Rig.Open();
        ASSERT_NE(Rig.Fonts, nullptr);
        FTavroAtlasEntry Revolt =
            test::EvidenceEntry("history.revolt", "Ionian Revolt", "military_event", -498, -492);
        Revolt.Summary = "Greek cities of Ionia rose against Persian rule.";
        Revolt.Citations = {test::WebCitation("hdt", "book", "https://example.org/histories")};
        Revolt.Relationships = {{"history.road", "route"}};
        *Controller.GetAtlas() =
            test::EvidenceIndex({Revolt, test::EvidenceEntry("history.road", "Royal Road"),
                                 test::EvidenceConcept("knowledge.supply", "Supply")});
        ASSERT_TRUE(
            Controller.GetCampaignSession()->CreateCampaign(909, 14, 2, 1, 2, 1, kDefaultCampaignRules));
        Shell = STavroGameShell::Create(
            STavroGameShell::FArguments().OwnerController(&Controller).bShowMenu(false));
        Controller.Shell = Shell;
    }
    std::shared_ptr<const platform::Texture> Picture(const char* File) {
        platform::WidgetHost Host(*Rig.Fonts);
        Host.setViewportSize({kWidth, kHeight});
        Host.addLayer(Shell, 100);
        List.clear();
        return Rig.Paint(Host, kWidth, kHeight, File, List);
    }
    bool Shows(std::string_view Text) const {
        const auto Texts = testing::shapesOf<platform::TextShape>(List);
        return std::any_of(Texts.begin(), Texts.end(),
                           [&](const platform::TextShape& Shape) { return Shape.text == Text; });
    }
    static int CountWhere(const platform::Texture& Pixels, std::uint32_t Left, std::uint32_t Right,
                          std::uint32_t Top, std::uint32_t Bottom, bool (*Test)(const Rgb&)) {
        int Count = 0;
        for (std::uint32_t Y = Top; Y < Bottom; ++Y) {
            for (std::uint32_t X = Left; X < Right; ++X) {
                Count += Test(testing::PixelAt(Pixels, X, Y)) ? 1 : 0;
            }
        }
        return Count;
    }

    static constexpr int kWidth = 1280;
    static constexpr int kHeight = 800;
    // The panel: 1060 by 620 inside 20 of parchment and 12 of frame, centred.
    static constexpr std::uint32_t kLeft = (kWidth - 1124) / 2;
    static constexpr std::uint32_t kTop = (kHeight - 684) / 2;
    testing::UserFolderFixture Folders;
    testing::FInterfacePictureRig Rig;
    ATavroPlayerController Controller;
    std::shared_ptr<STavroGameShell> Shell;
    platform::DrawList List;
};

TEST_F(EvidencePanelPictures, ARecordOpenedOverTheAtlas) {
    Shell->OpenEvidenceEntry("history.revolt");
    const auto Shown = Picture("TavroEvidencePanel.png");
    // The header, the record's page from its top and the rows under the view buttons.
    EXPECT_TRUE(Shows("TOPIC ATLAS"));
    EXPECT_TRUE(Shows("REVIEW STATUS: approved"));
    EXPECT_TRUE(Shows("Greek cities of Ionia rose against Persian rule."));
    EXPECT_TRUE(Shows("Royal Road"));

    EXPECT_EQ(testing::PixelAt(*Shown, kLeft - 4, kHeight / 2), (Rgb{0, 0, 0})) << "left of the panel";
    testing::ExpectPixelNear(testing::PixelAt(*Shown, kLeft + 1, kHeight / 2), Rgb{199, 161, 92}, 40,
                             "the bronze frame");
    testing::ExpectPixelNear(testing::PixelAt(*Shown, kLeft + 8, kHeight / 2), Rgb{24, 39, 53}, 12,
                             "the dark frame");
    // Parchment inside the frame, and the page column's ink on it.
    const auto Light = [](const Rgb& P) { return P[0] + P[1] + P[2] > 450; };
    const auto Dark = [](const Rgb& P) { return P[0] + P[1] + P[2] < 200; };
    const auto Navy = [](const Rgb& P) {
        return std::abs(P[0] - 24) < 14 && std::abs(P[1] - 60) < 14 && std::abs(P[2] - 120) < 14;
    };
    EXPECT_GT(CountWhere(*Shown, kLeft + 14, kLeft + 30, kTop + 100, kTop + 600, Light), 16 * 500 * 3 / 4)
        << "the parchment";
    const std::uint32_t PageLeft = kLeft + 32 + 330;
    EXPECT_GT(CountWhere(*Shown, PageLeft, kLeft + 1090, kTop + 120, kTop + 300, Dark), 200)
        << "the page's text";
    // The three result rows and the view buttons, in the buttons' navy, in the left column only.
    EXPECT_GT(CountWhere(*Shown, kLeft + 32, PageLeft - 40, kTop + 100, kTop + 640, Navy), 5000)
        << "the rows";

    // TOPIC ATLAS gives the view back to the workspace.
    Shell->ShowTopicAtlas();
    Picture("TavroEvidencePanelHidden.png");
    EXPECT_FALSE(Shows("TOPIC ATLAS"));
}

} // namespace
} // namespace tavro::saga
