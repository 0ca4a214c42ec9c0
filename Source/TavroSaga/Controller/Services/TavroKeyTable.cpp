#include "TavroSaga/Controller/Services/TavroKeyTable.h"

#include <array>

namespace tavro::saga {
namespace {

using platform::Key;
using platform::Modifiers;
using Scope = ETavroKeyScope;
using Action = ETavroKeyAction;
constexpr ETavroKeyRepeat Once = ETavroKeyRepeat::OncePerPress;

constexpr std::array<FTavroKeyBinding, 8> kBindings = {{
    {Scope::MatchResult, {Key::Enter, Modifiers::none()}, Once, Action::PlayAgain, "Enter"},
    {Scope::MatchResult, {Key::R, Modifiers::none()}, Once, Action::ChangeRules, "R"},
    {Scope::MatchResult, {Key::M, Modifiers::none()}, Once, Action::OpenTitleMenu, "M"},
    {Scope::Map, {Key::Y, Modifiers::none()}, Once, Action::CycleYields, "Y"},
    {Scope::Map, {Key::F2, Modifiers::none()}, Once, Action::ToggleResearch, "F2"},
    {Scope::Map, {Key::F3, Modifiers::none()}, Once, Action::ToggleDiplomacy, "F3"},
    {Scope::Map, {Key::F4, Modifiers::none()}, Once, Action::ToggleTreasury, "F4"},
    {Scope::Map, {Key::F5, Modifiers::none()}, Once, Action::OpenCityDecisions, "F5"},
}};

} // namespace

std::span<const FTavroKeyBinding> TavroKeyBindings() {
    return kBindings;
}

const FTavroKeyBinding* FindKeyBinding(std::span<const FTavroKeyBinding> Rows, ETavroKeyScope InScope,
                                       platform::KeyChord Pressed) {
    const FTavroKeyBinding* Found = nullptr;
    for (const FTavroKeyBinding& Row : Rows) {
        if (Row.Scope != InScope || Row.Chord.key != Pressed.key ||
            !Row.Chord.modifiers.isWithin(Pressed.modifiers)) {
            continue;
        }
        if (Found == nullptr || Row.Chord.modifiers.count() > Found->Chord.modifiers.count()) {
            Found = &Row;
        }
    }
    return Found;
}

const FTavroKeyBinding* FindKeyBinding(ETavroKeyScope InScope, platform::KeyChord Pressed) {
    return FindKeyBinding(kBindings, InScope, Pressed);
}

std::optional<std::pair<std::size_t, std::size_t>> FindDoubledKey(std::span<const FTavroKeyBinding> Rows) {
    for (std::size_t First = 0; First < Rows.size(); ++First) {
        for (std::size_t Second = First + 1; Second < Rows.size(); ++Second) {
            if (Rows[First].Scope == Rows[Second].Scope && Rows[First].Chord == Rows[Second].Chord) {
                return std::pair{First, Second};
            }
        }
    }
    return std::nullopt;
}

std::string KeyCaption(std::string_view Label, ETavroKeyScope InScope, ETavroKeyAction InAction) {
    const std::string_view Hint = KeyHintFor(InScope, InAction);
    return Hint.empty() ? std::string(Label) : std::string(Label) + "  ·  " + std::string(Hint);
}

std::string_view KeyHintFor(ETavroKeyScope InScope, ETavroKeyAction InAction) {
    for (const FTavroKeyBinding& Row : kBindings) {
        if (Row.Scope == InScope && Row.Action == InAction) {
            return Row.Hint;
        }
    }
    return {};
}

} // namespace tavro::saga
