/*
 * Answers what the research screen's controls say and allow, and where browsing goes, from the
 * view alone. The button's text and its enabled state are separate functions that test the same
 * conditions, so a change to one usually needs the other changed too. Both resolve the selection
 * against the mastered arts, the current art and the plan to learn which arts would be added and
 * whether an era gate stands in the way. Art ids are compared through FTavroArtKeyEqual, not with
 * plain string equality.
 */
#include "TavroSaga/Research/TavroTechTreeBindings.h"

#include "TavroSaga/Research/TavroArtContent.h"
#include "TavroSaga/Research/TavroResearchPlan.h"
#include "TavroSaga/Research/TavroResearchRules.h"
#include "TavroSaga/Research/TavroTechTreeLayout.h"
#include "TavroSaga/Text/FormattedLine.h"

#include <algorithm>

namespace tavro::saga {
namespace {

bool IsRoot(std::string_view ArtId) {
    return FTavroArtKeyEqual()(ArtId, TheHearthArtId);
}

FTavroResearchPath ResolveSelection(const FTavroResearchView& View) {
    return ResolveResearchPlan(View.SelectedArt, View.MasteredSet, View.CurrentArt, View.Plan);
}

std::int32_t PlanIndexOfSelection(const FTavroResearchView& View) {
    // Turns the 1-based place into an index, so an unplanned selection gives -1.
    return GetPlanPosition(View, View.SelectedArt) - 1;
}

} // namespace

std::string FormatTechTreeHint(const FTavroTechTreeKeyHints& Keys) {
    std::string Hint = "Arrows browse";
    for (const auto& [Key, Does] :
         {std::pair{&Keys.Research, " researches"}, std::pair{&Keys.Close, " closes"}}) {
        if (!Key->empty()) {
            Hint += " · " + *Key + Does;
        }
    }
    return Hint;
}

std::int32_t GetPlanPosition(const FTavroResearchView& View, std::string_view ArtId) {
    for (std::size_t i = 0; i < View.Plan.size(); ++i) {
        if (FTavroArtKeyEqual()(View.Plan[i], ArtId)) {
            return static_cast<std::int32_t>(i + 1);
        }
    }
    return 0;
}

FTavroArtIdSet BuildSelectionPathSet(const FTavroResearchView& View) {
    FTavroArtIdSet Set;
    // The empty mastered set keeps the closure from leaving out mastered prerequisites, which
    // View.SelectionPath does leave out.
    for (std::string& Id : ArtPrerequisiteClosure(View.SelectedArt, {})) {
        Set.insert(std::move(Id));
    }
    return Set;
}

bool CanResearchSelected(const FTavroResearchView& View) {
    const std::string& Art = View.SelectedArt;
    if (IsRoot(Art) || !View.PlayableSet.contains(Art) || View.MasteredSet.contains(Art) ||
        (!View.CurrentArt.empty() && FTavroArtKeyEqual()(Art, View.CurrentArt)) ||
        GetPlanPosition(View, Art) > 0) {
        return false;
    }
    const FTavroResearchPath Path = ResolveSelection(View);
    // An empty path would add nothing to the plan, so it is refused like a closed gate.
    return Path.GateEra < 1 && !Path.Path.empty();
}

bool IsResearchButtonShown(const FTavroResearchView& View) {
    return !IsRoot(View.SelectedArt) && View.PlayableSet.contains(View.SelectedArt);
}

std::string GetResearchButtonText(const FTavroResearchView& View) {
    const std::string& Art = View.SelectedArt;
    // The settled states come before the path is resolved, since an art already mastered, under
    // research or planned needs no count of arts to queue.
    if (View.MasteredSet.contains(Art) || IsRoot(Art)) {
        return "MASTERED";
    }
    if (!View.CurrentArt.empty() && FTavroArtKeyEqual()(Art, View.CurrentArt)) {
        return "UNDER RESEARCH";
    }
    if (GetPlanPosition(View, Art) > 0) {
        return "ALREADY IN YOUR PLAN";
    }
    const FTavroResearchPath Path = ResolveSelection(View);
    if (Path.GateEra >= 1) {
        // The missing arts belong to the era before the gate: a gate at era 3 with 2 missing reads
        // "2 MORE ERA 2 ARTS FIRST".
        return FormatLine("%d MORE ERA %d ART%s FIRST",
                          {Path.MissingArts, Path.GateEra - 1, Path.MissingArts == 1 ? "" : "S"});
    }
    const std::int32_t Count = static_cast<std::int32_t>(Path.Path.size());
    if (View.CurrentArt.empty()) {
        // With nothing under research, a path of one art can start at once; a longer one is
        // announced as a queue. Once an art is under research, even a single art is queued after
        // it.
        return Count > 1 ? FormatLine("QUEUE %d ARTS", {Count}) : std::string("BEGIN RESEARCH");
    }
    const FTavroArtContent* Current = FindArtContent(View.CurrentArt);
    return FormatLine("QUEUE %d ART%s AFTER %s",
                      {Count, Count == 1 ? "" : "S",
                       Current != nullptr ? Current->DisplayName : std::string_view("THE CURRENT ART")});
}

bool ArePlanControlsShown(const FTavroResearchView& View) {
    return GetPlanPosition(View, View.SelectedArt) > 0;
}

bool CanMoveSelectedInPlan(const FTavroResearchView& View, std::int32_t Delta, bool bCanReorder) {
    const std::int32_t Index = PlanIndexOfSelection(View);
    const std::int32_t Length = static_cast<std::int32_t>(View.Plan.size());
    // Only the range is tested: in a plan of three, index 2 can move by -1 but not by 1.
    // ReorderResearchPlanEntries can still refuse the move over prerequisites.
    return bCanReorder && Index >= 0 && Index < Length && Index + Delta >= 0 && Index + Delta < Length;
}

std::string GetLockedLegendText(const FTavroResearchView& View) {
    if (!HasFinalEraLimit(View.MatchRules)) {
        return "▦ Locked · six arts open the next era";
    }
    return FormatLine("▦ Locked · campaign limit: Era %d · later eras preview only",
                      {static_cast<std::int32_t>(View.MatchRules.finalEra)});
}

std::string BrowseArt(std::string_view SelectedArt, ETavroArtBrowse Step) {
    const std::vector<FTavroArtContent>& Table = ArtContentTable();
    const std::int32_t Count = static_cast<std::int32_t>(Table.size());
    const FTavroArtContent* Row = FindArtContent(SelectedArt);
    // The subtraction needs Row to point into this same table. An id without a row becomes -1, the
    // place of the root just before row 0.
    const std::int32_t Current = Row != nullptr ? static_cast<std::int32_t>(Row - Table.data()) : -1;
    auto RowOrRoot = [&](std::int32_t Index) {
        // Any index outside the table stands for the root, which also covers an empty table.
        return Index >= 0 && Index < Count ? std::string(Table[Index].Id) : std::string(TheHearthArtId);
    };
    switch (Step) {
    case ETavroArtBrowse::First:
        return std::string(TheHearthArtId);
    case ETavroArtBrowse::Last:
        return RowOrRoot(Count - 1);
    case ETavroArtBrowse::Next:
        // From the root, -1 + 1 selects row 0; on the last row the minimum keeps the selection
        // where it is.
        return RowOrRoot(std::min(Current + 1, Count - 1));
    case ETavroArtBrowse::Previous:
        // Stepping back from row 0 gives -1 and so reaches the root, and the root stays put.
        return RowOrRoot(Current >= 1 ? Current - 1 : -1);
    }
    return std::string(TheHearthArtId);
}

std::int32_t StepEraIndex(std::int32_t EraIndex, std::int32_t Delta) {
    // The result is held between 1 and kArtEraCount, so the arrows stop at both ends.
    return std::max(std::min(EraIndex + Delta, kArtEraCount), 1);
}

float EraStepCanvasX(std::int32_t EraIndex) {
    // Later eras start one gap before their band, leaving that space in view; era 1 goes to the
    // canvas origin.
    return EraIndex == 1 ? 0.0f : ArtEraBandX(EraIndex) - kArtEraGap;
}

} // namespace tavro::saga
