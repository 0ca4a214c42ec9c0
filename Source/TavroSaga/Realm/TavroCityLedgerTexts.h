#pragma once

#include "Presentation/PresentationSnapshotV9.h"

#include <cstdint>
#include <string>

namespace tavro::saga {

using FTavroCityEntry = presentation_v9::PresentationSettlement;

// What a city is doing with its production, by project kind; "Unknown project" for any other byte.
std::string CityProjectActivityText(std::uint8_t Project);
// A city's priority (its settlement focus) by name; "Unknown" for any other byte.
std::string CityPriorityName(std::uint8_t Focus);
// What morale does to production each turn: -1 below 40, 0 below 70, +1 below 90, +2 from 90.
std::int32_t MoraleProductionEffect(std::uint8_t Morale);
// A finished project with a cost waits to deploy; a project of cost 0 never counts as finished.
bool IsCityProjectReady(const FTavroCityEntry& City);

// Growth, else starvation, else the stable sentence.
std::string DescribeCityGrowth(const FTavroCityEntry& City);
// The dashboard's ledgers; the occupation line (empty when none) stands first, a blank line before the rest.
std::string FormatProductionLedger(const FTavroCityEntry& City, const std::string& OccupationLine);
std::string FormatPopulationLedger(const FTavroCityEntry& City);
// ResearchTraditions is the art effects' morale bonus, the eighth reason.
std::string FormatHappinessLedger(const FTavroCityEntry& City, std::int32_t ResearchTraditions);
// The procure button's caption for a quoted price; the treasury after it never wraps below 0.
std::string FormatProcureCaption(std::uint64_t Price, std::uint64_t Treasury);

// The city decisions screen's lines on its city.
std::string FormatCitySummary(const FTavroCityEntry& City);
std::string FormatCityFoodLine(const FTavroCityEntry& City);
std::string FormatCityFoodToolTip(const FTavroCityEntry& City);

// The production queue panel: its header, a planned row (numbered after the running project) and the
// running project's block.
std::string FormatQueueHeader(std::size_t Planned, bool bActive, const std::string& Note);
std::string FormatQueueLine(std::size_t Position, bool bActive, std::uint8_t Project);
std::string FormatCurrentProject(const FTavroCityEntry& City);

} // namespace tavro::saga
