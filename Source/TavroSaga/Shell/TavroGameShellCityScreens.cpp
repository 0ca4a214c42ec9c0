/*
 * Connects the city dashboard and the city decisions screen to the shell. The two build functions
 * hand each screen a set of callbacks that read the shell's selected or inspected city when
 * called, and send its buttons back to the shell's handlers. SelectedCity drives the dashboard and
 * InspectedCity the decisions screen; InspectSelectedCity moves the id from one to the other. The
 * callbacks refer to the shell without owning it, so it must outlive both screens.
 */
#include "TavroSaga/Shell/TavroGameShell.h"
#include "TavroSaga/Shell/TavroGameShellParts.h"
#include "TavroSaga/Shell/TavroShellHudFacts.h"

#include "TavroSaga/Controller/TavroPlayerController.h"
#include "TavroSaga/Interface/TavroShownWhen.h"
#include "TavroSaga/Realm/TavroCityDashboardScreen.h"
#include "TavroSaga/Realm/TavroCityDecisionTexts.h"
#include "TavroSaga/Realm/TavroCityDecisionsScreen.h"

#include <algorithm>

namespace tavro::saga {
namespace {

using platform::Visibility;

// The snapshot's record of a settlement; null when it is out of view.
const FTavroCityEntry* FindSettlement(const ATavroPlayerController& Owner, tavro::EntityId City) {
    // Taken by reference, as the returned pointer aims into this list and holds only while the
    // list is unchanged. Ownership is not tested, so foreign settlements are found too.
    const auto& Settlements = Owner.GetCampaignSession()->GetPresentation().settlements;
    const auto Found = std::find_if(Settlements.begin(), Settlements.end(),
                                    [City](const auto& Each) { return Each.id == City; });
    return Found != Settlements.end() ? &*Found : nullptr;
}

// The city dashboard's procurement of the selected city's project.
void ProcureSelectedCityProject(STavroGameShell& Shell) {
    // Without a controller or a selected city the click is dropped silently.
    ATavroPlayerController* Owner = Shell.GetOwnerController();
    if (Owner != nullptr && Shell.GetSelectedCity() != 0) {
        Owner->ProcureProject(Shell.GetSelectedCity());
    }
}

// The queue panel of one of the owner's cities, asked for afresh: the city and its own record are read at
// each call, since the shell's selection and the holder's snapshot change under a built panel.
STavroProductionQueuePanel::FArguments BindProductionQueue(const STavroGameShell& Shell,
                                                           std::function<tavro::EntityId()> City,
                                                           std::function<const FTavroCityEntry*()> OwnCity) {
    // A pointer is captured instead of the parameter, and City and OwnCity are copied into the
    // lambdas, because these run long after this function has returned.
    const STavroGameShell* Host = &Shell;
    return STavroProductionQueuePanel::Arguments()
        .Queue([Host, City, OwnCity]() -> FTavroProductionQueueView {
            const ATavroPlayerController* Owner = Host->GetOwnerController();
            // An empty view stands for a shell without a controller, so the panel still gets
            // something to draw.
            if (Owner == nullptr) {
                return {};
            }
            const tavro::EntityId Settlement = City();
            const FTavroCityEntry* Own = OwnCity();
            // The record is passed only for an owned city with a project under way. With project 0
            // the first field is null, yet the queue, its note and the cancel flag are still
            // filled in.
            return {Own != nullptr && Own->project != 0 ? Own : nullptr,
                    Owner->GetProductionQueue(Settlement), Owner->GetProductionQueueNote(Settlement),
                    Owner->CanCancelProduction(Settlement)};
        })
        .OnCancel([Host, City] {
            // The city is asked for at the click, so the order goes to the city shown then and not
            // to the one shown when the panel was built. The move and remove callbacks do the
            // same.
            if (ATavroPlayerController* Owner = Host->GetOwnerController()) {
                Owner->CancelProduction(City());
            }
        })
        .OnMove([Host, City](std::int32_t From, std::int32_t To) {
            if (ATavroPlayerController* Owner = Host->GetOwnerController()) {
                Owner->MoveProductionQueueEntry(City(), From, To);
            }
        })
        .OnRemove([Host, City](std::int32_t Position) {
            if (ATavroPlayerController* Owner = Host->GetOwnerController()) {
                Owner->RemoveProductionQueueEntry(City(), Position);
            }
        });
}

} // namespace

// ---- The city dashboard of the selected city.

Visibility STavroGameShell::GetCityDashboardVisibility() const {
    // The dashboard gives way to the atlas, the menu, a pending match result and an inspected
    // city. The InspectedCity test keeps it from showing together with the decisions screen.
    if (OwnerController == nullptr || OwnerController->IsAtlasOpen() || FindSelectedCity() == nullptr ||
        InspectedCity != 0 || bMenuVisible || OwnerController->IsMatchResultPending()) {
        return Visibility::Collapsed;
    }
    return Visibility::Visible;
}

// Turns the selected city into the inspected one, which swaps the dashboard for the decisions
// screen. With city 7 selected, InspectedCity becomes 7 and SelectedCity 0. Without a selection
// nothing changes, but the reply is still handled.
platform::Reply STavroGameShell::InspectSelectedCity() {
    if (SelectedCity != 0) {
        // The id must be copied before SelectedCity is cleared, and both are set before the
        // controller hears of the panel, so a question back to the shell meets the finished state.
        InspectedCity = SelectedCity;
        SelectedCity = 0;
        if (OwnerController != nullptr) {
            OwnerController->OnShellPanelOpened();
        }
    }
    return platform::Reply::handled();
}

// Builds the dashboard without reading a city itself: the callbacks look up the selection when the
// screen asks. Those that query the controller for themselves return an empty or default value
// when there is none, so the screen can exist before a controller does.
std::shared_ptr<STavroCityDashboardScreen> BuildCityDashboard(STavroGameShell& Shell) {
    return platform::makeWidget<STavroCityDashboardScreen>(
        STavroCityDashboardScreen::Arguments()
            .City([&Shell] { return Shell.FindSelectedCity(); })
            .CityName([&Shell] { return CityName(Shell.GetOwnerController(), Shell.GetSelectedCity()); })
            .Civilization([&Shell] { return PlayerCivilizationAttribute(Shell.GetOwnerController()); })
            .Occupation([&Shell] {
                return Shell.GetOwnerController() != nullptr
                           ? Shell.GetOwnerController()->GetCampaignSession()->FindSettlementOccupation(
                                 Shell.GetSelectedCity())
                           : FTavroFoundRecord<tavro::SettlementOccupation>{};
            })
            .ArtEffects([&Shell] {
                return Shell.GetOwnerController() != nullptr
                           ? Shell.GetOwnerController()->GetCampaignSession()->FindSettlementArtEffects(
                                 Shell.GetSelectedCity())
                           : FTavroFoundRecord<tavro::SettlementArtEffects>{};
            })
            .History([&Shell] {
                return Shell.GetOwnerController() != nullptr
                           ? Shell.GetOwnerController()->GetCampaignSession()->GetCityHistoryText(
                                 Shell.GetSelectedCity())
                           : std::string();
            })
            .Procurement([&Shell] {
                // A default answer covers both a missing controller and no selection, which also
                // makes the dereference of the controller below valid.
                if (Shell.GetOwnerController() == nullptr || Shell.GetSelectedCity() == 0) {
                    return FTavroProcurementAnswer{};
                }
                const FTavroCampaignSession& Holder = *Shell.GetOwnerController()->GetCampaignSession();
                // The quote and the gold are read in one call, so the screen compares a price and
                // a treasury from the same moment.
                return FTavroProcurementAnswer{Holder.QueryProcurement(Shell.GetSelectedCity()),
                                               Holder.GetTreasuryGold()};
            })
            .CanProcure([&Shell] {
                // The order of the tests matters: the controller is asked last, once it is known
                // to exist and a city is selected.
                return Shell.GetOwnerController() != nullptr && Shell.GetSelectedCity() != 0 &&
                       Shell.GetOwnerController()->CanProcureProject(Shell.GetSelectedCity());
            })
            .ProcurementPreview([&Shell] {
                return Shell.GetOwnerController() != nullptr
                           ? Shell.GetOwnerController()->PreviewProcurement(Shell.GetSelectedCity())
                           : std::string();
            })
            .Queue(BindProductionQueue(
                Shell, [&Shell] { return Shell.GetSelectedCity(); },
                [&Shell] { return Shell.FindSelectedCity(); }))
            .OnClose([&Shell] { Shell.CloseCityPanel(); })
            .OnProcure([&Shell] { ProcureSelectedCityProject(Shell); })
            .OnChangeOrders([&Shell] { Shell.InspectSelectedCity(); }),
        platform::Widget::Options().visibility(
            platform::Attribute<Visibility>([&Shell] { return Shell.GetCityDashboardVisibility(); })));
}

// ---- The city decisions screen of the inspected city, and the handlers its buttons and keys call.

Visibility STavroGameShell::GetCityDecisionsVisibility() const {
    // InspectedCity alone opens and closes the screen for a shell with a controller; clearing it
    // to 0 is enough to collapse it.
    return ShownWhen(InspectedCity != 0 && OwnerController != nullptr);
}

// The focus is passed on without a check of its own, so accepting or refusing it is up to the
// controller.
platform::Reply STavroGameShell::SetInspectedCityFocus(std::uint8_t Focus) {
    if (HasInspectedCity() && OwnerController != nullptr) {
        OwnerController->ChangeSettlementFocus(GetInspectedCity(), Focus);
    }
    return platform::Reply::handled();
}

// Queues a project for the inspected city if it is on offer at this moment. A click on a choice
// that has just been withdrawn changes nothing.
platform::Reply STavroGameShell::QueueProductionShortcut(std::uint8_t Project) {
    if (HasInspectedCity() && OwnerController != nullptr &&
        GetProductionChoiceVisibility(Project) == Visibility::Visible) {
        OwnerController->EditProductionQueue(GetInspectedCity(), Project);
    }
    return platform::Reply::handled();
}

platform::Reply STavroGameShell::OpenSettlementDecisions() {
    if (OwnerController != nullptr) {
        OwnerController->OpenSettlementDecisions();
    }
    return platform::Reply::handled();
}

// The single rule for whether a project is on offer. The screen's Offered callback and
// QueueProductionShortcut both use it, so what is shown and what can be queued agree.
Visibility STavroGameShell::GetProductionChoiceVisibility(std::uint8_t Project) const {
    const FTavroCampaignSession* Session =
        OwnerController != nullptr ? OwnerController->GetCampaignSession() : nullptr;
    return ShownWhen(Session != nullptr && Session->IsCampaignRunning() &&
                     IsProductionChoiceOffered(Project, Session->GetMatchRules(),
                                               Session->GetResearchState().masteredArts));
}

// Asks only whether the session has an option for the focus in the inspected city, not whether
// that option may be chosen.
Visibility STavroGameShell::GetCityProjectRowVisibility(std::uint8_t Focus) const {
    const FTavroCampaignSession* Session =
        HasInspectedCity() && OwnerController != nullptr ? OwnerController->GetCampaignSession() : nullptr;
    return ShownWhen(Session != nullptr &&
                     Session->FindCityResearchBenefit(GetInspectedCity(), Focus) != nullptr);
}

platform::Reply STavroGameShell::ToggleCityPrompts() {
    if (OwnerController != nullptr) {
        const bool bWasQuiet = OwnerController->AreCityPromptsQuiet(InspectedCity);
        // The setter comes first so that it runs in both directions. Only an accepted change from
        // prompting to quiet closes the screen; resuming leaves it open.
        if (OwnerController->SetCityPromptsQuiet(InspectedCity, !bWasQuiet) && !bWasQuiet) {
            // The id is cleared first, so the controller is told of a panel that is already
            // closed.
            InspectedCity = 0;
            OwnerController->OnShellPanelClosed();
        }
    }
    return platform::Reply::handled();
}

// The shell decides whether shortcuts count at all: a key press, an inspected city and no pending
// match result. Which key does what is left to the screen, and false means the key was not used.
bool STavroGameShell::HandleCityShortcutKey(const platform::KeyInput& Key) {
    if (Key.type != platform::KeyEventType::Pressed || OwnerController == nullptr || !HasInspectedCity() ||
        OwnerController->IsMatchResultPending()) {
        return false;
    }
    return CityDecisionsScreen != nullptr && CityDecisionsScreen->HandleKey(Key);
}

// Builds the decisions screen for whichever city is inspected when its callbacks run, so one
// screen serves city after city.
std::shared_ptr<STavroCityDecisionsScreen> BuildCityDecisionsScreen(STavroGameShell& Shell) {
    // Adds the ownership test that FindSettlement lacks, for the queue panel. The lambda is copied
    // into the panel's callbacks, so it may be a local here.
    const auto OwnCity = [&Shell]() -> const FTavroCityEntry* {
        if (Shell.GetOwnerController() == nullptr || Shell.GetInspectedCity() == 0) {
            return nullptr;
        }
        const FTavroCityEntry* City = FindSettlement(*Shell.GetOwnerController(), Shell.GetInspectedCity());
        return City != nullptr && City->owned != 0 ? City : nullptr;
    };
    return platform::makeWidget<STavroCityDecisionsScreen>(
        STavroCityDecisionsScreen::Arguments()
            .City([&Shell] {
                FTavroInspectedCity City;
                // The default record, with no name and no settlement filled in, is what the screen
                // gets without a controller.
                if (Shell.GetOwnerController() == nullptr) {
                    return City;
                }
                City.Id = Shell.GetInspectedCity();
                City.bCampaignRunning = Shell.GetOwnerController()->GetCampaignSession()->IsCampaignRunning();
                City.Name = CityName(Shell.GetOwnerController(), Shell.GetInspectedCity());
                // Seen is set for foreign cities too. It is null when the city is out of view,
                // while Id keeps its value, so the screen can tell that case from having no
                // inspected city, where Id is 0.
                City.Seen = Shell.GetInspectedCity() != 0
                                ? FindSettlement(*Shell.GetOwnerController(), Shell.GetInspectedCity())
                                : nullptr;
                return City;
            })
            .Priority([&Shell](std::uint8_t Focus) -> const tavro::FocusOption* {
                // The option is looked up again at each call, and null stands for no controller,
                // no city or no such option.
                return Shell.GetOwnerController() != nullptr && Shell.GetInspectedCity() != 0
                           ? Shell.GetOwnerController()->GetCampaignSession()->FindCityResearchBenefit(
                                 Shell.GetInspectedCity(), Focus)
                           : nullptr;
            })
            .Offered([&Shell](std::uint8_t Project) {
                return Shell.GetProductionChoiceVisibility(Project) == Visibility::Visible;
            })
            .ProjectPreview([&Shell](std::uint8_t Project) {
                // The sentence replaces the preview only when there is no controller; otherwise
                // the controller's text is shown as it comes.
                return Shell.GetOwnerController() != nullptr
                           ? Shell.GetOwnerController()->PreviewSettlementProject(Shell.GetInspectedCity(),
                                                                                  Project)
                           : std::string("The session is unavailable.");
            })
            .Prompts([&Shell] {
                // The first value says whether the city is the player's own, the second whether
                // its prompts are quiet. The order must match the fields of FTavroCityPrompts, as
                // they are filled by position.
                return Shell.GetOwnerController() != nullptr
                           ? FTavroCityPrompts{Shell.GetOwnerController()->IsOwnSettlement(
                                                   Shell.GetInspectedCity()),
                                               Shell.GetOwnerController()->AreCityPromptsQuiet(
                                                   Shell.GetInspectedCity())}
                           : FTavroCityPrompts{};
            })
            .Queue(BindProductionQueue(
                Shell, [&Shell] { return Shell.GetInspectedCity(); }, OwnCity))
            .OnSetFocus([&Shell](std::uint8_t Focus) { Shell.SetInspectedCityFocus(Focus); })
            .OnQueueProject([&Shell](std::uint8_t Project) { Shell.QueueProductionShortcut(Project); })
            .OnTogglePrompts([&Shell] { Shell.ToggleCityPrompts(); })
            .OnReturn([&Shell] { Shell.ClearInspectedCity(); }),
        platform::Widget::Options().visibility(
            platform::Attribute<Visibility>([&Shell] { return Shell.GetCityDecisionsVisibility(); })));
}

} // namespace tavro::saga
