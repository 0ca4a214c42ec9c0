#pragma once

#include "Support/StateBytesBuilder.h"

#include "State/SimulationState.h"
#include "World/WorldClimate.h"
#include "World/WorldMap.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tavro::test {

// A hand-made world: Land within landRadius of the origin at low elevation, Ocean beyond, and optional
// mountain tiles; its climate is derived by the climate builder.
struct TestWorld {
    WorldMap map;
    WorldClimate climate;
};
TestWorld makeTestWorld(std::int32_t radius, std::int32_t landRadius, std::vector<HexCoord> mountains = {});

void putWorld(RawState& state, const TestWorld& world);
// Every tile known.
RawKnowledge fullKnowledge(std::uint64_t owner, const WorldMap& map);
RawKnowledge knowledgeAround(std::uint64_t owner, const WorldMap& map,
                             std::vector<std::pair<HexCoord, int>> discs);

// A running two-polity skirmish with settlements, founding groups, a carried band, units, relations,
// research, accounts and a ledger, in the layout of the given version.
// The map has the given radius with Land up to landRadius (at least 4 for the entities to stand on Land).
RawState midGameState(std::uint32_t version, std::uint8_t gameplayRevision = 1, std::int32_t radius = 8,
                      std::int32_t landRadius = 6);
// An unseeded state with no world, as a fresh campaign is before its world is generated.
RawState freshState(std::uint32_t version);

// Decodes and returns the error message; empty when the bytes were accepted.
std::string readError(const std::vector<std::uint8_t>& bytes);
std::string readError(const RawState& state);
// Writes the state at the retained target and returns the error message; empty when it was written.
std::string writeError(const SimulationState& state, std::uint32_t target);

SimulationState decode(const RawState& state);

// A generated world with its first explorer and knowledge, as the world generation command leaves it.
SimulationState generatedWorldState(std::int32_t radius, std::uint64_t seed);

} // namespace tavro::test
