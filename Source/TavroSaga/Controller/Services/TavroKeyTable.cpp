/*
 * Maps key presses to game actions, and actions back to the key text for buttons, with both
 * directions reading one constant table. A press goes through FindKeyBinding with one scope, and
 * the row it returns carries the action, its value and its repeat rule. The caption functions go
 * the other way through KeyHintFor, which stops at the first fitting row, so row order decides
 * which key a button names. FindDoubledKey looks through a table for two rows that claim the same
 * chord in the same scope. The camera's axes have a table of their own, which leaves here as a
 * platform key map.
 */
#include "TavroSaga/Controller/Services/TavroKeyTable.h"

#include "Platform/World/InputKeys.h"

#include <array>

namespace tavro::saga {
namespace {

using platform::Key;
using platform::Modifiers;
using Scope = ETavroKeyScope;
using Action = ETavroKeyAction;
// FindKeyBinding does not test the repeat rule: it returns a Once row for a held key's repeats
// too, and leaves the rule for its caller to read from the row.
constexpr ETavroKeyRepeat Once = ETavroKeyRepeat::OncePerPress;
constexpr ETavroKeyRepeat Repeats = ETavroKeyRepeat::WithRepeats;
// The same value as the Modifiers::none() written out in some rows. In a lookup it does not demand
// bare keys: such a row also answers when a modifier is held, unless a row for that exact chord
// exists in the scope.
constexpr Modifiers Plain = Modifiers::none();

// Row order matters where one action has several keys with the same value: the reverse lookups
// stop at the first, so Map's MoveOrder is shown as M and not Enter, and TitleMenu's
// ShowCampaignSetup as N. The hint is a literal apart from the chord, so moving an action to
// another key means changing both. The value tells apart rows that share an action, and need not
// match the digit on the key: CampaignSetup's key 0 carries 4. The array takes its size from the
// rows, so adding one needs no count changed.
constexpr std::array kBindings = std::to_array<FTavroKeyBinding>({
    {Scope::Campaign, {Key::X, Modifiers::shift()}, Once, Action::PlanAssault, "SHIFT+X"},
    {Scope::Campaign, {Key::S, Modifiers::ctrl()}, Once, Action::SaveCampaign, "Ctrl+S"},
    {Scope::Campaign, {Key::S, Modifiers::cmd()}, Once, Action::SaveCampaign, "Cmd+S"},
    {Scope::MatchResult, {Key::Enter, Modifiers::none()}, Once, Action::PlayAgain, "Enter"},
    {Scope::MatchResult, {Key::R, Modifiers::none()}, Once, Action::ChangeRules, "R"},
    {Scope::MatchResult, {Key::M, Modifiers::none()}, Once, Action::OpenTitleMenu, "M"},
    {Scope::Map, {Key::Y, Modifiers::none()}, Once, Action::CycleYields, "Y"},
    {Scope::Map, {Key::F2, Modifiers::none()}, Once, Action::ToggleResearch, "F2"},
    {Scope::Map, {Key::F3, Modifiers::none()}, Once, Action::ToggleDiplomacy, "F3"},
    {Scope::Map, {Key::F4, Modifiers::none()}, Once, Action::ToggleTreasury, "F4"},
    {Scope::Map, {Key::F5, Modifiers::none()}, Once, Action::OpenCityDecisions, "F5"},
    // The title menu; its civilization keys open the setup and choose there.
    {Scope::TitleMenu, {Key::D, Plain}, Once, Action::ApplyFirstEraPreset, "D"},
    {Scope::TitleMenu, {Key::C, Plain}, Once, Action::ContinueCampaign, "C"},
    {Scope::TitleMenu, {Key::L, Plain}, Once, Action::ShowSavedGames, "L"},
    {Scope::TitleMenu, {Key::S, Plain}, Once, Action::ShowSavePage, "S"},
    {Scope::TitleMenu, {Key::N, Plain}, Once, Action::ShowCampaignSetup, "N"},
    {Scope::TitleMenu, {Key::Enter, Plain}, Once, Action::ShowCampaignSetup, "Enter"},
    {Scope::TitleMenu, {Key::O, Plain}, Once, Action::ShowSettings, "O"},
    {Scope::TitleMenu, {Key::Q, Plain}, Once, Action::QuitGame, "Q"},
    {Scope::TitleMenu, {Key::R, Plain}, Once, Action::ReturnToCampaign, "R"},
    {Scope::TitleMenu, {Key::G, Plain}, Once, Action::ChooseCivilization, "G", 1},
    {Scope::TitleMenu, {Key::P, Plain}, Once, Action::ChooseCivilization, "P", 2},
    // The game menu over a running campaign.
    {Scope::GameMenu, {Key::C, Plain}, Once, Action::ReturnToCampaign, "C"},
    {Scope::GameMenu, {Key::R, Plain}, Once, Action::ReturnToCampaign, "R"},
    {Scope::GameMenu, {Key::Enter, Plain}, Once, Action::ReturnToCampaign, "Enter"},
    {Scope::GameMenu, {Key::S, Plain}, Once, Action::ShowSavePage, "S"},
    {Scope::GameMenu, {Key::L, Plain}, Once, Action::ShowSavedGames, "L"},
    {Scope::GameMenu, {Key::O, Plain}, Once, Action::ShowSettings, "O"},
    {Scope::GameMenu, {Key::M, Plain}, Once, Action::ExitToTitleMenu, "M"},
    {Scope::GameMenu, {Key::Q, Plain}, Once, Action::QuitGame, "Q"},
    // The setup and rules pages share their keys but Enter: it begins on the one and goes back on the other.
    {Scope::CampaignSetup, {Key::F6, Plain}, Once, Action::ToggleVictory, "F6", 1},
    {Scope::CampaignSetup, {Key::F7, Plain}, Once, Action::ToggleVictory, "F7", 2},
    {Scope::CampaignSetup, {Key::F8, Plain}, Once, Action::ToggleVictory, "F8", 4},
    {Scope::CampaignSetup, {Key::F9, Plain}, Once, Action::ToggleVictory, "F9", 8},
    {Scope::CampaignSetup, {Key::L, Plain}, Once, Action::CycleMatchRule, "L", 0},
    {Scope::CampaignSetup, {Key::R, Plain}, Once, Action::CycleMatchRule, "R", 1},
    {Scope::CampaignSetup, {Key::S, Plain}, Once, Action::CycleMatchRule, "S", 2},
    {Scope::CampaignSetup, {Key::F, Plain}, Once, Action::CycleMatchRule, "F", 3},
    {Scope::CampaignSetup, {Key::Digit0, Plain}, Once, Action::ChooseDifficulty, "0", 4},
    {Scope::CampaignSetup, {Key::Digit1, Plain}, Once, Action::ChooseDifficulty, "1", 1},
    {Scope::CampaignSetup, {Key::Digit2, Plain}, Once, Action::ChooseDifficulty, "2", 2},
    {Scope::CampaignSetup, {Key::Digit3, Plain}, Once, Action::ChooseDifficulty, "3", 3},
    {Scope::CampaignSetup, {Key::V, Plain}, Once, Action::ShowMatchRules, "V"},
    {Scope::CampaignSetup, {Key::G, Plain}, Once, Action::ChooseCivilization, "G", 1},
    {Scope::CampaignSetup, {Key::P, Plain}, Once, Action::ChooseCivilization, "P", 2},
    {Scope::CampaignSetup, {Key::Q, Plain}, Once, Action::SwapWorld, "Q"},
    {Scope::CampaignSetup, {Key::Enter, Plain}, Once, Action::BeginCampaign, "Enter"},
    {Scope::MatchRules, {Key::F6, Plain}, Once, Action::ToggleVictory, "F6", 1},
    {Scope::MatchRules, {Key::F7, Plain}, Once, Action::ToggleVictory, "F7", 2},
    {Scope::MatchRules, {Key::F8, Plain}, Once, Action::ToggleVictory, "F8", 4},
    {Scope::MatchRules, {Key::F9, Plain}, Once, Action::ToggleVictory, "F9", 8},
    {Scope::MatchRules, {Key::L, Plain}, Once, Action::CycleMatchRule, "L", 0},
    {Scope::MatchRules, {Key::R, Plain}, Once, Action::CycleMatchRule, "R", 1},
    {Scope::MatchRules, {Key::S, Plain}, Once, Action::CycleMatchRule, "S", 2},
    {Scope::MatchRules, {Key::F, Plain}, Once, Action::CycleMatchRule, "F", 3},
    {Scope::MatchRules, {Key::Digit0, Plain}, Once, Action::ChooseDifficulty, "0", 4},
    {Scope::MatchRules, {Key::Digit1, Plain}, Once, Action::ChooseDifficulty, "1", 1},
    {Scope::MatchRules, {Key::Digit2, Plain}, Once, Action::ChooseDifficulty, "2", 2},
    {Scope::MatchRules, {Key::Digit3, Plain}, Once, Action::ChooseDifficulty, "3", 3},
    {Scope::MatchRules, {Key::V, Plain}, Once, Action::ShowMatchRules, "V"},
    {Scope::MatchRules, {Key::G, Plain}, Once, Action::ChooseCivilization, "G", 1},
    {Scope::MatchRules, {Key::P, Plain}, Once, Action::ChooseCivilization, "P", 2},
    {Scope::MatchRules, {Key::Q, Plain}, Once, Action::SwapWorld, "Q"},
    {Scope::MatchRules, {Key::Enter, Plain}, Once, Action::BackToSetup, "Enter"},
    // The settings page: a theme's and a travel's value is whether it is the dark one, the animated one.
    {Scope::Settings, {Key::R, Plain}, Once, Action::ToggleIntroMotion, "R"},
    {Scope::Settings, {Key::N, Plain}, Once, Action::ToggleNarration, "N"},
    {Scope::Settings, {Key::U, Plain}, Once, Action::ShowSoundPage, "U"},
    {Scope::Settings, {Key::D, Plain}, Once, Action::ChooseTheme, "D", 1},
    {Scope::Settings, {Key::L, Plain}, Once, Action::ChooseTheme, "L", 0},
    {Scope::Settings, {Key::A, Plain}, Once, Action::ChooseTravel, "A", 1},
    {Scope::Settings, {Key::S, Plain}, Once, Action::ChooseTravel, "S", 0},
    // The campaign pages; the loading page holds every key but Back.
    {Scope::SavedGames, {Key::S, Plain}, Once, Action::ShowSavePage, "S"},
    {Scope::SavedGames, {Key::C, Plain}, Once, Action::ContinueCampaign, "C"},
    {Scope::SaveGame, {Key::Enter, Plain}, Once, Action::ConfirmSave, "Enter"},
    {Scope::UnsavedChangesPrompt, {Key::Enter, Plain}, Once, Action::OpenSaveDialog, "Enter"},
    {Scope::UnsavedChangesPrompt, {Key::S, Plain}, Once, Action::OpenSaveDialog, "S"},
    {Scope::UnsavedChangesPrompt, {Key::D, Plain}, Once, Action::ResolvePendingAction, "D"},
    // The pages' Escape (keys-captions): each page steps back as its Back button does.
    {Scope::TitleMenu, {Key::Escape, Plain}, Once, Action::GoBackPage, "Esc"},
    {Scope::GameMenu, {Key::Escape, Plain}, Once, Action::GoBackPage, "Esc"},
    {Scope::CampaignSetup, {Key::Escape, Plain}, Once, Action::GoBackPage, "Esc"},
    {Scope::MatchRules, {Key::Escape, Plain}, Once, Action::GoBackPage, "Esc"},
    {Scope::Settings, {Key::Escape, Plain}, Once, Action::GoBackPage, "Esc"},
    {Scope::Sound, {Key::Escape, Plain}, Once, Action::GoBackPage, "Esc"},
    {Scope::SavedGames, {Key::Escape, Plain}, Once, Action::GoBackPage, "Esc"},
    {Scope::SaveGame, {Key::Escape, Plain}, Once, Action::GoBackPage, "Esc"},
    {Scope::UnsavedChangesPrompt, {Key::Escape, Plain}, Once, Action::GoBackPage, "Esc"},
    {Scope::LoadGame, {Key::Escape, Plain}, Once, Action::GoBackPage, "Esc"},
    {Scope::CityDashboard, {Key::O, Plain}, Once, Action::ChangeCityOrders, "O"},
    {Scope::CityDashboard, {Key::B, Plain}, Once, Action::ProcureCityProject, "B"},
    // The city decisions: a priority by its number, a project by its letter, each only while shown.
    {Scope::CityDecisions, {Key::Digit1, Plain}, Once, Action::SetCityFocus, "1", 1},
    {Scope::CityDecisions, {Key::Digit2, Plain}, Once, Action::SetCityFocus, "2", 2},
    {Scope::CityDecisions, {Key::Digit3, Plain}, Once, Action::SetCityFocus, "3", 3},
    {Scope::CityDecisions, {Key::Digit4, Plain}, Once, Action::SetCityFocus, "4", 4},
    {Scope::CityDecisions, {Key::Digit5, Plain}, Once, Action::SetCityFocus, "5", 5},
    {Scope::CityDecisions, {Key::W, Plain}, Once, Action::QueueCityProject, "W", 1},
    {Scope::CityDecisions, {Key::A, Plain}, Once, Action::QueueCityProject, "A", 5},
    {Scope::CityDecisions, {Key::G, Plain}, Once, Action::QueueCityProject, "G", 6},
    {Scope::CityDecisions, {Key::S, Plain}, Once, Action::QueueCityProject, "S", 7},
    {Scope::CityDecisions, {Key::F, Plain}, Once, Action::QueueCityProject, "F", 4},
    {Scope::CityDecisions, {Key::B, Plain}, Once, Action::QueueCityProject, "B", 2},
    {Scope::CityDecisions, {Key::M, Plain}, Once, Action::QueueCityProject, "M", 8},
    {Scope::CityDecisions, {Key::O, Plain}, Once, Action::QueueCityProject, "O", 3},
    {Scope::CityDecisions, {Key::P, Plain}, Once, Action::QueueCityProject, "P", 9},
    {Scope::CityDecisions, {Key::D, Plain}, Once, Action::QueueCityProject, "D", 10},
    {Scope::CityDecisions, {Key::J, Plain}, Once, Action::QueueCityProject, "J", 11},
    {Scope::CityDecisions, {Key::L, Plain}, Once, Action::QueueCityProject, "L", 12},
    {Scope::CityDecisions, {Key::C, Plain}, Once, Action::QueueCityProject, "C", 13},
    {Scope::CityDecisions, {Key::K, Plain}, Once, Action::QueueCityProject, "K", 14},
    {Scope::CityDecisions, {Key::V, Plain}, Once, Action::QueueCityProject, "V", 15},
    // The mastery card holds every other key but the cancel step's.
    {Scope::MasteryCard, {Key::Enter, Plain}, Once, Action::ContinueMastery, "Enter"},
    // The council: W declares war at peace and answers peace at war.
    {Scope::Diplomacy, {Key::W, Plain}, Once, Action::CouncilWarOrPeace, "W"},
    {Scope::Diplomacy, {Key::T, Plain}, Once, Action::CouncilTrade, "T"},
    {Scope::Diplomacy, {Key::E, Plain}, Once, Action::CouncilEnvoy, "E"},
    {Scope::Diplomacy, {Key::A, Plain}, Once, Action::CouncilAccept, "A"},
    {Scope::Diplomacy, {Key::N, Plain}, Once, Action::CouncilDecline, "N"},
    {Scope::Diplomacy, {Key::Enter, Plain}, Once, Action::CouncilConfirm, "Enter"},
    {Scope::Diplomacy, {Key::Escape, Plain}, Once, Action::CouncilCancel, "Esc"},
    {Scope::AssaultPlanner, {Key::Escape, Plain}, Once, Action::CancelAssault, "ESC"},
    {Scope::AssaultPlanner, {Key::Enter, Plain}, Once, Action::ConfirmAssault, "Enter"},
    {Scope::AssaultPlanner, {Key::Space, Plain}, Once, Action::HoldTurnKey, "Space"},
    {Scope::IntroductionCard, {Key::Space, Plain}, Once, Action::HoldTurnKey, "Space"},
    {Scope::IntroductionCard, {Key::Enter, Plain}, Once, Action::ConfirmIntroduction, "Enter"},
    {Scope::IntroductionCard, {Key::Escape, Plain}, Once, Action::ContinueIntroduction, "ESC"},
    {Scope::IntroductionCard, {Key::Q, Plain}, Once, Action::ReplayUnitQuote, "Q"},
    {Scope::IntroductionCard, {Key::A, Plain}, Once, Action::ReadUnitAbout, "A"},
    {Scope::IntroductionCard, {Key::F, Plain}, Once, Action::ReadUnitEntry, "F"},
    {Scope::IntroductionCard, {Key::P, Plain}, Once, Action::PauseCardNarration, "P"},
    {Scope::IntroductionCard, {Key::S, Plain}, Once, Action::StopCardNarration, "S"},
    {Scope::IntroductionCard, {Key::N, Plain}, Once, Action::ToggleCardNarration, "N"},
    {Scope::IntroductionCard, {Key::V, Plain}, Once, Action::ViewIntroducedUnit, "V"},
    {Scope::IntroductionCard, {Key::T, Plain}, Once, Action::OpenUnitAtlasPage, "T"},
    {Scope::IntroductionCard, {Key::PageUp, Plain}, Once, Action::ScrollCardUp, "PgUp"},
    {Scope::IntroductionCard, {Key::PageDown, Plain}, Once, Action::ScrollCardDown, "PgDn"},
    // The Atlas: its page scrolls and its entries step on every repeat. A topic's value is its place among
    // the topics, a view's the page view.
    {Scope::Atlas, {Key::Digit1, Plain}, Once, Action::ChooseAtlasTopic, "1", 0},
    {Scope::Atlas, {Key::Digit2, Plain}, Once, Action::ChooseAtlasTopic, "2", 1},
    {Scope::Atlas, {Key::Digit3, Plain}, Once, Action::ChooseAtlasTopic, "3", 2},
    {Scope::Atlas, {Key::Digit4, Plain}, Once, Action::ChooseAtlasTopic, "4", 3},
    {Scope::Atlas, {Key::Digit5, Plain}, Once, Action::ChooseAtlasTopic, "5", 4},
    {Scope::Atlas, {Key::Digit6, Plain}, Once, Action::ChooseAtlasTopic, "6", 5},
    {Scope::Atlas, {Key::Digit7, Plain}, Once, Action::ChooseAtlasTopic, "7", 6},
    {Scope::Atlas, {Key::Digit8, Plain}, Once, Action::ChooseAtlasTopic, "8", 7},
    {Scope::Atlas, {Key::PageUp, Plain}, Repeats, Action::ScrollAtlasPageUp, "PgUp"},
    {Scope::Atlas, {Key::PageDown, Plain}, Repeats, Action::ScrollAtlasPageDown, "PgDn"},
    {Scope::Atlas, {Key::Home, Plain}, Repeats, Action::ScrollAtlasPageToStart, "Home"},
    {Scope::Atlas, {Key::End, Plain}, Repeats, Action::ScrollAtlasPageToEnd, "End"},
    {Scope::Atlas, {Key::Up, Plain}, Repeats, Action::OpenPreviousAtlasEntry, "Up"},
    {Scope::Atlas, {Key::Down, Plain}, Repeats, Action::OpenNextAtlasEntry, "Down"},
    {Scope::Atlas, {Key::B, Plain}, Once, Action::AtlasBack, "B"},
    {Scope::Atlas, {Key::F, Plain}, Once, Action::AtlasForward, "F"},
    {Scope::Atlas, {Key::G, Plain}, Once, Action::ChooseAtlasView, "G", 0},
    {Scope::Atlas, {Key::H, Plain}, Once, Action::ChooseAtlasView, "H", 1},
    {Scope::Atlas, {Key::S, Plain}, Once, Action::ChooseAtlasView, "S", 2},
    {Scope::Atlas, {Key::P, Plain}, Once, Action::PauseAtlasNarration, "P"},
    {Scope::Atlas, {Key::X, Plain}, Once, Action::StopAtlasNarration, "X"},
    {Scope::Atlas, {Key::N, Plain}, Once, Action::ToggleAtlasNarration, "N"},
    {Scope::Atlas, {Key::R, Plain}, Once, Action::PlayAtlasNarration, "R"},
    {Scope::Atlas, {Key::C, Plain}, Once, Action::ToggleAtlasCompare, "C"},
    {Scope::Atlas, {Key::Enter, Plain}, Once, Action::OpenAtlasArtInResearch, "Enter"},
    {Scope::Atlas, {Key::Escape, Plain}, Once, Action::CloseAtlas, "ESC"},
    {Scope::Atlas, {Key::F, Modifiers::ctrl()}, Once, Action::FocusAtlasSearch, "Ctrl+F"},
    {Scope::Atlas, {Key::F, Modifiers::cmd()}, Once, Action::FocusAtlasSearch, "Cmd+F"},
    // The search box types every other key; leaving it keeps the search and the Atlas open.
    {Scope::AtlasSearch, {Key::Enter, Plain}, Once, Action::LeaveAtlasSearch, "Enter"},
    {Scope::AtlasSearch, {Key::Escape, Plain}, Once, Action::LeaveAtlasSearch, "ESC"},
    {Scope::AtlasSearch, {Key::A, Modifiers::ctrl()}, Once, Action::SelectAtlasSearchText, "Ctrl+A"},
    {Scope::AtlasSearch, {Key::A, Modifiers::cmd()}, Once, Action::SelectAtlasSearchText, "Cmd+A"},
    // Over the inspector Tab closes the Atlas too; its row comes first, as the close button names it.
    {Scope::EvidenceInspector, {Key::Tab, Plain}, Once, Action::CloseAtlas, "Tab"},
    {Scope::EvidenceInspector, {Key::Escape, Plain}, Once, Action::CloseAtlas, "ESC"},
    // The map's orders; the pointer's buttons act on their release too.
    {Scope::Map, {Key::MouseLeft, Plain}, Once, Action::SelectHex, "Click"},
    {Scope::Map, {Key::MouseRight, Plain}, Once, Action::DragMap, "Right-click"},
    {Scope::Map, {Key::Space, Plain}, Once, Action::EndTurn, "Space"},
    {Scope::Map, {Key::Tab, Plain}, Once, Action::ToggleAtlas, "Tab"},
    {Scope::Map, {Key::M, Plain}, Once, Action::MoveOrder, "M"},
    {Scope::Map, {Key::Enter, Plain}, Once, Action::MoveOrder, "Enter"},
    {Scope::Map, {Key::Escape, Plain}, Once, Action::CancelContext, "Esc"},
    {Scope::Map, {Key::F, Plain}, Once, Action::FoundSettlement, "F"},
    {Scope::Map, {Key::C, Plain}, Once, Action::SettlementDecisions, "C"},
    {Scope::Map, {Key::Digit1, Plain}, Once, Action::MapModeNormal, "1"},
    {Scope::Map, {Key::Digit2, Plain}, Once, Action::MapModeFreshwater, "2"},
    {Scope::Map, {Key::Digit3, Plain}, Once, Action::MapModeTemperature, "3"},
    {Scope::Map, {Key::Digit4, Plain}, Once, Action::MapModeRainfall, "4"},
    {Scope::Map, {Key::X, Plain}, Once, Action::Attack, "X"},
    {Scope::Map, {Key::R, Plain}, Once, Action::RestUnit, "R"},
    {Scope::Map, {Key::V, Plain}, Once, Action::FortifyUnit, "V"},
    {Scope::Map, {Key::E, Plain}, Once, Action::AutoExplore, "E"},
    {Scope::Map, {Key::Period, Plain}, Once, Action::NextUnit, "."},
    {Scope::Map, {Key::Comma, Plain}, Once, Action::PreviousUnit, ","},
    {Scope::Map, {Key::LeftBracket, Plain}, Once, Action::ToggleLeftPanel, "["},
    {Scope::Map, {Key::RightBracket, Plain}, Once, Action::ToggleRightPanel, "]"},
    {Scope::Map, {Key::F6, Modifiers::none()}, Once, Action::SaveCampaign, "F6"},
    {Scope::Map, {Key::J, Modifiers::none()}, Once, Action::SkipUnit, "J"},
    {Scope::Map, {Key::K, Modifiers::none()}, Once, Action::LinkUnits, "K"},
    // The keyboard target cursor steps on every repeat.
    {Scope::Map, {Key::Up, Plain}, Repeats, Action::CursorUp, "Up"},
    {Scope::Map, {Key::Down, Plain}, Repeats, Action::CursorDown, "Down"},
    {Scope::Map, {Key::Left, Plain}, Repeats, Action::CursorLeft, "Left"},
    {Scope::Map, {Key::Right, Plain}, Repeats, Action::CursorRight, "Right"},
    // The research screen; its arrows step through the catalog on every repeat, as the map's cursor does.
    {Scope::Research, {Key::Enter, Plain}, Once, Action::ResearchSelectedArt, "Enter"},
    {Scope::Research, {Key::PageUp, Plain}, Once, Action::PreviousEra, "PgUp"},
    {Scope::Research, {Key::PageDown, Plain}, Once, Action::NextEra, "PgDn"},
    {Scope::Research, {Key::Home, Plain}, Once, Action::FirstArt, "Home"},
    {Scope::Research, {Key::End, Plain}, Once, Action::LastArt, "End"},
    {Scope::Research, {Key::Tab, Plain}, Once, Action::NextArt, "Tab"},
    {Scope::Research, {Key::Right, Plain}, Repeats, Action::NextArt, "Right"},
    {Scope::Research, {Key::Down, Plain}, Repeats, Action::NextArt, "Down"},
    {Scope::Research, {Key::Left, Plain}, Repeats, Action::PreviousArt, "Left"},
    {Scope::Research, {Key::Up, Plain}, Repeats, Action::PreviousArt, "Up"},
    // The studio intro ends on these and holds every other key while it plays.
    {Scope::StudioIntro, {Key::Escape, Plain}, Once, Action::SkipStudioIntro, "Esc"},
    {Scope::StudioIntro, {Key::Enter, Plain}, Once, Action::SkipStudioIntro, "Enter"},
    {Scope::StudioIntro, {Key::Space, Plain}, Once, Action::SkipStudioIntro, "Space"},
    // Held, they move the focus on.
    {Scope::FocusNavigation, {Key::Tab, Plain}, Repeats, Action::MoveFocus, "Tab"},
    {Scope::FocusNavigation, {Key::Up, Plain}, Repeats, Action::MoveFocus, "Up"},
    {Scope::FocusNavigation, {Key::Down, Plain}, Repeats, Action::MoveFocus, "Down"},
    {Scope::FocusNavigation, {Key::Left, Plain}, Repeats, Action::MoveFocus, "Left"},
    {Scope::FocusNavigation, {Key::Right, Plain}, Repeats, Action::MoveFocus, "Right"},
});

// One key's share in a camera axis. Unlike a binding it has no scope, modifiers, hint or repeat
// rule, because it feeds a number to an axis instead of naming an action.
struct FTavroCameraAxisKey {
    std::string_view Axis;
    Key AxisKey;
    // The sign gives the direction along the axis, so two keys with opposite signs on one axis are
    // a pair, as W with 1 and S with -1 are on the forward axis.
    float Scale;
};

// Letters and arrows feed the same two movement axes at the same strength, so W and Up are equal.
// The Map scope has no rows for W, A, S or D, but it does bind the four arrows to its target
// cursor, so an arrow stands in both tables. A change to the arrows here or there has to take the
// other table into account. The wheel has one row, with no opposite key, since a wheel's own turn
// can be positive or negative.
constexpr FTavroCameraAxisKey kCameraAxisKeys[] = {
    {kMoveForwardAxis, Key::W, 1.0f},   {kMoveForwardAxis, Key::S, -1.0f},
    {kMoveForwardAxis, Key::Up, 1.0f},  {kMoveForwardAxis, Key::Down, -1.0f},
    {kMoveRightAxis, Key::D, 1.0f},     {kMoveRightAxis, Key::A, -1.0f},
    {kMoveRightAxis, Key::Right, 1.0f}, {kMoveRightAxis, Key::Left, -1.0f},
    {kZoomAxis, Key::MouseWheel, 1.0f},
};

} // namespace

// The span looks straight at the constant table, which lives as long as the program, so callers
// may keep it and pointers to its rows. Its order is the table's order, and an index from
// FindDoubledKey over this span is a row's place in the table.
std::span<const FTavroKeyBinding> TavroKeyBindings() {
    return kBindings;
}

// Finds the row for a press within one scope, in one pass. A row with modifiers must match the
// held ones exactly and wins at once; a row without them is kept as the fallback. In the Atlas
// scope Ctrl+F passes the plain F row, then returns FocusAtlasSearch, while Shift+F finds no exact
// row and ends as AtlasForward. Other scopes are not tried: Shift+X gives PlanAssault in Campaign
// but plain Attack in Map, so a caller that wants the assault must ask Campaign first. The result
// points into Rows and lives no longer than they do; null means no row answers.
const FTavroKeyBinding* FindKeyBinding(std::span<const FTavroKeyBinding> Rows, ETavroKeyScope InScope,
                                       platform::KeyChord Pressed) {
    // Hides the file's Plain modifiers inside this function; here it is the first row without
    // modifiers seen so far.
    const FTavroKeyBinding* Plain = nullptr;
    for (const FTavroKeyBinding& Row : Rows) {
        // Only the key is compared here, not the whole chord, so that a plain row stays a
        // candidate while modifiers are held.
        if (Row.Scope != InScope || Row.Chord.key != Pressed.key) {
            continue;
        }
        // A plain row cannot end the search, since a row for the exact chord may still follow, as
        // Ctrl+F follows F in the Atlas rows. This also makes the order of plain and modified rows
        // irrelevant to the result.
        if (Row.Chord.modifiers.isEmpty()) {
            // Keeps the earliest plain row, so if a table held two for one key and scope, the
            // later one would not be reached.
            Plain = Plain != nullptr ? Plain : &Row;
        } else if (Row.Chord.modifiers == Pressed.modifiers) {
            // A press without modifiers cannot get here through a modified row, as empty never
            // equals a set that is not empty.
            return &Row;
        }
    }
    // Still null when the key has only modified rows and none matched: A alone in AtlasSearch
    // finds nothing, as that scope binds A only with Ctrl or Cmd.
    return Plain;
}

// The same search over the game's own table. The array turns into a span, which selects the
// overload above, so this does not call itself; the pointer it returns stays valid for the whole
// run.
const FTavroKeyBinding* FindKeyBinding(ETavroKeyScope InScope, platform::KeyChord Pressed) {
    return FindKeyBinding(kBindings, InScope, Pressed);
}

// Returns the places of the first two rows that share both scope and chord, the smaller index
// first. Action, value and hint are not compared, so two rows that do the same thing still count
// as doubled. The same key with other modifiers is a different chord: Atlas may hold both F and
// Ctrl+F. It takes any table, so a small made-up one can be checked as well as the real one.
std::optional<std::pair<std::size_t, std::size_t>> FindDoubledKey(std::span<const FTavroKeyBinding> Rows) {
    // With no rows, or just one, no pair is formed and the result is empty.
    for (std::size_t First = 0; First < Rows.size(); ++First) {
        // Starting past First keeps a row from being compared with itself and visits each pair
        // once; three rows give the pairs 0-1, 0-2 and 1-2. The work grows with the square of the
        // row count, which suits an occasional check better than a call on every key press.
        for (std::size_t Second = First + 1; Second < Rows.size(); ++Second) {
            // The scope has to be part of the test, because many keys are reused across scopes on
            // purpose: S opens the save page in GameMenu and cycles a rule in CampaignSetup.
            if (Rows[First].Scope == Rows[Second].Scope && Rows[First].Chord == Rows[Second].Chord) {
                return std::pair{First, Second};
            }
        }
    }
    return std::nullopt;
}

// Joins a label and its key with a spaced dot, so Save with the hint S reads "Save  ·  S". Without
// a matching row the label comes back alone, with no separator left hanging.
std::string KeyCaption(std::string_view Label, ETavroKeyScope InScope, ETavroKeyAction InAction) {
    // No value is passed, so the declared default is searched for. An action whose rows in the
    // scope all carry other values gets no hint this way; KeyBracketCaption can be given the
    // value.
    const std::string_view Hint = KeyHintFor(InScope, InAction);
    return Hint.empty() ? std::string(Label) : std::string(Label) + "  ·  " + std::string(Hint);
}

// Puts the key in brackets two spaces after the label. The value picks the row where one action
// has many: with CityDecisions, QueueCityProject and 4, the label Project becomes "Project  [F]".
// A value that no row carries leaves the label bare.
std::string KeyBracketCaption(std::string_view Label, ETavroKeyScope InScope, ETavroKeyAction InAction,
                              std::uint8_t Value) {
    const std::string_view Hint = KeyHintFor(InScope, InAction, Value);
    return Hint.empty() ? std::string(Label) : std::string(Label) + "  [" + std::string(Hint) + "]";
}

// Differs from KeyBracketCaption in having one space before the bracket instead of two, and in
// taking no value, so it suits only actions whose row carries the default one.
std::string KeyTightBracketCaption(std::string_view Label, ETavroKeyScope InScope, ETavroKeyAction InAction) {
    const std::string_view Hint = KeyHintFor(InScope, InAction);
    return Hint.empty() ? std::string(Label) : std::string(Label) + " [" + std::string(Hint) + "]";
}

// Searches the table backwards, from action to key text. Scope, action and value must all match,
// and the first such row wins: Campaign's SaveCampaign gives "Ctrl+S" although a Cmd+S row
// follows, and EvidenceInspector's CloseAtlas gives "Tab" before "ESC". The text is the row's own
// hint, with its modifiers and letter case as typed there, so Escape reads "Esc" in some scopes
// and "ESC" in others.
std::string_view KeyHintFor(ETavroKeyScope InScope, ETavroKeyAction InAction, std::uint8_t Value) {
    for (const FTavroKeyBinding& Row : kBindings) {
        // Without the value test each choice of a shared action would show the first one's key:
        // all five city priorities would read "1".
        if (Row.Scope == InScope && Row.Action == InAction && Row.Value == Value) {
            return Row.Hint;
        }
    }
    // An empty view is how the caption functions learn that there is no key to show, so a row
    // meant for a button needs a hint that is not empty.
    return {};
}

// Finds its row just as KeyHintFor does, but answers with the platform's name for the key in place
// of the typed hint.
std::string_view KeyNameFor(ETavroKeyScope InScope, ETavroKeyAction InAction, std::uint8_t Value) {
    for (const FTavroKeyBinding& Row : kBindings) {
        if (Row.Scope == InScope && Row.Action == InAction && Row.Value == Value) {
            // Only the key is named and the chord's modifiers are dropped: for Campaign's
            // SaveCampaign this is the name of S alone, where the hint says "Ctrl+S".
            return platform::keyName(Row.Chord.key);
        }
    }
    return {};
}

// Builds a fresh map on each call from the camera's table alone. The action rows are not added, so
// presses for them still have to go through FindKeyBinding.
platform::KeyMap TavroCameraKeyMap() {
    platform::KeyMap Keys;
    for (const FTavroCameraAxisKey& Entry : kCameraAxisKeys) {
        // An axis is added once for each of its keys, four times for each movement axis, so the
        // axis name repeats while the key and scale change.
        Keys.addAxisKey(Entry.Axis, {Entry.AxisKey, Entry.Scale});
    }
    return Keys;
}

} // namespace tavro::saga
