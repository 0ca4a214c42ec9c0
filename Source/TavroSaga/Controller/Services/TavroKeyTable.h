#pragma once

#include "Platform/World/KeyChord.h"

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
    TitleMenu,
    CampaignSetup,
    MatchRules,
    GameMenu,
    Settings,
    Sound,
    SavedGames,
    SaveGame,
    LoadGame,
    MatchResult,
    CityDecisions,
    CityDashboard,
    MasteryCard,
    Research,
    Diplomacy,
    Treasury,
    EvidenceInspector,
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
};

// One binding: in its scope, its chord (the row's modifiers held, others free) runs its action.
struct FTavroKeyBinding {
    ETavroKeyScope Scope;
    platform::KeyChord Chord;
    ETavroKeyRepeat Repeat;
    ETavroKeyAction Action;
    // The key as captions name it, "F2".
    std::string_view Hint;
};

std::span<const FTavroKeyBinding> TavroKeyBindings();

// The row of a scope that a pressed chord reaches: of the rows whose key matches and whose modifiers are
// held, the one needing the most of them. None when the scope has no such row.
const FTavroKeyBinding* FindKeyBinding(std::span<const FTavroKeyBinding> Rows, ETavroKeyScope Scope,
                                       platform::KeyChord Pressed);
const FTavroKeyBinding* FindKeyBinding(ETavroKeyScope Scope, platform::KeyChord Pressed);

// The first two rows that give one key with the same modifiers two meanings in one scope; the game's
// table has none.
std::optional<std::pair<std::size_t, std::size_t>> FindDoubledKey(std::span<const FTavroKeyBinding> Rows);

// The hint of the row that runs an action in a scope, empty when no row does.
std::string_view KeyHintFor(ETavroKeyScope Scope, ETavroKeyAction Action);
// A button's caption with the key that runs its action in the scope: "RESEARCH  ·  F2".
std::string KeyCaption(std::string_view Label, ETavroKeyScope Scope, ETavroKeyAction Action);

} // namespace tavro::saga
