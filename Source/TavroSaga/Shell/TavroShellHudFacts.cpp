#include "TavroSaga/Shell/TavroShellHudFacts.h"

#include "TavroSaga/Controller/TavroPlayerController.h"

namespace tavro::saga {

const FTavroCampaignSession* HolderOf(const ATavroPlayerController* Owner) {
    return Owner != nullptr ? Owner->GetCampaignSession() : nullptr;
}

FTavroTurnButtonFacts ReadTurnButtonFacts(const ATavroPlayerController* Owner) {
    if (Owner == nullptr) {
        return {};
    }
    return {Owner->IsMatchResultHidden(), Owner->GetReminderText()};
}

FTavroGameMenuButtonFacts ReadGameMenuButtonFacts(const ATavroPlayerController* Owner) {
    if (Owner == nullptr) {
        return {};
    }
    return {Owner->bSaveFailed, Owner->StatusText};
}

} // namespace tavro::saga
