#include "OrdersAndCitiesFixture.h"

#include "TavroSaga/Interface/TavroUiTheme.h"
#include "TavroSaga/Session/TavroSupplyTexts.h"
#include "TavroSaga/Shell/TavroCityDecisionTexts.h"
#include "TavroSaga/Shell/TavroCityLedgerTexts.h"

#include "Platform/UI/ScrollBox.h"

#include <algorithm>

namespace tavro::saga::testing {
namespace {

using platform::Visibility;
using Mode = STavroGameShell::ETavroCityMode;

bool EndsWith(const std::string& Text, const std::string& End) {
    return Text.size() >= End.size() && Text.compare(Text.size() - End.size(), End.size(), End) == 0;
}

class CityScreensTest : public OrdersAndCitiesTest {
protected:
    presentation_v9::PresentationSettlement& CapitalIn(FTavroCampaignState& State) {
        return *std::find_if(State.Presentation.settlements.begin(), State.Presentation.settlements.end(),
                             [](const auto& Each) { return Each.id == test::kCapital; });
    }
    void SetCapitalProject(std::uint8_t Project) {
        test::EditRecord(Holder(), [&](FTavroCampaignState& State) { CapitalIn(State).project = Project; });
    }
    const presentation_v9::PresentationSettlement& Capital() {
        return *std::find_if(Holder().GetPresentation().settlements.begin(),
                             Holder().GetPresentation().settlements.end(),
                             [](const auto& Each) { return Each.id == test::kCapital; });
    }
};

TEST_F(CityScreensTest, TheDashboardShowsItsCityUntilAScreenOrTheMenuTakesOver) {
    EXPECT_EQ(Shell->GetCityDashboardVisibility(), Visibility::Collapsed);
    EXPECT_EQ(Shell->GetCityDashboardTitle(), "CITY DASHBOARD");
    Shell->SelectCity(test::kCapital);
    EXPECT_EQ(Shell->GetCityDashboardVisibility(), Visibility::Visible);
    EXPECT_EQ(Shell->GetCityDashboardTitle(), Holder().GetCityName(test::kCapital) + "  ·  (4, -9)");
    Controller.bAtlasOpen = true;
    EXPECT_EQ(Shell->GetCityDashboardVisibility(), Visibility::Collapsed);
    Controller.bAtlasOpen = false;
    Shell->SetMenuVisible(true);
    EXPECT_EQ(Shell->GetCityDashboardVisibility(), Visibility::Collapsed);
    Shell->SetMenuVisible(false);
    EXPECT_EQ(Shell->GetCityDashboardVisibility(), Visibility::Visible) << "the same city again";

    Shell->InspectSelectedCity();
    EXPECT_EQ(Shell->GetInspectedCity(), test::kCapital);
    EXPECT_EQ(Shell->GetSelectedCity(), 0u);
    EXPECT_EQ(Shell->GetCityDashboardVisibility(), Visibility::Collapsed);
    EXPECT_EQ(Shell->GetCityDecisionsVisibility(), Visibility::Visible);
    Shell->ClearInspectedCity();
    EXPECT_EQ(Shell->GetCityDecisionsVisibility(), Visibility::Collapsed);
    Shell->SelectCity(test::kCapital);
    Shell->CloseCityPanel();
    EXPECT_EQ(Shell->GetSelectedCity(), 0u);
    EXPECT_EQ(Shell->GetCityProductionText(), "Production ledger unavailable.");
    EXPECT_EQ(Shell->GetCityHistoryText(), "No city is selected.");
    EXPECT_EQ(Shell->GetProcureButtonToolTip(), "No city project is selected.");
}

TEST_F(CityScreensTest, TheLedgersReadTheOccupationAndTheResearchTraditions) {
    Shell->SelectCity(test::kCapital);
    EXPECT_EQ(Shell->GetCityProductionText(), FormatProductionLedger(Capital(), ""));
    EXPECT_TRUE(EndsWith(Shell->GetCityHappinessText(), "Research traditions +0"));
    ASSERT_EQ(Holder().FindSettlementArtEffects(test::kCapital).Found, 1)
        << "the core reports every own city";
    EXPECT_EQ(Holder().FindSettlementArtEffects(9999).Found, 0);

    test::EditRecord(Holder(), [](FTavroCampaignState& State) {
        for (tavro::SettlementArtEffects& Effects : State.SettlementArtEffects) {
            Effects.happinessBonus = 10;
        }
        tavro::SettlementOccupation Occupied;
        Occupied.settlement = test::kCapital;
        Occupied.occupied = 1;
        Occupied.recoveryLeft = 3;
        Occupied.productionPercent = 50;
        State.SettlementOccupations = {Occupied};
    });
    EXPECT_TRUE(EndsWith(Shell->GetCityHappinessText(), "Research traditions +10"));
    const std::string Occupation = FormatOccupationStatus(Holder().FindSettlementOccupation(test::kCapital));
    ASSERT_FALSE(Occupation.empty());
    EXPECT_EQ(Shell->GetCityProductionText(), Occupation + "\n\n" + FormatProductionLedger(Capital(), ""));
    EXPECT_EQ(Shell->GetCityPopulationText(), FormatPopulationLedger(Capital()));
}

TEST_F(CityScreensTest, TheQueuePanelNumbersAfterTheRunningProjectAndCarriesItsNote) {
    SetCapitalProject(1);
    for (const std::uint8_t Project : {4, 2, 3}) {
        ASSERT_TRUE(Controller.EditProductionQueue(test::kCapital, Project));
    }
    Shell->SelectCity(test::kCapital);
    EXPECT_EQ(Shell->GetProductionQueueHeaderText(Mode::Selected), "PRODUCTION QUEUE  4 · 3 / 10 planned");
    EXPECT_EQ(Shell->GetProductionQueueLineText(Mode::Selected, 0), "2. Building a farm");
    EXPECT_EQ(Shell->GetProductionQueueLineText(Mode::Selected, 2), "4. Raising the great monument");
    EXPECT_EQ(Shell->GetProductionQueueLineVisibility(Mode::Selected, 2), Visibility::Visible);
    EXPECT_EQ(Shell->GetProductionQueueLineVisibility(Mode::Selected, 3), Visibility::Collapsed);
    EXPECT_EQ(Shell->GetProductionQueueLineText(Mode::Selected, 3), "");
    EXPECT_EQ(Shell->GetProductionQueueLineText(Mode::Selected, -1), "");
    EXPECT_EQ(Shell->GetCurrentProjectVisibility(Mode::Selected), Visibility::Visible);
    EXPECT_FALSE(Shell->CanMovePlannedEntry(Mode::Selected, 0, -1));
    EXPECT_TRUE(Shell->CanMovePlannedEntry(Mode::Selected, 0, 1));
    EXPECT_FALSE(Shell->CanMovePlannedEntry(Mode::Selected, 2, 1));
    EXPECT_EQ(Shell->GetProductionQueueHeaderText(Mode::Inspected), "PRODUCTION QUEUE  0 · 0 / 10 planned")
        << "no city is inspected";

    SetCapitalProject(0);
    EXPECT_EQ(Shell->GetProductionQueueHeaderText(Mode::Selected), "PRODUCTION QUEUE  3 · 3 / 10 planned");
    EXPECT_EQ(Shell->GetProductionQueueLineText(Mode::Selected, 0), "1. Building a farm");
    EXPECT_EQ(Shell->GetCurrentProjectVisibility(Mode::Selected), Visibility::Collapsed);
    SetCapitalProject(1);

    for (int Entry = 3; Entry < 10; ++Entry) {
        ASSERT_TRUE(Controller.EditProductionQueue(test::kCapital, 4));
    }
    EXPECT_FALSE(Controller.EditProductionQueue(test::kCapital, 4));
    EXPECT_EQ(
        Shell->GetProductionQueueHeaderText(Mode::Selected),
        "PRODUCTION QUEUE  11 · 10 / 10 planned\nThe production queue already has 10 planned entries. Remove "
        "one first.");
    Shell->RemoveQueuedProject(Mode::Selected, 0);
    EXPECT_EQ(Shell->GetProductionQueueHeaderText(Mode::Selected), "PRODUCTION QUEUE  10 · 9 / 10 planned");
}

TEST_F(CityScreensTest, CancellingIsOfferedOnlyWhereTheRevisionAllowsIt) {
    Shell->SelectCity(test::kCapital);
    SetCapitalProject(1);
    SetRevision(22);
    EXPECT_EQ(Shell->GetCancelProductionVisibility(Mode::Selected), Visibility::Visible);
    SetRevision(21);
    EXPECT_EQ(Shell->GetCancelProductionVisibility(Mode::Selected), Visibility::Collapsed);
    SetRevision(22);
    SetCapitalProject(0);
    EXPECT_EQ(Shell->GetCancelProductionVisibility(Mode::Selected), Visibility::Collapsed) << "nothing runs";
}

TEST_F(CityScreensTest, EightOffersThreePrioritiesWithTheActiveOneInBronze) {
    SetRevision(8);
    test::EditRecord(Holder(), [](FTavroCampaignState& State) {
        for (tavro::SettlementFocusOptions& City : State.FocusOptions) {
            std::erase_if(City.options, [](const tavro::FocusOption& Option) { return Option.focus > 3; });
            for (tavro::FocusOption& Option : City.options) {
                Option.current = Option.focus == 2 ? 1 : 0;
            }
        }
    });
    Shell->SetInspectedCity(test::kCapital);
    EXPECT_EQ(Shell->GetCityDecisionsTitle(), Holder().GetCityName(test::kCapital) + "  /  City orders");
    int Offered = 0;
    int Active = 0;
    for (std::uint8_t Focus = 1; Focus <= 5; ++Focus) {
        if (Shell->GetCityProjectRowVisibility(Focus) != Visibility::Visible) {
            continue;
        }
        ++Offered;
        EXPECT_TRUE(
            EndsWith(Shell->GetCityPriorityToolTip(Focus), "\nThe production queue stays unchanged."));
        const bool bActive = Holder().FindCityResearchBenefit(test::kCapital, Focus)->current != 0;
        Active += bActive ? 1 : 0;
        EXPECT_EQ(Shell->GetCityPriorityCaptionColor(Focus),
                  bActive ? TavroUiTheme::Bronze : TavroUiTheme::Cream);
        const std::string Effect = Shell->GetCityPriorityEffectText(Focus);
        EXPECT_EQ(Effect.find(" · ") == std::string::npos, bActive) << Effect;
    }
    EXPECT_EQ(Offered, 3);
    EXPECT_EQ(Active, 1);
    EXPECT_TRUE(EndsWith(Shell->GetCityPriorityStatusText(),
                         "\nOriginal rules · new campaigns add more priorities."));
    EXPECT_EQ(Shell->GetCityPriorityEffectText(4), "");
    EXPECT_FALSE(Shell->CanChooseCityPriority(4));
}

TEST_F(CityScreensTest, ARefusedPriorityIsDisabledAndSaysWhy) {
    const std::string Why = "The city cannot change its priority this turn.";
    test::EditRecord(Holder(), [&](FTavroCampaignState& State) {
        for (tavro::SettlementFocusOptions& City : State.FocusOptions) {
            for (tavro::FocusOption& Option : City.options) {
                if (Option.focus == 3) {
                    Option.verdict.rejected = 1;
                    std::copy(Why.begin(), Why.end(), Option.verdict.message.begin());
                    Option.verdict.length = static_cast<std::uint16_t>(Why.size());
                }
            }
        }
    });
    Shell->SetInspectedCity(test::kCapital);
    EXPECT_TRUE(Shell->CanChooseCityPriority(2));
    EXPECT_FALSE(Shell->CanChooseCityPriority(3));
    EXPECT_EQ(Shell->GetCityProjectRowVisibility(3), Visibility::Visible)
        << "a refused priority keeps its place";
    EXPECT_NE(Shell->GetCityPriorityToolTip(3).find("\n" + Why + "\n"), std::string::npos);
}

TEST_F(CityScreensTest, TheFoodLineAndSummaryOfTheInspectedCity) {
    EXPECT_EQ(Shell->GetInspectedCitySummaryText(), "No settlement is selected.");
    EXPECT_EQ(Shell->GetInspectedCityFoodToolTip(), "Food ledger unavailable.");
    Shell->SetInspectedCity(test::kCapital);
    EXPECT_EQ(Shell->GetInspectedCityFoodText(), FormatCityFoodLine(Capital()));
    EXPECT_EQ(Shell->GetInspectedCityFoodToolTip(), FormatCityFoodToolTip(Capital()));
    EXPECT_EQ(Shell->GetInspectedCitySummaryText(), FormatCitySummary(Capital()));
    Shell->SetInspectedCity(9999);
    EXPECT_EQ(Shell->GetInspectedCitySummaryText(), "The settlement is out of view.");
    EXPECT_EQ(Shell->GetCityPriorityStatusText(), "No city priority selected.");
    EXPECT_EQ(Shell->GetInspectedCityFoodText(), "");
    EXPECT_EQ(Shell->GetCityPromptsButtonVisibility(), Visibility::Collapsed);
    EXPECT_EQ(Shell->GetCityDecisionsVisibility(), Visibility::Visible)
        << "a lost city still shows its screen";
}

TEST_F(CityScreensTest, VisibleChoicesStandFourApartWithoutGaps) {
    test::EditRecord(Holder(), [](FTavroCampaignState& State) {
        State.Match.rules.gameplayRevision = 22;
        State.Match.rules.finalEra = 1;
    });
    Shell->SetInspectedCity(test::kCapital);
    std::vector<platform::WidgetGeometry> Rows;
    std::vector<std::shared_ptr<platform::Widget>> Buttons;
    platform::FixedMetricsFont Font;
    const platform::LayoutContext Context{Font, 1};
    std::vector<platform::ArrangedChild> Scrolled;
    Shell->GetProductionChoicesScrollBox()->arrangeChildren(Context, {{0, 0}, {600, 2000}, 1}, Scrolled);
    ASSERT_EQ(Scrolled.size(), 1u);
    std::vector<platform::ArrangedChild> Choices;
    Scrolled.front().widget->arrangeChildren(Context, Scrolled.front().geometry, Choices);
    ASSERT_GE(Choices.size(), 4u) << "Warband, Farm, Storehouse and Great monument";
    for (std::size_t Row = 1; Row < Choices.size(); ++Row) {
        const platform::WidgetGeometry& Above = Choices[Row - 1].geometry;
        EXPECT_FLOAT_EQ(Choices[Row].geometry.origin.y - (Above.origin.y + Above.size.y), 4) << Row;
    }
    EXPECT_EQ(Choices.size(),
              static_cast<std::size_t>(std::count_if(
                  kProductionChoices.begin(), kProductionChoices.end(), [&](const auto& Choice) {
                      return Shell->GetProductionChoiceVisibility(Choice.Project) == Visibility::Visible;
                  })));
}

TEST_F(CityScreensTest, QuietingClosesTheScreenUntilANewArt) {
    SetCapitalProject(1);
    Shell->SetInspectedCity(test::kCapital);
    EXPECT_EQ(Shell->GetCityPromptsButtonText(), "QUIET CITY PROMPTS");
    Shell->ToggleCityPrompts();
    EXPECT_EQ(Shell->GetInspectedCity(), test::kCapital) << "a busy city is not quieted; the screen stays";

    SetCapitalProject(0);
    Shell->ToggleCityPrompts();
    EXPECT_EQ(Shell->GetInspectedCity(), 0u) << "quieting closes the screen";
    Shell->SetInspectedCity(test::kCapital);
    EXPECT_EQ(Shell->GetCityPromptsButtonText(), "RESUME CITY PROMPTS");
    Shell->ToggleCityPrompts();
    EXPECT_EQ(Shell->GetInspectedCity(), test::kCapital) << "resuming keeps it open";
    EXPECT_EQ(Shell->GetCityPromptsButtonText(), "QUIET CITY PROMPTS");

    Shell->ToggleCityPrompts();
    Shell->SetInspectedCity(test::kCapital);
    ASSERT_EQ(Shell->GetCityPromptsButtonText(), "RESUME CITY PROMPTS");
    test::EditRecord(
        Holder(), [](FTavroCampaignState& State) { State.Research.masteredArts |= std::uint64_t{1} << 20; });
    EXPECT_EQ(Shell->GetCityPromptsButtonText(), "QUIET CITY PROMPTS") << "a new art ends the quiet";
}

TEST_F(CityScreensTest, TheDecisionsScreenTakesTheKeyboardAtItsFirstPriority) {
    std::shared_ptr<platform::Widget> Focused;
    Shell->SetKeyboardFocusHandler(
        [&](std::shared_ptr<platform::Widget> Widget) { Focused = std::move(Widget); });
    Shell->FocusKeyboard(ETavroShellFocus::CityDecisions);
    ASSERT_NE(Shell->GetCityDecisionsFocusWidget(), nullptr);
    EXPECT_EQ(Focused, Shell->GetCityDecisionsFocusWidget());
    Shell->FocusKeyboard(ETavroShellFocus::Shell);
    EXPECT_EQ(Focused.get(), Shell.get());
}

} // namespace
} // namespace tavro::saga::testing
