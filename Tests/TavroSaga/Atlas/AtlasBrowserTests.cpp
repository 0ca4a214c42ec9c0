/*
 * Drives the Atlas browser over the shipped index, with a fake in place of narration playback.
 * Each fixture test gets a fresh browser and checks how topic, filter, search, selection, page
 * view, history, comparison and narration affect one another. Page turns are counted through a
 * callback, while narration starts and stops are counted inside the fake. The rows come from
 * shipped content, so expected keys, titles and result counts have to follow changes to that
 * content.
 */
#include "AtlasShippedIndex.h"

#include "TavroSaga/Atlas/TavroAtlasBrowser.h"
#include "TavroSaga/Atlas/TavroAtlasCatalog.h"
#include "TavroSaga/Shell/TavroGameShellParts.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace tavro::saga::test {
namespace {

// A narration playback that remembers what it was asked.
struct FFakeNarration {
    // Tests write these flags to set the scene and read them back to see what the browser did. The
    // defaults describe playback that is ready but silent.
    bool bEnabled = true;
    bool bSpeaking = false;
    bool bPaused = false;
    bool bAvailable = true;
    bool bSupported = true;
    float Duration = 0.0f;
    int Starts = 0;
    int Stops = 0;
    std::string LastName;

    // The callbacks capture this, so the fake must stay at the same address for as long as the
    // port is used.
    FTavroAtlasNarrationPort Port() {
        FTavroAtlasNarrationPort Port;
        Port.Start = [this](std::string_view Name, std::string_view) {
            // A refused start leaves the counter and the name alone, so Starts counts accepted
            // requests only.
            if (!bEnabled) {
                return false;
            }
            ++Starts;
            LastName = std::string(Name);
            bSpeaking = true;
            return true;
        };
        Port.Stop = [this] {
            ++Stops;
            bSpeaking = false;
        };
        // Both calls report success: Pause returns the true it has just assigned, and Resume
        // negates the false it assigns.
        Port.Pause = [this] { return bPaused = true; };
        Port.Resume = [this] { return !(bPaused = false); };
        Port.IsEnabled = [this] { return bEnabled; };
        Port.SetEnabled = [this](bool bOn) { bEnabled = bOn; };
        Port.IsSupported = [this] { return bSupported; };
        Port.IsSpeaking = [this] { return bSpeaking; };
        Port.IsPaused = [this] { return bPaused; };
        Port.IsAvailable = [this](std::string_view) { return bAvailable; };
        Port.Duration = [this](std::string_view) { return Duration; };
        return Port;
    }
};

class AtlasBrowserTest : public ::testing::Test {
protected:
    // Declared before Browser so that it is built first and destroyed last; the port given to the
    // browser points into it.
    FFakeNarration Fake;
    std::unique_ptr<FTavroAtlasBrowser> Browser =
        std::make_unique<FTavroAtlasBrowser>(&ShippedAtlasIndex(), Fake.Port());
    int PageTurns = 0;

