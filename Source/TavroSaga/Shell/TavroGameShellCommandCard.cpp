#include "TavroSaga/Shell/TavroGameShell.h"

#include "TavroSaga/Controller/TavroPlayerController.h"
#include "TavroSaga/Interface/TavroUiTheme.h"
#include "TavroSaga/Shell/TavroCommandCardTexts.h"
#include "TavroSaga/Text/FormattedLine.h"

#include <algorithm>

namespace tavro::saga {
namespace {

using platform::Visibility;

// The gameplay revisions of the coordinated assault and of planned retreats.
constexpr std::uint8_t kFirstAssaultRevision = 13;
constexpr std::uint8_t kFirstRetreatRevision = 15;
constexpr std::int32_t kThresholdWithoutController = 50;

Visibility ShownWhen(bool bShown) {
    return bShown ? Visibility::Visible : Visibility::Collapsed;
}

bool RevisionFrom(std::uint8_t Revision, std::uint8_t First) {
    return Revision >= First && Revision <= tavro::kLatestGameplayRevision;
}

} // namespace

Visibility STavroGameShell::GetCommandCardVisibility() const {
    if (OwnerController == nullptr || !OwnerController->GetCampaignSession()->IsCampaignRunning() ||
        OwnerController->IsAtlasOpen() || IsCityDashboardOpen() || HasInspectedCity()) {
        return Visibility::Collapsed;
    }
    return ShownWhen(OwnerController->GetSelectedUnitId() != 0 ||
                     OwnerController->GetSelectedPartyId() != 0 ||
                     OwnerController->GetSelectedSettlement() != 0);
}

std::string STavroGameShell::GetCommandCardTitle() const {
    if (OwnerController == nullptr || !OwnerController->GetCampaignSession()->IsCampaignRunning()) {
        return "Orders";
    }
    const ATavroPlayerController& Owner = *OwnerController;
    if (const tavro::EntityId Unit = Owner.GetSelectedUnitId(); Unit != 0) {
        std::string Title = FormatLine("%s %llu", {Owner.GetSelectedUnitName(), Unit});
        if (const std::int32_t Group = Owner.GetSelectedGroupSize(); Group >= 2) {
            Title += FormatLine("  ·  group of %d", {Group});
        }
        return Title;
    }
    if (const tavro::EntityId Party = Owner.GetSelectedPartyId(); Party != 0) {
        return FormatLine("%s %llu",
                          {Owner.IsSupplyCaravanSelected() ? "Supply Caravan" : "Settler party", Party});
    }
    return GetCityName(Owner.GetSelectedSettlement());
}

std::string STavroGameShell::GetSelectionDescription() const {
    if (OwnerController == nullptr) {
        return "Select a unit, party or city to inspect its orders.";
    }
    const ATavroPlayerController& Owner = *OwnerController;
    if (Owner.GetSelectedUnitId() != 0) {
        std::string Text = Owner.DescribeSelectedUnit();
        if (const std::string Group = Owner.DescribeLinkedGroup(); !Group.empty()) {
            Text += "\n\n" + Group;
        }
        if (RevisionFrom(GetGameplayRevision(), kFirstRetreatRevision)) {
            Text += "\n\n" + Owner.DescribeRetreatPlan();
        }
        return Text;
    }
    if (Owner.GetSelectedPartyId() != 0) {
        return Owner.DescribeSelectedParty();
    }
    const tavro::EntityId Settlement = Owner.GetSelectedSettlement();
    const auto& Settlements = Owner.GetCampaignSession()->GetPresentation().settlements;
    const auto City = std::find_if(Settlements.begin(), Settlements.end(), [Settlement](const auto& Each) {
        return Settlement != 0 && Each.id == Settlement;
    });
    if (City == Settlements.end()) {
        return "No owned city selected.";
    }
    return FormatLine("City %llu at (%d, %d) · Population %u\nChoose production or review city information",
                      {City->id, City->location.q, City->location.r, City->population});
}

Visibility STavroGameShell::GetHealthBarVisibility() const {
    if (OwnerController == nullptr) {
        return Visibility::Collapsed;
    }
    const FTavroSelectedHealth Health = OwnerController->GetSelectedHealth();
    return ShownWhen(Health.bValid && Health.Maximum > 0);
}

float STavroGameShell::GetHealthBarFraction() const {
    if (OwnerController == nullptr) {
        return 0;
    }
    const FTavroSelectedHealth Health = OwnerController->GetSelectedHealth();
    return Health.bValid ? HealthBarFraction(Health.Current, Health.Maximum) : 0.0f;
}

platform::UiColour STavroGameShell::GetHealthBarColor() const {
    if (OwnerController == nullptr) {
        return TavroUiTheme::Crimson;
    }
    const FTavroSelectedHealth Health = OwnerController->GetSelectedHealth();
    return Health.bValid && IsHealthBarHealthy(Health.Current, Health.Maximum) ? TavroUiTheme::Green
                                                                               : TavroUiTheme::Crimson;
}

std::string STavroGameShell::GetSelectedHealthText() const {
    if (OwnerController == nullptr) {
        return {};
    }
    const FTavroSelectedHealth Health = OwnerController->GetSelectedHealth();
    return Health.bValid ? FormatLine("%d / %d", {Health.Current, Health.Maximum}) : std::string();
}

Visibility STavroGameShell::GetUnitOrdersVisibility() const {
    return ShownWhen(OwnerController != nullptr && OwnerController->GetSelectedUnitId() != 0);
}

Visibility STavroGameShell::GetPartyOrdersVisibility() const {
    return ShownWhen(OwnerController != nullptr && OwnerController->GetSelectedUnitId() == 0 &&
                     OwnerController->GetSelectedPartyId() != 0);
}

Visibility STavroGameShell::GetCityOrdersVisibility() const {
    return ShownWhen(OwnerController != nullptr && OwnerController->GetSelectedUnitId() == 0 &&
                     OwnerController->GetSelectedPartyId() == 0 &&
                     OwnerController->GetSelectedSettlement() != 0);
}

Visibility STavroGameShell::GetSupplyCaravanOrdersVisibility() const {
    return ShownWhen(OwnerController != nullptr && OwnerController->IsSupplyCaravanSelected());
}

Visibility STavroGameShell::GetSettlerOrdersVisibility() const {
    return ShownWhen(OwnerController != nullptr && !OwnerController->IsSupplyCaravanSelected());
}

Visibility STavroGameShell::GetSupplyRouteMenuVisibility() const {
    return ShownWhen(bSupplyRouteMenuOpen && OwnerController != nullptr &&
                     OwnerController->IsSupplyCaravanSelected());
}

Visibility STavroGameShell::GetUnlinkVisibility() const {
    return ShownWhen(OwnerController != nullptr && OwnerController->GetSelectedGroupSize() > 1);
}

Visibility STavroGameShell::GetAutoExploreVisibility() const {
    return ShownWhen(OwnerController == nullptr || OwnerController->GetSelectedGroupSize() <= 1);
}

Visibility STavroGameShell::GetRevisionGatedVisibility() const {
    return ShownWhen(OwnerController != nullptr &&
                     OwnerController->GetCampaignSession()->IsCampaignRunning() &&
                     RevisionFrom(GetGameplayRevision(), kFirstAssaultRevision));
}

Visibility STavroGameShell::GetRetreatOrdersVisibility() const {
    return ShownWhen(OwnerController != nullptr &&
                     OwnerController->GetCampaignSession()->IsCampaignRunning() &&
                     RevisionFrom(GetGameplayRevision(), kFirstRetreatRevision));
}

Visibility STavroGameShell::GetRetreatThresholdVisibility() const {
    return bRetreatStepperShown ? GetRetreatOrdersVisibility() : Visibility::Collapsed;
}

std::string STavroGameShell::GetMoveCaption() const {
    return OwnerController != nullptr && OwnerController->TargetingMode == ETavroTargetingMode::Move
               ? "MOVE — ACTIVE  [M]"
               : "MOVE  [M]";
}

std::string STavroGameShell::GetAttackCaption() const {
    if (OwnerController == nullptr) {
        return "ATTACK [X]";
    }
    std::string Label = OwnerController->GetAttackButtonLabel();
    if (OwnerController->TargetingMode == ETavroTargetingMode::Attack && !OwnerController->AssaultPlanning) {
        return MarkAttackCaptionOn(std::move(Label));
    }
    return Label;
}

std::string STavroGameShell::GetAutoExploreCaption() const {
    return OwnerController != nullptr &&
                   OwnerController->IsAutoExploring(OwnerController->GetSelectedUnitId())
               ? "STOP AUTO [E]"
               : "EXPLORE [E]";
}

std::string STavroGameShell::GetAssaultCaption() const {
    return OwnerController != nullptr && OwnerController->AssaultPlanning ? "ASSAULT · PICK TARGET"
                                                                          : "PLAN ASSAULT  [SHIFT+X]";
}

std::string STavroGameShell::GetRetreatThresholdText() const {
    return std::to_string(OwnerController != nullptr
                              ? static_cast<std::int32_t>(OwnerController->GetRetreatThresholdHp())
                              : kThresholdWithoutController);
}

std::string STavroGameShell::RetreatThresholdLabel() const {
    return "RETREAT AT " + GetRetreatThresholdText() + " HP";
}

std::string STavroGameShell::DescribeUnitCycle(std::string_view Direction) {
    return FormatLine("Review the %s owned unit or settler, including spent, fortified, and auto-exploring "
                      "units. Standing orders stay active.",
                      {Direction});
}

platform::Reply STavroGameShell::SelectProductionFromCard() {
    if (OwnerController != nullptr) {
        if (const tavro::EntityId Settlement = OwnerController->GetSelectedSettlement(); Settlement != 0) {
            InspectedCity = Settlement;
            OwnerController->OnShellPanelOpened();
        }
    }
    return platform::Reply::handled();
}

} // namespace tavro::saga
