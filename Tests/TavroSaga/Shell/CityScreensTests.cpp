/*
 * Exercises the two city screens as the shell hosts them, the dashboard for a selected city and
 * the decisions screen for an inspected one. A test changes the campaign record, the controller or
 * the shell, then looks for the resulting text in the screen's widgets, with no refresh call in
 * between. Many expected texts come from the same formatting functions and the holder's current
 * values, so these checks follow the data and not a fixed wording. A city has to be selected or
 * inspected first, since a collapsed screen shows no text.
 */
#include "OrdersAndCitiesFixture.h"
#include "Realm/CityScreenFixture.h"

#include "TavroSaga/Interface/TavroUiTheme.h"
#include "TavroSaga/Realm/TavroCityDashboardScreen.h"
#include "TavroSaga/Realm/TavroCityDecisionTexts.h"
#include "TavroSaga/Realm/TavroCityDecisionsScreen.h"
#include "TavroSaga/Realm/TavroCityLedgerTexts.h"
#include "TavroSaga/Session/TavroSupplyTexts.h"

#include "Platform/UI/ScrollBox.h"

#include <algorithm>
#include <optional>

namespace tavro::saga::testing {
namespace {

using platform::Visibility;

// The shell hosting the city dashboard and the city decisions screen over the running campaign: what the
// hosted screens draw comes from the holder and the controller through the shell's bindings.
class CityScreensTest : public OrdersAndCitiesTest {
protected:
    // Gives the capital inside the state being edited, so that writes go into that record. The
    // search result is used unchecked, so the record has to contain the capital.
    presentation_v9::PresentationSettlement& CapitalIn(FTavroCampaignState& State) {
        return *std::find_if(State.Presentation.settlements.begin(), State.Presentation.settlements.end(),
                             [](const auto& Each) { return Each.id == test::kCapital; });
    }
    // The tests use 0 for a city with nothing running. The production queue is kept apart from
    // this value and stays as it was when the project changes.
    void SetCapitalProject(std::uint8_t Project) {
        test::EditRecord(Holder(), [&](FTavroCampaignState& State) { CapitalIn(State).project = Project; });
    }
    // Looks the capital up in the holder at every call, so a text formatted after an edit is made
    // from the edited values. It has the same need as CapitalIn: the capital must be there.
    const presentation_v9::PresentationSettlement& Capital() {
        return *std::find_if(Holder().GetPresentation().settlements.begin(),
                             Holder().GetPresentation().settlements.end(),
                             [](const auto& Each) { return Each.id == test::kCapital; });
    }
    // The lines a hosted screen draws, painted alone at the usual window size; none while it is collapsed.
    static std::vector<platform::TextShape> Drawn(const std::shared_ptr<platform::Widget>& Screen) {
        PaintFixture Fixture(Screen, {1280, 720});
        return shapesOf<platform::TextShape>(Fixture.paint());
    }
    // Wants a drawn text equal to the whole of Text and hands back its shape, so a test can also
    // read the colour. Shows walks the widgets instead and answers only yes or no.
    static std::optional<platform::TextShape> Find(const std::shared_ptr<platform::Widget>& Screen,
                                                   const std::string& Text) {
        for (const platform::TextShape& Shape : Drawn(Screen)) {
            if (Shape.text == Text) {
                return Shape;
            }
        }
        return std::nullopt;
    }
    // Whether a shown text of the screen, scrolled into view or not, is that text or has it as a line.
    static bool Shows(const std::shared_ptr<platform::Widget>& Screen, const std::string& Text) {
        // The walk goes on after a match, so the result is gathered here and, once true, stays
        // true.
        bool bFound = false;
        WalkShown(Screen, {1280, 720},
                  [&](const std::shared_ptr<platform::Widget>& Widget, const platform::WidgetGeometry&) {
                      const auto* Block = dynamic_cast<const platform::TextBlock*>(Widget.get());
                      if (Block == nullptr) {
                          return;
                      }
                      const std::string Shown = Block->text();
                      // Line breaks are put around both texts so that only whole lines match, the
                      // first and last included. "2. Building a farm" is found in a block of
                      // several rows, but not inside "12. Building a farm".
                      bFound = bFound || Shown == Text ||
                               ("\n" + Shown + "\n").find("\n" + Text + "\n") != std::string::npos;
                  });
        return bFound;
    }
    // Without a line break find gives npos, and the whole text is returned.
    static std::string FirstLine(const std::string& Text) { return Text.substr(0, Text.find('\n')); }
    // Without a line break rfind gives npos, which plus one wraps to 0, so again the whole text is
    // returned. A text ending in a line break gives an empty string.
    static std::string LastLine(const std::string& Text) { return Text.substr(Text.rfind('\n') + 1); }
    std::shared_ptr<platform::Widget> Dashboard() { return Shell->GetCityDashboard(); }
    std::shared_ptr<platform::Widget> Decisions() { return Shell->GetCityDecisionsScreen(); }
};

// Follows one city through both screens. The shell's own answer and the widget's bound visibility
// are both read, so a lost binding fails even where the shell answers correctly.
TEST_F(CityScreensTest, TheDashboardShowsItsCityUntilAScreenOrTheMenuTakesOver) {
    EXPECT_EQ(Shell->GetCityDashboardVisibility(), Visibility::Collapsed);
    EXPECT_EQ(Dashboard()->visibility(), Visibility::Collapsed) << "the shell binds the screen's visibility";
    Shell->SelectCity(test::kCapital);
    EXPECT_EQ(Shell->GetCityDashboardVisibility(), Visibility::Visible);
    EXPECT_TRUE(Shows(Dashboard(), Holder().GetCityName(test::kCapital) + "  ·  (4, -9)"));
    // Only the flag changes, with no call to the shell, so the visibility has to be worked out
    // when it is asked for. The selection stays beneath the atlas and the menu, which is why the
    // same city comes back without being selected again.
    Controller.bAtlasOpen = true;
    EXPECT_EQ(Shell->GetCityDashboardVisibility(), Visibility::Collapsed);
    Controller.bAtlasOpen = false;
    Shell->SetMenuVisible(true);
    EXPECT_EQ(Shell->GetCityDashboardVisibility(), Visibility::Collapsed);
    Shell->SetMenuVisible(false);
    EXPECT_EQ(Shell->GetCityDashboardVisibility(), Visibility::Visible) << "the same city again";

    // Inspecting moves the city from one slot to the other: the selected id drops to 0, which
    // stands for no city, so the dashboard closes as the decisions screen opens.
    Shell->InspectSelectedCity();
    EXPECT_EQ(Shell->GetInspectedCity(), test::kCapital);
    EXPECT_EQ(Shell->GetSelectedCity(), 0u);
    EXPECT_EQ(Shell->GetCityDashboardVisibility(), Visibility::Collapsed);
    EXPECT_EQ(Shell->GetCityDecisionsVisibility(), Visibility::Visible);
    EXPECT_EQ(Decisions()->visibility(), Visibility::Visible);
    Shell->ClearInspectedCity();
    EXPECT_EQ(Shell->GetCityDecisionsVisibility(), Visibility::Collapsed);
    // Nothing is selected after the inspection, so the city has to be selected again before
    // closing the panel can show an effect.
    Shell->SelectCity(test::kCapital);
    Shell->CloseCityPanel();
    EXPECT_EQ(Shell->GetSelectedCity(), 0u);
    EXPECT_TRUE(Drawn(Dashboard()).empty()) << "a closed dashboard draws nothing";
}

TEST_F(CityScreensTest, TheLedgersReadTheOccupationAndTheResearchTraditions) {
    Shell->SelectCity(test::kCapital);
    // One line is taken from each formatted text, because Shows matches whole lines and the block
    // on the screen may hold others around it.
    EXPECT_TRUE(Shows(Dashboard(), LastLine(FormatProductionLedger(Capital(), ""))));
    EXPECT_TRUE(Shows(Dashboard(), "Research traditions +0"));
    EXPECT_TRUE(Shows(Dashboard(), FirstLine(Holder().GetCityHistoryText(test::kCapital))));
    // The edit below only changes entries that already exist. With no entry for the capital it
    // would do nothing, and the later "+10" check would fail for the wrong reason.
    ASSERT_EQ(Holder().FindSettlementArtEffects(test::kCapital).Found, 1)
        << "the core reports every own city";
    EXPECT_EQ(Holder().FindSettlementArtEffects(9999).Found, 0);

    test::EditRecord(Holder(), [](FTavroCampaignState& State) {
        // Every city gets the bonus, so the capital need not be picked out, and its line goes from
        // "+0" to "+10".
        for (tavro::SettlementArtEffects& Effects : State.SettlementArtEffects) {
            Effects.happinessBonus = 10;
        }
        tavro::SettlementOccupation Occupied;
        Occupied.settlement = test::kCapital;
        Occupied.occupied = 1;
        Occupied.recoveryLeft = 3;
        Occupied.productionPercent = 50;
        // Replaces the whole list, leaving the capital's as the only occupation in the record.
        State.SettlementOccupations = {Occupied};
    });
    EXPECT_TRUE(Shows(Dashboard(), "Research traditions +10"));
    const std::string Occupation = FormatOccupationStatus(Holder().FindSettlementOccupation(test::kCapital));
    // The first line of an empty status is an empty text, which Shows would find in any empty text
    // block, so the check after it would prove nothing.
    ASSERT_FALSE(Occupation.empty());
    EXPECT_TRUE(Shows(Dashboard(), FirstLine(Occupation))) << "the holder's occupation leads the ledger";
    EXPECT_TRUE(Shows(Dashboard(), FirstLine(FormatPopulationLedger(Capital()))));
}

TEST_F(CityScreensTest, TheProcureButtonReadsTheHoldersPriceAndTheControllersAnswer) {
    SetCapitalProject(1);
    Shell->SelectCity(test::kCapital);
    // The expected caption is made from the holder's current price and treasury, so the test holds
    // whatever the campaign's numbers are.
    const std::string Caption = FirstLine(
        FormatProcureCaption(Holder().QueryProcurement(test::kCapital), Holder().GetTreasuryGold()));
    EXPECT_TRUE(Shows(Dashboard(), Caption)) << Caption;
}

TEST_F(CityScreensTest, TheQueuePanelNumbersAfterTheRunningProjectAndCarriesItsNote) {
    SetCapitalProject(1);
    // The running project takes number 1, so the entries 4, 2 and 3 are shown as rows 2, 3 and 4.
    // The heading counts the running project in its first number, 4, but not in the 3 of 10
    // planned.
    for (const std::uint8_t Project : {4, 2, 3}) {
        ASSERT_TRUE(Controller.EditProductionQueue(test::kCapital, Project));
    }
    Shell->SelectCity(test::kCapital);
    EXPECT_TRUE(Shows(Dashboard(), "PRODUCTION QUEUE  4 · 3 / 10 planned"));
    EXPECT_TRUE(Shows(Dashboard(), "2. Building a farm"));
    EXPECT_TRUE(Shows(Dashboard(), "4. Raising the great monument"));
    EXPECT_FALSE(Shows(Dashboard(), "5. Building a farm"));
    EXPECT_TRUE(Shows(Dashboard(), FirstLine(FormatCurrentProject(Capital()))));

    // With nothing running the numbers close up: the heading drops to 3 and the farm, until now
    // row 2, becomes row 1. The three planned entries are untouched.
    SetCapitalProject(0);
    EXPECT_TRUE(Shows(Dashboard(), "PRODUCTION QUEUE  3 · 3 / 10 planned"));
    EXPECT_TRUE(Shows(Dashboard(), "1. Building a farm"));
    SetCapitalProject(1);

    // Seven more farms join the three entries and fill all ten places. The next one is refused,
    // and the heading reads 11 because the running project is counted on top of the ten.
    for (int Entry = 3; Entry < 10; ++Entry) {
        ASSERT_TRUE(Controller.EditProductionQueue(test::kCapital, 4));
    }
    EXPECT_FALSE(Controller.EditProductionQueue(test::kCapital, 4));
    EXPECT_TRUE(Shows(Dashboard(), "PRODUCTION QUEUE  11 · 10 / 10 planned"));
    EXPECT_TRUE(Shows(Dashboard(), "The production queue already has 10 planned entries. Remove one first."))
        << "the controller's note";

    // The first row's remove button goes to the controller through the shell.
    FCityScreenStage Stage(Dashboard());
    // The button can only be clicked where it is in view, so the dashboard is scrolled down before
    // the click.
    Stage.ScrollToEnd();
    ASSERT_TRUE(Stage.Click("×"));
    EXPECT_EQ(Controller.GetProductionQueue(test::kCapital).size(), 9u);
    EXPECT_TRUE(Shows(Dashboard(), "PRODUCTION QUEUE  10 · 9 / 10 planned"));

    // The other screen shows the same queue. Without the first farm the entry 2 is row 2 and the
    // monument has moved up from row 4 to row 3.
    Shell->InspectSelectedCity();
    EXPECT_TRUE(Shows(Decisions(), "PRODUCTION QUEUE  10 · 9 / 10 planned")) << "the inspected city's queue";
    EXPECT_TRUE(Shows(Decisions(), "3. Raising the great monument"));
}

TEST_F(CityScreensTest, CancellingIsOfferedOnlyWhereTheRevisionAllowsIt) {
    Shell->SelectCity(test::kCapital);
    // A project has to be running here, so that between revisions 22 and 21 the revision alone
    // decides whether the button shows.
    SetCapitalProject(1);
    SetRevision(22);
    EXPECT_TRUE(Shows(Dashboard(), "× Cancel"));
    SetRevision(21);
    EXPECT_FALSE(Shows(Dashboard(), "× Cancel"));
    // Going back to 22 makes the missing project the only reason left for the button to be gone.
    SetRevision(22);
    SetCapitalProject(0);
    EXPECT_FALSE(Shows(Dashboard(), "× Cancel")) << "nothing runs";
}

TEST_F(CityScreensTest, EightOffersThreePrioritiesWithTheActiveOneInBronze) {
    SetRevision(8);
    test::EditRecord(Holder(), [](FTavroCampaignState& State) {
        for (tavro::SettlementFocusOptions& City : State.FocusOptions) {
            // Leaves no option above 3 and then marks 2 as the current one, so the counts at the
            // end are known: three offered, one of them active.
            std::erase_if(City.options, [](const tavro::FocusOption& Option) { return Option.focus > 3; });
            for (tavro::FocusOption& Option : City.options) {
                Option.current = Option.focus == 2 ? 1 : 0;
            }
        }
    });
    Shell->SetInspectedCity(test::kCapital);
    EXPECT_TRUE(Shows(Decisions(), Holder().GetCityName(test::kCapital) + "  /  City orders"));
    int Offered = 0;
    int Active = 0;
    // Goes through the whole table, rows not offered included: a caption has to be drawn exactly
    // when the shell calls its row visible.
    for (const FTavroPriorityRow& Row : kCityPriorityRows) {
        const std::optional<platform::TextShape> Caption = Find(Decisions(), PriorityCaption(Row));
        EXPECT_EQ(Caption.has_value(), Shell->GetCityProjectRowVisibility(Row.Focus) == Visibility::Visible)
            << PriorityCaption(Row);
        if (!Caption) {
            continue;
        }
        ++Offered;
        // The option is read unchecked, which relies on the skip above: only a row whose caption
        // was drawn gets here.
        const tavro::FocusOption& Option = *Holder().FindCityResearchBenefit(test::kCapital, Row.Focus);
        const bool bActive = Option.current != 0;
        Active += bActive ? 1 : 0;
        EXPECT_EQ(Caption->colour, bActive ? TavroUiTheme::Bronze : TavroUiTheme::Cream);
        EXPECT_TRUE(Shows(Decisions(), FormatPriorityEffect(Option))) << PriorityCaption(Row);
    }
    // These counts keep the loop honest. Had no caption been drawn and every row been collapsed,
    // each pass would have been skipped without a failure.
    EXPECT_EQ(Offered, 3);
    EXPECT_EQ(Active, 1);
    EXPECT_TRUE(Shows(Decisions(), "Original rules · new campaigns add more priorities."));
    EXPECT_EQ(Shell->GetCityProjectRowVisibility(4), Visibility::Collapsed);
}

TEST_F(CityScreensTest, ARefusedPriorityKeepsItsPlace) {
    const std::string Why = "The city cannot change its priority this turn.";
    test::EditRecord(Holder(), [&](FTavroCampaignState& State) {
        for (tavro::SettlementFocusOptions& City : State.FocusOptions) {
            for (tavro::FocusOption& Option : City.options) {
                if (Option.focus == 3) {
                    Option.verdict.rejected = 1;
                    // The message goes into storage that must already have room for its 46
                    // characters, as std::copy checks no bounds. No terminator is written, so the
                    // length below has to be set with it.
                    std::copy(Why.begin(), Why.end(), Option.verdict.message.begin());
                    Option.verdict.length = static_cast<std::uint16_t>(Why.size());
                }
            }
        }
    });
    Shell->SetInspectedCity(test::kCapital);
    EXPECT_EQ(Shell->GetCityProjectRowVisibility(3), Visibility::Visible)
        << "a refused priority keeps its place";
    EXPECT_TRUE(Shows(Decisions(), "Wayfaring  [3]"));
}

TEST_F(CityScreensTest, TheFoodLineAndSummaryOfTheInspectedCity) {
    EXPECT_TRUE(Drawn(Decisions()).empty()) << "no city is inspected";
    Shell->SetInspectedCity(test::kCapital);
    EXPECT_TRUE(Shows(Decisions(), FirstLine(FormatCityFoodLine(Capital()))));
    EXPECT_TRUE(Shows(Decisions(), FirstLine(FormatCitySummary(Capital()))));
    EXPECT_TRUE(Shows(Decisions(), "QUIET CITY PROMPTS"));
    // No settlement has this id, yet the shell keeps it as the inspected city. The screen stays
    // open with its fallback texts instead of closing or keeping the capital's lines.
    Shell->SetInspectedCity(9999);
    EXPECT_TRUE(Shows(Decisions(), "The settlement is out of view."));
    EXPECT_TRUE(Shows(Decisions(), "No city priority selected."));
    EXPECT_FALSE(Shows(Decisions(), FirstLine(FormatCityFoodLine(Capital()))));
    EXPECT_FALSE(Shows(Decisions(), "QUIET CITY PROMPTS")) << "not the player's city";
    EXPECT_EQ(Shell->GetCityDecisionsVisibility(), Visibility::Visible)
        << "a lost city still shows its screen";
}

TEST_F(CityScreensTest, VisibleChoicesStandFourApartWithoutGaps) {
    test::EditRecord(Holder(), [](FTavroCampaignState& State) {
        State.Match.rules.gameplayRevision = 22;
        State.Match.rules.finalEra = 1;
    });
    Shell->SetInspectedCity(test::kCapital);
    // Letters of fixed size keep the row heights independent of the fonts installed. The layout is
    // asked for directly, without painting.
    platform::FixedMetricsFont Font;
    const platform::LayoutContext Context{Font, 1};
    std::vector<platform::ArrangedChild> Scrolled;
    // The scroll box hands on a single child, the column of choices. Arranging that child within
    // its own geometry gives the rows in the same coordinates.
    Shell->GetCityDecisionsScreen()->GetChoicesScrollBox()->arrangeChildren(Context, {{0, 0}, {600, 2000}, 1},
                                                                            Scrolled);
    ASSERT_EQ(Scrolled.size(), 1u);
    std::vector<platform::ArrangedChild> Choices;
    Scrolled.front().widget->arrangeChildren(Context, Scrolled.front().geometry, Choices);
    // The loop compares neighbours and would pass with fewer than two rows, so a minimum is
    // required first.
    ASSERT_GE(Choices.size(), 4u) << "Warband, Farm, Storehouse and Great monument";
    for (std::size_t Row = 1; Row < Choices.size(); ++Row) {
        const platform::WidgetGeometry& Above = Choices[Row - 1].geometry;
        // The gap runs from the bottom of one row to the top of the next: a row at 0 and 30 high
        // puts the next at 34. A hidden choice that still took up room or padding would widen it.
        EXPECT_FLOAT_EQ(Choices[Row].geometry.origin.y - (Above.origin.y + Above.size.y), 4) << Row;
    }
    // Ties the arranged rows to the shell's own answer for each choice, so a collapsed one must
    // not be arranged at all.
    EXPECT_EQ(Choices.size(),
              static_cast<std::size_t>(std::count_if(
                  kProductionChoices.begin(), kProductionChoices.end(), [&](const auto& Choice) {
                      return Shell->GetProductionChoiceVisibility(Choice.Project) == Visibility::Visible;
                  })));
}

// The same toggle quiets and resumes. Quieting needs an idle city and closes the screen, while
// resuming leaves it open.
TEST_F(CityScreensTest, QuietingClosesTheScreenUntilANewArt) {
    SetCapitalProject(1);
    Shell->SetInspectedCity(test::kCapital);
    EXPECT_TRUE(Shows(Decisions(), "QUIET CITY PROMPTS"));
    Shell->ToggleCityPrompts();
    EXPECT_EQ(Shell->GetInspectedCity(), test::kCapital) << "a busy city is not quieted; the screen stays";

    SetCapitalProject(0);
    Shell->ToggleCityPrompts();
    EXPECT_EQ(Shell->GetInspectedCity(), 0u) << "quieting closes the screen";
    // The quiet outlasts the closed screen: inspecting the same city again offers to resume.
    Shell->SetInspectedCity(test::kCapital);
    EXPECT_TRUE(Shows(Decisions(), "RESUME CITY PROMPTS"));
    Shell->ToggleCityPrompts();
    EXPECT_EQ(Shell->GetInspectedCity(), test::kCapital) << "resuming keeps it open";
    EXPECT_TRUE(Shows(Decisions(), "QUIET CITY PROMPTS"));

    Shell->ToggleCityPrompts();
    Shell->SetInspectedCity(test::kCapital);
    ASSERT_TRUE(Shows(Decisions(), "RESUME CITY PROMPTS"));
    // Adds one art and keeps those already mastered. The bit must not have been set before, or the
    // record would not change and there would be no new art to notice.
    test::EditRecord(
        Holder(), [](FTavroCampaignState& State) { State.Research.masteredArts |= std::uint64_t{1} << 20; });
    EXPECT_TRUE(Shows(Decisions(), "QUIET CITY PROMPTS")) << "a new art ends the quiet";
}

TEST_F(CityScreensTest, TheDecisionsScreenTakesTheKeyboardAtItsFirstPriority) {
    std::shared_ptr<platform::Widget> Focused;
    // The handler stands in for the window's focus handling and keeps the widget the shell asks to
    // focus.
    Shell->SetKeyboardFocusHandler(
        [&](std::shared_ptr<platform::Widget> Widget) { Focused = std::move(Widget); });
    Shell->FocusKeyboard(ETavroShellFocus::CityDecisions);
    // If the screen had no focus widget, the comparison below would hold between two null
    // pointers.
    ASSERT_NE(Shell->GetCityDecisionsScreen()->GetFocusWidget(), nullptr);
    EXPECT_EQ(Focused, Shell->GetCityDecisionsScreen()->GetFocusWidget());
    Shell->FocusKeyboard(ETavroShellFocus::Shell);
    EXPECT_EQ(Focused.get(), Shell.get());
}

// The shell's door takes the space bar over both city screens, so a focused priority or order button
// never sees it (the host stops at a handled preview) and no turn ends behind the screen.
TEST_F(CityScreensTest, TheSpaceBarPressesNothingOverTheCityScreens) {
    Controller.bCampaignStarted = true;
    // A handled key only tells that the shell took the press. Comparing the turn at the end shows
    // that nothing acted on it either.
    const auto TurnBefore = Holder().GetPresentation().turn;
    Shell->SelectCity(test::kCapital);
    ASSERT_TRUE(Shell->IsCityDashboardOpen());
    EXPECT_TRUE(Shell->OnPreviewKeyDown(platform::KeyEvent{platform::Key::Space, {}, false}).isHandled());
    Shell->InspectSelectedCity();
    ASSERT_TRUE(Shell->HasInspectedCity());
    EXPECT_TRUE(Shell->OnPreviewKeyDown(platform::KeyEvent{platform::Key::Space, {}, false}).isHandled());
    // A held bar's repeats are taken the same way.
    for (int Repeat = 0; Repeat < 3; ++Repeat) {
        // The last value marks a repeat. Repeats have to be taken like the first press, or holding
        // the bar would let them through to the focused button.
        EXPECT_TRUE(Shell->OnPreviewKeyDown(platform::KeyEvent{platform::Key::Space, {}, true}).isHandled());
    }
    EXPECT_EQ(Holder().GetPresentation().turn, TurnBefore);
    EXPECT_TRUE(Shell->HasInspectedCity());
}

TEST_F(CityScreensTest, TheDashboardKeysGoThroughTheHostedScreen) {
    SetCapitalProject(1);
    Shell->SelectCity(test::kCapital);
    ASSERT_TRUE(Shell->IsCityDashboardOpen());
    // O makes the same move as InspectSelectedCity: the city is now inspected and no longer
    // selected, so the next key is read by the decisions screen.
    EXPECT_TRUE(Shell->HandleShortcutKey({platform::Key::O, platform::KeyEventType::Pressed, {}}));
    EXPECT_EQ(Shell->GetInspectedCity(), test::kCapital) << "O changes the city's orders";
    EXPECT_EQ(Shell->GetSelectedCity(), 0u);
    EXPECT_TRUE(Shell->HandleShortcutKey({platform::Key::W, platform::KeyEventType::Pressed, {}}));
    // The queue holds just the new entry. The project already running is also 1, but it is not
    // part of the queue, so it does not show up as a second one.
    EXPECT_EQ(Controller.GetProductionQueue(test::kCapital), (std::vector<std::uint8_t>{1}))
        << "W queues a Warband on the decisions screen";
}

} // namespace
} // namespace tavro::saga::testing