    void SetUp() override {
        // Attached after construction, so nothing the constructor does to show its first page can
        // add to the count.
        Browser->OnPageTurn = [this] { ++PageTurns; };
        Browser->KeyHints = MakeAtlasKeyHints();
    }
};

TEST_F(AtlasBrowserTest, AFreshWorkspaceShowsTheFirstUnit) {
    EXPECT_EQ(Browser->GetTopic(), ETavroAtlasTopic::Units);
    EXPECT_EQ(Browser->GetStatusFilter(), ETavroAtlasStatusFilter::InBuild);
    EXPECT_EQ(Browser->GetSearchText(), "");
    EXPECT_EQ(Browser->GetSelectedKey(), "unit:U001");
    EXPECT_EQ(Browser->GetPageView(), ETavroAtlasPageView::GameplayView);
    EXPECT_TRUE(Browser->GetBackHistory().empty());
    EXPECT_TRUE(Browser->GetForwardHistory().empty());
    EXPECT_EQ(Browser->GetResultsCaption(), "UNITS · 5 RESULTS");
    EXPECT_EQ(Browser->GetPageTitle(), "Warband");
    EXPECT_FALSE(Browser->HasStartedNarration());
}

TEST_F(AtlasBrowserTest, HistoryKeepsTheNewest128Views) {
    // Steps wrap round the results, so 130 of them work on a short list. Each one stores the view
    // it leaves, which is two more than the history can hold.
    for (int Step = 0; Step < 130; ++Step) {
        ASSERT_TRUE(Browser->OpenEntryAtIndex(+1));
    }
    ASSERT_EQ(Browser->GetBackHistory().size(), kAtlasHistoryLimit);
    const auto& Results = Browser->GetResultRows();
    // The first two views, U001 and the row after it, were dropped.
    EXPECT_EQ(Browser->GetBackHistory().front().SelectedKey,
              Browser->GetCatalog()[static_cast<std::size_t>(Results[2])].Key);
    EXPECT_EQ(PageTurns, 130);
}

TEST_F(AtlasBrowserTest, StepsWrapAroundTheResults) {
    const auto& Results = Browser->GetResultRows();
    const std::string Last = Browser->GetCatalog()[static_cast<std::size_t>(Results.back())].Key;
    EXPECT_TRUE(Browser->OpenEntryAtIndex(-1));
    EXPECT_EQ(Browser->GetSelectedKey(), Last);
    EXPECT_TRUE(Browser->OpenEntryAtIndex(+1));
    EXPECT_EQ(Browser->GetSelectedKey(), "unit:U001");
    EXPECT_EQ(Browser->GetBackHistory().size(), 2u);
    // Opening the selected row again: no sound, no history.
    EXPECT_TRUE(Browser->OpenEntry("UNIT:u001", true));
    EXPECT_EQ(PageTurns, 2);
    EXPECT_EQ(Browser->GetBackHistory().size(), 2u);
    // A person's key is refused while units are listed; OpenEntry does not change topic to reach
    // it.
    EXPECT_FALSE(Browser->OpenEntry("atlas:person.darius", true));
}

TEST_F(AtlasBrowserTest, BackAndForwardRestoreViews) {
    EXPECT_FALSE(Browser->GoBack());
    ASSERT_TRUE(Browser->SetPageView(ETavroAtlasPageView::HistoryView));
    // Choosing the view already shown succeeds but stores nothing, so one entry is expected after
    // two calls.
    ASSERT_TRUE(Browser->SetPageView(ETavroAtlasPageView::HistoryView));
    EXPECT_EQ(Browser->GetBackHistory().size(), 1u);
    ASSERT_TRUE(Browser->GoBack());
    EXPECT_EQ(Browser->GetPageView(), ETavroAtlasPageView::GameplayView);
    EXPECT_EQ(Browser->GetForwardHistory().size(), 1u);
    // A new move after going back drops the views ahead, as they no longer follow from the current
    // one.
    Browser->SetTopic(ETavroAtlasTopic::Research);
    EXPECT_TRUE(Browser->GetForwardHistory().empty());
}

TEST_F(AtlasBrowserTest, TypingClearsForwardAndSelectionButACaseChangeDoesNot) {
    // Changing topic and going back leaves one forward view for the typing below to clear.
    Browser->SetTopic(ETavroAtlasTopic::Civilizations);
    ASSERT_TRUE(Browser->GoBack());
    ASSERT_EQ(Browser->GetForwardHistory().size(), 1u);
    Browser->SetSearchText("archers");
    // Typing adds no back entry either, so a search cannot be undone letter by letter through the
    // history.
    EXPECT_TRUE(Browser->GetForwardHistory().empty());
    EXPECT_TRUE(Browser->GetBackHistory().empty());
    EXPECT_EQ(Browser->GetSelectedKey(), "unit:U004");
    ASSERT_TRUE(Browser->OpenEntryAtIndex(+1));
    const std::string Second = Browser->GetSelectedKey();
    // Back, forward and back again return to U004 with one forward view, the state a mere change
    // of case must preserve.
    ASSERT_TRUE(Browser->GoBack());
    ASSERT_TRUE(Browser->GoForward());
    ASSERT_TRUE(Browser->GoBack());
    Browser->SetSearchText("Archers");
    EXPECT_EQ(Browser->GetSearchText(), "Archers");
    EXPECT_EQ(Browser->GetForwardHistory().size(), 1u);
    EXPECT_EQ(Browser->GetSelectedKey(), "unit:U004");
    Browser->SetTopic(ETavroAtlasTopic::Research);
    ASSERT_TRUE(Browser->GoBack());
    // The saved view carries the search text as last typed, capital included.
    EXPECT_EQ(Browser->GetSearchText(), "Archers");
    // Confirms that the search had a second result; otherwise the step would have wrapped onto the
    // same row.
    EXPECT_NE(Second, "unit:U004");
}

TEST_F(AtlasBrowserTest, ANoMatchSearchEmptiesTheSelection) {
    Browser->SetSearchText("zzqx-nothing");
    EXPECT_TRUE(Browser->GetResultRows().empty());
    EXPECT_EQ(Browser->GetSelectedKey(), "");
    // With nothing selected the title falls back to a general heading, and stepping has nowhere to
    // go.
    EXPECT_EQ(Browser->GetPageTitle(), "ATLAS");
    EXPECT_EQ(Browser->GetResultsCaption(), "UNITS · 0 RESULTS");
    EXPECT_FALSE(Browser->OpenEntryAtIndex(+1));
}

TEST_F(AtlasBrowserTest, ComparisonHoldsThreeUnitsOnTheGameplayView) {
    for (const char* Key : {"unit:U001", "unit:U002", "unit:U003", "unit:U004"}) {
        ASSERT_TRUE(Browser->OpenEntry(Key, true)) << Key;
        EXPECT_EQ(Browser->GetCompareCaption(), "ADD COMPARE  [C]");
        ASSERT_TRUE(Browser->ToggleCompare());
        EXPECT_EQ(Browser->GetCompareCaption(), "REMOVE COMPARE  [C]");
    }
    // A fourth unit pushes out the oldest instead of being refused, so U001 is gone and the rest
    // keep their order.
    EXPECT_EQ(Browser->GetCompareUnitCodes(), (std::deque<std::string>{"U002", "U003", "U004"}));
    ASSERT_TRUE(Browser->SetPageView(ETavroAtlasPageView::HistoryView));
    // Leaving the gameplay view hides the comparison and blocks changes to it, but the chosen
    // units are kept.
    EXPECT_FALSE(Browser->ToggleCompare());
    EXPECT_FALSE(Browser->IsCompareVisible());
    EXPECT_EQ(Browser->GetCompareUnitCodes().size(), 3u);
}

TEST_F(AtlasBrowserTest, PageViewsCarryOverOrFallBack) {
    Browser->SetTopic(ETavroAtlasTopic::PeopleAndLeaders);
    // This topic has no gameplay view, so the page falls back to history. The unit opened next
    // keeps history because it offers that view as well.
    EXPECT_EQ(Browser->GetPageView(), ETavroAtlasPageView::HistoryView);
    ASSERT_TRUE(Browser->SelectCatalogKey("unit:U004", ETavroAtlasTopic::Units));
    EXPECT_EQ(Browser->GetPageView(), ETavroAtlasPageView::HistoryView);
    Browser->SetTopic(ETavroAtlasTopic::RulesAndControls);
    // Here history is the view that is missing, so the fallback runs the other way.
    EXPECT_EQ(Browser->GetPageView(), ETavroAtlasPageView::GameplayView);
    EXPECT_FALSE(Browser->SetPageView(ETavroAtlasPageView::HistoryView));
    EXPECT_TRUE(Browser->IsPageViewAvailable(ETavroAtlasPageView::SourcesView));
    EXPECT_FALSE(Browser->IsPageViewAvailable(static_cast<ETavroAtlasPageView>(3)));
}

TEST_F(AtlasBrowserTest, OpeningAKeySwitchesTheFilterToItsRow) {
    ASSERT_TRUE(Browser->SetStatusFilter(ETavroAtlasStatusFilter::OutsideBuild));
    // The row is not listed under the current filter, so selecting it by key also moves the filter
    // to one that shows it.
    ASSERT_TRUE(Browser->SelectCatalogKey("unit:U001", ETavroAtlasTopic::Units));
    EXPECT_EQ(Browser->GetStatusFilter(), ETavroAtlasStatusFilter::InBuild);
    EXPECT_EQ(Browser->GetSelectedKey(), "unit:U001");
    ASSERT_TRUE(Browser->SelectCatalogKey(AtlasKeyForUnitCode(1003), ETavroAtlasTopic::Units));
    EXPECT_EQ(Browser->GetSelectedKey(), "support:S03");
    EXPECT_EQ(Browser->GetPageTitle(), "Supply Caravan");
    // An unknown key and a known key under the wrong topic both fail without disturbing the
    // selection.
    EXPECT_FALSE(Browser->SelectCatalogKey("unit:U999", ETavroAtlasTopic::Units));
    EXPECT_FALSE(Browser->SelectCatalogKey("unit:U001", ETavroAtlasTopic::Research));
    EXPECT_EQ(Browser->GetSelectedKey(), "support:S03");
}

TEST(AtlasPageScroll, PagesByTheLargerOfMostOfTheViewAnd160) {
    // A view of 300 moves by 255, or 85 percent. The same share of 100 is only 85, so the step
    // becomes 160. Results stay between 0 and the limit: 100 - 160 gives 0, and 900 + 255 gives
    // 1000.
    EXPECT_FLOAT_EQ(FTavroAtlasBrowser::ScrolledOffset(0, 300, 1000, 1), 255);
    EXPECT_FLOAT_EQ(FTavroAtlasBrowser::ScrolledOffset(0, 100, 1000, 1), 160);
    EXPECT_FLOAT_EQ(FTavroAtlasBrowser::ScrolledOffset(100, 100, 1000, -1), 0);
    EXPECT_FLOAT_EQ(FTavroAtlasBrowser::ScrolledOffset(900, 300, 1000, 1), 1000);
}

TEST_F(AtlasBrowserTest, NarrationCaptionsRoundTheRecording) {
    // The length is rounded before it is split into minutes, so 59.5 seconds reads 1:00 and not
    // 0:60. A length of 0.4 rounds to zero and is left out.
    Fake.Duration = 59.5f;
    EXPECT_EQ(Browser->GetNarrationPlayCaption(), "▶ PLAY NARRATION · 1:00  [R]");
    Fake.Duration = 0.4f;
    EXPECT_EQ(Browser->GetNarrationPlayCaption(), "▶ PLAY NARRATION  [R]");
    Fake.bAvailable = false;
    EXPECT_EQ(Browser->GetNarrationPlayCaption(), "NO NARRATION FOR THIS PAGE");
    // The recording is still unavailable here, which shows that the switched-off caption takes
    // precedence.
    Fake.bEnabled = false;
    EXPECT_EQ(Browser->GetNarrationPlayCaption(), "NARRATION OFF  [R]");
    EXPECT_EQ(Browser->GetNarrationEnabledCaption(), "NARRATION OFF [N]");
}

TEST_F(AtlasBrowserTest, WithoutNarrationSupportTheSwitchIsDisabledAndItsCaptionStillFollows) {
    EXPECT_TRUE(Browser->IsNarrationSwitchEnabled());
    // Support decides whether the switch can be used; the caption still follows the enabled
    // setting alone.
    Fake.bSupported = false;
    EXPECT_FALSE(Browser->IsNarrationSwitchEnabled());
    EXPECT_EQ(Browser->GetNarrationEnabledCaption(), "NARRATION ON [N]");
    Fake.bEnabled = false;
    EXPECT_EQ(Browser->GetNarrationEnabledCaption(), "NARRATION OFF [N]");
}

TEST_F(AtlasBrowserTest, TheActiveScopeAddsNoHistoryAndKeepsThePage) {
    ASSERT_TRUE(Browser->OpenEntryAtIndex(+1));
    const std::size_t History = Browser->GetBackHistory().size();
    const std::string Opened = Browser->GetSelectedKey();
    // Choosing the active filter reports success without storing a view or moving the selection.
    EXPECT_TRUE(Browser->SetStatusFilter(Browser->GetStatusFilter()));
    EXPECT_EQ(Browser->GetBackHistory().size(), History);
    EXPECT_EQ(Browser->GetSelectedKey(), Opened);
    EXPECT_TRUE(Browser->SetStatusFilter(ETavroAtlasStatusFilter::OutsideBuild));
    EXPECT_EQ(Browser->GetBackHistory().size(), History + 1);
    EXPECT_NE(Browser->GetSelectedKey(), Opened) << "switching scope leaves the opened page";
}

TEST_F(AtlasBrowserTest, StopsOnlyItsOwnNarration) {
    // Playback is shared, so speech alone does not mean this browser began it. Stop, pause and the
    // caption depend on the browser having started the reading itself.
    Fake.bSpeaking = true; // another screen reads
    EXPECT_FALSE(Browser->StopPageNarration());
    EXPECT_FALSE(Browser->ToggleNarrationPause());
    EXPECT_EQ(Fake.Stops, 0);
    EXPECT_NE(Browser->GetNarrationPlayCaption(), "PAUSE  [P]");

    ASSERT_TRUE(Browser->PlayPageNarration());
    EXPECT_EQ(Fake.LastName, "narration_unit_warband");
    EXPECT_EQ(Browser->GetNarrationPlayCaption(), "PAUSE  [P]");
    EXPECT_TRUE(Browser->ToggleNarrationPause());
    EXPECT_EQ(Browser->GetNarrationPlayCaption(), "▶ RESUME  [P]");
    // Stopping also works while the reading is paused.
    EXPECT_TRUE(Browser->StopPageNarration());
    EXPECT_EQ(Fake.Stops, 1);
}

TEST_F(AtlasBrowserTest, NWhileReadingStopsAndSwitchesOff) {
    ASSERT_TRUE(Browser->PlayPageNarration());
    EXPECT_TRUE(Browser->ToggleNarrationEnabled());
    EXPECT_FALSE(Fake.bEnabled);
    EXPECT_FALSE(Fake.bSpeaking);
    // Switching back on does not resume the page: the start count stays at one until someone asks
    // for narration again.
    EXPECT_TRUE(Browser->ToggleNarrationEnabled());
    EXPECT_TRUE(Fake.bEnabled);
    EXPECT_EQ(Fake.Starts, 1);
    EXPECT_FALSE(Fake.bSpeaking);
}

TEST_F(AtlasBrowserTest, AChangeOfSelectionStopsTheReadingButAnEmptyListDoesNot) {
    ASSERT_TRUE(Browser->PlayPageNarration());
    // A search without matches clears the selection but lets the reading go on; it stops once
    // another page is selected.
    Browser->SetSearchText("zzqx-nothing");
    EXPECT_TRUE(Browser->HasStartedNarration());
    EXPECT_EQ(Fake.Stops, 0);
    Browser->SetSearchText("archers");
    EXPECT_FALSE(Browser->HasStartedNarration());
    EXPECT_EQ(Fake.Stops, 1);
}

TEST_F(AtlasBrowserTest, PageNamesWithoutARecordUseTheirKey) {
    // The filter is widened first so that the row is listed whatever its build status.
    ASSERT_TRUE(Browser->SetStatusFilter(ETavroAtlasStatusFilter::All));
    ASSERT_TRUE(Browser->OpenEntry("unit:U006", true));
    // The name is built from the unit code here, whereas the Warband page uses a name of its own,
    // "narration_unit_warband".
    EXPECT_EQ(Browser->GetNarrationKey(), "atlaspage_unit_U006");
}

} // namespace
} // namespace tavro::saga::test
