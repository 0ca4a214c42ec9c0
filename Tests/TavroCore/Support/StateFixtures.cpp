#include "Support/StateFixtures.h"

#include "Foundation/SerializationError.h"
#include "World/KnownTileSet.h"

#include <stdexcept>

namespace tavro::test {

TestWorld makeTestWorld(std::int32_t radius, std::int32_t landRadius, std::vector<HexCoord> mountains) {
    WorldMap map(radius);
    std::vector<Fixed> temperatures;
    std::vector<Fixed> rainfalls;
    map.forEachTile([&](HexCoord h) {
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
    WorldClimate climate = WorldClimate::build(map, temperatures, rainfalls);
    return TestWorld{std::move(map), std::move(climate)};
}

void putWorld(RawState& state, const TestWorld& world) {
    state.radius = static_cast<std::uint32_t>(world.map.radius());
    state.surface.clear();
    world.map.forEachTile([&](HexCoord h) {
        const SurfaceTile tile = *world.map.surfaceAt(h);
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
    set.revealRadius(map, {}, map.radius());
    return RawKnowledge{owner, set.words};
}

RawKnowledge knowledgeAround(std::uint64_t owner, const WorldMap& map,
                             std::vector<std::pair<HexCoord, int>> discs) {
    KnownTileSet set(owner, map);
    for (const auto& [centre, radius] : discs) {
        set.revealRadius(map, centre, radius);
    }
    return RawKnowledge{owner, set.words};
}

RawState freshState(std::uint32_t version) {
    RawState s;
    s.version = version;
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
    s.nextEntityId = 11;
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
    s.groups = {RawGroup{5, 0, 0, 150, 1, 1, 1, 3}, RawGroup{6, 4, -2, 160, 1, 1, 1, 4},
                RawGroup{7, -2, 1, 200, 1, 1, 0, 0}};
    s.polities = {RawPolity{1, 1}, RawPolity{2, 2}};
    s.explorers = {RawExplorer{8, 1, -2, 1, 4, 7}};
    RawUnit warband{9, 1, 1, 0, 1, 10, 100, 4, 0, 0, 2, 1, 0};
    RawUnit rivalWarband{10, 2, 4, -1, 1, 10, 73, 0, 2, 0, 1, 0, 1};
    s.units = {warband, rivalWarband};
    s.knowledge = {fullKnowledge(1, world.map), fullKnowledge(2, world.map)};
    s.skirmish = 1;
    s.player = 1;
    s.relations = {RawRelation{1, 2, 1, 15, 2}};
    s.contacts = {RawContact{1, 2, 9}};
    s.research = {RawResearch{1, 2, 5, 1}, RawResearch{2, 0, 0, 0b11}};
    // Market gold is stored from version 25; before it the balance cannot exceed trade income.
    s.accounts = {RawAccount{1, version >= 25 ? 20u : 0u, 0, version >= 25 ? 30u : 0u, 0},
                  RawAccount{2, 0, 0, 0, 0}};
    s.ledger = {RawLedgerLine{1, 6, 1, 10, 2, 30, 30, 0, 0, 0},
                RawLedgerLine{2, 9, 1, 14, 4, 10, 20, 3, 0, 1}};
    s.match.gameplayRevision = revision;
    s.match.wealthStreaks = {{1, 0}, {2, 0}};
    return s;
}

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

SimulationState decode(const RawState& state) {
    return SimulationState::readCanonical(encodeRawState(state).bytes);
}

SimulationState generatedWorldState(std::int32_t radius, std::uint64_t seed) {
    SimulationStateMembers m;
    m.worldMap = WorldMap::generate(radius, seed, 1);
    m.climate = WorldClimate::generate(m.worldMap, 1);
    m.populationSeedingStream = Pcg32Stream(seed, kPopulationSeedingStream);
    m.worldInitialized = true;
    m.polities = {Polity{1, 0}};
    std::optional<HexCoord> start;
    m.worldMap.forEachTile([&](HexCoord h) {
        if (!start && m.worldMap.surfaceAt(h)->terrainClass == kTerrainLand) {
            start = h;
        }
    });
    if (!start) {
        throw std::logic_error("test world has no Land");
    }
    m.explorers = {Explorer{2, 1, *start, 4, 0}};
    KnownTileSet known(1, m.worldMap);
    known.revealRadius(m.worldMap, *start, 3);
    m.polityKnowledge = {known};
    m.researchStates = {ResearchState{1, 0, 0, 1}};
    m.treasuryAccounts = {TreasuryAccount{1, 0, 0, 0, 0}};
    m.nextEntityId = 3;
    m.nextDomainEventSequence = 1;
    return SimulationState(std::move(m));
}

} // namespace tavro::test
