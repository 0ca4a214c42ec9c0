/*
 * Runs settlement founding against a prepared mid-game campaign and checks what is refused, what
 * changes on success and which event is recorded. Setup edits the state by hand, mostly after one
 * helper has put the band and its party on a hex; the founding call then yields either a rejection
 * or a new entity id. Validation and application must agree, and a refusal must leave the
 * serialized state byte for byte the same. The outcome depends on the gameplay revision, so one
 * setup can be accepted under one revision and refused under another. The last two tests need no
 * campaign and call the terrain rule and the group lookup directly.
 */
#include "Support/PlayStates.h"
#include "Support/ScriptedGameChecks.h"

#include "Play/Settlements/SettlementFounding.h"
#include "Rules/MatchDifficulty.h"
#include "Rules/SettlementLimits.h"
#include "State/EntityLookups.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <variant>

namespace tavro::test {
namespace {

// The highest value a 64-bit counter can hold. Put in a sequence, it leaves no next number to hand
// out, which founding must refuse before it changes anything.
constexpr std::uint64_t kMost = std::numeric_limits<std::uint64_t>::max();
// In the running campaign polity 1 has settlement 3 at (0, 0), polity 2 settlement 4 at (4, -2); group 7
// (200 people) travels with polity 1's settler party 8. Land reaches 6 hexes from the origin.
constexpr EntityId kBand = 7;
constexpr EntityId kParty = 8;
constexpr HexCoord kOpenLand{-3, 0}; // 3 hexes from the capital
// Seven hexes from the origin: past the land, which ends at 6, yet inside the map radius of 8. A
// target here therefore passes the map test and can be refused for being water.
constexpr HexCoord kOcean{7, 0};

// The settler party and its band moved to the hex.
SimulationState campaignWithPartyAt(GameplayRevision revision, HexCoord hex) {
    // The lookups below are dereferenced unchecked, so this relies on the campaign holding both
    // ids under whatever revision is asked for. Band and party must move together, because under
    // revision 22 a party on another hex than its band cannot found.
    SimulationState state = midGameCampaign(revision);
    findPopulationGroup(state.populationGroups(), kBand)->location = hex;
    findExplorer(state.explorers(), kParty)->location = hex;
    return state;
}

// Makes the hex a mountain by height alone: the terrain kind stays Land and only the elevation of
// 4/5 sets it apart. The assertion needs a void function, and its failure leaves this helper but
// not the calling test.
void raiseMountain(SimulationState& state, HexCoord hex) {
    ASSERT_TRUE(state.worldMap().setSurface(hex, SurfaceTile{Fixed::fromRatio(4, 5), kTerrainLand}));
}

// One row of the validation table. The band and party are placed first and prepare then alters the
// state, so a row can undo part of that placement, for instance by moving the party away again.
struct FoundingCase {
    const char* name;
    GameplayRevision revision;
    HexCoord party; // where the band and its party stand
    HexCoord target;
    std::function<void(SimulationState&)> prepare;
    std::optional<std::uint32_t> reason; // none: accepted
    // Compared only when a reason is given; accepted rows leave it empty.
    std::string message;
};

// The order shown by the rows is match outcome, event sequence, entity sequence, map bounds,
// terrain, distance to settlements, unsettled group, then settler party. Rows that break several
// rules at once pin the order, since the reason returned tells which check ran first.
TEST(FoundSettlement, ValidationChecksInOrderAndTheFirstFailingOneWins) {
    // For rows where the revision and the two positions alone decide the result.
    const auto nothing = [](SimulationState&) {};
    const FoundingCase cases[] = {
        {"match over, with every later check failing too",
         22,
         kOpenLand,
         {99, 0},
         [](SimulationState& s) {
             s.matchOutcome() = kMatchPlayerWon;
             s.winnerPolity() = 1;
             s.nextDomainEventSequence() = kMost;
             s.nextEntityId() = kMost;
         },
         33,
         "the skirmish has ended; start a new match to issue gameplay commands"},
        {"event sequence exhausted before the entity sequence",
         22,
         kOpenLand,
         {99, 0},
         [](SimulationState& s) {
             // Both counters are exhausted and the target is off the map, so reasons 9, 10 and 0
             // would all apply. Getting 9 shows that the event sequence is tested first; the next
             // row drops this line and gets 10.
             s.nextDomainEventSequence() = kMost;
             s.nextEntityId() = kMost;
         },
         9,
         "domain event sequence is at its maximum and cannot advance"},
        {"entity sequence exhausted before the map test",
         22,
         kOpenLand,
         {99, 0},
         [](SimulationState& s) { s.nextEntityId() = kMost; },
         10,
         "entity sequence is at its maximum and cannot advance"},
        {"off the map",
         22,
         kOpenLand,
         {9, 0},
         nothing,
         0,
         "settlement location (9, 0) is outside map radius 8"},
        {"far off the map at the 32-bit edge",
         22,
         kOpenLand,
         {std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::int32_t>::min()},
         nothing,
         0,
         "settlement location (2147483647, -2147483648) is outside map radius 8"},
        {"water under settler rules that can disembark", 22, kOcean, kOcean, nothing, 57,
         "disembark on Land before founding a settlement"},
        {"water before disembarking existed falls to the group test", 17, kOpenLand, kOcean, nothing, 12,
         "tile (7, 0) has no unsettled population group"},
        {"a mountain beside the capital is refused for its terrain first",
         22,
         {-1, 0},
         {-1, 0},
         [](SimulationState& s) {
             // The hex is one step from the capital at (0, 0), so the minimum distance of 3 is
             // broken as well. Reason 57 shows that terrain is tested before spacing.
             raiseMountain(s, {-1, 0});
         },
         57,
         "settlements cannot be founded on mountain terrain"},
        {"a mountain from living-world gameplay on", 2, kOpenLand, kOpenLand,
         [](SimulationState& s) { raiseMountain(s, kOpenLand); }, 57,
         "settlements cannot be founded on mountain terrain"},
        {"a mountain before living-world gameplay", 1, kOpenLand, kOpenLand,
         [](SimulationState& s) { raiseMountain(s, kOpenLand); }, std::nullopt, ""},
        {"on a settlement's own hex",
         22,
         {0, 0},
         {0, 0},
         nothing,
         1,
         "settlement 3 at (0, 0) blocks founding at (0, 0); hex distance 0 must be at least 3"},
        {"two hexes from a settlement",
         22,
         {-2, 1},
         {-2, 1},
         nothing,
         21,
         "settlement 3 at (0, 0) blocks founding at (-2, 1); hex distance 2 must be at least 3"},
        {"between two settlements the lower id is named",
         22,
         {2, -1},
         {2, -1},
         nothing,
         21,
         "settlement 3 at (0, 0) blocks founding at (2, -1); hex distance 2 must be at least 3"},
        {"three hexes from a settlement", 22, kOpenLand, kOpenLand, nothing, std::nullopt, ""},
        {"no group on the hex",
         22,
         kOpenLand,
         {-3, 1},
         nothing,
         12,
         "tile (-3, 1) has no unsettled population group"},
        {"the group's party belongs to another polity", 22, kOpenLand, kOpenLand,
         [](SimulationState& s) { findExplorer(s.explorers(), kParty)->ownerPolity = 2; }, 12,
         "An owned settler party carrying this population must found the city; caravans cannot settle."},
        {"a caravan never founds", 22, kOpenLand, kOpenLand,
         [](SimulationState& s) {
             // The party still stands on the hex and still belongs to polity 1. The caravan record
             // that names it is the only change, and it is enough to bar the founding.
             s.supplyCaravans().push_back(
                 SupplyCaravan{.caravan = kParty, .ownerPolity = 1, .destination = {}});
         },
         12, "An owned settler party carrying this population must found the city; caravans cannot settle."},
        {"a party standing elsewhere", 22, kOpenLand, kOpenLand,
         [](SimulationState& s) {
             // The band stays at (-3, 0) while its party is now one hex away, so the group test
             // passes and the party test fails.
             findExplorer(s.explorers(), kParty)->location = {-3, 1};
         },
         12, "An owned settler party carrying this population must found the city; caravans cannot settle."},
        {"before settler parties the group alone founds", 18, kOpenLand, kOpenLand,
         [](SimulationState& s) {
             // The same move as in the row above, accepted under revision 18 because the party is
             // not consulted there.
             findExplorer(s.explorers(), kParty)->location = {-3, 1};
         },
         std::nullopt, ""},
    };
    for (const FoundingCase& c : cases) {
        SCOPED_TRACE(c.name);
        SimulationState state = campaignWithPartyAt(c.revision, c.party);
        c.prepare(state);
        const std::optional<CommandRejection> rejection =
            state.validateFoundSettlement(1, FoundSettlementPayload{c.target});
        // Fatal on a mismatch, because the block below reads the expected reason, which is empty
        // for accepted rows.
        ASSERT_EQ(rejection.has_value(), c.reason.has_value())
            << (rejection ? rejection->message : std::string("accepted"));
        if (rejection) {
            EXPECT_EQ(rejection->reason, *c.reason);
            EXPECT_EQ(rejection->message, c.message);
            // The snapshot is taken after prepare and before the apply call, so any counter, group
            // or event touched by a refused founding would show up as a difference in the bytes.
            const std::vector<std::uint8_t> before = state.writeCanonical();
            const CommandOutcome outcome = state.applyFoundSettlement(1, FoundSettlementPayload{c.target});
            EXPECT_EQ(outcome.rejection, rejection);
            EXPECT_EQ(outcome.createdEntity, 0u);
            EXPECT_EQ(state.writeCanonical(), before);
        }
    }
}

TEST(FoundSettlement, TheBandBecomesATownAndItsPartyIsConsumed) {
    SimulationState state = campaignWithPartyAt(22, kOpenLand);
    expectDecodesToSameBytes(state);
    // The next id and sequence are read before the command, since applying it moves each forward
    // by one.
    const EntityId expectedId = state.nextEntityId();
    const std::uint64_t sequence = state.nextDomainEventSequence();
    const std::size_t settlementsBefore = state.settlements().size();

    const CommandOutcome outcome = state.applyCommand(Command{1, FoundSettlementPayload{kOpenLand}});
    ASSERT_FALSE(outcome.rejection.has_value()) << outcome.rejection->message;
    EXPECT_EQ(outcome.createdEntity, expectedId);
    EXPECT_EQ(state.nextEntityId(), expectedId + 1);
    ASSERT_EQ(state.settlements().size(), settlementsBefore + 1);

    // The whole settlement is compared, so fields not set here must come out of the founding at
    // their defaults.
    Settlement expected;
    expected.id = expectedId;
    expected.location = kOpenLand;
    expected.population = 200;
    expected.ownerPolity = 1;
    expected.defense = 85; // 200 / 40 + 80, unscaled for the player
    expected.happiness = 55;
    EXPECT_EQ(state.settlements().back(), expected);

    // The band's record survives under its own id and is only tied to the new town, whereas the
    // party's record is removed.
    const PopulationGroup* band = findPopulationGroup(state.populationGroups(), kBand);
    ASSERT_NE(band, nullptr);
    EXPECT_EQ(band->associationKind, kFoundingGroup);
    EXPECT_EQ(band->associatedSettlement, expectedId);
    EXPECT_EQ(findExplorer(state.explorers(), kParty), nullptr);

    ASSERT_FALSE(state.domainEvents().empty());
    // Read from the front of the list: the founding must be the first event there and carry the
    // sequence number noted before the command.
    const auto* event = std::get_if<SettlementFoundedEvent>(&state.domainEvents().front());
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(*event,
              (SettlementFoundedEvent{sequence, expectedId, kOpenLand, 200, kBand, kBand, 200, kParty}));
    EXPECT_EQ(state.nextDomainEventSequence(), sequence + 1);
    expectDecodesToSameBytes(state);

    // The band is settled now: the same hex is refused for the town standing on it.
    const std::optional<CommandRejection> again =
        state.validateCommand(Command{1, FoundSettlementPayload{kOpenLand}});
    ASSERT_TRUE(again.has_value());
    // Reason 1 means distance 0 from a settlement. The band no longer counts as unsettled, so the
    // group test would give 12, but spacing is checked earlier.
    EXPECT_EQ(again->reason, 1u);
}

TEST(FoundSettlement, WithoutASettlerPartyTheEventNamesNone) {
    SimulationState state = campaignWithPartyAt(18, kOpenLand);
    // With no explorers at all, founding rests on the band alone, which revision 18 permits; the
    // event then carries 0 as its party.
    state.explorers().clear();
    const CommandOutcome outcome = state.applyFoundSettlement(1, FoundSettlementPayload{kOpenLand});
    ASSERT_FALSE(outcome.rejection.has_value()) << outcome.rejection->message;
    const auto* event = std::get_if<SettlementFoundedEvent>(&state.domainEvents().back());
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(event->settlerParty, 0u);
    EXPECT_EQ(event->settlement, outcome.createdEntity);
    expectDecodesToSameBytes(state);
}

// Defense is scaled only for polity 2. From the base of 105, the expected 78, 131 and 52 equal
// three quarters, five quarters and one half, each rounded down (78.75, 131.25 and 52.5). Polity 1
// keeps 105 even on Hard.
TEST(FoundSettlement, TheRivalsNewTownIsDefendedByTheMatchDifficulty) {
    struct Case {
        EntityId founder;
        MatchDifficulty difficulty;
        std::uint32_t defense;
    };
    // A band of 1000 holds 1000 / 40 + 80 = 105 unscaled.
    const Case cases[] = {
        {1, MatchDifficulty::Standard, 105}, {1, MatchDifficulty::Hard, 105},
        {2, MatchDifficulty::Standard, 105}, {2, MatchDifficulty::Easy, 78},
        {2, MatchDifficulty::Hard, 131},     {2, MatchDifficulty::Chill, 52},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "founder " << c.founder << " difficulty " << int(c.difficulty));
        SimulationState state = campaignWithPartyAt(22, kOpenLand);
        state.matchDifficulty() = static_cast<std::uint8_t>(c.difficulty);
        // The rival's standing town is held within any difficulty's limit.
        findSettlement(state.settlements(), 4)->defense = 1;
        findPopulationGroup(state.populationGroups(), kBand)->size = 1000;
        // The party must belong to the polity giving the command, or the founding is refused with
        // reason 12.
        findExplorer(state.explorers(), kParty)->ownerPolity = c.founder;
        const CommandOutcome outcome =
            state.applyCommand(Command{c.founder, FoundSettlementPayload{kOpenLand}});
        ASSERT_FALSE(outcome.rejection.has_value()) << outcome.rejection->message;
        const Settlement* town = findSettlement(state.settlements(), outcome.createdEntity);
        ASSERT_NE(town, nullptr);
        EXPECT_EQ(town->defense, c.defense);
        EXPECT_EQ(town->ownerPolity, c.founder);
        expectDecodesToSameBytes(state);
    }
}

TEST(FoundSettlement, ATownFoundedAtTheEdgeOfSightLearnsItsOwnSurroundings) {
    // Before settler parties, any band the founder can see may settle; here one at the edge of the
    // party's sight, with the land beyond still unknown.
    SimulationState state = midGameCampaign(17);
    // Replaces what polity 1 knows with two discs of radius 3, so that nothing the campaign had
    // already revealed can make the final check pass.
    KnownTileSet known(1, state.worldMap());
    known.revealRadius(state.worldMap(), {0, 0}, 3);
    known.revealRadius(state.worldMap(), {-2, 1}, 3);
    *findKnownTileSet(std::span<KnownTileSet>(state.polityKnowledge()), 1) = known;
    // This hex is 2 from (-2, 1), so it is in sight, and 4 from the capital, so spacing allows it.
    // The probe at (-7, 1) is 5 from (-2, 1) and 7 from the origin, hence unknown, but only 3 from
    // the new town.
    const HexCoord edge{-4, 1};
    const EntityId band = state.nextEntityId();
    state.populationGroups().push_back(PopulationGroup{band, edge, 300, 1, 1, kUnsettledGroup, 0});
    // The band was added by hand with the next free id, so the counter has to be moved past it or
    // the new town would be given the same id.
    state.nextEntityId() = band + 1;
    expectDecodesToSameBytes(state);
    // Guards the setup: if the hex were already known, the check after founding would prove
    // nothing.
    ASSERT_FALSE(state.isHexDiscovered(1, {-7, 1}));

    const CommandOutcome outcome = state.applyCommand(Command{1, FoundSettlementPayload{edge}});
    ASSERT_FALSE(outcome.rejection.has_value()) << outcome.rejection->message;
    EXPECT_TRUE(state.isHexDiscovered(1, {-7, 1}));
    ASSERT_NE(findExplorer(state.explorers(), kParty), nullptr) << "the party carries another band";
    expectDecodesToSameBytes(state);
}

TEST(FoundSettlement, OnlyLandCarriesATownAndMountainsOnlyBeforeLivingWorldGameplay) {
    const ClimateTile climate{};
    // Plain and mountain share the Land terrain and differ only in elevation, so the differing
    // answers below come from height.
    const SurfaceTile plain{Fixed::fromRatio(1, 5), kTerrainLand};
    const SurfaceTile mountain{Fixed::fromRatio(4, 5), kTerrainLand};
    const SurfaceTile sea{Fixed::fromRatio(-1, 2), kTerrainOcean};
    for (const std::uint8_t civilization : {1, 2}) {
        for (int revision = 1; revision <= 22; ++revision) {
            const auto r = static_cast<GameplayRevision>(revision);
            EXPECT_TRUE(canFoundOnTerrain(r, civilization, plain, climate)) << revision;
            // Revision 1 alone accepts a mountain; 2 to 22 refuse it, for both civilizations
            // tried.
            EXPECT_EQ(canFoundOnTerrain(r, civilization, mountain, climate), revision == 1) << revision;
            EXPECT_FALSE(canFoundOnTerrain(r, civilization, sea, climate)) << revision;
        }
    }
}

// Group 2 stands on (0, 0) but is already tied to a settlement, so it is passed over; groups 3 and
// 4 both qualify and the earlier in the list is returned. A hex without a group gives null.
TEST(FoundSettlement, TheFoundingGroupIsTheFirstUnsettledOneOnTheHex) {
    const std::vector<PopulationGroup> groups{
        PopulationGroup{1, {2, 2}, 300, 1, 1, kUnsettledGroup, 0},
        PopulationGroup{2, {0, 0}, 400, 1, 1, kFoundingGroup, 9},
        PopulationGroup{3, {0, 0}, 500, 1, 1, kUnsettledGroup, 0},
        PopulationGroup{4, {0, 0}, 600, 1, 1, kUnsettledGroup, 0},
    };
    ASSERT_NE(findUnsettledPopulationGroup(groups, {0, 0}), nullptr);
    EXPECT_EQ(findUnsettledPopulationGroup(groups, {0, 0})->id, 3u);
    EXPECT_EQ(findUnsettledPopulationGroup(groups, {2, 2})->id, 1u);
    EXPECT_EQ(findUnsettledPopulationGroup(groups, {1, 1}), nullptr);
}

} // namespace
} // namespace tavro::test
