#include "Support/RivalCampaign.h"
#include "Support/ScriptedGameChecks.h"

#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <variant>
#include <vector>

namespace tavro::test {
namespace {

constexpr int kSoakTurns = 150;

std::vector<TurnBoundary> boundariesOf(const SimulationState& state) {
    return state.turnBoundaries();
}

// The player and the rival play whole campaigns: every state after every command reads back to the same
// bytes, and a second run of the same commands gives the same turn boundary hashes.
TEST(RivalCampaignSoak, TheRivalPlaysLongCampaignsDeterministically) {
    struct Case {
        const char* name;
        CampaignMap map;
        GameplayRevision revision;
    };
    std::size_t attacks = 0;
    for (const Case& c : {Case{"authored, revision 21", CampaignMap::Authored, 21},
                          Case{"authored, revision 22", CampaignMap::Authored, 22},
                          Case{"generated, revision 21", CampaignMap::GeneratedRadius14, 21},
                          Case{"generated, revision 22", CampaignMap::GeneratedRadius14, 22}}) {
        SCOPED_TRACE(c.name);
        RivalCampaign checked(c.map, c.revision);
        checked.play(kSoakTurns, [](const SimulationState& state) { expectDecodesToSameBytes(state); });
        RivalCampaign again(c.map, c.revision);
        again.play(kSoakTurns);

        EXPECT_EQ(checked.endTurnsPlayed(), kSoakTurns);
        EXPECT_EQ(checked.state().turnBoundaries().size(),
                  static_cast<std::size_t>(checked.endTurnsPlayed()));
        EXPECT_EQ(boundariesOf(again.state()), boundariesOf(checked.state()));
        EXPECT_EQ(again.state().writeCanonical(), checked.state().writeCanonical());
        for (const DomainEvent& event : checked.state().domainEvents()) {
            attacks += std::holds_alternative<AttackResolvedEvent>(event) ? 1 : 0;
        }
        // The rival did play its strategic turns: starting with the hearth alone, it mastered arts.
        for (const ResearchState& research : checked.state().researchStates()) {
            if (research.polity != checked.state().playerPolity()) {
                EXPECT_GT(std::popcount(research.masteredArts), 1);
            }
        }
    }
    // The player's march brings the two sides to blows somewhere.
    EXPECT_GT(attacks, 0u);
}

} // namespace
} // namespace tavro::test
