/*
 * Builds the HUD's top bar and connects it to the shell and the player controller. Texts, colours
 * and tooltips are callbacks that ask the shell for its controller, turn that into facts and
 * format them, so the bar stores no game values of its own. Clicks on the Atlas and turn buttons
 * go to the shell, while the game menu button goes straight to the controller. The bar's text
 * buttons are made by MakeHudTextButton, so they take the shell's styles.
 */
#include "TavroSaga/Shell/TavroGameShell.h"
#include "TavroSaga/Shell/TavroGameShellParts.h"

#include "TavroSaga/Controller/TavroPlayerController.h"
#include "TavroSaga/Interface/TavroTextBlock.h"
#include "TavroSaga/Menus/TavroMatchProgress.h"
#include "TavroSaga/Realm/TavroTopBar.h"
#include "TavroSaga/Realm/TavroTopBarTexts.h"
#include "TavroSaga/Shell/TavroShellHudFacts.h"

namespace tavro::saga {

using platform::UiMargin;
using platform::Visibility;

// The button gives way only while the modal overlay is exactly Visible; with another overlay value
// it is shown.
Visibility STavroGameShell::GetGameMenuButtonVisibility() const {
    // Hidden, not collapsed: the bar's other buttons keep their places under a modal screen.
    return GetModalOverlayVisibility() == Visibility::Visible ? Visibility::Hidden : Visibility::Visible;
}

platform::Reply STavroGameShell::OnAtlasButtonClicked() {
    ToggleAtlas();
    return platform::Reply::handled();
}

namespace {

// A missing controller is accepted here, so the menu button's callback can pass on what the shell
// returns without a test.
void OpenGameMenuOf(ATavroPlayerController* Owner) {
    if (Owner != nullptr) {
        Owner->OpenGameMenu();
    }
}

} // namespace

// The caption is an attribute, so it can be a fixed text or a bound callback. Font and text colour
// are taken from the styles when the button is built, which is why a change of theme needs a new
// button.
std::shared_ptr<platform::Button> MakeHudTextButton(const FTavroShellStyles& Styles,
                                                    platform::Attribute<std::string> Caption,
                                                    UiMargin ContentPadding,
                                                    std::function<void()> OnClicked) {
    return platform::makeWidget<platform::Button>(
        platform::Button::Arguments()
            .content(
                MakeTextBlock(std::move(Caption), Styles.ButtonTextStyle.Font, Styles.ButtonTextStyle.Color))
            .style(Styles.ParchmentButtonStyle)
            .contentPadding(ContentPadding)
            .horizontalAlignment(platform::HorizontalAlignment::Center)
            .verticalAlignment(platform::VerticalAlignment::Center)
            .onClicked(std::move(OnClicked)));
}

// Callbacks capture the shell and not its controller or campaign session, so a replaced session is
// picked up at the next read. The shell must outlive the callbacks and the style and brush
// pointers given at the end.
std::shared_ptr<platform::Widget> BuildTopBar(STavroGameShell& Shell) {
    return platform::makeWidget<STavroTopBar>(
        STavroTopBar::FArguments()
            .StatusText([&Shell] {
                return FormatTopBarStatus(ReadTopBarFacts(HolderOf(Shell.GetOwnerController())));
            })
            .StatusColour([&Shell] {
                return TopBarStatusColour(ReadTopBarFacts(HolderOf(Shell.GetOwnerController())));
            })
            .IncomeToolTip([&Shell] {
                return FormatIncomeToolTip(ReadTopBarFacts(HolderOf(Shell.GetOwnerController())));
            })
            .MatchProgress([&Shell] { return MatchProgressLine(HolderOf(Shell.GetOwnerController())); })
            .TurnCaption(
                [&Shell] { return TurnButtonCaption(ReadTurnButtonFacts(Shell.GetOwnerController())); })
            .TurnToolTip(
                [&Shell] { return TurnButtonToolTip(ReadTurnButtonFacts(Shell.GetOwnerController())); })
            .MenuButtonShown([&Shell] { return Shell.GetGameMenuButtonVisibility(); })
            .MenuToolTip([&Shell] {
                return GameMenuButtonToolTip(ReadGameMenuButtonFacts(Shell.GetOwnerController()));
            })
            .MenuGlyphColour(
                [&Shell] { return GameMenuGlyphColour(ReadGameMenuButtonFacts(Shell.GetOwnerController())); })
            .OnAtlas([&Shell] { Shell.OnAtlasButtonClicked(); })
            .OnTurn([&Shell] { Shell.OnTurnButtonClicked(); })
            .OnGameMenu([&Shell] { OpenGameMenuOf(Shell.GetOwnerController()); })
            .MakeTextButton([&Shell](platform::Attribute<std::string> Caption,
                                     std::function<void()> OnClicked) {
                // The shell itself is passed as the styles, and each text button gets 12 units of
                // padding on all four sides.
                return MakeHudTextButton(Shell, std::move(Caption), UiMargin::all(12), std::move(OnClicked));
            })
            .ButtonStyle(&Shell.ParchmentButtonStyle)
            .PanelBrush(&Shell.ParchmentScrollBrush));
}

} // namespace tavro::saga
