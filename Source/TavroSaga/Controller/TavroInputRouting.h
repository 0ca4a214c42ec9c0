#pragma once

#include "TavroSaga/Controller/TavroPlayerController.h"

#include "Platform/World/InputBindings.h"
#include "Platform/World/KeyMap.h"

#include <array>
#include <string_view>

namespace tavro::saga {

using FTavroInputHandler = void (*)(ATavroPlayerController&);

// The controller's named actions; their keys come from the key map.
struct FTavroActionRoute {
    std::string_view Action;
    platform::KeyEventType Event;
    FTavroInputHandler Handler;
};

namespace names = platform::input_names;
using platform::KeyEventType;

inline constexpr std::array<FTavroActionRoute, 22> TavroActionRoutes = {{
    {names::SelectHex, KeyEventType::Pressed, [](ATavroPlayerController& C) { C.OnSelectPressed(); }},
    {names::SelectHex, KeyEventType::Released, [](ATavroPlayerController& C) { C.OnSelectReleased(); }},
    {names::DragMap, KeyEventType::Pressed, [](ATavroPlayerController& C) { C.OnDragPressed(); }},
    {names::DragMap, KeyEventType::Released, [](ATavroPlayerController& C) { C.OnDragReleased(); }},
    {names::EndTurn, KeyEventType::Pressed, [](ATavroPlayerController& C) { C.OnEndTurn(); }},
    {names::ToggleAtlas, KeyEventType::Pressed, [](ATavroPlayerController& C) { C.ToggleAtlas(); }},
    {names::MoveOrder, KeyEventType::Pressed, [](ATavroPlayerController& C) { C.MoveOrderPressed(); }},
    {names::CancelContext, KeyEventType::Pressed,
     [](ATavroPlayerController& C) { C.CancelContextPressed(); }},
    {names::FoundSettlement, KeyEventType::Pressed, [](ATavroPlayerController& C) { C.FoundSettlement(); }},
    {names::SettlementDecisions, KeyEventType::Pressed,
     [](ATavroPlayerController& C) { C.CycleSettlementDecisions(); }},
    {names::MapModeNormal, KeyEventType::Pressed, [](ATavroPlayerController& C) { C.SetMapModeNormal(); }},
    {names::MapModeFreshwater, KeyEventType::Pressed,
     [](ATavroPlayerController& C) { C.SetMapModeFreshwater(); }},
    {names::MapModeTemperature, KeyEventType::Pressed,
     [](ATavroPlayerController& C) { C.SetMapModeTemperature(); }},
    {names::MapModeRainfall, KeyEventType::Pressed,
     [](ATavroPlayerController& C) { C.SetMapModeRainfall(); }},
    {names::Attack, KeyEventType::Pressed, [](ATavroPlayerController& C) { C.BeginAttackTargeting(); }},
    {names::RestUnit, KeyEventType::Pressed, [](ATavroPlayerController& C) { C.RestUnit(); }},
    {names::FortifyUnit, KeyEventType::Pressed, [](ATavroPlayerController& C) { C.FortifyUnit(); }},
    {names::AutoExplore, KeyEventType::Pressed, [](ATavroPlayerController& C) { C.ToggleAutoExplore(); }},
    {names::NextUnit, KeyEventType::Pressed, [](ATavroPlayerController& C) { C.SelectNextUnit(); }},
    {names::PreviousUnit, KeyEventType::Pressed, [](ATavroPlayerController& C) { C.SelectPreviousUnit(); }},
    {names::ToggleLeftPanel, KeyEventType::Pressed, [](ATavroPlayerController& C) { C.ToggleLeftPanel(); }},
    {names::ToggleRightPanel, KeyEventType::Pressed, [](ATavroPlayerController& C) { C.ToggleRightPanel(); }},
}};

// Chords bound in code: each needs exactly its modifiers down.
struct FTavroChordRoute {
    platform::KeyChord Chord;
    platform::KeyEventType Event;
    FTavroInputHandler Handler;
    bool bConsumesInput;
};

using platform::Key;
using platform::Modifiers;

inline constexpr std::array<FTavroChordRoute, 6> TavroChordRoutes = {{
    {{Key::S, Modifiers::ctrl()},
     KeyEventType::Pressed,
     [](ATavroPlayerController& C) { C.HandleSaveShortcut(); },
     true},
    {{Key::S, Modifiers::cmd()},
     KeyEventType::Pressed,
     [](ATavroPlayerController& C) { C.HandleSaveShortcut(); },
     true},
    {{Key::F6, Modifiers::none()},
     KeyEventType::Pressed,
     [](ATavroPlayerController& C) { C.HandleSaveShortcut(); },
     true},
    {{Key::J, Modifiers::none()},
     KeyEventType::Pressed,
     [](ATavroPlayerController& C) { C.SkipSelectedUnit(); },
     true},
    {{Key::K, Modifiers::none()},
     KeyEventType::Pressed,
     [](ATavroPlayerController& C) { C.LinkUnitsOnSelectedTile(); },
     true},
    {{Key::X, Modifiers::shift()},
     KeyEventType::Pressed,
     [](ATavroPlayerController& C) { C.BeginAssaultPlanning(); },
     true},
}};

// The arrow keys step the keyboard target cursor, pressed and repeated, and still reach the pan axes.
struct FTavroCursorRoute {
    platform::Key Key;
    std::int32_t ScreenStepX;
    std::int32_t ScreenStepY;
};

inline constexpr std::array<FTavroCursorRoute, 4> TavroCursorRoutes = {{
    {Key::Up, 0, -1},
    {Key::Down, 0, 1},
    {Key::Left, -1, 0},
    {Key::Right, 1, 0},
}};

} // namespace tavro::saga
