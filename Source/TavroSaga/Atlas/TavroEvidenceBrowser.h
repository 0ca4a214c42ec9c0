#pragma once

#include "TavroSaga/Atlas/TavroEvidenceTexts.h"

#include "Platform/Base/UrlOpener.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tavro::saga {

// One web source the selected record may open: its caption and the link that passed the check.
struct FTavroEvidenceWebSource {
    std::string Caption;
    std::string Link;
};

// What the evidence panel browses and remembers, apart from its widgets, so that it outlives a
// rebuild of the layout: the view, the filter value and search, the selected record, the records
// selected before, the last query's results and the outcome of the last web-source request. The selected
// record points into the Atlas index, which stays loaded while play lasts.
class FTavroEvidenceBrowser {
public:
    // The history keeps at most this many record ids; the oldest go first.
    static constexpr std::size_t kMostHistoryIds = 128;
    // The result list shows at most this many rows; the BROWSING line counts them all.
    static constexpr std::size_t kMostResultRows = 100;

    FTavroEvidenceBrowser();

    const FTavroEvidenceView& GetView() const { return View; }
    const std::string& GetSearchText() const { return SearchText; }
    const std::string& GetFilterValue() const { return FilterValue; }
    const FTavroAtlasEntry* GetSelectedEntry() const { return SelectedEntry; }
    const std::deque<std::string>& GetHistory() const { return History; }
    bool HasHistory() const { return !History.empty(); }
    std::int32_t GetResultCount() const { return ResultCount; }
    const std::vector<const FTavroAtlasEntry*>& GetResults() const { return Results; }
    const std::string& GetSourceLinkStatus() const { return SourceLinkStatus; }

    // The view buttons: each sets its view, empties the filter value and drops the selection.
    void SetScope(ETavroEvidenceScope Scope);
    void ShowTimeline();
    void ShowSources();
    void ShowClaimEvidence();
    void ShowRegions();
    // A filter value (empty for every value) or a new search text; each drops the selection.
    void SetFilterValue(std::string Value);
    void SetSearchText(std::string Text);
    // Selects the record; with history, the record selected until now joins the history when it differs.
    void SetSelectedEntry(const FTavroAtlasEntry* Entry, bool bWithHistory);
    // Back to every record by title, with no filter value and no search.
    void ResetFilters();

    // Runs the query and keeps its results; the selection stays when it is among them, else the first
    // result takes it (none without results).
    void Query(const FTavroAtlasIndex& Index);
    // The record BACK returns to: the newest id of the history that still names a record other than the
    // selected one. Ids passed on the way, and that one, leave the history. Null when none is left.
    const FTavroAtlasEntry* TakeHistoryTarget(const FTavroAtlasIndex& Index);

    std::vector<std::string> CollectFilterValues(const FTavroAtlasIndex& Index) const;
    // The selected record's citations whose links pass the check, in order.
    std::vector<FTavroEvidenceWebSource> CollectWebSources() const;
    // The sentence for a list of web sources that came out empty.
    std::string_view GetNoWebSourcesText() const;
    std::vector<const FTavroAtlasEntry*> CollectLinkedPages(const FTavroAtlasIndex& Index) const;

    std::string GetBrowseText() const;
    std::string GetRowLabel(const FTavroAtlasEntry& Entry) const;
    // The selected record's whole page, or the invitation to select one.
    std::string GetPageText() const;

    // The web sources were listed again: the last request's outcome goes.
    void ClearSourceLinkStatus() { SourceLinkStatus.clear(); }
    // Checks the link again and hands it to the browser; the outcome becomes the status line.
    void OpenWebSource(std::string_view Link);
    // The launcher that opens links; the system's, unless a test records them.
    void SetLinkLauncher(std::shared_ptr<platform::ProgramLauncher> Launcher);

private:
    void SetView(ETavroEvidenceScope Scope, ETavroEvidenceOrder Order, ETavroEvidenceFilterMode Mode);

    FTavroEvidenceView View;
    std::string SearchText;
    std::string FilterValue;
    const FTavroAtlasEntry* SelectedEntry = nullptr;
    std::deque<std::string> History;
    std::int32_t ResultCount = 0;
    std::vector<const FTavroAtlasEntry*> Results;
    std::string SourceLinkStatus;
    std::shared_ptr<platform::ProgramLauncher> LinkLauncher;
};

} // namespace tavro::saga
