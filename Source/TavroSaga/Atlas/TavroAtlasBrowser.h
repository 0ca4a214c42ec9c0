#pragma once

#include "TavroSaga/Atlas/TavroAtlasCatalogRow.h"
#include "TavroSaga/Atlas/TavroAtlasIndex.h"
#include "TavroSaga/Atlas/TavroAtlasKeyHints.h"
#include "TavroSaga/Atlas/TavroAtlasNarrationPort.h"
#include "TavroSaga/Atlas/TavroAtlasSearch.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tavro::saga {

enum class ETavroAtlasPageView : std::uint8_t { GameplayView = 0, HistoryView = 1, SourcesView = 2 };

// One view BACK and FORWARD return to; kept in memory only.
struct FTavroAtlasViewState {
    ETavroAtlasTopic Topic = ETavroAtlasTopic::Units;
    ETavroAtlasStatusFilter StatusFilter = ETavroAtlasStatusFilter::All;
    std::string SearchText;
    std::string SelectedKey;
    float PageScrollOffset = 0.0f;
    ETavroAtlasPageView PageView = ETavroAtlasPageView::GameplayView;
};

inline constexpr std::size_t kAtlasHistoryLimit = 128;
inline constexpr std::size_t kAtlasCompareLimit = 3;

// What the Atlas workspace shows and how it moves between views: the catalog, the results, the selection,
// the page view, the history, the comparison set and the page narration. The workspace widget draws it and
// hands it keys and clicks; the rebuild hooks tell the widget what to draw again.
class FTavroAtlasBrowser {
public:
    FTavroAtlasBrowser(const FTavroAtlasIndex* AtlasIndex, FTavroAtlasNarrationPort Narration);
    ~FTavroAtlasBrowser();
    FTavroAtlasBrowser(const FTavroAtlasBrowser&) = delete;
    FTavroAtlasBrowser& operator=(const FTavroAtlasBrowser&) = delete;

    // Called after the list (and page) or only the page changed.
    std::function<void()> OnResultsRebuilt;
    std::function<void()> OnPageRebuilt;
    // The search box's text when the browser itself writes it.
    std::function<void(const std::string&)> OnSearchTextWritten;
    std::function<void()> OnPageTurn;
    std::function<void(std::string_view ArtId)> OnOpenResearchArt;
    std::function<void()> OnClose;
    std::function<tavro::GameplayRevision()> GameplayRevision;
    // The page scroll box's offset, when a page is drawn; PageScrollOffset stands in without one.
    std::function<float()> ReadPageScroll;
    std::function<void(float)> WritePageScroll;
    // The keys the captions name.
    FTavroAtlasKeyHints KeyHints;

    const std::vector<FTavroAtlasCatalogRow>& GetCatalog() const { return Catalog; }
    const std::vector<std::int32_t>& GetResultRows() const { return ResultRows; }
    ETavroAtlasTopic GetTopic() const { return Browse.Topic; }
    ETavroAtlasStatusFilter GetStatusFilter() const { return Browse.StatusFilter; }
    const std::string& GetSearchText() const { return Browse.SearchText; }
    const std::string& GetSelectedKey() const { return SelectedKey; }
    ETavroAtlasPageView GetPageView() const { return PageView; }
    const std::vector<FTavroAtlasViewState>& GetBackHistory() const { return BackHistory; }
    const std::vector<FTavroAtlasViewState>& GetForwardHistory() const { return ForwardHistory; }
    const std::deque<std::string>& GetCompareUnitCodes() const { return CompareUnitCodes; }
    bool HasStartedNarration() const { return bNarrationStarted; }
    const FTavroAtlasIndex* GetAtlasIndex() const { return Browse.AtlasIndex; }

    float PageScrollOffset = 0.0f;

    void SetTopic(ETavroAtlasTopic Topic);
    bool SetStatusFilter(ETavroAtlasStatusFilter Filter);
    void SetSearchText(const std::string& Text);
    bool SetPageView(ETavroAtlasPageView View);
    bool IsPageViewAvailable(ETavroAtlasPageView View) const;
    bool OpenEntry(std::string_view Key, bool bPushHistory);
    bool OpenEntryAtIndex(std::int32_t Delta);
    bool SelectCatalogKey(std::string_view Key, ETavroAtlasTopic Topic);

    FTavroAtlasViewState GetViewState() const;
    void PushHistory();
    void RestoreHistoryEntry(const FTavroAtlasViewState& State);
    bool GoBack();
    bool GoForward();
    bool Close();

    bool ToggleCompare();
    std::string GetCompareCaption() const;
    bool IsCompareVisible() const;
    bool OpenSelectedArtInResearch();
    bool IsOpenInResearchVisible() const;

    const FTavroAtlasCatalogRow* GetSelectedRow() const;
    const FTavroAtlasEntry* FindSelectedAtlasEntry() const;
    std::string GetPageTitle() const;
    std::string ComposePageBodyText() const;
    std::string ComposeComparisonText() const;
    std::string GetResultsCaption() const;
    std::string GetAllCountCaption() const;
    std::string GetInBuildCountCaption() const;
    std::string GetOutsideCountCaption() const;

    std::string GetNarrationKey() const;
    bool PlayPageNarration();
    bool ToggleNarrationPause();
    bool StopPageNarration();
    bool ToggleNarrationEnabled();
    bool IsOwnNarrationSpeaking() const;
    std::string GetNarrationPlayCaption() const;
    std::string GetNarrationEnabledCaption() const;
    // The narration switch can act only where the platform can speak at all.
    bool IsNarrationSwitchEnabled() const;
    bool IsNarrationPlayEnabled() const;

    // The scroll offset a paging key leads to, from the page's visible height and its end offset.
    static float ScrolledOffset(float Current, float VisibleHeight, float EndOffset, std::int32_t Pages);

private:
    void BuildResultsList();
    void KeepPageViewValid();
    void StopOwnNarration();
    void WriteSearchBox();
    void RebuildPage();
    FTavroAtlasBrowse CurrentBrowse() const;

    std::vector<FTavroAtlasCatalogRow> Catalog;
    FTavroAtlasBrowse Browse;
    FTavroAtlasNarrationPort Narration;
    std::vector<std::int32_t> ResultRows;
    std::string SelectedKey;
    ETavroAtlasPageView PageView = ETavroAtlasPageView::GameplayView;
    std::vector<FTavroAtlasViewState> BackHistory;
    std::vector<FTavroAtlasViewState> ForwardHistory;
    std::deque<std::string> CompareUnitCodes;
    bool bNarrationStarted = false;
};

} // namespace tavro::saga
