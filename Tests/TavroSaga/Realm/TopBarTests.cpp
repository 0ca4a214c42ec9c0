/*
 * Drives the top bar with local variables in place of a game and checks what it draws and which
 * request each click raises. The callbacks capture those locals by reference, so a changed value
 * shows at the next paint. Clicks are aimed at positions taken from the painted texts, or found by
 * hit testing for the menu button, and each handler appends a word to one shared list whose
 * content and order are then compared.
 */
#include "Support/InterfaceTestSupport.h"

#include "TavroSaga/Interface/TavroUiTheme.h"
#include "TavroSaga/Realm/TavroTopBar.h"

#include "Platform/UI/Button.h"
#include "Platform/UI/DrawList.h"
#include "Platform/UI/TextBlock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace tavro::saga {
namespace {

using platform::Visibility;

// The bar alone over plain values: it prints the status line in the status colour and each button asks for
// its own request.
TEST(TopBar, ItPrintsTheStatusInItsColourAndEachButtonAsksItsOwnRequest) {
    std::string Status = "GREECE   ·   TURN 3";
    platform::UiColour StatusColour = TavroUiTheme::Ink;
    Visibility MenuShown = Visibility::Visible;
    std::vector<std::string> Asked;
    // Style and Panel are declared before the bar because it receives their addresses, and the
    // callbacks refer to the other locals; all of them must outlive it.
    platform::ButtonStyle Style;
    platform::Brush Panel;
    auto Bar = platform::makeWidget<STavroTopBar>(
        STavroTopBar::FArguments()
            .StatusText([&] { return Status; })
            .StatusColour([&] { return StatusColour; })
            .IncomeToolTip([] { return std::string("income"); })
            .MatchProgress([] { return std::string("Turn 3 of 150"); })
            .TurnCaption([] { return std::string("NEXT TURN"); })
            .TurnToolTip([] { return std::string("end the turn"); })
            .MenuButtonShown([&] { return MenuShown; })
            .MenuToolTip([] { return std::string("menu"); })
            .MenuGlyphColour([] { return TavroUiTheme::Cream; })
            .OnAtlas([&] { Asked.push_back("atlas"); })
            .OnTurn([&] { Asked.push_back("turn"); })
            .OnGameMenu([&] { Asked.push_back("menu"); })
            .MakeTextButton([&](platform::Attribute<std::string> Caption, std::function<void()> OnClicked) {
                return platform::makeWidget<platform::Button>(
                    platform::Button::Arguments()
                        .content(platform::makeWidget<platform::TextBlock>(
                            platform::TextBlock::Arguments().text(std::move(Caption))))
                        .style(Style)
                        .onClicked(std::move(OnClicked)));
            })
            .ButtonStyle(&Style)
            .PanelBrush(&Panel));
    testing::PaintFixture Paint(Bar, {1000, 120});
    // Paints anew on each call, so it sees the current values, and returns a copy of the shape
    // that stays usable after later paints. A text that was not drawn gives nullopt, which is why
    // callers assert before they dereference.
    const auto TextNamed = [&](const std::string& Text) -> std::optional<platform::TextShape> {
        for (const auto& Shape : testing::shapesOf<platform::TextShape>(Paint.paint())) {
            if (Shape.text == Text) {
                return Shape;
            }
        }
        return std::nullopt;
    };
    ASSERT_TRUE(TextNamed(Status));
    EXPECT_EQ(TextNamed(Status)->colour, TavroUiTheme::Ink);
    StatusColour = TavroUiTheme::Danger;
    Status = "GREECE   ·   TURN 4";
    ASSERT_TRUE(TextNamed(Status)) << "read at every paint";
    EXPECT_EQ(TextNamed(Status)->colour, TavroUiTheme::Danger);
    EXPECT_TRUE(TextNamed("Turn 3 of 150"));

    const auto Click = [&](platform::UiVec2 At) {
        const auto Event = testing::PointerAt(At.x, At.y, platform::Key::MouseLeft);
        Paint.host.pointerPressed(Event);
        Paint.host.pointerReleased(Event);
    };
    const auto Atlas = TextNamed("ATLAS");
    const auto Turn = TextNamed("NEXT TURN");
    ASSERT_TRUE(Atlas && Turn);
    Click({Atlas->origin.x + 2, Atlas->origin.y + 4});
    Click({Turn->origin.x + 2, Turn->origin.y + 4});
    // This third click must add nothing: the list still holds two entries afterwards.
    Click({990, Turn->origin.y + 4});
    EXPECT_EQ(Asked, (std::vector<std::string>{"atlas", "turn"}))
        << "the right edge lies past the menu button";

    // The menu button, right of the turn button.
    Paint.paint();
    // A point can hit several widgets, so the whole result is searched for the tag, not just one
    // entry.
    const auto Hits = [&](platform::UiVec2 At) {
        for (const auto& Hit : Paint.host.hitTest(At)) {
            if (Hit.widget->tag() == "TavroGameMenuButton") {
                return true;
            }
        }
        return false;
    };
    // Zero means not found yet. The scan moves right one unit at a time from the turn caption and
    // stops at the first x that hits the menu button, so MenuX is its left edge at that height and
    // MenuX + 4 lies a little inside.
    float MenuX = 0;
    for (float X = Turn->origin.x; X < 1000 && MenuX == 0; ++X) {
        MenuX = Hits({X, Turn->origin.y + 4}) ? X : 0;
    }
    ASSERT_GT(MenuX, 0);
    Click({MenuX + 4, Turn->origin.y + 4});
    EXPECT_EQ(Asked.back(), "menu");
    MenuShown = Visibility::Hidden;
    // Painting comes between the change and the hit test so that the bar has read the new
    // visibility.
    Paint.paint();
    EXPECT_FALSE(Hits({MenuX + 4, Turn->origin.y + 4})) << "hidden under a modal screen";
}

} // namespace
} // namespace tavro::saga
