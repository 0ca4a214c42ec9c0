#pragma once

#include <cstdint>
#include <string>

namespace tavro::saga {

// The names the holder and the screens share for unit types, settlement foci, production projects and
// difficulties.
std::string GetUnitTypeName(std::uint8_t UnitType);
std::string GetSettlementFocusName(std::uint8_t Focus);
std::string GetDifficultyName(std::uint8_t Difficulty);
// A production project's name in capitals ("COMPOSITE BOWS"); "UNKNOWN PROJECT" for 0 and any other byte.
std::string GetProductionProjectName(std::uint8_t Project);
// What a difficulty changes in the rules, in one sentence.
std::string DescribeDifficulty(std::uint8_t Difficulty);

} // namespace tavro::saga
