#include "AtlasShippedIndex.h"
#include "Support/InterfaceTestSupport.h"

#include "TavroSaga/Atlas/TavroAtlasWorkspace.h"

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
    int Closes = 0;
    std::shared_ptr<STavroAtlasWorkspace> Workspace =
        STavroAtlasWorkspace::Create(STavroAtlasWorkspace::FArguments()
                                         .AtlasIndex(&ShippedAtlasIndex())
                                         .Narration(QuietNarration())
                                         .OnClose([this] { ++Closes; }));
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
    bool Press(platform::Key Key, platform::Modifiers Modifiers = {}) {
        platform::KeyEvent Event;
        Event.key = Key;
        Event.modifiers = Modifiers;
        return Paint.host.keyPressed(Event);
    }
    void Click(const platform::TextShape& Shape) {
        const platform::PointerEvent Event =
            PointerAt(Shape.origin.x + 2, Shape.origin.y + 4, platform::Key::MouseLeft);
        Paint.host.pointerPressed(Event);
        Paint.host.pointerReleased(Event);
    }
};

TEST(AtlasWorkspace, PaintsTheThreeColumns) {
    WorkspaceFixture Fixture;
    EXPECT_NE(Fixture.FindText("THE TAVRO ATLAS"), nullptr);
    EXPECT_NE(Fixture.FindText("UNITS · 5 RESULTS"), nullptr);
    EXPECT_NE(Fixture.FindText("CURRENT PLAYABLE ARCHETYPE"), nullptr);
    EXPECT_NE(Fixture.FindText("ADD COMPARE  [C]"), nullptr);
    EXPECT_NE(Fixture.FindText("NO NARRATION FOR THIS PAGE"), nullptr);
}

TEST(AtlasWorkspace, KeysSwitchTopicsViewsAndClose) {
    WorkspaceFixture Fixture;
    Fixture.Paint.paint();
    Fixture.Paint.host.setFocus(Fixture.Workspace);
    EXPECT_TRUE(Fixture.Press(platform::Key::Digit3));
    EXPECT_NE(Fixture.FindText("CIVILIZATIONS · 2 RESULTS"), nullptr);
    EXPECT_TRUE(Fixture.Press(platform::Key::Digit1));
    // The civilization page's HISTORY view carries over to the unit.
    EXPECT_EQ(Fixture.Workspace->GetBrowser().GetPageView(), ETavroAtlasPageView::HistoryView);
    EXPECT_FALSE(Fixture.Press(platform::Key::C));
    EXPECT_TRUE(Fixture.Press(platform::Key::G));
    EXPECT_TRUE(Fixture.Press(platform::Key::C));
    EXPECT_NE(Fixture.FindText("REMOVE COMPARE  [C]"), nullptr);
    EXPECT_EQ(Fixture.Workspace->GetBrowser().ComposeComparisonText(),
              "Warband — CURRENT · Move 4 · Range 1 · Strength 10");
    EXPECT_TRUE(Fixture.Press(platform::Key::B));
    EXPECT_EQ(Fixture.Workspace->GetBrowser().GetPageView(), ETavroAtlasPageView::HistoryView);
    EXPECT_TRUE(Fixture.Press(platform::Key::Escape));
    EXPECT_EQ(Fixture.Closes, 1);
}

TEST(AtlasWorkspace, CtrlFFocusesTheSearchAndEscapeHandsKeysBack) {
    WorkspaceFixture Fixture;
    Fixture.Workspace->GetBrowser().SetStatusFilter(ETavroAtlasStatusFilter::All);
    Fixture.Paint.paint();
    Fixture.Paint.host.setFocus(Fixture.Workspace);
    EXPECT_TRUE(Fixture.Press(platform::Key::F, platform::Modifiers::ctrl()));
    EXPECT_TRUE(Fixture.Workspace->IsSearchBoxFocused());
    for (const char32_t Letter : std::u32string(U"galley")) {
        Fixture.Paint.host.characterTyped({Letter, {}});
    }
    EXPECT_EQ(Fixture.Workspace->GetBrowser().GetSearchText(), "galley");
    EXPECT_EQ(Fixture.Workspace->GetBrowser().GetSelectedKey(), "unit:U009");
    // Escape leaves the box with the search kept; the next closes the Atlas.
    EXPECT_TRUE(Fixture.Press(platform::Key::Escape));
    EXPECT_FALSE(Fixture.Workspace->IsSearchBoxFocused());
    EXPECT_EQ(Fixture.Closes, 0);
    EXPECT_TRUE(Fixture.Press(platform::Key::Escape));
    EXPECT_EQ(Fixture.Closes, 1);
    EXPECT_EQ(Fixture.Workspace->GetBrowser().GetSearchText(), "galley");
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
