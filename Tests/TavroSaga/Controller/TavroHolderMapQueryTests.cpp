/*
 * Asks a campaign session about its map: where a tile lies, how much is known of it, what it
 * yields, and where parties and hostiles stand. The first test uses a start-up campaign; the
 * others shape a small map, show it through a controller and then query that controller's session.
 */
#include "SelectionFixture.h"

#include "Session/HolderFixture.h"

#include <gtest/gtest.h>

namespace tavro::saga::testing {
namespace {

TEST(HolderMapQueries, EveryTileOfTheMapIsFoundInItsCanonicalPlace) {
    FTavroCampaignSession Holder;
    ASSERT_TRUE(test::CreateStartupCampaign(Holder));
    const PresentationSnapshot& Snapshot = Holder.GetPresentation();
    // A hexagon of radius 14 holds 3 · 14 · 15 + 1 = 631 tiles. That puts {15, 0} off the map, and
    // {8, 7} too: each of its coordinates is in range, but their sum is 15.
    ASSERT_EQ(Snapshot.tiles.size(), 3u * 14 * 15 + 1);
    for (const PresentationTile& Tile : Snapshot.tiles) {
        ASSERT_EQ(FindPresentedTile(Snapshot, Tile.hex), &Tile) << HexText(Tile.hex);
    }
    EXPECT_EQ(FindPresentedTile(Snapshot, {15, 0}), nullptr);
    EXPECT_EQ(FindPresentedTile(Snapshot, {8, 7}), nullptr);
}

TEST(HolderMapQueries, KnowledgeIsZeroOffTheMapThenUnknownDiscoveredInSight) {
    FSelectionWorld Play;
    PresentationSnapshot Snapshot = SmallMap();
    FindPresentedTileForTest(Snapshot, {0, 1}).visibility = 0;
    FindPresentedTileForTest(Snapshot, {0, 2}).visibility = 1;
    ShowSnapshot(*Play.Controller, Snapshot);
    const FTavroCampaignSession& Holder = *Play.Controller->GetCampaignSession();
    EXPECT_EQ(Holder.GetTileKnowledge({4, 0}), 0);
    // Knowledge is the tile's visibility plus one, 0 becoming 1 and 1 becoming 2, which keeps 0
    // free for a hex off the map.
    EXPECT_EQ(Holder.GetTileKnowledge({0, 1}), 1);
    EXPECT_EQ(Holder.GetTileKnowledge({0, 2}), 2);
    EXPECT_EQ(Holder.GetTileKnowledge({0, 0}), 3);
    EXPECT_EQ(Holder.DescribeTileYields({0, 1}), "");
    EXPECT_EQ(Holder.DescribeTileYields({4, 0}), "");
    EXPECT_EQ(Holder.DescribeTile({4, 0}), "(4, 0) · outside the world");

    FTavroCampaignSession Empty;
    // Takes the state out, so the session has no campaign and each query below has to give a
    // neutral answer.
    Empty.TakeCampaignState();
    EXPECT_EQ(Empty.GetTileKnowledge({0, 0}), 0);
    EXPECT_EQ(Empty.DescribeTile({0, 0}), "No campaign.");
    EXPECT_EQ(Empty.DescribeTileYields({0, 0}), "");
    EXPECT_TRUE(Empty.GetSettlerPartyIds().empty());
    EXPECT_EQ(Empty.GetFirstSettlerPartyHex(), tavro::HexCoord{});
    EXPECT_EQ(Empty.GetUnitMovePreview().RouteHexes.size(), 0u);
    EXPECT_EQ(Empty.GetAttackPreview().Text, "");
}

TEST(HolderMapQueries, TheYieldLineNamesResourceAndFarm) {
    FSelectionWorld Play;
    PresentationSnapshot Snapshot = SmallMap();
    PresentationTile& Rich = FindPresentedTileForTest(Snapshot, {1, 1});
    Rich.food = 3;
    Rich.gold = 1;
    Rich.science = 2;
    Rich.resource = 2;
    Rich.farm = 1;
    // No resource name belongs to 9, and the line must still come out complete.
    FindPresentedTileForTest(Snapshot, {1, -1}).resource = 9;
    ShowSnapshot(*Play.Controller, Snapshot);
    const FTavroCampaignSession& Holder = *Play.Controller->GetCampaignSession();
    EXPECT_EQ(Holder.DescribeTileYields({1, 1}),
              "Food 3 · Gold 1 · Science 2 · Resource: Sunstone · Farm: Present");
    EXPECT_EQ(Holder.DescribeTileYields({1, -1}),
              "Food 0 · Gold 0 · Science 0 · Resource: Unknown resource · Farm: None");
}

TEST(HolderMapQueries, PartiesInIdOrderAndHostileHexesOnlyAtWar) {
    FSelectionWorld Play;
    PresentationSnapshot Snapshot = SmallMap();
    Snapshot.explorers = {Party(19, {0, -1}), Party(12, {1, -1})};
    Snapshot.units = {RivalUnit(50, {2, 0}), OwnUnit(21, {1, 0}), RivalUnit(51, {-2, 1})};
    Snapshot.settlements = {City(3, {0, -2}, false), City(8, {-1, 0})};
    for (const std::uint8_t bAtWar : {0, 1}) {
        ShowSnapshot(*Play.Controller, Snapshot, [&](FTavroCampaignState& Record) { Record.AtWar = bAtWar; });
        const FTavroCampaignSession& Holder = *Play.Controller->GetCampaignSession();
        EXPECT_EQ(Holder.GetSettlerPartyIds(), (std::vector<tavro::EntityId>{12, 19}));
        // Ids are sorted, but the first hex follows the snapshot's order: party 19 is listed
        // first, so its hex is given and not that of party 12.
        EXPECT_EQ(Holder.GetFirstSettlerPartyHex(), (tavro::HexCoord{0, -1}));
        // The r part sits in the high word and is compared as unsigned, so r = 0 and r = 1 come
        // before r = -2, which wraps to a very large value.
        const std::vector<tavro::HexCoord> Expected =
            bAtWar != 0 ? std::vector<tavro::HexCoord>{{2, 0}, {-2, 1}, {0, -2}}
                        : std::vector<tavro::HexCoord>{};
        EXPECT_EQ(Holder.GetHostileHexes(), Expected) << "by packed value: q in the low word";
    }
}

} // namespace
} // namespace tavro::saga::testing
