/*
 * Builds the treasury ledger screen and feeds it from the running campaign session. Totals, lines
 * and generation are separate callbacks, and each finds the session again through
 * GetRunningTreasuryHolder. With no controller or running campaign they fall back to default
 * totals, no lines and a generation of 0 for the shell's ledger watch.
 */
#include "TavroSaga/Shell/TavroGameShell.h"
#include "TavroSaga/Shell/TavroGameShellParts.h"

#include "TavroSaga/Controller/TavroPlayerController.h"
#include "TavroSaga/Realm/TavroTreasuryLedgerScreen.h"
#include "TavroSaga/Session/TavroCampaignSession.h"

namespace tavro::saga {
namespace {

// None without a controller or a running campaign.
const FTavroCampaignSession* GetRunningTreasuryHolder(ATavroPlayerController* Owner) {
    if (Owner == nullptr) {
        return nullptr;
    }
    const FTavroCampaignSession* Holder = Owner->GetCampaignSession();
    // A session that exists but runs no campaign counts as none, so its figures are not shown.
    return Holder != nullptr && Holder->IsCampaignRunning() ? Holder : nullptr;
}

} // namespace

std::shared_ptr<STavroTreasuryLedgerScreen> BuildTreasuryLedger(STavroGameShell& Shell) {
    // The holder is asked afresh on every read, since a verified load replaces it.
    return platform::makeWidget<STavroTreasuryLedgerScreen>(
        STavroTreasuryLedgerScreen::FArguments()
            .Totals([&Shell] {
                const FTavroCampaignSession* Holder = GetRunningTreasuryHolder(Shell.GetOwnerController());
                if (Holder == nullptr) {
                    return FTavroTreasuryTotals{};
                }
                return FTavroTreasuryTotals{Holder->GetTreasuryGold(), Holder->GetTotalGoldEarned(),
                                            Holder->GetTotalGoldSpent(), Holder->GetIncomePerTurn()};
            })
            .Lines([&Shell]() -> const std::vector<FTavroLedgerLine>* {
                // The lines are lent, not copied: the pointer leads into the session, so it must
                // be fetched again and not kept across a load.
                const FTavroCampaignSession* Holder = GetRunningTreasuryHolder(Shell.GetOwnerController());
                return Holder != nullptr ? &Holder->GetLedgerLines() : nullptr;
            })
            .Generation([&Shell] {
                const FTavroCampaignSession* Holder = GetRunningTreasuryHolder(Shell.GetOwnerController());
                // The watch sees the session's address as well as its number. From a fresh watch,
                // session A at generation 3 gives 1, the same again still 1, and a different
                // session B, also at 3, gives 2.
                return Shell.GetTreasuryLedgerWatch().Observe(
                    Holder, Holder != nullptr ? Holder->GetLedgerGeneration() : 0);
            }));
}

} // namespace tavro::saga
