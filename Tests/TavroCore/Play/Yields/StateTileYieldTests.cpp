/*
 * Checks SimulationState::tileYield against the plain rule function tileYieldOf and pins the one
 * bonus it adds, doubled farm food for an owner who has mastered grain cultivation. The caller
 * passes a hex, a farm flag and a polity, where polity 0 asks for nobody and so leaves the bonus
 * out. That plain answer serves as the baseline for the bonus test, whose states come from
 * farmedCampaign.
 */
#include "Support/PlayStates.h"

#include "Rules/Arts.h"
#include "Rules/RuleFeatures.h"
#include "State/EntityLookups.h"
#include "World/TileYield.h"

#include <gtest/gtest.h>

#include <span>
#include <stdexcept>

namespace tavro::test {
namespace {

// The mid-game campaign with the first settlement of polity 1 farming the tile east of it.
struct FarmedCampaign {
    SimulationState state;
    EntityId owner = 0;
    HexCoord farm;
};

FarmedCampaign farmedCampaign(GameplayRevision revision, bool grainMastered) {
    FarmedCampaign c{midGameCampaign(revision), 0, {}};
    Settlement& settlement = c.state.settlements().front();
    c.owner = settlement.ownerPolity;
    // The hex is kept in the result so that a test can still ask about it after emptying the
    // settlement's farm list.
    c.farm = hexNeighbours(settlement.location)[0];
    settlement.farms = {c.farm};
    ResearchState* research = findResearchState(c.state.researchStates(), c.owner);
    if (research == nullptr) {
        throw std::logic_error("the campaign's settlement owner has no research");
    }
    // Art n occupies bit n - 1 of the mask. Setting or clearing just this bit keeps the campaign's
    // other arts as they were.
    const std::uint64_t grain = std::uint64_t{1} << (kGrainCultivationArt - 1);
    research->masteredArts = grainMastered ? research->masteredArts | grain : research->masteredArts & ~grain;
    return c;
}

// The revision list takes in old and new rules, and hasResearchLandscape picks the matching
// landscape for the expected value. Asking for polity 0 keeps arts out of the comparison.
TEST(StateTileYield, IsTheTileYieldUnderTheCampaignsLandscapeRules) {
    for (const GameplayRevision revision : {1, 4, 5, 6, 16, 22}) {
        const SimulationState state = midGameCampaign(revision);
        state.worldMap().forEachTile([&](HexCoord h) {
            // The dereference is sound because forEachTile visits hexes on the map, and the
            // campaign has a surface and a climate for them.
            const SurfaceTile surface = *state.worldMap().surfaceAt(h);
            const ClimateTile climate = *state.climate().climateAt(state.worldMap(), h);
            for (const bool farm : {false, true}) {
                EXPECT_EQ(state.tileYield(h, farm, 0),
                          tileYieldOf(h, surface, climate, farm, hasResearchLandscape(revision)))
                    << int{revision} << " at " << h.q << "," << h.r;
            }
        });
    }
}

TEST(StateTileYield, OffTheMapIsEmpty) {
    const SimulationState state = midGameCampaign(22);
    const std::int32_t r = state.worldMap().radius();
    // The last two hexes have q and r each within the radius; only their sum goes too far. For {r,
    // 1} it is r + 1, so a test of q and r alone would let them through.
    for (const HexCoord off : {HexCoord{r + 1, 0}, HexCoord{0, -r - 1}, HexCoord{r, 1}, HexCoord{-r, -1}}) {
        EXPECT_FALSE(state.tileYield(off, true, 1).has_value()) << off.q << "," << off.r;
    }
    EXPECT_TRUE(state.tileYield({r, 0}, true, 1).has_value());
}

// The bonus needs five things at once: revision 17 or later, the art, the farm flag, the owner as
// the asking polity, and the hex in one of that owner's farm lists. The rows after the first two
// each take away one of them, and the farm food falls from 4 to 2, or to 0 without the flag.
TEST(StateTileYield, GrainCultivationDoublesTheOwnersFarmsFromRevision17) {
    struct Case {
        const char* name;
        GameplayRevision revision;
        bool grainMastered;
        bool farmFlag;
        bool askOwner;
        bool listedAsFarm;
        std::uint32_t farmFood;
    };
    const Case cases[] = {
        {"revision 17 with grain", 17, true, true, true, true, 4},
        {"revision 22 with grain", 22, true, true, true, true, 4},
        {"revision 16 never", 16, true, true, true, true, 2},
        {"revision 17 without grain", 17, false, true, true, true, 2},
        {"asked for nobody", 22, true, true, false, true, 2},
        {"a hex no settlement of the owner farms", 22, true, true, true, false, 2},
        {"without the farm flag", 22, true, false, true, true, 0},
    };
    for (const Case& c : cases) {
        FarmedCampaign campaign = farmedCampaign(c.revision, c.grainMastered);
        if (!c.listedAsFarm) {
            campaign.state.settlements().front().farms.clear();
        }
        const std::optional<TileYield> plain = campaign.state.tileYield(campaign.farm, c.farmFlag, 0);
        const std::optional<TileYield> yield =
            campaign.state.tileYield(campaign.farm, c.farmFlag, c.askOwner ? campaign.owner : 0);
        ASSERT_TRUE(plain && yield) << c.name;
        EXPECT_EQ(yield->farmFood, c.farmFood) << c.name;
        // The total must move with the farm part. With the bonus active this is the plain total -
        // 2 + 4, so two more food.
        EXPECT_EQ(yield->totalFood, plain->totalFood - plain->farmFood + c.farmFood) << c.name;
        // Putting the two food figures back to the plain ones lets a whole-record comparison show
        // that nothing else differs.
        TileYield withoutFarm = *yield;
        withoutFarm.farmFood = plain->farmFood;
        withoutFarm.totalFood = plain->totalFood;
        EXPECT_EQ(withoutFarm, *plain) << c.name << ": only the farm food changes";
    }
}

} // namespace
} // namespace tavro::test
