/*
 * Drives the strip of screen tabs from plain values that the test owns. The strip reads
 * visibility, gold and progress through callbacks, so a changed value shows at the next paint
 * without any call on the strip. Clicks go through the host at window positions and raise a
 * counter for each tab, and the progress bar is checked through the boxes in the draw list.
 */
#include "Support/InterfaceTestSupport.h"

#include "TavroSaga/Interface/TavroUiTheme.h"
#include "TavroSaga/Realm/TavroScreenTabs.h"

#include "Platform/UI/Brush.h"
#include "Platform/UI/DrawList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace tavro::saga {
namespace {

using platform::Visibility;

// The strip alone over plain values: which tabs show, what the treasury tab prints, what a click asks.
struct FTabsOverValues {
    FTabsOverValues() {
        // Makes one tab around pointers to its visibility and its counter, so that three tabs can
        // share the code and still be told apart. The pointers lead to members of this struct,
        // which therefore must not be copied or moved once the strip exists.
        const auto Tab = [this](Visibility* Shown, int* Opened, std::string Summary) {
            return FTavroScreenTab{[Shown] { return *Shown; }, [] { return std::uint8_t{14}; },
                                   [] { return TavroUiTheme::Bronze; }, [Summary] { return Summary; },
                                   [Opened] { ++*Opened; }};
        };
        Tabs = platform::makeWidget<STavroScreenTabs>(
            STavroScreenTabs::FArguments()
                .Research(Tab(&ResearchShown, &ResearchOpened, "Era 1"))
                .Diplomacy(Tab(&DiplomacyShown, &DiplomacyOpened, "At peace"))
                .Treasury(Tab(&TreasuryShown, &TreasuryOpened, "Counting"))
                .ResearchProgress([this] { return Progress; })
                .GoldText([this] { return Gold; })
                .ButtonStyle(&Style)
                .ToolTipBrush(&Brush));
    }
    std::vector<std::string> Texts(testing::PaintFixture& Paint) const {
        std::vector<std::string> Out;
        // Each call paints afresh, so the texts belong to the values as they are now.
        for (const auto& Shape : testing::shapesOf<platform::TextShape>(Paint.paint())) {
            Out.push_back(Shape.text);
        }
        return Out;
    }
    void Click(testing::PaintFixture& Paint, float X, float Y) const {
        const platform::PointerEvent At = testing::PointerAt(X, Y, platform::Key::MouseLeft);
        Paint.host.pointerPressed(At);
        Paint.host.pointerReleased(At);
    }

    platform::ButtonStyle Style;
    platform::Brush Brush;
    Visibility ResearchShown = Visibility::Visible;
    // Starts collapsed, so the strip begins with two tabs and has room to grow when the third is
    // shown.
    Visibility DiplomacyShown = Visibility::Collapsed;
    Visibility TreasuryShown = Visibility::Visible;
    int ResearchOpened = 0;
    int DiplomacyOpened = 0;
    int TreasuryOpened = 0;
    float Progress = 0.5f;
    std::string Gold = "1,234";
    // Declared last and so destroyed first, before the style, the brush and the values its
    // callbacks read.
    std::shared_ptr<STavroScreenTabs> Tabs;
};

TEST(ScreenTabsWidget, TheTreasuryTabPrintsItsGoldAndEachClickAsksForItsOwnScreen) {
    FTabsOverValues Values;
    testing::PaintFixture Paint(Values.Tabs, {640, 200});
    // The gold is the only text painted; the summaries "Era 1" and "Counting" do not appear on the
    // strip itself.
    EXPECT_EQ(Values.Texts(Paint), std::vector<std::string>{"1,234"});
    Values.Gold = "12,345";
    EXPECT_EQ(Values.Texts(Paint), std::vector<std::string>{"12,345"}) << "read at every paint";

    // Research first at the left edge, the treasury after it while diplomacy is collapsed.
    Values.Click(Paint, 20, 20);
    EXPECT_EQ(Values.ResearchOpened, 1);
    // The strip's own width is used to find its last tab: 10 units in from the right edge is the
    // treasury. The width is also kept for the comparison at the end.
    const platform::UiVec2 Strip = Values.Tabs->desiredSize({Paint.font});
    Values.Click(Paint, Strip.x - 10, 20);
    EXPECT_EQ(Values.TreasuryOpened, 1);
    EXPECT_EQ(Values.DiplomacyOpened, 0);

    // Diplomacy shown: it stands between them and takes room of its own.
    Values.DiplomacyShown = Visibility::Visible;
    Paint.paint();
    EXPECT_GT(Values.Tabs->desiredSize({Paint.font}).x, Strip.x);
}

TEST(ScreenTabsWidget, TheProgressBarFillsWithTheArt) {
    FTabsOverValues Values;
    testing::PaintFixture Paint(Values.Tabs, {640, 200});
    // The bar's boxes, 3 high: the whole track, then what is filled of it.
    const auto Bars = [&] {
        std::vector<float> Widths;
        for (const auto& Box : testing::shapesOf<platform::BoxShape>(Paint.paint())) {
            // The bar is recognised by its height alone, so another box exactly 3 high would be
            // counted with it.
            if (Box.rect.height == 3) {
                Widths.push_back(Box.rect.width);
            }
        }
        return Widths;
    };
    for (const float Progress : {0.5f, 0.25f}) {
        Values.Progress = Progress;
        // Comparing floats for equality works here because 0.5 and 0.25 are powers of two, so the
        // product is exact. The order is that of painting: the track first, the fill over it.
        const std::vector<float> Expected{STavroScreenTabs::kProgressBarWidth,
                                          STavroScreenTabs::kProgressBarWidth * Progress};
        EXPECT_EQ(Bars(), Expected) << Progress;
    }
}

} // namespace
} // namespace tavro::saga
