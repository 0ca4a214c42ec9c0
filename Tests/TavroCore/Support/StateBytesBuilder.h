#pragma once

// Writes canonical state bytes of any readable version from plain field values, so that tests can
// make states the current writer cannot (older versions, hostile values, broken counts).

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tavro::test {

struct RawSurfaceTile {
    std::uint64_t elevationRaw = 0;
    std::uint8_t terrainClass = 0;
};

struct RawClimateTile {
    std::uint64_t temperatureRaw = 0;
    std::uint64_t rainfallRaw = 0;
    std::uint8_t drainageDirection = 6;
    std::uint64_t runoff = 0;
    std::uint8_t freshwater = 0;
};

struct RawFarm {
    std::int32_t q = 0;
    std::int32_t r = 0;
};

struct RawSettlement {
    std::uint64_t id = 0;
    std::int32_t q = 0;
    std::int32_t r = 0;
    std::uint32_t population = 150;
    std::uint8_t focus = 0;
    std::uint32_t expansionProgress = 0;
    std::uint64_t owner = 0;
    std::int32_t defense = 83;
    std::uint8_t project = 0;
    std::uint32_t projectProgress = 0;
    std::uint8_t storehouse = 0;
    std::uint8_t monument = 0;
    std::uint32_t storedFood = 0;
    std::vector<RawFarm> farms;
    std::uint8_t happiness = 55; // from version 14
    std::uint8_t market = 0;     // from version 25
};

struct RawGroup {
    std::uint64_t id = 0;
    std::int32_t q = 0;
    std::int32_t r = 0;
    std::uint32_t size = 150;
    std::uint8_t culture = 1;
    std::uint8_t occupation = 1;
    std::uint8_t association = 1;
    std::uint64_t settlement = 0;
};

struct RawPolity {
    std::uint64_t id = 0;
    std::uint8_t civilization = 0;
};

struct RawExplorer {
    std::uint64_t id = 0;
    std::uint64_t owner = 0;
    std::int32_t q = 0;
    std::int32_t r = 0;
    std::uint32_t movement = 0;
    std::uint64_t band = 0;
};

struct RawUnit {
    std::uint64_t id = 0;
    std::uint64_t owner = 0;
    std::int32_t q = 0;
    std::int32_t r = 0;
    std::uint8_t kind = 1;
    std::uint32_t strength = 10;
    std::int32_t health = 100;
    std::uint32_t movement = 0;
    std::uint8_t posture = 0;
    std::uint8_t ammunition = 0; // the last four from version 34
    std::uint8_t reactions = 0;
    std::uint8_t attacks = 0;
    std::uint8_t moved = 0;
};

struct RawKnowledge {
    std::uint64_t owner = 0;
    std::vector<std::uint64_t> words;
};

struct RawRelation {
    std::uint64_t low = 0;
    std::uint64_t high = 0;
    std::uint8_t stance = 0;
    std::uint64_t declaredTurn = 0;
    std::uint64_t declaring = 0;
    std::uint64_t nonAggressionUntil = 0; // from 22
    std::uint64_t envoy = 0;
    std::uint64_t tradeOpenedTurn = 0;
    std::uint64_t tradeOpener = 0;
    std::uint64_t tradeClosedTurn = 0; // from 23
    std::uint64_t tradeCloser = 0;
    std::uint64_t peaceOfferedTurn = 0;
    std::uint64_t peaceOfferer = 0;
    std::uint64_t peaceAcceptedTurn = 0;
    std::uint64_t peaceAccepter = 0;
};

struct RawContact {
    std::uint64_t low = 0;
    std::uint64_t high = 0;
    std::uint64_t metTurn = 0;
};

struct RawResearch {
    std::uint64_t polity = 0;
    std::uint8_t art = 0;
    std::uint32_t progress = 0;
    std::uint64_t mask = 1; // a u32 below version 25
};

struct RawAccount {
    std::uint64_t polity = 0;
    std::uint64_t balance = 0;
    std::uint64_t settledTrade = 0;
    std::uint64_t market = 0;        // from 25
    std::uint64_t localCommerce = 0; // from 29
};

struct RawLedgerLine {
    std::uint64_t sequence = 0;
    std::uint64_t eventSequence = 0;
    std::uint64_t polity = 0;
    std::uint64_t turn = 0;
    std::uint8_t kind = 0;
    std::uint64_t amount = 0;
    std::uint64_t balanceAfter = 0;
    std::uint64_t settlement = 0;
    std::uint64_t otherPolity = 0;
    std::uint8_t project = 0;
};

struct RawStanding {
    std::uint64_t polity = 0;
    std::uint64_t population = 0;
    std::uint32_t arts = 0;
    std::uint64_t treasury = 0;
    std::uint32_t towns = 0;
    std::uint32_t eraArts = 0;
    std::uint8_t wealthTurns = 0;
};

struct RawCaravan {
    std::uint64_t explorer = 0;
    std::uint64_t owner = 0;
    std::uint64_t source = 0;
    std::int32_t q = 0;
    std::int32_t r = 0;
    std::uint16_t cargo = 0;
    std::uint8_t phase = 0;
};

// The rules and outcome block; the extension blocks after the production reserves are raw bytes.
struct RawMatchBlock {
    std::uint8_t victorySet = 1; // rules from version 27
    std::uint32_t turnLimit = 0;
    std::uint8_t eraPacing = 2;
    std::uint8_t startingEra = 1;
    std::uint8_t finalEra = 3;
    std::uint8_t gameplayRevision = 1; // from version 29
    std::uint8_t winningCondition = 0;
    std::uint64_t matchEndedTurn = 0;
    std::vector<std::pair<std::uint64_t, std::uint8_t>> wealthStreaks;
    std::vector<RawStanding> finalStandings;
    std::vector<std::pair<std::uint64_t, std::uint32_t>> productionReserves; // revisions 9 to 22
    std::vector<RawCaravan> caravans; // revisions 19 to 22, with no camps
    // When empty, the builder writes the extension blocks for the revision, empty but for the caravans.
    std::optional<std::vector<std::uint8_t>> extensionBytes;
};

struct RawState {
    std::uint32_t version = 43;
    std::uint32_t radius = 0;
    std::uint64_t turn = 0;
    std::uint64_t nextEntityId = 1;
    std::uint64_t nextEventSequence = 0;
    std::uint64_t rngState = 0x1234;
    std::uint64_t rngStream = 0x504F505345454449ull;
    std::uint8_t worldInitialized = 0;
    std::uint8_t populationsSeeded = 0;
    std::vector<RawSurfaceTile> surface;
    std::vector<RawSettlement> settlements;
    std::vector<RawGroup> groups;
    std::vector<RawPolity> polities;
    std::vector<RawExplorer> explorers;
    std::vector<RawUnit> units;
    std::vector<RawKnowledge> knowledge;
    std::vector<RawClimateTile> climate;
    std::uint8_t skirmish = 0;
    std::uint8_t outcome = 0;
    std::uint64_t player = 0;
    std::uint64_t winner = 0;
    std::uint8_t difficulty = 2;   // from 15
    std::uint8_t continuation = 0; // from 15
    std::uint8_t worldMapKind = 1; // world identity from 16
    std::uint32_t authoredVersion = 0;
    std::uint64_t authoredChecksum = 0;
    std::int32_t greeceQ = 0;
    std::int32_t greeceR = 0;
    std::int32_t persiaQ = 0;
    std::int32_t persiaR = 0;
    std::vector<RawRelation> relations;                                // from 19
    std::vector<RawContact> contacts;                                  // from 20
    std::vector<RawResearch> research;                                 // from 21
    std::vector<RawAccount> accounts;                                  // from 24
    std::optional<std::pair<std::uint8_t, std::uint8_t>> legacySuffix; // version 13 only
    std::vector<RawLedgerLine> ledger;                                 // from 26
    RawMatchBlock match;
    std::vector<std::uint8_t> trailing;
};

struct EncodedState {
    std::vector<std::uint8_t> bytes;
    // Byte offset of each labelled field that a test may want to overwrite ("settlement count", ...).
    std::map<std::string, std::size_t> offsets;

    void patchU64(const std::string& label, std::uint64_t value);
    void patchU32(const std::string& label, std::uint32_t value);
    void patchU8(const std::string& label, std::uint8_t value);
};

EncodedState encodeRawState(const RawState& state);

// The extension blocks that the match block carries for a gameplay revision, empty but for the caravans.
std::vector<std::uint8_t> extensionBlocks(std::uint8_t gameplayRevision,
                                          const std::vector<RawCaravan>& caravans = {});

} // namespace tavro::test
