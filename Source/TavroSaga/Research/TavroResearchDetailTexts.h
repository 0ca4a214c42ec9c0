#pragma once

#include "TavroSaga/Research/TavroResearchView.h"

#include "Platform/UI/UiColour.h"

#include <string>

namespace tavro::saga {

// The research detail panel's texts for the view's selection; each is empty for an id naming no row.
std::string GetDetailTitleText(const FTavroResearchView& View);
// The theme's ink, read at each call so that it follows the dark mode.
platform::UiColour GetDetailTitleColor();
// Era, era name, category, cost, prerequisites and where the art stands.
std::string GetDetailHeaderText(const FTavroResearchView& View);
// The art under research with its progress and the turns left; empty with nothing under research.
std::string GetResearchProgressText(const FTavroResearchView& View);
// The effort of the selection's path, then whether it is queued, gated or waits on its era.
std::string GetResearchPathText(const FTavroResearchView& View);

} // namespace tavro::saga
