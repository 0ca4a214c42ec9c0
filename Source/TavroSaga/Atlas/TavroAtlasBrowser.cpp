/*
 * Turns topic, filter, search, selection and page view changes into a list of catalog rows and the
 * text of one page. A change first stores the view being left if it can be gone back to, then
 * alters the shared browse state, then runs BuildResultsList or RebuildPage, which call the hooks
 * that redraw. BuildResultsList is where the selection and the page view are made to fit the new
 * list, so state has to be set before it runs. The selection is held as a key and looked up in the
 * catalog when needed. Narration goes through a port of optional callbacks, and a flag records
 * whether this object started it.
 */
#include "TavroSaga/Atlas/TavroAtlasBrowser.h"

#include "TavroSaga/Atlas/TavroAtlasCatalog.h"
#include "TavroSaga/Atlas/TavroAtlasDossiers.h"
#include "TavroSaga/Atlas/TavroAtlasIgnoringCase.h"
#include "TavroSaga/Atlas/TavroAtlasReadingViews.h"
#include "TavroSaga/Atlas/TavroResearchAtlasLookup.h"
#include "TavroSaga/Audio/TavroNarration.h"
#include "TavroSaga/Research/TavroArtHistoricalContext.h"
#include "TavroSaga/Text/FormattedLine.h"

#include <algorithm>
#include <utility>

