#include "TavroSaga/Shell/TavroGameShell.h"

#include "TavroSaga/Controller/TavroPlayerController.h"
#include "TavroSaga/Interface/TavroTextBlock.h"
#include "TavroSaga/Menus/TavroMatchProgress.h"
#include "TavroSaga/Realm/TavroTopBar.h"
#include "TavroSaga/Realm/TavroTopBarTexts.h"
#include "TavroSaga/Shell/TavroShellHudFacts.h"

namespace tavro::saga {

using platform::UiMargin;
using platform::Visibility;

Visibility STavroGameShell::GetGameMenuButtonVisibility() const {
    // Hidden, not collapsed: the bar's other buttons keep their places under a modal screen.
    return GetModalOverlayVisibility() == Visibility::Visible ? Visibility::Hidden : Visibility::Visible;
}

platform::Reply STavroGameShell::OnAtlasButtonClicked() {
    ToggleAtlas();
    return platform::Reply::handled();
}

platform::Reply STavroGameShell::OnGameMenuButtonClicked() {
    if (OwnerController != nullptr) {
        OwnerController->OpenGameMenu();
    }
    return platform::Reply::handled();
}

std::shared_ptr<platform::Button> STavroGameShell::MakeHudTextButton(platform::Attribute<std::string> Caption,
                                                                     UiMargin ContentPadding,
                                                                     std::function<void()> OnClicked) const {
    return platform::makeWidget<platform::Button>(
        platform::Button::Arguments()
            .content(MakeTextBlock(std::move(Caption), ButtonTextStyle.Font, ButtonTextStyle.Color))
            .style(ParchmentButtonStyle)
            .contentPadding(ContentPadding)
            .horizontalAlignment(platform::HorizontalAlignment::Center)
            .verticalAlignment(platform::VerticalAlignment::Center)
            .onClicked(std::move(OnClicked)));
}

std::shared_ptr<platform::Widget> STavroGameShell::BuildTopBar() {
    return platform::makeWidget<STavroTopBar>(
        STavroTopBar::FArguments()
            .StatusText([this] { return FormatTopBarStatus(ReadTopBarFacts(HolderOf(OwnerController))); })
            .StatusColour([this] { return TopBarStatusColour(ReadTopBarFacts(HolderOf(OwnerController))); })
            .IncomeToolTip([this] { return FormatIncomeToolTip(ReadTopBarFacts(HolderOf(OwnerController))); })
            .MatchProgress([this] { return MatchProgressLine(HolderOf(OwnerController)); })
            .TurnCaption([this] { return TurnButtonCaption(ReadTurnButtonFacts(OwnerController)); })
            .TurnToolTip([this] { return TurnButtonToolTip(ReadTurnButtonFacts(OwnerController)); })
            .MenuButtonShown([this] { return GetGameMenuButtonVisibility(); })
            .MenuToolTip([this] { return GameMenuButtonToolTip(ReadGameMenuButtonFacts(OwnerController)); })
            .MenuGlyphColour([this] { return GameMenuGlyphColour(ReadGameMenuButtonFacts(OwnerController)); })
            .OnAtlas([this] { OnAtlasButtonClicked(); })
            .OnTurn([this] { OnTurnButtonClicked(); })
            .OnGameMenu([this] { OnGameMenuButtonClicked(); })
            .MakeTextButton(
                [this](platform::Attribute<std::string> Caption, std::function<void()> OnClicked) {
                    return MakeHudTextButton(std::move(Caption), UiMargin::all(12), std::move(OnClicked));
                })
            .ButtonStyle(&ParchmentButtonStyle)
            .PanelBrush(&ParchmentScrollBrush));
}

} // namespace tavro::saga
