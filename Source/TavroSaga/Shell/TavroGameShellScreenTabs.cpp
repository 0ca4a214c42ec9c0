#include "TavroSaga/Shell/TavroGameShell.h"

#include "TavroSaga/Controller/TavroPlayerController.h"
#include "TavroSaga/Interface/TavroShownWhen.h"
#include "TavroSaga/Interface/TavroUiTheme.h"
#include "TavroSaga/Realm/TavroDiplomacyTexts.h"
#include "TavroSaga/Realm/TavroScreenTabs.h"
#include "TavroSaga/Research/TavroResearchTabStatus.h"
#include "TavroSaga/Text/FormattedLine.h"
#include "TavroSaga/Text/GoldFigures.h"
#include "TavroSaga/Text/TavroCivilizationNames.h"

namespace tavro::saga {

using platform::Visibility;

std::shared_ptr<platform::Widget> STavroGameShell::BuildScreenTabs() {
    const auto Bronze = [] { return TavroUiTheme::Bronze; };
    ScreenTabsPanel = platform::makeWidget<STavroScreenTabs>(
        STavroScreenTabs::FArguments()
            .Research({[this] { return GetResearchTabVisibility(); },
                       [this] { return GetResearchTabIconKind(); }, Bronze,
                       [this] {
                           const std::string Status = GetResearchStatusText();
                           return Status.empty() ? GetEraProgressText()
                                                 : GetEraProgressText() + "\n" + Status;
                       },
                       [this] { ToggleResearchScreen(); }})
            .Diplomacy({[this] { return GetDiplomacyTabVisibility(); },
                        [this] { return GetDiplomacyTabIconKind(); },
                        [this] { return GetDiplomacyTabIconColor(); },
                        [this] { return GetDiplomacyTabSummary(); }, [this] { ToggleDiplomacy(); }})
            .Treasury({[this] { return GetTreasuryTabVisibility(); },
                       [] { return static_cast<std::uint8_t>(ETavroInterfaceIconKind::Octagon); }, Bronze,
                       [this] { return GetTreasuryTabSummary(); }, [this] { ToggleTreasury(); }})
            .ResearchProgress(
                [this] { return GetResearchProgressWidth() / STavroScreenTabs::kProgressBarWidth; })
            .GoldText([this] { return GetTreasuryGoldText(); })
            .ButtonStyle(&ParchmentButtonStyle)
            .ToolTipBrush(&ParchmentScrollBrush),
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
    return STavroScreenTabs::kProgressBarWidth * Fraction;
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
