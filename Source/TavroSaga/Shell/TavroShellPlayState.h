#pragma once

#include "Platform/World/Vectors.h"

#include "Foundation/EntityId.h"

#include <string>

namespace tavro::saga {

// The shell's own state over play: whether the menu shows and a campaign runs behind it, the cities its
// screens show, the diplomacy screen's reasons for opening by itself (never both), the command card's
// open parts and the hover hint.
class FTavroShellPlayState {
public:
    tavro::EntityId GetSelectedCity() const { return SelectedCity; }
    tavro::EntityId GetInspectedCity() const { return InspectedCity; }
    bool IsCampaignRunning() const { return bCampaignRunning; }
    bool IsAtlasFocusReleased() const { return bAtlasFocusReleased; }
    bool IsRivalGreetingPending() const { return bRivalGreetingPending; }
    bool IsWarDeclarationPending() const { return bWarDeclarationPending; }
    bool IsRetreatStepperShown() const { return bRetreatStepperShown; }
    void SetRetreatStepperShown(bool bShown) { bRetreatStepperShown = bShown; }
    bool IsSupplyRouteMenuOpen() const { return bSupplyRouteMenuOpen; }
    const std::string& GetHoverHintText() const { return HoverHintText; }
    bool IsHoverHintVisible() const { return bHoverHintVisible; }

protected:
    bool bMenuVisible = true;
    bool bCampaignRunning = false;
    bool bSupplyRouteMenuOpen = false;
    bool bRetreatStepperShown = false;
    bool bAtlasFocusReleased = false;
    bool bAtlasOpenedFromMenu = false;
    bool bRivalGreetingPending = false;
    bool bWarDeclarationPending = false;
    tavro::EntityId SelectedCity = 0;
    tavro::EntityId InspectedCity = 0;
    std::string HoverHintText;
    platform::Vector2 HoverHintPosition;
    platform::Vector2 HoverHintViewportSize;
    bool bHoverHintVisible = false;
};

} // namespace tavro::saga
