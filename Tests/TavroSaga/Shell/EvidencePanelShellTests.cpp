/*
 * Checks how the shell swaps between the Atlas workspace and the evidence panel, and where the
 * keyboard goes each time. The tests open records or switch views through the shell, then read the
 * visibilities, the evidence browser's selection and history, and the last widget given focus. The
 * browser's state lasts from one opening to the next and through a rebuild of the layout, so the
 * order of calls within a test matters.
 */
#include "Atlas/EvidenceRecords.h"
#include "Support/InterfaceTestSupport.h"
#include "Support/ShellCampaignFixture.h"

#include "TavroSaga/Atlas/TavroAtlasWorkspace.h"
#include "TavroSaga/Atlas/TavroEvidencePanel.h"
#include "TavroSaga/Controller/TavroPlayerController.h"
#include "TavroSaga/Interface/TavroInterfaceTextures.h"
#include "TavroSaga/Research/TavroTechTreeScreen.h"
#include "TavroSaga/Session/TavroMatchRuleChecks.h"
#include "TavroSaga/Shell/TavroGameShell.h"

#include <gtest/gtest.h>

namespace tavro::saga {
namespace {

using platform::Visibility;

class EvidenceShellTest : public ::testing::Test {
protected:
    EvidenceShellTest() {
        // Every texture request gets a null image, so the tests need no picture files. The loader
        // is set outside the fixture's own objects, which is why the destructor has to reset it.
        SetInterfaceTextureLoader(
            [](std::string_view) { return std::shared_ptr<const platform::UiImage>(); });
        FTavroAtlasEntry Revolt =
            test::EvidenceEntry("history.revolt", "Ionian Revolt", "military_event", -498);
        Revolt.Relationships = {{"history.road", "route"}};
        *Controller.GetAtlas() =
            test::EvidenceIndex({Revolt, test::EvidenceEntry("history.road", "Royal Road"),
                                 test::EvidenceConcept("knowledge.supply", "Supply")});
        // EXPECT rather than ASSERT, because a fatal assertion returns a value-less result and
        // can't be used in a constructor.
        EXPECT_TRUE(testing::CreateDefaultCampaign(*Controller.GetCampaignSession()));
        // Made only after the index is filled and the campaign exists: the first test expects the
        // browser to list the records with no further call.
        Shell = testing::MakeHostedShell(Controller, false);
        // Records the widget that the shell wants focused, so a test can compare it.
        Shell->SetKeyboardFocusHandler(
            [this](std::shared_ptr<platform::Widget> Target) { Focused = std::move(Target); });
    }
    ~EvidenceShellTest() override { SetInterfaceTextureLoader({}); }

    // Null when no record is selected, so a test that can't be sure asserts on it before reading
    // the Id.
    const FTavroAtlasEntry* Selected() const { return Shell->GetEvidenceBrowser().GetSelectedEntry(); }