namespace tavro::saga {
namespace {

// The scroll offset is left out on purpose: two views that differ just in how far the page is
// scrolled count as one, so PushHistory does not store both.
bool SameView(const FTavroAtlasViewState& A, const FTavroAtlasViewState& B) {
    return A.Topic == B.Topic && A.StatusFilter == B.StatusFilter && A.SearchText == B.SearchText &&
           A.SelectedKey == B.SelectedKey && A.PageView == B.PageView;
}

bool IsHistorical(const FTavroAtlasEntry* Entry) {
    return Entry != nullptr && Entry->GetKind() == ETavroAtlasRecordKind::HistoricalEntry;
}

} // namespace

// AtlasIndex is borrowed and may be null; it is kept in Browse and read on later calls, so it has
// to outlive the browser. The hooks are still empty while the first list is built, so whoever sets
// them must read the first results through the getters.
FTavroAtlasBrowser::FTavroAtlasBrowser(const FTavroAtlasIndex* AtlasIndex,
                                       FTavroAtlasNarrationPort InNarration)
    : Catalog(BuildAtlasCatalog(AtlasIndex)), Narration(std::move(InNarration)) {
    Browse.AtlasIndex = AtlasIndex;
    // A new workspace lists what this build plays first.
    Browse.StatusFilter = ETavroAtlasStatusFilter::InBuild;
    BuildResultsList();
}

// Silences speech this object started, so the port's Stop callback must still be callable at
// destruction.
FTavroAtlasBrowser::~FTavroAtlasBrowser() {
    StopOwnNarration();
}

// Works on a copy: the stored Browse keeps its own revision, while each caller gets the one the
// hook reports at that moment. Without a hook the stored value is used.
FTavroAtlasBrowse FTavroAtlasBrowser::CurrentBrowse() const {
    FTavroAtlasBrowse Current = Browse;
    if (GameplayRevision) {
        Current.GameplayRevision = GameplayRevision();
    }
    return Current;
}

// Refills the rows, then settles the selection, then the page view, and calls the hook last so
// that it reads a consistent state. Narration stops if the fallback moved the selection. OpenEntry
// and RestoreHistoryEntry set SelectedKey before calling, so the comparison here sees no change
// from their edit; that is why they stop narration themselves.
void FTavroAtlasBrowser::BuildResultsList() {
    const std::string Remembered = SelectedKey;
    FillAtlasResultRows(CurrentBrowse(), Catalog, ResultRows);
    SelectedKey = FallBackAtlasSelection(Catalog, ResultRows, SelectedKey);
    if (!AtlasEqualsIgnoringCase(SelectedKey, Remembered)) {
        StopOwnNarration();
    }
    // Has to follow the fallback, since which views are available depends on the selected row.
    KeepPageViewValid();
    if (OnResultsRebuilt) {
        OnResultsRebuilt();
    }
}

// For changes that leave the list and the selection as they are, such as another page view or a
// new comparison set; the list hook is not called.
void FTavroAtlasBrowser::RebuildPage() {
    KeepPageViewValid();
    if (OnPageRebuilt) {
        OnPageRebuilt();
    }
}

// Replaces a view the selected row does not offer, without adding to the history. For example,
// GameplayView turns into HistoryView when a historical entry is selected, and HistoryView turns
// into GameplayView on a support row other than the caravan.
void FTavroAtlasBrowser::KeepPageViewValid() {
    if (IsPageViewAvailable(PageView)) {
        return;
    }
    const FTavroAtlasCatalogRow* Row = GetSelectedRow();
    const bool bHistoricalRow = Row != nullptr && IsHistorical(FindRowEntry(Browse.AtlasIndex, *Row));
    PageView = bHistoricalRow ? ETavroAtlasPageView::HistoryView : ETavroAtlasPageView::GameplayView;
}

// The flag keeps this from stopping speech that something else started through the same port. It
// is cleared even when there is no Stop callback.
void FTavroAtlasBrowser::StopOwnNarration() {
    if (bNarrationStarted) {
        if (Narration.Stop) {
            Narration.Stop();
        }
        bNarrationStarted = false;
    }
}

void FTavroAtlasBrowser::WriteSearchBox() {
    if (OnSearchTextWritten) {
        OnSearchTextWritten(Browse.SearchText);
    }
}

void FTavroAtlasBrowser::SetTopic(ETavroAtlasTopic Topic) {
    if (Topic == Browse.Topic) {
        return;
    }
    // Pushed before any field changes, so that the stored view is the one being left. The status
    // filter carries over to the new topic; the search text does not.
    PushHistory();
    Browse.Topic = Topic;
    Browse.SearchText.clear();
    WriteSearchBox();
    // An empty key leaves the choice of the new selection to FallBackAtlasSelection in
    // BuildResultsList.
    SelectedKey.clear();
    BuildResultsList();
}

// Returns true for an unchanged filter too, but then adds no history and rebuilds nothing. The
// search text is kept, unlike in SetTopic.
bool FTavroAtlasBrowser::SetStatusFilter(ETavroAtlasStatusFilter Filter) {
    if (Filter != Browse.StatusFilter) {
        PushHistory();
        Browse.StatusFilter = Filter;
        SelectedKey.clear();
        BuildResultsList();
    }
    return true;
}

// Typing adds nothing to the back history, though new text drops the forward views. A change of
// case alone, "Oak" to "oak", keeps both the selection and the forward history but is still stored
// and listed again.
void FTavroAtlasBrowser::SetSearchText(const std::string& Text) {
    if (!AtlasEqualsIgnoringCase(Text, Browse.SearchText)) {
        ForwardHistory.clear();
        SelectedKey.clear();
    }
    // Compared before the assignment, after which the two would be equal. Because the text is
    // stored before the hook runs, a hook that hands the same text back here finds no difference
    // and is not called again.
    const bool bWrite = Text != Browse.SearchText;
    Browse.SearchText = Text;
    if (bWrite) {
        WriteSearchBox();
    }
    BuildResultsList();
}

// Decides from the selected row's kind which views can be shown. SetPageView refuses the others,
// and KeepPageViewValid moves away from them.
bool FTavroAtlasBrowser::IsPageViewAvailable(ETavroAtlasPageView View) const {
    // An enum class can hold a number outside its named values, so anything past SourcesView (2)
    // is refused before the row is looked at.
    if (static_cast<std::uint8_t>(View) > 2) {
        return false;
    }
    const FTavroAtlasCatalogRow* Row = GetSelectedRow();
    const bool bGameplay = View == ETavroAtlasPageView::GameplayView;
    if (Row == nullptr) {
        return bGameplay;
    }
    switch (Row->Kind) {
    case ETavroAtlasRowKind::UnitRow:
    case ETavroAtlasRowKind::ResearchRow:
        // All three views are open even when no Atlas record exists, because ComposePageBodyText
        // has replacement text for these two kinds.
        return true;
    case ETavroAtlasRowKind::SupportRow:
        return bGameplay || (Row->Support != nullptr && Row->Support->code == SupplyCaravanCode);
    case ETavroAtlasRowKind::EntryRow: {
        const FTavroAtlasEntry* Entry = FindRowEntry(Browse.AtlasIndex, *Row);
        if (Entry == nullptr) {
            return bGameplay;
        }
        // A found entry offers its sources plus one main view: HistoryView if it is historical,
        // GameplayView if not. If the record is not found, just GameplayView remains.
        if (View == ETavroAtlasPageView::SourcesView) {
            return true;
        }
        return IsHistorical(Entry) ? View == ETavroAtlasPageView::HistoryView : bGameplay;
    }
    }
    return bGameplay;
}

bool FTavroAtlasBrowser::SetPageView(ETavroAtlasPageView View) {
    if (!IsPageViewAvailable(View)) {
        return false;
    }
    // Asking for the view already shown succeeds without a history step. On a real change
    // narration stops, because the spoken text depends on the page view.
    if (View != PageView) {
        PushHistory();
        StopOwnNarration();
        PageView = View;
        RebuildPage();
    }
    return true;
}

// Opens a row of the current results; a key that is in the catalog but filtered out of ResultRows
// is refused. With bPushHistory false the caller has already stored the view being left, as
// SelectCatalogKey does.
bool FTavroAtlasBrowser::OpenEntry(std::string_view Key, bool bPushHistory) {
    const bool bListed = std::any_of(ResultRows.begin(), ResultRows.end(), [&](std::int32_t Index) {
        return AtlasEqualsIgnoringCase(Catalog[static_cast<std::size_t>(Index)].Key, Key);
    });
    if (!bListed) {
        return false;
    }
    // Opening the selected entry again stops narration and redraws the page, with no history step
    // and no page turn.
    if (AtlasEqualsIgnoringCase(Key, SelectedKey)) {
        StopOwnNarration();
        RebuildPage();
        return true;
    }
    if (bPushHistory) {
        PushHistory();
    }
    StopOwnNarration();
    SelectedKey = std::string(Key);
    // The hook runs while the new key is set but before the list is rebuilt, so PageView may still
    // be one that the new row does not offer.
    if (OnPageTurn) {
        OnPageTurn();
    }
    BuildResultsList();
    return true;
}

// Delta is a step from the selected row, not a position. If the selection is not in the results,
// counting starts from row 0.
bool FTavroAtlasBrowser::OpenEntryAtIndex(std::int32_t Delta) {
    if (ResultRows.empty()) {
        return false;
    }
    const auto Count = static_cast<std::int64_t>(ResultRows.size());
    std::int64_t Position = 0;
    for (std::int64_t At = 0; At < Count; ++At) {
        if (AtlasEqualsIgnoringCase(
                Catalog[static_cast<std::size_t>(ResultRows[static_cast<std::size_t>(At)])].Key,
                SelectedKey)) {
            Position = At;
            break;
        }
    }
    // In C++ the remainder of a negative number is negative or zero, so Count is added and the
    // remainder taken again. With 5 rows, position 0 and Delta -1: -1 % 5 is -1, plus 5 is 4, the
    // last row. The 64-bit sum cannot overflow for a 32-bit Delta.
    const std::int64_t Target = ((Position + Delta) % Count + Count) % Count;
    const std::string Key =
        Catalog[static_cast<std::size_t>(ResultRows[static_cast<std::size_t>(Target)])].Key;
    return OpenEntry(Key, true);
}

// Jumps to a row from anywhere in the catalog, changing topic and filter as needed. An unknown key
// or a row outside the given topic is refused before anything is changed or stored.
bool FTavroAtlasBrowser::SelectCatalogKey(std::string_view Key, ETavroAtlasTopic Topic) {
    const std::int32_t Index = FindCatalogRowByKey(Catalog, Key);
    if (Index < 0) {
        return false;
    }
    // The reference stays valid through the rebuild below, since Catalog is not altered after
    // construction.
    const FTavroAtlasCatalogRow& Row = Catalog[static_cast<std::size_t>(Index)];
    if (!RowMatchesTopic(Browse, Row, Topic)) {
        return false;
    }
    PushHistory();
    Browse.Topic = Topic;
    // In these two topics a row the filter would hide moves the filter to the side the row belongs
    // to: InBuild if it is current, OutsideBuild if not.
    if ((Topic == ETavroAtlasTopic::Units || Topic == ETavroAtlasTopic::Research) &&
        !RowPassesFilters(Browse, Row)) {
        Browse.StatusFilter = IsAtlasCatalogItemCurrent(Row) ? ETavroAtlasStatusFilter::InBuild
                                                             : ETavroAtlasStatusFilter::OutsideBuild;
    }
    Browse.SearchText.clear();
    SelectedKey.clear();
    WriteSearchBox();
    BuildResultsList();
    // Comes after the rebuild because OpenEntry looks in ResultRows. It passes false, as the view
    // being left was stored above; a second push would add the intermediate state.
    return OpenEntry(Row.Key, false);
}

FTavroAtlasViewState FTavroAtlasBrowser::GetViewState() const {
    // The live scroll box wins over the stored offset when a reader is set.
    const float Offset = ReadPageScroll ? ReadPageScroll() : PageScrollOffset;
    // The values are matched by position, so their order must follow the field order of
    // FTavroAtlasViewState.
    return {Browse.Topic, Browse.StatusFilter, Browse.SearchText, SelectedKey, Offset, PageView};
}

// Stores the view being left and drops the forward views, even when the view equals the last one
// stored. In that case the older copy stays, with its older scroll offset.
void FTavroAtlasBrowser::PushHistory() {
    ForwardHistory.clear();
    FTavroAtlasViewState View = GetViewState();
    if (!BackHistory.empty() && SameView(BackHistory.back(), View)) {
        return;
    }
    // Makes room for one more by dropping the oldest. At 128 stored views it erases 128 - 128 + 1
    // = 1, leaving 127 before the push.
    if (BackHistory.size() >= kAtlasHistoryLimit) {
        BackHistory.erase(BackHistory.begin(),
                          BackHistory.begin() + (BackHistory.size() - kAtlasHistoryLimit + 1));
    }
    BackHistory.push_back(std::move(View));
}

// Puts a stored view back without touching either history list. The rebuild may still replace the
// selection or page view if the stored ones no longer fit.
void FTavroAtlasBrowser::RestoreHistoryEntry(const FTavroAtlasViewState& State) {
    StopOwnNarration();
    Browse.Topic = State.Topic;
    Browse.StatusFilter = State.StatusFilter;
    Browse.SearchText = State.SearchText;
    SelectedKey = State.SelectedKey;
    PageView = State.PageView;
    WriteSearchBox();
    BuildResultsList();
    // The offset goes last, after the rebuild hook has had its chance to redraw the page that the
    // offset applies to.
    PageScrollOffset = State.PageScrollOffset;
    if (WritePageScroll) {
        WritePageScroll(State.PageScrollOffset);
    }
}

// Moves one view from the back list to the forward list. With back [A] and B shown, this leaves
// back empty, forward [B] and A shown; GoForward reverses it.
bool FTavroAtlasBrowser::GoBack() {
    if (BackHistory.empty()) {
        return false;
    }
    ForwardHistory.push_back(GetViewState());
    // Moved into a local first, because pop_back destroys the element and RestoreHistoryEntry
    // takes a reference.
    const FTavroAtlasViewState State = std::move(BackHistory.back());
    BackHistory.pop_back();
    RestoreHistoryEntry(State);
    return true;
}

bool FTavroAtlasBrowser::GoForward() {
    if (ForwardHistory.empty()) {
        return false;
    }
    // Pushed directly, since PushHistory would clear the forward list that is about to be read. No
    // trimming is needed: going back and forward shifts views between the lists without raising
    // their total above the limit.
    BackHistory.push_back(GetViewState());
    const FTavroAtlasViewState State = std::move(ForwardHistory.back());
    ForwardHistory.pop_back();
    RestoreHistoryEntry(State);
    return true;
}

bool FTavroAtlasBrowser::Close() {
    StopOwnNarration();
    if (OnClose) {
        OnClose();
    }
    return true;
}

// Adds or removes the selected unit, and works just on the gameplay view of a unit row. The set is
// not part of a stored view, so GoBack does not undo it.
bool FTavroAtlasBrowser::ToggleCompare() {
    const FTavroAtlasCatalogRow* Row = GetSelectedRow();
    if (PageView != ETavroAtlasPageView::GameplayView || Row == nullptr ||
        Row->Kind != ETavroAtlasRowKind::UnitRow || Row->Unit == nullptr) {
        return false;
    }
    const std::string Code = Utf8ViewToString(Row->Unit->code);
    const auto Held =
        std::find_if(CompareUnitCodes.begin(), CompareUnitCodes.end(),
                     [&](const std::string& Other) { return AtlasEqualsIgnoringCase(Other, Code); });
    if (Held != CompareUnitCodes.end()) {
        CompareUnitCodes.erase(Held);
    } else {
        // A full set drops its oldest code: A, B, C plus D becomes B, C, D.
        if (CompareUnitCodes.size() >= kAtlasCompareLimit) {
            CompareUnitCodes.pop_front();
        }
        CompareUnitCodes.push_back(Code);
    }
    RebuildPage();
    return true;
}

std::string FTavroAtlasBrowser::GetCompareCaption() const {
    const FTavroAtlasCatalogRow* Row = GetSelectedRow();
    if (Row == nullptr || Row->Unit == nullptr) {
        return AtlasKeyCaption("COMPARE", "  ", KeyHints.Compare);
    }
    const bool bHeld =
        std::any_of(CompareUnitCodes.begin(), CompareUnitCodes.end(),
                    [&](const std::string& Code) { return AtlasEqualsIgnoringCase(Code, Row->Unit->code); });
    return AtlasKeyCaption(bHeld ? "REMOVE COMPARE" : "ADD COMPARE", "  ", KeyHints.Compare);
}

bool FTavroAtlasBrowser::IsCompareVisible() const {
    const FTavroAtlasCatalogRow* Row = GetSelectedRow();
    return PageView == ETavroAtlasPageView::GameplayView && Row != nullptr &&
           Row->Kind == ETavroAtlasRowKind::UnitRow;
}

// Every condition, the hook included, is checked before narration stops, so a refused call leaves
// speech running.
bool FTavroAtlasBrowser::OpenSelectedArtInResearch() {
    const FTavroAtlasCatalogRow* Row = GetSelectedRow();
    if (Row == nullptr || Row->Kind != ETavroAtlasRowKind::ResearchRow || Row->Art == nullptr ||
        !OnOpenResearchArt) {
        return false;
    }
    StopOwnNarration();
    OnOpenResearchArt(Row->Art->Id);
    return true;
}

bool FTavroAtlasBrowser::IsOpenInResearchVisible() const {
    const FTavroAtlasCatalogRow* Row = GetSelectedRow();
    return Row != nullptr && Row->Kind == ETavroAtlasRowKind::ResearchRow &&
           static_cast<bool>(OnOpenResearchArt);
}

// Searches the whole catalog on each call, not just the results, and returns null for an empty or
// unknown key. The pointer refers into Catalog and stays valid for the browser's lifetime.
const FTavroAtlasCatalogRow* FTavroAtlasBrowser::GetSelectedRow() const {
    if (SelectedKey.empty()) {
        return nullptr;
    }
    const std::int32_t Index = FindCatalogRowByKey(Catalog, SelectedKey);
    return Index < 0 ? nullptr : &Catalog[static_cast<std::size_t>(Index)];
}

const FTavroAtlasEntry* FTavroAtlasBrowser::FindSelectedAtlasEntry() const {
    const FTavroAtlasCatalogRow* Row = GetSelectedRow();
    return Row != nullptr ? FindCatalogRowAtlasEntry(Browse.AtlasIndex, *Row) : nullptr;
}

std::string FTavroAtlasBrowser::GetPageTitle() const {
    const FTavroAtlasCatalogRow* Row = GetSelectedRow();
    if (Row == nullptr) {
        return "ATLAS";
    }
    if (Row->Kind != ETavroAtlasRowKind::EntryRow) {
        return Row->Title;
    }
    // An entry row takes its title from the index at this moment; the title copied into the row
    // serves as a fallback when the record cannot be found.
    const FTavroAtlasEntry* Entry = FindRowEntry(Browse.AtlasIndex, *Row);
    return Entry != nullptr ? Entry->Title : Row->Title + " — UNAVAILABLE";
}

// History and sources pages are tried first. What they cannot answer falls through to the switch
// on row kind: the caravan's history page without a loaded record, for instance, shows its support
// dossier.
std::string FTavroAtlasBrowser::ComposePageBodyText() const {
    const FTavroAtlasCatalogRow* Row = GetSelectedRow();
    if (Row == nullptr) {
        return "Choose an entry. Search is limited to the selected topic, and planned material is always "
               "labeled.";
    }
    if (PageView == ETavroAtlasPageView::HistoryView || PageView == ETavroAtlasPageView::SourcesView) {
        const bool bSources = PageView == ETavroAtlasPageView::SourcesView;
        if (const FTavroAtlasEntry* Entry = FindSelectedAtlasEntry()) {
            return bSources ? FormatAtlasSourcesText(*Entry) : FormatAtlasHistoryText(*Entry);
        }
        if (Row->Kind == ETavroAtlasRowKind::ResearchRow && Row->Art != nullptr) {
            return bSources ? std::string(
                                  "No sourced historical record is attached to this research entry yet. The "
                                  "Gameplay section distinguishes current effects from proposals.")
                            : FormatArtHistoricalContext(
                                  MakeResearchAtlasLookup([Index = Browse.AtlasIndex] { return Index; }),
                                  Row->Art->Id);
        }
        if (Row->Kind == ETavroAtlasRowKind::UnitRow && Row->Unit != nullptr) {
            return FormatLine(
                "%s\n\nNo matching sourced Atlas record is loaded for %s. A historical dossier must not "
                "be inferred.",
                {SourceStatusSentence(Row->Unit->presentationMarker), GetUnitAtlasId(*Row->Unit)});
        }
    }
    switch (Row->Kind) {
    case ETavroAtlasRowKind::UnitRow:
        if (Row->Unit != nullptr) {
            return ComposeUnitDossier(*Row->Unit);
        }
        break;
    case ETavroAtlasRowKind::SupportRow:
        if (Row->Support != nullptr) {
            return ComposeSupportDossier(*Row->Support, KeyHints.MapCancelName);
        }
        break;
    case ETavroAtlasRowKind::ResearchRow:
        if (Row->Art != nullptr) {
            // Uses CurrentBrowse so that the text follows the revision reported now, not the one
            // in Browse.
            return ComposeResearchPageText(*Row->Art, CurrentBrowse().GameplayRevision);
        }
        break;
    case ETavroAtlasRowKind::EntryRow:
        if (const FTavroAtlasEntry* Entry = FindRowEntry(Browse.AtlasIndex, *Row)) {
            return IsHistorical(Entry) ? FormatAtlasHistoryText(*Entry) : FormatAtlasGuideText(*Entry);
        }
        break;
    }
    return "This Atlas record is no longer available in the borrowed catalog. Return to the results or "
           "refresh the "
           "Atlas source.";
}

std::string FTavroAtlasBrowser::ComposeComparisonText() const {
    return ComposeComparisonLines({CompareUnitCodes.begin(), CompareUnitCodes.end()});
}

std::string FTavroAtlasBrowser::GetResultsCaption() const {
    // The saga:: prefix is needed: inside the class the member of the same name hides the free
    // function. The three count captions below do the same.
    return saga::GetResultsCaption(Browse.Topic, ResultRows.size());
}
std::string FTavroAtlasBrowser::GetAllCountCaption() const {
    return saga::GetAllCountCaption(Browse, Catalog);
}
std::string FTavroAtlasBrowser::GetInBuildCountCaption() const {
    return saga::GetInBuildCountCaption(Browse, Catalog);
}
std::string FTavroAtlasBrowser::GetOutsideCountCaption() const {
    return saga::GetOutsideCountCaption(Browse, Catalog);
}

// The linked Atlas record names the recording if there is one, otherwise the row key does. The
// page view plays no part, so all views of a row share one key.
std::string FTavroAtlasBrowser::GetNarrationKey() const {
    const FTavroAtlasCatalogRow* Row = GetSelectedRow();
    if (Row == nullptr) {
        return {};
    }
    if (const FTavroAtlasEntry* Entry = FindSelectedAtlasEntry()) {
        return MakeNarrationAssetName("narration", Entry->Id);
    }
    return MakeNarrationAssetName("atlaspage", Row->Key);
}

// On the history view a linked record is read out in its own wording; otherwise the title and the
// page body are spoken. The flag is set after Start reports success, so a failed start does not
// claim ownership.
bool FTavroAtlasBrowser::PlayPageNarration() {
    const FTavroAtlasCatalogRow* Row = GetSelectedRow();
    if (Row == nullptr || !Narration.Start) {
        return false;
    }
    const FTavroAtlasEntry* Entry = FindSelectedAtlasEntry();
    const std::string Text = PageView == ETavroAtlasPageView::HistoryView && Entry != nullptr
                                 ? ComposeAtlasEntryText(*Entry)
                                 : Row->Title + ". " + ComposePageBodyText();
    if (Text.empty() || !Narration.Start(GetNarrationKey(), Text)) {
        return false;
    }
    bNarrationStarted = true;
    return true;
}

// The flag stays set when speech ends by itself, so the port is asked as well. A missing callback
// counts as not speaking.
bool FTavroAtlasBrowser::IsOwnNarrationSpeaking() const {
    return bNarrationStarted && Narration.IsEnabled && Narration.IsEnabled() && Narration.IsSpeaking &&
           Narration.IsSpeaking();
}

// Resume can be reached just when IsSpeaking still reports true during a pause, because the first
// test comes before the paused state is read.
bool FTavroAtlasBrowser::ToggleNarrationPause() {
    if (!IsOwnNarrationSpeaking()) {
        return false;
    }
    const bool bPaused = Narration.IsPaused && Narration.IsPaused();
    const auto& Toggle = bPaused ? Narration.Resume : Narration.Pause;
    return Toggle && Toggle();
}

bool FTavroAtlasBrowser::StopPageNarration() {
    if (!bNarrationStarted) {
        return false;
    }
    StopOwnNarration();
    return true;
}

bool FTavroAtlasBrowser::ToggleNarrationEnabled() {
    if (!Narration.IsSupported || !Narration.IsSupported() || !Narration.SetEnabled || !Narration.IsEnabled) {
        return false;
    }
    // Stopped before the switch is flipped, while narration is still in its old state, so no
    // started flag is carried over.
    StopOwnNarration();
    Narration.SetEnabled(!Narration.IsEnabled());
    return true;
}

bool FTavroAtlasBrowser::IsNarrationPlayEnabled() const {
    return Narration.IsAvailable && Narration.IsAvailable(GetNarrationKey());
}

// Missing callbacks count as off, not paused and a duration of 0, so the caption can be built from
// an empty port.
std::string FTavroAtlasBrowser::GetNarrationPlayCaption() const {
    const std::string Key = GetNarrationKey();
    const bool bEnabled = Narration.IsEnabled && Narration.IsEnabled();
    const bool bPaused = Narration.IsPaused && Narration.IsPaused();
    const float Duration = Narration.Duration ? Narration.Duration(Key) : 0.0f;
    return FormatNarrationPlayCaption(bEnabled, IsNarrationPlayEnabled(), IsOwnNarrationSpeaking(), bPaused,
                                      Duration, KeyHints);
}

bool FTavroAtlasBrowser::IsNarrationSwitchEnabled() const {
    return Narration.IsSupported && Narration.IsSupported();
}

std::string FTavroAtlasBrowser::GetNarrationEnabledCaption() const {
    return AtlasKeyCaption(Narration.IsEnabled && Narration.IsEnabled() ? "NARRATION ON" : "NARRATION OFF",
                           " ", KeyHints.NarrationSwitch);
}

float FTavroAtlasBrowser::ScrolledOffset(float Current, float VisibleHeight, float EndOffset,
                                         std::int32_t Pages) {
    // A page step is 85% of the visible height, which keeps some of the old text in sight, but at
    // least 160. A height of 400 gives 340; a height of 100 gives 160.
    const float Step = std::max(0.85f * VisibleHeight, 160.0f);
    // std::clamp needs its upper bound not to be below the lower one, hence the max on EndOffset.
    // From 100 with a step of 340 and an end of 300, one page forward gives 440, cut to 300.
    return std::clamp(Current + Step * static_cast<float>(Pages), 0.0f, std::max(EndOffset, 0.0f));
}

} // namespace tavro::saga
