/*
 * Tests the command that generates a world, from refusal to the finished starting state.
 * Validation is run against states that break one or more rules, to fix both the reasons and the
 * order of the checks, and applying the same payload must give the same refusal and leave the
 * canonical bytes alone. Accepted commands are compared with a map and climate generated
 * separately from the same inputs. A world that passes validation but has no fitting start ends in
 * an exception, not a refusal.
 */
#include "Play/Setup/SetupWorlds.h"
#include "Support/ScriptedGameChecks.h"

#include "State/EntityLookups.h"
#include "World/ClimateStatistics.h"
#include "World/LandformClass.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <stdexcept>
#include <string>

namespace tavro::test {
namespace {

constexpr std::uint64_t kU64Max = std::numeric_limits<std::uint64_t>::max();

// The payload holds radius, seed and revision in that order. A row's edit may break several rules
// at once; the reason and message belong to the check that must win.
struct GenerateCase {
    const char* name;
    GenerateWorldPayload payload;
    std::function<void(SimulationState&)> prepare;
    std::uint32_t reason;
    std::string message;
};

void noChange(SimulationState&) {}

TEST(GenerateWorld, TheFirstFailingCheckIsReportedInCheckOrder) {
    // This state fails the uninitialized, turn and entity checks together, so a row using it shows
    // which of the checks comes first.
    const auto initialized = [](SimulationState& s) {
        s = stateWithGeneratedWorld(14, 909);
        s.turnCounter() = 4;
    };
    const GenerateCase cases[] = {
        {"revision 0 before a bad radius",
         {-1, 909, 0},
         initialized,
         56,
         "world generation revision is unsupported"},
        {"revision 3", {14, 909, 3}, noChange, 56, "world generation revision is unsupported"},
        {"negative radius before the initialized world",
         {-1, 909, 2},
         initialized,
         4,
         "world generation radius -1 is outside the supported range [0, 512]"},
        {"radius above 512",
         {513, 909, 1},
         noChange,
         4,
         "world generation radius 513 is outside the supported range [0, 512]"},
        {"initialized before the turn",
         {14, 909, 2},
         initialized,
         5,
         "world generation requires an uninitialized state"},
        {"turn before the entities",
         {14, 909, 2},
         [](SimulationState& s) {
             // Both the turn and the polity are wrong here; reason 6 instead of 7 proves the turn
             // is looked at first.
             s.turnCounter() = 4;
             s.polities().push_back(Polity{1, 0});
         },
         6,
         "world generation requires turn zero; current turn is 4"},
        {"a polity",
         {14, 909, 2},
         [](SimulationState& s) {
             s.polities().push_back(Polity{1, 0});
         },
         7,
         "world generation requires no entities"},
        {"an explorer",
         {14, 909, 2},
         [](SimulationState& s) {
             s.explorers().push_back(Explorer{1, 1, {0, 0}, 4, 0});
         },
         7,
         "world generation requires no entities"},
        {"a knowledge set",
         {14, 909, 2},
         [](SimulationState& s) { s.polityKnowledge().emplace_back(1, s.worldMap()); },
         7,
         "world generation requires no entities"},
        {"a map that is not the default",
         {14, 909, 2},
         [](SimulationState& s) { s = SimulationState(909, 5); },
         8,
         "world generation requires the default map radius 8; current radius is 5"},
        {"event sequence at its end",
         {14, 909, 2},
         [](SimulationState& s) {
             // Both counters are exhausted, so reason 9 shows that the event sequence is checked
             // before the entity ids.
             s.nextDomainEventSequence() = kU64Max;
             s.nextEntityId() = kU64Max;
         },
         9,
         "domain event sequence is at its maximum and cannot advance"},
        {"two ids short",
         {14, 909, 2},
         [](SimulationState& s) { s.nextEntityId() = kU64Max - 2; },
         10,
         "world generation requires two entity identifiers for the player polity and explorer"},
    };
    for (const GenerateCase& c : cases) {
        SimulationState state(909);
        c.prepare(state);
        // Taken after the edit, so the comparison below covers what validating and applying do and
        // not the row's own changes.
        const std::vector<std::uint8_t> before = state.writeCanonical();
        const std::optional<CommandRejection> rejection = state.validateGenerateWorld(c.payload);
        ASSERT_TRUE(rejection.has_value()) << c.name;
        EXPECT_EQ(rejection->reason, c.reason) << c.name;
        EXPECT_EQ(rejection->message, c.message) << c.name;
        EXPECT_EQ(state.applyGenerateWorld(c.payload).rejection, rejection) << c.name;
        EXPECT_EQ(state.writeCanonical(), before) << c.name;
    }
}

TEST(GenerateWorld, TheLastEntityIdsThatStillFitAreAccepted) {
    SimulationState state(909);
    // The two counters have different limits. Ids may end at the maximum less one: from here two
    // ids are taken and the counter stops there, while starting one higher is refused. The event
    // sequence may reach the maximum itself.
    state.nextEntityId() = kU64Max - 3;
    state.nextDomainEventSequence() = kU64Max - 1;
    EXPECT_FALSE(state.validateGenerateWorld({8, 909, 2}).has_value());
    EXPECT_FALSE(state.applyGenerateWorld({8, 909, 2}).rejection.has_value());
    EXPECT_EQ(state.nextEntityId(), kU64Max - 1);
    EXPECT_EQ(state.nextDomainEventSequence(), kU64Max);
}

// Restates the start rule apart from the game's own search. Revision 1 takes any Land, while later
// ones also rule out mountains; the landform is worked out only when the first two tests leave the
// matter open.
bool isSettlerStart(const SurfaceTile& surface, const ClimateTile& climate, std::uint8_t revision) {
    return surface.terrainClass == kTerrainLand &&
           (revision == 1 || landformClass(surface, climate) != LandformClass::Mountains);
}

TEST(GenerateWorld, CreatesThePlayerPolityWithItsSettlerPartyOnTheFirstFittingLandTile) {
    for (const std::uint8_t revision : {1, 2}) {
        SimulationState state(909);
        const CommandOutcome outcome =
            state.applyCommand(Command{kBootstrapIssuer, GenerateWorldPayload{14, 909, revision}});
        ASSERT_FALSE(outcome.rejection.has_value()) << outcome.rejection->message;
        // The command takes ids 1 and 2 for the polity and its party, but reports neither as a
        // created entity.
        EXPECT_EQ(outcome.createdEntity, 0u);
        expectDecodesToSameBytes(state);

        // Generation has to be repeatable: the same radius, seed and revision must give an equal
        // map and climate outside the command.
        const WorldMap map = WorldMap::generate(14, 909, revision);
        const WorldClimate climate = WorldClimate::generate(map, revision);
        EXPECT_EQ(state.worldMap(), map);
        EXPECT_EQ(state.climate(), climate);
        EXPECT_TRUE(state.worldInitialized());
        EXPECT_EQ(state.nextEntityId(), 3u);
        EXPECT_EQ(state.polities(), (std::vector<Polity>{{1, 0}}));
        EXPECT_EQ(state.researchStates(), (std::vector<ResearchState>{{1, 0, 0, 1}}));
        EXPECT_EQ(state.treasuryAccounts(), (std::vector<TreasuryAccount>{{1}}));
        ASSERT_EQ(state.explorers().size(), 1u);
        const Explorer& party = state.explorers().front();
        EXPECT_EQ(party.id, 2u);
        EXPECT_EQ(party.ownerPolity, 1u);
        EXPECT_EQ(party.currentMovement, 4u);
        EXPECT_EQ(party.band, 0u);

        // Every tile before the start in canonical order is unfit; the start itself fits.
        const std::uint64_t startIndex = *map.tileIndex(party.location);
        // The loop includes the start, so one comparison checks both halves: false for each
        // earlier tile and true for the last. It relies on climate tiles being stored in the map's
        // canonical order.
        for (std::uint64_t i = 0; i <= startIndex; ++i) {
            const HexCoord h = *map.coordinateAt(i);
            EXPECT_EQ(isSettlerStart(*map.surfaceAt(h), climate.tiles()[i], revision), i == startIndex);
        }

        ASSERT_EQ(state.polityKnowledge().size(), 1u);
        EXPECT_EQ(state.polityKnowledge().front().owner, 1u);
        // Built by revealing radius 3 around the party on an empty set, so a tile known too many
        // fails as surely as one too few.
        KnownTileSet expected(1, map);
        expected.revealRadius(map, party.location, 3);
        EXPECT_EQ(state.polityKnowledge().front(), expected);

        ASSERT_EQ(state.domainEvents().size(), 1u);
        EXPECT_EQ(std::get<WorldGeneratedEvent>(state.domainEvents().front()),
                  (WorldGeneratedEvent{0, 14, 909, revision, 3, 12, 2048, climateStatistics(map, climate)}));
        EXPECT_EQ(state.nextDomainEventSequence(), 1u);
    }
}

TEST(GenerateWorld, UnderRevisionTwoTheSettlerPartyNeverStartsOnAMountain) {
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        const SimulationState state = stateWithGeneratedWorld(10, seed);
        const Explorer& party = state.explorers().front();
        const SurfaceTile surface = *state.worldMap().surfaceAt(party.location);
        const ClimateTile climate = *state.climate().climateAt(state.worldMap(), party.location);
        EXPECT_EQ(surface.terrainClass, kTerrainLand) << seed;
        EXPECT_NE(landformClass(surface, climate), LandformClass::Mountains) << seed;
    }
}

TEST(GenerateWorld, OnlyRevisionOneMaySettleOnAMountain) {
    // On this one-ring world the only Land is a mountain at the centre.
    SimulationState early(909);
    // Radius 1 means seven tiles. With so few, the start search has no other Land to fall back on.
    ASSERT_FALSE(early.applyGenerateWorld({1, 1, 1}).rejection.has_value());
    const HexCoord start = early.explorers().front().location;
    EXPECT_EQ(start, (HexCoord{0, 0}));
    EXPECT_EQ(landformClass(*early.worldMap().surfaceAt(start),
                            *early.climate().climateAt(early.worldMap(), start)),
              LandformClass::Mountains);
    expectDecodesToSameBytes(early);

    // Under revision 2 the same world leaves the settler party nowhere to stand.
    SimulationState living(909);
    // The call must leave through the exception. If it returns, FAIL ends the test, and any other
    // exception type is not caught here. The state is not used afterwards.
    try {
        living.applyGenerateWorld({1, 1, 2});
        FAIL() << "a world without fitting Land was accepted";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "generated world contains no Land for the initial explorer");
    }
}

TEST(GenerateWorld, ASecondWorldCommandFromThePlayerIsRefusedByTheWorldRules) {
    SimulationState state = stateWithGeneratedWorld(14, 909);
    const std::vector<std::uint8_t> before = state.writeCanonical();
    // Issuer 1 is a polity by now, so the command gets past the issuer check and is refused with
    // reason 5 by the world rules.
    const CommandOutcome again = state.applyCommand(Command{1, GenerateWorldPayload{14, 909, 2}});
    ASSERT_TRUE(again.rejection.has_value());
    EXPECT_EQ(again.rejection->reason, 5u);
    const CommandOutcome authored =
        state.applyCommand(Command{1, LoadAuthoredWorldPayload{buildAuthoredWorld()}});
    ASSERT_TRUE(authored.rejection.has_value());
    EXPECT_EQ(authored.rejection->reason, 5u);
    EXPECT_EQ(authored.rejection->message, "authored world loading requires an uninitialized state");
    EXPECT_EQ(state.writeCanonical(), before);
    // Issuer 1 is now the player polity; any other issuer is not a polity.
    EXPECT_EQ(state.applyCommand(Command{2, GenerateWorldPayload{14, 909, 2}}).rejection->reason, 3u);
}

} // namespace
} // namespace tavro::test
