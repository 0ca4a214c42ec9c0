#pragma once

#include "TavroSaga/Research/TavroResearchView.h"

#include "Rules/MatchRules.h"

#include <string>
#include <string_view>

namespace tavro::saga {

// What mastering the art does under the campaign's rules revision: the direct effects of later
// revisions replace the catalog's text. Empty for an id naming no row, the root included.
std::string DescribeArtEffect(std::string_view ArtId, tavro::GameplayRevision Revision);

// The detail panel's UNLOCKS and LEADS TO sections for the view's selection; empty for an id naming no row.
std::string GetUnlocksText(const FTavroResearchView& View);
std::string GetLeadsToText(const FTavroResearchView& View);

} // namespace tavro::saga
