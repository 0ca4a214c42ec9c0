/*
 * Captions the turn button and carries out its press, both from the same reminder query; a press
 * ends the turn only when nothing is pending.
 */
#include "TavroSaga/Controller/TavroPlayerController.h"

#include <array>
#include <string_view>

namespace tavro::saga {
namespace {

// The turn button's caption by reminder kind; kind 0 (nothing pending) has none.
constexpr std::array<std::string_view, 7> kReminderCaptions = {
    "",
    "CHOOSE PRODUCTION",
    "CLEAR DEPLOYMENT SPACE",
    "UNIT NEEDS ORDERS",
    "PARTY NEEDS ORDERS",
    "CHOOSE RESEARCH",
    "CITY FULL · MOVE A UNIT OUT",
};

} // namespace

std::string ATavroPlayerController::GetReminderText() const {
    const std::uint8_t Kind = FindPendingReminder(false).Kind;
    // A kind past the table, 7 or more, gives an empty caption instead of a read out of bounds.
    return Kind < kReminderCaptions.size() ? std::string(kReminderCaptions[Kind]) : std::string();
}

void ATavroPlayerController::OnReminderButton() {
    // Tested before the input block, so a hidden result can be brought back even while the map is
    // blocked.
    if (IsMatchResultHidden()) {
        ShowMatchResultAgain();
        return;
    }
    if (IsMapInputBlocked()) {
        return;
    }
    if (const FTavroTurnReminder Reminder = FindPendingReminder(false); Reminder.Kind != reminder::None) {
        ActOnReminder(Reminder);
        return;
    }
    OnEndTurn();
}

} // namespace tavro::saga
