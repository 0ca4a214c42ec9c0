#pragma once

#include "Rules/CoordinatedAssault.h"
#include "State/AttackForecast.h"
#include "World/HexCoord.h"

#include <array>
#include <cstdint>

namespace tavro {

// What became of one formation's strike in an assault.
enum class StrikeOutcome : std::uint8_t {
    Struck = 0,
    // The target was gone or had changed hands, or the match had ended, before this strike.
    NotMade = 1,
    NoDamage = 2,
    // A settlement at defense 1 that this formation cannot take.
    Skipped = 3,
};

inline constexpr std::size_t kMostAssaultFormations = 5;

struct CoordinatedStrike {
    EntityId unit = 0;
    AssaultList listFlag = AssaultList::Frontline;
    StrikeOutcome outcome = StrikeOutcome::NotMade;
    // The forecast the strike was applied with; for any other outcome only the formation as it stood.
    AttackForecast forecast{};

    friend bool operator==(const CoordinatedStrike&, const CoordinatedStrike&) = default;
};

// The whole assault as its one resolution played it out, strikes in strike order.
struct CoordinatedForecast {
    HexCoord target;
    EntityId targetUnit = 0;
    EntityId targetSettlement = 0;
    std::uint8_t approachSectors = 0;
    std::uint8_t attackBonus = 0;
    std::uint8_t formationCount = 0;
    bool braceDenied = false;
    std::array<CoordinatedStrike, kMostAssaultFormations> strikes{};

    friend bool operator==(const CoordinatedForecast&, const CoordinatedForecast&) = default;
};

} // namespace tavro
