#pragma once

#include "TavroSaga/Realm/TavroBannerUnitRow.h"

#include "Platform/UI/UiColour.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tavro::saga {

// What a settlement's banner knows of it: who holds it and, for the player's own cities, its running
// production.
struct FTavroBannerCity {
    std::uint8_t Civilization = 1;
    std::string Name = "Athens";
    bool bForeign = false;
    bool bHasProduction = false;
    std::uint32_t Population = 0;
    std::uint8_t Project = 0;
    std::uint32_t Progress = 0;
    std::uint32_t Cost = 0;
    std::uint32_t ProductionPerTurn = 0;
    std::uint32_t TurnsRemaining = 0;
};

// The short state under an own city's name ("WARBAND · 3T"); empty for a foreign city or without details.
std::string GetProductionStateText(const FTavroBannerCity& City);
// The crest's and name's tooltip: the council with a foreign owner, or the city's management line.
std::string GetBannerTooltipText(const FTavroBannerCity& City);
// "POP 1.2K"; empty for a foreign city or without details.
std::string GetBannerPopulationText(const FTavroBannerCity& City);

// Formations beyond their group's limit, summed over the groups that exceed theirs.
std::int32_t CountUnitsOverLimit(const std::vector<FTavroBannerUnitRow>& Rows);
// One "label: n of limit" line per group in order of first appearance, then the rule's reminder.
std::string GetGarrisonLimitsText(const std::vector<FTavroBannerUnitRow>& Rows);

// The chain control between two adjacent rows of a city's list.
struct FTavroChainControl {
    bool bShown = false;
    bool bLinked = false;
    std::string ToolTip;
    platform::UiColour Colour;
};
// Shown only while linking is possible at all, and for a pair already linked or of the same kind of force.
FTavroChainControl MakeChainControl(const FTavroBannerUnitRow& Row, const FTavroBannerUnitRow& Next,
                                    bool bCanLink);

} // namespace tavro::saga
