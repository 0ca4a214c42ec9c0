#pragma once

#include "Session/CampaignSession.h"
#include "Session/ResearchAndTreasuryRecords.h"
#include "TavroSaga/Session/TavroLedgerLine.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tavro::saga {

// A core ledger entry as the ledger screen shows it: its display kind and label replace the entry's kind.
FTavroLedgerLine MakeLedgerLine(const tavro::TreasuryLedgerEntry& Entry);

// The newest Most entries of the polity's ledger, read in pages of PageSize from the first: a long campaign
// shows its latest gold, not its first. Answers the core's status of the first failing read.
std::uint8_t ReadNewestLedgerEntries(const tavro::CampaignSession& Session, tavro::EntityId Polity,
                                     std::uint64_t PageSize, std::size_t Most,
                                     std::vector<tavro::TreasuryLedgerEntry>& Out);

} // namespace tavro::saga
