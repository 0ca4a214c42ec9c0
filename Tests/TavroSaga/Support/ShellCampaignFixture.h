#pragma once

#include "TavroSaga/Controller/TavroPlayerController.h"
#include "TavroSaga/Research/TavroDefaultCampaignRules.h"
#include "TavroSaga/Session/TavroCampaignSession.h"
#include "TavroSaga/Session/TavroCampaignState.h"
#include "TavroSaga/Shell/TavroGameShell.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

// The set-up the shell's tests share: the one campaign they play, edits of its record, and a shell hosted
// by a controller.
namespace tavro::saga::testing {

// The campaign the shell's tests play: seed 909 on a 14-wide world, two peoples, the default rules.
inline bool CreateDefaultCampaign(FTavroCampaignSession& Holder) {
    return Holder.CreateCampaign(909, 14, 2, 1, 2, 1, kDefaultCampaignRules);
}

// The capital founded where the first settler party stands; 0 when the order is refused.
inline tavro::EntityId FoundCapital(FTavroCampaignSession& Holder) {
    if (!Holder.Submit(tavro::FoundSettlementPayload{Holder.GetFirstSettlerPartyHex()})) {
        return 0;
    }
    return Holder.GetLastFoundedSettlementId();
}

// Replaces the controller's campaign record with an edited copy, as a verified load would.
inline void EditCampaign(ATavroPlayerController& Controller,
                         const std::function<void(FTavroCampaignState&)>& Edit) {
    FTavroCampaignSession& Holder = *Controller.GetCampaignSession();
    auto State = Holder.TakeCampaignState();
    ASSERT_NE(State, nullptr);
    Edit(*State);
    Holder.InstallCampaignState(std::move(State));
}

// A shell owned by the controller and known to it as its shell.
inline std::shared_ptr<STavroGameShell> MakeHostedShell(ATavroPlayerController& Controller, bool bShowMenu) {
    auto Shell = STavroGameShell::Create(
        STavroGameShell::FArguments().OwnerController(&Controller).bShowMenu(bShowMenu));
    Controller.Shell = Shell;
    return Shell;
}

} // namespace tavro::saga::testing
