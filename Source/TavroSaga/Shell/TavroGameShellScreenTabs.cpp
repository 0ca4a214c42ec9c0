#include "TavroSaga/Shell/TavroGameShell.h"

#include "TavroSaga/Controller/Services/TavroKeyTable.h"
#include "TavroSaga/Controller/TavroPlayerController.h"
#include "TavroSaga/Interface/TavroInterfaceIcon.h"
#include "TavroSaga/Interface/TavroShownWhen.h"
#include "TavroSaga/Interface/TavroUiStyle.h"
#include "TavroSaga/Interface/TavroUiTheme.h"
#include "TavroSaga/Realm/TavroDiplomacyTexts.h"
#include "TavroSaga/Research/TavroResearchTabStatus.h"
#include "TavroSaga/Text/FormattedLine.h"
#include "TavroSaga/Text/GoldFigures.h"
#include "TavroSaga/Text/TavroCivilizationNames.h"

#include "Platform/UI/Border.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/StackBox.h"

namespace tavro::saga {
namespace {

using platform::StackBox;
using platform::UiMargin;
using platform::Visibility;

constexpr float kTabSide = 52;
constexpr float kTabIconSize = 30;
constexpr float kProgressBarWidth = 30;
constexpr float kProgressBarHeight = 3;

// One square tab: its icon with a widget beside and below it, the caption and summary as its tooltip.
std::shared_ptr<platform::Widget>
MakeScreenTab(STavroGameShell& Shell, std::string Caption, platform::Attribute<std::uint8_t> IconKind,
              platform::Attribute<platform::UiColour> IconColour, platform::Attribute<std::string> Summary,
              Visibility (STavroGameShell::*GetVisibility)() const,
              platform::Reply (STavroGameShell::*OnClick)(), std::shared_ptr<platform::Widget> Beside,
              std::shared_ptr<platform::Widget> Below) {
    auto IconRow = platform::makeWidget<platform::HorizontalBox>(StackBox::Arguments().slot(
        StackBox::Slot(platform::makeWidget<STavroInterfaceIcon>(STavroInterfaceIcon::FArguments()
                                                                     .Kind(std::move(IconKind))
                                                                     .Size(kTabIconSize)
                                                                     .Color(std::move(IconColour))))
            .autoSize()
            .verticalAlignment(platform::VerticalAlignment::Center)));
    if (Beside) {
        IconRow->addSlot(StackBox::Slot(std::move(Beside))
                             .autoSize()
                             .verticalAlignment(platform::VerticalAlignment::Center));
    }
    auto Content = platform::makeWidget<platform::VerticalBox>(
        StackBox::Arguments().slot(StackBox::Slot(std::move(IconRow)).autoSize()));
    if (Below) {
        Content->addSlot(StackBox::Slot(std::move(Below)).autoSize().padding(UiMargin{0, 2, 0, 0}));
    }
    auto Button = platform::makeWidget<platform::Button>(
        platform::Button::Arguments()
            .content(std::move(Content))
            .style(Shell.ParchmentButtonStyle)
            .contentPadding(UiMargin::symmetric(10, 6))
            .horizontalAlignment(platform::HorizontalAlignment::Center)
            .verticalAlignment(platform::VerticalAlignment::Center)
            .onClicked([&Shell, OnClick] { (Shell.*OnClick)(); }),
        platform::Widget::Options().toolTip(Shell.MakeToolTip(Caption, std::move(Summary))).tag(Caption));
    platform::Box::Arguments Side;
    Side.content(std::move(Button));
    Side.height(kTabSide);
    Side.minWidth(kTabSide);
    return platform::makeWidget<platform::Box>(
        std::move(Side), platform::Widget::Options().visibility(platform::Attribute<Visibility>(
                             [&Shell, GetVisibility] { return (Shell.*GetVisibility)(); })));
}

std::shared_ptr<platform::Widget> MakeResearchProgressBar(const STavroGameShell& Shell) {
    platform::Box::Arguments Filled;
    Filled.content(
        platform::makeWidget<platform::Image>(platform::Image::Arguments()
                                                  .brush(platform::Brush::solid(platform::UiColour::white()))
                                                  .colour(TavroUiTheme::Bronze)));
    Filled.width(platform::Attribute<float>([&Shell] { return Shell.GetResearchProgressWidth(); }));
    Filled.height(kProgressBarHeight);
    auto Track = platform::makeWidget<platform::Overlay>(
        platform::Overlay::Arguments()
            .slot(platform::Overlay::Slot(platform::makeWidget<platform::Image>(
                platform::Image::Arguments()
                    .brush(platform::Brush::solid(platform::UiColour::white()))
                    .colour(platform::UiColour{1, 1, 1, 0.18f}))))
            .slot(platform::Overlay::Slot(platform::makeWidget<platform::Box>(std::move(Filled)))
                      .horizontalAlignment(platform::HorizontalAlignment::Left)));
    platform::Box::Arguments Bar;
    Bar.content(std::move(Track));
    Bar.width(kProgressBarWidth);
    Bar.height(kProgressBarHeight);
    return platform::makeWidget<platform::Box>(std::move(Bar));
}

} // namespace

std::shared_ptr<platform::Widget> STavroGameShell::BuildScreenTabs() {
    auto Gold = platform::makeWidget<platform::TextBlock>(
        platform::TextBlock::Arguments()
            .text(platform::Attribute<std::string>([this] { return GetTreasuryGoldText(); }))
            .font(MakeUiFont(16, "Bold"))
            .colour(platform::WidgetColour(TavroUiTheme::Cream)));
    auto GoldBeside = platform::makeWidget<platform::Box>(
        platform::Box::Arguments().content(std::move(Gold)).padding(UiMargin{8, 0, 0, 0}));
    auto Research =
        MakeScreenTab(*this, KeyCaption("RESEARCH", ETavroKeyScope::Map, ETavroKeyAction::ToggleResearch),
                      platform::Attribute<std::uint8_t>([this] { return GetResearchTabIconKind(); }),
                      TavroUiTheme::Bronze, platform::Attribute<std::string>([this] {
                          const std::string Status = GetResearchStatusText();
                          return Status.empty() ? GetEraProgressText() : GetEraProgressText() + "\n" + Status;
                      }),
                      &STavroGameShell::GetResearchTabVisibility, &STavroGameShell::ToggleResearchScreen,
                      nullptr, MakeResearchProgressBar(*this));
    auto Diplomacy = MakeScreenTab(
        *this, KeyCaption("DIPLOMACY", ETavroKeyScope::Map, ETavroKeyAction::ToggleDiplomacy),
        platform::Attribute<std::uint8_t>([this] { return GetDiplomacyTabIconKind(); }),
        platform::Attribute<platform::UiColour>([this] { return GetDiplomacyTabIconColor(); }),
        platform::Attribute<std::string>([this] { return GetDiplomacyTabSummary(); }),
        &STavroGameShell::GetDiplomacyTabVisibility, &STavroGameShell::ToggleDiplomacy, nullptr, nullptr);
    auto Treasury =
        MakeScreenTab(*this, KeyCaption("TREASURY", ETavroKeyScope::Map, ETavroKeyAction::ToggleTreasury),
                      static_cast<std::uint8_t>(ETavroInterfaceIconKind::Octagon), TavroUiTheme::Bronze,
                      platform::Attribute<std::string>([this] { return GetTreasuryTabSummary(); }),
                      &STavroGameShell::GetTreasuryTabVisibility, &STavroGameShell::ToggleTreasury,
                      std::move(GoldBeside), nullptr);
    auto Strip = platform::makeWidget<platform::HorizontalBox>(
        StackBox::Arguments()
            .slot(StackBox::Slot(std::move(Research)).autoSize().padding(UiMargin{0, 0, 6, 0}))
            .slot(StackBox::Slot(std::move(Diplomacy)).autoSize().padding(UiMargin{0, 0, 6, 0}))
            .slot(StackBox::Slot(std::move(Treasury)).autoSize()));
    // A panel that takes the pointer, so that a click on the strip, between the tabs too, stays off the map.
    ScreenTabsPanel = platform::makeWidget<platform::Border>(
        platform::Border::Arguments().content(std::move(Strip)).background(platform::Brush::none()),
        platform::Widget::Options().tag("TavroScreenTabs"));
    return ScreenTabsPanel;
}

namespace {

// The tab facts of the running campaign, or the tab's own defaults.
FTavroResearchTabFacts GatherResearchTabFacts(const ATavroPlayerController& Owner) {
    const FTavroCampaignSession& Holder = *Owner.GetCampaignSession();
    FTavroResearchTabFacts Facts;
    Facts.Research = Holder.GetResearchState();
    Facts.InScopeArts = Holder.GetKnownArtMask();
    Facts.CurrentCost = Holder.GetCurrentResearchCost();
    Facts.Rules = Holder.GetMatchRules();
    Facts.PlannedArts = Owner.ResearchPlan.size();
    return Facts;
}

// Shown only over the map: no realm screen, Atlas, city screen, menu or match result covers it.
bool IsMapUncovered(const STavroGameShell& Shell, const ATavroPlayerController& Owner) {
    return !Owner.IsResearchScreenOpen() && !Owner.IsDiplomacyOpen() && !Owner.IsTreasuryOpen() &&
           !Owner.IsAtlasOpen() && !Shell.HasInspectedCity() && Shell.FindSelectedCity() == nullptr &&
           !Shell.IsMenuVisible() && !Owner.IsMatchResultPending();
}

} // namespace

Visibility STavroGameShell::GetResearchTabVisibility() const {
    return ShownWhen(OwnerController != nullptr && IsMapUncovered(*this, *OwnerController));
}

Visibility STavroGameShell::GetDiplomacyTabVisibility() const {
    return ShownWhen(OwnerController != nullptr &&
                     OwnerController->GetCampaignSession()->CanOpenDiplomacy() &&
                     IsMapUncovered(*this, *OwnerController));
}

Visibility STavroGameShell::GetTreasuryTabVisibility() const {
    return ShownWhen(OwnerController != nullptr &&
                     OwnerController->GetCampaignSession()->IsCampaignRunning() &&
                     IsMapUncovered(*this, *OwnerController));
}

std::uint8_t STavroGameShell::GetResearchTabIconKind() const {
    const ETavroInterfaceIconKind Kind =
        OwnerController != nullptr ? saga::GetResearchTabIconKind(GatherResearchTabFacts(*OwnerController))
                                   : ETavroInterfaceIconKind::Anvil;
    return static_cast<std::uint8_t>(Kind);
}

std::string STavroGameShell::GetEraProgressText() const {
    return FormatEraProgressText(OwnerController != nullptr ? GatherResearchTabFacts(*OwnerController)
                                                            : FTavroResearchTabFacts{});
}

std::string STavroGameShell::GetResearchStatusText() const {
    return OwnerController != nullptr ? FormatResearchStatusText(GatherResearchTabFacts(*OwnerController))
                                      : std::string();
}

float STavroGameShell::GetResearchProgressWidth() const {
    const float Fraction = OwnerController != nullptr
                               ? GetResearchProgressFraction(GatherResearchTabFacts(*OwnerController))
                               : 0;
    return kProgressBarWidth * Fraction;
}

namespace {

bool IsAtWarWithRival(const ATavroPlayerController* Owner) {
    return Owner != nullptr && Owner->GetCampaignSession()->IsCampaignRunning() &&
           Owner->GetCampaignSession()->IsAtWar();
}

} // namespace

std::uint8_t STavroGameShell::GetDiplomacyTabIconKind() const {
    return static_cast<std::uint8_t>(IsAtWarWithRival(OwnerController)
                                         ? ETavroInterfaceIconKind::CrossedSwords
                                         : ETavroInterfaceIconKind::LeafyBranch);
}

platform::UiColour STavroGameShell::GetDiplomacyTabIconColor() const {
    return IsAtWarWithRival(OwnerController) ? TavroUiTheme::Crimson : TavroUiTheme::Bronze;
}

std::string STavroGameShell::GetDiplomacyTabSummary() const {
    if (OwnerController == nullptr || !OwnerController->GetCampaignSession()->IsCampaignRunning()) {
        return "The world beyond";
    }
    const FTavroCampaignSession& Holder = *OwnerController->GetCampaignSession();
    FTavroDiplomacyState War;
    War.bAtWar = Holder.IsAtWar();
    return FormatLine("%s · %s", {CivilizationDisplayName(Holder.GetRivalCivilization().Civilization),
                                  DiplomacyStatusText(War)});
}

std::string STavroGameShell::GetTreasuryTabSummary() const {
    if (OwnerController == nullptr || !OwnerController->GetCampaignSession()->IsCampaignRunning()) {
        return "The counting house";
    }
    const FTavroCampaignSession& Holder = *OwnerController->GetCampaignSession();
    return FormatLine("%s gold · %s per turn",
                      {FormatGold(Holder.GetTreasuryGold()), FormatGoldChange(Holder.GetIncomePerTurn())});
}

std::string STavroGameShell::GetTreasuryGoldText() const {
    const bool bRunning =
        OwnerController != nullptr && OwnerController->GetCampaignSession()->IsCampaignRunning();
    return FormatGold(bRunning ? OwnerController->GetCampaignSession()->GetTreasuryGold() : 0);
}

} // namespace tavro::saga
