/*
 * Connects a minimap to a player controller for tests, through getters that ask the controller
 * anew on each call.
 */
#pragma once

#include "TavroSaga/Controller/TavroPlayerController.h"
#include "TavroSaga/Map/TavroMinimap.h"

#include "Platform/UI/Widget.h"

#include <memory>

namespace tavro::saga::testing {

// A minimap reading a controller's campaign, view and camera, each through its getter.
inline std::shared_ptr<STavroMinimap> MakeMinimapOver(ATavroPlayerController& Controller) {
    // The lambdas copy this address, so the controller must outlive their use. Holder's const
    // return type lets the minimap read the session but not change it.
    ATavroPlayerController* Owner = &Controller;
    return platform::makeWidget<STavroMinimap>(
        STavroMinimap::FArguments()
            .Holder([Owner]() -> const FTavroCampaignSession* { return Owner->GetCampaignSession(); })
            .ViewFootprint([Owner] { return Owner->GetViewFootprint(); })
            .MapInputBlocked([Owner] { return Owner->IsMapInputBlocked(); })
            .Camera([Owner] { return Owner->GetCameraPawn(); }));
}

} // namespace tavro::saga::testing
