#pragma once

// The blocks of the canonical state encoding. Each block's file reads the block, with the checks that
// need nothing read after it, writes it, and gives its size; StateCodec.cpp puts them in stream order.

#include "Foundation/CanonicalReader.h"
#include "Foundation/CanonicalWriter.h"
#include "State/SimulationState.h"

#include <cstddef>
#include <cstdint>

namespace tavro {

// What the reader knows of the stream besides the members it fills.
struct StateReading {
    std::uint32_t version = 0;
    // The seeding stream is restored from these once the first whole-state checks have passed.
    std::uint64_t seedingState = 0;
    std::uint64_t seedingStream = 0;
};

// Frame and surface.
void readHeaderAndSurface(CanonicalReader& reader, StateReading& reading, SimulationStateMembers& m);
void writeHeaderAndSurface(CanonicalWriter& writer, const SimulationState& state, std::uint32_t target);
std::size_t headerAndSurfaceSize(const SimulationState& state);

// Settlements and population groups.
void readSettlements(CanonicalReader& reader, const StateReading& reading, SimulationStateMembers& m);
void readPopulationGroups(CanonicalReader& reader, const StateReading& reading, SimulationStateMembers& m);
void writeSettlements(CanonicalWriter& writer, const SimulationState& state);
void writePopulationGroups(CanonicalWriter& writer, const SimulationState& state);
std::size_t settlementsSize(const SimulationState& state);
std::size_t populationGroupsSize(const SimulationState& state);
void refuseProjectsBeyondTarget(const SimulationState& state, GameplayRevision maxRevision);
void refuseFarmsBeyondTarget(const SimulationState& state, std::uint32_t target);

// Polities and knowledge.
void readPolities(CanonicalReader& reader, const StateReading& reading, SimulationStateMembers& m);
void readKnowledge(CanonicalReader& reader, const StateReading& reading, SimulationStateMembers& m);
void writePolities(CanonicalWriter& writer, const SimulationState& state);
void writeKnowledge(CanonicalWriter& writer, const SimulationState& state);
std::size_t politiesSize(const SimulationState& state);
std::size_t knowledgeSize(const SimulationState& state);

// Explorers and units.
void readExplorers(CanonicalReader& reader, const StateReading& reading, SimulationStateMembers& m);
void readUnits(CanonicalReader& reader, const StateReading& reading, SimulationStateMembers& m);
void writeExplorers(CanonicalWriter& writer, const SimulationState& state);
void writeUnits(CanonicalWriter& writer, const SimulationState& state, std::uint32_t target);
std::size_t explorersSize(const SimulationState& state);
std::size_t unitsSize(const SimulationState& state, std::uint32_t target);
void refuseUnitsBeyondTarget(const SimulationState& state, GameplayRevision maxRevision);

// Climate and the match fields, from the skirmish marker to the historical starts.
void readClimate(CanonicalReader& reader, SimulationStateMembers& m);
void readMatchFields(CanonicalReader& reader, const StateReading& reading, SimulationStateMembers& m);
void readWorldIdentity(CanonicalReader& reader, const StateReading& reading, SimulationStateMembers& m);
void writeClimate(CanonicalWriter& writer, const SimulationState& state);
void writeMatchFields(CanonicalWriter& writer, const SimulationState& state);
void writeWorldIdentity(CanonicalWriter& writer, const SimulationState& state);
std::size_t climateSize(const SimulationState& state);
std::size_t matchFieldsSize();
std::size_t worldIdentitySize();

// Relations and contacts.
void readRelations(CanonicalReader& reader, const StateReading& reading, SimulationStateMembers& m);
void readContacts(CanonicalReader& reader, const StateReading& reading, SimulationStateMembers& m);
void writeRelations(CanonicalWriter& writer, const SimulationState& state);
void writeContacts(CanonicalWriter& writer, const SimulationState& state);
std::size_t relationsSize(const SimulationState& state);
std::size_t contactsSize(const SimulationState& state);

// Research.
void readResearch(CanonicalReader& reader, const StateReading& reading, SimulationStateMembers& m);
void writeResearch(CanonicalWriter& writer, const SimulationState& state);
std::size_t researchSize(const SimulationState& state);

// Treasury: accounts, the oldest version's migration suffix, and the ledger.
void readTreasuryAccounts(CanonicalReader& reader, const StateReading& reading, SimulationStateMembers& m);
void readLegacySuffix(CanonicalReader& reader, const StateReading& reading);
void readTreasuryLedger(CanonicalReader& reader, const StateReading& reading, SimulationStateMembers& m);
void writeTreasuryAccounts(CanonicalWriter& writer, const SimulationState& state);
void writeTreasuryLedger(CanonicalWriter& writer, const SimulationState& state);
std::size_t treasuryAccountsSize(const SimulationState& state);
std::size_t treasuryLedgerSize(const SimulationState& state);
void refuseLedgerBeyondTarget(const SimulationState& state, std::uint32_t target);

// The match block that ends the stream, and its extension blocks.
std::size_t matchBlockSize(const SimulationState& state);
std::size_t diplomaticMemoryBlockSize(const SimulationState& state);
std::size_t occupationBlockSize(const SimulationState& state);
std::size_t retreatBlockSize(const SimulationState& state);
std::size_t caravanBlockSize(const SimulationState& state);

// The whole-state checks: those on the lists before they become a state, in the order that names the
// first fault, and those that need the campaign's rules, once the match block is read.
void checkDecodedLists(const StateReading& reading, const SimulationStateMembers& m);
void checkAssembledState(const SimulationState& state, std::uint32_t version);

// Shared by the blocks; inline, as they run for every record.
bool readMarker(CanonicalReader& reader, const char* label);

inline void writeHex(CanonicalWriter& writer, HexCoord hex) {
    writer.writeI32(hex.q);
    writer.writeI32(hex.r);
}

inline HexCoord readHex(CanonicalReader& reader, const char* qLabel, const char* rLabel) {
    HexCoord hex;
    hex.q = reader.readI32(qLabel);
    hex.r = reader.readI32(rLabel);
    return hex;
}

// A population group's association kind.
inline constexpr std::uint8_t kGroupUnsettled = 0;
inline constexpr std::uint8_t kGroupSettled = 1;

// Food a settlement can store: 20, or 60 with a storehouse, and the bonus its owner's arts or the format
// give.
constexpr std::uint32_t storedFoodCapacity(bool storehouse, std::uint32_t bonus) {
    return (storehouse ? 60u : 20u) + bonus;
}

// The terrain class of an on-map hex; 0 off the map.
inline std::uint8_t terrainAt(const WorldMap& map, HexCoord hex) {
    const auto surface = map.surfaceAt(hex);
    return surface ? surface->terrainClass : 0;
}

} // namespace tavro
