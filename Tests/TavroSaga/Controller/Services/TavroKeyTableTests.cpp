#include "TavroSaga/Controller/Services/TavroKeyTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

namespace tavro::saga {
namespace {

using platform::Key;
using platform::KeyChord;
using platform::Modifiers;

// Every row is the one its own key reaches in its scope: no other row of that scope answers it.
TEST(KeyTable, EveryRowIsTheOnlyAnswerToItsKeyInItsScope) {
    const auto Rows = TavroKeyBindings();
    ASSERT_FALSE(Rows.empty());
    EXPECT_EQ(FindDoubledKey(Rows), std::nullopt);
    for (const FTavroKeyBinding& Row : Rows) {
        SCOPED_TRACE(Row.Hint);
        EXPECT_EQ(FindKeyBinding(Row.Scope, Row.Chord), &Row);
        EXPECT_FALSE(Row.Hint.empty());
        // An action on two keys is named by its first.
        const auto First = std::find_if(Rows.begin(), Rows.end(), [&](const FTavroKeyBinding& Other) {
            return Other.Scope == Row.Scope && Other.Action == Row.Action && Other.Value == Row.Value;
        });
        EXPECT_EQ(KeyHintFor(Row.Scope, Row.Action, Row.Value), First->Hint);
    }
    EXPECT_EQ(KeyCaption("MOVE", ETavroKeyScope::Map, ETavroKeyAction::MoveOrder), "MOVE  ·  M");
    EXPECT_EQ(KeyCaption("RESEARCH", ETavroKeyScope::Map, ETavroKeyAction::ToggleResearch),
              "RESEARCH  ·  F2");
    EXPECT_EQ(KeyCaption("RESEARCH", ETavroKeyScope::Treasury, ETavroKeyAction::ToggleResearch), "RESEARCH")
        << "no row, no key named";
    // Sentences name the same row's key by its long name, whatever the hint's spelling.
    EXPECT_EQ(KeyNameFor(ETavroKeyScope::Map, ETavroKeyAction::CancelContext), "Escape");
    EXPECT_EQ(KeyNameFor(ETavroKeyScope::IntroductionCard, ETavroKeyAction::ContinueIntroduction), "Escape");
    EXPECT_EQ(KeyNameFor(ETavroKeyScope::Map, ETavroKeyAction::ToggleResearch), "F2");
    EXPECT_EQ(KeyNameFor(ETavroKeyScope::Treasury, ETavroKeyAction::ToggleResearch), "");
}

TEST(KeyTable, RefusesOneKeyTwiceInAScopeButNotInTwoScopes) {
    using S = ETavroKeyScope;
    using A = ETavroKeyAction;
    constexpr auto Once = ETavroKeyRepeat::OncePerPress;
    const std::array<FTavroKeyBinding, 3> TwoScopes = {{
        {S::Map, {Key::W, Modifiers::none()}, Once, A::ToggleDiplomacy, "[W]"},
        {S::Diplomacy, {Key::W, Modifiers::none()}, Once, A::ToggleDiplomacy, "[W]"},
        {S::Map, {Key::W, Modifiers::shift()}, Once, A::ToggleTreasury, "[Shift+W]"},
    }};
    EXPECT_EQ(FindDoubledKey(TwoScopes), std::nullopt);
    const std::array<FTavroKeyBinding, 3> Doubled = {{
        {S::Diplomacy, {Key::W, Modifiers::none()}, Once, A::ToggleDiplomacy, "[W]"},
        {S::Map, {Key::W, Modifiers::none()}, Once, A::ToggleDiplomacy, "[W]"},
        {S::Diplomacy, {Key::W, Modifiers::none()}, Once, A::ToggleTreasury, "[W]"},
    }};
    EXPECT_EQ(FindDoubledKey(Doubled), (std::pair<std::size_t, std::size_t>{0, 2}));
    // The chord needing more of the held modifiers masks the plain key; a scope without the key has none.
    EXPECT_EQ(FindKeyBinding(TwoScopes, S::Map, {Key::W, Modifiers::shift()}), &TwoScopes[2]);
    EXPECT_EQ(FindKeyBinding(TwoScopes, S::Map, {Key::W, Modifiers::ctrl()}), &TwoScopes[0]);
    EXPECT_EQ(FindKeyBinding(TwoScopes, S::Treasury, {Key::W, Modifiers::none()}), nullptr);
}

} // namespace
} // namespace tavro::saga
