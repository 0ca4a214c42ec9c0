#pragma once

#include "Foundation/EntityId.h"
#include "Session/SessionRecords.h"
#include "State/CoordinatedForecast.h"
#include "World/RouteStep.h"

#include <array>
#include <cstdint>
#include <vector>

namespace tavro {

// What an attack would do, from the rules' forecast. A refused attack carries only rejected, code,
// attacker and target hex.
struct AttackPreview {
    std::uint8_t rejected = 0;
    std::uint8_t code = 0;
    EntityId attacker = 0;
    EntityId targetUnit = 0;
    EntityId targetSettlement = 0;
    std::uint64_t targetHex = 0;
    std::uint32_t attackerHealthBefore = 0;
    std::int32_t attackerHealthAfter = 0;
    std::uint32_t targetHealthBefore = 0; // a settlement's defense for a city target
    std::int32_t targetHealthAfter = 0;
    std::int32_t damageDealt = 0;
    std::int32_t damageTaken = 0;
    std::uint8_t attackerDestroyed = 0;
    std::uint8_t targetDestroyed = 0;
    std::uint8_t captures = 0;
    std::uint32_t skirmisher = 0; // the attacker withdraws with movement left
    std::uint8_t spendsAmmunition = 0;
    std::uint8_t attacksLeft = 0;
    std::uint8_t garrisonReacts = 0;
    EntityId garrisonUnit = 0;
    std::uint8_t garrisonReactions = 0;
    std::uint8_t garrisonAmmunition = 0;

    friend bool operator==(const AttackPreview&, const AttackPreview&) = default;
};

// The route a move or an estimate would take.
struct RoutePreview {
    std::uint8_t rejected = 0;
    std::uint8_t code = 0;
    EntityId mover = 0;
    std::uint64_t start = 0;
    std::uint64_t destination = 0;
    std::vector<RouteStep> path; // after the start
    std::uint32_t routeCost = 0;
    std::uint32_t movementBudget = 0;
    std::uint32_t movementLeft = 0;
    std::uint8_t estimate = 0; // 1 for a multi-turn estimate

    friend bool operator==(const RoutePreview&, const RoutePreview&) = default;
};

// One strike of a coordinated assault; an unused entry keeps these defaults.
struct CoordinatedStrikePreview {
    EntityId formation = 0;
    std::uint8_t unitKind = 1;
    std::uint8_t role = 0;
    std::uint8_t blocked = 1;
    AttackPreview preview{.rejected = 1};

    friend bool operator==(const CoordinatedStrikePreview&, const CoordinatedStrikePreview&) = default;
};

struct CoordinatedAssaultPreview {
    static constexpr std::size_t kStrikeSlots = kMostAssaultFormations;

    std::uint8_t rejected = 0;
    std::uint8_t code = 0;
    std::int32_t targetQ = 0;
    std::int32_t targetR = 0;
    EntityId targetUnit = 0;
    EntityId targetSettlement = 0;
    std::uint8_t approachSectors = 0;
    std::uint8_t flankBonus = 0;
    std::uint8_t strikeCount = 0;
    std::uint8_t braceDenied = 0;
    std::array<CoordinatedStrikePreview, kStrikeSlots> strikes{};

    friend bool operator==(const CoordinatedAssaultPreview&, const CoordinatedAssaultPreview&) = default;
};

// What buying the rest of a settlement's project costs, and whether it may be bought now.
struct ProcurementPreview {
    EntityId settlement = 0;
    std::uint64_t cost = 0;
    CommandVerdict verdict;
};

} // namespace tavro
