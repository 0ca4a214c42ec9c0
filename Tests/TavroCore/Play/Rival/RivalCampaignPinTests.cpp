#include "Support/PlayStates.h"
#include "Support/RivalCampaign.h"

#include "Commands/Command.h"

#include "Foundation/Fnv1a64.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace tavro::test {
namespace {

// Every turn boundary of a campaign in one hash: the boundaries carry the whole state's hash after each end
// of turn, so any rival decision that came out differently shows here.
std::uint64_t boundariesHash(const SimulationState& state) {
    std::vector<std::uint8_t> bytes;
    for (const TurnBoundary& boundary : state.turnBoundaries()) {
        for (const std::uint64_t value : {boundary.completedTurn, boundary.stateHash}) {
            for (int shift = 0; shift < 64; shift += 8) {
                bytes.push_back(static_cast<std::uint8_t>(value >> shift));
            }
        }
    }
    return fnv1a64(bytes);
}

// Hashes taken before the end of turn was made faster: the rival plays the same campaigns move for move.
TEST(RivalCampaignPins, CampaignsPlayTheSameTurnsAsBefore) {
    const struct {
        const char* name;
        CampaignMap map;
        GameplayRevision revision;
        int turns;
        std::uint64_t boundaries;
        std::uint64_t finalState;
    } cases[] = {
        {"authored, revision 21", CampaignMap::Authored, 21, 150, 0x4d094b0304de83b0ull,
         0xa20df0482b5d0a07ull},
        {"authored, revision 22", CampaignMap::Authored, 22, 150, 0xb7246b6a76f40fccull,
         0xd939dc3760d93975ull},
        {"radius 14, revision 21", CampaignMap::GeneratedRadius14, 21, 150, 0xe55d4e93dcbeb802ull,
         0xaee40a2c86583a9eull},
        {"radius 14, revision 22", CampaignMap::GeneratedRadius14, 22, 150, 0x26b9f1e01479b5a1ull,
         0xf9c8d9acd63f6c35ull},
        {"radius 48, revision 21", CampaignMap::GeneratedRadius48, 21, 80, 0xc82c3b95c1c6944bull,
         0x25f4c80e21834773ull},
        {"radius 48, revision 22", CampaignMap::GeneratedRadius48, 22, 80, 0x16b27b5f8ffb9f1dull,
         0xeaa57da5a011ab9dull},
        {"radius 128, revision 22", CampaignMap::GeneratedRadius128, 22, 40, 0x9b57e31ca5240814ull,
         0x33fd844dac04eb15ull},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RivalCampaign campaign(c.map, c.revision);
        campaign.play(c.turns);
        EXPECT_EQ(boundariesHash(campaign.state()), c.boundaries);
        EXPECT_EQ(campaign.state().canonicalHash(), c.finalState);
    }
}

// Crowded towns whose farms crowd each other: food, science and local commerce all ask who farms a hex.
TEST(RivalCampaignPins, CrowdedTownsPlayTheSameTurnsAsBefore) {
    const struct {
        std::int32_t radius;
        std::size_t towns;
        std::uint64_t boundaries;
    } cases[] = {
        {14, 10, 0xfe28c5f297556ac4ull}, {48, 20, 0x86eba98a1ce0ff9cull}, {48, 40, 0x38cb714b4d3de8acull}};
    for (const auto& c : cases) {
        SimulationState state = skirmishWithTowns(c.radius, c.towns);
        for (int turn = 0; turn < 8; ++turn) {
            ASSERT_FALSE(state.applyCommand(Command{state.playerPolity(), EndTurnPayload{}}).rejection);
        }
        EXPECT_EQ(boundariesHash(state), c.boundaries) << c.radius << " " << c.towns;
    }
}

} // namespace
} // namespace tavro::test
