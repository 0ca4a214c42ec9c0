#include "TavroSaga/Session/TavroLedgerLines.h"

#include "TavroSaga/Session/TavroFeedLimits.h"
#include "TavroSaga/Text/FormattedLine.h"

#include <iterator>

namespace tavro::saga {

FTavroLedgerLine MakeLedgerLine(const tavro::TreasuryLedgerEntry& Entry) {
    FTavroLedgerLine Line{Entry.sequence, Entry.eventSequence, Entry.turn, 0,
                          Entry.amount,   Entry.balanceAfter,  {}};
    const std::uint64_t Settlement = Entry.settlement;
    switch (Entry.kind) {
    case 1:
        Line.Label = "Caravan road with the rival";
        break;
    case 2:
        Line.DisplayKind = 1;
        Line.Label = "Market receipts";
        break;
    case 3:
        Line.DisplayKind = 2;
        Line.Label = "Captured Market receipts";
        break;
    case 4:
        Line.DisplayKind = 3;
        Line.Label = FormatLine("Procured a city project (settlement %llu)", {Settlement});
        break;
    case 5:
        Line.DisplayKind = 4;
        Line.Label = "Caravan road opened — pays after each completed turn";
        break;
    case 6:
        Line.DisplayKind = 5;
        Line.Label = FormatLine("Market built in settlement %llu", {Settlement});
        break;
    case 7:
        Line.DisplayKind = 6;
        Line.Label = "1 per city + worked-tile gold";
        break;
    case 8:
        Line.DisplayKind = 7;
        Line.Label = FormatLine("Changed city priority (settlement %llu)", {Settlement});
        break;
    case 9:
        Line.DisplayKind = 8;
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
            return Status;
        }
        const bool bFull = Page.size() == PageSize;
        if (!Page.empty()) {
            From = Page.back().sequence + 1;
        }
        Out.insert(Out.end(), std::make_move_iterator(Page.begin()), std::make_move_iterator(Page.end()));
        KeepNewest(Out, Most);
        if (!bFull) {
            return tavro::kSessionDone;
        }
    }
}

} // namespace tavro::saga
