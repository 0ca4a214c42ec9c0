/*
 * Tests loading a ready-made world, using a small plain map for refusals and the built-in map for
 * a full load. Each refusal row edits the map, usually reseals its checksum so that the edit
 * reaches the check it is aimed at, and prepares a state; validating and applying must then agree
 * and change nothing. The order fixed here is radius, identity, state of the game, tile count,
 * starts on the map, tiles one by one, separation of the starts, and last the counters.
 */
#include "Play/Setup/SetupWorlds.h"
#include "Support/ScriptedGameChecks.h"

#include "World/ClimateStatistics.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>

namespace tavro::test {
namespace {

constexpr std::uint64_t kU64Max = std::numeric_limits<std::uint64_t>::max();
// The starts lie six hexes apart on one row. Moving Persia to (2, 0) makes it five, which is
// refused.
constexpr HexCoord kGreece{-3, 0};
constexpr HexCoord kPersia{3, 0};

// Radius 6, all Land at sea level, the two starts exactly the minimum distance apart.
AuthoredWorld smallWorld() {
    return plainAuthoredWorld(6, 0, kGreece, kPersia);
}

// Gives the index into the world's tile list for a hex. The hex must lie on a map of that radius,
// as the optional is read unchecked.
std::size_t tileOf(const AuthoredWorld& world, HexCoord h) {
    return static_cast<std::size_t>(*WorldMap(world.radius).tileIndex(h));
}

// The map edit and the state edit are separate, so a row can break both and show which is checked
// first. With reseal off the old checksum stays, which is what the checksum rows need.
struct AuthoredCase {
    const char* name;
    std::function<void(AuthoredWorld&)> edit; // resealed afterwards unless it breaks the checksum itself
    bool reseal;
    std::function<void(SimulationState&)> prepare;
    std::uint32_t reason;
    const char* message;
};

void noState(SimulationState&) {}

// A state holding records the codec cannot write keeps its bytes empty here.
std::vector<std::uint8_t> bytesOf(const SimulationState& state) {
    try {
        return state.writeCanonical();
    } catch (const std::exception&) {
        return {};
    }
}

// Leaves the other fields at their defaults. That is enough for the entity check, which refuses a
// state for holding a record at all.
template <typename Record> Record withId(EntityId id) {
    Record record;
    record.id = id;
    return record;
}

// These five refusals, and the one for a wrong tile count, share reason 38. The message is
// therefore the one thing that tells them apart, and rows must compare it to prove the order.
constexpr const char* kIdentity = "authored world identity, version, or checksum is invalid";
constexpr const char* kStarts = "authored historical starts are outside the map or overlap";
constexpr const char* kBands = "authored climate bands must stay within [0, 1]";
constexpr const char* kSurface = "authored world contains an invalid surface";
constexpr const char* kSeparated = "authored historical starts must be separated passable Land";

TEST(LoadAuthoredWorld, TheFirstFailingCheckIsReportedInCheckOrder) {
    const auto loaded = [](SimulationState& s) {
        s = stateWithAuthoredWorld(smallWorld());
        s.turnCounter() = 2;
    };
    // One raw step above 1 is the smallest rainfall out of range, so the row tests the exact edge.
    const auto badBand = [](AuthoredWorld& w, std::size_t tile) {
        w.tiles[tile].rainfallRawBits = static_cast<std::uint64_t>(Fixed::kOneRaw + 1);
    };
    const auto badSurface = [](AuthoredWorld& w, std::size_t tile) { w.tiles[tile].terrainClass = 18; };
    const AuthoredCase cases[] = {
        {"negative radius before the identity",
         [](AuthoredWorld& w) {
             // Three faults at once: the radius, the map kind and the initialized state. Reason 4
             // shows that the radius is checked before the others.
             w.radius = -1;
             w.mapKind = 1;
         },
         true, loaded, 4, "authored world radius is outside the supported range"},
        {"radius above 512", [](AuthoredWorld& w) { w.radius = 513; }, true, noState, 4,
         "authored world radius is outside the supported range"},
        {"the generated map kind", [](AuthoredWorld& w) { w.mapKind = 1; }, true, loaded, 38, kIdentity},
        {"a later asset version", [](AuthoredWorld& w) { w.assetVersion = 2; }, true, noState, 38, kIdentity},
        {"no checksum", [](AuthoredWorld& w) { w.checksum = 0; }, false, noState, 38, kIdentity},
        {"a changed tile under the old checksum", [](AuthoredWorld& w) { w.tiles[4].terrainClass = 16; },
         false, noState, 38, kIdentity},
        {"an initialized world before the turn", [](AuthoredWorld&) {}, true, loaded, 5,
         "authored world loading requires an uninitialized state"},
        {"turn before the entities", [](AuthoredWorld&) {}, true,
         [](SimulationState& s) {
             s.turnCounter() = 2;
             s.units().push_back(withId<Unit>(1));
         },
         6, "authored world loading requires turn zero"},
        {"a population group", [](AuthoredWorld&) {}, true,
         [](SimulationState& s) { s.populationGroups().push_back(withId<PopulationGroup>(1)); }, 7,
         "authored world loading requires no entities"},
        {"a settlement", [](AuthoredWorld&) {}, true,
         [](SimulationState& s) { s.settlements().push_back(withId<Settlement>(1)); }, 7,
         "authored world loading requires no entities"},
        {"a map that is not the default", [](AuthoredWorld&) {}, true,
         [](SimulationState& s) { s = SimulationState(909, 0); }, 8,
         "authored world loading requires the default initial extent"},
        {"a missing tile before the starts",
         [](AuthoredWorld& w) {
             w.tiles.pop_back();
             // Column 40 is far off a radius 6 map, so without the count check coming first this
             // row would report the starts.
             w.greeceStart = {40, 0};
         },
         true, noState, 38, "authored world tile count does not match its radius"},
        {"a start off the map",
         [](AuthoredWorld& w) {
             // One hex past the edge of the radius 6 map.
             w.persiaStart = {7, 0};
         },
         true, noState, 38, kStarts},
        {"overlapping starts", [](AuthoredWorld& w) { w.persiaStart = kGreece; }, true, noState, 38, kStarts},
        {"a temperature below zero",
         [](AuthoredWorld& w) { w.tiles[9].temperatureRawBits = static_cast<std::uint64_t>(-1); }, true,
         noState, 38, kBands},
        {"a rainfall above one", [&](AuthoredWorld& w) { badBand(w, 9); }, true, noState, 38, kBands},
        {"an invalid terrain class", [&](AuthoredWorld& w) { badSurface(w, 9); }, true, noState, 38,
         kSurface},
        {"Land below sea level",
         [](AuthoredWorld& w) { w.tiles[9].elevationRawBits = static_cast<std::uint64_t>(-1); }, true,
         noState, 38, kSurface},
        {"a tile's bands before its surface",
         [&](AuthoredWorld& w) {
             // Both faults sit on tile 9, and the bands message wins, so within a tile the bands
             // are checked first.
             badSurface(w, 9);
             badBand(w, 9);
         },
         true, noState, 38, kBands},
        {"an earlier surface before a later band",
         [&](AuthoredWorld& w) {
             // Here the bad surface is one tile earlier and wins. Together with the row above,
             // this shows a single pass over the tiles, not one pass for bands and another for
             // surfaces.
             badSurface(w, 9);
             badBand(w, 10);
         },
         true, noState, 38, kSurface},
        {"an invalid tile before the starts",
         [&](AuthoredWorld& w) {
             // The start at (2, 0) is on the map but too close, which is found only after the
             // tiles have been checked.
             badBand(w, 30);
             w.persiaStart = {2, 0};
         },
         true, noState, 38, kBands},
        {"a start at sea", [](AuthoredWorld& w) { w.tiles[tileOf(w, kPersia)] = oceanTile(); }, true, noState,
         38, kSeparated},
        {"starts five apart",
         [](AuthoredWorld& w) {
             w.persiaStart = {2, 0};
         },
         true, noState, 38, kSeparated},
        {"event sequence at its end", [](AuthoredWorld&) {}, true,
         [](SimulationState& s) {
             s.nextDomainEventSequence() = kU64Max;
             s.nextEntityId() = kU64Max;
         },
         9, "domain event sequence is at its maximum"},
        {"two ids short", [](AuthoredWorld&) {}, true,
         [](SimulationState& s) { s.nextEntityId() = kU64Max - 2; }, 10,
         "authored world loading requires two entity identifiers"},
    };
    for (const AuthoredCase& c : cases) {
        AuthoredWorld world = smallWorld();
        c.edit(world);
        if (c.reseal) {
            // Without a fresh checksum an edited map would stop at the identity check and never
            // reach the later ones.
            world = resealed(std::move(world));
        }
        SimulationState state(909);
        c.prepare(state);
        const std::vector<std::uint8_t> before = bytesOf(state);
        const std::size_t events = state.domainEvents().size();
        const std::optional<CommandRejection> rejection = state.validateLoadAuthoredWorld({world});
        ASSERT_TRUE(rejection.has_value()) << c.name;
        EXPECT_EQ(rejection->reason, c.reason) << c.name;
        EXPECT_EQ(rejection->message, c.message) << c.name;
        EXPECT_EQ(state.applyLoadAuthoredWorld({world}).rejection, rejection) << c.name;
        EXPECT_EQ(bytesOf(state), before) << c.name;
        EXPECT_EQ(state.domainEvents().size(), events) << c.name;
    }
}

TEST(LoadAuthoredWorld, TheBuiltInMapLoadsWithTheSettlerPartyOnTheGreekStart) {
    const AuthoredWorld world = buildAuthoredWorld();
    SimulationState state(909);
    const CommandOutcome outcome =
        state.applyCommand(Command{kBootstrapIssuer, LoadAuthoredWorldPayload{world}});
    ASSERT_FALSE(outcome.rejection.has_value()) << outcome.rejection->message;
    expectDecodesToSameBytes(state);

    EXPECT_TRUE(state.worldInitialized());
    EXPECT_EQ(state.worldMap().radius(), 48);
    EXPECT_EQ(state.worldMapKind(), 2u);
    EXPECT_EQ(state.authoredWorldVersion(), 1u);
    EXPECT_EQ(state.authoredWorldChecksum(), world.checksum);
    EXPECT_EQ(state.historicalGreeceStart(), world.greeceStart);
    EXPECT_EQ(state.historicalPersiaStart(), world.persiaStart);
    EXPECT_EQ(state.polities(), (std::vector<Polity>{{1, 0}}));
    ASSERT_EQ(state.explorers().size(), 1u);
    EXPECT_EQ(state.explorers().front(), (Explorer{2, 1, world.greeceStart, 4, 0}));
    EXPECT_TRUE(state.isHexDiscovered(1, world.greeceStart));
    EXPECT_FALSE(state.isHexDiscovered(1, world.persiaStart));
    // A full disc of radius 3 has 1 + 6 + 12 + 18 = 37 tiles, so none of the party's sight is cut
    // off by the map's edge.
    EXPECT_EQ(state.polityKnowledge().front().knownCount(), 37u);

    // Every tile as the asset gives it.
    std::size_t index = 0;
    // The asset lists its tiles in the order the map visits them, so a running index pairs them
    // up. The asset holds raw bits as unsigned numbers, and the casts bring back the sign. The
    // count afterwards catches tiles left over.
    state.worldMap().forEachTile([&](HexCoord h) {
        const AuthoredTile& tile = world.tiles[index];
        EXPECT_EQ(state.worldMap().surfaceAt(h)->elevation.raw(),
                  static_cast<std::int64_t>(tile.elevationRawBits));
        EXPECT_EQ(state.worldMap().surfaceAt(h)->terrainClass, tile.terrainClass);
        EXPECT_EQ(state.climate().tiles()[index].temperature.raw(),
                  static_cast<std::int64_t>(tile.temperatureRawBits));
        EXPECT_EQ(state.climate().tiles()[index].rainfall.raw(),
                  static_cast<std::int64_t>(tile.rainfallRawBits));
        ++index;
    });
    EXPECT_EQ(index, world.tiles.size());

    ASSERT_EQ(state.domainEvents().size(), 1u);
    // The checksum stands where a generated world's event carries its seed.
    EXPECT_EQ(std::get<WorldGeneratedEvent>(state.domainEvents().front()),
              (WorldGeneratedEvent{0, 48, world.checksum, 1, 3, 12, 2048,
                                   climateStatistics(state.worldMap(), state.climate())}));
}

TEST(LoadAuthoredWorld, AWorldJustWithinTheLimitsLoads) {
    SimulationState state(909);
    state.nextEntityId() = kU64Max - 3;
    state.nextDomainEventSequence() = kU64Max - 1;
    AuthoredWorld world = smallWorld();
    // Both bands include their ends: a rainfall of exactly 1 and a temperature of exactly 0 are
    // accepted. The edits make the old checksum stale, so the map is resealed before loading.
    world.tiles[9].rainfallRawBits = static_cast<std::uint64_t>(Fixed::kOneRaw);
    world.tiles[10].temperatureRawBits = 0;
    world = resealed(std::move(world));
    ASSERT_FALSE(state.applyLoadAuthoredWorld({world}).rejection.has_value());
    EXPECT_EQ(state.explorers().front().location, kGreece);
    EXPECT_EQ(state.nextEntityId(), kU64Max - 1);
}

} // namespace
} // namespace tavro::test
