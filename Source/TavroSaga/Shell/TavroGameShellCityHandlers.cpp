/*
 * Carries out the orders given on the city decisions screen, by button or by key. The two
 * visibility getters decide which choices count as present, and HandleCityShortcutKey consults
 * them before it calls the same handlers as the buttons. The handlers check for a city or
 * controller, pass the order on, and report it handled even when they did nothing.
 */
#include "TavroSaga/Shell/TavroGameShell.h"

#include "TavroSaga/Controller/TavroPlayerController.h"
#include "TavroSaga/Shell/TavroCityDecisionTexts.h"

#include <array>

namespace tavro::saga {
namespace {

using platform::Key;

struct FTavroProjectKey {
    Key ProjectKey;
    std::uint8_t Project;
};

// The letter that queues each project on the city decisions screen, in the order the keys are tried.
constexpr std::array<FTavroProjectKey, 15> ProjectKeys{{
    {Key::W, 1},
    {Key::A, 5},
    {Key::G, 6},
    {Key::S, 7},
    {Key::F, 4},
    {Key::B, 2},
    {Key::M, 8},
    {Key::O, 3},
    {Key::P, 9},
    {Key::D, 10},
    {Key::J, 11},
    {Key::L, 12},
    {Key::C, 13},
    {Key::K, 14},
    {Key::V, 15},
}};

// Keys 1 to 5 choose the foci 1 (Sustenance) to 5 (Learning).
constexpr std::array<Key, 5> FocusKeys{Key::Digit1, Key::Digit2, Key::Digit3, Key::Digit4, Key::Digit5};

} // namespace

platform::Reply STavroGameShell::SetInspectedCityFocus(std::uint8_t Focus) {
    if (HasInspectedCity() && OwnerController != nullptr) {
        OwnerController->ChangeSettlementFocus(GetInspectedCity(), Focus);
    }
    return platform::Reply::handled();
}

platform::Reply STavroGameShell::QueueProductionShortcut(std::uint8_t Project) {
    // The visibility test is repeated here so that a project that is no longer offered is not
    // queued, whichever way the call came.
    if (HasInspectedCity() && OwnerController != nullptr &&
        GetProductionChoiceVisibility(Project) == platform::Visibility::Visible) {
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

// A project shows only in a running campaign whose match rules and mastered arts offer it. No city
// is needed for this answer.
platform::Visibility STavroGameShell::GetProductionChoiceVisibility(std::uint8_t Project) const {
    const FTavroCampaignSession* Session =
        OwnerController != nullptr ? OwnerController->GetCampaignSession() : nullptr;
    return Session != nullptr && Session->IsCampaignRunning() &&
                   IsProductionChoiceOffered(Project, Session->GetMatchRules(),
                                             Session->GetResearchState().masteredArts)
               ? platform::Visibility::Visible
               : platform::Visibility::Collapsed;
}

// An option that exists but is rejected still shows its row; only a missing option hides it.
platform::Visibility STavroGameShell::GetCityProjectRowVisibility(std::uint8_t Focus) const {
    const FTavroCampaignSession* Session =
        HasInspectedCity() && OwnerController != nullptr ? OwnerController->GetCampaignSession() : nullptr;
    return Session != nullptr && Session->FindCityResearchBenefit(GetInspectedCity(), Focus) != nullptr
               ? platform::Visibility::Visible
               : platform::Visibility::Collapsed;
}

// Returns false for a key it does not use, so the caller can try it elsewhere.
bool STavroGameShell::HandleCityShortcutKey(const platform::KeyInput& Key) {
    if (Key.type != platform::KeyEventType::Pressed || OwnerController == nullptr || !HasInspectedCity() ||
        OwnerController->IsMatchResultPending()) {
        return false;
    }
    for (std::size_t Index = 0; Index < FocusKeys.size(); ++Index) {
        // Foci count from 1 and the array from 0, so Digit3 at index 2 gives focus 3.
        const auto Focus = static_cast<std::uint8_t>(Index + 1);
        if (Key.key == FocusKeys[Index] &&
            GetCityProjectRowVisibility(Focus) == platform::Visibility::Visible) {
            return SetInspectedCityFocus(Focus).isHandled();
        }
    }
    // A letter whose project is hidden falls through the loop and is reported as unhandled: G
    // works only while project 6 is offered.
    for (const FTavroProjectKey& Row : ProjectKeys) {
        if (Key.key == Row.ProjectKey &&
            GetProductionChoiceVisibility(Row.Project) == platform::Visibility::Visible) {
            return QueueProductionShortcut(Row.Project).isHandled();
        }
    }
    return false;
}

} // namespace tavro::saga
