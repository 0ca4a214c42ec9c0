#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tavro::saga {

// The credit under a unit's quotation, on its card and its Atlas page.
inline constexpr std::string_view kReflectionCredit = "\u2014 Original Tavro Saga reflection";

// "Ground", "Naval", "Air", "Strategic" for 1 to 4; "Orbital" for any other byte.
std::string_view AtlasDomainName(std::uint8_t Domain);
// The era's name for the catalog's era byte; "The Horizon" beyond the table.
std::string_view EraLabel(std::uint8_t Era);
// The short code and the words of a unit class ("INF · line infantry"); the orbital class for any other byte.
std::string_view UnitClassLabel(std::uint8_t UnitClass);

// What training the kind asks: its art, its cost and where it deploys. Empty for a kind no city trains.
std::string FormatUnitTrainingLine(std::uint8_t UnitKind);
// How to use the kind and what counters it, with what it can engage and its attack budget. Empty for a
// kind without role guidance.
std::string FormatUnitRoleText(std::uint8_t UnitKind);

} // namespace tavro::saga
