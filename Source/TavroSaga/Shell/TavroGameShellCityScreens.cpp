#include "TavroSaga/Shell/TavroGameShell.h"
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
    const auto& Settlements = Owner.GetCampaignSession()->GetPresentation().settlements;
    const auto Found = std::find_if(Settlements.begin(), Settlements.end(),
                                    [City](const auto& Each) { return Each.id == City; });
    return Found != Settlements.end() ? &*Found : nullptr;
}

// The queue panel of one of the owner's cities, asked for afresh: the city and its own record are read at
// each call, since the shell's selection and the holder's snapshot change under a built panel.
STavroProductionQueuePanel::FArguments BindProductionQueue(const STavroGameShell& Shell,
                                                           std::function<tavro::EntityId()> City,
                                                           std::function<const FTavroCityEntry*()> OwnCity) {
    const STavroGameShell* Host = &Shell;
    return STavroProductionQueuePanel::Arguments()
        .Queue([Host, City, OwnCity]() -> FTavroProductionQueueView {
            const ATavroPlayerController* Owner = Host->GetOwnerController();
            if (Owner == nullptr) {
                return {};
            }
            const tavro::EntityId Settlement = City();
            const FTavroCityEntry* Own = OwnCity();
            return {Own != nullptr && Own->project != 0 ? Own : nullptr,
                    Owner->GetProductionQueue(Settlement), Owner->GetProductionQueueNote(Settlement),
                    Owner->CanCancelProduction(Settlement)};
        })
        .OnCancel([Host, City] {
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
    if (OwnerController == nullptr || OwnerController->IsAtlasOpen() || FindSelectedCity() == nullptr ||
        InspectedCity != 0 || bMenuVisible || OwnerController->IsMatchResultPending()) {
        return Visibility::Collapsed;
    }
    return Visibility::Visible;
}

platform::Reply STavroGameShell::ProcureSelectedCityProject() {
    if (OwnerController != nullptr && SelectedCity != 0) {
        OwnerController->ProcureProject(SelectedCity);
    }
    return platform::Reply::handled();
}

platform::Reply STavroGameShell::InspectSelectedCity() {
    if (SelectedCity != 0) {
        InspectedCity = SelectedCity;
        SelectedCity = 0;
        if (OwnerController != nullptr) {
            OwnerController->OnShellPanelOpened();
        }
    }
    return platform::Reply::handled();
}

bool STavroGameShell::HandleCityDashboardKey(const platform::KeyInput& Key) {
    return CityDashboard != nullptr && CityDashboard->HandleKey(Key);
}

std::shared_ptr<platform::Widget> STavroGameShell::BuildCityDashboard() {
    CityDashboard = platform::makeWidget<STavroCityDashboardScreen>(
        STavroCityDashboardScreen::Arguments()
            .City([this] { return FindSelectedCity(); })
            .CityName([this] { return CityName(OwnerController, SelectedCity); })
            .Civilization([this] { return PlayerCivilizationAttribute(OwnerController); })
            .Occupation([this] {
                return OwnerController != nullptr
                           ? OwnerController->GetCampaignSession()->FindSettlementOccupation(SelectedCity)
                           : FTavroFoundRecord<tavro::SettlementOccupation>{};
            })
            .ArtEffects([this] {
                return OwnerController != nullptr
                           ? OwnerController->GetCampaignSession()->FindSettlementArtEffects(SelectedCity)
                           : FTavroFoundRecord<tavro::SettlementArtEffects>{};
            })
            .History([this] {
                return OwnerController != nullptr
                           ? OwnerController->GetCampaignSession()->GetCityHistoryText(SelectedCity)
                           : std::string();
            })
            .Procurement([this] {
                if (OwnerController == nullptr || SelectedCity == 0) {
                    return FTavroProcurementAnswer{};
                }
                const FTavroCampaignSession& Holder = *OwnerController->GetCampaignSession();
                return FTavroProcurementAnswer{Holder.QueryProcurement(SelectedCity),
                                               Holder.GetTreasuryGold()};
            })
            .CanProcure([this] {
                return OwnerController != nullptr && SelectedCity != 0 &&
                       OwnerController->CanProcureProject(SelectedCity);
            })
            .ProcurementPreview([this] {
                return OwnerController != nullptr ? OwnerController->PreviewProcurement(SelectedCity)
                                                  : std::string();
            })
            .Queue(BindProductionQueue(
                *this, [this] { return SelectedCity; }, [this] { return FindSelectedCity(); }))
            .OnClose([this] { CloseCityPanel(); })
            .OnProcure([this] { ProcureSelectedCityProject(); })
            .OnChangeOrders([this] { InspectSelectedCity(); }),
        platform::Widget::Options().visibility(
            platform::Attribute<Visibility>([this] { return GetCityDashboardVisibility(); })));
    return CityDashboard;
}

// ---- The city decisions screen of the inspected city, and the handlers its buttons and keys call.

Visibility STavroGameShell::GetCityDecisionsVisibility() const {
    return ShownWhen(InspectedCity != 0 && OwnerController != nullptr);
}

platform::Reply STavroGameShell::SetInspectedCityFocus(std::uint8_t Focus) {
    if (HasInspectedCity() && OwnerController != nullptr) {
        OwnerController->ChangeSettlementFocus(GetInspectedCity(), Focus);
    }
    return platform::Reply::handled();
}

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

Visibility STavroGameShell::GetProductionChoiceVisibility(std::uint8_t Project) const {
    const FTavroCampaignSession* Session =
        OwnerController != nullptr ? OwnerController->GetCampaignSession() : nullptr;
    return ShownWhen(Session != nullptr && Session->IsCampaignRunning() &&
                     IsProductionChoiceOffered(Project, Session->GetMatchRules(),
                                               Session->GetResearchState().masteredArts));
}

Visibility STavroGameShell::GetCityProjectRowVisibility(std::uint8_t Focus) const {
    const FTavroCampaignSession* Session =
        HasInspectedCity() && OwnerController != nullptr ? OwnerController->GetCampaignSession() : nullptr;
    return ShownWhen(Session != nullptr &&
                     Session->FindCityResearchBenefit(GetInspectedCity(), Focus) != nullptr);
}

platform::Reply STavroGameShell::ToggleCityPrompts() {
    if (OwnerController != nullptr) {
        const bool bWasQuiet = OwnerController->AreCityPromptsQuiet(InspectedCity);
        if (OwnerController->SetCityPromptsQuiet(InspectedCity, !bWasQuiet) && !bWasQuiet) {
            InspectedCity = 0;
            OwnerController->OnShellPanelClosed();
        }
    }
    return platform::Reply::handled();
}

bool STavroGameShell::HandleCityShortcutKey(const platform::KeyInput& Key) {
    if (Key.type != platform::KeyEventType::Pressed || OwnerController == nullptr || !HasInspectedCity() ||
        OwnerController->IsMatchResultPending()) {
        return false;
    }
    return CityDecisionsScreen != nullptr && CityDecisionsScreen->HandleKey(Key);
}

std::shared_ptr<platform::Widget> STavroGameShell::BuildCityDecisionsScreen() {
    const auto OwnCity = [this]() -> const FTavroCityEntry* {
        if (OwnerController == nullptr || InspectedCity == 0) {
            return nullptr;
        }
        const FTavroCityEntry* City = FindSettlement(*OwnerController, InspectedCity);
        return City != nullptr && City->owned != 0 ? City : nullptr;
    };
    CityDecisionsScreen = platform::makeWidget<STavroCityDecisionsScreen>(
        STavroCityDecisionsScreen::Arguments()
            .City([this] {
                FTavroInspectedCity City;
                if (OwnerController == nullptr) {
                    return City;
                }
                City.Id = InspectedCity;
                City.bCampaignRunning = OwnerController->GetCampaignSession()->IsCampaignRunning();
                City.Name = CityName(OwnerController, InspectedCity);
                City.Seen = InspectedCity != 0 ? FindSettlement(*OwnerController, InspectedCity) : nullptr;
                return City;
            })
            .Priority([this](std::uint8_t Focus) -> const tavro::FocusOption* {
                return OwnerController != nullptr && InspectedCity != 0
                           ? OwnerController->GetCampaignSession()->FindCityResearchBenefit(InspectedCity,
                                                                                            Focus)
                           : nullptr;
            })
            .Offered([this](std::uint8_t Project) {
                return GetProductionChoiceVisibility(Project) == Visibility::Visible;
            })
            .ProjectPreview([this](std::uint8_t Project) {
                return OwnerController != nullptr
                           ? OwnerController->PreviewSettlementProject(InspectedCity, Project)
                           : std::string("The session is unavailable.");
            })
            .Prompts([this] {
                return OwnerController != nullptr
                           ? FTavroCityPrompts{OwnerController->IsOwnSettlement(InspectedCity),
                                               OwnerController->AreCityPromptsQuiet(InspectedCity)}
                           : FTavroCityPrompts{};
            })
            .Queue(BindProductionQueue(
                *this, [this] { return InspectedCity; }, OwnCity))
            .OnSetFocus([this](std::uint8_t Focus) { SetInspectedCityFocus(Focus); })
            .OnQueueProject([this](std::uint8_t Project) { QueueProductionShortcut(Project); })
            .OnTogglePrompts([this] { ToggleCityPrompts(); })
            .OnReturn([this] { ClearInspectedCity(); }),
        platform::Widget::Options().visibility(
            platform::Attribute<Visibility>([this] { return GetCityDecisionsVisibility(); })));
    return CityDecisionsScreen;
}

} // namespace tavro::saga
