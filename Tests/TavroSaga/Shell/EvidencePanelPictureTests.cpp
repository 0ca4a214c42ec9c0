#include "Atlas/AtlasShippedIndex.h"
#include "Atlas/EvidenceRecords.h"
#include "Support/InterfacePictures.h"
#include "Support/InterfaceTestSupport.h"
#include "Support/ShellCampaignFixture.h"

#include "TavroSaga/Atlas/TavroEvidencePanel.h"
#include "TavroSaga/Controller/TavroPlayerController.h"
#include "TavroSaga/Session/TavroMatchRuleChecks.h"
#include "TavroSaga/Shell/TavroGameShell.h"

#include "Platform/Scene/Texture.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/DrawList.h"
#include "Platform/UI/StackBox.h"
#include "Platform/UI/TextLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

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
        ASSERT_TRUE(testing::CreateDefaultCampaign(*Controller.GetCampaignSession()));
        Shell = testing::MakeHostedShell(Controller, false);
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
        return testing::CountPixels(Pixels, testing::Box(Left, Right, Top, Bottom), Test);
    }

    static constexpr int kWidth = 1280;
    static constexpr int kHeight = 800;
    // The panel takes the window but for 16 on three sides and 64 on the right: 20 of parchment and 12 of
    // frame round its box.
    static constexpr std::uint32_t kLeft = 16;
    static constexpr std::uint32_t kTop = 16;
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

    // The map shows in the margin (below the panel edge buttons).
    EXPECT_EQ(testing::PixelAt(*Shown, kLeft - 4, kHeight - 40), (Rgb{0, 0, 0})) << "left of the panel";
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
    const std::uint32_t PageLeft = kLeft + 32 + 365;
    EXPECT_GT(CountWhere(*Shown, PageLeft, kLeft + 1200, kTop + 120, kTop + 300, Dark), 200)
        << "the page's text";
    // The three result rows and the view buttons, in the buttons' navy, in the left column only.
    EXPECT_GT(CountWhere(*Shown, kLeft + 32, PageLeft - 40, kTop + 100, kTop + 640, Navy), 5000)
        << "the rows";

    // TOPIC ATLAS gives the view back to the workspace.
    Shell->ShowTopicAtlas();
    Picture("TavroEvidencePanelHidden.png");
    EXPECT_FALSE(Shows("TOPIC ATLAS"));
}

// The result rows the player sees whole in the left column's list, found by walking down its scroll box.
int WholeRowsShown(const platform::WidgetHost& Host, const STavroEvidencePanel& Panel) {
    const auto ListPath = Host.pathTo(*Panel.GetEntryList());
    if (ListPath.size() < 2) {
        return 0;
    }
    const platform::UiRect Shown = ListPath[ListPath.size() - 2].geometry.windowRect();
    std::set<const platform::Widget*> Rows;
    for (float Y = Shown.top + 1; Y < Shown.bottom(); Y += 3) {
        for (const auto& Entry : Host.hitTest(platform::UiVec2{Shown.left + 20, Y})) {
            const platform::UiRect Row = Entry.geometry.windowRect();
            if (dynamic_cast<const platform::Button*>(Entry.widget.get()) != nullptr &&
                Row.top >= Shown.top && Row.bottom() <= Shown.bottom() + 0.5f) {
                Rows.insert(Entry.widget.get());
            }
        }
    }
    return static_cast<int>(Rows.size());
}

// The shipped pack in the inspector: every view leaves its list the room for eight rows and more, at the
// smallest window the game is played in and at a large one.
TEST(EvidencePanelRows, EveryViewShowsEightRowsOrMore) {
    testing::UserFolderFixture Folders;
    testing::FInterfacePictureRig Rig;
    Rig.Open();
    ASSERT_NE(Rig.Fonts, nullptr);
    ATavroPlayerController Controller;
    *Controller.GetAtlas() = test::ShippedAtlasIndex();
    Controller.AtlasStatusText = "63 Atlas records loaded from the base pack.";
    ASSERT_TRUE(testing::CreateDefaultCampaign(*Controller.GetCampaignSession()));
    auto Shell = testing::MakeHostedShell(Controller, false);
    Shell->OpenEvidenceEntry("civilization.greece");
    STavroEvidencePanel& Panel = *Shell->GetEvidencePanel();
    struct FView {
        const char* Name;
        void (*Show)(STavroEvidencePanel&);
    };
    const FView Views[] = {
        {"All", [](STavroEvidencePanel& P) { P.SetEvidenceScope(ETavroEvidenceScope::All); }},
        {"Sources", [](STavroEvidencePanel& P) { P.ShowEvidenceSources(); }},
        {"Claims", [](STavroEvidencePanel& P) { P.ShowClaimEvidence(); }},
    };
    for (const auto& [Width, Height] : {std::pair{1280, 720}, std::pair{1920, 1080}}) {
        for (const FView& View : Views) {
            View.Show(Panel);
            platform::WidgetHost Host(*Rig.Fonts);
            Host.setViewportSize({static_cast<float>(Width), static_cast<float>(Height)});
            Host.addLayer(Shell, 100);
            const std::string File =
                "TavroEvidenceRows" + std::string(View.Name) + std::to_string(Width) + ".png";
            platform::DrawList List;
            Rig.Paint(Host, Width, Height, File, List);
            EXPECT_GE(WholeRowsShown(Host, Panel), 8) << View.Name << " at " << Width << "x" << Height;
            // The title keeps to one line, clear of the header's buttons and above the status line.
            const auto Texts = testing::shapesOf<platform::TextShape>(List);
            const auto Title = std::find_if(Texts.begin(), Texts.end(), [](const platform::TextShape& Shape) {
                return Shape.text.starts_with("ADVANCED SOURCES");
            });
            const auto Status =
                std::find_if(Texts.begin(), Texts.end(), [](const platform::TextShape& Shape) {
                    return Shape.text == "63 Atlas records loaded from the base pack.";
                });
            const auto Topic = std::find_if(Texts.begin(), Texts.end(), [](const platform::TextShape& Shape) {
                return Shape.text == "TOPIC ATLAS";
            });
            ASSERT_TRUE(Title != Texts.end() && Status != Texts.end() && Topic != Texts.end());
            EXPECT_EQ(Title->text, "ADVANCED SOURCES  ·  EVIDENCE INSPECTOR");
            EXPECT_GE(Status->origin.y, Title->origin.y + Title->pixelSize());
            EXPECT_LT(Title->origin.x + platform::measureLineWidth(Title->text, Title->font, *Rig.Fonts),
                      Topic->origin.x);
        }
    }
}

} // namespace
} // namespace tavro::saga
