#include "TavroSaga/Shell/TavroGameShell.h"

#include "TavroSaga/Controller/TavroPlayerController.h"
#include "TavroSaga/Interface/TavroTextBlock.h"
#include "TavroSaga/Interface/TavroUiTheme.h"
#include "TavroSaga/Realm/TavroTopBar.h"
#include "TavroSaga/Text/FormattedLine.h"
#include "TavroSaga/Text/GoldFigures.h"
#include "TavroSaga/Text/TavroCivilizationNames.h"

namespace tavro::saga {

using platform::UiMargin;
using platform::Visibility;

std::string STavroGameShell::GetTopBarText() const {
    if (OwnerController == nullptr) {
        return "TAVRO SAGA";
    }
    const FTavroCampaignSession& Holder = *OwnerController->GetCampaignSession();
    const std::uint32_t TurnLimit = Holder.GetMatchRules().turnLimit;
    const std::string Limit = TurnLimit != 0 ? FormatLine(" / %u", {TurnLimit}) : std::string();
    std::string State = GetMatchOutcomeLabel();
    if (State.empty()) {
        State = Holder.GetWarStatusLabel();
    }
    return FormatLine("%s   ·   TURN %llu%s   ·   %s GOLD  (%s)   ·   %s",
                      {CivilizationDisplayName(Holder.GetPlayerCivilization().Civilization), Holder.GetTurn(),
                       Limit, FormatGold(Holder.GetTreasuryGold()),
                       FormatGoldChange(Holder.GetIncomePerTurn()), State});
}

platform::UiColour STavroGameShell::GetTopBarTextColor() const {
    const bool bAtWarUndecided = OwnerController != nullptr &&
                                 OwnerController->GetCampaignSession()->IsAtWar() &&
                                 GetMatchOutcomeLabel().empty();
    return bAtWarUndecided ? TavroUiTheme::Danger : TavroUiTheme::Ink;
}

std::string STavroGameShell::GetIncomeToolTipText() const {
    std::uint64_t LocalCommerce = 0;
    std::uint64_t Caravan = 0;
    std::uint64_t Markets = 0;
    if (OwnerController != nullptr) {
        const FTavroCampaignSession& Holder = *OwnerController->GetCampaignSession();
        LocalCommerce = Holder.GetLocalCommerceIncome();
        Caravan = Holder.GetCaravanIncomePerTurn();
        Markets = Holder.GetMarketIncome();
    }
    // Each label shows its own part.
    return FormatLine("%s per turn · Local commerce %s · Caravan %s · Markets %s\n"
                      "Local commerce: 1 per city plus gold from its worked tiles.",
                      {FormatGoldChange(LocalCommerce + Caravan + Markets), FormatGold(LocalCommerce),
                       FormatGold(Caravan), FormatGold(Markets)});
}

Visibility STavroGameShell::GetGameMenuButtonVisibility() const {
    // Hidden, not collapsed: the bar's other buttons keep their places under a modal screen.
    return GetModalOverlayVisibility() == Visibility::Visible ? Visibility::Hidden : Visibility::Visible;
}

std::string STavroGameShell::GetGameMenuButtonToolTip() const {
    if (OwnerController != nullptr && OwnerController->bSaveFailed) {
        return FormatLine("Game menu  ·  Esc\n%s", {OwnerController->StatusText});
    }
    return "Game menu: settings, save and load  ·  Esc";
}

platform::UiColour STavroGameShell::GetMenuGlyphColor() const {
    return OwnerController != nullptr && OwnerController->bSaveFailed ? TavroUiTheme::Crimson
                                                                      : TavroUiTheme::Cream;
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
            .StatusText([this] { return GetTopBarText(); })
            .StatusColour([this] { return GetTopBarTextColor(); })
            .IncomeToolTip([this] { return GetIncomeToolTipText(); })
            .MatchProgress([this] { return GetMatchProgressText(); })
            .TurnCaption([this] { return GetTurnButtonText(); })
            .TurnToolTip([this] { return GetTurnButtonToolTip(); })
            .MenuButtonShown([this] { return GetGameMenuButtonVisibility(); })
            .MenuToolTip([this] { return GetGameMenuButtonToolTip(); })
            .MenuGlyphColour([this] { return GetMenuGlyphColor(); })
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
