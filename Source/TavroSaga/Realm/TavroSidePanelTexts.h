#pragma once

#include "Platform/UI/Widget.h"

#include <string>

namespace tavro::saga {

class FTavroCampaignSession;

// Whether the HUD's two side panels show: the SELECTED HEX inspector on the left, the Why Chronicle on the
// right. The defaults are no controller, under which both show.
struct FTavroSidePanelFacts {
    bool bInspectorShown = true;
    bool bChronicleShown = true;
};

platform::Visibility InspectorPanelVisibility(const FTavroSidePanelFacts& Facts);
platform::Visibility ChroniclePanelVisibility(const FTavroSidePanelFacts& Facts);
// The edge buttons' arrows point the way their panel will move.
std::string LeftPanelToggleGlyph(const FTavroSidePanelFacts& Facts);
std::string RightPanelToggleGlyph(const FTavroSidePanelFacts& Facts);

// The inspector's AUTHORITATIVE STATUS lines and the chronicle's feed, each with its line for no holder.
std::string SessionStatusLine(const FTavroCampaignSession* Holder);
std::string ReplayStatusLine(const FTavroCampaignSession* Holder);
// The campaign's event feed, also what the event log of other screens shows.
std::string WhyChronicleText(const FTavroCampaignSession* Holder);
// The inspector's help at its foot, with the map's keys: "Click: inspect · M/Enter: move · Tab: Atlas".
std::string MapControlsHelpText();

} // namespace tavro::saga
