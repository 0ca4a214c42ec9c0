#include "TavroSaga/Shell/TavroGameShell.h"

#include "TavroSaga/Controller/TavroPlayerController.h"
#include "TavroSaga/Interface/TavroParchmentToolTip.h"
#include "TavroSaga/Interface/TavroTextBlock.h"
#include "TavroSaga/Interface/TavroUiStyle.h"
#include "TavroSaga/Interface/TavroUiTheme.h"
#include "TavroSaga/Text/FormattedLine.h"
#include "TavroSaga/Text/GoldFigures.h"
#include "TavroSaga/Text/TavroCivilizationNames.h"

#include "Platform/UI/Border.h"

namespace tavro::saga {
namespace {

using platform::UiMargin;
using platform::Visibility;

// The game menu glyph: three bars, the middle one with this much room above and below.
constexpr float kGlyphBarWidth = 22;
constexpr float kGlyphBarHeight = 3;
constexpr float kGlyphBarGap = 5;

} // namespace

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

std::shared_ptr<platform::Widget> STavroGameShell::MakeMenuGlyph() const {
    auto Bar = [this] {
        platform::Box::Arguments Size;
        Size.width(kGlyphBarWidth);
        Size.height(kGlyphBarHeight);
        Size.content(platform::makeWidget<platform::Border>(
            platform::Border::Arguments()
                .background(platform::Brush::solid(platform::UiColour::white()))
                .backgroundColour([this] { return GetMenuGlyphColor(); })));
        return platform::makeWidget<platform::Box>(std::move(Size));
    };
    return platform::makeWidget<platform::VerticalBox>(
        platform::StackBox::Arguments()
            .slot(platform::StackBox::Slot(Bar()).autoSize())
            .slot(platform::StackBox::Slot(Bar()).autoSize().padding(
                UiMargin{0, kGlyphBarGap, 0, kGlyphBarGap}))
            .slot(platform::StackBox::Slot(Bar()).autoSize()));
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
    // The status line's own pointer area, so that its income tooltip shows over the text.
    auto Status = platform::makeWidget<platform::Border>(
        platform::Border::Arguments().content(
            MakeTextBlock([this] { return GetTopBarText(); }, MakeBodyFont(),
                          [this] { return platform::WidgetColour(GetTopBarTextColor()); })),
        platform::Widget::Options().toolTip(MakeParchmentToolTip([this] { return GetIncomeToolTipText(); })));
    auto Progress = MakeTextBlock([this] { return GetMatchProgressText(); }, MakeUiFont(12, "Bold"),
                                  platform::WidgetColour(TavroUiTheme::Accent), {.bWrap = true});
    auto StatusColumn = platform::makeWidget<platform::VerticalBox>(
        platform::StackBox::Arguments()
            .slot(platform::StackBox::Slot(std::move(Status)).autoSize())
            .slot(platform::StackBox::Slot(std::move(Progress)).autoSize().padding(UiMargin{0, 3, 0, 0})));

    auto AtlasButton =
        MakeHudTextButton(std::string("ATLAS"), UiMargin::all(12), [this] { OnAtlasButtonClicked(); });
    auto TurnButton = MakeHudTextButton([this] { return GetTurnButtonText(); }, UiMargin::all(12),
                                        [this] { OnTurnButtonClicked(); });
    TurnButton->setToolTip(MakeParchmentToolTip([this] { return GetTurnButtonToolTip(); }));
    auto MenuButton = platform::makeWidget<platform::Button>(
        platform::Button::Arguments()
            .content(MakeMenuGlyph())
            .style(ParchmentButtonStyle)
            .contentPadding(UiMargin{12, 10, 12, 10})
            .horizontalAlignment(platform::HorizontalAlignment::Center)
            .verticalAlignment(platform::VerticalAlignment::Center)
            .onClicked([this] { OnGameMenuButtonClicked(); }),
        platform::Widget::Options()
            .visibility([this] { return GetGameMenuButtonVisibility(); })
            .toolTip(MakeParchmentToolTip([this] { return GetGameMenuButtonToolTip(); }))
            .tag("TavroGameMenuButton"));

    auto Row = platform::makeWidget<platform::HorizontalBox>(
        platform::StackBox::Arguments()
            .slot(platform::StackBox::Slot(std::move(StatusColumn))
                      .fill(1)
                      .verticalAlignment(platform::VerticalAlignment::Center))
            .slot(platform::StackBox::Slot(std::move(AtlasButton)).autoSize().padding(UiMargin{8, 0, 8, 0}))
            .slot(platform::StackBox::Slot(std::move(TurnButton)).autoSize())
            .slot(platform::StackBox::Slot(std::move(MenuButton)).autoSize().padding(UiMargin{10, 0, 0, 0})));
    return platform::makeWidget<platform::Border>(platform::Border::Arguments()
                                                      .content(std::move(Row))
                                                      .background(ParchmentScrollBrush)
                                                      .backgroundColour(platform::UiColour::white())
                                                      .padding(UiMargin{16, 10, 16, 10}));
}

} // namespace tavro::saga
