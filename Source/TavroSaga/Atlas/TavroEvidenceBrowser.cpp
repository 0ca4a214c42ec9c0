/*
 * Holds the evidence panel's browsing state in one object and hands it to free functions that
 * query, format text and check links. The view, filter and search setters change state and drop
 * the selection without searching; the caller then runs Query, which refreshes the results and
 * settles the selected record. The page, web-source and linked-page getters read that selection,
 * so they are asked after Query. The history grows through SetSelectedEntry alone and is used up
 * by TakeHistoryTarget.
 */
#include "TavroSaga/Atlas/TavroEvidenceBrowser.h"

#include "TavroSaga/Atlas/TavroAtlasEntryText.h"
#include "TavroSaga/Atlas/TavroAtlasSourceLink.h"
#include "TavroSaga/Atlas/TavroAtlasWebSource.h"

#include <algorithm>

namespace tavro::saga {

FTavroEvidenceBrowser::FTavroEvidenceBrowser()
    : LinkLauncher(std::make_shared<platform::SystemProgramLauncher>()) {}

void FTavroEvidenceBrowser::SetView(ETavroEvidenceScope Scope, ETavroEvidenceOrder Order,
                                    ETavroEvidenceFilterMode Mode) {
    // A value picked under one filter mode, such as a region, need not exist under the next, so it
    // goes with the old view. The search text stays and keeps narrowing the new one.
    View = {Scope, Order, Mode};
    FilterValue.clear();
    SelectedEntry = nullptr;
}

void FTavroEvidenceBrowser::SetScope(ETavroEvidenceScope Scope) {
    SetView(Scope, ETavroEvidenceOrder::Title, ETavroEvidenceFilterMode::Topic);
}

void FTavroEvidenceBrowser::ShowTimeline() {
    SetView(ETavroEvidenceScope::History, ETavroEvidenceOrder::Timeline, ETavroEvidenceFilterMode::Topic);
}

void FTavroEvidenceBrowser::ShowSources() {
    SetView(ETavroEvidenceScope::History, ETavroEvidenceOrder::Title, ETavroEvidenceFilterMode::CitationKind);
}

void FTavroEvidenceBrowser::ShowClaimEvidence() {
    SetView(ETavroEvidenceScope::History, ETavroEvidenceOrder::Title,
            ETavroEvidenceFilterMode::ClaimEvidence);
}

void FTavroEvidenceBrowser::ShowRegions() {
    SetView(ETavroEvidenceScope::History, ETavroEvidenceOrder::Title, ETavroEvidenceFilterMode::Region);
}

void FTavroEvidenceBrowser::SetFilterValue(std::string Value) {
    FilterValue = std::move(Value);
    SelectedEntry = nullptr;
}

void FTavroEvidenceBrowser::SetSearchText(std::string Text) {
    SearchText = std::move(Text);
    SelectedEntry = nullptr;
}

void FTavroEvidenceBrowser::SetSelectedEntry(const FTavroAtlasEntry* Entry, bool bWithHistory) {
    // Selecting the same record again adds nothing, nor does a selection made while none was held.
    // Ids are kept instead of pointers and looked up again on the way back. At 128 ids the oldest
    // goes, leaving 127 before the new one joins.
    if (bWithHistory && SelectedEntry != nullptr && Entry != SelectedEntry) {
        while (History.size() >= kMostHistoryIds) {
            History.pop_front();
        }
        History.push_back(SelectedEntry->Id);
    }
    SelectedEntry = Entry;
}

// The selection is left alone here, unlike in the setters above, so the caller decides which
// record stays open.
void FTavroEvidenceBrowser::ResetFilters() {
    View = {};
    FilterValue.clear();
    SearchText.clear();
}

void FTavroEvidenceBrowser::Query(const FTavroAtlasIndex& Index) {
    Results = QueryEvidenceEntries(Index, SearchText, View.Scope, FilterValue, View.Order, View.FilterMode);
    ResultCount = static_cast<std::int32_t>(Results.size());
    if (Results.empty()) {
        SelectedEntry = nullptr;
    } else if (std::find(Results.begin(), Results.end(), SelectedEntry) == Results.end()) {
        // A selection dropped by a setter is null and lands here too. The direct assignment
        // bypasses SetSelectedEntry, so a record picked by the query pushes nothing onto the
        // history.
        SelectedEntry = Results.front();
    }
}

const FTavroAtlasEntry* FTavroEvidenceBrowser::TakeHistoryTarget(const FTavroAtlasIndex& Index) {
    while (!History.empty()) {
        const FTavroAtlasEntry* Found = Index.FindEntryById(History.back());
        // Removed before the test, so an id that leads nowhere cannot block the walk: with A, B
        // and C stored and C selected, C is discarded, B is returned and A remains.
        History.pop_back();
        if (Found != nullptr && Found != SelectedEntry) {
            return Found;
        }
    }
    return nullptr;
}

std::vector<std::string> FTavroEvidenceBrowser::CollectFilterValues(const FTavroAtlasIndex& Index) const {
    return CollectEvidenceFilterValues(Index, View.Scope, View.FilterMode);
}

std::vector<FTavroEvidenceWebSource> FTavroEvidenceBrowser::CollectWebSources() const {
    std::vector<FTavroEvidenceWebSource> Sources;
    if (SelectedEntry == nullptr) {
        return Sources;
    }
    for (const FTavroAtlasCitation& Citation : SelectedEntry->Citations) {
        std::string Link = OpenAtlasSourceLink(Citation);
        if (!Link.empty()) {
            Sources.push_back({FormatWebSourceCaption(*SelectedEntry, Citation), std::move(Link)});
        }
    }
    return Sources;
}

std::string_view FTavroEvidenceBrowser::GetNoWebSourcesText() const {
    const bool bHistorical =
        SelectedEntry != nullptr && SelectedEntry->Kind == ETavroAtlasRecordKind::HistoricalEntry;
    return bHistorical ? kNoExplicitWebSourceText : kNoHistoricalWebSourcesText;
}

std::vector<const FTavroAtlasEntry*>
FTavroEvidenceBrowser::CollectLinkedPages(const FTavroAtlasIndex& Index) const {
    if (SelectedEntry == nullptr) {
        return {};
    }
    return CollectLinkedEntries(Index, *SelectedEntry);
}

std::string FTavroEvidenceBrowser::GetBrowseText() const {
    return FormatEvidenceBrowseText(View, FilterValue, ResultCount);
}

std::string FTavroEvidenceBrowser::GetRowLabel(const FTavroAtlasEntry& Entry) const {
    return FormatEvidenceRowLabel(Entry, View);
}

std::string FTavroEvidenceBrowser::GetPageText() const {
    return SelectedEntry != nullptr ? FormatAtlasEntryText(*SelectedEntry)
                                    : std::string(kEvidencePagePlaceholder);
}

void FTavroEvidenceBrowser::OpenWebSource(std::string_view Link) {
    SourceLinkStatus = OpenAtlasWebSource(Link, *LinkLauncher);
}

void FTavroEvidenceBrowser::SetLinkLauncher(std::shared_ptr<platform::ProgramLauncher> Launcher) {
    // A null launcher is ignored, so the one set in the constructor stays and OpenWebSource can
    // use LinkLauncher untested.
    if (Launcher) {
        LinkLauncher = std::move(Launcher);
    }
}

} // namespace tavro::saga
