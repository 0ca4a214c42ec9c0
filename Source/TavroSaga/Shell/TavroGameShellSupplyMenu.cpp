/*
 * Runs the choice of a supply route from the caravan menu to the start of targeting on the map.
 * ToggleSupplyCaravanMenu opens the menu and fills it with the player's settlements; a click on
 * one reaches OnSupplySourceChosen, which checks the conditions again and writes the source and
 * targeting mode into the player controller. The shell itself keeps just the open flag.
 */
#include "TavroSaga/Shell/TavroGameShell.h"
#include "TavroSaga/Shell/TavroGameShellParts.h"
#include "TavroSaga/Shell/TavroShellHudFacts.h"

#include "TavroSaga/Controller/Services/TavroKeyTable.h"
#include "TavroSaga/Controller/TavroPlayerController.h"
#include "TavroSaga/Units/TavroSupplyCaravanMenu.h"

#include "Platform/UI/ScrollBox.h"

#include <algorithm>

namespace tavro::saga {
namespace {

bool IsPlayersSettlement(const FTavroCampaignSession& Holder, tavro::EntityId Settlement) {
    const auto& Settlements = Holder.GetPresentation().settlements;
    return std::any_of(Settlements.begin(), Settlements.end(),
                       [&](const auto& Each) { return Each.id == Settlement && Each.owned != 0; });
}

} // namespace

// The cancel key's name is looked up on each call instead of being written into the text, so the
// hint follows the key table.
std::string SupplyRouteTargetingStatus() {
    return "SUPPLY ROUTE: click discovered Land for the forward camp. " +
           std::string(KeyNameFor(ETavroKeyScope::Map, ETavroKeyAction::CancelContext)) +
           " cancels without spending.";
}

// If no caravan is selected or map input is blocked, the call closes the menu whatever its state
// was, so it cannot open then.
platform::Reply STavroGameShell::ToggleSupplyCaravanMenu() {
    if (OwnerController == nullptr || !OwnerController->IsSupplyCaravanSelected() ||
        OwnerController->IsMapInputBlocked()) {
        bSupplyRouteMenuOpen = false;
        return platform::Reply::handled();
    }
    bSupplyRouteMenuOpen = !bSupplyRouteMenuOpen;
    // The content is built anew at each opening, so the list shows the settlements owned at that
    // moment. Closing leaves the old content in the box.
    if (const std::shared_ptr<platform::Box> MenuBox = GetSupplyRouteMenuBox();
        bSupplyRouteMenuOpen && MenuBox) {
        MenuBox->setContent(platform::makeWidget<platform::ScrollBox>(
            platform::ScrollBox::Arguments().slot(BuildSupplyCaravanMenu())));
    }
    return platform::Reply::handled();
}

std::shared_ptr<platform::Widget> STavroGameShell::BuildSupplyCaravanMenu() {
    std::vector<FTavroSupplySource> Sources;
    if (OwnerController != nullptr) {
        for (const auto& Settlement : OwnerController->GetCampaignSession()->GetPresentation().settlements) {
            if (Settlement.owned != 0) {
                Sources.push_back({Settlement.id, CityName(OwnerController, Settlement.id)});
            }
        }
    }
    // The callback holds a raw this, so it first asks the weak pointer whether the shell still
    // lives. The shell must already be owned by a shared pointer when this runs; otherwise the
    // weak pointer is empty, counts as expired, and clicks do nothing.
    std::weak_ptr<platform::Widget> Self = weak_from_this();
    return MakeSupplyCaravanMenu(Sources, ParchmentButtonStyle, [this, Self](tavro::EntityId Settlement) {
        if (!Self.expired()) {
            OnSupplySourceChosen(Settlement);
        }
    });
}

// The menu may have been open for a while, so the caravan, the map input and the settlement's
// owner are tested again. A refused choice still closes the menu but leaves the current targeting
// alone.
platform::Reply STavroGameShell::OnSupplySourceChosen(tavro::EntityId Settlement) {
    bSupplyRouteMenuOpen = false;
    ATavroPlayerController* Owner = OwnerController;
    if (Owner == nullptr || Owner->IsMapInputBlocked() || !Owner->IsSupplyCaravanSelected() ||
        !IsPlayersSettlement(*Owner->GetCampaignSession(), Settlement)) {
        return platform::Reply::handled();
    }
    // Old targeting is cleared first, so the source, flag and mode set below are what remains.
    Owner->ClearTargeting();
    Owner->SupplyRouteSource = Settlement;
    Owner->SupplyRouteTargeting = true;
    Owner->TargetingMode = ETavroTargetingMode::Move;
    Owner->StatusText = SupplyRouteTargetingStatus();
    return platform::Reply::handled();
}

} // namespace tavro::saga
