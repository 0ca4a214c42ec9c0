#pragma once

#include "Session/ResearchAndTreasuryRecords.h"
#include "TavroSaga/Session/TavroLedgerLine.h"

namespace tavro::saga {

// A core ledger entry as the ledger screen shows it: its display kind and label replace the entry's kind.
FTavroLedgerLine MakeLedgerLine(const tavro::TreasuryLedgerEntry& Entry);

} // namespace tavro::saga
