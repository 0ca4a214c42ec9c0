#include "AtlasShippedIndex.h"
#include "Support/InterfaceTestSupport.h"

#include "TavroSaga/Atlas/TavroAtlasWorkspace.h"
#include "TavroSaga/Interface/TavroUiTheme.h"
#include "TavroSaga/Shell/TavroGameShellParts.h"

#include "Platform/UI/Button.h"
#include "Platform/UI/DrawList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace tavro::saga::test {
namespace {

using saga::testing::PaintFixture;
using saga::testing::PointerAt;
using saga::testing::shapesOf;

// A playback that never speaks, so painting the workspace leaves the process's narration alone.
FTavroAtlasNarrationPort QuietNarration() {
    FTavroAtlasNarrationPort Port;
    Port.IsEnabled = [] { return true; };
    Port.IsAvailable = [](std::string_view) { return false; };
    return Port;
}

struct WorkspaceFixture {
    explicit WorkspaceFixture(bool bWithInspector = false) : Workspace(Make(bWithInspector)) {}
    std::shared_ptr<STavroAtlasWorkspace> Make(bool bWithInspector) {
        STavroAtlasWorkspace::FArguments Arguments;
        Arguments.AtlasIndex(&ShippedAtlasIndex())
            .Narration(QuietNarration())
            .OnClose([this] { ++Closes; })
            .KeyHints(MakeAtlasKeyHints());
        if (bWithInspector) {
            Arguments.OnOpenAdvancedSources([this] { ++Inspections; });
        }
        return STavroAtlasWorkspace::Create(std::move(Arguments));
    }
    int Closes = 0;
    int Inspections = 0;
    std::shared_ptr<STavroAtlasWorkspace> Workspace;
    PaintFixture Paint{Workspace, {1280, 800}};

