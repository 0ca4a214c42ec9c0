/*
 * Supplies simulation states to tests and turns read and write failures into plain strings. A
 * hand-made map and its derived climate are flattened tile by tile into a raw record, the raw
 * record is filled with entities, and encoding it gives the bytes that the canonical reader
 * decodes. The generated state takes the other route: it fills the simulation members directly and
 * never passes through raw bytes. Both routes set identifiers and next-number counters by hand, so
 * these have to be kept in step when an entity is added.
 */
#include "Support/StateFixtures.h"

#include "Foundation/SerializationError.h"
#include "World/KnownTileSet.h"

#include <stdexcept>

namespace tavro::test {

// Terrain class depends on distance alone, and a mountain entry changes only the elevation, to
// 4/5. Mountains therefore have to lie within landRadius to be Land. An entry that matches no tile
// of the map has no effect.
TestWorld makeTestWorld(std::int32_t radius, std::int32_t landRadius, std::vector<HexCoord> mountains) {
    WorldMap map(radius);
    std::vector<Fixed> temperatures;
    std::vector<Fixed> rainfalls;
    // Temperatures and rainfalls are appended in visiting order, so element i of each belongs to
    // the i-th tile visited, which is how the climate builder receives them.
    map.forEachTile([&](HexCoord h) {
        // The cast keeps the comparison signed: a landRadius of -1 gives a map with no Land, while
        // 0 leaves Land at the origin only.
        const bool land = static_cast<std::int32_t>(hexDistance(h, {})) <= landRadius;
        Fixed elevation = land ? Fixed::fromRatio(1, 5) : Fixed::fromRatio(-1, 2);
        for (const HexCoord m : mountains) {
            if (m == h) {
                elevation = Fixed::fromRatio(4, 5);
            }
        }
        map.setSurface(h, SurfaceTile{elevation, land ? kTerrainLand : kTerrainOcean});
        temperatures.push_back(Fixed::fromRatio(1, 2));
        rainfalls.push_back(Fixed::fromRatio(1, 2));
    });
    // The climate is derived from the finished surface, and this has to happen before the map is
    // moved into the result.
    WorldClimate climate = WorldClimate::build(map, temperatures, rainfalls);
    return TestWorld{std::move(map), std::move(climate)};
}

// Replaces the radius, surface and climate of the state and leaves everything else alone. Both
// lists are cleared first, so calling it again swaps the world instead of appending a second one.
void putWorld(RawState& state, const TestWorld& world) {
    state.radius = static_cast<std::uint32_t>(world.map.radius());
    state.surface.clear();
    world.map.forEachTile([&](HexCoord h) {
        const SurfaceTile tile = *world.map.surfaceAt(h);
        // Raw values are signed, and Ocean elevation is negative here. The conversion to unsigned
        // wraps modulo 2^64, so the bit pattern survives.
        state.surface.push_back({static_cast<std::uint64_t>(tile.elevation.raw()), tile.terrainClass});
    });
    state.climate.clear();
    for (const ClimateTile& c : world.climate.tiles()) {
        state.climate.push_back({static_cast<std::uint64_t>(c.temperature.raw()),
                                 static_cast<std::uint64_t>(c.rainfall.raw()), c.drainageDirection,
                                 c.accumulatedRunoff, c.freshwaterClass});
    }
}

RawKnowledge fullKnowledge(std::uint64_t owner, const WorldMap& map) {
    KnownTileSet set(owner, map);
    // A disc around the origin with the map's own radius reaches every tile.
    set.revealRadius(map, {}, map.radius());
    return RawKnowledge{owner, set.words};
}

RawKnowledge knowledgeAround(std::uint64_t owner, const WorldMap& map,
                             std::vector<std::pair<HexCoord, int>> discs) {
    // All discs are revealed into one set, so overlapping discs merge and an empty list reveals
    // nothing.
    KnownTileSet set(owner, map);
    for (const auto& [centre, radius] : discs) {
        set.revealRadius(map, centre, radius);
    }
    return RawKnowledge{owner, set.words};
}

RawState freshState(std::uint32_t version) {
    RawState s;
    s.version = version;
    // Radius 0 still yields one tile, and distance 0 is within landRadius 0, so it is Land. Apart
    // from version and world, the fields keep their defaults.
    putWorld(s, makeTestWorld(0, 0));
    return s;
}

RawState midGameState(std::uint32_t version, std::uint8_t revision, std::int32_t radius,
                      std::int32_t landRadius) {
    RawState s;
    s.version = version;
    const TestWorld world = makeTestWorld(radius, landRadius);
    putWorld(s, world);
    s.turn = 20;
    // Settlements 3 and 4, groups 5 to 7, explorer 8 and units 9 and 10 share one run of ids, so
    // the next free id is 11. Adding an entity means raising this.
    s.nextEntityId = 11;
    // Stays above the event sequences 6 and 9 that the ledger lines refer to.
    s.nextEventSequence = 12;
    s.worldInitialized = 1;
    s.populationsSeeded = 1;

    RawSettlement capital;
    capital.id = 3;
    capital.owner = 1;
    capital.population = 150;
    capital.defense = 83;
    capital.project = 1;
    capital.projectProgress = 5;
    capital.storedFood = 12;
    capital.farms = {{1, -1}, {-1, 1}};
    RawSettlement rival;
    rival.id = 4;
    // (4, -2) is at distance 4 from the origin, as is the rival unit at (4, -1); this is what sets
    // the smallest usable landRadius.
    rival.q = 4;
    rival.r = -2;
    rival.owner = 2;
    rival.population = 160;
    rival.defense = 84;
    rival.focus = 1;
    rival.expansionProgress = 2;
    rival.storehouse = 1;
    rival.storedFood = 45;
    s.settlements = {capital, rival};
    // Groups 5 and 6 carry the whole population of settlements 3 and 4, 150 and 160, so sizes and
    // populations change together. Group 7 has no settlement and stands on the tile of explorer 8,
    // which names it as its band.
    s.groups = {RawGroup{.id = 5, .q = 0, .r = 0, .size = 150, .settlement = 3},
                RawGroup{.id = 6, .q = 4, .r = -2, .size = 160, .settlement = 4},
                RawGroup{.id = 7, .q = -2, .r = 1, .size = 200, .association = 0}};
    s.polities = {RawPolity{.id = 1, .civilization = 1}, RawPolity{.id = 2, .civilization = 2}};
    s.explorers = {RawExplorer{.id = 8, .owner = 1, .q = -2, .r = 1, .movement = 4, .band = 7}};
    RawUnit warband{
        .id = 9, .owner = 1, .q = 1, .r = 0, .health = 100, .movement = 4, .reactions = 2, .attacks = 1};
    RawUnit rivalWarband{
        .id = 10, .owner = 2, .q = 4, .r = -1, .health = 73, .posture = 2, .reactions = 1, .moved = 1};
    s.units = {warband, rivalWarband};
    s.knowledge = {fullKnowledge(1, world.map), fullKnowledge(2, world.map)};
    s.skirmish = 1;
    s.player = 1;
    s.relations = {RawRelation{.low = 1, .high = 2, .stance = 1, .declaredTurn = 15, .declaring = 2}};
    s.contacts = {RawContact{.low = 1, .high = 2, .metTurn = 9}};
    s.research = {RawResearch{.polity = 1, .art = 2, .progress = 5, .mask = 1},
                  RawResearch{.polity = 2, .mask = 0b11}};
    // Market gold is stored from version 25; before it the balance cannot exceed trade income.
    s.accounts = {
        RawAccount{.polity = 1, .balance = version >= 25 ? 20u : 0u, .market = version >= 25 ? 30u : 0u},
        RawAccount{.polity = 2}};
    // The balances chain: 30 comes in and leaves 30, then 10 is spent on settlement 3 and leaves
    // 20, which is the account balance from version 25 on.
    s.ledger = {RawLedgerLine{.sequence = 1,
                              .eventSequence = 6,
                              .polity = 1,
                              .turn = 10,
                              .kind = 2,
                              .amount = 30,
                              .balanceAfter = 30},
                RawLedgerLine{.sequence = 2,
                              .eventSequence = 9,
                              .polity = 1,
                              .turn = 14,
                              .kind = 4,
                              .amount = 10,
                              .balanceAfter = 20,
                              .settlement = 3,
                              .project = 1}};
    s.match.gameplayRevision = revision;
    s.match.wealthStreaks = {{1, 0}, {2, 0}};
    return s;
}

// Only SerializationError becomes a string; any other exception leaves the helper and fails the
// calling test.
std::string readError(const std::vector<std::uint8_t>& bytes) {
    try {
        SimulationState::readCanonical(bytes);
    } catch (const SerializationError& e) {
        return e.what();
    }
    return {};
}

std::string readError(const RawState& state) {
    return readError(encodeRawState(state).bytes);
}

std::string writeError(const SimulationState& state, std::uint32_t target) {
    try {
        state.writeRetainedCanonical(target);
    } catch (const SerializationError& e) {
        return e.what();
    }
    return {};
}

// Errors are not caught here, so a raw state that the reader rejects throws in the caller.
SimulationState decode(const RawState& state) {
    return SimulationState::readCanonical(encodeRawState(state).bytes);
}

SimulationState generatedWorldState(std::int32_t radius, std::uint64_t seed) {
    SimulationStateMembers m;
    m.worldMap = WorldMap::generate(radius, seed, 1);
    m.climate = WorldClimate::generate(m.worldMap, 1);
    m.populationSeedingStream = Pcg32Stream(seed, kPopulationSeedingStream);
    m.worldInitialized = true;
    m.polities = {Polity{.id = 1}};
    // The start is the first Land tile in visiting order, so the same radius and seed give the
    // same start. The walk cannot stop early; testing start keeps later tiles from replacing it.
    std::optional<HexCoord> start;
    m.worldMap.forEachTile([&](HexCoord h) {
        if (!start && m.worldMap.surfaceAt(h)->terrainClass == kTerrainLand) {
            start = h;
        }
    });
    // An all-Ocean map has no tile for the explorer, so the fixture stops here before start is
    // dereferenced below.
    if (!start) {
        throw std::logic_error("test world has no Land");
    }
    m.explorers = {Explorer{.id = 2, .ownerPolity = 1, .location = *start, .currentMovement = 4}};
    KnownTileSet known(1, m.worldMap);
    known.revealRadius(m.worldMap, *start, 3);
    m.polityKnowledge = {known};
    m.researchStates = {ResearchState{.polity = 1, .masteredArts = 1}};
    m.treasuryAccounts = {TreasuryAccount{.polity = 1}};
    // Follows explorer id 2, the highest id given out above.
    m.nextEntityId = 3;
    m.nextDomainEventSequence = 1;
    return SimulationState(std::move(m));
}

} // namespace tavro::test
