/*
 * Checks the numbers and sentences around research cost: the price of an art at each pace, the
 * turns left, the gate between eras, and the title, header and progress line of the detail panel.
 * Costs are tested first by art number and then through the content table, because playable arts
 * and previews are priced differently. The text tests build a view with MakeView from a selected
 * id and an FViewOptions, whose fields are, in order, mastered arts, current art, progress,
 * science per turn, match rules and plan. What an option leaves out keeps its default.
 */
#include "ResearchViewFixture.h"

#include "TavroSaga/Interface/TavroUiTheme.h"
#include "TavroSaga/Research/TavroArtContent.h"
#include "TavroSaga/Research/TavroResearchDetailTexts.h"
#include "TavroSaga/Research/TavroResearchRules.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace tavro::saga::test {
namespace {

TEST(ResearchCost, EveryArtNumberAtEveryPace) {
    const struct {
        std::uint8_t First;
        std::uint8_t Last;
        // Standard is the base. Swift is half, Epic one and a half times and Marathon double, with
        // halves rounded up: 25 gives 12.5 and so 13, then 37.5 and so 38, then 50.
        std::array<std::uint32_t, 4> Costs; // Swift, Standard, Epic, Marathon
    } Tiers[] = {{2, 4, {10, 20, 30, 40}},     {5, 11, {13, 25, 38, 50}},    {12, 13, {18, 35, 53, 70}},
                 {14, 14, {20, 40, 60, 80}},   {22, 22, {20, 40, 60, 80}},   {15, 21, {25, 50, 75, 100}},
                 {23, 23, {25, 50, 75, 100}},  {24, 25, {35, 70, 105, 140}}, {26, 33, {48, 95, 143, 190}},
                 {34, 34, {38, 75, 113, 150}}, {37, 37, {38, 75, 113, 150}}, {35, 36, {68, 135, 203, 270}}};
    // Counts the arts visited. Numbers 2 to 37 make 36, so a tier left out or listed twice shows
    // up in the total.
    int Checked = 0;
    for (const auto& Tier : Tiers) {
        for (std::uint8_t Art = Tier.First; Art <= Tier.Last; ++Art) {
            for (std::uint8_t Pace = 1; Pace <= 4; ++Pace) {
                // Pace runs from 1 to 4 and the array from 0, hence the minus one.
                EXPECT_EQ(ArtResearchCost(Art, RulesWith(Pace)), Tier.Costs[Pace - 1])
                    << int{Art} << " at pace " << int{Pace};
            }
            // A pace outside 1 to 4 falls back to Standard, the second column.
            for (const std::uint8_t Other : {0, 9}) {
                EXPECT_EQ(ArtResearchCost(Art, RulesWith(Other)), Tier.Costs[1])
                    << "Standard for " << int{Other};
            }
            ++Checked;
        }
    }
    EXPECT_EQ(Checked, 36);
    // Numbers next to the priced range and at both ends of the byte cost nothing instead of
    // reading outside a table.
    for (const std::uint8_t Free : {0, 1, 38, 255}) {
        for (const std::uint8_t Pace : {1, 2, 4}) {
            EXPECT_EQ(ArtResearchCost(Free, RulesWith(Pace)), 0u) << int{Free};
        }
    }
}

TEST(ResearchCost, ScreensShowPacedLiveCostsAndStandardPreviewCosts) {
    const tavro::MatchRules Swift = RulesWith(1);
    EXPECT_EQ(ArtDisplayCost(*FindArtContent("terrace-farming"), Swift), 68) << "half of 135, rounded up";
    // Marathon doubles the Standard cost of 70.
    EXPECT_EQ(ArtDisplayCost(*FindArtContent("salt-roads"), RulesWith(4)), 140);
    EXPECT_EQ(ArtDisplayCost(*FindArtContent("drilled-phalanx"), Swift), 180) << "previews are not paced";
}

// 7 science at 3 per turn takes 3 turns, 6 takes 2. An income of 0 counts as 1, so 7 gives 7 turns
// and no division by zero, and a negative remainder gives 0. The largest value guards the
// rounding: adding the income to it in 32 bits would overflow.
TEST(ResearchCost, TurnsLeftRoundUp) {
    const struct {
        std::int32_t Remaining;
        std::int32_t PerTurn;
        std::int32_t Turns;
    } Cases[] = {
        {0, 4, 0}, {7, 3, 3}, {6, 3, 2}, {1, 3, 1}, {7, 0, 7}, {-5, 3, 0}, {2147483647, 1, 2147483647}};
    for (const auto& Case : Cases) {
        EXPECT_EQ(ResearchTurnsLeft(Case.Remaining, Case.PerTurn), Case.Turns)
            << Case.Remaining << "/" << Case.PerTurn;
    }
}

TEST(EraGate, OnlyMasteredArtsOfTheEraBeforeOpenAnEra) {
    std::vector<std::string> Five = SixEraOneArts();
    // One art short of the six the gate asks for; the cases add a sixth that must not count.
    Five.pop_back();
    const struct {
        const char* Name;
        FViewOptions Options;
        std::int32_t Era;
        bool bOpen;
    } Cases[] = {
        {"era one", {}, 1, true},
        {"five arts", {Five}, 2, false},
        {"six arts", {SixEraOneArts()}, 2, true},
        {"five and one under research", {Five, "potters-kiln"}, 2, false},
        {"five and the root named again",
         {[&] {
             // Built by a lambda called on the spot, since the list needs one more entry inside
             // the initialiser. Five arts plus the root make six ids, but the root is not counted.
             auto M = Five;
             M.push_back("the-hearth");
             return M;
         }()},
         2,
         false},
        {"six of era one open era two only", {SixEraOneArts()}, 3, false},
        {"six planned", {{}, "", 0, 5, tavro::kDefaultMatchRules, SixEraOneArts()}, 2, false},
    };
    for (const auto& Case : Cases) {
        EXPECT_EQ(IsEraOpen(MakeView("the-hearth", Case.Options), Case.Era), Case.bOpen) << Case.Name;
    }
}

TEST(EraGate, TheSentenceNamesWhatIsMissing) {
    // The fields are the path, the gated era and the number of arts missing. One missing art
    // switches the wording to the singular.
    EXPECT_EQ(
        FormatEraGateMessage({{}, 2, 6}),
        "Era 2 opens after six arts of Era 1 are mastered. Complete 6 more Era 1 arts first; active and "
        "pending projects do not count until completed.");
    EXPECT_EQ(FormatEraGateMessage({{}, 3, 1}),
              "Era 3 opens after six arts of Era 2 are mastered. Complete 1 more Era 2 art first; active and "
              "pending projects do not count until completed.");
    // Era 0 means that no gate applies, so the message is empty even though the path holds an art.
    EXPECT_EQ(FormatEraGateMessage({{"weaving"}, 0, 0}), "");
}

// The last part of the header depends on several conditions at once, and the cases fix which one
// wins. Bowyery without Flintknapping reads PREREQUISITES · CAN PLAN, but PLANNED once it is in
// the plan. Copper Working reads LOCKED while Era 2 is closed, and OUTSIDE THIS CAMPAIGN when the
// rules end at Era 1. An art without prerequisites, such as Grain Cultivation, has no "requires"
// part.
TEST(DetailTexts, TitleAndHeader) {
    std::vector<std::string> EraTwoReady = SixEraOneArts();
    const tavro::MatchRules EraOneOnly = RulesWith(2, 1, 22);
    const struct {
        const char* Selected;
        FViewOptions Options;
        const char* Title;
        const char* Header;
    } Cases[] = {
        {"the-hearth", {}, "The Hearth", "Free root · every civilization begins here · COMPLETE"},
        {"no-such-art", {}, "", ""},
        {"bowyery",
         {{"flintknapping"}},
         "Bowyery",
         "Era 1 · Hearth & Stone · Warfare · 25 science · requires Flintknapping · AVAILABLE"},
        {"bowyery",
         {{"flintknapping", "bowyery"}},
         "Bowyery",
         "Era 1 · Hearth & Stone · Warfare · 25 science · requires Flintknapping · COMPLETE"},
        {"bowyery",
         {},
         "Bowyery",
         "Era 1 · Hearth & Stone · Warfare · 25 science · requires Flintknapping · PREREQUISITES · CAN PLAN"},
        {"bowyery",
         {{}, "", 0, 5, tavro::kDefaultMatchRules, {"flintknapping", "bowyery"}},
         "Bowyery",
         "Era 1 · Hearth & Stone · Warfare · 25 science · requires Flintknapping · PLANNED"},
        {"copper-working",
         {},
         "Copper Working",
         "Era 2 · Age of Bronze · Craft · 40 science · requires Flintknapping · LOCKED"},
        {"copper-working",
         {EraTwoReady},
         "Copper Working",
         "Era 2 · Age of Bronze · Craft · 40 science · requires Flintknapping · AVAILABLE"},
        {"grain-cultivation",
         {{}, "", 0, 5, RulesWith(4)},
         "Grain Cultivation",
         "Era 1 · Hearth & Stone · Sustenance · 50 science · AVAILABLE"},
        {"drilled-phalanx",
         {},
         "Drilled Phalanx",
         "Era 4 · Classical Age · Warfare · 180 science · requires Bronze Casting · PLANNED — not yet "
         "playable"},
        {"copper-working",
         {{}, "", 0, 5, EraOneOnly},
         "Copper Working",
         "Era 2 · Age of Bronze · Craft · 40 science · requires Flintknapping · OUTSIDE THIS CAMPAIGN · "
         "preview "
         "only"},
        {"perpetual-accord",
         {},
         "Perpetual Accord",
         "Era 13 · The Horizon · Governance & Letters · 84000 science · requires Machine Minds, every D3 "
         "lever "
         "exercised · PLANNED — not yet playable"},
    };
    for (const auto& Case : Cases) {
        const FTavroResearchView View = MakeView(Case.Selected, Case.Options);
        EXPECT_EQ(GetDetailTitleText(View), Case.Title) << Case.Selected;
        EXPECT_EQ(GetDetailHeaderText(View), Case.Header) << Case.Selected;
    }
}

TEST(DetailTexts, TheTitleColourFollowsTheTheme) {
    const platform::UiColour Light = GetDetailTitleColor();
    EXPECT_EQ(Light, TavroUiTheme::Ink);
    TavroUiTheme::SetDarkMode(true, false);
    const platform::UiColour Dark = GetDetailTitleColor();
    // The theme is global, so light mode is restored before the checks and later tests do not
    // inherit the dark one.
    TavroUiTheme::SetDarkMode(false, false);
    EXPECT_NEAR(Dark.r, 0.9216f, 1e-3);
    EXPECT_NEAR(Dark.g, 0.8469f, 1e-3);
    EXPECT_NE(Dark, Light);
}

// The line follows the current art, not the selected one, which stays the root throughout. At 18
// of 25 with 3 per turn, 7 remain and take 3 turns; at 19, 6 remain and take 2. Progress beyond
// the cost is shown as it is, 30/25, with 0 turns left.
TEST(DetailTexts, ProgressLine) {
    const struct {
        const char* Current;
        std::int32_t Progress;
        std::int32_t PerTurn;
        const char* Line;
    } Cases[] = {
        {"grain-cultivation", 30, 4, "Grain Cultivation · 30/25 science · 0 turns left"},
        {"bowyery", 18, 3, "Bowyery · 18/25 science · 3 turns left"},
        {"bowyery", 19, 3, "Bowyery · 19/25 science · 2 turns left"},
        {"bowyery", 24, 3, "Bowyery · 24/25 science · 1 turn left"},
        {"bowyery", 18, 0, "Bowyery · 18/25 science · 7 turns left"},
        {"", 10, 3, ""},
        {"no-such-art", 10, 3, ""},
    };
    for (const auto& Case : Cases) {
        const FTavroResearchView View =
            MakeView("the-hearth", {{}, Case.Current, Case.Progress, Case.PerTurn});
        EXPECT_EQ(GetResearchProgressText(View), Case.Line) << Case.Current << " " << Case.Progress;
    }
}

} // namespace
} // namespace tavro::saga::test