    testing::UserFolderFixture Folders;
    // Declared before the shell so that it outlives the fixture's hold on it: members are
    // destroyed in reverse order.
    ATavroPlayerController Controller;
    std::shared_ptr<STavroGameShell> Shell;
    std::shared_ptr<platform::Widget> Focused;
};

TEST_F(EvidenceShellTest, TheLayoutFillsThePanelBeforeItShows) {
    ASSERT_NE(Shell->GetEvidencePanel(), nullptr);
    // Right above the Atlas workspace; the screen tabs under the realm screens.
    const auto& Slots = Shell->GetRootOverlay()->slots();
    // Slot 17 is the highest one read below, so a shorter overlay must end the test here.
    ASSERT_GT(Slots.size(), 17u);
    EXPECT_EQ(Slots[10].content_, Shell->GetAtlasWorkspaceHost());
    EXPECT_EQ(Slots[11].content_, Shell->GetEvidencePanel());
    EXPECT_EQ(Slots[17].content_, Shell->GetScreenTabsPanel());
    EXPECT_EQ(Shell->GetEvidencePanelVisibility(), Visibility::Collapsed);
    EXPECT_EQ(Shell->GetEvidenceBrowser().GetResultCount(), 3);
    ASSERT_NE(Selected(), nullptr);
    EXPECT_EQ(Selected()->Id, "history.revolt");
}

TEST_F(EvidenceShellTest, AdvancedSourcesOpensTheInspectorWithNoRecordSelected) {
    Shell->ToggleAtlas();
    ASSERT_TRUE(Controller.IsAtlasOpen());
    // The workspace and the evidence panel each have a browser of their own, so the search that
    // matches nothing is given to both.
    Shell->GetAtlasWorkspace()->GetBrowser().SetSearchText("zzqx-nothing");
    Shell->GetEvidencePanel()->OnEvidenceSearchChanged("zzqx-nothing");
    ASSERT_EQ(Selected(), nullptr);
    ASSERT_TRUE(Shell->GetAtlasWorkspace()->OpenAdvancedSources());
    EXPECT_TRUE(Shell->IsAtlasFocusReleased());
    EXPECT_EQ(Shell->GetEvidencePanelVisibility(), Visibility::Visible);
    EXPECT_EQ(Shell->GetAtlasWorkspaceVisibility(), Visibility::Collapsed);
    EXPECT_EQ(Shell->GetAtlasKeyboardFocusTarget(), Shell->GetEvidencePanel()->GetSearchBox());
}

TEST_F(EvidenceShellTest, OpeningARecordShowsItOverTheAtlasWithHistory) {
    // An unknown id must change nothing: the Atlas stays closed and keeps its focus.
    Shell->OpenEvidenceEntry("no.such.record");
    EXPECT_FALSE(Controller.IsAtlasOpen());
    EXPECT_FALSE(Shell->IsAtlasFocusReleased());

    // The search leaves the road selected, which gives the next opening a record to put into the
    // history.
    Shell->GetEvidencePanel()->OnEvidenceSearchChanged("road");
    // The id is stored in lower case, so finding it shows that the lookup ignores case.
    Shell->OpenEvidenceEntry("KNOWLEDGE.SUPPLY");
    EXPECT_TRUE(Controller.IsAtlasOpen());
    EXPECT_TRUE(Shell->IsAtlasFocusReleased());
    EXPECT_EQ(Shell->GetEvidencePanelVisibility(), Visibility::Visible);
    EXPECT_EQ(Shell->GetAtlasWorkspaceVisibility(), Visibility::Collapsed);
    ASSERT_NE(Selected(), nullptr);
    EXPECT_EQ(Selected()->Id, "knowledge.supply");
    // The filters reset: every record is listed again, the road that the search had selected before in
    // the history.
    EXPECT_EQ(Shell->GetEvidenceBrowser().GetSearchText(), "");
    EXPECT_EQ(Shell->GetEvidenceBrowser().GetResultCount(), 3);
    EXPECT_EQ(Shell->GetEvidenceBrowser().GetHistory(), (std::deque<std::string>{"history.road"}));

    // Open already: it stays open on the next record.
    Shell->OpenEvidenceEntry("history.revolt");
    EXPECT_TRUE(Controller.IsAtlasOpen());
    EXPECT_EQ(Selected()->Id, "history.revolt");
    // The history takes the record being left, not the one being opened: it now holds the road,
    // then supply.
    EXPECT_EQ(Shell->GetEvidenceBrowser().GetHistory().back(), "knowledge.supply");

    // A theme switch rebuilds the panel; what it browses stays.
    Shell->BuildLayout();
    EXPECT_EQ(Selected()->Id, "history.revolt");
    EXPECT_EQ(Shell->GetEvidenceBrowser().GetHistory().size(), 2u);
}

TEST_F(EvidenceShellTest, TheKeyboardGoesToTheWorkspaceOrTheSearchBox) {
    Shell->OpenEvidenceEntry("history.road");
    // The same focus request has two outcomes: the search box while the evidence panel shows, and
    // the workspace itself once ShowTopicAtlas has brought it back.
    Shell->FocusKeyboard(ETavroShellFocus::AtlasWorkspace);
    EXPECT_EQ(Focused, Shell->GetEvidencePanel()->GetSearchBox());
    EXPECT_TRUE(Shell->ShowTopicAtlas().isHandled());
    EXPECT_EQ(Shell->GetAtlasWorkspaceVisibility(), Visibility::Visible);
    EXPECT_EQ(Shell->GetEvidencePanelVisibility(), Visibility::Collapsed);
    Shell->FocusKeyboard(ETavroShellFocus::AtlasWorkspace);
    EXPECT_EQ(Focused, Shell->GetAtlasWorkspace());
    Shell->FocusKeyboard(ETavroShellFocus::Shell);
    EXPECT_EQ(Focused, Shell);
}

TEST_F(EvidenceShellTest, AnArtFromTheAtlasOpensTheResearchScreenOnIt) {
    // Opens the Atlas first, so that the empty art has something it could wrongly close.
    Shell->OpenEvidenceEntry("history.road");
    Shell->OpenResearchArtFromAtlas("");
    EXPECT_TRUE(Controller.IsAtlasOpen()) << "no art, no change";

    Shell->OpenResearchArtFromAtlas("grain-cultivation");
    // Going to the research screen also closes the Atlas and ends the released focus that opening
    // the record had set.
    EXPECT_FALSE(Controller.IsAtlasOpen());
    EXPECT_FALSE(Shell->IsAtlasFocusReleased());
    EXPECT_FALSE(Shell->IsMenuVisible());
    EXPECT_TRUE(Controller.IsResearchScreenOpen());
    ASSERT_NE(Shell->GetTechTreeScreen(), nullptr);
    EXPECT_EQ(Shell->GetTechTreeScreen()->GetView().SelectedArt, "grain-cultivation");
}

} // namespace
} // namespace tavro::saga
