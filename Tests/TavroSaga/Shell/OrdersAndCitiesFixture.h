#pragma once

#include "Session/HolderFixture.h"
#include "Support/InterfaceTestSupport.h"
#include "Support/ShownButtons.h"

#include "TavroSaga/Controller/TavroPlayerController.h"
#include "TavroSaga/Interface/TavroInterfaceTextures.h"
#include "TavroSaga/Shell/TavroGameShell.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace tavro::saga::testing {

// The startup campaign played to turn 3 in the controller's holder, with the capital (8) founded and the
// first Warband (10) out, under a new shell with its menu hidden; false when the campaign was not made.
inline bool PlayStartupToTurnThree(ATavroPlayerController& Controller,
                                   std::shared_ptr<STavroGameShell>& Shell) {
    SetInterfaceTextureLoader([](std::string_view) { return std::shared_ptr<const platform::UiImage>(); });
    FTavroCampaignSession& Holder = *Controller.GetCampaignSession();
    if (!test::CreateStartupCampaign(Holder)) {
        return false;
    }
    test::FoundCapitalAndTrainWarbands(Holder);
    test::EndTurnsUntil(Holder, 3);
    Shell =
        STavroGameShell::Create(STavroGameShell::FArguments().OwnerController(&Controller).bShowMenu(false));
    Controller.Shell = Shell;
    return true;
}

// A controller whose caravan test can stand in for a caravan, and that writes no saves.
class FOrdersCardController : public ATavroPlayerController {
public:
    bool IsSupplyCaravanSelected() const override {
        return bPartyIsCaravan ? SelectedUnit == 0 && SelectedParty != 0
                               : ATavroPlayerController::IsSupplyCaravanSelected();
    }
    void Autosave() override {}
    bool bPartyIsCaravan = false;
};

// The startup campaign played to turn 3 through a controller with its shell: the capital (8) founded and
// the first Warband (10) out.
class OrdersAndCitiesTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(PlayStartupToTurnThree(Controller, Shell)); }
    void TearDown() override { SetInterfaceTextureLoader({}); }

    FTavroCampaignSession& Holder() { return *Controller.GetCampaignSession(); }
    void SetRevision(std::uint8_t Revision) {
        test::EditRecord(Holder(), [Revision](FTavroCampaignState& State) {
            State.Match.rules.gameplayRevision = Revision;
        });
    }
    void SelectCapital() {
        Controller.SelectedUnit = 0;
        Controller.SelectedParty = 0;
        Controller.TargetChosenHex(test::kCapitalHex, false);
    }
    std::vector<std::string> CardTitles() { return ShownButtonTitles(Shell->GetCommandCardBox()); }

    UserFolderFixture Folders;
    FOrdersCardController Controller;
    std::shared_ptr<STavroGameShell> Shell;
};

} // namespace tavro::saga::testing
