/*
 * Supplies the side panels' visibilities, toggle glyphs and status texts, and the help on the
 * map's controls. The functions hold no state and read the facts, the session or the key table at
 * each call. The session is passed as a pointer that may be null, in which case a fixed sentence
 * takes its place.
 */
#include "TavroSaga/Realm/TavroSidePanelTexts.h"

#include "TavroSaga/Controller/Services/TavroKeyTable.h"
#include "TavroSaga/Interface/TavroShownWhen.h"
#include "TavroSaga/Session/TavroCampaignSession.h"
#include "TavroSaga/Text/FormattedLine.h"

namespace tavro::saga {
namespace {

constexpr const char* kPointLeft = "◀";
constexpr const char* kPointRight = "▶";

// Every key of the map that runs the action, "M/Enter".
std::string MapKeys(ETavroKeyAction Action) {
    // Stays empty when no map binding runs the action. Keys appear in the table's order, and
    // bindings of other scopes are skipped even if they run the same action.
    std::string Keys;
    for (const FTavroKeyBinding& Row : TavroKeyBindings()) {
        if (Row.Scope == ETavroKeyScope::Map && Row.Action == Action) {
            Keys += (Keys.empty() ? "" : "/") + std::string(Row.Hint);
        }
    }
    return Keys;
}

} // namespace

platform::Visibility InspectorPanelVisibility(const FTavroSidePanelFacts& Facts) {
    return ShownWhen(Facts.bInspectorShown);
}

platform::Visibility ChroniclePanelVisibility(const FTavroSidePanelFacts& Facts) {
    return ShownWhen(Facts.bChronicleShown);
}

// The arrow points the way the panel will move: left to fold an open left panel away, right to
// bring it out. The right panel mirrors this.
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

// The keys come from the binding table, so a changed binding shows up here too. The arguments fill
// the placeholders by position, so the two must be reordered together. For the map modes only the
// two ends of the range are looked up.
std::string MapControlsHelpText() {
    using Action = ETavroKeyAction;
    // The camera's keys and the pointer's drag and wheel are the camera's axes, not rows of the table.
    return FormatLine("WASD / Arrows · drag: pan · Wheel: zoom\n"
                      "%s: inspect · %s: move · %s: Atlas\n"
                      "%s: attack · %s: next unit\n"
                      "%s: view city dashboard · %s %s: hide panels\n"
                      "%s: end turn · %s–%s: map modes",
                      {MapKeys(Action::SelectHex), MapKeys(Action::MoveOrder), MapKeys(Action::ToggleAtlas),
                       MapKeys(Action::Attack), MapKeys(Action::NextUnit),
                       MapKeys(Action::SettlementDecisions), MapKeys(Action::ToggleLeftPanel),
                       MapKeys(Action::ToggleRightPanel), MapKeys(Action::EndTurn),
                       MapKeys(Action::MapModeNormal), MapKeys(Action::MapModeRainfall)});
}

} // namespace tavro::saga
