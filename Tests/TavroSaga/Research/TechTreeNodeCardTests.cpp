/*
 * Checks the words, icon and colours of a tech tree card. The look functions are called directly
 * with a view that carries the research state, and the last test paints the real screen and
 * searches the text it draws. The palette comes from TavroUiTheme, which is shared by the whole
 * process, so a test that switches to dark mode has to return to light before it ends, or later
 * colour checks would read another palette.
 */
#include "TavroSaga/Interface/TavroUiTheme.h"
#include "TavroSaga/Research/TavroArtContent.h"
#include "TavroSaga/Research/TavroTechTreeCardLook.h"
#include "TavroSaga/Research/TavroTechTreeScreen.h"

#include "Research/ResearchViewFixture.h"
#include "Support/InterfaceTestSupport.h"

#include "Platform/Base/ProcessFlags.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tavro::saga::test {
namespace {

using platform::UiColour;

const UiColour kMasteredText{0.8469f, 0.8796f, 0.9734f, 1};
// The fill of a mastered card is fixed and not a palette entry: the theme test expects these same
// numbers in dark mode.
const UiColour kMasteredFill{0.0070f, 0.0252f, 0.1170f, 1};

FTavroArtIdSet Ids(std::initializer_list<const char*> List) {
    FTavroArtIdSet Set;
    for (const char* Id : List) {
        Set.insert(Id);
    }
    return Set;
}

TEST(TechTreeNodeCard, TheRootIsAMasteredCardWithTheHearthsWords) {
    // No snapshot has been applied here, so the Hearth has to count as mastered from the start.
    // Its subtitle replaces the usual category and cost.
    const FTavroResearchView View = MakeResearchView();
    const std::string Root(TheHearthArtId);
    EXPECT_EQ(GetNodeTitleText(Root), "The Hearth");
    EXPECT_EQ(GetNodeSubtitleText(View, Root), "free root");
    EXPECT_EQ(GetNodeIconKind(Root), 18);
    EXPECT_EQ(GetNodeFillColor(View, Root), kMasteredFill);
    EXPECT_EQ(GetNodeTextColor(View, Root), kMasteredText);
    EXPECT_EQ(GetNodeBorderColor(View, Root), TavroUiTheme::Bronze);
    EXPECT_EQ(GetNodeInnerBorderColor(View, Root), TavroUiTheme::InkMuted);
}

TEST(TechTreeNodeCard, SelectionAndCurrentArtPulseAndTheirPathIsBronze) {
    // Nothing but the root is mastered. The selected burial-rites and the current trapping pulse,
    // while herbal-lore merely lies on the path between them and takes bronze.
    FTavroResearchView View = MakeView("burial-rites", {{}, "trapping"});
    const FTavroArtIdSet Path = Ids({"trapping", "herbal-lore", "burial-rites"});
    struct Case {
        const char* Art;
        float Phase;
        UiColour Glow;
    };
    const UiColour Bronze = TavroUiTheme::Bronze;
    // The pulse has alpha 0.6 at phase 0 and 1.0 at phase 0.5. Weaving is off the path and gets no
    // glow.
    const Case Cases[] = {
        {"burial-rites", 0.0f, {0.4072f, 0.8550f, 0.9131f, 0.6f}},
        {"burial-rites", 0.5f, {0.4072f, 0.8550f, 0.9131f, 1.0f}},
        {"trapping", 0.0f, {0.4072f, 0.8550f, 0.9131f, 0.6f}},
        {"herbal-lore", 0.3f, {Bronze.r, Bronze.g, Bronze.b, 0.9f}},
        {"weaving", 0.3f, UiColour::transparent()},
    };
    for (const Case& Each : Cases) {
        const UiColour Glow = GetNodeGlowColor(View, Path, Each.Phase, Each.Art);
        EXPECT_NEAR(Glow.a, Each.Glow.a, 1e-5) << Each.Art;
        EXPECT_NEAR(Glow.g, Each.Glow.g, 1e-5) << Each.Art;
    }
    // The same art selected and under research glows once, with the one pulse.
    View = MakeView("trapping", {{}, "trapping"});
    EXPECT_NEAR(GetNodeGlowColor(View, Ids({"trapping"}), 0.5f, "trapping").a, 1.0f, 1e-5);
}

TEST(TechTreeNodeCard, SubtitlesShowCategoryCostAndPlanPlace) {
    // The last catalog row serves as the preview art, so this test depends on that row not being a
    // live one.
    const std::string Preview(ArtContentTable().back().Id);
    const FTavroArtContent& PreviewRow = *FindArtContent(Preview);
    // Plan places count from one, so trapping as the second entry reads queued 2. The default
    // rules have to leave the catalog cost unscaled for the expected text to match.
    const FViewOptions Planned{{}, "", 0, 5, tavro::kDefaultMatchRules, {"flintknapping", "trapping"}};
    const FTavroResearchView Standard = MakeView("trapping", Planned);
    const FTavroResearchView Quick = MakeView("trapping", {{}, "", 0, 5, RulesWith(0)});
    const FTavroResearchView Slow = MakeView("trapping", {{}, "", 0, 5, RulesWith(3)});
    const std::int32_t TrappingCost = FindArtContent("trapping")->ScienceCost;
    EXPECT_EQ(GetNodeSubtitleText(Standard, "trapping"),
              "Sustenance · " + std::to_string(TrappingCost) + " · queued 2");
    // The two views differ in pace alone, so the texts can differ only through the cost.
    EXPECT_NE(GetNodeSubtitleText(Quick, "trapping"), GetNodeSubtitleText(Slow, "trapping"))
        << "live arts show the paced cost";
    const std::string PreviewLine =
        std::string(ArtCategoryName(PreviewRow.Category)) + " · " + std::to_string(PreviewRow.ScienceCost);
    EXPECT_EQ(GetNodeSubtitleText(Quick, Preview), PreviewLine) << "previews are never paced";
    EXPECT_EQ(GetNodeSubtitleText(Slow, Preview), PreviewLine);
}

TEST(TechTreeNodeCard, APictureNeedsBothTexturesElseTheGlyphShows) {
    // The tints tell which brush was returned: white marks the light map and black the dark one.
    // One map alone is not enough, because the card's state decides which of the two is needed.
    FTavroArtIconBrushes Icons;
    Icons.Light.emplace("trapping", platform::Brush::solid(UiColour::white()));
    EXPECT_FALSE(ShowsNodeIconImage(Icons, "trapping"));
    Icons.Dark.emplace("trapping", platform::Brush::solid(UiColour{0, 0, 0, 1}));
    EXPECT_TRUE(ShowsNodeIconImage(Icons, "trapping"));
    const FTavroResearchView Fresh = MakeView("trapping");
    const FTavroResearchView Mastered = MakeView("trapping", {{"trapping"}});
    EXPECT_EQ(GetNodeIconBrush(Fresh, Icons, "trapping").tint, (UiColour{0, 0, 0, 1}))
        << "light card, dark icon";
    EXPECT_EQ(GetNodeIconBrush(Mastered, Icons, "trapping").tint, UiColour::white())
        << "dark card, light icon";
}

TEST(TechTreeNodeCard, ThemeSwitchRecoloursOnlyThePaletteColours) {
    // One view is read under both themes, so the palette colours have to be looked up at each call
    // and not kept in the view.
    const FTavroResearchView View = MakeView("trapping");
    platform::ProcessFlags::setUnattendedForTesting(true);
    TavroUiTheme::SetDarkMode(false, false);
    const UiColour LightAvailable = GetNodeFillColor(View, "trapping");
    const UiColour LightAvailableText = GetNodeTextColor(View, "trapping");
    TavroUiTheme::SetDarkMode(true, false);
    EXPECT_NE(GetNodeTextColor(View, "trapping"), LightAvailableText);
    EXPECT_EQ(GetNodeFillColor(View, TheHearthArtId), kMasteredFill);
    EXPECT_EQ(GetNodeBorderColor(View, "trapping"), (UiColour{0.0273f, 0.1022f, 0.3916f, 1}));
    const UiColour DarkAvailable = GetNodeFillColor(View, "trapping");
    // Going back to light shows that the switch can be undone and leaves the shared theme light
    // for the tests that follow.
    TavroUiTheme::SetDarkMode(false, false);
    EXPECT_EQ(GetNodeFillColor(View, "trapping"), LightAvailable);
    EXPECT_NE(DarkAvailable, LightAvailable);
}

TEST(TechTreeNodeCard, PaintedCardsShowTheirWordsInTheirStatesColours) {
    // The screen gets no snapshot, so Flintknapping shows as available and a later era as locked.
    auto Screen = platform::makeWidget<STavroTechTreeScreen>(
        STavroTechTreeScreen::FArguments().KeyHints({.Research = "Enter", .Close = "Esc"}));
    testing::PaintFixture Fixture(Screen, {1280, 720});
    // The tick comes before the paint because the viewport learns its size and fits the tree
    // there.
    Fixture.host.tick(0.1f);
    const std::vector<platform::TextShape> Texts = testing::shapesOf<platform::TextShape>(Fixture.paint());
    // Compares the full text of a shape. With no match it returns the end iterator, so ASSERT_NE
    // has to stop the test before a colour is read through it.
    auto Find = [&](const std::string& Words) {
        return std::find_if(Texts.begin(), Texts.end(),
                            [&](const platform::TextShape& T) { return T.text == Words; });
    };
    ASSERT_NE(Find("THE CHRONICLE OF DISCOVERY"), Texts.end());
    ASSERT_NE(Find("free root"), Texts.end());
    EXPECT_EQ(Find("free root")->colour, kMasteredText);
    ASSERT_NE(Find("The Hearth"), Texts.end());
    ASSERT_NE(Find("Flintknapping"), Texts.end());
    EXPECT_EQ(Find("Flintknapping")->colour, UiColour(TavroUiTheme::Ink)) << "an available art";
    ASSERT_NE(Find("▦ Locked · six arts open the next era"), Texts.end());
}

} // namespace
} // namespace tavro::saga::test
