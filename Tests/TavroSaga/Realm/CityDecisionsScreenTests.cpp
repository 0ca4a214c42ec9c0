/*
 * Runs the city decisions screen against plain fixture fields in place of a campaign. The
 * callbacks given in Make read those fields whenever the screen calls them, so a test can change a
 * field after building the screen and see it in the next paint. What the player asks for is only
 * appended to Asked and never changes the fields, so a test makes such changes itself.
 * FCityScreenStage reads the painted text and clicks on it, while the key test goes straight to
 * HandleKey.
 */
#include "CityScreenFixture.h"

#include "TavroSaga/Interface/TavroUiTheme.h"
#include "TavroSaga/Realm/TavroCityDecisionTexts.h"
#include "TavroSaga/Realm/TavroCityDecisionsScreen.h"

#include "Platform/UI/ScrollBox.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace tavro::saga {
namespace {

using testing::FCityScreenStage;

// The cost of 25 lets a priority that is not active show a price. Only the gains of priorities 1
// to 3 are filled in, because the fixture offers no others.
tavro::FocusOption Option(std::uint8_t Focus, bool bCurrent) {
    tavro::FocusOption Each;
    Each.focus = Focus;
    Each.current = bCurrent ? 1 : 0;
    Each.switchCost = 25;
    Each.foodPerTurn = 3;
    Each.expansionPeople = 200;
    Each.expansionTurns = 6;
    Each.explorerMovement = 1;
    return Each;
}

// The decisions screen over a plain city, options and offered projects, counting what the player asks.
class CityDecisionsScreen : public ::testing::Test {
protected:
    // The callbacks capture the fixture by pointer, so the screen must not outlive the test that
    // made it.
    std::shared_ptr<STavroCityDecisionsScreen> Make() {
        return platform::makeWidget<STavroCityDecisionsScreen>(
            STavroCityDecisionsScreen::Arguments()
                .City([this] { return Inspected; })
                .Priority([this](std::uint8_t Focus) -> const tavro::FocusOption* {
                    // The result points into Options, so adding or removing options while the
                    // screen still holds it would leave it dangling. Null means the priority is
                    // not offered, and its row is then not drawn.
                    const auto Found =
                        std::find_if(Options.begin(), Options.end(),
                                     [Focus](const auto& Each) { return Each.focus == Focus; });
                    return Found != Options.end() ? &*Found : nullptr;
                })
                .Offered([this](std::uint8_t Project) { return OfferedProjects.count(Project) != 0; })
                .ProjectPreview([](std::uint8_t Project) { return "Preview of " + std::to_string(Project); })
                .Prompts([this] { return Prompts; })
                .OnSetFocus([this](std::uint8_t Focus) { Asked.push_back("focus " + std::to_string(Focus)); })
                .OnQueueProject(
                    [this](std::uint8_t Project) { Asked.push_back("queue " + std::to_string(Project)); })
                .OnTogglePrompts([this] { Asked.push_back("prompts"); })
                .OnReturn([this] { Asked.push_back("return"); }));
    }
    // Hands the key to the screen without a host or keyboard focus, and returns whether the screen
    // took it.
    bool Press(STavroCityDecisionsScreen& Screen, platform::Key Pressed) {
        platform::KeyInput Key;
        Key.key = Pressed;
        return Screen.HandleKey(Key);
    }

