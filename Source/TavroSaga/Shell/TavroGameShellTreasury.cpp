#include "TavroSaga/Shell/TavroGameShell.h"

#include "TavroSaga/Controller/TavroPlayerController.h"
#include "TavroSaga/Realm/TavroTreasuryLedgerScreen.h"
#include "TavroSaga/Session/TavroCampaignSession.h"

namespace tavro::saga {

std::shared_ptr<platform::Widget> STavroGameShell::BuildTreasuryLedger() {
    // The holder is asked afresh on every read, since a verified load replaces it.
    TreasuryLedger = platform::makeWidget<STavroTreasuryLedgerScreen>(
        STavroTreasuryLedgerScreen::FArguments()
            .Totals([this] {
                const FTavroCampaignSession* Holder = GetRunningTreasuryHolder();
                if (Holder == nullptr) {
                    return FTavroTreasuryTotals{};
                }
                return FTavroTreasuryTotals{Holder->GetTreasuryGold(), Holder->GetTotalGoldEarned(),
                                            Holder->GetTotalGoldSpent(), Holder->GetIncomePerTurn()};
            })
            .Lines([this]() -> const std::vector<FTavroLedgerLine>* {
                const FTavroCampaignSession* Holder = GetRunningTreasuryHolder();
                return Holder != nullptr ? &Holder->GetLedgerLines() : nullptr;
            })
            .Generation([this] {
                const FTavroCampaignSession* Holder = GetRunningTreasuryHolder();
                return TreasuryLedgerWatch.Observe(Holder,
                                                   Holder != nullptr ? Holder->GetLedgerGeneration() : 0);
            }));
    return TreasuryLedger;
}

const FTavroCampaignSession* STavroGameShell::GetRunningTreasuryHolder() const {
    if (OwnerController == nullptr) {
        return nullptr;
    }
    const FTavroCampaignSession* Holder = OwnerController->GetCampaignSession();
    return Holder != nullptr && Holder->IsCampaignRunning() ? Holder : nullptr;
}

} // namespace tavro::saga
