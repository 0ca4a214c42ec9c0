#pragma once

#include "Support/Bytes.h"

#include "Foundation/CanonicalReader.h"
#include "Foundation/CanonicalWriter.h"
#include "State/SimulationState.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace tavro::test {

// Hexes of the fixture map (radius 6, flat Land except these two).
inline constexpr HexCoord kMountainHex{4, 0};
inline constexpr HexCoord kWaterHex{-4, 0};

// A running revision-22 skirmish on turn 30 whose every block has content: two polities at war with a
// remembered declaration and an automatic reply, a production reserve, an isolated unit, an occupied
// settlement, a planned retreat, and a loaded caravan bound for its camp.
SimulationState skirmishState();

// The same skirmish decided by the player's conquest on turn 30.
SimulationState conqueredSkirmishState();

// A copy of the state whose match block members are as the state reader leaves them before the block.
SimulationState blankMatchBlock(const SimulationState& state);

Bytes matchBlockBytes(const SimulationState& state);

// Reads the match block into a blank copy of the base state and checks that every byte was used.
SimulationState readMatchBlock(const SimulationState& base, const Bytes& bytes, std::uint32_t version = 43);

// Writes the state's block and reads it back; empty on success, else the SerializationError text.
std::string matchBlockError(const SimulationState& state, std::uint32_t version = 43);

void patchU64(Bytes& bytes, std::size_t offset, std::uint64_t value);

} // namespace tavro::test

namespace tavro::test {

// One extension block on its own: its writer, and its reader run on a blank copy of a state.
struct BlockCodec {
    std::function<void(const SimulationState&, CanonicalWriter&)> write;
    std::function<void(SimulationState&, CanonicalReader&)> read;

    Bytes bytes(const SimulationState& state) const;
    // Reads into a blank copy of the base and checks that every byte was used.
    SimulationState readInto(const SimulationState& base, const Bytes& bytes) const;
    // Writes the state's block and reads it back; empty on success, else the SerializationError text.
    std::string error(const SimulationState& state) const;
    std::string error(const SimulationState& base, const Bytes& bytes) const;
};

BlockCodec diplomaticMemoryCodec();
BlockCodec occupationCodec();
BlockCodec retreatCodec();
BlockCodec caravanCodec();

} // namespace tavro::test
