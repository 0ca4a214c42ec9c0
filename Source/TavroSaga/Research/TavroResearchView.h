#pragma once

#include "TavroSaga/Research/TavroArtIds.h"

#include "Rules/MatchRules.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tavro::saga {

// The research state the tech tree shows, as plain values: what the campaign told it last, the plan and
// the selection. The detail texts are functions of it.
struct FTavroResearchView {
    tavro::MatchRules MatchRules = tavro::kDefaultMatchRules;
    FTavroArtIdSet MasteredSet;    // always holds the root
    FTavroArtIdSet PlayableSet;    // the arts this campaign can research
    std::vector<std::string> Plan; // front first
    std::string PlanStatus;
    std::vector<std::string> SelectionPath; // the selection and what it still needs, prerequisites first
    std::string SelectedArt;
    std::string CurrentArt; // empty when nothing is under research
    std::int32_t Progress = 0;
    std::int32_t ResearchPerTurn = 1; // at least 1
};

// A fresh view: the root selected and mastered, every catalog row playable.
FTavroResearchView MakeResearchView();

// Takes the campaign's research: the root joins the mastered arts, the playable arts follow the rules'
// final era, a research per turn below 1 counts as 1, and the selection's path is worked out again.
void ApplyResearchSnapshot(FTavroResearchView& View, const std::vector<std::string>& Mastered,
                           std::string_view CurrentArt, std::int32_t Progress, std::int32_t ResearchPerTurn,
                           const tavro::MatchRules& Rules);
void SelectResearchArt(FTavroResearchView& View, std::string_view ArtId);

// How the tree shows an art: the plan and the art under research are marked apart from this.
enum class ETavroArtNodeState : std::uint8_t { Mastered = 0, Available = 1, Locked = 2 };
ETavroArtNodeState GetArtState(const FTavroResearchView& View, std::string_view ArtId);

} // namespace tavro::saga
