/*
 * Wires the council screen and the assault planner to the player controller and gives the shell
 * its calls to refresh, open, close and query them. Buttons reach the controller through callbacks
 * that look it up on each press, so the widgets hold no controller pointer of their own. Council
 * commands go from button to controller, and then RefreshDiplomacyScreen reads the session again
 * and pushes new state into the screen. The planner works the other way round: it is handed a
 * source and asks it for the session whenever it needs one.
 */
#include "TavroSaga/Shell/TavroGameShell.h"
#include "TavroSaga/Shell/TavroGameShellParts.h"

#include "TavroSaga/Controller/TavroPlayerController.h"
#include "TavroSaga/Realm/TavroAssaultPlanner.h"
#include "TavroSaga/Realm/TavroDiplomacyScreen.h"
#include "TavroSaga/Realm/TavroRealmSessionViews.h"
#include "TavroSaga/Session/TavroCampaignSession.h"

namespace tavro::saga {

std::shared_ptr<STavroDiplomacyScreen> BuildDiplomacyScreen(STavroGameShell& Shell) {
    // Each command runs only over a running campaign, then shows the council its answer.
    auto Command = [&Shell](bool (*Operation)(ATavroPlayerController&)) {
        // Operation is copied into the callback because the parameter is gone by the time a button
        // is pressed. Shell is held by reference, so it must outlive the screen. A plain function
        // pointer is enough, since none of the lambdas passed in captures anything.
        return [&Shell, Operation] {
            ATavroPlayerController* OwnerController = Shell.GetOwnerController();
            if (OwnerController == nullptr) {
                return;
            }
            const FTavroCampaignSession* Session = OwnerController->GetCampaignSession();
            if (Session == nullptr || !Session->IsCampaignRunning()) {
                return;
            }
            // The returned bool is dropped: the refresh runs after a refusal as well as after a
            // success, so the screen is redrawn from the session in both cases.
            Operation(*OwnerController);
            Shell.RefreshDiplomacyScreen();
        };
    };
    return platform::makeWidget<STavroDiplomacyScreen>(
        STavroDiplomacyScreen::FArguments()
            .OnDeclareWar(Command([](ATavroPlayerController& Owner) {
                // The result of this call is not used, so a fixed true gives the lambda the
                // signature that Command takes.
                Owner.DeclareWar();
                return true;
            }))
            .OnOfferPeace(Command([](ATavroPlayerController& Owner) { return Owner.OfferPeace(); }))
            .OnAcceptPeace(Command([](ATavroPlayerController& Owner) { return Owner.AcceptPeace(); }))
            .OnAcceptAccord(Command([](ATavroPlayerController& Owner) { return Owner.AcceptAccord(); }))
            .OnDeclineAccord(Command([](ATavroPlayerController& Owner) { return Owner.DeclineAccord(); }))
            .OnDeclinePeace(Command([](ATavroPlayerController& Owner) { return Owner.DeclinePeace(); }))
            .OnClose([&Shell] {
                // Closing bypasses the Command wrapper, so it also works when no campaign is
                // running. The notices are cleared even if there is no controller left to ask.
                Shell.ClearDiplomacyNotices();
                ATavroPlayerController* OwnerController = Shell.GetOwnerController();
                // The controller offers a toggle here, so the open state is tested first; without
                // the test, a second close would open the council again.
                if (OwnerController != nullptr && OwnerController->IsDiplomacyOpen()) {
                    OwnerController->ToggleDiplomacy();
                }
            })
            .OnOpenTrade(Command([](ATavroPlayerController& Owner) { return Owner.OpenCaravanTrade(); }))
            .OnSendEnvoy(Command([](ATavroPlayerController& Owner) { return Owner.SendEnvoy(); })));
}

std::shared_ptr<STavroAssaultPlanner> BuildAssaultPlanner(STavroGameShell& Shell) {
    return platform::makeWidget<STavroAssaultPlanner>(
        STavroAssaultPlanner::FArguments()
            .OnConfirm([&Shell](FTavroAssaultPlan Plan) {
                ATavroPlayerController* OwnerController = Shell.GetOwnerController();
                // Without a controller the planner gets false, the same answer as for a refused
                // assault.
                return OwnerController != nullptr && OwnerController->ConfirmCoordinatedAssault(Plan);
            })
            .OnClosed([&Shell] { CancelAssaultAndClearTargeting(Shell); }),
        // Hidden until it opens; from then on it sets its own visibility.
        platform::Widget::Options().visibility(platform::Visibility::Collapsed));
}

void STavroGameShell::RefreshDiplomacyScreen() {
    if (OwnerController == nullptr || DiplomacyScreen == nullptr) {
        return;
    }
    const FTavroCampaignSession* Session = OwnerController->GetCampaignSession();
    if (Session == nullptr || !Session->IsCampaignRunning()) {
        // An early return leaves the screen with whatever it showed last; nothing is blanked.
        return;
    }
    DiplomacyScreen->Refresh(MakeDiplomacyRefresh(*Session, bRivalGreetingPending, bWarDeclarationPending));
}

bool STavroGameShell::OpenAssaultPlanner(FTavroCampaignSession& Holder, tavro::HexCoord Target,
                                         tavro::EntityId FirstUnit) {
    if (AssaultPlanner == nullptr) {
        return false;
    }
    // The controller's holder is asked afresh, since a verified load replaces it.
    FTavroCampaignSession* const Given = &Holder;
    // Given is used only while the shell has no controller, and then the caller's session must
    // outlive the planner's use of the source. With a controller, its answer is passed on even
    // when that is null, and Given is not a fallback for it.
    return AssaultPlanner->Open(MakeAssaultPlannerSource([this, Given]() -> FTavroCampaignSession* {
                                    return OwnerController != nullptr ? OwnerController->GetCampaignSession()
                                                                      : Given;
                                }),
                                Target, FirstUnit);
}

void STavroGameShell::CloseAssaultPlanner() {
    if (AssaultPlanner != nullptr) {
        AssaultPlanner->Close();
    }
}

bool STavroGameShell::IsAssaultPlannerShown() const {
    return AssaultPlanner != nullptr && AssaultPlanner->IsOpen();
}

void STavroGameShell::CancelAssaultPlanning() {
    CloseAssaultPlanner();
}

bool STavroGameShell::IsWarConfirmationOpen() const {
    return DiplomacyScreen != nullptr && DiplomacyScreen->GetState().bConfirmingWar;
}

bool STavroGameShell::HandleDiplomacyScreenKey(const platform::KeyInput& Key) {
    // The key's type is not passed on: the event is built with repeat set to false.
    // HandleMapLevelKey turns repeats away before it calls this, so a held key does not arrive
    // here looking like a fresh press.
    return DiplomacyScreen != nullptr &&
           DiplomacyScreen->HandleKey(platform::KeyEvent{Key.key, Key.modifiers, false});
}

} // namespace tavro::saga
