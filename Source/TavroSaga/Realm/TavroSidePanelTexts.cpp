#include "TavroSaga/Realm/TavroSidePanelTexts.h"

#include "TavroSaga/Interface/TavroShownWhen.h"
#include "TavroSaga/Session/TavroCampaignSession.h"

namespace tavro::saga {
namespace {

constexpr const char* kPointLeft = "◀";
constexpr const char* kPointRight = "▶";

} // namespace

platform::Visibility InspectorPanelVisibility(const FTavroSidePanelFacts& Facts) {
    return ShownWhen(Facts.bInspectorShown);
}

platform::Visibility ChroniclePanelVisibility(const FTavroSidePanelFacts& Facts) {
    return ShownWhen(Facts.bChronicleShown);
}

std::string LeftPanelToggleGlyph(const FTavroSidePanelFacts& Facts) {
    return Facts.bInspectorShown ? kPointLeft : kPointRight;
}

std::string RightPanelToggleGlyph(const FTavroSidePanelFacts& Facts) {
    return Facts.bChronicleShown ? kPointRight : kPointLeft;
}

std::string SessionStatusLine(const FTavroCampaignSession* Holder) {
    return Holder != nullptr ? Holder->GetStatusText() : "Presentation controller unavailable.";
}

std::string ReplayStatusLine(const FTavroCampaignSession* Holder) {
    return Holder != nullptr ? Holder->GetReplayStatusText() : "Replay unavailable.";
}

std::string WhyChronicleText(const FTavroCampaignSession* Holder) {
    return Holder != nullptr ? Holder->FormatEventLog() : "No events.";
}

} // namespace tavro::saga
