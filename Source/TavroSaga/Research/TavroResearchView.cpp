/*
 * Builds and updates the research view and derives each art's state from it. A snapshot replaces
 * the campaign's values but leaves the plan, its status and the selection alone. SelectionPath
 * depends on both the selected art and the mastered set, so a snapshot and a new selection each
 * recompute it last, after those inputs are in place.
 */
#include "TavroSaga/Research/TavroResearchView.h"

#include "TavroSaga/Research/TavroArtContent.h"
#include "TavroSaga/Research/TavroResearchPlan.h"
#include "TavroSaga/Research/TavroResearchRules.h"

#include <algorithm>

namespace tavro::saga {
namespace {

void RefreshSelectionPath(FTavroResearchView& View) {
    View.SelectionPath = ArtPrerequisiteClosure(View.SelectedArt, View.MasteredSet);
}

} // namespace

FTavroResearchView MakeResearchView() {
    FTavroResearchView View;
    View.MasteredSet.emplace(TheHearthArtId);
    for (const FTavroArtContent& Row : ArtContentTable()) {
        View.PlayableSet.emplace(Row.Id);
    }
    View.SelectedArt = std::string(TheHearthArtId);
    return View;
}

void ApplyResearchSnapshot(FTavroResearchView& View, const std::vector<std::string>& Mastered,
                           std::string_view CurrentArt, std::int32_t Progress, std::int32_t ResearchPerTurn,
                           const tavro::MatchRules& Rules) {
    View.MatchRules = Rules;
    View.MasteredSet = FTavroArtIdSet(Mastered.begin(), Mastered.end());
    // The campaign's list may lack the root, and replacing the set has just discarded the earlier
    // one.
    View.MasteredSet.emplace(TheHearthArtId);
    View.PlayableSet.clear();
    for (const FTavroArtContent& Row : ArtContentTable()) {
        // The last live era is an upper bound in every campaign; a final era limit can only narrow
        // it further.
        if (Row.Era <= kLastLiveArtEra && (!HasFinalEraLimit(Rules) || Row.Era <= Rules.finalEra)) {
            View.PlayableSet.emplace(Row.Id);
        }
    }
    View.CurrentArt = std::string(CurrentArt);
    View.Progress = Progress;
    View.ResearchPerTurn = std::max(ResearchPerTurn, 1);
    RefreshSelectionPath(View);
}

void SelectResearchArt(FTavroResearchView& View, std::string_view ArtId) {
    View.SelectedArt = std::string(ArtId);
    RefreshSelectionPath(View);
}

ETavroArtNodeState GetArtState(const FTavroResearchView& View, std::string_view ArtId) {
    // Tested first so that a mastered art stays mastered even when it is not playable or its era's
    // gate is not met.
    if (View.MasteredSet.contains(ArtId)) {
        return ETavroArtNodeState::Mastered;
    }
    const FTavroArtContent* Row = FindArtContent(ArtId);
    if (!View.PlayableSet.contains(ArtId) || Row == nullptr || !IsEraOpen(View, Row->Era)) {
        return ETavroArtNodeState::Locked;
    }
    for (const std::string_view Prerequisite : ArtPrerequisites(*Row)) {
        // Only mastered prerequisites count here, so an art whose prerequisite is merely planned
        // or under research stays locked.
        if (!View.MasteredSet.contains(Prerequisite)) {
            return ETavroArtNodeState::Locked;
        }
    }
    return ETavroArtNodeState::Available;
}

} // namespace tavro::saga
