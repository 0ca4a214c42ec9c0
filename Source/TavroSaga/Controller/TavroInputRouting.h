#pragma once

#include "TavroSaga/Controller/Services/TavroKeyTable.h"
#include "TavroSaga/Controller/TavroPlayerController.h"

#include <array>

namespace tavro::saga {

using FTavroInputHandler = void (*)(ATavroPlayerController&);

// What the controller does for each order of the key table's campaign and map scopes; their keys are the
// table's rows, bound once each.
struct FTavroOrderRoute {
    ETavroKeyAction Action;
    FTavroInputHandler OnPressed;
    // For the pointer's buttons, whose release ends a click or a drag; null for the others.
    FTavroInputHandler OnReleased;
    // The arrows still reach the camera's pan axes after stepping the target cursor.
    bool bLeavesKeyToCamera;
};

inline constexpr auto TavroOrderRoutes = std::to_array<FTavroOrderRoute>({
    {ETavroKeyAction::PlanAssault,
     [](ATavroPlayerController& Controller) { Controller.BeginAssaultPlanning(); }, nullptr, false},
    {ETavroKeyAction::SaveCampaign,
     [](ATavroPlayerController& Controller) { Controller.HandleSaveShortcut(); }, nullptr, false},
    {ETavroKeyAction::SelectHex, [](ATavroPlayerController& Controller) { Controller.OnSelectPressed(); },
     [](ATavroPlayerController& Controller) { Controller.OnSelectReleased(); }, false},
    {ETavroKeyAction::DragMap, [](ATavroPlayerController& Controller) { Controller.OnDragPressed(); },
     [](ATavroPlayerController& Controller) { Controller.OnDragReleased(); }, false},
    {ETavroKeyAction::EndTurn, [](ATavroPlayerController& Controller) { Controller.OnEndTurn(); }, nullptr,
     false},
    {ETavroKeyAction::ToggleAtlas, [](ATavroPlayerController& Controller) { Controller.ToggleAtlas(); },
     nullptr, false},
    {ETavroKeyAction::MoveOrder, [](ATavroPlayerController& Controller) { Controller.MoveOrderPressed(); },
     nullptr, false},
    {ETavroKeyAction::CancelContext,
     [](ATavroPlayerController& Controller) { Controller.CancelContextPressed(); }, nullptr, false},
    {ETavroKeyAction::FoundSettlement,
     [](ATavroPlayerController& Controller) { Controller.FoundSettlement(); }, nullptr, false},
    {ETavroKeyAction::SettlementDecisions,
     [](ATavroPlayerController& Controller) { Controller.CycleSettlementDecisions(); }, nullptr, false},
    {ETavroKeyAction::MapModeNormal,
     [](ATavroPlayerController& Controller) { Controller.SetMapModeNormal(); }, nullptr, false},
    {ETavroKeyAction::MapModeFreshwater,
     [](ATavroPlayerController& Controller) { Controller.SetMapModeFreshwater(); }, nullptr, false},
    {ETavroKeyAction::MapModeTemperature,
     [](ATavroPlayerController& Controller) { Controller.SetMapModeTemperature(); }, nullptr, false},
    {ETavroKeyAction::MapModeRainfall,
     [](ATavroPlayerController& Controller) { Controller.SetMapModeRainfall(); }, nullptr, false},
    {ETavroKeyAction::Attack, [](ATavroPlayerController& Controller) { Controller.BeginAttackTargeting(); },
     nullptr, false},
    {ETavroKeyAction::RestUnit, [](ATavroPlayerController& Controller) { Controller.RestUnit(); }, nullptr,
     false},
    {ETavroKeyAction::FortifyUnit, [](ATavroPlayerController& Controller) { Controller.FortifyUnit(); },
     nullptr, false},
    {ETavroKeyAction::AutoExplore, [](ATavroPlayerController& Controller) { Controller.ToggleAutoExplore(); },
     nullptr, false},
    {ETavroKeyAction::NextUnit, [](ATavroPlayerController& Controller) { Controller.SelectNextUnit(); },
     nullptr, false},
    {ETavroKeyAction::PreviousUnit,
     [](ATavroPlayerController& Controller) { Controller.SelectPreviousUnit(); }, nullptr, false},
    {ETavroKeyAction::ToggleLeftPanel,
     [](ATavroPlayerController& Controller) { Controller.ToggleLeftPanel(); }, nullptr, false},
    {ETavroKeyAction::ToggleRightPanel,
     [](ATavroPlayerController& Controller) { Controller.ToggleRightPanel(); }, nullptr, false},
    {ETavroKeyAction::SkipUnit, [](ATavroPlayerController& Controller) { Controller.SkipSelectedUnit(); },
     nullptr, false},
    {ETavroKeyAction::LinkUnits,
     [](ATavroPlayerController& Controller) { Controller.LinkUnitsOnSelectedTile(); }, nullptr, false},
    {ETavroKeyAction::CursorUp,
     [](ATavroPlayerController& Controller) { Controller.StepTargetCursor(0, -1); }, nullptr, true},
    {ETavroKeyAction::CursorDown,
     [](ATavroPlayerController& Controller) { Controller.StepTargetCursor(0, 1); }, nullptr, true},
    {ETavroKeyAction::CursorLeft,
     [](ATavroPlayerController& Controller) { Controller.StepTargetCursor(-1, 0); }, nullptr, true},
    {ETavroKeyAction::CursorRight,
     [](ATavroPlayerController& Controller) { Controller.StepTargetCursor(1, 0); }, nullptr, true},
});

// The controller's handler of an order; null for the shell's own actions.
constexpr const FTavroOrderRoute* FindOrderRoute(ETavroKeyAction Action) {
    for (const FTavroOrderRoute& Route : TavroOrderRoutes) {
        if (Route.Action == Action) {
            return &Route;
        }
    }
    return nullptr;
}

// The orders that act while a screen or page holds the map: the cancel step closes what is open, and the
// save shortcut saves from anywhere. The others leave their keys to the focused widget there.
constexpr bool ActsOverScreens(ETavroKeyAction Action) {
    return Action == ETavroKeyAction::CancelContext || Action == ETavroKeyAction::SaveCampaign;
}

// Whether a campaign chord may act: the assault with a unit that can plan one, the save in a started
// campaign with no load running.
inline bool CanRunCampaignChord(const ATavroPlayerController& Controller, ETavroKeyAction Action) {
    switch (Action) {
    case ETavroKeyAction::PlanAssault:
        return Controller.CanPlanAssaultWithSelectedUnit();
    case ETavroKeyAction::SaveCampaign:
        return Controller.bCampaignStarted && !Controller.HasPendingLoad();
    default:
        return false;
    }
}

// The door's last scopes, the campaign's chords and then the map's rows, run through the controller as the
// row's repeat column allows: handled when an order took the key, unhandled for the keys it leaves on (the
// arrows also reach the camera's pan axes). A chord masks its plain key's map row; where it cannot act, its
// order refuses by itself and the key goes on.
inline platform::Reply RunOrderKey(ATavroPlayerController& Controller, const platform::KeyEvent& Event) {
    const platform::KeyChord Pressed{Event.key, Event.modifiers};
    const FTavroKeyBinding* Chord = FindKeyBinding(ETavroKeyScope::Campaign, Pressed);
    const FTavroKeyBinding* Row = Chord != nullptr ? Chord : FindKeyBinding(ETavroKeyScope::Map, Pressed);
    const FTavroOrderRoute* Route = Row != nullptr ? FindOrderRoute(Row->Action) : nullptr;
    if (Route == nullptr || (Controller.IsMapInputBlockedByScreen() && !ActsOverScreens(Row->Action))) {
        return platform::Reply::unhandled();
    }
    const bool bActs = Chord == nullptr || CanRunCampaignChord(Controller, Chord->Action);
    // A held key stays with the order its press ran, acting again only where its row says so.
    if (!Event.repeat || Row->Repeat == ETavroKeyRepeat::WithRepeats) {
        Route->OnPressed(Controller);
    }
    return bActs && !Route->bLeavesKeyToCamera ? platform::Reply::handled() : platform::Reply::unhandled();
}

} // namespace tavro::saga
