/*
 * Answers questions about the ledger and single cities, and holds the step that puts a new record
 * in place of State. Without a running campaign the queries give an empty list, a fixed sentence
 * or 0. ReplaceState hands the old record back, and references into it last only as long as the
 * caller keeps it.
 */
#include "TavroSaga/Session/TavroCampaignSession.h"

#include <utility>

namespace tavro::saga {
namespace {

// Static lifetime lets GetLedgerLines return a reference when there is no campaign.
const std::vector<FTavroLedgerLine> kNoLedgerLines;

} // namespace

std::unique_ptr<FTavroCampaignState>
FTavroCampaignSession::ReplaceState(std::unique_ptr<FTavroCampaignState> Next) {
    // LedgerGeneration rises only if the lines differ or there was no record before, so equal
    // ledgers keep their number.
    if (!State || State->Ledger != Next->Ledger) {
        ++LedgerGeneration;
    }
    return std::exchange(State, std::move(Next));
}

const std::vector<FTavroLedgerLine>& FTavroCampaignSession::GetLedgerLines() const {
    return IsCampaignRunning() ? State->Ledger : kNoLedgerLines;
}

std::string FTavroCampaignSession::GetCityHistoryText(tavro::EntityId Settlement) const {
    if (!IsCampaignRunning() || Settlement == 0) {
        return "No city is selected.";
    }
    const auto Found = State->CityHistories.find(Settlement);
    if (Found == State->CityHistories.end() || Found->second.empty()) {
        return "No observer-visible city history yet.";
    }
    const std::vector<std::string>& Lines = Found->second;
    std::string Text;
    for (std::size_t Index = 0; Index < Lines.size(); ++Index) {
        if (Index > 0) {
            Text += "\n\n";
        }
        Text += Lines[Index];
    }
    return Text;
}

std::uint64_t FTavroCampaignSession::QueryProcurement(tavro::EntityId Settlement) const {
    if (!IsCampaignRunning()) {
        return 0;
    }
    tavro::ProcurementPreview Preview;
    if (State->Session.previewProcurement(State->Presentation.playerPolity, Settlement, Preview) !=
        tavro::kSessionDone) {
        return 0;
    }
    return Preview.cost;
}

} // namespace tavro::saga