    std::vector<platform::TextShape> Texts() { return shapesOf<platform::TextShape>(Paint.paint()); }
    const platform::TextShape* FindText(std::string_view Wanted) {
        static std::vector<platform::TextShape> Last;
        Last = Texts();
        const auto Found = std::find_if(Last.begin(), Last.end(), [&](const platform::TextShape& Shape) {
            return Shape.text.find(Wanted) == 0;
        });
        return Found != Last.end() ? &*Found : nullptr;
    }
    // The button under a painted text, as the pointer would find it.
    const platform::WidgetHost::PathEntry* ButtonUnder(const platform::TextShape& Shape) {
        static std::vector<platform::WidgetHost::PathEntry> Path;
        Path = Paint.host.hitTest({Shape.origin.x + 2, Shape.origin.y + 4});
        const auto Found = std::find_if(Path.rbegin(), Path.rend(), [](const auto& Entry) {
            return dynamic_cast<const platform::Button*>(Entry.widget.get()) != nullptr;
        });
        return Found != Path.rend() ? &*Found : nullptr;
    }
    bool IsEnabled(std::string_view Caption) {
        const platform::TextShape* Shape = FindText(Caption);
        const platform::TextShape Found = Shape != nullptr ? *Shape : platform::TextShape{};
        const auto* Entry = Shape != nullptr ? ButtonUnder(Found) : nullptr;
        return Entry != nullptr && Entry->enabled;
    }
    void Click(const platform::TextShape& Shape) {
        const platform::PointerEvent Event =
            PointerAt(Shape.origin.x + 2, Shape.origin.y + 4, platform::Key::MouseLeft);
        Paint.host.pointerPressed(Event);
        Paint.host.pointerReleased(Event);
    }
};

TEST(AtlasWorkspace, ANewWorkspaceShowsTheUnitsInBuildAndTheFirstOfThem) {
    WorkspaceFixture Fixture;
    const FTavroAtlasBrowser& Browser = Fixture.Workspace->GetBrowser();
    EXPECT_EQ(Browser.GetTopic(), ETavroAtlasTopic::Units);
    EXPECT_EQ(Browser.GetStatusFilter(), ETavroAtlasStatusFilter::InBuild);
    ASSERT_FALSE(Browser.GetResultRows().empty());
    EXPECT_EQ(Browser.GetSelectedKey(),
              Browser.GetCatalog()[static_cast<std::size_t>(Browser.GetResultRows()[0])].Key);
    for (const char* Text :
         {"THE TAVRO ATLAS", "Warfare, discovery, civilizations, and evidence", "CLOSE  [ESC]", "TOPICS",
          "Search\u2026 Ctrl/Cmd+F", "IN BUILD", "UNITS · 5 RESULTS", "Warband"}) {
        EXPECT_NE(Fixture.FindText(Text), nullptr) << Text;
    }
    // The current topic's caption in bronze, the others in parchment.
    ASSERT_NE(Fixture.FindText("UNITS"), nullptr);
    EXPECT_EQ(Fixture.FindText("UNITS")->colour, TavroUiTheme::Bronze);
    ASSERT_NE(Fixture.FindText("RESEARCH"), nullptr);
    EXPECT_EQ(Fixture.FindText("RESEARCH")->colour, TavroUiTheme::Parchment);
    // Typing hides the placeholder.
    Fixture.Workspace->GetBrowser().SetSearchText("war");
    EXPECT_EQ(Fixture.FindText("Search\u2026"), nullptr);
}

TEST(AtlasWorkspace, BackAndForwardAreEnabledOnlyWithHistoryBehindThem) {
    WorkspaceFixture Fixture;
    EXPECT_FALSE(Fixture.IsEnabled("BACK  [B]"));
    EXPECT_FALSE(Fixture.IsEnabled("FORWARD  [F]"));
    Fixture.Workspace->GetBrowser().SetTopic(ETavroAtlasTopic::Research);
    EXPECT_TRUE(Fixture.IsEnabled("BACK  [B]"));
    EXPECT_FALSE(Fixture.IsEnabled("FORWARD  [F]"));
    const platform::TextShape Back = *Fixture.FindText("BACK  [B]");
    Fixture.Click(Back);
    EXPECT_EQ(Fixture.Workspace->GetBrowser().GetTopic(), ETavroAtlasTopic::Units);
    EXPECT_FALSE(Fixture.IsEnabled("BACK  [B]"));
    EXPECT_TRUE(Fixture.IsEnabled("FORWARD  [F]"));
}

TEST(AtlasWorkspace, TheStatusFilterRowShowsOnlyUnderUnitsAndResearch) {
    WorkspaceFixture Fixture;
    for (std::uint8_t Topic = 0; Topic < 8; ++Topic) {
        Fixture.Workspace->GetBrowser().SetTopic(static_cast<ETavroAtlasTopic>(Topic));
        const bool bFiltered = Topic < 2;
        EXPECT_EQ(Fixture.FindText("ALL ") != nullptr, bFiltered) << "topic key " << Topic + 1;
        EXPECT_EQ(Fixture.FindText("OUTSIDE") != nullptr, bFiltered) << "topic key " << Topic + 1;
    }
}

TEST(AtlasWorkspace, TheCurrentViewIsMarkedInTheAccent) {
    WorkspaceFixture Fixture;
    const platform::TextShape* Gameplay = Fixture.FindText("\u25CF GAMEPLAY  [G]");
    ASSERT_NE(Gameplay, nullptr);
    EXPECT_EQ(Gameplay->colour, TavroUiTheme::Accent);
    for (const char* Other : {"HISTORY  [H]", "SOURCES  [S]"}) {
        const platform::TextShape* Shape = Fixture.FindText(Other);
        ASSERT_NE(Shape, nullptr) << Other;
        EXPECT_EQ(Shape->colour, TavroUiTheme::Ink) << Other;
    }
    ASSERT_TRUE(Fixture.Workspace->GetBrowser().SetPageView(ETavroAtlasPageView::HistoryView));
    EXPECT_NE(Fixture.FindText("\u25CF HISTORY  [H]"), nullptr);
    EXPECT_NE(Fixture.FindText("GAMEPLAY  [G]"), nullptr);
}

TEST(AtlasWorkspace, AdvancedSourcesShowsOnlyWhileBoundAndHandsOver) {
    WorkspaceFixture Alone;
    EXPECT_EQ(Alone.FindText("ADVANCED SOURCES"), nullptr);
    EXPECT_FALSE(Alone.Workspace->OpenAdvancedSources());
    WorkspaceFixture Bound(true);
    // Even with nothing selected.
    Bound.Workspace->GetBrowser().SetSearchText("zzqx-nothing");
    const platform::TextShape* Caption = Bound.FindText("ADVANCED SOURCES");
    ASSERT_NE(Caption, nullptr);
    const platform::TextShape Shape = *Caption;
    Bound.Click(Shape);
    EXPECT_EQ(Bound.Inspections, 1);
    const platform::TextShape Close = *Bound.FindText("CLOSE  [ESC]");
    Bound.Click(Close);
    EXPECT_EQ(Bound.Closes, 1);
}

TEST(AtlasWorkspace, PaintsTheThreeColumns) {
    WorkspaceFixture Fixture;
    EXPECT_NE(Fixture.FindText("THE TAVRO ATLAS"), nullptr);
    EXPECT_NE(Fixture.FindText("UNITS · 5 RESULTS"), nullptr);
    EXPECT_NE(Fixture.FindText("CURRENT PLAYABLE ARCHETYPE"), nullptr);
    EXPECT_NE(Fixture.FindText("ADD COMPARE  [C]"), nullptr);
    EXPECT_NE(Fixture.FindText("NO NARRATION FOR THIS PAGE"), nullptr);
}

TEST(AtlasWorkspace, ClickingAResultOpensIt) {
    WorkspaceFixture Fixture;
    const platform::TextShape* Archers = Fixture.FindText("Archers");
    ASSERT_NE(Archers, nullptr);
    const platform::TextShape Target = *Archers;
    Fixture.Click(Target);
    EXPECT_EQ(Fixture.Workspace->GetBrowser().GetSelectedKey(), "unit:U004");
    EXPECT_NE(Fixture.FindText("Attack range: 1–3"), nullptr);
}

TEST(AtlasWorkspace, ANoMatchSearchShowsTheHint) {
    WorkspaceFixture Fixture;
    Fixture.Workspace->GetBrowser().SetSearchText("zzqx-nothing");
    EXPECT_NE(Fixture.FindText("No entries match."), nullptr);
    EXPECT_NE(Fixture.FindText("Choose an entry."), nullptr);
}

TEST(AtlasWorkspace, OpensOnAUnitFromAnotherScreen) {
    WorkspaceFixture Fixture;
    EXPECT_TRUE(Fixture.Workspace->OpenAtlasForUnit(1003));
    EXPECT_EQ(Fixture.Workspace->GetBrowser().GetSelectedKey(), "support:S03");
    EXPECT_NE(Fixture.FindText("SUPPLY CARAVAN · NONCOMBAT SUPPORT"), nullptr);
    EXPECT_FALSE(Fixture.Workspace->OpenAtlasForUnit(999));
}

} // namespace
} // namespace tavro::saga::test
