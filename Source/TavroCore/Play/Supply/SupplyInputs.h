#pragma once

#include "Foundation/EntityId.h"
#include "Rules/MatchRules.h"
#include "State/SupplyRecords.h"
#include "World/HexCoord.h"

#include <cstdint>
#include <vector>

namespace tavro {

class SimulationState;

// Everything a polity's supply records are drawn from, in the form the searches read it: who stands
// where and what each sees, the camps, the isolation counts and the polity's discovered tiles. Two equal
// inputs give the same records, so records kept with their inputs answer until one of them changes.
struct SupplyInputs {
    struct Mover {
        EntityId id = 0;
        EntityId owner = 0;
        HexCoord location;
        std::int32_t sight = 0; // a unit's kind decides both its sight and its domain
        friend bool operator==(const Mover&, const Mover&) = default;
    };

    EntityId polity = 0;
    GameplayRevision revision = 0;
    std::uint64_t tileCount = 0;
    std::int32_t settlementSight = 0;
    std::vector<Mover> units;
    std::vector<std::uint8_t> unitKinds;
    std::vector<Mover> explorers;
    std::vector<Mover> settlements;
    std::vector<SupplyCamp> camps;
    std::vector<IsolationRecord> isolations;
    std::vector<std::uint64_t> discovered;

    friend bool operator==(const SupplyInputs&, const SupplyInputs&) = default;
};

SupplyInputs supplyInputsOf(const SimulationState& state, EntityId polity);

// A polity's supply records with the inputs they were drawn from.
struct KeptSupplyRecords {
    SupplyInputs inputs;
    std::vector<UnitSupplyRecord> records;
};

} // namespace tavro
