/*
 * Turns one set of facts into what the three tabs show: visibility, icon, colour, summary and
 * figures. The functions hold no state, so the same facts give the same answers. Each one guards
 * itself against a missing controller, because a tab's text or icon may be asked for while the tab
 * is hidden. Two small tests, for a campaign on show and for war with the rival, are shared so
 * that related answers agree.
 */
#include "TavroSaga/Realm/TavroScreenTabTexts.h"

#include "TavroSaga/Interface/TavroShownWhen.h"
#include "TavroSaga/Interface/TavroUiTheme.h"
#include "TavroSaga/Realm/TavroDiplomacyTexts.h"
#include "TavroSaga/Realm/TavroScreenTabs.h"
#include "TavroSaga/Text/FormattedLine.h"
#include "TavroSaga/Text/GoldFigures.h"
#include "TavroSaga/Text/TavroCivilizationNames.h"

namespace tavro::saga {
namespace {

bool IsAtWarWithRival(const FTavroScreenTabFacts& Facts) {
    // bAtWar alone isn't enough: left set without a controller or a running campaign, it would
    // still show the war icon.
    return Facts.bHasController && Facts.bCampaignRunning && Facts.bAtWar;
}

bool IsCampaignShown(const FTavroScreenTabFacts& Facts) {
    return Facts.bHasController && Facts.bCampaignRunning;
}

} // namespace

platform::Visibility ResearchTabVisibility(const FTavroScreenTabFacts& Facts) {
    // Unlike the treasury tab, this one doesn't ask for a running campaign.
    return ShownWhen(Facts.bHasController && Facts.bMapUncovered);
}

platform::Visibility DiplomacyTabVisibility(const FTavroScreenTabFacts& Facts) {
    return ShownWhen(Facts.bHasController && Facts.bCanOpenDiplomacy && Facts.bMapUncovered);
}

platform::Visibility TreasuryTabVisibility(const FTavroScreenTabFacts& Facts) {
    return ShownWhen(IsCampaignShown(Facts) && Facts.bMapUncovered);
}

std::uint8_t ResearchTabIconKind(const FTavroScreenTabFacts& Facts) {
    const ETavroInterfaceIconKind Kind =
        Facts.bHasController ? GetResearchTabIconKind(Facts.Research) : ETavroInterfaceIconKind::Anvil;
    return static_cast<std::uint8_t>(Kind);
}

std::string EraProgressText(const FTavroScreenTabFacts& Facts) {
    // Default facts are formatted here, so there is still a progress line without a controller,
    // whereas the status below becomes empty.
    return FormatEraProgressText(Facts.bHasController ? Facts.Research : FTavroResearchTabFacts{});
}

std::string ResearchStatusText(const FTavroScreenTabFacts& Facts) {
    return Facts.bHasController ? FormatResearchStatusText(Facts.Research) : std::string();
}

std::string ResearchTabSummary(const FTavroScreenTabFacts& Facts) {
    const std::string Status = ResearchStatusText(Facts);
    // The line break is added only with a status to follow it, so the tooltip never ends in an
    // empty line.
    return Status.empty() ? EraProgressText(Facts) : EraProgressText(Facts) + "\n" + Status;
}

float ResearchProgressWidth(const FTavroScreenTabFacts& Facts) {
    const float Fraction = Facts.bHasController ? GetResearchProgressFraction(Facts.Research) : 0;
    // This is a finished width, not a fraction: half the progress gives half of kProgressBarWidth.
    return STavroScreenTabs::kProgressBarWidth * Fraction;
}

std::uint8_t DiplomacyTabIconKind(const FTavroScreenTabFacts& Facts) {
    return static_cast<std::uint8_t>(IsAtWarWithRival(Facts) ? ETavroInterfaceIconKind::CrossedSwords
                                                             : ETavroInterfaceIconKind::LeafyBranch);
}

platform::UiColour DiplomacyTabIconColour(const FTavroScreenTabFacts& Facts) {
    return IsAtWarWithRival(Facts) ? TavroUiTheme::Crimson : TavroUiTheme::Bronze;
}

std::string DiplomacyTabSummary(const FTavroScreenTabFacts& Facts) {
    if (!IsCampaignShown(Facts)) {
        return "The world beyond";
    }
    // Only the war flag is filled in and the rest keeps its defaults, so accords and pending
    // offers don't reach this summary.
    FTavroDiplomacyState War;
    War.bAtWar = Facts.bAtWar;
    return FormatLine("%s · %s",
                      {CivilizationDisplayName(Facts.RivalCivilization), DiplomacyStatusText(War)});
}

std::string TreasuryTabSummary(const FTavroScreenTabFacts& Facts) {
    if (!IsCampaignShown(Facts)) {
        return "The counting house";
    }
    return FormatLine("%s gold · %s per turn",
                      {FormatGold(Facts.Gold), FormatGoldChange(Facts.IncomePerTurn)});
}

std::string TreasuryGoldText(const FTavroScreenTabFacts& Facts) {
    // The figure falls back to a formatted 0, where the summary swaps its whole line for a phrase.
    return FormatGold(IsCampaignShown(Facts) ? Facts.Gold : 0);
}

} // namespace tavro::saga
