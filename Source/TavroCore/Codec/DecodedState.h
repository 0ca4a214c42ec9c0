#pragma once

// The lists and fields of a canonical state while it is being read, before they become a state.

#include "State/SimulationState.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tavro {

class CanonicalReader;

struct DecodedState {
    std::uint32_t version = 0;
    std::uint64_t turn = 0;
    std::uint64_t nextEntityId = 0;
    std::uint64_t nextEventSequence = 0;
    std::uint64_t rngState = 0;
    std::uint64_t rngStream = 0;
    bool worldInitialized = false;
    bool populationsSeeded = false;
    std::optional<WorldMap> map;
    std::vector<Settlement> settlements;
    std::vector<PopulationGroup> groups;
    std::vector<Polity> polities;
    std::vector<Explorer> explorers;
    std::vector<Unit> units;
    std::vector<KnownTileSet> knowledge;

    std::optional<WorldClimate> climate;
    bool skirmish = false;
    std::uint8_t outcome = 0;
    EntityId player = 0;
    EntityId winner = 0;
    std::uint8_t difficulty = 2;
    bool continuation = false;
    std::uint8_t worldMapKind = 1;
    std::uint32_t authoredVersion = 0;
    std::uint64_t authoredChecksum = 0;
    HexCoord greeceStart;
    HexCoord persiaStart;
    std::vector<DiplomaticRelation> relations;
    std::vector<PolityContact> contacts;
    std::vector<ResearchState> research;
    std::vector<TreasuryAccount> accounts;
    std::vector<TreasuryLedgerLine> ledger;
};

// Header, surface and the entity lists up to the knowledge sets.
void readFrameAndEntities(CanonicalReader& reader, DecodedState& decoded);
// Climate through the treasury ledger (and the legacy suffix of the oldest version).
void readRealmBlocks(CanonicalReader& reader, DecodedState& decoded);
// The checks that need several lists, run before the state is assembled.
void checkDecodedLists(const DecodedState& decoded);
// The checks that need the campaign's rules, run once the match block is read.
void checkAssembledState(const SimulationState& state, std::uint32_t version);

[[noreturn]] void refuseState(const std::string& message);

} // namespace tavro
