/*
 * Checks the block that stores retreat orders, by round trip, by single changes to a valid order
 * and by altered bytes. An order is judged by itself, for threshold, status and distinct tiles,
 * and against the state, for its unit, owner, map and the owner's knowledge of the destination. An
 * empty expected message means the order must be accepted. The fixture holds one order, for unit
 * 20 of polity 1, on a map of radius 6.
 */
#include "Support/ByteSweep.h"
#include "Support/MatchBlockFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace tavro::test {
namespace {

const BlockCodec codec = retreatCodec();

// Builds a fresh fixture for each case, so one change never reaches the next.
SimulationState with(const std::function<void(SimulationState&)>& change) {
    SimulationState state = skirmishState();
    change(state);
    return state;
}

TEST(RetreatBlock, RoundTripsItsOrdersAndBytes) {
    SimulationState state = skirmishState();
    // The orders carry thresholds 1 and 99, the ends of the range, and both valid status values.
    // The tile (-6, 6) lies exactly on the map's edge.
    state.retreatOrders() = {RetreatOrder{20, 1, {1, 0}, {-6, 6}, 1, 1},
                             RetreatOrder{21, 2, {5, -5}, {2, 1}, 99, 2}};
    const Bytes bytes = codec.bytes(state);
    // An 8-byte count and two orders of 37 bytes make 82.
    EXPECT_EQ(bytes.size(), 8u + 2 * 37);
    const SimulationState read = codec.readInto(state, bytes);
    EXPECT_EQ(read.retreatOrders(), state.retreatOrders());
    EXPECT_EQ(codec.bytes(read), bytes);
}

// Revision 14 is below the one that brings the block in, so it writes nothing, and reading nothing
// yields no orders.
TEST(RetreatBlock, ExistsOnlyUnderTacticalRetreatRules) {
    SimulationState state = skirmishState();
    state.matchRules().gameplayRevision = 14;
    EXPECT_TRUE(codec.bytes(state).empty());
    EXPECT_TRUE(codec.readInto(state, {}).retreatOrders().empty());
}

TEST(RetreatBlock, ReadingRulesRefuseBadOrders) {
    const char* invalid = "retreat order is invalid or not canonical";
    // The magnitude of the lowest 32-bit value does not fit in 32 bits, so a map check that
    // negates a coordinate would overflow on it.
    constexpr std::int32_t kFar = std::numeric_limits<std::int32_t>::min();
    struct Case {
        const char* name;
        std::function<void(SimulationState&)> change;
        const char* message;
    };
    const Case cases[] = {
        {"more orders than units",
         [](SimulationState& s) {
             // Copied first, because the assignment below replaces the list it comes from.
             const RetreatOrder o = s.retreatOrders()[0];
             s.retreatOrders() = {o, o, o};
         },
         "retreat order count exceeds units or remaining bytes"},
        {"unit 0", [](SimulationState& s) { s.retreatOrders()[0].unit = 0; }, invalid},
        {"twice for one unit", [](SimulationState& s) { s.retreatOrders().push_back(s.retreatOrders()[0]); },
         invalid},
        {"unknown unit", [](SimulationState& s) { s.retreatOrders()[0].unit = 22; }, invalid},
        {"another owner", [](SimulationState& s) { s.retreatOrders()[0].owner = 2; }, invalid},
        {"origin off the map",
         [](SimulationState& s) {
             s.retreatOrders()[0].origin = {7, 0};
         },
         invalid},
        {"destination far off the map",
         [=](SimulationState& s) {
             s.retreatOrders()[0].destination = {kFar, kFar};
         },
         invalid},
        {"destination is the origin",
         [](SimulationState& s) {
             s.retreatOrders()[0].destination = {1, 0};
         },
         invalid},
        {"threshold 0", [](SimulationState& s) { s.retreatOrders()[0].threshold = 0; }, invalid},
        {"threshold 100", [](SimulationState& s) { s.retreatOrders()[0].threshold = 100; }, invalid},
        {"threshold 99", [](SimulationState& s) { s.retreatOrders()[0].threshold = 99; }, ""},
        {"status 3", [](SimulationState& s) { s.retreatOrders()[0].status = 3; }, invalid},
        {"origin away from the unit",
         [](SimulationState& s) {
             // An order keeps the tile it was given on, so a unit that has moved since does not
             // make it invalid.
             s.retreatOrders()[0].origin = {-3, 3};
         },
         ""},
        {"undiscovered destination",
         [](SimulationState& s) {
             // Polity 1 now knows only the tiles within two steps of the centre. The destination
             // (0, -3) is on the map but three steps away, so knowledge is the rule that refuses
             // it.
             KnownTileSet known(1, s.worldMap());
             known.revealRadius(s.worldMap(), {0, 0}, 2);
             s.polityKnowledge()[0] = known;
             s.retreatOrders()[0].destination = {0, -3};
         },
         invalid},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(codec.error(with(c.change)), c.message) << c.name;
    }
}

TEST(RetreatBlock, TheCountIsWeighedAgainstTheBytesLeft) {
    const SimulationState state = skirmishState();
    Bytes bytes = codec.bytes(state);
    // Removes the last byte of the only order, leaving 36 where 37 are needed.
    bytes.pop_back();
    EXPECT_EQ(codec.error(state, bytes), "retreat order count exceeds units or remaining bytes");
    sweepTruncationsAndByteChanges(codec.bytes(state), [&](const Bytes& b) { codec.readInto(state, b); });
}

} // namespace
} // namespace tavro::test