    // Inspected holds the address of this entry, so a change to City reaches the screen without
    // touching Inspected.
    FTavroCityEntry City = testing::PlainCity();
    FTavroInspectedCity Inspected{8, true, "Argos", &City};
    // The original rules' three priorities, the second one active.
    std::vector<tavro::FocusOption> Options{Option(1, false), Option(2, true), Option(3, false)};
    std::set<std::uint8_t> OfferedProjects{1, 2, 3, 4};
    FTavroCityPrompts Prompts{true, false};
    std::vector<std::string> Asked;
};

TEST_F(CityDecisionsScreen, TheOfferedPrioritiesShowWithTheActiveOneInBronze) {
    FCityScreenStage Stage(Make());
    EXPECT_TRUE(Stage.Shows("Argos  /  City orders"));
    int Offered = 0;
    int Active = 0;
    for (const FTavroPriorityRow& Row : kCityPriorityRows) {
        const std::optional<platform::TextShape> Caption = Stage.Find(PriorityCaption(Row));
        if (!Caption) {
            continue;
        }
        ++Offered;
        // Priority 2 is the one built as current in Options, so its row alone may be bronze.
        const bool bActive = Row.Focus == 2;
        Active += Caption->colour == TavroUiTheme::Bronze ? 1 : 0;
        EXPECT_EQ(Caption->colour, bActive ? TavroUiTheme::Bronze : TavroUiTheme::Cream)
            << PriorityCaption(Row);
        // Options stands in focus order from 1, so focus 3 is at index 2. Rows without an option
        // were skipped above, which keeps the index inside the three entries.
        const std::string Effect = FormatPriorityEffect(Options[Row.Focus - 1]);
        // The separator comes before the cost, and the active priority shows none: "200 people / 6
        // turns" against "+3 food / turn · 25 gold".
        EXPECT_EQ(Effect.find(" · ") == std::string::npos, bActive) << Effect;
        EXPECT_TRUE(Stage.Reads(Effect)) << Effect;
        const std::string ToolTip = Stage.ToolTipOf(PriorityCaption(Row));
        EXPECT_EQ(ToolTip, FormatPriorityToolTip(Options[Row.Focus - 1]));
        EXPECT_TRUE(ToolTip.ends_with("\nThe production queue stays unchanged.")) << ToolTip;
    }
    EXPECT_EQ(Offered, 3);
    EXPECT_EQ(Active, 1);
    // The status is built from the city's own focus field, which is separate from the option
    // marked as current.
    EXPECT_TRUE(Stage.Reads(FormatPriorityStatus(City.focus, nullptr))) << "no Craft option";
    EXPECT_NE(Make()->GetFocusWidget(), nullptr) << "the first priority takes the keyboard";
}

TEST_F(CityDecisionsScreen, ARefusedPriorityKeepsItsPlaceButTakesNoClick) {
    const std::string Why = "The city cannot change its priority this turn.";
    // A reference into Options, so the refusal is in place before the screen is first painted.
    tavro::FocusOption& Refused = Options[2];
    Refused.verdict.rejected = 1;
    std::memcpy(Refused.verdict.message.data(), Why.data(), Why.size());
    Refused.verdict.length = static_cast<std::uint16_t>(Why.size());
    FCityScreenStage Stage(Make());
    ASSERT_TRUE(Stage.Click("Sustenance  [1]"));
    // Click returns true once the text was found and the pointer events were sent, even if the
    // button ignored them. That the refusal held is shown by Asked, which has "focus 1" and no
    // "focus 3".
    ASSERT_TRUE(Stage.Click("Wayfaring  [3]")) << "a refused priority keeps its place";
    EXPECT_EQ(Asked, (std::vector<std::string>{"focus 1"}));
    // The line breaks on both sides make sure the reason fills a line of its own in the tooltip.
    EXPECT_NE(Stage.ToolTipOf("Wayfaring  [3]").find("\n" + Why + "\n"), std::string::npos);
}

TEST_F(CityDecisionsScreen, TheSummaryAndFoodOfTheCityOrWhyTheyAreMissing) {
    FCityScreenStage Stage(Make());
    EXPECT_TRUE(Stage.Reads(FormatCitySummary(City)));
    const std::string Food = FormatCityFoodLine(City);
    EXPECT_TRUE(Stage.Reads(Food));
    // ToolTipOf compares only the first line of a widget's text, so the food text is cut at its
    // first line break before the lookup.
    EXPECT_EQ(Stage.ToolTipOf(Food.substr(0, Food.find('\n'))), FormatCityFoodToolTip(City));
    EXPECT_TRUE(Stage.Shows("QUIET CITY PROMPTS"));

    // The settlement stays selected but its entry is gone, which must read differently from no
    // selection at all. The stage is kept, so this also shows that the screen asks its callbacks
    // again.
    Inspected.Seen = nullptr;
    Prompts.bOffered = false;
    EXPECT_TRUE(Stage.Shows("The settlement is out of view."));
    EXPECT_TRUE(Stage.Shows("No city priority selected."));
    EXPECT_FALSE(Stage.Reads(Food));
    // Without an entry the food text is empty, so its first line, the caption to look up, is the
    // empty string.
    EXPECT_EQ(Stage.ToolTipOf(""), "Food ledger unavailable.") << "the empty food line keeps its tooltip";
    EXPECT_FALSE(Stage.Shows("QUIET CITY PROMPTS"));

    Inspected = {};
    EXPECT_TRUE(Stage.Shows("No settlement is selected."));
    EXPECT_TRUE(Stage.Shows("City  /  City orders")) << "no campaign names no city";
}

TEST_F(CityDecisionsScreen, ThePromptsButtonSaysWhatAClickDoes) {
    FCityScreenStage Stage(Make());
    ASSERT_TRUE(Stage.Click("QUIET CITY PROMPTS"));
    // The click only recorded a request, so the test turns the quiet state on itself. Both labels
    // lead to the same callback, which is why Asked has "prompts" twice.
    Prompts.bQuiet = true;
    EXPECT_FALSE(Stage.Shows("QUIET CITY PROMPTS"));
    ASSERT_TRUE(Stage.Click("RESUME CITY PROMPTS"));
    ASSERT_TRUE(Stage.Click("RETURN TO MAP  ·  Esc"));
    EXPECT_EQ(Asked, (std::vector<std::string>{"prompts", "prompts", "return"}));
}

TEST_F(CityDecisionsScreen, VisibleChoicesStandFourApartWithoutGaps) {
    // The ids leave holes, such as 2 and 3 between 1 and 4, so a hidden row that still took up
    // space would widen the distance between two visible ones.
    OfferedProjects = {1, 4, 7, 8, 15};
    auto Screen = Make();
    platform::FixedMetricsFont Font;
    const platform::LayoutContext Context{Font, 1};
    std::vector<platform::ArrangedChild> Scrolled;
    // The height of 2000 leaves ample room for the rows. The scroll box arranges a single child,
    // the list, and the list's arranged children are the choices themselves.
    Screen->GetChoicesScrollBox()->arrangeChildren(Context, {{0, 0}, {600, 2000}, 1}, Scrolled);
    ASSERT_EQ(Scrolled.size(), 1u);
    std::vector<platform::ArrangedChild> Choices;
    Scrolled.front().widget->arrangeChildren(Context, Scrolled.front().geometry, Choices);
    ASSERT_EQ(Choices.size(), OfferedProjects.size());
    for (std::size_t Row = 1; Row < Choices.size(); ++Row) {
        const platform::WidgetGeometry& Above = Choices[Row - 1].geometry;
        // The gap is the top of a row less the bottom of the row above. If a hidden row left its
        // own spacing of 4 behind, the gap would be 8.
        EXPECT_FLOAT_EQ(Choices[Row].geometry.origin.y - (Above.origin.y + Above.size.y), 4) << Row;
    }
    FCityScreenStage Stage(Screen);
    EXPECT_EQ(Stage.ToolTipOf("Warband  [W]"), "Preview of 1");
    ASSERT_TRUE(Stage.Click("Warband  [W]"));
    EXPECT_EQ(Asked, (std::vector<std::string>{"queue 1"}));
}

TEST_F(CityDecisionsScreen, DigitsChooseOfferedPrioritiesAndLettersQueueOfferedProjects) {
    auto Screen = Make();
    struct Case {
        platform::Key Pressed;
        bool bTaken;
    };
    // Digit4 is not taken because Options has no priority 4, and Digit9 is past the last priority.
    // The letters depend on OfferedProjects in the same way: W and O reach projects 1 and 3, which
    // are offered.
    for (const Case& Each :
         {Case{platform::Key::Digit1, true}, Case{platform::Key::Digit3, true},
          Case{platform::Key::Digit4, false}, Case{platform::Key::W, true}, Case{platform::Key::O, true},
          Case{platform::Key::V, false}, Case{platform::Key::Digit9, false}}) {
        EXPECT_EQ(Press(*Screen, Each.Pressed), Each.bTaken) << platform::keyName(Each.Pressed);
    }
    // Seven keys give four requests in the order pressed, so a key that was not taken has no side
    // effect either.
    EXPECT_EQ(Asked, (std::vector<std::string>{"focus 1", "focus 3", "queue 1", "queue 3"}));
}

} // namespace
} // namespace tavro::saga
