#include "Support/PlayStates.h"
#include "Support/ScriptedGameChecks.h"

#include "Rules/SettlementProjects.h"
#include "State/EntityLookups.h"
#include "State/SimulationState.h"

#include <gtest/gtest.h>

namespace tavro::test {
namespace {

constexpr EntityId kPlayer = 1;
constexpr EntityId kCapital = 3;
constexpr auto kFarm = static_cast<std::uint8_t>(SettlementProject::Farm);

// Under the older revisions the reader wants a tile for every Farm project; a founding that leaves one
// without a tile stops it at once, so the campaign can still be read.
TEST(FarmStop, AFoundingStopsAFarmThatHasNoTileLeft) {
    for (const GameplayRevision revision :
         {GameplayRevision{18}, GameplayRevision{20}, GameplayRevision{21}}) {
        SimulationState state = midGameCampaign(revision);
        Settlement& capital = *findSettlement(state.settlements(), kCapital);
        capital.project = kFarm;
        capital.projectProgress = 4;
        capital.farms = {{0, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}};
        const HexCoord site{-3, 0};
        state.explorers()[0].location = site;
        state.populationGroups()[2].location = site;
        KnownTileSet& known = state.polityKnowledge()[0];
        known.revealRadius(state.worldMap(), site, 4);

        const CommandOutcome founded = state.applyCommand(Command{kPlayer, FoundSettlementPayload{site}});
        ASSERT_FALSE(founded.rejection.has_value()) << founded.rejection->message;
        const std::uint8_t expected = revision >= 21 ? kFarm : 0;
        EXPECT_EQ(findSettlement(state.settlements(), kCapital)->project, expected) << int{revision};
        expectDecodesToSameBytes(state);
    }
}

} // namespace
} // namespace tavro::test
