#pragma once

#include "Platform/World/KeyChord.h"
#include "Platform/World/KeyMap.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace tavro::saga {

// Where a key is heard, in the order the shell's door asks the open scopes.
enum class ETavroKeyScope : std::uint8_t {
    StudioIntro,
    AssaultPlanner,
    IntroductionCard,
    Atlas,
    AtlasSearch,
    // A started campaign's chords, heard over every page and screen before their own keys.
    Campaign,
    TitleMenu,
    CampaignSetup,
    MatchRules,
    GameMenu,
    Settings,
    Sound,
    SavedGames,
    SaveGame,
    UnsavedChangesPrompt,
    LoadGame,
    MatchResult,
    CityDecisions,
    CityDashboard,
    MasteryCard,
    Research,
    Diplomacy,
    Treasury,
    EvidenceInspector,
    // Over the screens, the card and the pages these keys move the keyboard focus; the platform moves it.
    FocusNavigation,
    Map,
};

// Whether a held key acts again on each auto-repeat.
enum class ETavroKeyRepeat : std::uint8_t { OncePerPress, WithRepeats };

// What a row does; the shell runs it.
enum class ETavroKeyAction : std::uint8_t {
    PlayAgain,
    ChangeRules,
    OpenTitleMenu,
    CycleYields,
    ToggleResearch,
    ToggleDiplomacy,
    ToggleTreasury,
    OpenCityDecisions,
    // The front-end pages'; a row's value is the civilization, victory bit, rule row or difficulty.
    ApplyFirstEraPreset,
    ContinueCampaign,
    ShowSavedGames,
    ShowSavePage,
    ShowCampaignSetup,
    ShowSettings,
    QuitGame,
    ReturnToCampaign,
    ExitToTitleMenu,
    ChooseCivilization,
    ToggleVictory,
    CycleMatchRule,
    ChooseDifficulty,
    ShowMatchRules,
    SwapWorld,
    BeginCampaign,
    BackToSetup,
    ToggleIntroMotion,
    ToggleNarration,
    ShowSoundPage,
    ChooseTheme,
    ChooseTravel,
    ConfirmSave,
    OpenSaveDialog,
    ResolvePendingAction,
    // The pages' Escape (keys-captions): back a page as the page's Back button goes.
    GoBackPage,
    // The city screens'; the row's value names the priority or the project.
    ChangeCityOrders,
    ProcureCityProject,
    SetCityFocus,
    QueueCityProject,
    ContinueMastery,
    // The council's.
    CouncilWarOrPeace,
    CouncilTrade,
    CouncilEnvoy,
    CouncilAccept,
    CouncilDecline,
    CouncilConfirm,
    CouncilCancel,
    // The assault planner's and the introduction card's: Space is held there so the turn does not end
    // under them.
    CancelAssault,
    ConfirmAssault,
    HoldTurnKey,
    ContinueIntroduction,
    ReplayUnitQuote,
    ReadUnitAbout,
    ReadUnitEntry,
    PauseCardNarration,
    StopCardNarration,
    ToggleCardNarration,
    ViewIntroducedUnit,
    OpenUnitAtlasPage,
    ScrollCardUp,
    ScrollCardDown,
    // The Atlas's, its search box's and the evidence inspector's; a topic row's value is the topic, a view
    // row's the page view.
    CloseAtlas,
    ChooseAtlasTopic,
    ScrollAtlasPageUp,
    ScrollAtlasPageDown,
    ScrollAtlasPageToStart,
    ScrollAtlasPageToEnd,
    OpenPreviousAtlasEntry,
    OpenNextAtlasEntry,
    AtlasBack,
    AtlasForward,
    ChooseAtlasView,
    PauseAtlasNarration,
    StopAtlasNarration,
    ToggleAtlasNarration,
    PlayAtlasNarration,
    ToggleAtlasCompare,
    OpenAtlasArtInResearch,
    FocusAtlasSearch,
    LeaveAtlasSearch,
    SelectAtlasSearchText,
    // The controller's orders: the rows of the campaign and map scopes it binds.
    PlanAssault,
    SaveCampaign,
    SelectHex,
    DragMap,
    EndTurn,
    ToggleAtlas,
    MoveOrder,
    CancelContext,
    FoundSettlement,
    SettlementDecisions,
    MapModeNormal,
    MapModeFreshwater,
    MapModeTemperature,
    MapModeRainfall,
    Attack,
    RestUnit,
    FortifyUnit,
    AutoExplore,
    NextUnit,
    PreviousUnit,
    ToggleLeftPanel,
    ToggleRightPanel,
    SkipUnit,
    LinkUnits,
    CursorUp,
    CursorDown,
    CursorLeft,
    CursorRight,
    // The research screen's: Enter researches the selection, the page keys step the era, the rest browse.
    ResearchSelectedArt,
    PreviousEra,
    NextEra,
    FirstArt,
    LastArt,
    NextArt,
    PreviousArt,
    // The studio intro's skip keys, the introduction card's Enter, which yields to a focused button of the
    // card, and the focus keys, which the shell leaves to the platform's focus.
    SkipStudioIntro,
    ConfirmIntroduction,
    MoveFocus,
};

