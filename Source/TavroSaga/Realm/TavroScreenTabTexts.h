#pragma once

#include "TavroSaga/Research/TavroResearchTabStatus.h"

#include "Platform/UI/UiColour.h"
#include "Platform/UI/Widget.h"

#include <cstdint>
#include <string>

namespace tavro::saga {

// What the RESEARCH, DIPLOMACY and TREASURY tabs read; the defaults are no controller.
struct FTavroScreenTabFacts {
    // False without a controller: the tabs hide and answer their own defaults.
    bool bHasController = false;
    // No realm screen, Atlas, city screen, menu or match result covers the map.
    bool bMapUncovered = false;
    bool bCampaignRunning = false;
    bool bCanOpenDiplomacy = false;
    bool bAtWar = false;
    std::uint8_t RivalCivilization = 0;
    std::uint64_t Gold = 0;
    std::uint64_t IncomePerTurn = 0;
    FTavroResearchTabFacts Research;
};

// The tabs show only over the uncovered map: the diplomacy tab once the rival is met, the treasury tab
// while a campaign runs.
platform::Visibility ResearchTabVisibility(const FTavroScreenTabFacts& Facts);
platform::Visibility DiplomacyTabVisibility(const FTavroScreenTabFacts& Facts);
platform::Visibility TreasuryTabVisibility(const FTavroScreenTabFacts& Facts);

// The research tab: its icon, the era's progress, the art under research, both as its summary, and the
// width of its progress bar.
std::uint8_t ResearchTabIconKind(const FTavroScreenTabFacts& Facts);
std::string EraProgressText(const FTavroScreenTabFacts& Facts);
std::string ResearchStatusText(const FTavroScreenTabFacts& Facts);
std::string ResearchTabSummary(const FTavroScreenTabFacts& Facts);
float ResearchProgressWidth(const FTavroScreenTabFacts& Facts);

// Crossed swords in crimson while at war, a leafy branch in bronze at peace.
std::uint8_t DiplomacyTabIconKind(const FTavroScreenTabFacts& Facts);
platform::UiColour DiplomacyTabIconColour(const FTavroScreenTabFacts& Facts);
std::string DiplomacyTabSummary(const FTavroScreenTabFacts& Facts);

std::string TreasuryTabSummary(const FTavroScreenTabFacts& Facts);
// The treasury's gold beside the tab; 0 without a running campaign.
std::string TreasuryGoldText(const FTavroScreenTabFacts& Facts);

} // namespace tavro::saga
