/*
 * Prepares the treasury ledger for display in two independent steps. One reads the session's
 * entries page by page from sequence 0 and keeps the newest; the other turns a single core entry
 * into a labelled line. Reading stops at the first page that is not full or at the first failing
 * read.
 */
#include "TavroSaga/Session/TavroLedgerLines.h"

#include "State/TreasuryRecords.h"
#include "TavroSaga/Session/TavroFeedLimits.h"
#include "TavroSaga/Text/FormattedLine.h"

#include <iterator>

namespace tavro::saga {

FTavroLedgerLine MakeLedgerLine(const tavro::TreasuryLedgerEntry& Entry) {
    // Kind starts as CaravanRoad and Label empty, so the CaravanRoad case sets only the label, and
    // a kind outside the switch keeps both starting values.
    FTavroLedgerLine Line{Entry.sequence, Entry.eventSequence, Entry.turn, ETavroLedgerKind::CaravanRoad,
                          Entry.amount,   Entry.balanceAfter,  {}};
    const std::uint64_t Settlement = Entry.settlement;
    using Kind = tavro::TreasuryLedgerKind;
    switch (static_cast<Kind>(Entry.kind)) {
    case Kind::CaravanRoad:
        Line.Label = "Caravan road with the rival";
        break;
    case Kind::Market:
        Line.Kind = ETavroLedgerKind::Market;
        Line.Label = "Market receipts";
        break;
    case Kind::CapturedMarket:
        Line.Kind = ETavroLedgerKind::CapturedMarket;
        Line.Label = "Captured Market receipts";
        break;
    case Kind::Procurement:
        Line.Kind = ETavroLedgerKind::Procurement;
        Line.Label = FormatLine("Procured a city project (settlement %llu)", {Settlement});
        break;
    case Kind::RoadOpened:
        Line.Kind = ETavroLedgerKind::RoadOpened;
        Line.Label = "Caravan road opened — pays after each completed turn";
        break;
    case Kind::MarketBuilt:
        Line.Kind = ETavroLedgerKind::MarketBuilt;
        Line.Label = FormatLine("Market built in settlement %llu", {Settlement});
        break;
    case Kind::LocalCommerce:
        Line.Kind = ETavroLedgerKind::LocalCommerce;
        Line.Label = "1 per city + worked-tile gold";
        break;
    case Kind::CityPriority:
        Line.Kind = ETavroLedgerKind::CityPriority;
        Line.Label = FormatLine("Changed city priority (settlement %llu)", {Settlement});
        break;
    case Kind::ForwardProvisions:
        Line.Kind = ETavroLedgerKind::ForwardProvisions;
        Line.Label = FormatLine("Forward provisions loaded at settlement %llu", {Settlement});
        break;
    default:
        break;
    }
    return Line;
}

std::uint8_t ReadNewestLedgerEntries(const tavro::CampaignSession& Session, tavro::EntityId Polity,
                                     std::uint64_t PageSize, std::size_t Most,
                                     std::vector<tavro::TreasuryLedgerEntry>& Out) {
    Out.clear();
    std::uint64_t From = 0;
    while (true) {
        std::vector<tavro::TreasuryLedgerEntry> Page;
        const std::uint8_t Status = Session.treasuryLedgerEntries(Polity, From, PageSize, Page);
        if (Status != tavro::kSessionDone) {
            // Out keeps what earlier pages delivered, so only a done status means it holds the
            // newest entries.
            return Status;
        }
        // A full page may have more behind it. With 128 entries and pages of 64, a third, empty
        // read ends the loop. PageSize must be above 0, or an empty page would count as full.
        const bool bFull = Page.size() == PageSize;
        if (!Page.empty()) {
            // The next page starts just past the last sequence read, so no entry comes twice.
            From = Page.back().sequence + 1;
        }
        Out.insert(Out.end(), std::make_move_iterator(Page.begin()), std::make_move_iterator(Page.end()));
        // Trimming after each page keeps Out small however long the ledger is. With Most 100,
        // pages of 64 and 150 entries, Out holds 64, then 128 cut to 100, then 122 cut to 100.
        KeepNewest(Out, Most);
        if (!bFull) {
            return tavro::kSessionDone;
        }
    }
}

} // namespace tavro::saga