// One binding: in its scope, its chord runs its action. A plain key minds no modifiers; a row with modifiers
// needs exactly those.
struct FTavroKeyBinding {
    ETavroKeyScope Scope;
    platform::KeyChord Chord;
    ETavroKeyRepeat Repeat;
    ETavroKeyAction Action;
    // The key as captions name it, "F2".
    std::string_view Hint;
    // What the action works on, where one action serves several keys: a city priority, a project.
    std::uint8_t Value = 0;
};

std::span<const FTavroKeyBinding> TavroKeyBindings();

// The row of a scope that a pressed chord reaches: the row needing exactly the held modifiers, else the
// plain key's row. None when the scope has no such row.
const FTavroKeyBinding* FindKeyBinding(std::span<const FTavroKeyBinding> Rows, ETavroKeyScope Scope,
                                       platform::KeyChord Pressed);
const FTavroKeyBinding* FindKeyBinding(ETavroKeyScope Scope, platform::KeyChord Pressed);

// The first two rows that give one key with the same modifiers two meanings in one scope; the game's
// table has none.
std::optional<std::pair<std::size_t, std::size_t>> FindDoubledKey(std::span<const FTavroKeyBinding> Rows);

// The hint of the row that runs an action (on a value) in a scope, empty when no row does.
std::string_view KeyHintFor(ETavroKeyScope Scope, ETavroKeyAction Action, std::uint8_t Value = 0);
// The same row's key by its long name, for sentences: "Escape" where the hint reads "Esc".
std::string_view KeyNameFor(ETavroKeyScope Scope, ETavroKeyAction Action, std::uint8_t Value = 0);
// A button's caption with the key that runs its action in the scope: "RESEARCH  ·  F2".
std::string KeyCaption(std::string_view Label, ETavroKeyScope Scope, ETavroKeyAction Action);
// The same with the key in brackets: "Warband  [W]".
std::string KeyBracketCaption(std::string_view Label, ETavroKeyScope Scope, ETavroKeyAction Action,
                              std::uint8_t Value = 0);
// The same with one space before the brackets, as the orders and toggles print it: "ATTACK [X]".
std::string KeyTightBracketCaption(std::string_view Label, ETavroKeyScope Scope, ETavroKeyAction Action);

// The camera's axes, which the pawn binds by name: the held keys' scales summed every frame, the wheel's
// turn once. The arrows pan too, beside their cursor rows.
inline constexpr std::string_view kMoveForwardAxis = "MoveForward";
inline constexpr std::string_view kMoveRightAxis = "MoveRight";
inline constexpr std::string_view kZoomAxis = "Zoom";
platform::KeyMap TavroCameraKeyMap();

} // namespace tavro::saga
