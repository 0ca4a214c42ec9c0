/*
 * Plays a save, a load and a cancelled load through the running game and reports the result on
 * stderr. Each call to step handles one stage and returns, because the keys it feeds reach the
 * game only on the next tick; step_ remembers where to go on. The revision noted after the save is
 * the mark that both loads are judged by. A failure at any stage goes through fail, which ends the
 * check.
 */
#include "WindowLoadCheck.h"

#include "Platform/World/InputEvent.h"
#include "TavroSaga/Controller/TavroPlayerController.h"
#include "TavroSaga/Research/TavroDefaultCampaignRules.h"
#include "TavroSaga/Shell/TavroGameShell.h"

#include <cstdio>
#include <memory>

namespace tavro::game {
namespace {

using saga::ATavroPlayerController;
using saga::ETavroShellPage;
using saga::STavroGameShell;

// The frames the start-up takes before the check begins, and the longest a load may take.
constexpr std::uint64_t kSettleFrames = 10;
// The limit counts calls, one a frame, and not time: at 60 frames a second it comes to 50 seconds.
constexpr std::uint64_t kMostLoadFrames = 3000;

// Down and up are fed together, so the key is not left held for later frames.
void press(platform::World& world, platform::Key key) {
    world.feedInput(platform::InputEvent::keyDown(key));
    world.feedInput(platform::InputEvent::keyUp(key));
}

void showSavedGames(STavroGameShell& shell) {
    shell.SetMenuVisible(true);
    shell.SetPage(ETavroShellPage::SavedGames);
}

} // namespace

// Moving to Done makes every later call to step return early, so only the first failure is
// reported.
void WindowLoadCheck::fail(std::string why) {
    failure_ = std::move(why);
    std::fprintf(stderr, "Window load check failed: %s\n", failure_.c_str());
    step_ = Step::Done;
}

void WindowLoadCheck::step(platform::World& world) {
    // The cast gives null for a missing controller or one of another kind, and the shell is then
    // null too. The single test of the shell below therefore covers both.
    auto* controller = dynamic_cast<ATavroPlayerController*>(world.playerController());
    auto shell =
        controller != nullptr ? std::dynamic_pointer_cast<STavroGameShell>(controller->Shell) : nullptr;
    // The count goes up before the comparison, so the first nine calls do nothing and the tenth
    // begins. A shell that is still missing during those nine calls is not a failure.
    if (++frames_ < kSettleFrames || step_ == Step::Done) {
        return;
    }
    if (shell == nullptr) {
        return fail("no controller with a shell");
    }
    saga::FTavroCampaignSession& holder = *controller->GetCampaignSession();
    switch (step_) {
    case Step::Start:
        if (!controller->StartDefaultCampaign(1, 2, 1, saga::kDefaultCampaignRules) ||
            !controller->SaveToSlot("Window check", "", false)) {
            return fail("the campaign could not be started and saved: " + controller->StatusText);
        }
        // Taken between the save and the end of the turn: this is the revision a load of the save
        // has to bring back.
        savedRevision_ = holder.GetRevision();
        // The turn goes straight to the session, so the controller is refreshed by hand
        // afterwards.
        holder.Submit(tavro::EndTurnPayload{});
        controller->RefreshPresentation(false);
        showSavedGames(*shell);
        step_ = Step::LoadBack;
        return;
    case Step::LoadBack:
        // Continue loads the autosave the named save refreshed; the turn played since asks first. The keys
        // reach the game on the next tick.
        press(world, platform::Key::C);
        step_ = Step::AnswerPrompt;
        return;
    case Step::AnswerPrompt:
        // One tick has passed since C was fed, so the prompt must be open by now; there is no
        // waiting for it.
        if (shell->GetCurrentPage() != ETavroShellPage::UnsavedChangesPrompt) {
            return fail("Continue did not ask about the turn played since the save (page " +
                        std::to_string(static_cast<int>(shell->GetCurrentPage())) + ", continue '" +
                        shell->GetContinueSaveId() + "', " + controller->StatusText + ")");
        }
        press(world, platform::Key::D);
        step_ = Step::AwaitLoad;
        waited_ = 0;
        return;
    case Step::AwaitLoad:
        // While a load is pending, the check looks again on the next frame. When the limit is
        // reached it falls through to the test below, where a revision that has not come back
        // counts as a failure.
        if (controller->HasPendingLoad() && ++waited_ < kMostLoadFrames) {
            return;
        }
        if (holder.GetRevision() != savedRevision_ || shell->IsMenuVisible()) {
            return fail("the save did not load back: " + controller->StatusText);
        }
        showSavedGames(*shell);
        step_ = Step::LoadAgain;
        return;
    case Step::LoadAgain:
        // Escape right behind Continue: the load starts and is cancelled before its result is taken.
        press(world, platform::Key::C);
        press(world, platform::Key::Escape);
        step_ = Step::AwaitCancel;
        waited_ = 0;
        return;
    case Step::AwaitCancel:
        if (controller->HasPendingLoad() && ++waited_ < kMostLoadFrames) {
            return;
        }
        // The status is compared word for word, so a change to that sentence in the game has to be
        // made here too. The revision shows that the campaign was left alone, and the page that
        // the menu stayed where it was.
        if (controller->StatusText != "Load cancelled. Your current campaign is unchanged." ||
            holder.GetRevision() != savedRevision_ ||
            shell->GetCurrentPage() != ETavroShellPage::SavedGames) {
            return fail("the second load was not cancelled: " + controller->StatusText);
        }
        std::fprintf(stderr, "Window load check passed.\n");
        step_ = Step::Done;
        return;
    case Step::Done:
        return;
    }
}

} // namespace tavro::game
